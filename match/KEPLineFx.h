// One segment of a drawn chain: the image "<colour>_line_<direction>.png" centred between
// the two cells it joins.
#pragma once

#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPLineFx : public engine::Node {
public:
    static engine::RefPtr<KEPLineFx> createWithData(int colour, int direction, engine::Vec2 midpoint);
    const char* className() const override { return "KEPLineFx"; }
    bool initWithData(int colour, int direction, engine::Vec2 midpoint);
    const std::string& pictureName() const { return picture_; }

private:
    std::string picture_;
};
