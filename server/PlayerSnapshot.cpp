/*
 * Builds the JSON of the common player reply from rows already gathered, without touching the
 * database. One helper makes each member, and json() joins them and lays the endpoint's extra
 * members on top.
 */
#include "server/PlayerSnapshot.h"

#include "server/Economy.h"

using Json = nlohmann::json;

namespace {

// Numbers go out as text in this member, while chibis, pets and dresses carry real numbers;
// clients see the difference, so keep the types.
Json playerMember(const PlayerSnapshot& p) {
    if (!p.found) return Json::object();
    using std::to_string;
    return Json{{"player_id", p.publicId},          {"gold", to_string(p.gold)},
                {"level", to_string(p.level)},      {"chibi_id_equiped", to_string(p.chibiEquipped)},
                {"pet_id_equiped", to_string(p.petEquipped)}, {"fbname", p.fbName},
                {"dress_id_equiped", to_string(p.dressEquipped)}};
}

Json chibiMember(const PlayerSnapshot& p) {
    Json all = Json::object();
    // Keyed by id as text, not a list: chibi 3 in dress 2 becomes "3" with equipped_dress 2.
    for (const auto& c : p.chibis) all[std::to_string(c.id)] = Json{{"equipped_dress", c.dress}, {"wait_time", c.waitLeft}};
    return all;
}

Json petsMember(const PlayerSnapshot& p) {
    Json all = Json::object();
    for (const auto& pet : p.pets)
        all[std::to_string(pet.id)] =
            Json{{"level", pet.level}, {"wait_time", pet.waitLeft}, {"sleep_time", economy::kPetWaitSeconds}};
    return all;
}

Json dressMember(const PlayerSnapshot& p) {
    Json all = Json::object();
    for (const long long d : p.dresses) all[std::to_string(d)] = Json{{"dress_id", d}};
    return all;
}

} // namespace

Json PlayerSnapshot::json() const {
    Json reply{{"code", 200},          {"player", playerMember(*this)}, {"chibi", chibiMember(*this)},
               {"pets", petsMember(*this)}, {"dress", dressMember(*this)},   {"coin", 0}};
    // Added last, so an extra member replaces a standard one of the same name, such as the default
    // "coin" of 0.
    for (const auto& [name, value] : extra.items()) reply[name] = value;
    return reply;
}
