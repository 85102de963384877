/*
 * Computes the scale and offsets of the fit again whenever either size changes, and converts
 * points and rectangles with them.
 */
#include "render/sdl/ShowAllFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ShowAllFit::update() {
    if (design_.width <= 0 || design_.height <= 0) {
        scale_ = 1;
    } else {
        // The smaller ratio lets both sides fit: 640 x 960 in 1280 x 960 gives min(2, 1) = 1, with
        // bars 320 wide.
        scale_ = std::min(output_.width / design_.width, output_.height / design_.height);
    }
    const float ox = (output_.width - design_.width * scale_) * 0.5f;
    const float oy = (output_.height - design_.height * scale_) * 0.5f;
    toOutput_ = {scale_, 0, 0, -scale_, ox, oy + design_.height * scale_};
}

Vec2 ShowAllFit::outputToDesign(Vec2 pixel) const {
    if (scale_ <= 0) return {};
    return {(pixel.x - toOutput_.tx) / scale_, (toOutput_.ty - pixel.y) / scale_};
}

Rect ShowAllFit::viewportPixels() const {
    return designRectToPixels(Rect(0, 0, design_.width, design_.height));
}

Rect ShowAllFit::designRectToPixels(const Rect& r) const {
    // Rounding edges rather than sizes lets neighbouring rectangles meet without a gap or overlap.
    const float x0 = std::round(toOutput_.tx + r.minX() * scale_);
    const float x1 = std::round(toOutput_.tx + r.maxX() * scale_);
    const float y0 = std::round(toOutput_.ty - r.maxY() * scale_);
    const float y1 = std::round(toOutput_.ty - r.minY() * scale_);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace engine
