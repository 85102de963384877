// The diary's pets, region r's pets being region r's monsters (ids (r - 1) x 10 + k): the slot
// thumbnails "UI/diary/pets/thumb/thumb_<r>_<k>.png", their waiting versions "thumb_<r>_<k>b.png"
// (greyed and asleep, with a clock and "z"s; the countdown overlay over the thumbnail) and the
// detail panel's large pictures "UI/diary/pets/pets_<r>_<k>.png". The creatures are the ones the
// match and the maps show (CreatureArt), drawn at these sizes.
// The game centres a thumbnail in its slot but stands the waiting version on the slot's bottom
// edge, so the waiting version is the thumbnail over a blank strip as high as that gap.
#include <memory>
#include <string>
#include <tuple>

#include "Creatures.h"
#include "DiaryArt.h"
#include "LazyCreature.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

using namespace diary;

constexpr int kRegions = 9, kPetsPerRegion = 10;
constexpr int kGap = (kSlotH - kThumbH) / 2; ///< from the slot's bottom edge to a centred thumbnail
constexpr int kLargeW = 200, kLargeH = 180;

const CreaturePose kCalm{0, 0, 1, 1, 0, Expr::Neutral, 0, kCfxNone, 0};
const CreaturePose kAsleep{0, 0.02, 1.03, 0.96, 0.05, Expr::Joy, 0, kCfxNone, 0}; // eyes shut, slumped
const CreaturePose kProud{0, -0.05, 1, 1, 0, Expr::Joy, 0, kCfxTwinkle, 2};

/// The creature of a thumbnail, shared by the thumbnail and its waiting version.
std::shared_ptr<LazyCreature> thumbCreature(int id) {
    auto lazy = std::make_shared<LazyCreature>();
    lazy->id = id;
    lazy->frame = {kThumbW, kThumbH, kThumbH - 4.0, kThumbW / 2.0, 26, false};
    return lazy;
}

/// A small alarm clock badge.
void clockBadge(cairo_t* cr, double cx, double cy, double r) {
    for (int side : {-1, 1}) {
        circlePath(cr, cx + side * r * 0.62, cy - r * 0.8, r * 0.34);
        flatFill(cr, hex(0xFFD86A), hex(0x5A3A20), 1.4);
    }
    circlePath(cr, cx, cy, r);
    flatFill(cr, hex(0xFFFDF6), hex(0x5A3A20), 2);
    circlePath(cr, cx, cy, r * 0.78);
    setColor(cr, hex(0xF4A0C0));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.12);
    setColor(cr, hex(0x5A3A20));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

/// The waiting pet: the thumbnail greyed and dimmed with its eyes shut, "z"s rising on the right
/// and a clock on the left, over the blank strip under the thumbnail.
void waitingThumb(cairo_t* cr, int w, int, LazyCreature& pet) {
    Canvas asleep(w, kThumbH);
    drawGreyed(asleep.cr(), w, kThumbH, 0.75, 0.2, [&](cairo_t* c) { pet.get().draw(c, kAsleep); });
    cairo_set_source_surface(cr, asleep.surface(), 0, 0);
    cairo_paint(cr);
    setColor(cr, hex(0x5A4AA8, 0.3)); // a night-time lavender over the grey
    cairo_mask_surface(cr, asleep.surface(), 0, 0);
    for (auto [x, y, s] : {std::tuple{w - 26.0, 34.0, 17.0}, {w - 15.0, 21.0, 13.0}, {w - 7.0, 11.0, 10.0}}) {
        cairo_new_path(cr);
        displayTextPath(cr, "z", x, y, s);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, hex(0x4A3A6A));
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xE8E0FF));
        cairo_fill(cr);
    }
    clockBadge(cr, 15, 16, 11);
}

/// The large picture: a soft halo behind the happy pet, with sparkles.
void largePet(cairo_t* cr, int w, int h, int id) {
    glowDisc(cr, w / 2.0, h * 0.5, w * 0.48, hex(0xFFFFFF, 0.85));
    const CreatureArt art(id, {w, h, h - 12.0, w / 2.0, 55, false});
    art.draw(cr, kProud);
    twinkle(cr, 24, 30, 8, hex(0xFFD23A));
    twinkle(cr, w - 26, 54, 6, hex(0xFFF6B0));
}

} // namespace

void addDiaryPetsArt(ContentSet& set) {
    for (int region = 1; region <= kRegions; ++region)
        for (int k = 1; k <= kPetsPerRegion; ++k) {
            const int id = (region - 1) * kPetsPerRegion + k;
            const std::string rk = std::to_string(region) + "_" + std::to_string(k);
            auto pet = thumbCreature(id);
            set.add(Picture{"UI/diary/pets/thumb/thumb_" + rk + ".png", kThumbW, kThumbH,
                            [pet](cairo_t* cr, int, int) { pet->get().draw(cr, kCalm); }});
            set.add(Picture{"UI/diary/pets/thumb/thumb_" + rk + "b.png", kThumbW, kThumbH + kGap,
                            [pet](cairo_t* cr, int w, int h) { waitingThumb(cr, w, h, *pet); }});
            set.add(Picture{"UI/diary/pets/pets_" + rk + ".png", kLargeW, kLargeH,
                            [id](cairo_t* cr, int w, int h) { largePet(cr, w, h, id); }});
        }
}

} // namespace cg
