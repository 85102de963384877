// The connection-error screen: a full-screen notice and a back button that goes through a
// 0.5 s fade to the scene the start-up check begins with. Every failed server request other
// than the version request lands here.
#pragma once

#include <functional>

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPConnErrorScene : public engine::Layer {
public:
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPConnErrorScene> create();
    bool init() override;
    const char* className() const override { return "KEPConnErrorScene"; }

    /// The scene the back button opens (the version check once it exists; until then the
    /// application's first scene). Without one the button does nothing.
    static void setBackSceneFactory(SceneFactory factory);

    void onTapBack();
};
