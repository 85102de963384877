// The root node the menu screens lay their pictures out in: the 640 x 960 design screen at
// (0, 0), scaled to the engine's window size, so positions can be given in design points.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Node.h"

namespace DesignRoot {

constexpr float kWidth = 640, kHeight = 960;

engine::RefPtr<engine::Node> create();

} // namespace DesignRoot
