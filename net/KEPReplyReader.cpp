/*
 * Turns the game server's JSON replies into plain values and player store updates, and prepares
 * reply bodies for the log. A reply goes through parseObject and fitsSuccessReading before the
 * readers walk its objects and hand texts and integers to KEPPlayerStore. The check has to come
 * first, because readPlayer, readMatch and toRecord rely on the types it has established.
 * readPlayer has to run before readPlayerRest, since leaderboard rows are compared with the stored
 * name. forLog stands apart from this path and works on the raw body text.
 */
#include "net/KEPReplyReader.h"

#include <algorithm>

#include "base/Log.h"
#include "base/TextFormat.h"
#include "net/KEPRequests.h"
#include "net/LeadingInt.h"

namespace {

using Json = nlohmann::json;

// A missing name yields a shared null value, which fails the is_object, is_array, is_string and
// number tests, so the readers need no branch of their own for absence. The null is static because
// a reference to it is returned.
const Json& member(const Json& reply, const char* name) {
    static const Json absent;
    auto it = reply.find(name);
    return it == reply.end() ? absent : *it;
}

// Tells a missing member from one that is present as null: the second is not absent, so "chibi":
// null fails objectOf while a reply without "chibi" passes.
bool isAbsent(const Json& reply, const char* name) { return reply.find(name) == reply.end(); }

/// Absent, or an object each of whose values passes `fits`.
template <class Fits>
bool objectOf(const Json& reply, const char* name, Fits fits) {
    if (isAbsent(reply, name)) return true;
    const Json& value = member(reply, name);
    if (!value.is_object()) return false;
    return std::all_of(value.begin(), value.end(), fits);
}

bool recordsFit(const Json& reply, const char* name) {
    return objectOf(reply, name, [](const Json& record) { return record.is_object(); });
}

bool textsFit(const Json& reply, const char* name) {
    return objectOf(reply, name, [](const Json& value) { return value.is_string(); });
}

bool leaderboardFits(const Json& reply) {
    if (isAbsent(reply, "leaderboards")) return true;
    const Json& rows = member(reply, "leaderboards");
    if (!rows.is_array()) return false;
    // A row may lack any of the three texts, but one wrong type rejects the whole reply: "score":
    // "50" passes, "score": 50 does not.
    return std::all_of(rows.begin(), rows.end(), [](const Json& row) {
        return row.is_object() && KEPReplyReader::textsOrAbsent(row, {"fbname", "score", "facebook_id"});
    });
}

// Needs a JSON object, because key() throws for other values; recordsFit establishes that
// beforehand. Fields of {"a": "7", "b": 2.9} become 7 and 2.
KEPPlayerStore::Record toRecord(const Json& fields) {
    KEPPlayerStore::Record record;
    for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = KEPReplyReader::recordInt(it.value());
    return record;
}

/// Each record of the named object replaces the stored record of its id, with its logs.
template <class Store>
void readRecords(const Json& reply, const char* name, const char* banner, const char* idFormat, Store store) {
    const Json& records = member(reply, name);
    // An absent or empty object leaves the stored records as they are and logs no banner.
    if (!records.is_object() || records.empty()) return;
    engine::log("%s", banner);
    for (auto it = records.begin(); it != records.end(); ++it) {
        engine::log(idFormat, it.key().c_str());
        KEPPlayerStore::Record record = toRecord(it.value());
        for (const auto& [field, value] : record) engine::log("%s => %i", field.c_str(), value);
        // The record is moved away here, so its fields have to be logged before this call.
        store(it.key(), std::move(record));
    }
}

// get_ref throws when a value is not a text, so this may run only after textsFit has passed
// "match", which fitsSuccessReading does for the start-match tag alone.
void readMatch(const Json& reply, KEPPlayerStore& store) {
    const Json& match = member(reply, "match");
    if (!match.is_object()) return;
    for (auto it = match.begin(); it != match.end(); ++it)
        store.setMatchValue(it.key(), LeadingInt::parse(it.value().get_ref<const std::string&>()));
}

// The rows are replaced as a whole, so a reply without "leaderboards" empties the stored list. The
// player's own name comes from the store, not from this reply, which is why "player" has to be
// merged first.
void readLeaderboard(const Json& reply, KEPPlayerStore& store) {
    std::vector<LEADERBOARD_ROW> rows;
    const Json& list = member(reply, "leaderboards");
    const std::string me = store.getPlayerString("fbname");
    if (list.is_array()) {
        for (const Json& element : list) {
            LEADERBOARD_ROW row;
            row.name = KEPReplyReader::text(element, "fbname");
            row.facebookId = KEPReplyReader::text(element, "facebook_id");
            row.score = LeadingInt::parse(KEPReplyReader::text(element, "score"));
            row.isMe = row.name == me;
            rows.push_back(std::move(row));
        }
    }
    store.setLeaderboard(std::move(rows));
}

// The guest id (a guest's only credential) and the player id are masked like tokens.
const char* const kSecretNames[] = {"token", "quillo_token", "receipt", "password", "guest_id", "player_id"};

bool isSecretName(const std::string& name) {
    return std::find(std::begin(kSecretNames), std::end(kSecretNames), name) != std::end(kSecretNames);
}

/// False only when no member of body can be named like a secret (a name may also be
/// spelt with backslash-u escapes), so that most replies are logged without a second parse.
bool maySpellASecretName(const std::string& body) {
    if (body.find("\\u") != std::string::npos) return true;
    // A plain substring search: a name found inside some value also counts, and costs no more than
    // an unneeded parse.
    return std::any_of(std::begin(kSecretNames), std::end(kSecretNames),
                       [&](const char* name) { return body.find(name) != std::string::npos; });
}

struct MaskScan {
    bool masked = false;
    bool tooDeep = false; ///< nested beyond what the log walks: it may hide a secret
};
constexpr int kMaxLogDepth = 32;

/// Masks secret text and number values in value, down to kMaxLogDepth levels.
void maskSecrets(nlohmann::ordered_json& value, int depth, MaskScan& scan) {
    if (!value.is_object() && !value.is_array()) return;
    // The outermost value has depth 0, so containers at depths 0 to 31 are walked and one at depth
    // 32 sets tooDeep. Texts and numbers at that depth have already returned above and do not set
    // it.
    if (depth >= kMaxLogDepth) {
        scan.tooDeep = true;
        return;
    }
    if (value.is_array()) {
        for (auto& element : value) maskSecrets(element, depth + 1, scan);
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // The name has to match exactly here, and the value has to be a text or a number. An
        // object or array under such a name is walked like any other member.
        if (isSecretName(it.key()) && (it.value().is_string() || it.value().is_number())) {
            it.value() = engine::maskSecret(it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
            scan.masked = true;
        } else {
            maskSecrets(it.value(), depth + 1, scan);
        }
    }
}

} // namespace

namespace KEPReplyReader {

// The false argument makes the parser return a discarded value instead of throwing. reply is
// overwritten even when the result is false.
bool parseObject(const std::string& body, Json& reply) {
    reply = Json::parse(body, nullptr, false);
    return !reply.is_discarded() && reply.is_object();
}

int number(const Json& reply, const char* name) {
    const Json& value = member(reply, name);
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // Through double so that huge values saturate instead of wrapping.
        return value.is_number_unsigned() ? LeadingInt::truncate(double(value.get<uint64_t>()))
                                          : LeadingInt::truncate(double(value.get<int64_t>()));
    }
    return value.is_number_float() ? LeadingInt::truncate(value.get<double>()) : 0;
}

std::string text(const Json& reply, const char* name) {
    const Json& value = member(reply, name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

int recordInt(const Json& value) {
    if (value.is_string()) return LeadingInt::parse(value.get_ref<const std::string&>());
    // Unsigned has to be tested first, because is_number_integer is also true for unsigned values,
    // and one above the int64_t range would not survive being read as int64_t. 3000000000 ends up
    // as 2147483647.
    if (value.is_number_unsigned()) return LeadingInt::truncate(double(value.get<uint64_t>()));
    if (value.is_number_integer()) return LeadingInt::truncate(double(value.get<int64_t>()));
    if (value.is_number_float()) return LeadingInt::truncate(value.get<double>());
    return 0;
}

bool textsOrAbsent(const Json& reply, std::initializer_list<const char*> names) {
    return std::all_of(names.begin(), names.end(), [&](const char* name) {
        return isAbsent(reply, name) || member(reply, name).is_string();
    });
}

// Guards the readers that fetch texts without testing them. "match" and "leaderboards" are checked
// only for the tags whose replies have them read; "coin" needs no check, since number gives 0 for
// a wrong type.
bool fitsSuccessReading(const Json& reply, const std::string& tag) {
    using namespace KEPRequests;
    if (tag == kTagVersion) return true; // numbers only
    if (tag == kTagDressList) return recordsFit(reply, "dress");
    return textsFit(reply, "player") && recordsFit(reply, "chibi") && recordsFit(reply, "pets") &&
           recordsFit(reply, "dress") && (tag != kTagStartMatch || textsFit(reply, "match")) &&
           (tag != kTagLeaderboards || leaderboardFits(reply));
}

void readVersion(const Json& reply, int& version, bool& underMaintenance) {
    version = number(reply, "version");
    // Only a number that truncates to 1 counts: 1 gives true, while a JSON true or the text "1"
    // reads as 0 and gives false.
    underMaintenance = number(reply, "underMaintenance") == 1;
}

void readDressList(const Json& reply, KEPPlayerStore& store) {
    const Json& dresses = member(reply, "dress");
    // An empty or missing list keeps the catalogue already stored, instead of wiping it.
    if (!dresses.is_object() || dresses.empty()) return;
    KEPPlayerStore::RecordMap catalogue;
    for (auto it = dresses.begin(); it != dresses.end(); ++it) catalogue[it.key()] = toRecord(it.value());
    store.setCatalogue(std::move(catalogue));
}

// get throws on a value that is not a text, so textsFit has to have passed "player" before this
// runs.
void readPlayer(const Json& reply, KEPPlayerStore& store) {
    const Json& player = member(reply, "player");
    if (!player.is_object()) return;
    for (auto it = player.begin(); it != player.end(); ++it)
        store.setPlayerValue(it.key(), it.value().get<std::string>());
}

void readPlayerRest(const Json& reply, const std::string& tag, KEPPlayerStore& store) {
    readRecords(reply, "chibi", "*** fill chibi map ***", "chibiId:%s",
                [&](const std::string& id, KEPPlayerStore::Record r) { store.setChibi(id, std::move(r)); });
    readRecords(reply, "pets", "*** fill pets map ***", "petId:%s",
                [&](const std::string& id, KEPPlayerStore::Record r) { store.setPet(id, std::move(r)); });
    // In a player reply "dress" holds owned dresses, whereas readDressList reads the same member
    // name as the catalogue.
    readRecords(reply, "dress", "*** fill dress map ***", "dressId:%s",
                [&](const std::string& id, KEPPlayerStore::Record r) { store.setOwnedDress(id, std::move(r)); });
    if (tag == KEPRequests::kTagStartMatch) readMatch(reply, store);
    // Runs for every tag that gets here, so a reply without "coin" sets the daily reward to 0.
    store.setDailyReward(number(reply, "coin"));
    if (tag == KEPRequests::kTagLeaderboards) readLeaderboard(reply, store);
}

namespace {

// A log line shows this much of a reply; the rest is only counted.
constexpr size_t kLogBodyBytes = 1024;

std::string masked(const std::string& body) {
    if (!maySpellASecretName(body)) return body;
    // The ordered variant keeps members in the order the server sent them, so a masked log line
    // still reads like the reply.
    auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return body;
    MaskScan scan;
    maskSecrets(parsed, 0, scan);
    if (scan.tooDeep) return "(reply nested too deeply to log)";
    if (!scan.masked) return body;
    // The replace handler writes a replacement character for invalid UTF-8, where the default
    // handler would throw in the middle of logging.
    return parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

/// The first kLogBodyBytes of text (not ending inside a UTF-8 sequence) and the length of
/// the whole reply; shorter text as it is.
std::string cut(std::string text, size_t replyBytes) {
    if (text.size() <= kLogBodyBytes) return text;
    size_t end = kLogBodyBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    // end now sits on the first byte of a character, which is dropped whole. With a three-byte
    // character at 1023 to 1025, end moves back from 1024 to 1023 and 1023 bytes stay.
    text.resize(end);
    return text + engine::format("... (%zu bytes in all)", replyBytes);
}

} // namespace

// Masking has to come before cutting: a cut body no longer parses as JSON, and masked returns such
// text unchanged. The size is taken from the original body because masking can change the length.
std::string forLog(const std::string& body) { return cut(masked(body), body.size()); }

} // namespace KEPReplyReader
