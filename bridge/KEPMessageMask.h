// Log-safe copies of the messages that cross the Java bridge: the values of "token" and
// "accessToken" (in JSON, or quoted like JSON in text that does not parse) and the token
// after the colon of "Login success:TOKEN" are masked with engine::maskSecret.
#pragma once

#include <string>

class KEPMessageMask {
public:
    KEPMessageMask() = delete;

    /// The message as it may be written to the log.
    static std::string forLog(const std::string& message);
};
