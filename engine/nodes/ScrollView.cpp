/*
 * Scrolls a container child by moving its position inside the view. Resizing and dragging go
 * through setContentOffset(), which clamps to limits worked out from the view size and the
 * container's scaled size. One finger at a time owns a drag: onTouchBegan() records its id, and
 * moves and ends with other ids are ignored. While clipping is on, visit() draws the layer inside
 * a clip rectangle.
 */
#include "nodes/ScrollView.h"

#include <algorithm>

#include "render/Renderer.h"

namespace engine {

RefPtr<ScrollView> ScrollView::create(Size viewSize, const RefPtr<Node>& container) {
    return createWith<ScrollView>([&](ScrollView& v) { return v.initWithViewSize(viewSize, container); });
}

bool ScrollView::initWithViewSize(Size viewSize, const RefPtr<Node>& container) {
    if (!Layer::init()) return false;
    setContentSize(viewSize);
    container_ = container ? container : Node::create();
    container_->setAnchorPoint({0, 0});
    container_->setIgnoreAnchorPointForPosition(false);
    addChild(container_);
    // A container passed in may already have a position; sending it through the setter brings it
    // within the limits.
    setContentOffset(container_->getPosition());
    return true;
}

void ScrollView::setViewSize(Size size) {
    setContentSize(size);
    // The limits depend on the view size, so the old offset has to be clamped again.
    setContentOffset(getContentOffset());
}

void ScrollView::setContainerSize(Size size) {
    container_->setContentSize(size);
    setContentOffset(getContentOffset());
}

Size ScrollView::getContainerSize() const { return container_->getContentSize(); }

Vec2 ScrollView::minContainerOffset() const {
    const Size view = getViewSize();
    const float w = container_->getContentSize().width * container_->getScaleX();
    const float h = container_->getContentSize().height * container_->getScaleY();
    // A 300 x 250 container in a 100 x 100 view gives a minimum of (-200, -150) and a maximum of
    // (0, 0). A 60 x 40 one gives (0, 60) for both, which pins it to the top left. The minimum
    // never exceeds the maximum, as std::clamp requires.
    return {std::min(0.0f, view.width - w), view.height - h};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size view = getViewSize();
    const float h = container_->getContentSize().height * container_->getScaleY();
    return {0, std::max(0.0f, view.height - h)};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::setContentOffset(Vec2 offset) { container_->setPosition(clamped(offset)); }

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

bool ScrollView::containsWorldPoint(Vec2 world) const {
    const Size view = getViewSize();
    return Rect(0, 0, view.width, view.height).contains(convertToNodeSpace(world));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (dragging_ || !isVisibleInTree() || !containsWorldPoint(touch->getLocation())) return false;
    dragging_ = true;
    touchId_ = touch->id;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || touch->id != touchId_) return;
    // Both points are converted to the view's own space, so the container keeps up with the finger
    // when the view is scaled.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    setContentOffset(getContentOffset() + delta);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->id == touchId_) dragging_ = false;
}

void ScrollView::onExit() {
    // If the view leaves in mid-drag and the end of the touch does not reach it, a flag left set
    // would make onTouchBegan() refuse later touches.
    dragging_ = false;
    Layer::onExit();
}

void ScrollView::visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(r, parentWorld, parentOpacity, parentColor);
        return;
    }
    const Size view = getViewSize();
    r->pushClip((parentWorld * nodeToParentTransform()).applyToRect(Rect(0, 0, view.width, view.height)));
    Layer::visit(r, parentWorld, parentOpacity, parentColor);
    r->popClip();
}

} // namespace engine
