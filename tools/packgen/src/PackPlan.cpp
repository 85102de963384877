#include "PackPlan.h"

#include <array>
#include <charconv>

namespace packgen {

namespace {

enum class Match {
    Exact,    // the whole name
    Folder,   // everything under the folder "pattern" (ends with '/')
    Prefix,   // a top-level file whose name starts with the pattern
    Stem,     // a top-level "pattern.<ext>", any extension (a sheet's plist and png)
    Numbered, // a top-level "pattern<id>.<ext>"
    Region,   // a monster or pet "pattern<id>.<ext>"; the pack follows the id's region
};

struct Rule {
    Match match;
    std::string_view pattern;
    int pack;
};

// Monster and pet ids run (region - 1) * 10 + k, k = 1..10; three regions per pack from here.
constexpr int kFirstRegionPack = 4;
constexpr int kLastRegionPack = 6;
constexpr int kRegionsPerPack = 3;
constexpr int kIdsPerRegion = 10;

constexpr std::array kRules{
    // Built in: the splash, the updating screen, the connection-error screen and the fonts.
    Rule{Match::Folder, "splash/", kBuiltIn},
    Rule{Match::Exact, "sfx/logo_intro_3.mp3", kBuiltIn},
    Rule{Match::Folder, "updating/", kBuiltIn},
    Rule{Match::Exact, "UI/notif/nointernet_bg.png", kBuiltIn},
    Rule{Match::Exact, "UI/btn_back_01.png", kBuiltIn},
    Rule{Match::Exact, "UI/btn_back_02.png", kBuiltIn},
    Rule{Match::Folder, "fonts/", kBuiltIn},
    // 7: sounds and music.
    Rule{Match::Folder, "sfx/", 7},
    Rule{Match::Folder, "bgm/", 7},
    // 4..6: monsters and pets, regions 1-3, 4-6 and 7 on.
    Rule{Match::Region, "monster", kFirstRegionPack},
    Rule{Match::Region, "pet", kFirstRegionPack},
    // 3: the heroines and their dresses.
    Rule{Match::Folder, "chibi/", 3},
    Rule{Match::Numbered, "dress", 3},
    // 2: beads, combo beads, power-up icons and the chain lines.
    Rule{Match::Stem, "beads", 2},
    Rule{Match::Stem, "bomb_area", 2},
    Rule{Match::Stem, "bomb_hor", 2},
    Rule{Match::Stem, "bomb_ver", 2},
    Rule{Match::Stem, "rem_token", 2},
    Rule{Match::Stem, "one_token", 2},
    Rule{Match::Stem, "two_token", 2},
    Rule{Match::Stem, "bomb_freeze", 2},
    Rule{Match::Stem, "bomb_happy_time", 2},
    Rule{Match::Stem, "add_time", 2},
    Rule{Match::Stem, "score_booster", 2},
    Rule{Match::Prefix, "blue_line_", 2},
    Rule{Match::Prefix, "green_line_", 2},
    Rule{Match::Prefix, "orange_line_", 2},
    Rule{Match::Prefix, "pink_line_", 2},
    Rule{Match::Prefix, "purple_line_", 2},
    Rule{Match::Prefix, "yellow_line_", 2},
};
// 1: everything else (interface, backgrounds, effects).
constexpr int kDefaultPack = 1;

bool topLevel(std::string_view name) { return name.find('/') == std::string_view::npos; }

std::string_view withoutExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// The id of "pattern<id>.<ext>", or -1 when the name is not of that form.
int numberedId(std::string_view name, std::string_view pattern) {
    if (!topLevel(name) || !name.starts_with(pattern)) return -1;
    const std::string_view digits = withoutExtension(name).substr(pattern.size());
    int id = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    return id;
}

int regionPack(int id) {
    const int region = id < 1 ? 1 : (id - 1) / kIdsPerRegion + 1;
    const int pack = kFirstRegionPack + (region - 1) / kRegionsPerPack;
    return pack > kLastRegionPack ? kLastRegionPack : pack;
}

// The rule's pack for `name`, or -1 when the rule does not apply.
int apply(const Rule& rule, std::string_view name) {
    switch (rule.match) {
    case Match::Exact: return name == rule.pattern ? rule.pack : -1;
    case Match::Folder: return name.starts_with(rule.pattern) ? rule.pack : -1;
    case Match::Prefix: return topLevel(name) && name.starts_with(rule.pattern) ? rule.pack : -1;
    case Match::Stem: return topLevel(name) && withoutExtension(name) == rule.pattern ? rule.pack : -1;
    case Match::Numbered: return numberedId(name, rule.pattern) >= 0 ? rule.pack : -1;
    case Match::Region: {
        const int id = numberedId(name, rule.pattern);
        return id >= 0 ? regionPack(id) : -1;
    }
    }
    return -1;
}

} // namespace

int PackPlan::packFor(std::string_view name) {
    for (const Rule& rule : kRules) {
        const int pack = apply(rule, name);
        if (pack >= 0) return pack;
    }
    return kDefaultPack;
}

std::string PackPlan::packFileName(int pack) { return "pm-assets" + std::to_string(pack) + ".zip"; }

std::string PackPlan::markerName(int pack) { return "test" + std::to_string(pack) + ".txt"; }

} // namespace packgen
