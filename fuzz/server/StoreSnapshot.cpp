/*
 * Reads the store through SQL in two ways: take() joins the rows into one text, and rangeFault()
 * counts the rows that break a rule. The texts are compared for equality to find out whether a
 * request changed anything, so a column missing from a query in kRowsOf is a change nobody sees.
 * kRowsOf must cover the tables of kTables, which EndpointWorld copies and restores.
 */
#include "fuzz/server/StoreSnapshot.h"

#include "server/MatchTiming.h"
#include "server/store/Statement.h"

namespace StoreSnapshot {

namespace {

/// One text of a table's rows: each row's values quoted, in key order.
const char* const kRowsOf[] = {
    "SELECT group_concat(r, ';') FROM (SELECT quote(id)||','||quote(public_id)||','||quote(guest_id)||','||"
    "quote(fb_id)||','||quote(fbname)||','||quote(gold)||','||quote(level)||','||quote(chibi_equipped)||','||"
    "quote(pet_equipped) AS r FROM players ORDER BY id)",
    "SELECT group_concat(r, ';') FROM (SELECT player_id||','||chibi_id||','||dress||','||sleep_until AS r"
    " FROM chibis ORDER BY player_id, chibi_id)",
    "SELECT group_concat(r, ';') FROM (SELECT player_id||','||pet_id||','||level||','||wait_until AS r"
    " FROM pets ORDER BY player_id, pet_id)",
    "SELECT group_concat(r, ';') FROM (SELECT player_id||','||dress_id AS r FROM owned_dresses"
    " ORDER BY player_id, dress_id)",
    "SELECT group_concat(r, ';') FROM (SELECT player_id||','||level_complete||','||score AS r FROM scores"
    " ORDER BY player_id, level_complete)",
    "SELECT group_concat(r, ';') FROM (SELECT id||','||player_id||','||chibi_id||','||pet_id||','||started_at||','||"
    "ended AS r FROM matches ORDER BY id)",
    "SELECT group_concat(r, ';') FROM (SELECT quote(nonce) AS r FROM nonces ORDER BY nonce)",
    "SELECT group_concat(r, ';') FROM (SELECT quote(receipt)||','||player_id||','||pack||','||credited AS r"
    " FROM receipts ORDER BY receipt)",
};

// The query in offenders must give one row with one integer, since rangeFault() reads just column
// 0 of the first row.
struct Rule {
    const char* what;
    const char* offenders; ///< counts the rows that break the rule
};

// The order decides which rule is reported when several are broken. The rule on shared dresses
// counts groups, not chibis: dress 9 on chibis 2 and 5 of one player is one group of two, so the
// count is 1. Dresses 0 to 3 are outside it and may be worn by several.
const Rule kRules[] = {
    {"coins below 0 or above 2^31 - 1", "SELECT count(*) FROM players WHERE gold < 0 OR gold > 2147483647"},
    {"level outside 1..91", "SELECT count(*) FROM players WHERE level < 1 OR level > 91"},
    {"equipped chibi outside 1..9", "SELECT count(*) FROM players WHERE chibi_equipped NOT BETWEEN 1 AND 9"},
    {"equipped pet not owned", "SELECT count(*) FROM players p WHERE NOT EXISTS"
                               " (SELECT 1 FROM pets t WHERE t.player_id = p.id AND t.pet_id = p.pet_equipped)"},
    {"a player without nine chibis", "SELECT count(*) FROM players p WHERE"
                                     " (SELECT count(*) FROM chibis c WHERE c.player_id = p.id) != 9"},
    {"chibi id outside 1..9", "SELECT count(*) FROM chibis WHERE chibi_id NOT BETWEEN 1 AND 9"},
    {"chibi wears a dress not owned", "SELECT count(*) FROM chibis c WHERE NOT EXISTS (SELECT 1 FROM owned_dresses d"
                                      " WHERE d.player_id = c.player_id AND d.dress_id = c.dress)"},
    {"a dress of one's own on two chibis", "SELECT count(*) FROM (SELECT 1 FROM chibis WHERE dress BETWEEN 4 AND 30"
                                           " GROUP BY player_id, dress HAVING count(*) > 1)"},
    {"pet id outside 1..100 or level outside 1..5",
     "SELECT count(*) FROM pets WHERE pet_id NOT BETWEEN 1 AND 100 OR level NOT BETWEEN 1 AND 5"},
    {"owned dress outside 0..30", "SELECT count(*) FROM owned_dresses WHERE dress_id NOT BETWEEN 0 AND 30"},
    {"score level outside 1..90", "SELECT count(*) FROM scores WHERE level_complete NOT BETWEEN 1 AND 90"},
    {"match chibi or pet out of range",
     "SELECT count(*) FROM matches WHERE chibi_id NOT BETWEEN 1 AND 9 OR pet_id NOT BETWEEN 1 AND 100"},
};

} // namespace

// Columns that may be null, such as guest_id, need quote() in the queries: a null joined with ||
// makes the whole row null, and group_concat skips it.
std::string take(SqlConnection& db) {
    std::string all;
    for (const char* sql : kRowsOf) {
        Statement s(db, sql);
        if (s.row()) all += s.text(0);
        // Added even when the query gives no row, so the tables keep their places in the text.
        all += '\n';
    }
    return all;
}

std::string rangeFault(SqlConnection& db) {
    for (const Rule& rule : kRules) {
        Statement s(db, rule.offenders);
        // A rule that cannot be checked is reported as a fault instead of passing as kept.
        if (!s.row()) return std::string("cannot check: ") + rule.what;
        if (s.integer(0) > 0) return rule.what;
    }
    // Kept out of kRules because its limit comes from MatchTiming and is bound at run time. Here
    // too, a query that gives no row counts as a fault.
    Statement scores(db, "SELECT count(*) FROM scores WHERE score < 0 OR score > ?");
    if (!scores.bind(1, MatchTiming::mostScoreAtAll()).row() || scores.integer(0) > 0)
        return "score below 0 or above the most any match scores";
    return {};
}

} // namespace StoreSnapshot
