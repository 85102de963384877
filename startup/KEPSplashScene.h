// The game's first scene: the logo fades in on white to its jingle, stays a moment, and the
// version check takes over through a fade.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPSplashScene : public engine::Layer {
public:
    static constexpr float kFadeInSeconds = 5.0f;
    static constexpr float kHoldSeconds = 2.0f;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPSplashScene> create();
    bool init() override;
    const char* className() const override { return "KEPSplashScene"; }

    /// The logo is in: on to the version check.
    void onFinishFadeIn();
};
