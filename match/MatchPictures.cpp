/*
 * Builds lists of file names from the match record and loads nothing itself. sheets() and
 * pictures() put the names that depend on the record first and then append fixed tables.
 * pictures() and effectFrames() share one table of numbered effects, the former taking the first
 * picture of each and the latter the whole run.
 */
#include "match/MatchPictures.h"

#include <iterator>

#include "base/TextFormat.h"
#include "match/KEPBalancing.h"

namespace {
constexpr int kRegions = 9;
const char* const kBoardSheets[] = {"beads.plist",     "bomb_area.plist", "bomb_hor.plist",  "bomb_ver.plist",
                                    "rem_token.plist", "one_token.plist", "two_token.plist", "freeze_fx.plist",
                                    "puff.plist",      "light.plist"};
const char* const kFixedPictures[] = {
    "UI/details_bg.png",
    // the board's power-up panels and buttons
    "UI/gamefield/battle_panel_powerup.png", "bomb_freeze.png", "score_booster.png", "add_time.png",
    // the battle stage's panel
    "UI/gamefield/battle_panel_timebar.png", "UI/gamefield/battle_panel_monsterbar.png",
    "UI/gamefield/battle_monsterbar.png", "UI/gamefield/score_panel.png",
    // the time bar
    "battle_bg_timebar.png", "UI/gamefield/icon_hourglass.png", "UI/gamefield/battle_timebar.png",
    "UI/gamefield/battle_timebar_2.png", "UI/result/effect_sparkle_01.png", "UI/gamefield/spark_time_1.png",
    "UI/gamefield/spark_time_2.png", "UI/gamefield/spark_time_3.png",
    // the pause button (its layers are built when first shown)
    "UI/btn_pause_01.png", "UI/btn_pause_02.png"};
/// Numbered picture files the match loads as animations: "<stem><number>.png" from first to last.
struct NumberedPictures {
    const char* stem;
    // Both ends are included, so 0 and 4 mean five files.
    int first, last;
};
constexpr NumberedPictures kCountdown{"UI/effects/effects_count_", 1, 4};
/// The battle stage's effects: the first picture of each is built with the stage.
constexpr NumberedPictures kEffects[] = {{"hd/normal_atk", 0, 4}, {"hd/last_atk_new", 0, 11}, {"hd/new_book", 0, 15}};

// The end is passed apart from the range so that a caller can cut the run short. Numbers are not
// padded: "hd/normal_atk" starts with "hd/normal_atk0.png".
void addNumbered(std::vector<std::string>& out, const NumberedPictures& n, int last) {
    for (int i = n.first; i <= last; ++i) out.push_back(n.stem + std::to_string(i) + ".png");
}
} // namespace

std::vector<std::string> MatchPictures::sheets(const MATCH_PARAMS& params) {
    // The dress sheet is named by the set number the balancing returns, not by the dress id
    // directly.
    const int dressSet = KEPBalancing::singleton()->getDressIdForLoadAnimation(params.dressId);
    // The monster's id names two sheets: 7 gives "monster7.plist" and "pet7.plist". Duplicates are
    // kept, so a petId of 7 lists the latter twice.
    std::vector<std::string> out = {engine::format("chibi/chibi%i.plist", params.chibiId),
                                    engine::format("dress%i.plist", dressSet), engine::format("pet%i.plist", params.petId),
                                    engine::format("monster%i.plist", params.monsterId),
                                    engine::format("pet%i.plist", params.monsterId)};
    out.insert(out.end(), std::begin(kBoardSheets), std::end(kBoardSheets));
    return out;
}

std::vector<std::string> MatchPictures::pictures(const MATCH_PARAMS& params) {
    // Mapped once for both names below, so that region 0 gives "battle_bg_1.png" and
    // "battle1.png".
    const int region = shownRegion(params.region);
    std::vector<std::string> out = {background(region), engine::format("UI/gamefield/battle%i.png", region)};
    out.insert(out.end(), std::begin(kFixedPictures), std::end(kFixedPictures));
    // Passing the first number as the end adds exactly one picture per effect.
    for (const NumberedPictures& n : kEffects) addNumbered(out, n, n.first);
    addNumbered(out, kCountdown, kCountdown.last);
    return out;
}

std::vector<std::string> MatchPictures::effectFrames() {
    std::vector<std::string> out;
    // Adds the full runs, 5 + 12 + 16 = 33 names, including the first pictures that pictures()
    // also lists.
    for (const NumberedPictures& n : kEffects) addNumbered(out, n, n.last);
    return out;
}

// Uses the number as given; the fallback to region 1 is applied only by shownRegion().
std::string MatchPictures::background(int region) { return engine::format("UI/gamefield/battle_bg_%i.png", region); }

int MatchPictures::shownRegion(int region) { return region >= 1 && region <= kRegions ? region : 1; }
