// The nine heroines' looks: skin, hair style and colours, eyes, outfit and accessory. One row
// per chibi id; drawn by Chibis.cpp, and the skin/outline colours are reused by the previews.
#pragma once

#include "Gfx.h"

namespace cg {

enum class HairStyle { TwinTails, LongStraight, Bob, HighPonytail, SidePonytail, Buns, Short, Braid, LongWavy };
enum class Accessory { Bow, Flower, GlassesBeret, StarClip, Snowflake, BunRibbons, CatEars, Tiara, WitchHat };
enum class Collar { Round, Sailor, Frill };

struct ChibiLook {
    int id;
    Color skin;
    Color hair, hairShade, hairLight;
    HairStyle style;
    double fringeSweep; ///< how far the fringe tips lean to the face side
    Color iris;
    Color outfit, outfitShade, trim, ribbon, shoes;
    Collar collar;
    Accessory accessory;
    Color accent; ///< accessory colour
};

/// Looks of chibi 1..9 (index id - 1).
const ChibiLook& chibiLook(int id);
constexpr int kChibiCount = 9;

/// Draws chibi `id` standing in her first idle pose, in the 180 x 200 frame space of her
/// sheet (scale the context to draw her smaller).
void drawChibiStanding(cairo_t* cr, int id);

} // namespace cg
