/*
 * Maps an HTTP status to the short text a refused request is answered with, by searching a small
 * fixed table in order.
 */
#include "server/http/RefusalText.h"

namespace RefusalText {

std::string forStatus(int status) {
    static const struct {
        int status;
        const char* text;
    } kTexts[] = {
        {400, "bad request"},
        {404, "no such endpoint"},
        {405, "method not allowed"},
        {408, "request timed out"},
        {411, "length required"},
        {413, "body too large"},
        {414, "path too long"},
        {416, "range not satisfiable"},
        {417, "expectation failed"},
        {431, "headers too large"},
        {500, "server error"},
        {501, "not implemented"},
        {503, "server busy"},
    };
    for (const auto& t : kTexts)
        if (t.status == status) return t.text;
    // A status outside the table still gets a text; 418, for example, ends here.
    return "request refused";
}

} // namespace RefusalText
