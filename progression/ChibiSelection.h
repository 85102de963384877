// The chibi selection's decisions apart from the drawing: which chibi is selected, whose
// introduction voice is still due in this visit, what the selected chibi's sleep shows
// (choose or revive, the timer panel), the ability line with her match count, and where the
// crown sits on a button. KEPChooseChibi only shows them.
#pragma once

#include <array>
#include <string>

#include "math/Size.h"
#include "math/Vec2.h"

class ChibiSelection {
public:
    static constexpr int kChibis = 9; ///< chibi ids 1..9

    /// What the screen shows for the selected chibi, from her sleep time in seconds.
    struct SelectedView {
        bool chooseShown = false; ///< awake: she can be chosen
        bool reviveShown = false; ///< asleep: the revive can wake her
        bool panelShown = false;  ///< asleep: the timer panel counts down
    };

    /// The selection opened with `receivedChibi` (the one equipped in the preparation); her
    /// introduction counts as played.
    explicit ChibiSelection(int receivedChibi);

    /// Selects `chibiId` (1..9; anything else is ignored and returns false). True when her
    /// introduction voice is due: the first time she is selected in this visit.
    bool select(int chibiId);
    int selected() const { return selected_; }

    static SelectedView viewFor(int sleepSeconds);
    /// A countdown label is shown while she sleeps.
    static bool countdownShown(int sleepSeconds) { return sleepSeconds > 0; }
    /// The ability description followed by the second line "use: Nx".
    static std::string abilityText(const std::string& ability, int matchesPlayed);
    /// The settings key counting the matches started with that chibi ("NUM_CHIBI3").
    static std::string matchCountKey(int chibiId);
    /// Just under the menu of the button's row: 7 for chibis 1-4, 9 for chibis 5-9.
    static int crownZ(int chibiId) { return chibiId <= 4 ? 7 : 9; }
    /// The crown's corner (anchor (0, 0)) on a button at `button` of unscaled size `size`,
    /// for a crown `crownHeight` high, all scaled by k (2 on a 1536-wide window, else 1).
    static engine::Vec2 crownPosition(engine::Vec2 button, engine::Size size, float crownHeight, float k);

private:
    int selected_;
    std::array<bool, kChibis + 1> introPlayed_{}; ///< index = chibi id
};
