/*
 * Brackets the drawing of a node and its children between a pushed and a popped clip.
 */
#include "nodes/ClippingRectNode.h"

#include "render/Renderer.h"

namespace engine {

RefPtr<ClippingRectNode> ClippingRectNode::create() {
    return createWith<ClippingRectNode>([](ClippingRectNode& n) { return n.init(); });
}

void ClippingRectNode::visit(Renderer* r, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!isVisible()) return;
    // Uses parentWorld alone, so moving or scaling this node leaves the region where it is.
    r->pushClip(parentWorld.applyToRect(clip_));
    Node::visit(r, parentWorld, parentOpacity, parentColor);
    r->popClip();
}

} // namespace engine
