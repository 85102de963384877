#include "match/KEPNode.h"

#include "director/Director.h"
#include "render/Renderer.h"

engine::RefPtr<KEPNode> KEPNode::create() {
    return engine::createWith<KEPNode>([](KEPNode& n) { return n.init(); });
}

bool KEPNode::init() {
    engine::Size s = engine::Director::instance().getWinSize();
    clip_ = engine::Rect(0, 0, s.width, s.height);
    return true;
}

void KEPNode::visit(engine::Renderer* r, const engine::AffineTransform& parentWorld, uint8_t parentOpacity,
                    engine::Color3B parentColor) {
    if (!isVisible()) return;
    // The rectangle is in the node's own points; the renderer's view maps it to the screen.
    r->pushClip((parentWorld * nodeToParentTransform()).applyToRect(clip_));
    Node::visit(r, parentWorld, parentOpacity, parentColor);
    r->popClip();
}
