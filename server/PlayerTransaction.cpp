/*
 * Wraps a change to one player in a write transaction and settles its reply. The first run()
 * parses and confirms the caller, then hands over to the second, which finds the player, applies
 * the change and calls finish().
 */
#include "server/PlayerTransaction.h"

#include "server/BodyReader.h"
#include "server/Caller.h"

Reply PlayerTransaction::run(EndpointContext& ctx, const std::string& body, const std::string& address,
                             const Change& change, Durability durability) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx, address, refusal);
    if (!caller) return refusal;
    return run(ctx, *parsed, *caller, change, durability);
}

Reply PlayerTransaction::run(EndpointContext& ctx, const nlohmann::json& body, const Caller& caller,
                             const Change& change, Durability durability) {
    Reply reply = Reply::refused(500, "storage failure");
    const long long now = ctx.now();
    // Kept apart from the reply status, because a change may itself answer 404 for a player that
    // exists.
    bool found = true;
    const bool committed = ctx.db.write([&](SqlConnection& db) {
        const auto id = caller.player(db);
        if (!id) {
            found = false;
            reply = Reply::refused(404, "no such player");
            return false;
        }
        PlayerRecords player(db, *id, now);
        reply = change(body, player);
        // The status decides the commit: any reply but 200 undoes what the change wrote.
        return reply.status == 200;
    }, durability);
    // Reported after the write has ended, not from inside its lambda.
    if (!found) caller.unknown(ctx, now);
    return finish(reply, committed);
}

Reply PlayerTransaction::finish(Reply reply, bool committed) {
    // Refusals pass through as they are, since they were never meant to commit.
    if (reply.status == 200 && !committed) return Reply::refused(500, "storage failure");
    return std::move(reply.build());
}
