/*
 * Keeps the selected id and one played flag per chibi, and works out the texts, view and crown
 * place from the arguments alone.
 */
#include "progression/ChibiSelection.h"

ChibiSelection::ChibiSelection(int receivedChibi) : selected_(receivedChibi) {
    // An id outside 1..9 is still stored as selected but sets no flag, since it could index past
    // the array.
    if (receivedChibi >= 1 && receivedChibi <= kChibis) introPlayed_[size_t(receivedChibi)] = true;
}

bool ChibiSelection::select(int chibiId) {
    if (chibiId < 1 || chibiId > kChibis) return false;
    selected_ = chibiId;
    bool& played = introPlayed_[size_t(chibiId)];
    if (played) return false;
    played = true;
    return true;
}

ChibiSelection::SelectedView ChibiSelection::viewFor(int sleepSeconds) {
    const bool asleep = sleepSeconds > 0;
    return {!asleep, asleep, asleep};
}

std::string ChibiSelection::abilityText(const std::string& ability, int matchesPlayed) {
    return ability + "\nuse: " + std::to_string(matchesPlayed) + "x";
}

std::string ChibiSelection::matchCountKey(int chibiId) { return "NUM_CHIBI" + std::to_string(chibiId); }

engine::Vec2 ChibiSelection::crownPosition(engine::Vec2 button, engine::Size size, float crownHeight, float k) {
    // With k = 2, a button at (10, 700) sized 100 x 120 and a crown 40 high give (110, 900).
    return {button.x + k * size.width / 2, button.y + k * size.height - k * crownHeight / 2};
}
