// The page advance of a tutorial overlay apart from the drawing: which page a tap hides and
// which it shows, when the set ends, and what its end does (the match clock, the seen flags).
// Every tap and the back key make one step.
#pragma once

#include "progression/TutorialPages.h"

class TutorialProgress {
public:
    /// What one tap changed.
    struct Step {
        int hide = -1;          ///< page to hide, or -1
        int show = -1;          ///< page to show, or -1
        bool addHand = false;   ///< the page shown is the empty one: the hand goes on it
        bool ended = false;     ///< the last page is gone: touches reach the scene again
        bool resumeClock = false; ///< ... and the match clock, stopped for this set, runs again
        bool markSeen = false;  ///< ... and "tutorialBombShow" and "tutorialGameplayShow" are set
    };

    TutorialProgress() = default;
    /// A set of `set`'s pages; none (a name not in the table) ends on the first tap.
    explicit TutorialProgress(const TutorialPages::Set* set);

    Step advance();
    int index() const { return index_; }
    int pageCount() const { return pageCount_; }
    bool isEnded() const { return ended_; }

private:
    const TutorialPages::Set* set_ = nullptr;
    int pageCount_ = 0;
    int index_ = 0;
    bool ended_ = false;
};
