/*
 * Answers from the arguments alone and keeps no state, so the caller must ask again when the mode,
 * view, coins or ownership change.
 */
#include "collection/OutfitPanel.h"

namespace {
constexpr const char* kAddTimeIcon = "UI/powerup/powerup_addtime_01.png";
constexpr const char* kScoreIcon = "UI/powerup/powerup_score_01.png";
constexpr float kOneLineX = 240, kLeftX = 150, kRightX = 330, kIconY = 260;
constexpr float kOneLineTextY = 15, kTwoLineTextY = -20;
} // namespace

OutfitPanel::Button OutfitPanel::button(DIARY_TYPE mode, bool shopView) {
    // The view is tested before the mode, so the shop offers Buy even in DIARY_TYPE_SET_OUTFIT.
    if (shopView) return Button::Buy;
    return mode == DIARY_TYPE_SET_OUTFIT ? Button::Choose : Button::None;
}

std::vector<OutfitPanel::BonusLine> OutfitPanel::bonusLines(int addTime, int scoreBonus) {
    // Must come before the single tests, which would return just one of the two. (5, 10) gives "5
    // sec" at x 150 and "10%" at x 330.
    if (addTime != 0 && scoreBonus != 0)
        return {{kAddTimeIcon, {kLeftX, kIconY}, "Add time\n%d sec", addTime, kTwoLineTextY},
                {kScoreIcon, {kRightX, kIconY}, "Score bonus\n%d%%", scoreBonus, kTwoLineTextY}};
    if (addTime != 0) return {{kAddTimeIcon, {kOneLineX, kIconY}, "Add time %d sec", addTime, kOneLineTextY}};
    if (scoreBonus != 0) return {{kScoreIcon, {kOneLineX, kIconY}, "Score bonus %d%%", scoreBonus, kOneLineTextY}};
    return {};
}

OutfitPanel::Purchase OutfitPanel::purchase(bool owned, int coins, int price) {
    // Tested first, so an owner short of coins is not sent to the store.
    if (owned) return Purchase::Nothing;
    return coins < price ? Purchase::CoinStore : Purchase::Buy;
}
