// Design-point placement for the preparation's and the chibi selection's items: a point
// (x, y) laid out on the 640 x 960 design screen for an item of unscaled size w x h moves
// with the window so that the item keeps its place between the screen's edges.
#pragma once

#include "math/Size.h"

namespace DesignPlacement {

/// The item scale s on a window: 1 at 640 wide, 0.5 at 320 wide, otherwise
/// (W / H) / 0.6666667, doubled at 1536 wide.
float itemScale(engine::Size window);
/// x / (640 - w) x (W - s w) and y / (960 - h) x (H - s h).
float x(float x, float w, engine::Size window);
float y(float y, float h, engine::Size window);

} // namespace DesignPlacement

/// The same on the engine's window.
float DWidth(float x, float w);
float DHeight(float y, float h);
