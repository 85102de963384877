// Texture atlases: a shelf packer and the property-list writer the engine's frame cache reads.
#pragma once

#include <string>
#include <vector>

#include "Content.h"

namespace cg {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Packing {
    std::vector<Rect> rects; ///< one per input size, same order; top-left origin
    int width = 0, height = 0;
};

/// Packs rectangles of the given sizes into rows, tallest first (ties keep input order), with
/// `padding` px between neighbours and none at the sheet's edges. Deterministic.
Packing packShelves(const std::vector<Rect>& sizes, int padding = 2);

/// The plist text for frames named `names` at `rects` in a `width` x `height` texture.
std::string atlasPlist(const std::vector<std::string>& names, const Packing& packing, const std::string& texture);

/// Renders, packs and writes `sheet` (its PNG and its plist) under `outDir`.
void writeSheet(const std::string& outDir, const Sheet& sheet);

} // namespace cg
