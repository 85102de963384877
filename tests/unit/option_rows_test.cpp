// The options screen's switch rows: which side a tap chooses, when the buttons' pictures must
// change, and the volume each tap asks for whatever the row showed before.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/KEPGlobal.h"
#include "settings/OptionRows.h"

namespace {

using States = OptionRows::States;

TEST(OptionRows, TapsChooseTheirSide) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> taps; // row, ok
        int row;
        States after;
        bool lastChanged; ///< what the last tap returned (for its own row)
    } cases[] = {
        {"initial", {}, 2, {1, 2}, false},
        {"ok on a row already on", {{2, true}}, 2, {1, 2}, false},
        {"no way", {{2, false}}, 2, {2, 1}, true},
        {"no way twice", {{2, false}, {2, false}}, 2, {2, 1}, false},
        {"no way, then ok", {{3, false}, {3, true}}, 3, {1, 2}, true},
        {"rows apart", {{3, false}}, 2, {1, 2}, true},
        {"the hidden row keeps states", {{1, false}}, 1, {2, 1}, true},
        {"rows outside", {{0, false}, {4, false}}, 0, {1, 2}, false},
    };
    for (const Case& c : cases) {
        OptionRows rows;
        bool changed = false;
        for (auto [row, ok] : c.taps) changed = rows.tap(row, ok);
        EXPECT_EQ(rows.states(c.row), c.after) << c.what;
        EXPECT_EQ(changed, c.lastChanged) << c.what;
    }
}

TEST(OptionRows, InitBtnStateTurnsEveryRowOn) {
    OptionRows rows;
    for (int row = 1; row <= OptionRows::kRows; ++row) rows.tap(row, false);
    rows.initBtnState();
    for (int row = 1; row <= OptionRows::kRows; ++row) EXPECT_EQ(rows.states(row), (States{1, 2})) << row;
}

TEST(OptionRows, TheVolumeOfEachTap) {
    EXPECT_EQ(OptionRows::volumeFor(2, true), KEPGlobal::BGM_VOL_MAX);
    EXPECT_EQ(OptionRows::volumeFor(2, false), 0.0f);
    EXPECT_EQ(OptionRows::volumeFor(3, true), KEPGlobal::SFX_VOL_MAX);
    EXPECT_EQ(OptionRows::volumeFor(3, false), 0.0f);
    for (int row : {0, 1, 4}) {
        EXPECT_FALSE(OptionRows::volumeFor(row, true)) << row;
        EXPECT_FALSE(OptionRows::volumeFor(row, false)) << row;
    }
}

} // namespace
