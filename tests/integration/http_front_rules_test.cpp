// The HTTP front's plain rules: where a request's head ends and what body length it declares
// (read before the library parses it), and the words of each refusal.
#include <gtest/gtest.h>

#include <limits>

#include "server/http/RefusalText.h"
#include "server/http/RequestHead.h"

namespace {

TEST(RequestHead, FindsTheBlankLineThatEndsTheHeadAndTheLargestDeclaredLength) {
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    const struct {
        std::string bytes;
        std::optional<size_t> end;
        uint64_t length;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", 27, 0},
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\nGET / HTTP/1.1\r\n\r\n", 27, 0}, // the next request is not this head
        {"GET / HTTP/1.1\r\nHost: a\r\n", std::nullopt, 0},
        {"GET / HTTP/1.1\nHost: a\n\n", 24, 0},
        {"POST /login.php HTTP/1.1\r\nContent-Length: 42\r\n\r\n{}", 48, 42},
        {"POST / HTTP/1.1\r\ncOnTeNt-LeNgTh:1073741824\r\n\r\n", 46, 1073741824},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 90000\r\n\r\n", 61, 90000},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 60, kMost},
        {"POST / HTTP/1.1\r\nContent-Length: lots\r\n\r\n", 41, 0},
        {"POST / HTTP/1.1\r\nX-Content-Length: 900\r\n\r\n", 42, 0},
        {"POST /Content-Length:9 HTTP/1.1\r\n\r\n", 35, 0}, // the request line names no header
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestHead::end(c.bytes), c.end) << c.bytes;
        EXPECT_EQ(RequestHead::declaredLength(c.bytes.substr(0, c.end.value_or(c.bytes.size()))), c.length) << c.bytes;
    }
    // Searching on from where the last search stopped finds a blank line split across reads.
    const std::string head = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
    for (size_t from = 0; from <= head.size(); ++from)
        EXPECT_EQ(RequestHead::end(head, std::min<size_t>(from, head.size() - 1)), 27u) << from;
}

TEST(RefusalText, EachStatusSaysWhatItIs) {
    const struct {
        int status;
        const char* text;
    } cases[] = {{400, "bad request"},       {404, "no such endpoint"}, {408, "request timed out"},
                 {413, "body too large"},    {414, "path too long"},    {431, "headers too large"},
                 {503, "server busy"},       {418, "request refused"}};
    for (const auto& c : cases) EXPECT_EQ(RefusalText::forStatus(c.status), c.text) << c.status;
}

} // namespace
