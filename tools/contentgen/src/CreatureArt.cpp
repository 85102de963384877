// A creature frame: the species' body, drawn once into a cached layer, moved and squashed by
// the pose, then its face and the frame's effects drawn on top.
#include <cmath>

#include "CreatureParts.h"

namespace cg {

namespace {

const Color kInk = hex(0x2E1A2A);

// Uses up the current path and leaves its colour, width, caps and joins set on the context.
void stroke(cairo_t* cr, Color c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void roundEye(cairo_t* cr, double x, double y, double rx, double ry, double lw, bool tearful) {
    ellipsePath(cr, x, y, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ry, 0, y + ry);
    addStop(g, 0, hex(0x1E1024));
    addStop(g, 0.6, hex(0x3A2440));
    addStop(g, 1, hex(0x6A4A78));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A large highlight at the upper left and a small one at the lower right; the first one grows
    // for a tearful eye.
    circlePath(cr, x - rx * 0.3, y - ry * 0.35, rx * (tearful ? 0.55 : 0.42));
    setColor(cr, kWhite);
    cairo_fill(cr);
    circlePath(cr, x + rx * 0.35, y + ry * 0.4, rx * 0.2);
    cairo_fill(cr);
    if (tearful) {
        cairo_new_path(cr);
        // With y pointing down, the angles 0.2 to pi - 0.2 trace the lower half, a rim of water.
        // The arc's radius comes from `rx`, so in an eye taller than wide it lies above the bottom
        // edge.
        cairo_arc(cr, x, y, rx * 0.98, 0.2, M_PI - 0.2);
        stroke(cr, hex(0x8AD8FF, 0.9), lw * 0.9);
    }
}

// `dir` 1 puts the tip on the right, like ">", and -1 mirrors it.
void chevronEye(cairo_t* cr, double x, double y, double r, double dir, double lw) {
    cairo_move_to(cr, x - r * dir, y - r * 0.8);
    cairo_line_to(cr, x + r * dir * 0.7, y);
    cairo_line_to(cr, x - r * dir, y + r * 0.8);
    stroke(cr, kInk, lw * 1.3);
}

void spiralEye(cairo_t* cr, double x, double y, double r, double lw) {
    // Clears any leftover path, because the first cairo_line_to below acts as a move only when
    // there is no current point.
    cairo_new_path(cr);
    for (int i = 0; i <= 30; ++i) {
        // Angle and radius grow together; 11 rad is about one and three quarter turns.
        const double t = i / 30.0, a = t * 11;
        cairo_line_to(cr, x + std::cos(a) * r * t, y + std::sin(a) * r * t);
    }
    stroke(cr, kInk, lw);
}

void crossEye(cairo_t* cr, double x, double y, double r, double lw) {
    cairo_move_to(cr, x - r, y - r);
    cairo_line_to(cr, x + r, y + r);
    cairo_move_to(cr, x + r, y - r);
    cairo_line_to(cr, x - r, y + r);
    stroke(cr, kInk, lw * 1.3);
}

void arcEye(cairo_t* cr, double x, double y, double r, double lw) {
    // The ends sit 0.3 r below `y` and the middle rises to about 0.5 r above it, which reads as an
    // eye closed in a smile.
    cairo_move_to(cr, x - r, y + r * 0.3);
    cairo_curve_to(cr, x - r * 0.5, y - r * 0.8, x + r * 0.5, y - r * 0.8, x + r, y + r * 0.3);
    stroke(cr, kInk, lw * 1.3);
}

void mouth(cairo_t* cr, Expr e, double x, double y, double s, double lw, bool fangs) {
    const Color inside = hex(0xB0304A), tongue = hex(0xFF8A9A);
    // `w` is half the mouth's width. The curve's control points are at depth `h`, so the mouth
    // itself reaches about 0.71 h down.
    auto open = [&](double w, double h) {
        cairo_move_to(cr, x - w, y - h * 0.15);
        cairo_curve_to(cr, x - w * 0.6, y + h, x + w * 0.6, y + h, x + w, y - h * 0.15);
        cairo_close_path(cr);
        setColor(cr, inside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        // The tongue's centre, at 0.8 h, is below the mouth's lower edge; the clip lets just its
        // upper part show.
        cairo_clip_preserve(cr);
        ellipsePath(cr, x, y + h * 0.8, w * 0.6, h * 0.4);
        setColor(cr, tongue);
        cairo_fill(cr);
        cairo_restore(cr);
        stroke(cr, kInk, lw * 0.8);
        if (fangs) {
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, x + side * w * 0.62, y - h * 0.08);
                cairo_line_to(cr, x + side * w * 0.42, y + h * 0.36);
                cairo_line_to(cr, x + side * w * 0.24, y - h * 0.02);
                cairo_close_path(cr);
                setColor(cr, kWhite);
                cairo_fill(cr);
            }
        }
    };
    switch (e) {
    case Expr::Neutral:
        // Two small arcs that meet at (x, y), a cat's mouth.
        cairo_move_to(cr, x - 0.1 * s, y - 0.01 * s);
        cairo_curve_to(cr, x - 0.08 * s, y + 0.06 * s, x - 0.01 * s, y + 0.06 * s, x, y);
        cairo_curve_to(cr, x + 0.01 * s, y + 0.06 * s, x + 0.08 * s, y + 0.06 * s, x + 0.1 * s, y - 0.01 * s);
        stroke(cr, kInk, lw * 0.9);
        break;
    case Expr::Mean: open(0.15 * s, 0.12 * s); break;
    case Expr::Fierce: open(0.16 * s, 0.2 * s); break;
    case Expr::Joy: open(0.14 * s, 0.16 * s); break;
    case Expr::Flinch:
        cairo_move_to(cr, x - 0.12 * s, y + 0.04 * s);
        // Four steps of 0.06 s go from -0.12 s to 0.12 s while the height alternates between -0.02
        // s and 0.04 s, a clenched zigzag.
        for (int i = 0; i < 4; ++i) cairo_line_to(cr, x - 0.12 * s + (i + 1) * 0.06 * s, y + (i % 2 ? 0.04 : -0.02) * s);
        stroke(cr, kInk, lw * 0.9);
        break;
    case Expr::Dizzy:
    case Expr::Sad:
        cairo_move_to(cr, x - 0.1 * s, y + 0.06 * s);
        cairo_curve_to(cr, x - 0.05 * s, y - 0.03 * s, x + 0.05 * s, y - 0.03 * s, x + 0.1 * s, y + 0.06 * s);
        stroke(cr, kInk, lw * 0.9);
        break;
    case Expr::KO:
        cairo_move_to(cr, x - 0.1 * s, y);
        cairo_line_to(cr, x + 0.1 * s, y);
        stroke(cr, kInk, lw * 0.9);
        ellipsePath(cr, x + 0.03 * s, y + 0.07 * s, 0.05 * s, 0.07 * s);
        flatFill(cr, tongue, hex(0xB0304A), lw * 0.6);
        break;
    }
}

void brows(cairo_t* cr, double x, double y, double half, double s, double tilt, double lw) {
    for (double side : {-1.0, 1.0}) {
        const double cx = x + side * half;
        // The first point is the inner end, the second the outer one. With y down, a negative
        // `tilt` lowers the inner ends for an angry look, and a positive one raises them for a sad
        // look.
        cairo_move_to(cr, cx - 0.1 * s * side, y - tilt * s);
        cairo_line_to(cr, cx + 0.1 * s * side, y + tilt * s);
        stroke(cr, kInk, lw * 1.2);
    }
    (void)half;
}

} // namespace

// Works in body units, with the origin and scale that draw() sets up; `lw` must be in those units
// too. `a` must come from the same species' body, since it says where the face sits and how large
// it is.
void drawCreatureFace(cairo_t* cr, const Species& s, const Anatomy& a, Expr e, double lw) {
    const double S = a.faceSize, x = a.face.x, y = a.face.y;
    const bool one = s.eyes == EyeStyle::Cyclops;
    const double big = s.eyes == EyeStyle::Big ? 1.22 : s.eyes == EyeStyle::Dot ? 0.55 : 1.0;
    // A single eye sits in the middle (`half` is 0) and is wider, 0.22 S against 0.13 S; `big`
    // then scales either kind.
    const double half = one ? 0 : 0.215 * S, rx = (one ? 0.22 : 0.13) * S * big, ry = (one ? 0.24 : 0.165) * S * big;
    const double eyeXs[2] = {x - half, x + half};
    // Both entries of eyeXs are equal for a cyclops, so the loop below must run just once.
    const int eyes = one ? 1 : 2;
    // Blush first, under the eyes.
    if (e == Expr::Neutral || e == Expr::Joy || e == Expr::Sad || e == Expr::Fierce) {
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, x + side * (half + 0.12 * S), y + 0.15 * S, 0.09 * S, 0.05 * S);
            setColor(cr, hex(0xFF6A8A, 0.45));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < eyes; ++i) {
        const double ex = eyeXs[i];
        switch (e) {
        case Expr::Neutral:
        case Expr::Mean:
        case Expr::Fierce:
        case Expr::Sad:
            if (s.eyes == EyeStyle::Sleepy && e == Expr::Neutral) {
                roundEye(cr, ex, y, rx, ry, lw, false);
                // The lid is a patch in the body's main colour from 1.4 ry to 0.3 ry above the
                // centre, and the line below is drawn along its lower edge. Sleepy eyes open fully
                // for the other expressions.
                cairo_rectangle(cr, ex - rx * 1.3, y - ry * 1.4, rx * 2.6, ry * 1.1);
                setColor(cr, hex(s.main));
                cairo_fill(cr);
                cairo_move_to(cr, ex - rx * 1.1, y - ry * 0.3);
                cairo_line_to(cr, ex + rx * 1.1, y - ry * 0.3);
                stroke(cr, kInk, lw);
            } else {
                roundEye(cr, ex, y, rx, ry, lw, e == Expr::Sad);
            }
            break;
        // The left eye points right and the right eye left, so both squeeze towards the middle.
        case Expr::Flinch: chevronEye(cr, ex, y, 0.09 * S, one ? 1 : (i == 0 ? 1 : -1), lw); break;
        case Expr::Dizzy: spiralEye(cr, ex, y, 0.1 * S, lw); break;
        case Expr::KO: crossEye(cr, ex, y, 0.08 * S, lw); break;
        case Expr::Joy: arcEye(cr, ex, y, 0.1 * S, lw); break;
        }
    }
    // Each brow is 0.2 S long. For a cyclops an offset of 0.1 S makes the two meet above the eye
    // instead of lying on top of each other.
    if (e == Expr::Mean || e == Expr::Fierce) brows(cr, x, y - ry - 0.06 * S, one ? 0.1 * S : half, S, -0.05, lw);
    if (e == Expr::Sad) brows(cr, x, y - ry - 0.06 * S, one ? 0.1 * S : half, S, 0.04, lw);
    if (e == Expr::Sad) {
        for (double ex : eyeXs) {
            cairo_move_to(cr, ex, y + ry);
            cairo_curve_to(cr, ex - 0.03 * S, y + ry + 0.12 * S, ex + 0.02 * S, y + ry + 0.22 * S, ex, y + ry + 0.3 * S);
            stroke(cr, hex(0x7CCBFF, 0.85), lw * 1.3);
        }
    }
    // The fangs flag matters just for the open mouths, of which Joy's stays without fangs.
    if (a.mouth) mouth(cr, e, x + 0.02 * S, y + 0.26 * S, S, lw, e == Expr::Mean || e == Expr::Fierce);
}

// ---- the cached layer and the frame -----------------------------------------------------------

struct CreatureArt::Impl {
    int id;
    CreatureFrame frame;
    // Pixels per body unit, with the rarity scale already applied.
    double unit;
    cairo_surface_t* body = nullptr; ///< 2w x h, feet at (w, groundY), facing right
    // Filled while the body is drawn and kept, because each frame's face and effects are placed by
    // it.
    Anatomy anatomy;
    // Not owned: the species entry must outlive this object.
    const Species* sp;
    int tier;
};

CreatureArt::CreatureArt(int id, const CreatureFrame& frame) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.id = id;
    m.frame = frame;
    m.sp = &species(id);
    m.tier = rarity(id);
    // Rarer creatures are larger: a frame unit of 50 becomes 59 px at tier 3 and 54 px at tier 2.
    m.unit = frame.unit * (m.tier == 3 ? 1.18 : m.tier == 2 ? 1.08 : 1.0);
    // Twice the frame's width, so a body has a full `w` on either side of its feet before it is
    // cut off.
    m.body = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * frame.w, frame.h);
    cairo_t* cr = cairo_create(m.body);
    // These three steps put the origin one unit above the ground, so body coordinates have their
    // ground line at y = 1. draw() repeats the scale and shift; change them in both places.
    cairo_translate(cr, frame.w, frame.groundY);
    cairo_scale(cr, m.unit, m.unit);
    cairo_translate(cr, 0, -1);
    // Dividing by the scale cancels it, so outlines stay 2.5 or 1.7 px wide whatever the tier. The
    // choice uses the frame's own unit, so rarity cannot switch the pen.
    const double lw = (frame.unit > 45 ? 2.5 : 1.7) / m.unit;
    m.anatomy = drawCreatureBody(cr, *m.sp, m.tier, lw);
    cairo_destroy(cr);
    cairo_surface_flush(m.body);
}

CreatureArt::~CreatureArt() {
    // The surface is a bare cairo handle, which deleting Impl would not release.
    if (impl_ && impl_->body) cairo_surface_destroy(impl_->body);
}

namespace {

void burst(cairo_t* cr, double x, double y, double r, Color c) {
    // Both stars use the same rotation, so the points of the white core line up with the outer
    // ones.
    starPath(cr, x, y, 8, r, r * 0.45, 0.2);
    flatFill(cr, c, hex(0xFFFFFF), r * 0.12);
    starPath(cr, x, y, 8, r * 0.55, r * 0.25, 0.2);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// Runs inside the pose's transform, in body units: effects lean, squash and mirror with the
// creature, and positive x is the side it faces. `fx` is a bit mask, so several effects can show
// at once, later ones on top.
void effects(cairo_t* cr, const Anatomy& a, const CreaturePose& p, int tier, double lw) {
    const Pt top = a.headTop;
    if (p.fx & kCfxImpact) {
        burst(cr, 0.95, -0.55, 0.32, hex(0xFFE05A));
        burst(cr, 0.55, -1.05, 0.2, hex(0xFF9AC0));
        twinkle(cr, 1.1, 0.1, 0.16, hex(0xFFFFFF));
    }
    if (p.fx & kCfxSweat) {
        cairo_move_to(cr, -0.7, -0.95);
        cairo_curve_to(cr, -0.55, -0.75, -0.55, -0.62, -0.7, -0.6);
        cairo_curve_to(cr, -0.85, -0.62, -0.85, -0.75, -0.7, -0.95);
        flatFill(cr, hex(0xC8ECFF), hex(0x4A9AD8), lw);
    }
    if (p.fx & kCfxDizzy) {
        for (int i = 0; i < 3; ++i) {
            // Three stars 120 degrees apart circle the head; the path is 0.45 wide and 0.12 high,
            // so it looks like a ring seen from the side.
            const double ang = p.phase * 0.8 + i * kTwoPi / 3;
            const double x = top.x + std::cos(ang) * 0.45, y = top.y - 0.2 + std::sin(ang) * 0.12;
            starPath(cr, x, y, 5, 0.12, 0.055, ang);
            flatFill(cr, hex(0xFFE05A), hex(0xC88A10), lw * 0.6);
        }
    }
    if (p.fx & kCfxSpeed) {
        for (int i = 0; i < 3; ++i) {
            const double y = -0.3 + i * 0.38;
            // Negative x is behind the creature, so the lines trail it.
            cairo_move_to(cr, -1.15 - i * 0.08, y);
            cairo_line_to(cr, -1.55 - (i % 2) * 0.15, y);
        }
        stroke(cr, hex(0xFFFFFF, 0.9), lw * 1.6);
    }
    if (p.fx & kCfxBurst) burst(cr, 1.28, 0.05, 0.42, hex(0xFFD24A));
    if (p.fx & kCfxHearts) {
        const double hs[][3] = {{0.55, -1.05, 0.16}, {-0.45, -1.15, 0.12}, {0.95, -0.55, 0.11}};
        for (const auto& h : hs) {
            // The hearts hop by 0.05 on every second phase.
            heartPath(cr, h[0], h[1] - (p.phase % 2) * 0.05, h[2]);
            flatFill(cr, hex(0xFF5A8A), hex(0xFFFFFF), lw);
        }
    }
    if (p.fx & kCfxTwinkle) {
        twinkle(cr, 1.15, -0.4, 0.2, hex(0xFFE05A));
        twinkle(cr, 0.75, -0.95, 0.14, hex(0xFFFFFF));
    }
    if (tier >= 1) {
        // Rare creatures always glitter a little.
        const double spots[][2] = {{-1.0, -0.7}, {1.05, -0.3}, {-0.85, 0.55}, {0.2, -1.15}};
        for (int i = 0; i < 4; ++i) {
            // The 1.7 offset keeps the four spots out of step. Each size swings between 0.07 and
            // 0.15, and tier 3 enlarges it by 1.4.
            const double t = 0.5 + 0.5 * std::sin(p.phase * 2.1 + i * 1.7);
            twinkle(cr, spots[i][0], spots[i][1], (0.07 + 0.08 * t) * (tier >= 3 ? 1.4 : 1.0), i % 2 ? hex(0xFFE46A) : hex(0xFFFFFF),
                    0.55 + 0.45 * t);
        }
    }
}

} // namespace

void CreatureArt::draw(cairo_t* cr, const CreaturePose& p) const {
    const Impl& m = *impl_;
    const CreatureFrame& f = m.frame;
    const double mirror = f.faceLeft ? -1 : 1;
    const double lw = (f.unit > 45 ? 2.5 : 1.7) / m.unit;
    // Shadow on the ground: smaller when the body is up in the air.
    const double air = std::max(0.0, -p.dy + m.anatomy.lift);
    // Drawn before the pose's transform, so the shadow stays flat on the ground, and `dx` has to
    // be mirrored by hand. At `air` 1 or more it is 30 % narrower and its opacity falls from 0.32
    // to 0.19.
    groundShadow(cr, f.centreX + mirror * p.dx * m.unit, f.groundY - 1, m.unit * 0.85 * (1 - 0.3 * std::min(1.0, air)),
                 m.unit * 0.16, 0.32 * (1 - 0.4 * std::min(1.0, air)));
    cairo_save(cr);
    cairo_translate(cr, f.centreX, f.groundY);
    // Mirroring before the pose's offset makes a positive `dx` mean forwards for both facings, and
    // `rot` flips too.
    cairo_scale(cr, mirror, 1);
    cairo_translate(cr, p.dx * m.unit, p.dy * m.unit);
    // Turning and squashing happen about the feet, which are the origin now, so a squashed body
    // keeps standing on its ground point.
    cairo_rotate(cr, p.rot);
    cairo_scale(cr, p.sx, p.sy);
    // Puts the layer's foot point (w, groundY) on the origin, the reverse of the first shift in
    // the constructor.
    cairo_set_source_surface(cr, m.body, -f.w, -f.groundY);
    // Must follow the call above, which creates a new source pattern with the default filter.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    if (p.flash > 0) {
        setColor(cr, alpha(kWhite, p.flash));
        // The layer's own alpha is the mask, so just the silhouette whitens. The face is drawn
        // afterwards and stays visible through the flash.
        cairo_mask_surface(cr, m.body, -f.w, -f.groundY);
    }
    // Back to the body units used when the layer was drawn, so the anatomy's positions fit. The
    // face is not in the layer because its expression changes from frame to frame.
    cairo_scale(cr, m.unit, m.unit);
    cairo_translate(cr, 0, -1);
    drawCreatureFace(cr, *m.sp, m.anatomy, p.expr, lw);
    effects(cr, m.anatomy, p, m.tier, lw);
    cairo_restore(cr);
}

} // namespace cg
