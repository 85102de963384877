#include "progression/DesignPlacement.h"

#include "director/Director.h"

namespace DesignPlacement {

namespace {
constexpr float kDesignWidth = 640, kDesignHeight = 960;
constexpr float kDesignAspect = 0.6666667f;
} // namespace

float itemScale(engine::Size window) {
    if (window.width == kDesignWidth) return 1;
    if (window.width == 320) return 0.5f;
    const float s = window.height > 0 ? (window.width / window.height) / kDesignAspect : 1;
    return window.width == 1536 ? 2 * s : s;
}

float x(float x, float w, engine::Size window) {
    // An item as wide as the design screen has nowhere to move: it stays where it was put.
    if (w >= kDesignWidth) return x;
    return x / (kDesignWidth - w) * (window.width - itemScale(window) * w);
}

float y(float y, float h, engine::Size window) {
    if (h >= kDesignHeight) return y;
    return y / (kDesignHeight - h) * (window.height - itemScale(window) * h);
}

} // namespace DesignPlacement

float DWidth(float x, float w) { return DesignPlacement::x(x, w, engine::Director::instance().getWinSize()); }
float DHeight(float y, float h) { return DesignPlacement::y(y, h, engine::Director::instance().getWinSize()); }
