/*
 * Animates a node's colour by adding a signed change per channel, scaled by t, to the colour read
 * at start. TintTo derives the change from its end colour, while TintBy is given it. Each step is
 * computed from from_ and not from the last result, so rounding errors do not add up.
 */
#include "actions/TintActions.h"

#include <algorithm>
#include <cmath>

#include "nodes/Node.h"

namespace engine {

namespace {

/// from + delta * t, rounded and held to a byte.
uint8_t channel(uint8_t from, float delta, float t) {
    const float v = static_cast<float>(from) + delta * t;
    // Clamped before the cast because a byte cannot hold the sum: 200 with delta 100 at t = 1
    // gives 300, held to 255.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

Color3B blend(Color3B from, float dr, float dg, float db, float t) {
    return Color3B(channel(from.r, dr, t), channel(from.g, dg, t), channel(from.b, db, t));
}

// Signed: going from 200 to 50 gives -150.
float diff(uint8_t to, uint8_t from) { return static_cast<float>(to) - static_cast<float>(from); }

} // namespace

RefPtr<TintTo> TintTo::create(float duration, Color3B color) { return makeRef<TintTo>(duration, color); }

TintTo::TintTo(float duration, Color3B color) : to_(color) { setDuration(std::max(0.0f, duration)); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) target_->setColor(blend(from_, diff(to_.r, from_.r), diff(to_.g, from_.g), diff(to_.b, from_.b), t));
}

RefPtr<Action> TintTo::clone() const { return create(duration_, to_); }

RefPtr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return makeRef<TintBy>(duration, dr, dg, db);
}

TintBy::TintBy(float duration, int16_t dr, int16_t dg, int16_t db) : dr_(dr), dg_(dg), db_(db) {
    setDuration(std::max(0.0f, duration));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_) target_->setColor(blend(from_, dr_, dg_, db_, t));
}

RefPtr<Action> TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

// Restores the old colour only where nothing was clamped: 200 plus 100 ends at 255, and the
// reverse then leads to 155.
RefPtr<FiniteTimeAction> TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}

} // namespace engine
