// The start-up check: asks the game server for its version and maintenance state, makes sure
// the seven asset packs are present (downloading what is missing) and opens the main menu.
// Under construction: the full scene lands with the start-up work.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPCheckVersion : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPCheckVersion> create();
    bool init() override;
    const char* className() const override { return "KEPCheckVersion"; }
};
