// The settings screen: music and effects switches, log-out, credits and resume. Under
// construction: the full screen lands with the options work.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPOptionScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPOptionScene> create();
    bool init() override;
    const char* className() const override { return "KEPOptionScene"; }

    /// Resume pops the scene instead of opening a new main menu.
    void setPopSceneOnExit() { popOnExit_ = true; }

private:
    bool popOnExit_ = false;
};
