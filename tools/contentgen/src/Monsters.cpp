// Monsters, "monster<id>.plist" for ids 1..100: monster<id>_idle0..2, _hit0..3 and _lose,
// 220 x 220, facing left towards the heroine (monster 44 faces right: the stage mirrors it).
#include <memory>
#include <mutex>
#include <string>

#include "Content.h"
#include "Creatures.h"
#include "LazyCreature.h"

namespace cg {

namespace {

constexpr int kSize = 220;

// dx, dy, sx, sy, rot, expression, flash, effects, phase
const CreaturePose kIdle[3] = {
    {0, 0, 1.0, 1.0, 0, Expr::Mean, 0, kCfxNone, 0},
    {0, 0, 1.035, 0.965, 0, Expr::Mean, 0, kCfxNone, 1},
    {0, -0.02, 0.98, 1.025, 0, Expr::Mean, 0, kCfxNone, 2},
};
// The blow pushes the body furthest on the second frame and lets it back to -0.02 by the last,
// while the flash falls from 0.7 through 0.2 to 0. Wider goes with flatter, such as 1.08 by 0.92,
// so the creature's area stays about the same.
const CreaturePose kHit[4] = {
    {-0.1, 0, 1.06, 0.94, -0.1, Expr::Flinch, 0.7, kCfxImpact, 0},
    {-0.16, 0, 1.08, 0.92, -0.14, Expr::Flinch, 0.2, kCfxImpact | kCfxSweat, 1},
    {-0.08, 0, 0.98, 1.02, 0.04, Expr::Dizzy, 0, kCfxSweat, 2},
    {-0.02, 0, 1.0, 1.0, 0, Expr::Mean, 0, kCfxNone, 3},
};
const CreaturePose kLose{-0.1, 0.04, 1.06, 0.9, -0.32, Expr::KO, 0, kCfxDizzy, 0};


} // namespace

void addMonsters(ContentSet& set) {
    for (int id = 1; id <= 100; ++id) {
        const std::string stem = "monster" + std::to_string(id);
        // One creature serves the whole sheet: the frame lambdas hold this pointer by value, so it
        // outlives the loop pass and all eight pictures draw from the same object.
        auto lazy = std::make_shared<LazyCreature>();
        lazy->id = id;
        lazy->frame = {kSize, kSize, kSize - 6.0, 116, 65, id != 44};
        Sheet sheet{stem + ".plist", stem + ".png", {}, {}};
        addFrameSeries(sheet, stem + "_idle", 0, 2, ".png", kSize, kSize,
                       [lazy](cairo_t* cr, int, int, int i) { lazy->get().draw(cr, kIdle[i]); });
        // The bounds are inclusive and i indexes the pose table directly, so 0 to 3 must match the
        // four rows of kHit.
        addFrameSeries(sheet, stem + "_hit", 0, 3, ".png", kSize, kSize,
                       [lazy](cairo_t* cr, int, int, int i) { lazy->get().draw(cr, kHit[i]); });
        sheet.frames.push_back({stem + "_lose.png", kSize, kSize, [lazy](cairo_t* cr, int, int) { lazy->get().draw(cr, kLose); }});
        set.add(std::move(sheet));
    }
}

} // namespace cg
