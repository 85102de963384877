// The named tutorial page sets in one table: the pictures each set shows, where, and what ending
// it does to the match clock and the settings; plus the moving hand of the gameplay set. The
// overlay (KEPTutorial) reads it; the content generator draws a picture for every file named here.
#pragma once

#include <string>
#include <vector>

#include "math/Vec2.h"

namespace TutorialPages {

/// What a set does beyond showing its pages.
enum class Mode {
    Plain,
    Gameplay, ///< the match's first-time set: its last page carries the moving hand
    Bomb,     ///< the first area bomb's set: shown at the caller's point
};

struct Page {
    /// File under "UI/tutorial/"; null for the empty page that carries the hand.
    const char* file;
    /// Centre in the overlay's coordinates (sets shown at the caller's point ignore it).
    engine::Vec2 at;
};

struct Set {
    const char* name;
    std::vector<Page> pages;
    Mode mode = Mode::Plain;
    bool atShowPoint = false; ///< every page at the point passed to show
    bool fadeInFirst = false; ///< the first page fades in after a pause
};

/// Every named set.
const std::vector<Set>& all();
/// The set called `name`; null when there is none.
const Set* find(const std::string& name);
/// "UI/tutorial/<file>".
std::string picturePath(const char* file);

/// The hand of the gameplay set: its fingertip is the picture's left middle (anchor (0, 0.5)).
inline constexpr const char* kHandPicture = "UI/tutorial/ingame_1.png";
/// The points the hand moves through, in scene coordinates, back to the first and round again:
/// down the first chain of the tutorial board and back.
const std::vector<engine::Vec2>& handPath();
inline constexpr float kHandSpeed = 240; ///< points per second along every leg

/// The fade-in of a first page: the pause before it and its length, seconds.
inline constexpr float kFadeInDelay = 1.0f;
inline constexpr float kFadeInTime = 0.25f;

} // namespace TutorialPages
