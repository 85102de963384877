// Pets, "pet<id>.plist" for ids 1..100: pet<id>_idle0..2, _attack0..5, _win and _lose,
// 110 x 110, facing right; a small, friendly version of the monster with the same id.
#include <memory>
#include <mutex>
#include <string>

#include "Content.h"
#include "Creatures.h"
#include "LazyCreature.h"

namespace cg {

namespace {

// Builds one sprite sheet per pet id, with eleven frames that draw the same creature in different
// poses. The pose tables below are indexed by frame number, and the drawing itself is left to the
// creature object that a pet's frame callbacks share.
constexpr int kSize = 110;

// dx, dy, sx, sy, rot, expression, flash, effects, phase
const CreaturePose kIdle[3] = {
    {0, 0, 1.0, 1.0, 0, Expr::Neutral, 0, kCfxNone, 0},
    {0, 0, 1.04, 0.96, 0, Expr::Neutral, 0, kCfxNone, 1},
    {0, -0.06, 0.97, 1.04, 0, Expr::Neutral, 0, kCfxNone, 2},
};
// The rows wind up, leap, strike and settle back close to the rest pose. sx and sy move in
// opposite directions, so the body squashes and stretches at nearly constant area, as in 1.12 x
// 0.86 = 0.96.
const CreaturePose kAttack[6] = {
    {-0.08, 0, 1.12, 0.86, -0.08, Expr::Fierce, 0, kCfxNone, 0},
    {0.05, -0.25, 0.92, 1.1, 0.2, Expr::Fierce, 0, kCfxSpeed, 1},
    {0.12, -0.1, 1.1, 0.92, 0.22, Expr::Fierce, 0, kCfxBurst, 2},
    {0.08, -0.05, 1.04, 0.97, 0.1, Expr::Joy, 0, kCfxTwinkle, 3},
    {0.02, -0.12, 0.97, 1.04, 0, Expr::Joy, 0, kCfxTwinkle, 4},
    {0, 0, 1.02, 0.98, 0, Expr::Neutral, 0, kCfxNone, 5},
};
const CreaturePose kWin{0, -0.2, 0.96, 1.05, 0.05, Expr::Joy, 0, kCfxHearts, 1};
const CreaturePose kLose{0, 0.03, 1.05, 0.92, 0.12, Expr::Sad, 0, kCfxSweat, 0};


} // namespace

void addPets(ContentSet& set) {
    for (int id = 1; id <= 100; ++id) {
        const std::string stem = "pet" + std::to_string(id);
        // The frame callbacks hold copies of this pointer, which keeps the creature alive after
        // the loop moves on. The id and frame are set before any callback can call get().
        auto lazy = std::make_shared<LazyCreature>();
        lazy->id = id;
        lazy->frame = {kSize, kSize, kSize - 4.0, 62, 29, false};
        Sheet sheet{stem + ".plist", stem + ".png", {}, {}};
        // The range 0 to 2 is inclusive and i is used unchecked as an index, so it must match the
        // rows of kIdle; the attack series below depends on kAttack in the same way.
        addFrameSeries(sheet, stem + "_idle", 0, 2, ".png", kSize, kSize,
                       [lazy](cairo_t* cr, int, int, int i) { lazy->get().draw(cr, kIdle[i]); });
        addFrameSeries(sheet, stem + "_attack", 0, 5, ".png", kSize, kSize,
                       [lazy](cairo_t* cr, int, int, int i) { lazy->get().draw(cr, kAttack[i]); });
        sheet.frames.push_back({stem + "_win.png", kSize, kSize, [lazy](cairo_t* cr, int, int) { lazy->get().draw(cr, kWin); }});
        sheet.frames.push_back({stem + "_lose.png", kSize, kSize, [lazy](cairo_t* cr, int, int) { lazy->get().draw(cr, kLose); }});
        set.add(std::move(sheet));
    }
}

} // namespace cg
