/*
 * Turns a portal reply into an Outcome that is either usable or carries a text for the player.
 * read() rejects in order a missing response, a failed transfer and a body that is not a JSON
 * object; fromObject then checks the fields that the kind of call needs.
 */
#include "store/VorrelReply.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/TextFormat.h"
#include "net/HttpClient.h"

namespace {
constexpr long kHttpOk = 200;
constexpr size_t kMaxLoggedBody = 200; ///< a body that is not JSON is logged this far
const char* const kStatusOk = "100";

VorrelReply::Outcome failure(const std::string& text) { return {false, text, "", ""}; }
} // namespace

std::string VorrelReply::member(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return "";
    const auto it = object.find(name);
    // A missing member and one of another type both read as empty, so a status sent as the number
    // 100 does not count as "100".
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

VorrelReply::Outcome VorrelReply::read(Kind kind, const engine::HttpResponse* response) {
    if (!response) return failure(kNoConnection);
    if (!response->succeeded || response->statusCode != kHttpOk) {
        engine::log("response failed");
        const std::string why =
            response->error.empty() ? engine::format("status %ld", response->statusCode) : response->error;
        engine::log("error buffer: %s", why.c_str());
        return failure(kRequestFailed);
    }
    // With exceptions off, broken JSON yields a discarded value, which fails the object test just
    // as an array does.
    const nlohmann::json object = nlohmann::json::parse(response->body, nullptr, false);
    if (!object.is_object()) {
        engine::log("Read JSON fail!");
        engine::log("Buffer:%s", response->body.substr(0, kMaxLoggedBody).c_str());
        return failure(kind == Kind::Transaction ? kParsingError : kServerError);
    }
    return fromObject(kind, object);
}

VorrelReply::Outcome VorrelReply::fromObject(Kind kind, const nlohmann::json& object) {
    const bool statusOk = member(object, "status") == kStatusOk;
    const std::string message = member(object, "message");
    switch (kind) {
    case Kind::SignIn:
    case Kind::Register: {
        const std::string userId = member(object, "user_id");
        // A sign-in without a user id would store "no portal user" as if signed in.
        if (statusOk && (kind == Kind::Register || !userId.empty())) return {true, message, userId, ""};
        // A good status without a user id gives the server error, since its message would speak of
        // success; a refusal shows the portal's own message if there is one.
        return failure(statusOk || message.empty() ? kServerError : message);
    }
    case Kind::Transaction: {
        const std::string id = member(object, "transaction_id");
        // Without its id a created transaction can be neither paid nor credited.
        if (statusOk && member(object, "is_transaction_created") == "y" && !id.empty()) return {true, message, "", id};
        return failure(message.empty() ? kTransactionFail : message);
    }
    }
    return failure(kServerError);
}
