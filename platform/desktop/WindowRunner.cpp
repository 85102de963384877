/*
 * Drives the game frame by frame: it drains SDL's event queue, runs the Director's main loop,
 * matches SDL's text input to the focused field and sleeps out the rest of the frame. run() does
 * this with measured time, stepFrame() with a fixed step. Input is queued on the Director before
 * the main loop, so it is there for the frame about to run. Flags for the held button and the
 * background drop events that would enter a state twice.
 */
#include "WindowRunner.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "director/Director.h"

using engine::Director;
using engine::Vec2;

namespace {
constexpr int kTitleBarAllowance = 40; // the usable area does not subtract the window's own title bar
// One id for press, move and release, so the three read as a single touch.
constexpr int kMouseTouchId = 0;

// The ticks are subtracted as integers before the conversion to double, so a large counter value
// costs no precision.
double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

// The smaller of the two ratios wins, so both sides fit. A 1000x2000 design in a usable 1920x1040
// gets min(1.92, 1000/2000) = 0.5, a window of 500x1000. The scale may exceed 1, which enlarges a
// small design.
SDL_Point WindowRunner::fitToDisplay(engine::Size design) {
    SDL_Rect usable{0, 0, static_cast<int>(design.width), static_cast<int>(design.height)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {usable.w, usable.h};
    const float scale = std::min(static_cast<float>(usable.w) / design.width,
                                 static_cast<float>(usable.h - kTitleBarAllowance) / design.height);
    // A display no taller than the title bar allowance gives no usable scale, so the design size
    // is used as it is.
    if (scale <= 0) return {static_cast<int>(design.width), static_cast<int>(design.height)};
    return {static_cast<int>(design.width * scale), static_cast<int>(design.height * scale)};
}

void WindowRunner::run(long maxFrames) {
    Uint64 last = SDL_GetPerformanceCounter();
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // A stall of 0.35 s reaches the game as 0.1 s. The first frame's step is close to 0, as
        // `last` was taken just before the loop.
        const double dt = std::min(secondsSince(last), kMaxFrameSeconds);
        last = start;
        // Checked before the main loop, so no further frame runs once the window has closed.
        if (!pumpEvents()) return;
        Director::instance().mainLoop(static_cast<float>(dt), true);
        if (Director::instance().hasEnded()) return;
        syncTextInput();
        pace(start);
    }
}

bool WindowRunner::stepFrame(bool draw) {
    (void)draw; // a window shows every frame
    const Uint64 start = SDL_GetPerformanceCounter();
    // An end reached during this step's own main loop is reported by the next call, not this one.
    if (!pumpEvents() || Director::instance().hasEnded()) return false;
    Director::instance().mainLoop(kFrameSeconds, true);
    syncTextInput();
    pace(start);
    return true;
}

// Minimising can bring both a minimised and a hidden event; the flag lets the first through and
// drops the second. With a lifecycle callback set, the application is not called from here.
void WindowRunner::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (lifecycle_) lifecycle_(false);
    else app_.applicationDidEnterBackground();
}

void WindowRunner::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (lifecycle_) lifecycle_(true);
    else app_.applicationWillEnterForeground();
}

// The queue is emptied even after a close event, and closed_ is not reset, so later calls return
// false too.
bool WindowRunner::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    return !closed_;
}

void WindowRunner::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
    case SDL_APP_WILLENTERBACKGROUND: enterBackground(); break; // where SDL runs on a phone
    case SDL_APP_DIDENTERFOREGROUND: enterForeground(); break;
    case SDL_KEYDOWN: handleKey(e.key); break;
    case SDL_TEXTINPUT: Director::instance().queueText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(e); break;
    default: break;
    }
}

void WindowRunner::handleWindowEvent(const SDL_WindowEvent& e) {
    // Events of another window must not close this one or send the game to the background.
    if (e.windowID != SDL_GetWindowID(window_)) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
    // Minimised (or unmapped with it) is the background. A window minimised while maximised
    // comes back maximised, not restored, and some window managers only map it again.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: enterForeground(); break;
    default: break;
    }
}

void WindowRunner::handleKey(const SDL_KeyboardEvent& e) {
    auto& director = Director::instance();
    switch (e.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // A held key repeats; only the first press counts as a back step.
        if (!e.repeat) director.queueBackKey();
        break;
    case SDLK_BACKSPACE: director.queueTextKey(engine::TextInputDispatcher::Key::Backspace); break; // repeats too
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!e.repeat) director.queueTextKey(engine::TextInputDispatcher::Key::Return);
        break;
    default: break;
    }
}

// Runs after the main loop, so a focus change made in that frame takes effect at once. textField_
// is compared by address and not dereferenced.
void WindowRunner::syncTextInput() {
    const engine::TextInputClient* field = Director::instance().textInput().focused();
    if (field == textField_) return;
    if (field) {
        const SDL_Rect rect = toWindow(field->textInputRect());
        SDL_SetTextInputRect(&rect); // the input method's window goes next to the field
        // Moving straight from one field to another leaves text input running and only moves the
        // rectangle.
        if (!textField_) SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
    textField_ = field;
}

// mouseDown_ keeps touches paired: a move or release without a press seen here is dropped, so the
// game gets no end without a beginning.
void WindowRunner::handleMouse(const SDL_Event& e) {
    auto& director = Director::instance();
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        director.queueTouchBegan(kMouseTouchId, toDesign(e.button.x, e.button.y));
    } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
        director.queueTouchMoved(kMouseTouchId, toDesign(e.motion.x, e.motion.y));
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        director.queueTouchEnded(kMouseTouchId, toDesign(e.button.x, e.button.y));
    }
}

Vec2 WindowRunner::toDesign(int windowX, int windowY) const {
    engine::Renderer* renderer = Director::instance().renderer();
    // Without a renderer there is no design mapping, so the window position is passed through.
    if (!renderer) return Vec2(static_cast<float>(windowX), static_cast<float>(windowY));
    // Mouse positions are in window points; the renderer's output may have more pixels (high DPI).
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const engine::Size out = renderer->outputSize();
    // With a window 800 points wide and an output of 1600 pixels, sx is 2 and a click at x = 100
    // becomes pixel 200. A zero window size falls back to 1 instead of dividing by zero.
    const float sx = w > 0 ? out.width / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? out.height / static_cast<float>(h) : 1.0f;
    return renderer->outputToDesign(Vec2(static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy));
}

SDL_Rect WindowRunner::toWindow(const engine::Rect& design) const {
    engine::Renderer* renderer = Director::instance().renderer();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (!renderer || w <= 0 || h <= 0) return SDL_Rect{0, 0, 0, 0};
    // outputToDesign is a scale and an offset (y flipped): invert it from two corners.
    const engine::Size out = renderer->outputSize();
    const Vec2 d0 = renderer->outputToDesign(Vec2(0, 0));
    const Vec2 d1 = renderer->outputToDesign(Vec2(out.width, out.height));
    // Equal corners would make kx or ky zero, and the conversions below divide by them.
    if (d1.x == d0.x || d1.y == d0.y) return SDL_Rect{0, 0, 0, 0};
    const float kx = (d1.x - d0.x) / out.width, ky = (d1.y - d0.y) / out.height; // design per pixel
    // Design to pixels, then pixels to points. With d0.x = 0, d1.x = 640, 1600 pixels and 800
    // points, kx is 0.4, so design x 320 is pixel 800 and point 400.
    const auto toWindowX = [&](float x) { return (x - d0.x) / kx * static_cast<float>(w) / out.width; };
    const auto toWindowY = [&](float y) { return (y - d0.y) / ky * static_cast<float>(h) / out.height; };
    const float left = toWindowX(design.minX()), right = toWindowX(design.maxX());
    // The y flip makes the design's larger y the upper edge, so min and max sort the two ends and
    // the height stays positive.
    const float top = std::min(toWindowY(design.minY()), toWindowY(design.maxY()));
    const float bottom = std::max(toWindowY(design.minY()), toWindowY(design.maxY()));
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

void WindowRunner::pace(Uint64 start) const {
    const double left = kTargetFrameSeconds - secondsSince(start);
    // SDL_Delay takes whole milliseconds and the cast rounds down: after 5 ms of work 11.67 ms are
    // left and 11 are asked for. Less than 1 ms is not slept.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}
