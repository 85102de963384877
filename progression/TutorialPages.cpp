/*
 * Holds the tutorial's page sets and the hand's route as tables built on first use and then kept
 * until the program ends. A set is looked up by name, and its pages are shown in the order
 * written, so moving a row changes the tutorial. Page files are bare names that picturePath turns
 * into full paths.
 */
#include "progression/TutorialPages.h"

#include <algorithm>

using engine::Vec2;

namespace TutorialPages {

const std::vector<Set>& all() {
    using M = Mode;
    // Being static, the table outlives each call, so the pointers find returns into it stay valid.
    // The gameplay set must keep its null-file page: TutorialProgress asks for the hand when it
    // reaches that page. The bomb pages leave their points empty because that set is shown at the
    // caller's point.
    static const std::vector<Set> sets = {
        {"worldmap", {{"worldmap_1.png", {340, 520}}, {"worldmap_2.png", {380, 475}}}},
        {"regionmap", {{"regionmap_1.png", {380, 350}}, {"regionmap_2.png", {465, 350}}}},
        {"preparation",
         {{"prepscreen_1.png", {320, 810}},
          {"prepscreen_3.png", {320, 810}},
          {"prepscreen_4.png", {340, 760}},
          {"prepscreen_5.png", {320, 810}},
          {"prepscreen_6.png", {320, 810}},
          {"prepscreen_7.png", {315, 725}},
          {"prepscreen_8.png", {320, 810}},
          {"prepscreen_9.png", {340, 850}},
          {"prepscreen_10.png", {340, 850}},
          {"prepscreen_11.png", {430, 800}},
          {"prepscreen_12.png", {430, 800}},
          {"prepscreen_13.png", {310, 740}},
          {"prepscreen_14.png", {320, 360}}}},
        {"choosechibi", {{"choosechibi_2.png", {340, 450}}, {"choosechibi_3.png", {320, 260}}}},
        {"result", {{"result_1.png", {180, 530}}, {"result_2.png", {180, 530}}}},
        {"sleepingchibi", {{"revive_1.png", {450, 360}}, {"revive_2.png", {290, 240}}, {"revive_3.png", {250, 180}}}},
        {"revive", {{"revive_4.png", {320, 480}}, {"revive_5.png", {320, 500}}, {"revive_6.png", {320, 260}}}},
        {"gameplay",
         {{"choosechibi_4.png", {420, 820}},
          {"choosechibi_5.png", {420, 820}},
          {"choosechibi_6.png", {420, 820}},
          {"choosechibi_7.png", {320, 810}},
          {"choosechibi_8.png", {320, 810}},
          {nullptr, {0, 0}}},
         M::Gameplay},
        {"bomb", {{"choosechibi_9.png", {}}, {"choosechibi_10.png", {}}, {"choosechibi_11.png", {}}}, M::Bomb, true},
        {"diaries",
         {{"diaries_1.png", {320, 610}},
          {"diaries_2.png", {320, 790}},
          {"diaries_3.png", {300, 450}},
          {"diaries_4.png", {300, 340}},
          {"diaries_5.png", {320, 160}}},
         M::Plain,
         false,
         true},
        {"boutique", {{"diaries_7.png", {310, 480}}}, M::Plain, false, true},
        {"wardrobe", {{"diaries_6.png", {310, 480}}}, M::Plain, false, true},
    };
    return sets;
}

const Set* find(const std::string& name) {
    const auto& sets = all();
    // Compares the characters, not the pointers, and needs an exact match including case.
    auto it = std::find_if(sets.begin(), sets.end(), [&](const Set& s) { return name == s.name; });
    return it == sets.end() ? nullptr : &*it;
}

// The file must not be null, so the hand's empty page has to be handled before calling this.
std::string picturePath(const char* file) { return std::string("UI/tutorial/") + file; }

// Cells are 80 apart, with column 0 at x 80 and row 0 at y 142: cell (4, 2) gives 80 + 320 = 400
// and 142 + 160 = 302. The last point repeats the first, so the loop closes without a jump.
const std::vector<Vec2>& handPath() {
    // Cell centres of the tutorial board: (0, 6), (4, 2), (4, 0), (4, 2), (0, 6).
    static const std::vector<Vec2> path = {{80, 622}, {400, 302}, {400, 142}, {400, 302}, {80, 622}};
    return path;
}

} // namespace TutorialPages
