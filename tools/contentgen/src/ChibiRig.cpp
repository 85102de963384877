/*
 * Holds the pose tables and the geometry that turns a pose into drawable points and paths. A
 * caller picks a pose by frame number, then nests toRoot, toTorso and toHead on one context, in
 * that order, since each builds on the matrix left by the one before. armPoints answers in torso
 * space and legPoints in root space, so their results must be drawn under the matching matrix. The
 * path functions only lay out outlines and leave painting to the caller. torsoToFrame repeats the
 * root and torso steps on a bare matrix, which lets the magic be placed in frame pixels.
 */
#include "ChibiRig.h"

#include <cmath>

namespace cg::rig {

namespace {

constexpr double kScale = 1.1;        // rig units to frame pixels
constexpr double kRootX = 73, kGround = 199;
constexpr double kLeg = 24;            // ground to hips
constexpr double kUpperArm = 15, kForearm = 14;

using E = Eyes;
using M = Mouth;

// dx, dy, squash, lean, headTilt, headDy, front arm, back arm, front foot, back foot, eyes, mouth, fx, phase
const Pose kIdle[kIdleFrames] = {
    {0, 0, 1.0, 0.0, 0.0, 0, {0.18, 0.3}, {-0.18, -0.3}, {1, 0}, {0, 0}, E::Open, M::Smile, kFxNone, 0},
    {0, 0, 0.975, 0.02, 0.03, 1.5, {0.26, 0.38}, {-0.26, -0.38}, {1, 0}, {0, 0}, E::Open, M::Smile, kFxNone, 1},
};

// Frames 1 and 2 share the same body and differ only in face, effects and phase, so the burst
// stays at one spot while it grows.
const Pose kAttack[kAttackFrames] = {
    // Wind-up: leaning back, charging a spark at her chest.
    {-5, 0, 1.02, -0.16, -0.08, 0, {0.9, 1.6}, {0.5, 0.9}, {4, 0}, {-3, 0}, E::Fierce, M::Smile, kFxMagicSmall, 0},
    // Lunge: leaning in, the arm thrown forward, a burst at the hand.
    {9, 0, 0.98, 0.2, 0.06, 0, {1.72, -0.08}, {-1.1, -0.3}, {9, 0}, {-9, 3}, E::Fierce, M::Shout, kFxMagicBig | kFxSpeed, 1},
    {9, 0, 0.98, 0.2, 0.06, 0, {1.72, -0.08}, {-1.1, -0.3}, {9, 0}, {-9, 3}, E::Happy, M::Grin, kFxMagicBig | kFxSparkles, 2},
};

// The phase in the last column equals the row index, so the sparkles move on evenly from frame to
// frame. Fewer rows than kWinFrames would still compile and fill the rest with default poses.
const Pose kWin[kWinFrames] = {
    // Crouch.
    {0, 0, 0.9, 0.06, 0.04, 1, {-0.45, 0.3}, {-0.7, -0.2}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxNone, 0},
    {0, 0, 0.86, 0.08, 0.06, 2, {-0.6, 0.3}, {-0.8, -0.2}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxNone, 1},
    // Jump with both arms thrown up and out.
    {0, -10, 1.08, 0.0, -0.04, -1, {1.7, 0.5}, {-1.7, -0.5}, {1, 4}, {0, 3}, E::Happy, M::Open, kFxSparkles, 2},
    {0, -18, 1.04, -0.02, -0.06, -1, {1.85, 0.6}, {-1.85, -0.6}, {2, 6}, {-1, 8}, E::Happy, M::Open, kFxSparkles, 3},
    {0, -22, 1.0, -0.02, -0.06, 0, {1.95, 0.6}, {-1.95, -0.6}, {2, 7}, {-1, 9}, E::Star, M::Open, kFxSparkles | kFxHearts, 4},
    {0, -21, 1.0, 0.0, -0.04, 0, {1.95, 0.55}, {-1.95, -0.55}, {2, 6}, {-1, 8}, E::Star, M::Open, kFxSparkles | kFxHearts, 5},
    {0, -15, 1.03, 0.02, -0.02, 0, {1.85, 0.5}, {-1.85, -0.5}, {1, 4}, {0, 5}, E::Happy, M::Open, kFxSparkles | kFxHearts, 6},
    {0, -6, 1.05, 0.03, 0.0, 0, {1.65, 0.4}, {-1.65, -0.4}, {1, 1}, {0, 2}, E::Happy, M::Grin, kFxSparkles, 7},
    // Landing.
    {0, 0, 0.9, 0.06, 0.05, 2, {1.7, 0.3}, {-1.7, -0.3}, {2, 0}, {-1, 0}, E::Happy, M::Grin, kFxSparkles | kFxDust, 8},
    {0, 0, 1.02, 0.02, 0.0, 0, {1.2, 0.3}, {-1.2, -0.3}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxSparkles, 9},
    // Waving: the front hand up beside her, the other on the hip.
    {0, -1, 1.0, 0.05, -0.05, 0, {1.9, 0.95}, {-0.55, 1.1}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxSparkles, 10},
    {0, 0, 0.99, 0.08, -0.02, 0, {1.7, 0.35}, {-0.55, 1.1}, {1, 0}, {0, 0}, E::Happy, M::Open, kFxSparkles, 11},
    {0, -1, 1.0, 0.05, -0.05, 0, {1.9, 0.95}, {-0.55, 1.1}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxSparkles | kFxHearts, 12},
    {0, 0, 0.99, 0.08, -0.02, 0, {1.7, 0.35}, {-0.55, 1.1}, {1, 0}, {0, 0}, E::Wink, M::Grin, kFxSparkles | kFxHearts, 13},
    {0, -1, 1.0, 0.05, -0.05, 0, {1.9, 0.95}, {-0.55, 1.1}, {1, 0}, {0, 0}, E::Wink, M::Grin, kFxSparkles | kFxHearts, 14},
    {0, 0, 0.99, 0.08, -0.02, 0, {1.7, 0.35}, {-0.55, 1.1}, {1, 0}, {0, 0}, E::Happy, M::Open, kFxSparkles, 15},
    // Arms coming down again.
    {0, 0, 0.97, 0.04, 0.02, 1, {1.5, 0.4}, {-1.0, -0.4}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxSparkles, 16},
    {0, 0, 0.99, 0.02, 0.02, 0, {0.5, 0.3}, {-0.5, -0.3}, {1, 0}, {0, 0}, E::Happy, M::Grin, kFxNone, 17},
};

// Drooping: head down, arms limp, tears and gloom.
const Pose kLose{-2, 0, 0.96, 0.1, 0.2, 3, {0.06, 0.12}, {-0.06, -0.12}, {-1, 0}, {1, 0}, E::Sad, M::Wobble, kFxTears | kFxGloom, 0};

// With y pointing down, a positive angle turns clockwise on screen, the same sense as
// cairo_rotate. legPoints relies on that to keep the hips under the leaning torso.
Pt rotate(Pt p, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Angle 0 gives (0, 1), straight down, and a quarter turn gives (1, 0), straight forward.
Pt dir(double angle) { return {std::sin(angle), std::cos(angle)}; }

} // namespace

// The index wraps past the last frame, here and in the two functions below. It must not be
// negative, because % keeps the sign.
const Pose& idlePose(int i) { return kIdle[i % kIdleFrames]; }
const Pose& attackPose(int i) { return kAttack[i % kAttackFrames]; }
const Pose& winPose(int i) { return kWin[i % kWinFrames]; }
const Pose& losePose() { return kLose; }

// The move comes before the scaling, so dx and dy are frame pixels and the squash leaves the feet
// in place.
void toRoot(cairo_t* cr, const Pose& p) {
    cairo_translate(cr, kRootX + p.dx, kGround + p.dy);
    // She widens by 60 % of the height she loses: a squash of 0.9 gives 1.06, a stretch of 1.08
    // gives 0.952.
    const double sx = 1 + (1 - p.squash) * 0.6;
    cairo_scale(cr, kScale * sx, kScale * p.squash);
}

void toTorso(cairo_t* cr, const Pose& p) {
    // Moving to the hips first makes them the pivot of the lean.
    cairo_translate(cr, 0, -kLeg);
    cairo_rotate(cr, p.lean);
}

void toHead(cairo_t* cr, const Pose& p) {
    // Down to the neck, tilt there, then up to the head's centre 36 units higher. The last move
    // follows the rotation, so the whole head swings about the neck.
    cairo_translate(cr, 0, -kTorso + p.headDy);
    cairo_rotate(cr, p.headTilt);
    cairo_translate(cr, 4, -kHeadRy + 5);
}

ArmPts armPoints(const Pose& p, bool front) {
    const Arm& a = front ? p.front : p.back;
    ArmPts out;
    out.shoulder = {front ? 9.0 : -9.0, -kTorso + 6};
    // The bend adds to the upper arm's angle. In the lunge 1.72 and -0.08 give a forearm at 1.64,
    // and the hand lands near (37.8, -31.2).
    Pt d1 = dir(a.angle), d2 = dir(a.angle + a.bend);
    out.elbow = {out.shoulder.x + d1.x * kUpperArm, out.shoulder.y + d1.y * kUpperArm};
    out.hand = {out.elbow.x + d2.x * kForearm, out.elbow.y + d2.y * kForearm};
    return out;
}

LegPts legPoints(const Pose& p, bool front) {
    const double side = front ? 7 : -7;
    // The hip turns with the lean but the foot does not, so she leans without her feet sliding.
    // Without lean the front hip is at (6.3, -26).
    Pt hip = rotate({side * 0.9, -2}, p.lean);
    hip.y -= kLeg;
    const Foot& f = front ? p.frontFoot : p.backFoot;
    return {hip, {side + f.dx, -f.lift}};
}

void headPath(cairo_t* cr, double grow) {
    // A soft rounded shape, a little fuller at the cheeks.
    const double rx = kHeadRx + grow, ry = kHeadRy + grow;
    // A new sub-path keeps whatever path is already on the context, so leftovers would be painted
    // with this shape.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -ry);
    cairo_curve_to(cr, rx * 0.58, -ry, rx, -ry * 0.58, rx, -ry * 0.02);
    cairo_curve_to(cr, rx, ry * 0.62, rx * 0.55, ry, 0, ry);
    cairo_curve_to(cr, -rx * 0.55, ry, -rx, ry * 0.62, -rx, -ry * 0.02);
    cairo_curve_to(cr, -rx, -ry * 0.58, -rx * 0.58, -ry, 0, -ry);
    cairo_close_path(cr);
}

void bodicePath(cairo_t* cr, double grow) {
    const double g = grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -10.5 - g, -8 + g);
    cairo_curve_to(cr, -11.5 - g, -18, -14 - g, -26, -12.5 - g, -31 - g * 0.5);
    cairo_curve_to(cr, -9 - g, -kTorso - 1 - g, 9 + g, -kTorso - 1 - g, 12.5 + g, -31 - g * 0.5);
    cairo_curve_to(cr, 14 + g, -26, 11.5 + g, -18, 10.5 + g, -8 + g);
    cairo_close_path(cr);
}

void skirtPath(cairo_t* cr, double flare, double length, double grow) {
    // Length 1 puts the hem ends at y 9, and the curve sags 3 lower in the middle. `grow` is
    // multiplied by length and flare too.
    const double top = -13, hem = top + (22 + grow) * length;
    const double wt = 11 + grow, wh = (21 + grow) * flare;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -wt, top);
    cairo_curve_to(cr, -wt - 4, top + 8, -wh + 2, hem - 8, -wh, hem);
    cairo_curve_to(cr, -wh * 0.5, hem + 4, wh * 0.5, hem + 4, wh, hem);
    cairo_curve_to(cr, wh - 2, hem - 8, wt + 4, top + 8, wt, top);
    cairo_curve_to(cr, wt * 0.5, top - 2, -wt * 0.5, top - 2, -wt, top);
    cairo_close_path(cr);
}

void shoePath(cairo_t* cr, Pt foot, double grow) {
    cairo_new_sub_path(cr);
    const double x = foot.x + 1.5, y = foot.y - 3.2;
    // The scale is dropped again before the caller strokes, otherwise the pen would be stretched
    // like the ellipse.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 7.6 + grow, 4.6 + grow);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Must mirror toRoot and toTorso step by step; a change there that is not repeated here moves the
// magic off the hand.
Pt torsoToFrame(const Pose& p, Pt q) {
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    cairo_matrix_translate(&m, kRootX + p.dx, kGround + p.dy);
    const double sx = 1 + (1 - p.squash) * 0.6;
    cairo_matrix_scale(&m, kScale * sx, kScale * p.squash);
    cairo_matrix_translate(&m, 0, -kLeg);
    cairo_matrix_rotate(&m, p.lean);
    cairo_matrix_transform_point(&m, &q.x, &q.y);
    return q;
}

Pt magicCentre(const Pose& p) {
    const ArmPts a = armPoints(p, true);
    return torsoToFrame(p, {a.hand.x + 3, a.hand.y});
}

double magicRadius(const Pose& p) {
    // The big burst wins if both bits are set; with neither the radius is 0.
    if (p.fx & kFxMagicBig) return 26;
    return (p.fx & kFxMagicSmall) ? 14 : 0;
}

// Only the upper arm counts, and the absolute value serves the back arm's negative angles. An
// angle of exactly 1.5 is still drawn under the head.
bool armOverHead(const Pose& p, bool front) { return std::abs((front ? p.front : p.back).angle) > 1.5; }

void sleevePoints(const ArmPts& a, double reach, Pt out[2]) {
    out[0] = a.shoulder;
    // The sleeve ends on the upper arm, at the elbow for a reach of 1, so it ignores the bend.
    out[1] = lerpPt(a.shoulder, a.elbow, reach);
}

} // namespace cg::rig
