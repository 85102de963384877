// The main menu, the hub of the game: the login panel until the player has chosen how to
// sign in, then the full menu (play, diary, boutique, coins, groups, settings) with the
// welcome panel. Under construction: the full scene lands with the start-up work.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPMainScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPMainScene> create();
    bool init() override;
    const char* className() const override { return "KEPMainScene"; }
};
