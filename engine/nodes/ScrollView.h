// A window onto a larger container: the view (this node's content size, its bottom-left corner
// at the position) shows and clips a container child, which a finger may drag when the view is
// touchable, along the allowed direction and never past the container's edges.
#pragma once

#include "nodes/Layer.h"

namespace engine {

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    /// A view of `viewSize` points over `container` (a fresh empty node when empty), not touchable.
    static RefPtr<ScrollView> create(Size viewSize, const RefPtr<Node>& container = {});
    bool initWithViewSize(Size viewSize, const RefPtr<Node>& container);
    const char* className() const override { return "ScrollView"; }

    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }

    /// The scrolled node; its content size is the scrollable area, its position the offset.
    Node* getContainer() const { return container_.get(); }
    void setContainerSize(Size size);
    Size getContainerSize() const;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    /// A touchable view takes drags that start inside it (a targeted handler with the layer's
    /// priority and swallowing); an untouchable one only shows its container.
    void setTouchable(bool on) { setTouchEnabled(on); }
    bool isTouchable() const { return isTouchEnabled(); }

    /// Clips drawing to the view (on by default).
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }

    /// The container's position in the view, kept between minContainerOffset() and
    /// maxContainerOffset() on each axis.
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const;
    /// The lowest offsets: the container's far (right, top) edges on the view's edges. A
    /// container smaller than the view on an axis stays at its left or top edge there.
    Vec2 minContainerOffset() const;
    /// The highest offsets: the container's left and bottom edges on the view's.
    Vec2 maxContainerOffset() const;

    /// True when `world` (design space, as touches are) falls inside the view.
    bool containsWorldPoint(Vec2 world) const;
    bool isDragging() const { return dragging_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;
    void visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) override;

private:
    Vec2 clamped(Vec2 offset) const;

    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool clipping_ = true;
    bool dragging_ = false;
    int touchId_ = 0;
};

} // namespace engine
