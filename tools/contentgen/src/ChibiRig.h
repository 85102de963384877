// The heroines' shared skeleton: every chibi and every dress overlay is drawn on the same pose
// of each frame, so a dress sits on any chibi. Frames are 180 x 200, the heroine faces right,
// her feet stand on the bottom edge and she keeps to the left ~150 px.
#pragma once

#include "Toon.h"

namespace cg::rig {

constexpr int kFrameW = 180, kFrameH = 200;
constexpr int kIdleFrames = 2, kAttackFrames = 3, kWinFrames = 18;

enum class Eyes { Open, Happy, Closed, Wink, Sad, Fierce, Star };
enum class Mouth { Smile, Grin, Open, Oh, Wobble, Shout };

/// Extra drawing of a frame, on top of the heroine (bit set).
enum Fx : unsigned {
    kFxNone = 0,
    kFxSparkles = 1,   ///< twinkles around her (win)
    kFxMagicSmall = 2, ///< a spark at the front hand (attack starts)
    kFxMagicBig = 4,   ///< a burst at the front hand
    kFxSpeed = 8,      ///< speed lines behind her
    kFxDust = 16,      ///< dust puffs at the feet (landing)
    kFxTears = 32,     ///< tears (lose)
    kFxGloom = 64,     ///< gloom lines on the forehead and a sweat drop
    kFxHearts = 128,   ///< small hearts (win)
};

struct Arm {
    double angle; ///< upper arm from straight down, radians; + swings forward (to the right)
    double bend;  ///< forearm relative to the upper arm
};

struct Foot {
    double dx;   ///< forward offset of the foot
    double lift; ///< height above the ground
};

struct Pose {
    double dx = 0, dy = 0; ///< whole body offset (dy < 0 is up)
    double squash = 1;     ///< vertical scale about the feet (volume kept)
    double lean = 0;       ///< torso tilt at the hips, + leans forward
    double headTilt = 0;   ///< head tilt on the neck, + nods forward
    double headDy = 0;     ///< head bob on the neck
    Arm front{0.2, 0.25}, back{-0.2, -0.25};
    Foot frontFoot{0, 0}, backFoot{0, 0};
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    unsigned fx = kFxNone;
    int phase = 0; ///< animates the effects
};

const Pose& idlePose(int i);
const Pose& attackPose(int i);
const Pose& winPose(int i);
const Pose& losePose();

// Coordinate spaces. Each call multiplies the current matrix of `cr` (wrap in save/restore).
void toRoot(cairo_t* cr, const Pose& p);  ///< origin between the feet on the ground, y down
void toTorso(cairo_t* cr, const Pose& p); ///< from root space: origin at the hips, spine up (-y)
void toHead(cairo_t* cr, const Pose& p);  ///< from torso space: origin at the head's centre

constexpr double kTorso = 34;           ///< hips to neck
constexpr double kHeadRx = 45, kHeadRy = 41;
constexpr double kArmWidth = 9, kHandR = 6, kLegWidth = 10;
constexpr double kFaceX = 6;            ///< the face is turned a little to the right

struct ArmPts {
    Pt shoulder, elbow, hand; ///< torso space
};
ArmPts armPoints(const Pose& p, bool front);

struct LegPts {
    Pt hip, foot; ///< root space
};
LegPts legPoints(const Pose& p, bool front);

/// Frame position of a torso-space point of pose `p`.
Pt torsoToFrame(const Pose& p, Pt q);
/// Frame position of the front hand (where the attack magic shines) and the magic's radius.
Pt magicCentre(const Pose& p);
double magicRadius(const Pose& p);

/// True when the arm is raised so far that it is drawn after (over) the head.
bool armOverHead(const Pose& p, bool front);

/// Shapes of the shared silhouette (paths only). `grow` widens the outline by that many px.
void headPath(cairo_t* cr, double grow = 0);                           ///< head space
void bodicePath(cairo_t* cr, double grow = 0);                         ///< torso space, waist to neck
void skirtPath(cairo_t* cr, double flare, double length, double grow = 0); ///< torso space, from the waist
void shoePath(cairo_t* cr, Pt foot, double grow = 0);                  ///< root space
/// The upper part of an arm (sleeve area), `reach` 0..1 of the upper arm, as a polyline.
void sleevePoints(const ArmPts& a, double reach, Pt out[2]);

} // namespace cg::rig
