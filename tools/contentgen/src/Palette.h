// The six bead colours, shared by beads, line segments and sounds. Index order is the game's.
#pragma once

#include <array>

#include "Gfx.h"

namespace cg {

enum class Symbol { Drop, Leaf, Flame, Heart, Snowflake, Star };

struct BeadStyle {
    const char* stem; ///< frame stem in beads.plist ("blue_water")
    const char* line; ///< colour word of the line segment pictures ("blue")
    Symbol symbol;
    Color base, light, dark; ///< body colour, its highlight and its shadow
};

inline const std::array<BeadStyle, 6>& beadStyles() {
    static const std::array<BeadStyle, 6> styles = {{
        {"blue_water", "blue", Symbol::Drop, hex(0x38A8F8), hex(0xB4EDFF), hex(0x1A5AC8)},
        {"green_leaf", "green", Symbol::Leaf, hex(0x5CCB46), hex(0xD2F79C), hex(0x23823A)},
        {"orange_fire", "orange", Symbol::Flame, hex(0xFF8A24), hex(0xFFDA84), hex(0xCC3E12)},
        {"pink_heart", "pink", Symbol::Heart, hex(0xFF68A8), hex(0xFFC8E2), hex(0xC82E74)},
        {"purple_snow", "purple", Symbol::Snowflake, hex(0xA66CF2), hex(0xE2CCFF), hex(0x5E34B8)},
        {"yellow_star", "yellow", Symbol::Star, hex(0xFFCC22), hex(0xFFF6A8), hex(0xD88A06)},
    }};
    return styles;
}

} // namespace cg
