// Runs the one loop: deliver finished background work, dispatch input, scheduler (timers,
// updates, actions), draw, release what died. Holds the scene stack and the shared services.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "input/KeypadDispatcher.h"
#include "input/TextInputDispatcher.h"
#include "input/TouchDispatcher.h"
#include "nodes/Scene.h"
#include "render/Renderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "scheduler/Scheduler.h"

namespace engine {

class Director {
public:
    /// One queued input: a touch's phase, the back key, typed text or an editing key.
    struct InputEvent {
        enum Kind { Began, Moved, Ended, Back, Text, TextKey } kind;
        int id; ///< the touch, or the TextInputDispatcher::Key
        Vec2 pos;
        std::string text;
    };

    /// Watches the loop from inside (a recording of the run): each frame's start with its
    /// time step, each input as it is dispatched, each frame's end. Render thread only.
    class FrameObserver {
    public:
        virtual ~FrameObserver() = default;
        /// `frame` is frameCount() before the frame runs.
        virtual void frameStarted(unsigned frame, float dt) = 0;
        virtual void inputDispatched(unsigned frame, const InputEvent& input) = 0;
        /// `framesRun` is frameCount() after the frame.
        virtual void frameEnded(unsigned framesRun) = 0;
    };

    static Director& instance();

    /// Attaches the drawing backend (window or offscreen); rebuilds the caches for it.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    void setDesignResolution(float width, float height);
    /// The design size (640 x 960 in this game).
    Size getWinSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getVisibleSize() const { return winSize_; }

    TextureCache& textureCache() { return *textureCache_; }
    SpriteFrameCache& spriteFrameCache() { return *frameCache_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    KeypadDispatcher& keypadDispatcher() { return keypad_; }
    /// Which text field holds the focus; it gets the queued text and keys.
    TextInputDispatcher& textInput() { return textInput_; }

    // Scene stack.
    void runWithScene(const RefPtr<Scene>& scene);
    void replaceScene(const RefPtr<Scene>& scene);
    void pushScene(const RefPtr<Scene>& scene);
    void popScene();
    void popToRootScene();
    /// Ends the application: the stack is emptied at the end of the frame and the shell exits.
    void end();
    bool hasEnded() const { return ended_; }
    Scene* getRunningScene() const { return running_.get(); }
    size_t sceneStackSize() const { return stack_.size(); }
    /// The scene stack, bottom first (a scene still fading in is its transition).
    const std::vector<RefPtr<Scene>>& sceneStack() const { return stack_; }
    bool isSceneInStack(const Scene* s) const;
    /// True while a scene change waits for the end of the frame or a transition runs.
    bool isChangingScene() const;

    /// Stops game time (timers, updates, actions); the last frame is still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// Stops and restarts the whole loop (the application in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    /// Called at the start of every frame, before input (HTTP completions, bridge messages).
    using FrameHook = std::function<void()>;
    int addFrameHook(FrameHook hook);
    void removeFrameHook(int id);

    /// Queue input from the backend; it is dispatched in the next mainLoop.
    void queueTouchBegan(int id, Vec2 designPos);
    void queueTouchMoved(int id, Vec2 designPos);
    void queueTouchEnded(int id, Vec2 designPos);
    void queueBackKey();
    /// Typed text (UTF-8) and the editing keys, for the focused text field.
    void queueText(const std::string& utf8);
    void queueTextKey(TextInputDispatcher::Key key);
    void queueInput(const InputEvent& input) { input_.push_back(input); }
    /// At most one observer; nullptr removes it.
    void setFrameObserver(FrameObserver* observer) { observer_ = observer; }

    /// One frame. `draw` false skips drawing (tests that take no picture).
    void mainLoop(float dt, bool draw = true);
    void drawScene();
    /// Total game time stepped so far (unpaused), seconds.
    double totalTime() const { return totalTime_; }
    unsigned frameCount() const { return frames_; }

    /// Drops every scene, node and cached resource (tests and shutdown).
    void reset();

private:
    Director();
    void setNextScene();
    void dispatchInput();

    Renderer* renderer_ = nullptr;
    Size winSize_{640, 960};
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<SpriteFrameCache> frameCache_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
    TextInputDispatcher textInput_;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool sendCleanupToScene_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;
    double totalTime_ = 0;
    unsigned frames_ = 0;

    std::vector<std::pair<int, FrameHook>> hooks_;
    int nextHookId_ = 1;
    std::vector<InputEvent> input_;
    FrameObserver* observer_ = nullptr;
};

} // namespace engine
