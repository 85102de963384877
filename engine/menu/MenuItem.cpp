#include "menu/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    return createWith<MenuItem>([&](MenuItem& item) {
        item.setCallback(std::move(callback));
        return item.init();
    });
}

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_; // the callback may replace itself while it runs
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    // The bounding box lives in the parent's space, so bring the point there first; that way
    // scaled or moved ancestors of the menu are accounted for.
    const Vec2 p = getParent() ? getParent()->convertToNodeSpace(world) : world;
    return boundingBox().contains(p);
}

Vec2 MenuItem::getWorldCenter() const {
    const Size s = getContentSize();
    return convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

} // namespace engine
