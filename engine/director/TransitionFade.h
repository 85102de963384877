// A scene that fades the outgoing scene to a colour and the incoming one back from it,
// then hands over to the incoming scene.
#pragma once

#include "nodes/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static RefPtr<TransitionFade> create(float duration, const RefPtr<Scene>& scene, Color3B color = {0, 0, 0});
    const char* className() const override { return "TransitionFade"; }
    bool initWith(float duration, const RefPtr<Scene>& scene, Color3B color);
    Scene* incoming() const { return in_.get(); }
    /// The scene being left; the director sets it when the transition starts.
    void setOutgoing(const RefPtr<Scene>& out) { out_ = out; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) override;

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0.5f;
    float elapsed_ = 0;
    bool swapped_ = false;
    bool finished_ = false;
    Color3B color_;
};

} // namespace engine
