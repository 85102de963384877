// The last stop before a match: the chibi, her pet and the level's monster, four paid
// power-ups, the coin store, the friends strip, and Play, which sends the start of the match
// and opens it. Leaving asks first (KEPPrepPopupScene).
#pragma once

#include "base/RefPtr.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPPreparationScene : public engine::Layer, public KEPConnectListener {
public:
    /// A new scene holding the preparation of that level (callers show it through a fade).
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                       int dressCount, int regionId, int level);
    static engine::RefPtr<KEPPreparationScene> createWithData(int chibiId, int petId, int dressId, int petCount,
                                                              int dressCount, int regionId, int level);
    const char* className() const override { return "KEPPreparationScene"; }

    bool initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId, int level);
    void enableInput(bool enabled);

private:
    int regionId_ = 1;
    int level_ = 1;
};
