// A node that clips itself and its children to a rectangle given in its parent's space.
#pragma once

#include "nodes/Node.h"

namespace engine {

class ClippingRectNode : public Node {
public:
    static RefPtr<ClippingRectNode> create();
    const char* className() const override { return "ClippingRectNode"; }
    void setClippingRegion(const Rect& r) { clip_ = r; }
    const Rect& getClippingRegion() const { return clip_; }
    void visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) override;

private:
    Rect clip_{0, 0, 640, 960};
};

} // namespace engine
