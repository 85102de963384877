// How the options and the credits leave. Opened over the main menu (pop on exit), they pop
// back to it, so any number of options, credits and back rounds leaves the scene stack as deep
// as it was; opened any other way, a new main menu replaces them. Log-out drops the whole
// stack for the version check.
#pragma once

class KEPMenuReturn {
public:
    KEPMenuReturn() = delete;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRestartFadeSeconds = 5.0f;

    /// Pops the running scene when `popOnExit` and a scene lies under it, else replaces it by a
    /// new main menu (0.5 s fade).
    static void backToMainMenu(bool popOnExit);
    /// Pops to the root scene and replaces it by the version check (5 s fade).
    static void restartFromVersionCheck();
};
