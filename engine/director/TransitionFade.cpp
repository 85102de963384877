#include "director/TransitionFade.h"

#include <algorithm>

#include "director/Director.h"
#include "render/Renderer.h"

namespace engine {

RefPtr<TransitionFade> TransitionFade::create(float duration, const RefPtr<Scene>& scene, Color3B color) {
    return createWith<TransitionFade>([&](TransitionFade& t) { return t.initWith(duration, scene, color); });
}

bool TransitionFade::initWith(float duration, const RefPtr<Scene>& scene, Color3B color) {
    if (!scene || !Scene::init()) return false;
    in_ = scene;
    duration_ = std::max(duration, 0.0f);
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    float half = duration_ * 0.5f;
    if (!swapped_ && elapsed_ >= half) {
        swapped_ = true;
        if (out_) {
            if (out_->isRunning()) out_->onExit();
            // A scene left by a push stays on the stack with its actions and timers intact.
            if (!Director::instance().isSceneInStack(out_.get())) out_->cleanup();
        }
        in_->onEnter();
    }
    if (elapsed_ >= duration_) {
        finished_ = true;
        in_->onEnterTransitionDidFinish();
        out_.reset();
        Director::instance().replaceScene(in_);
    }
}

// The scenes shown through the fade are not its children: leaving or cleaning up the fade
// before it ends must take whichever of them is running along (their touch handlers too).
void TransitionFade::onExit() {
    unscheduleUpdate();
    if (out_ && out_->isRunning()) out_->onExit();
    if (!finished_ && in_ && in_->isRunning()) in_->onExit();
    Scene::onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (out_ && !Director::instance().isSceneInStack(out_.get())) out_->cleanup();
    out_.reset();
    if (!finished_ && in_) in_->cleanup();
}

void TransitionFade::visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    float half = duration_ * 0.5f;
    Scene* shown = swapped_ ? in_.get() : out_.get();
    if (shown) shown->visit(r, parentWorld, parentOpacity, parentColor);
    float t = half > 0 ? (swapped_ ? 1.0f - (elapsed_ - half) / half : elapsed_ / half) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    Size s = getContentSize();
    Vec2 pts[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    r->drawSolidPolygon(pts, 4, Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(t * 255)));
}

} // namespace engine
