// An endpoint's answer: the HTTP status and the JSON envelope ("code", "err_msg" on failure).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct Reply {
    int status = 200;
    nlohmann::json body;

    static Reply ok(nlohmann::json body) { return Reply{200, std::move(body)}; }
    static Reply refused(int code, const std::string& message) {
        return Reply{code, nlohmann::json{{"code", code}, {"err_msg", message}}};
    }
};
