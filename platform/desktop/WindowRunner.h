// Runs the game in an SDL window: real frame times, the left mouse button as touch 0,
// Escape and AC_Back as the back key, minimising as going to the background. While a text
// field holds the focus, SDL's text input is on: typed text, Backspace and Return (or keypad
// Enter) go to the field. A script can drive the window too; it then steps fixed 1/60 s
// frames at about 60 per second.
#pragma once

#include <SDL.h>

#include <functional>

#include "ScriptTarget.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

class GameApplication;
namespace engine {
class TextInputClient;
}

class WindowRunner : public ScriptTarget {
public:
    /// Longest frame time handed to the game, so a stall does not jump the game ahead.
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr double kTargetFrameSeconds = 1.0 / 60;

    /// The window size for the design size: as large as fits the display's usable area,
    /// keeping the aspect ratio.
    static SDL_Point fitToDisplay(engine::Size design);

    WindowRunner(SDL_Window* window, GameApplication& app) : window_(window), app_(app) {}

    /// Runs until the window closes or the game ends, or for `maxFrames` frames when >= 0.
    void run(long maxFrames = -1);

    bool stepFrame(bool draw) override;
    void enterBackground() override;
    void enterForeground() override;
    /// Takes the background (false) and foreground (true) changes in the application's
    /// place (a recording notes them, then passes them on).
    void setLifecycle(std::function<void(bool foreground)> lifecycle) { lifecycle_ = std::move(lifecycle); }

private:
    /// Handles waiting events; false once the window was closed.
    bool pumpEvents();
    void handleEvent(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void handleMouse(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& e);
    /// Turns SDL's text input on while a text field holds the focus, off otherwise.
    void syncTextInput();
    engine::Vec2 toDesign(int windowX, int windowY) const;
    /// A design-space rectangle in window points.
    SDL_Rect toWindow(const engine::Rect& design) const;
    /// Sleeps what is left of a frame that began at `start` (performance counter ticks).
    void pace(Uint64 start) const;

    SDL_Window* window_;
    GameApplication& app_;
    std::function<void(bool foreground)> lifecycle_;
    bool closed_ = false;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    const engine::TextInputClient* textField_ = nullptr; ///< the field SDL's text input is on for; only compared
};
