// Reading the game server's replies into the player data store: the envelope's "code", the
// version and dress-list replies, and the common player reply. A member that is absent
// reads as 0, "" or an empty object; a member whose stated type is text, object or array
// and that has another type makes the reply unreadable (fitsSuccessReading, textsOrAbsent),
// which the caller turns into the failure path before anything is stored.
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "net/KEPPlayerStore.h"

namespace KEPReplyReader {

using Json = nlohmann::json;

/// Parses body; true only for a JSON object.
bool parseObject(const std::string& body, Json& reply);

/// A number member truncated to an integer; absent or not a number gives 0.
int number(const Json& reply, const char* name);
/// A text member; absent or not a text gives "".
std::string text(const Json& reply, const char* name);
/// A record field: a text gives the decimal integer at its start, a number is truncated,
/// anything else gives 0.
int recordInt(const Json& value);

/// True when each named member is absent or a text.
bool textsOrAbsent(const Json& reply, std::initializer_list<const char*> names);
/// True when every member that the code-200 reading of tag takes has its stated type.
bool fitsSuccessReading(const Json& reply, const std::string& tag);

/// "version" and "underMaintenance" of the version reply.
void readVersion(const Json& reply, int& version, bool& underMaintenance);
/// A non-empty "dress" object replaces the catalogue.
void readDressList(const Json& reply, KEPPlayerStore& store);
/// "player", merged by name into the player record.
void readPlayer(const Json& reply, KEPPlayerStore& store);
/// The rest of the common player reply, after "player": records, match values (start of a
/// match), daily reward coins, leaderboard rows (leaderboard request).
void readPlayerRest(const Json& reply, const std::string& tag, KEPPlayerStore& store);

/// The body as it may be logged: the values of secret members ("token", "receipt", ...)
/// masked (a body that is not JSON is kept as it is), then cut to its first KiB with the
/// reply's whole length noted, so no log line carries a large reply.
std::string forLog(const std::string& body);

} // namespace KEPReplyReader
