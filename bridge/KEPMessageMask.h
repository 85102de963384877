// Log-safe copies of the messages that cross the Java bridge: the values of "token" and
// "accessToken" (in JSON, or quoted like JSON in text that does not parse) and the token
// after the colon of "Login success:TOKEN" are masked with engine::maskSecret. A JSON
// message nested more than 32 levels deep is logged as kTooDeep instead: the mask and the
// dump recurse, and a message from outside must not decide how deep.
#pragma once

#include <string>

class KEPMessageMask {
public:
    KEPMessageMask() = delete;

    static constexpr const char* kTooDeep = "(message nested too deeply to log)";

    /// The message as it may be written to the log.
    static std::string forLog(const std::string& message);
};
