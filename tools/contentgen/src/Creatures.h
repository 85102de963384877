// Monsters and pets: one species per id 1..100 (a defeated monster becomes the pet with the same
// id). A species is a body archetype with features and colours from its region's table row; its
// body is drawn once per size into a cached layer, and each frame transforms that layer and
// draws the face and effects of its expression on top.
#pragma once

#include <cstdint>
#include <memory>

#include "Toon.h"

namespace cg {

enum class Body { Blob, Critter, Bird, Ghost, Golem, Jelly, Crab, Bug, Mushroom, Cactus, Dragon, Fish, Snowman, Turtle };
enum class Top { None, Pointy, Bunny, Round, BigEars, Horns, Antlers, Tufts, Crest, Sprout, Flame, Antenna, Unihorn, Spikes, Fins, Drip };
enum class Tail { None, Puff, Fox, Curl, Lizard, Stinger, Feathers, Wisp };
enum class Mark { None, Spots, Stripes, Belly, Patch, Cracks, Shell, Glow, Scarf, Pebbles };
enum class EyeStyle { Round, Big, Dot, Sleepy, Cyclops };

struct Species {
    Body body;
    Top top;
    Tail tail;
    Mark mark;
    uint32_t main, second, accent; ///< body, belly / markings, features (beak, dots, flowers)
    EyeStyle eyes;
    bool wings;
};

/// The species of monster / pet `id` (1..100).
const Species& species(int id);
/// 0 ordinary (k 1..6), 1 rare (k 7, 8), 2 very rare (k 9), 3 the region's boss (k 10).
int rarity(int id);

enum class Expr { Neutral, Mean, Flinch, Dizzy, KO, Fierce, Joy, Sad };

enum CreatureFx : unsigned {
    kCfxNone = 0,
    kCfxImpact = 1,  ///< hit stars on the creature
    kCfxSweat = 2,   ///< a sweat drop
    kCfxDizzy = 4,   ///< stars circling over the head
    kCfxSpeed = 8,   ///< speed lines behind
    kCfxBurst = 16,  ///< an attack burst in front
    kCfxHearts = 32, ///< hearts
    kCfxTears = 64,  ///< tears
    kCfxTwinkle = 128, ///< sparkles in front (attack ends)
};

/// One frame: how the cached body moves and what the face and effects show.
struct CreaturePose {
    double dx = 0, dy = 0;   ///< body offset in body units (+x forward, +y down)
    double sx = 1, sy = 1;   ///< scale about the feet
    double rot = 0;          ///< radians about the feet, + tips forward
    Expr expr = Expr::Neutral;
    double flash = 0;        ///< white flash 0..1
    unsigned fx = kCfxNone;
    int phase = 0;           ///< animates the sparkles
};

/// Where and how large a creature is drawn in its frame.
struct CreatureFrame {
    int w, h;
    double groundY; ///< frame row of the feet
    double centreX; ///< frame column of the body's centre
    double unit;    ///< pixels per body unit
    bool faceLeft;  ///< mirror (monsters face the heroine on the left)
};

/// The cached body layer of one species at one frame size; shared by that sheet's frames.
class CreatureArt {
public:
    CreatureArt(int id, const CreatureFrame& frame);
    ~CreatureArt();
    CreatureArt(const CreatureArt&) = delete;
    CreatureArt& operator=(const CreatureArt&) = delete;
    void draw(cairo_t* cr, const CreaturePose& pose) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace cg
