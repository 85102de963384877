// Reading the portal's replies into what the screens show. Each kind of call has its own
// failure table: no reply at all, a transport failure (also an HTTP status other than 200),
// a body that is not a JSON object, and the portal's own refusal. "status" counts only as
// the text "100"; a member that is absent or not a text reads as "".
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
struct HttpResponse;
}

class VorrelReply {
public:
    enum class Kind { SignIn, Register, Transaction };

    static constexpr const char* kNoConnection = "no connection";
    static constexpr const char* kRequestFailed = "request failed";
    static constexpr const char* kServerError = "server error";   ///< sign-in and registration
    static constexpr const char* kParsingError = "parsing error"; ///< transactions
    static constexpr const char* kTransactionFail = "transaction fail";

    struct Outcome {
        bool ok = false;
        std::string text;          ///< the portal's message on success, the failure's text otherwise
        std::string userId;        ///< sign-in and registration success
        std::string transactionId; ///< transaction success
        bool operator==(const Outcome&) const = default;
    };

    /// `response` is nullptr when the request could not be sent. Logs the transport and
    /// parsing failures ("response failed", "error buffer: %s", "Read JSON fail!", "Buffer:%s").
    static Outcome read(Kind kind, const engine::HttpResponse* response);

    /// The member as a text; "" when absent or not a text.
    static std::string member(const nlohmann::json& object, const char* name);

private:
    static Outcome fromObject(Kind kind, const nlohmann::json& object);
};
