// Colour tints (the node colour multiplies its picture), per channel 0..255.
#pragma once

#include <cstdint>

#include "actions/Action.h"
#include "math/Color.h"

namespace engine {

/// Tints from the colour at start to `color` over `duration` seconds.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }
    TintTo(float duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Color3B to_;
    Color3B from_;
};

/// Adds signed amounts to each channel over `duration` seconds (results held to 0..255).
class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    int16_t dr_, dg_, db_;
    Color3B from_;
};

} // namespace engine
