// The chibi selection: the nine chibis with their abilities and sleep countdowns; an awake
// one can be chosen for the prepared match, a sleeping one woken in the revive scene.
#pragma once

#include "base/RefPtr.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPChooseChibi : public engine::Layer, public KEPConnectListener {
public:
    static engine::RefPtr<KEPChooseChibi> create();
    /// A new scene holding a selection built from the preparation's values (create, getData,
    /// initChibiDescription, initChibi).
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                       int dressCount, int regionId, int level);
    bool init() override;
    const char* className() const override { return "KEPChooseChibi"; }

    void getData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId, int level);
    void initChibiDescription();
    void initChibi();
};
