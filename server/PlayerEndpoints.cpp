/*
 * Answers the requests that describe the game, create or identify a player, and change what is
 * equipped. Creation and Facebook login open their own write transaction, because the player may
 * not exist yet or must be found by something other than the caller; the rest goes through
 * PlayerTransaction::run. In both forms the reply is gathered inside the transaction after the
 * last change, and PlayerTransaction::finish settles it against the commit result. A lambda that
 * returns false, or a reply other than 200, keeps nothing it wrote.
 */
#include "server/PlayerEndpoints.h"

#include "collection/DressingRule.h"
#include "server/BodyReader.h"
#include "server/Caller.h"
#include "server/ConstantTime.h"
#include "server/Economy.h"
#include "server/PlayerTransaction.h"
#include "server/SecureRandom.h"
#include "server/store/Statement.h"

using Json = nlohmann::json;

namespace {

constexpr int kPublicIdDigits = 32;

// The guest id goes in as an extra member, since the common player reply does not carry it.
Reply withGuestId(PlayerRecords& player, long long guestId) {
    auto reply = player.reply();
    reply["guest_id"] = guestId;
    return Reply::ok(reply);
}

} // namespace

Reply PlayerEndpoints::version() {
    return Reply::ok(
        Json{{"code", 200}, {"version", ctx_.build.version}, {"underMaintenance", ctx_.build.maintenance ? 1 : 0}});
}

Reply PlayerEndpoints::dressList() {
    Json dresses = Json::object();
    ctx_.db.read([&](SqlConnection& db) {
        Statement s(db, "SELECT dress_id, cost FROM dresses ORDER BY dress_id");
        while (s.row()) dresses[std::to_string(s.integer(0))] = Json{{"dress_id", s.integer(0)}, {"cost", s.integer(1)}};
    });
    return Reply::ok(Json{{"code", 200}, {"dress", dresses}});
}

Reply PlayerEndpoints::createPlayer(const std::string& body, const std::string& address) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    const auto method = BodyReader::text(*parsed, "method");
    // A new guest has no identity to confirm yet, so this branch comes before Caller::from. A
    // missing method does not equal "guest" and goes on to the Facebook path.
    if (method == "guest") return createGuest(*parsed);
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx_, address, refusal);
    if (!caller) return refusal;
    // A guest id names a player that should exist already, so it cannot ask for a new one here.
    if (caller->isGuest()) return Reply::refused(400, "missing identity");
    return createFacebook(*caller->facebook());
}

Reply PlayerEndpoints::createGuest(const Json& body) {
    const auto token = BodyReader::text(body, "token");
    if (!token || !ConstantTime::equal(*token, ctx_.guestToken)) return Reply::refused(403, "guest creation refused");
    // This stands as the answer for every early return in the lambda, and is replaced once the
    // player is complete.
    Reply reply = Reply::refused(500, "storage failure");
    const long long now = ctx_.now();
    const bool committed = ctx_.db.write([&](SqlConnection& db) {
        // Draws again until no player holds the id, inside the transaction that inserts it.
        long long guestId = SecureRandom::guestId();
        while (PlayerRecords::findByGuest(db, guestId)) guestId = SecureRandom::guestId();
        const auto id = PlayerRecords::create(db, guestId, SecureRandom::hex(kPublicIdDigits));
        if (!id) return false;
        PlayerRecords player(db, *id, now);
        reply = withGuestId(player, guestId);
        return true;
    });
    return PlayerTransaction::finish(reply, committed);
}

Reply PlayerEndpoints::createFacebook(const FacebookUser& user) {
    Reply reply = Reply::refused(500, "storage failure");
    const long long now = ctx_.now();
    const bool committed = ctx_.db.write([&](SqlConnection& db) {
        // Creating twice with one Facebook account returns the player it already has, so a
        // repeated request makes no second one.
        auto id = PlayerRecords::findBy(db, "fb_id", user.id);
        if (!id) id = PlayerRecords::create(db, std::nullopt, SecureRandom::hex(kPublicIdDigits));
        if (!id) return false;
        PlayerRecords player(db, *id, now);
        if (!player.setFacebook(user.id, user.name)) return false;
        reply = Reply::ok(player.reply());
        return true;
    });
    return PlayerTransaction::finish(reply, committed);
}

Reply PlayerEndpoints::login(const std::string& body, const std::string& address) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx_, address, refusal);
    if (!caller) return refusal;
    // Three ways in: a guest id loads that guest, a Facebook user with a "player_id" may take over
    // a guest's player, and a Facebook user without one loads their own.
    if (caller->isGuest())
        return PlayerTransaction::run(ctx_, *parsed, *caller, [&](const Json&, PlayerRecords& player) {
            return withGuestId(player, caller->guestId());
        });
    if (const auto publicId = BodyReader::text(*parsed, "player_id")) return attachGuest(*caller->facebook(), *publicId);
    return loginFacebook(*caller->facebook());
}

// Unlike createFacebook, an unknown user is answered with 404 and no player is made.
Reply PlayerEndpoints::loginFacebook(const FacebookUser& user) {
    Reply reply = Reply::refused(404, "no such player");
    const long long now = ctx_.now();
    const bool committed = ctx_.db.write([&](SqlConnection& db) {
        const auto id = PlayerRecords::findBy(db, "fb_id", user.id);
        if (!id) return false;
        PlayerRecords player(db, *id, now);
        if (!player.setFacebook(user.id, user.name)) return false; // the name may have changed
        reply = Reply::ok(player.reply());
        return true;
    });
    return PlayerTransaction::finish(reply, committed);
}

// The guest's progress becomes the Facebook player's, unless that Facebook user already has
// a player of their own; the guest id stops working, so one player has one identity.
Reply PlayerEndpoints::attachGuest(const FacebookUser& user, const std::string& publicId) {
    Reply reply = Reply::refused(404, "no such player");
    const long long now = ctx_.now();
    const bool committed = ctx_.db.write([&](SqlConnection& db) {
        // A user who has a player gets that one back; publicId is then not looked at and the
        // guest's player keeps its guest id.
        auto id = PlayerRecords::findBy(db, "fb_id", user.id);
        if (!id) {
            id = PlayerRecords::findBy(db, "public_id", publicId);
            // A player already tied to a Facebook account is not handed to another one; the answer
            // is the same 404 as for an unknown public id.
            if (!id || PlayerRecords(db, *id, now).hasFacebook()) return false;
            // Clearing the guest id and setting the Facebook id belong to one transaction, so a
            // failure between them cannot leave the player with neither.
            if (!Statement(db, "UPDATE players SET guest_id = NULL WHERE id = ?").bind(1, *id).run()) return false;
        }
        PlayerRecords player(db, *id, now);
        if (!player.setFacebook(user.id, user.name)) return false;
        reply = Reply::ok(player.reply());
        return true;
    });
    return PlayerTransaction::finish(reply, committed);
}

Reply PlayerEndpoints::updatePlayer(const std::string& body, const std::string& address) {
    return PlayerTransaction::run(ctx_, body, address, [](const Json& in, PlayerRecords& player) {
        const auto chibi = BodyReader::integer(in, "chibi_id");
        const auto pet = BodyReader::integer(in, "pet_id");
        // The ranges are checked on the wide integers, before the casts to int below could cut a
        // large value down to a valid one.
        if (!chibi || !pet || *chibi < 1 || *chibi > economy::kChibis || *pet < 1 || *pet > economy::kMaxPetId)
            return Reply::refused(400, "bad chibi or pet");
        // This tests whether the pet has a row, not how high its level is.
        if (!player.petLevel(static_cast<int>(*pet))) return Reply::refused(403, "pet not owned");
        if (!player.setEquipped(static_cast<int>(*chibi), static_cast<int>(*pet)))
            return Reply::refused(500, "storage failure");
        return Reply::ok(player.reply());
    });
}

Reply PlayerEndpoints::updateChibi(const std::string& body, const std::string& address) {
    return PlayerTransaction::run(ctx_, body, address, [](const Json& in, PlayerRecords& player) {
        const auto it = in.find("chibi");
        if (it == in.end() || !it->is_object()) return Reply::refused(400, "missing chibi");
        DressingRule::Nine nine{};
        // The request must name a dress for every chibi, under the keys "1" up to kChibis; key "1"
        // lands in nine[0]. All are read and checked before the first write.
        for (int chibi = 1; chibi <= economy::kChibis; ++chibi) {
            const auto dress = BodyReader::integer(*it, std::to_string(chibi).c_str(), true);
            if (!dress || *dress < 0 || *dress > economy::kLastDress) return Reply::refused(400, "bad dress");
            if (!player.ownsDress(static_cast<int>(*dress))) return Reply::refused(403, "dress not owned");
            nine[chibi - 1] = static_cast<int>(*dress);
        }
        // The stored dresses stay a valid set: a dress of one's own is never on two chibis.
        if (!DressingRule::valid(nine)) return Reply::refused(409, "dress worn by two chibis");
        // The rule has judged the final set as a whole, so two chibis can swap dresses although
        // they share one for a moment between these updates. A failed update refuses the request,
        // which undoes the earlier ones.
        for (int chibi = 1; chibi <= economy::kChibis; ++chibi)
            if (!player.setChibiDress(chibi, nine[chibi - 1])) return Reply::refused(500, "storage failure");
        return Reply::ok(player.reply());
    });
}
