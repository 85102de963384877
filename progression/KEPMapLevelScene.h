// A region's level map: its ten levels as pins, the region's monsters, the way back to the
// world map. Under construction: the full scene lands with the maps work.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPMapLevelScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount, int dressCount,
                                                       int regionId);
    static engine::RefPtr<KEPMapLevelScene> createWithData(int chibiId, int petId, int dressId, int petCount,
                                                           int dressCount, int regionId);
    bool initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId);
    const char* className() const override { return "KEPMapLevelScene"; }
};
