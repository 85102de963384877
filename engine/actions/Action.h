// Base of everything a node can run over time. An action is started on one target, stepped by
// the action manager every frame with the elapsed time, and removed once done or stopped.
#pragma once

#include "base/RefPtr.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Called when the action is removed (done or stopped); the target is no longer valid for it.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// A fresh, unstarted copy (sequences and repeats run copies of their parts).
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

/// An action with a known duration; `update(t)` receives progress 0..1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    virtual void update(float t) { (void)t; }
    /// The reversed action, or empty where no reverse is defined.
    virtual RefPtr<FiniteTimeAction> reverse() const { return {}; }

protected:
    float duration_ = 0;
};

/// Runs over its duration, calling update with the elapsed fraction.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
        firstTick_ = true;
    }
    bool isDone() const override { return elapsed_ >= duration_ && !firstTick_; }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

/// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    bool isDone() const override { return done_; }
    void step(float dt) override {
        (void)dt;
        done_ = true;
        update(1);
    }

private:
    bool done_ = false;
};

} // namespace engine
