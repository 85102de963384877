/*
 * Holds the chosen side of each switch row and maps a tap to a volume. tap() changes the stored
 * states, while volumeFor() looks only at the tapped side, so the two can be called independently.
 */
#include "settings/OptionRows.h"

#include "app/KEPGlobal.h"
#include "base/TextFormat.h"

void OptionRows::initBtnState() {
    for (States& s : rows_) s = States{};
}

OptionRows::States OptionRows::states(int row) const { return valid(row) ? rows_[row - 1] : States{}; }

bool OptionRows::tap(int row, bool ok) {
    if (!valid(row)) return false;
    // Rows count from 1 and the array from 0: row 3 lives in rows_[2].
    States& s = rows_[row - 1];
    const States chosen = ok ? States{kChosen, kOther} : States{kOther, kChosen};
    if (s == chosen) return false;
    s = chosen;
    return true;
}

std::optional<float> OptionRows::volumeFor(int row, bool ok) {
    switch (row) {
    case kMusicRow: return ok ? KEPGlobal::BGM_VOL_MAX : 0.0f;
    case kEffectsRow: return ok ? KEPGlobal::SFX_VOL_MAX : 0.0f;
    default: return std::nullopt;
    }
}

std::string OptionRows::okPicture(int state) { return engine::format("UI/settings/settings_btn_ok_0%d.png", state); }

std::string OptionRows::nowayPicture(int state) {
    return engine::format("UI/settings/settings_btn_noway_0%d.png", state);
}
