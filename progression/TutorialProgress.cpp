#include "progression/TutorialProgress.h"

using TutorialPages::Mode;

TutorialProgress::TutorialProgress(const TutorialPages::Set* set)
    : set_(set), pageCount_(set ? int(set->pages.size()) : 0) {}

TutorialProgress::Step TutorialProgress::advance() {
    Step step;
    if (ended_) return step;
    if (index_ < pageCount_) step.hide = index_;
    ++index_;
    if (index_ >= pageCount_) {
        ended_ = true;
        step.ended = true;
        const Mode mode = set_ ? set_->mode : Mode::Plain;
        // Both match sets stopped the clock; the bomb's end also records that the first match
        // has been taught.
        step.resumeClock = mode == Mode::Gameplay || mode == Mode::Bomb;
        step.markSeen = mode == Mode::Bomb;
        return step;
    }
    step.show = index_;
    step.addHand = set_->mode == Mode::Gameplay && set_->pages[size_t(index_)].file == nullptr;
    return step;
}
