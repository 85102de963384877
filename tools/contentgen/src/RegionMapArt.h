// The nine region pictures of the level maps, "UI/maps/region/reg_<n>/regmap_<n>.png": each a
// full 640 x 960 storybook map of the region with a winding path through the ten level spots
// of the shared pin layout (progression/LevelMapLayout.h), so the game's pins sit on it.
#pragma once

#include "Content.h"

namespace cg {

void addRegionMaps(ContentSet& set);

} // namespace cg
