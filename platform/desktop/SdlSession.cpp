#include "SdlSession.h"

#include <SDL.h>

SdlSession::SdlSession(bool headless) {
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Audio is opened by the audio engine, which falls back to silence when it cannot.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    // SDL starts with text input on; it stays off until a text field takes the focus, so
    // no input method pops up over a screen without one.
    SDL_StopTextInput();
}

SdlSession::~SdlSession() {
    if (ok()) SDL_Quit();
}
