/*
 * Moves a match between running, paused and leaving. Each transition tests the flags first and
 * changes nothing when it refuses. Once leave() has set leaving_, nothing here clears it, so the
 * other transitions refuse and onBack() answers Nothing.
 */
#include "match/PauseFlow.h"

bool PauseFlow::pause() {
    if (!mayPause()) return false;
    paused_ = true;
    shown_ = Shown::Pause;
    buttonEnabled_ = false;
    return true;
}

bool PauseFlow::resume() {
    if (!paused_ || leaving_) return false;
    paused_ = false;
    shown_ = Shown::None;
    buttonEnabled_ = true;
    return true;
}

bool PauseFlow::open(Shown layer) {
    if (!paused_ || leaving_ || shown_ != Shown::Pause) return false;
    if (layer != Shown::Leave && layer != Shown::Settings) return false;
    shown_ = layer;
    return true;
}

bool PauseFlow::backToPausePanel() {
    if (!paused_ || leaving_ || (shown_ != Shown::Leave && shown_ != Shown::Settings)) return false;
    shown_ = Shown::Pause;
    return true;
}

bool PauseFlow::leave() {
    if (!paused_ || leaving_ || shown_ != Shown::Leave) return false;
    paused_ = false;
    leaving_ = true;
    return true;
}

// Only names the step and changes no state; the caller carries it out with pause(), resume() or
// backToPausePanel().
PauseFlow::Back PauseFlow::onBack() const {
    if (leaving_) return Back::Nothing;
    if (!paused_) return mayPause() ? Back::Pause : Back::Nothing;
    return shown_ == Shown::Pause ? Back::Resume : Back::ToPausePanel;
}
