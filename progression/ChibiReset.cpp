/*
 * Builds the request that wakes a sleeping chibi and sorts the response into one of four outcomes;
 * both functions are stateless, so the caller sends the plan and passes the response back.
 */
#include "progression/ChibiReset.h"

#include "net/JsonBody.h"
#include "net/KEPReplyReader.h"

namespace ChibiReset {

KEPRequestPlan request(const KEPIdentity& who, int chibiId) {
    JsonBody body;
    if (!who.accessToken.empty()) {
        body.text("method", "fb").secret("token", who.accessToken);
    } else {
        body.text("method", "guest").text("guest_id", std::to_string(who.guestId));
    }
    body.text("chibi_id", std::to_string(chibiId));
    KEPRequestPlan plan;
    plan.method = engine::HttpRequest::Method::Post;
    plan.path = plan.logPath = kPath;
    plan.tag = kTag;
    plan.body = body.wire();
    plan.logBody = body.logged();
    return plan;
}

Outcome read(const engine::HttpResponse& response) {
    // The checks go from transport to content: a failed transfer is not parsed, and "code" is read
    // once the body has proved to be an object.
    if (!response.succeeded) return Outcome::NoReply;
    KEPReplyReader::Json reply;
    if (!KEPReplyReader::parseObject(response.body, reply)) return Outcome::Unreadable;
    return KEPReplyReader::number(reply, "code") == 200 ? Outcome::Reset : Outcome::Refused;
}

} // namespace ChibiReset
