// First-time help: a named set of explanatory pages laid over a scene; each tap shows the next
// page, and after the last one touches reach the scene again. Under construction: the full
// overlay lands with the tutorial work.
#pragma once

#include <string>

#include "base/RefPtr.h"
#include "math/Vec2.h"
#include "nodes/Layer.h"

class KEPTutorial : public engine::Layer {
public:
    static engine::RefPtr<KEPTutorial> create();
    bool init() override;
    const char* className() const override { return "KEPTutorial"; }

    /// Builds the page set `name` ("worldmap", "regionmap", "gameplay", "bomb", ...); `at` is
    /// where the "bomb" set shows.
    void show(const std::string& name, engine::Vec2 at);
};
