// Actions that happen at once: in the step they start, or inside a sequence in the step the
// part before them ends.
#pragma once

#include <functional>

#include "actions/Action.h"
#include "math/Vec2.h"

namespace engine {

/// Calls a function. The function may remove the target or stop its actions.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

    void update(float t) override;
    RefPtr<Action> clone() const override { return create(fn_); }
    RefPtr<FiniteTimeAction> reverse() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

/// Removes the target from its parent, stopping its actions and timers.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return makeRef<RemoveSelf>(); }
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return makeRef<Show>(); }
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<FiniteTimeAction> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return makeRef<Hide>(); }
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<FiniteTimeAction> reverse() const override { return Show::create(); }
};

class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create() { return makeRef<ToggleVisibility>(); }
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<FiniteTimeAction> reverse() const override { return create(); }
};

/// Puts the target at a position in its parent's space.
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position) { return makeRef<Place>(position); }
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(position_); }

private:
    Vec2 position_;
};

} // namespace engine
