#include "JsonReply.h"

namespace devservices {

void JsonReply::send(httplib::Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    // Replace invalid UTF-8 rather than throw: a reply may echo what a client sent.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

} // namespace devservices
