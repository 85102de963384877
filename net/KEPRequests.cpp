/*
 * Builds a KEPRequestPlan for each request without sending anything. Game-server requests go
 * through get or post, and post takes the wire body and the logged body from one JsonBody so that
 * the two describe the same members. Requests made for a known player start from identified, which
 * chooses between Facebook and guest identity, and then append their own members. The two Quillo
 * requests fill the plan by hand, because they use another base and do not send JSON. The
 * functions share no state, so they can be called in any order.
 */
#include "net/KEPRequests.h"

#include "base/Log.h"
#include "bridge/Md5.h"
#include "net/JsonBody.h"
#include "net/UrlEncoding.h"

using Method = engine::HttpRequest::Method;

namespace {

// Method and base keep the struct's defaults, a GET to the game server. Path and logged path are
// the same here, so nothing secret may be passed in path.
KEPRequestPlan get(const char* path, const char* tag) {
    KEPRequestPlan plan;
    plan.path = plan.logPath = path;
    plan.tag = tag;
    return plan;
}

// Reuses get for path and tag, then switches the method. Anything secret has to be added to the
// JsonBody through secret or secretNumber, since logged() is what ends up in the log.
KEPRequestPlan post(const char* path, const char* tag, const JsonBody& body) {
    KEPRequestPlan plan = get(path, tag);
    plan.method = Method::Post;
    plan.body = body.wire();
    plan.logBody = body.logged();
    return plan;
}

JsonBody facebook(const std::string& accessToken) {
    JsonBody body;
    body.text("method", "fb").secret("token", accessToken);
    return body;
}

// The guest id and the player id stand for the player on the server (a guest has no
// other credential), so the log shows them masked like tokens.
JsonBody guest(int guestId) {
    JsonBody body;
    body.text("method", "guest").secretNumber("guest_id", guestId);
    return body;
}

/// The identity group that opens every identified body.
JsonBody identified(const KEPIdentity& who) {
    // A non-empty access token wins even when a guest id is set as well; the guest id is used only
    // without a token.
    return who.accessToken.empty() ? guest(who.guestId) : facebook(who.accessToken);
}

} // namespace

namespace KEPRequests {

KEPRequestPlan version() { return get("/version.php", kTagVersion); }

KEPRequestPlan loginAsGuest(int guestId, const std::string& guestCreationToken) {
    // Both branches carry the same tag, so the tag of a reply does not tell whether a player was
    // created or logged in.
    if (guestId != 0) return post("/login.php", kTagLoginAsGuest, guest(guestId));
    JsonBody body;
    body.text("method", "guest").secret("token", guestCreationToken);
    return post("/createplayer.php", kTagLoginAsGuest, body);
}

KEPRequestPlan loginByFacebook(const std::string& accessToken) {
    return post("/login.php", kTagLoginByFacebook, facebook(accessToken));
}

KEPRequestPlan reloginByFacebook(const std::string& guestPlayerId, const std::string& accessToken) {
    // As with the guest login, creation and login share one tag, and only path and body differ.
    if (guestPlayerId.empty()) return post("/createplayer.php", kTagReloginByFacebook, facebook(accessToken));
    JsonBody body;
    body.text("method", "fb").secret("player_id", guestPlayerId).secret("token", accessToken);
    return post("/login.php", kTagReloginByFacebook, body);
}

KEPRequestPlan dressList() { return get("/listdress.php", kTagDressList); }

KEPRequestPlan update(const KEPIdentity& who, int chibiId, int petId) {
    return post("/updateplayer.php", kTagUpdate, identified(who).number("chibi_id", chibiId).number("pet_id", petId));
}

// The nine are the device's copy of every chibi's dress with the new one put on, as
// DressingRule::dress gives them (repaired in full: no dress 4..30 on two chibis). The server
// stores only such a set of owned dresses and refuses any other, changing nothing.
KEPRequestPlan updateChibi(const KEPIdentity& who, const std::array<int, 9>& dresses) {
    JsonBody chibi;
    // Keys count from 1 while the array counts from 0, and both key and value go out as text:
    // dresses[0] = 12 becomes "1": "12".
    for (size_t i = 0; i < dresses.size(); ++i) chibi.text(std::to_string(i + 1), std::to_string(dresses[i]));
    return post("/updatechibi.php", kTagUpdateChibi, identified(who).object("chibi", chibi));
}

KEPRequestPlan buyDress(const KEPIdentity& who, int dressId) {
    return post("/updatedress.php", kTagBuyDress, identified(who).number("dress_id", dressId));
}

KEPRequestPlan buyItem(const KEPIdentity& who, int item, const std::string& receipt) {
    // Shares its path with buyItemQuillo. The "store" text tells the server which kind of proof
    // follows, and the separate tags tell the replies apart.
    return post("/buyitem.php", kTagBuyItem,
                identified(who).number("buy_item", item).text("store", "vorrelpay").secret("receipt", receipt));
}

KEPRequestPlan buyItemQuillo(const KEPIdentity& who, const std::string& quilloToken, int item) {
    return post("/buyitem.php", kTagBuyItemQuillo,
                identified(who).number("buy_item", item).text("store", "quillo").secret("quillo_token", quilloToken));
}

KEPRequestPlan startMatch(const KEPIdentity& who, int chibiId, int petId, int powerUp1, int powerUp2, int powerUp3,
                          int powerUp4) {
    return post("/startmatch.php", kTagStartMatch,
                identified(who)
                    .number("chibi_id", chibiId)
                    .number("pet_id", petId)
                    .number("use_powerup1", powerUp1)
                    .number("use_powerup2", powerUp2)
                    .number("use_powerup3", powerUp3)
                    .number("use_powerup4", powerUp4));
}

// The order is fixed and differs from the order of the body, where the pet id comes first. Salt
// "s", result "win", monster 3, level 5, pet 2, score 100, offer 0 and nonce "n" give
// "s-win-3-5-2-100-0-n". Changing the order, a separator or the number format changes the hash.
std::string endMatchSignedText(const std::string& salt, const KEPMatchOutcome& match, const std::string& nonce) {
    using std::to_string;
    return salt + "-" + match.result + "-" + to_string(match.monsterId) + "-" + to_string(match.levelComplete) + "-" +
           to_string(match.petId) + "-" + to_string(match.score) + "-" + to_string(match.oneTimeOffer) + "-" + nonce;
}

KEPRequestPlan endMatch(const KEPIdentity& who, const KEPMatchOutcome& match, const std::string& salt,
                        const std::string& nonce) {
    JsonBody body = identified(who);
    body.number("pet_id", match.petId)
        .text("result", match.result)
        .number("monster_id", match.monsterId)
        .number("level_complete", match.levelComplete)
        .number("score", match.score);
    // An offer below 1 is left out of the body but is still part of the signed text, so with offer
    // 0 the hash covers a "0" that the body does not show.
    if (match.oneTimeOffer >= 1) body.number("one_time_offer", match.oneTimeOffer);
    // The nonce is sent in the body as well as hashed; the salt enters only the hash and is never
    // put in the body.
    body.text("nonce", nonce).text("hash", md5(endMatchSignedText(salt, match, nonce)));
    return post("/endmatch.php", kTagEndMatch, body);
}

KEPRequestPlan leaderboards(const std::string& accessToken, int levelComplete) {
    // level_complete goes out as a text here, whereas endMatch sends it as a number.
    return post("/highscore.php", kTagLeaderboards,
                facebook(accessToken).text("level_complete", std::to_string(levelComplete)));
}

KEPRequestPlan loginByQuillo(const std::string& username, const std::string& password) {
    KEPRequestPlan plan;
    plan.base = KEPRequestPlan::Base::Quillo;
    plan.tag = kTagLoginByQuillo;
    // pathSegment escapes "/" too, so a user name stays one segment: "a/b" gives "login/a%2Fb/".
    // The path has no leading slash, unlike the game-server paths.
    const std::string user = "login/" + UrlEncoding::pathSegment(username) + "/";
    const std::string digest = md5(password);
    plan.path = user + digest + "/0/412";
    plan.logPath = user + engine::maskSecret(digest) + "/0/412"; // the digest stands for the password
    return plan;
}

KEPRequestPlan registerByQuillo(const std::string& username, const std::string& password, const std::string& email) {
    // Not built with post, because this body is form-encoded text and not JSON.
    KEPRequestPlan plan;
    plan.method = Method::Post;
    plan.base = KEPRequestPlan::Base::Quillo;
    plan.path = plan.logPath = "register_post/";
    plan.tag = kTagRegisterByQuillo;
    const std::string user = "username=" + UrlEncoding::formValue(username);
    const std::string mail = "&email=" + UrlEncoding::formValue(email);
    plan.body = user + "&password=" + UrlEncoding::formValue(password) + mail;
    // Repeats the layout of the line above with the password masked, so a field added to one has
    // to be added to the other.
    plan.logBody = user + "&password=" + engine::maskSecret(password) + mail;
    return plan;
}

} // namespace KEPRequests
