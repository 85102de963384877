/*
 * Ranks the caller and their Facebook friends by best score on one level. The friend ids come from
 * the outside verifier first, then one locked read looks up each person, and the rows found are
 * sorted and sent as JSON.
 */
#include "server/LeaderboardEndpoint.h"

#include <algorithm>

#include "server/BodyReader.h"
#include "server/Caller.h"
#include "server/store/Statement.h"

using Json = nlohmann::json;

namespace {

struct Row {
    std::string name, facebookId;
    long long score = 0;
};

// Empty when the id has no player or no score on this level; such people are left off the board.
std::optional<Row> bestOf(SqlConnection& db, const std::string& facebookId, long long levelComplete) {
    Statement s(db, "SELECT p.fbname, s.score FROM players p JOIN scores s ON s.player_id = p.id"
                    " WHERE p.fb_id = ? AND s.level_complete = ?");
    if (!s.bind(1, facebookId).bind(2, levelComplete).row()) return std::nullopt;
    return Row{s.text(0), facebookId, s.integer(1)};
}

} // namespace

Reply LeaderboardEndpoint::highscores(const std::string& body, const std::string& address) {
    const auto parsed = BodyReader::object(body);
    if (!parsed) return Reply::refused(400, "malformed body");
    Reply refusal;
    const auto caller = Caller::from(*parsed, ctx_, address, refusal);
    if (!caller) return refusal;
    const auto level = BodyReader::integer(*parsed, "level_complete", true);
    if (caller->isGuest() || !level) return Reply::refused(400, "must login facebook");
    // Asked before db.read, so the database lock is not held while the outside service answers.
    std::vector<std::string> people = ctx_.verifier.friendsOf(*BodyReader::text(*parsed, "token"));
    people.push_back(caller->facebook()->id);
    std::vector<Row> rows;
    ctx_.db.read([&](SqlConnection& db) {
        for (const std::string& id : people)
            if (auto row = bestOf(db, id, *level)) rows.push_back(*row);
    });
    // Stable, so equal scores keep the order of people, where the caller was added last.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    Json board = Json::array();
    for (const Row& r : rows)
        board.push_back(Json{{"fbname", r.name}, {"score", std::to_string(r.score)}, {"facebook_id", r.facebookId}});
    return Reply::ok(Json{{"code", 200}, {"leaderboards", board}});
}
