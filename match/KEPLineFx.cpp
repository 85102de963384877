/*
 * Turns a colour index and a direction index into the file name of a line picture and adds that
 * sprite at the given midpoint.
 */
#include "match/KEPLineFx.h"

#include "app/KEPGlobal.h"

engine::RefPtr<KEPLineFx> KEPLineFx::createWithData(int colour, int direction, engine::Vec2 midpoint) {
    return engine::createWith<KEPLineFx>([&](KEPLineFx& l) { return l.initWithData(colour, direction, midpoint); });
}

bool KEPLineFx::initWithData(int colour, int direction, engine::Vec2 midpoint) {
    // Both indexes are checked before the table lookups below, which do no range check.
    if (colour < 0 || colour >= int(KEPGlobal::beadColorIdx.size()) || direction < 0 ||
        direction >= int(KEPGlobal::moveDir.size()))
        return false;
    picture_ = std::string(KEPGlobal::beadColorIdx[size_t(colour)]) + "_line_" + KEPGlobal::moveDir[size_t(direction)] + ".png";
    auto sprite = engine::Sprite::create(picture_);
    sprite->setPosition(midpoint);
    addChild(sprite);
    return true;
}
