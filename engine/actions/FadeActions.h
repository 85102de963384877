// Opacity changes, 0 (clear) .. 255 (opaque).
#pragma once

#include <cstdint>

#include "actions/Action.h"

namespace engine {

/// Fades from the opacity at start to `opacity` over `duration` seconds.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    uint8_t to_;
    uint8_t from_ = 255;
};

/// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

/// Fades to fully clear.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace engine
