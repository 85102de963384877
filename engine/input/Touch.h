// One finger (or the mouse) on the screen, in design coordinates.
#pragma once

#include "math/Vec2.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
};

} // namespace engine
