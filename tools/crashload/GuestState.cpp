/*
 * Builds a guest's state from a server reply and keeps its best scores up to date. Gold and level
 * are required, while dresses and the chibi's rest are filled in when the reply has them.
 */
#include "GuestState.h"

#include <algorithm>
#include <charconv>

namespace {

// Takes an integer or a string that is a decimal number from end to end: "12" gives 12, while
// "12x", "" and 1.5 give nullopt.
std::optional<long long> number(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    long long n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

} // namespace

std::optional<GuestState> GuestState::fromReply(const nlohmann::json& reply) {
    if (!reply.is_object() || !reply.contains("player") || !reply["player"].is_object()) return std::nullopt;
    const auto& player = reply["player"];
    const auto gold = player.contains("gold") ? number(player["gold"]) : std::nullopt;
    const auto level = player.contains("level") ? number(player["level"]) : std::nullopt;
    if (!gold || !level) return std::nullopt;
    GuestState state;
    state.gold = *gold;
    state.level = static_cast<int>(*level);
    // The owned ids are the object's keys; the values are ignored. Without such an object the set
    // stays empty.
    if (reply.contains("dress") && reply["dress"].is_object())
        for (const auto& [id, _] : reply["dress"].items()) state.dresses.insert(std::stoi(id));
    if (reply.contains("chibi") && reply["chibi"].is_object() && reply["chibi"].contains("1")) {
        // A missing wait_time counts as 0, which means awake.
        const auto wait = number(reply["chibi"]["1"].value("wait_time", nlohmann::json(0)));
        state.chibiSleeping = wait && *wait > 0;
    }
    return state;
}

void GuestState::keepBest(int played, long long score) {
    // try_emplace leaves an existing score alone, so the larger one is kept: 500 followed by 300
    // stays 500.
    auto [it, inserted] = scores.try_emplace(played, score);
    if (!inserted) it->second = std::max(it->second, score);
}

std::string GuestState::describe() const {
    std::string text = "gold=" + std::to_string(gold) + " level=" + std::to_string(level) + " dresses=";
    for (int d : dresses) text += std::to_string(d) + ",";
    text += " scores=";
    for (const auto& [l, s] : scores) text += std::to_string(l) + ":" + std::to_string(s) + ",";
    return text;
}
