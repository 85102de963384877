// A creature's body layer, built by the first frame that needs it (frames of a sheet render in
// order, and sheets render on several threads), then shared by the sheet's other frames.
#pragma once

#include <memory>
#include <mutex>

#include "Creatures.h"

namespace cg {

struct LazyCreature {
    int id = 0;
    CreatureFrame frame;
    std::once_flag once;
    std::unique_ptr<CreatureArt> art;
    const CreatureArt& get() {
        std::call_once(once, [this] { art = std::make_unique<CreatureArt>(id, frame); });
        return *art;
    }
};

} // namespace cg
