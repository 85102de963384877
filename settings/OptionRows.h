// The switch rows of the options screen. Each row has an ok and a no-way button whose states
// say which side is chosen (1, lit) and which is not (2, dim); a tap chooses the tapped side
// and names the volume the row now asks for. Row 1 is kept but never shown, row 2 is the
// music, row 3 the sound effects.
#pragma once

#include <optional>
#include <string>

class OptionRows {
public:
    static constexpr int kRows = 3;
    static constexpr int kHiddenRow = 1, kMusicRow = 2, kEffectsRow = 3;
    static constexpr int kChosen = 1, kOther = 2;

    struct States {
        int ok = kChosen;
        int noway = kOther;
        bool operator==(const States&) const = default;
    };

    OptionRows() { initBtnState(); }
    /// Every ok button chosen, every no-way button not.
    void initBtnState();
    /// The states of `row` (1..3); rows outside read as the initial states.
    States states(int row) const;

    /// A tap on the ok (`ok` true) or no-way button of `row`: that side becomes chosen and the
    /// other not. True when the states changed (the buttons' images must follow).
    bool tap(int row, bool ok);

    /// The volume a tap on that side of `row` sets, whatever the row's state was: the maximum
    /// music or effect volume for ok, 0 for no way; nothing for row 1 and rows outside 1..3.
    static std::optional<float> volumeFor(int row, bool ok);

    /// The pictures of the ok and the no-way button in a state (1, 2, or 3 for pressed).
    static std::string okPicture(int state);
    static std::string nowayPicture(int state);

private:
    static bool valid(int row) { return row >= 1 && row <= kRows; }
    States rows_[kRows];
};
