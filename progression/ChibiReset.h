// The sleeping-chibi reset that the revive sends itself (not through the server client's
// requests): its request to "/reset.php" and how its reply reads. Only a reply whose "code"
// is 200 woke the chibi; the server refuses an awake chibi or missing coins with another code.
#pragma once

#include <string>

#include "net/HttpClient.h"
#include "net/KEPIdentity.h"
#include "net/KEPRequestPlan.h"

namespace ChibiReset {

inline constexpr const char* kPath = "/reset.php";
inline constexpr const char* kTag = "reqResetChibi";

enum class Outcome {
    Reset,      ///< code 200: she is awake and the reply carries the player's data
    Refused,    ///< the server answered with another code: nothing was done for her
    Unreadable, ///< a reply that is not a JSON object
    NoReply,    ///< the transfer failed
};

/// Identified like every request (the Facebook form with a token, else the guest form),
/// with "guest_id" and "chibi_id" as decimal texts.
KEPRequestPlan request(const KEPIdentity& who, int chibiId);
Outcome read(const engine::HttpResponse& response);

} // namespace ChibiReset
