// The pause screen's decisions, apart from its pictures: whether the match may be paused now,
// which of the three layers is up, where the back key leads and whether leaving reports the
// match. The pause button is off until the match enables it (after the countdown), while
// paused, and after game over.
#pragma once

class PauseFlow {
public:
    enum class Shown { None, Pause, Leave, Settings };
    /// What the back key asks for.
    enum class Back { Nothing, Pause, Resume, ToPausePanel };

    void enableButton(bool enabled) { buttonEnabled_ = enabled; }
    bool isButtonEnabled() const { return buttonEnabled_; }
    bool isPaused() const { return paused_; }
    Shown shown() const { return shown_; }
    /// The player confirmed leaving: nothing but the way out is taken from then on.
    bool isLeaving() const { return leaving_; }

    /// Running, the button on and not on the way out (the button, the back key and the
    /// application going to the background all ask this).
    bool mayPause() const { return buttonEnabled_ && !paused_ && !leaving_; }
    /// Paused with the pause panel up and the button off; false (nothing changed) unless mayPause.
    bool pause();
    /// Running with every layer down and the button on; false unless paused.
    bool resume();
    /// From the pause panel to the leave or the settings layer; false from anywhere else.
    bool open(Shown layer);
    /// From the leave or the settings layer back to the pause panel; false from anywhere else.
    bool backToPausePanel();
    /// Leaving confirmed on the leave layer: not paused any more, on the way out. False (and
    /// nothing changed) anywhere else or a second time.
    bool leave();

    /// The back key: pauses a running match that may be paused, resumes from the pause panel,
    /// and steps back from the leave or settings layer to the pause panel (one layer at a time,
    /// as the key does elsewhere, so a stray press never drops the player into a running clock).
    Back onBack() const;

    /// A match left from the pause screen stays unreported, unless a rescue of the one-time
    /// offer was bought in it: the server charges the rescue with the match's (lost) result.
    static bool reportsLeaving(int otOfferItem) { return otOfferItem != 0; }

private:
    bool buttonEnabled_ = false;
    bool paused_ = false;
    bool leaving_ = false;
    Shown shown_ = Shown::None;
};
