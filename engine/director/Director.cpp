/*
 * Drives one frame at a time and applies scene changes at fixed points in it. The stack methods
 * edit stack_ and record the wanted scene in next_; mainLoop later calls setNextScene, which ends
 * the running scene, cancels touches and enters the new one. Input is queued between frames and
 * dispatched after the hooks and before the scheduler. The scene that was running passes to the
 * ReleasePool, which is drained at the end of the frame.
 */
#include "director/Director.h"

#include <algorithm>

#include "director/TransitionFade.h"
#include "net/HttpClient.h"
#include "nodes/ReleasePool.h"

namespace engine {

Director& Director::instance() {
    static Director* d = new Director; // never destroyed: nodes may still die during exit
    return *d;
}

Director::Director()
    : textureCache_(std::make_unique<TextureCache>(nullptr)), frameCache_(std::make_unique<SpriteFrameCache>(textureCache_.get())) {}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    // The frame cache is built on a raw pointer to the texture cache, so its frames go before the
    // old texture cache does, and a new one is made for the new texture cache.
    frameCache_->removeSpriteFrames();
    textureCache_ = std::make_unique<TextureCache>(renderer);
    frameCache_ = std::make_unique<SpriteFrameCache>(textureCache_.get());
    if (renderer_) renderer_->setDesignResolution(winSize_.width, winSize_.height);
}

void Director::setDesignResolution(float width, float height) {
    // Kept even without a renderer; setRenderer passes it on to one attached later.
    winSize_ = Size(width, height);
    if (renderer_) renderer_->setDesignResolution(width, height);
}

void Director::runWithScene(const RefPtr<Scene>& scene) {
    // Only starts an empty stack; with a scene already there the call does nothing.
    if (!scene || !stack_.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // The top of the stack changes at once, but running_ stays the old scene until setNextScene.
    RefPtr<Scene> dropped = std::move(stack_.back());
    stack_.back() = scene;
    // The running scene is ended by the change itself. Another one (the root left bare by
    // popToRootScene, paused under a push) would otherwise keep its paused actions, and with
    // them itself, alive for ever.
    if (dropped && dropped != running_ && dropped != scene && !isSceneInStack(dropped.get())) {
        if (dropped->isRunning()) dropped->onExit();
        dropped->cleanup();
    }
    next_ = scene;
    sendCleanupToScene_ = true;
}

void Director::pushScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    stack_.push_back(scene);
    next_ = scene;
    // The scene below stays on the stack, so it is exited without cleanup and can resume with its
    // actions and timers when it is popped back to.
    sendCleanupToScene_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    // Popping the last scene ends the application; running_ survives until the teardown at the end
    // of mainLoop.
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    sendCleanupToScene_ = true;
}

void Director::popToRootScene() {
    while (stack_.size() > 1) {
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        // setNextScene ends the running scene, so only the others are ended here. With A, B, C on
        // the stack and C running, B is cleaned up now, C is left for setNextScene and A becomes
        // next_.
        if (s != running_) {
            if (s->isRunning()) s->onExit();
            s->cleanup();
        }
    }
    if (stack_.empty()) return;
    next_ = stack_.back();
    sendCleanupToScene_ = true;
}

void Director::end() { ended_ = true; }

bool Director::isSceneInStack(const Scene* s) const {
    return std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& e) { return e.get() == s; });
}

bool Director::isChangingScene() const {
    // A fade is itself the running scene until it hands over through replaceScene, so the type of
    // running_ tells that a transition is in progress.
    return next_ || dynamic_cast<TransitionFade*>(running_.get()) != nullptr;
}

void Director::setNextScene() {
    RefPtr<Scene> next = std::move(next_);
    // Emptied before any scene callback runs, so a change requested from onExit or onEnter is kept
    // for the next call.
    next_.reset();
    bool runningIsTransition = dynamic_cast<TransitionFade*>(running_.get()) != nullptr;
    auto* transition = dynamic_cast<TransitionFade*>(next.get());
    bool nextIsTransition = transition != nullptr;
    // Must happen while running_ is still the scene being left; the fade draws it for the first
    // half.
    if (transition) transition->setOutgoing(running_);
    // A transition takes the outgoing scene over and ends it itself.
    if (running_ && !nextIsTransition) {
        if (running_->isRunning()) running_->onExit();
        if (sendCleanupToScene_) running_->cleanup();
    }
    if (running_) ReleasePool::instance().add(running_);
    running_ = next;
    touches_.cancelAll();
    // When a fade hands over, it has already entered the incoming scene at its halfway point and
    // told it that the transition finished, so neither call is repeated.
    if (running_ && !(runningIsTransition && running_->isRunning())) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

int Director::addFrameHook(FrameHook hook) {
    hooks_.emplace_back(nextHookId_, std::move(hook));
    // Ids count up from 1 and are not reused, even after reset().
    return nextHookId_++;
}

void Director::removeFrameHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](auto& h) { return h.first == id; }), hooks_.end());
}

void Director::queueTouchBegan(int id, Vec2 p) { input_.push_back({InputEvent::Began, id, p, {}}); }
void Director::queueTouchMoved(int id, Vec2 p) { input_.push_back({InputEvent::Moved, id, p, {}}); }
void Director::queueTouchEnded(int id, Vec2 p) { input_.push_back({InputEvent::Ended, id, p, {}}); }
void Director::queueBackKey() { input_.push_back({InputEvent::Back, 0, {}, {}}); }
void Director::queueText(const std::string& utf8) { input_.push_back({InputEvent::Text, 0, {}, utf8}); }
// The key travels in the id field; dispatchInput casts it back.
void Director::queueTextKey(TextInputDispatcher::Key key) { input_.push_back({InputEvent::TextKey, int(key), {}, {}}); }

void Director::dispatchInput() {
    // Taking the whole queue first means that input queued by a handler waits for the next frame
    // and cannot disturb this loop.
    auto events = std::move(input_);
    input_.clear();
    for (auto& e : events) {
        if (observer_) observer_->inputDispatched(frames_, e);
        // While a scene change runs, new touches, the back key and typing are dropped;
        // touches in progress still end.
        bool changing = isChangingScene();
        // The changing flag is worked out per event: if one touch makes its handler replace the
        // scene, a back key later in the same batch is dropped.
        switch (e.kind) {
        case InputEvent::Began:
            if (changing) break;
            textInput_.touchBegan(e.pos); // a finger off the focused field takes its focus
            touches_.touchBegan(e.id, e.pos);
            break;
        case InputEvent::Moved: touches_.touchMoved(e.id, e.pos); break;
        case InputEvent::Ended: touches_.touchEnded(e.id, e.pos); break;
        case InputEvent::Back:
            if (!changing) keypad_.dispatchBack();
            break;
        case InputEvent::Text:
            if (!changing) textInput_.deliverText(e.text);
            break;
        case InputEvent::TextKey:
            if (!changing) textInput_.deliverKey(TextInputDispatcher::Key(e.id));
            break;
        }
    }
}

void Director::mainLoop(float dt, bool draw) {
    // A stopped loop leaves queued input in place and does not advance the frame count.
    if (!animating_) return;
    if (observer_) observer_->frameStarted(frames_, dt);
    // HTTP completions first; existing() never creates a client for a program without HTTP.
    if (HttpClient* http = HttpClient::existing()) http->deliverCompleted();
    // Runs over a copy so that hooks may add or remove hooks; an added one first runs in the next
    // frame, and one removed during this pass can still run once.
    auto hooks = hooks_;
    for (auto& h : hooks) h.second();
    if (next_) setNextScene();
    dispatchInput();
    if (!paused_) {
        scheduler_.update(dt);
        // Actions get the scaled step while totalTime_ adds the unscaled one: with dt 0.02 and a
        // time scale of 0.5, actions advance by 0.01 and totalTime_ by 0.02.
        actions_.update(dt * scheduler_.timeScale());
        totalTime_ += dt;
    }
    // Picks up a change requested by input, timers or actions, so the new scene is the one drawn
    // this frame.
    if (next_) setNextScene();
    if (draw && renderer_) drawScene();
    // Done after updates and drawing, so a handler that calls end() does not lose its scene while
    // still running.
    if (ended_) {
        while (!stack_.empty()) stack_.pop_back();
        if (running_) {
            if (running_->isRunning()) running_->onExit();
            running_->cleanup();
            running_.reset();
        }
    }
    ReleasePool::instance().drain();
    ++frames_;
    if (observer_) observer_->frameEnded(frames_);
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    if (running_) running_->visit(renderer_, AffineTransform::identity(), 255, Color3B::white());
    renderer_->endFrame();
}

// The renderer, design size, frame observer and next hook id survive a reset.
void Director::reset() {
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
    }
    for (auto& s : stack_) s->cleanup();
    stack_.clear();
    running_.reset();
    next_.reset();
    touches_.cancelAll();
    textInput_.reset();
    input_.clear();
    hooks_.clear();
    ended_ = paused_ = false;
    animating_ = true;
    totalTime_ = 0;
    frames_ = 0;
    ReleasePool::instance().drain();
    frameCache_->removeSpriteFrames();
    textureCache_->removeAll();
}

} // namespace engine
