// The world map: the nine regions, opened as the player progresses, each with its signpost
// popup leading to the region's level map. Under construction: the full scene lands with the
// maps work.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPMapRegionScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount, int dressCount);
    static engine::RefPtr<KEPMapRegionScene> createWithData(int chibiId, int petId, int dressId, int petCount,
                                                            int dressCount);
    bool initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount);
    const char* className() const override { return "KEPMapRegionScene"; }
};
