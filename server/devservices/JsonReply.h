// Writes a JSON reply with its HTTP status.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace devservices {

class JsonReply {
public:
    static void send(httplib::Response& res, const nlohmann::json& body, int status = 200);
};

} // namespace devservices
