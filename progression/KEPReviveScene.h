// Waking sleeping chibis for coins: tap the sleeping ones to mark them, pay 1000 coins each,
// and the server resets their sleep. Pushed over the running scene; pops itself.
#pragma once

#include "base/RefPtr.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPReviveScene : public engine::Layer, public KEPConnectListener {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPReviveScene> create();
    bool init() override;
    const char* className() const override { return "KEPReviveScene"; }
};
