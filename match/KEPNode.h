// A node that clips everything it draws to a rectangle in points.
#pragma once

#include "nodes/Node.h"

class KEPNode : public engine::Node {
public:
    static engine::RefPtr<KEPNode> create();
    bool init() override;
    const char* className() const override { return "KEPNode"; }
    void setRect(float x, float y, float width, float height) { clip_ = engine::Rect(x, y, width, height); }
    const engine::Rect& getRect() const { return clip_; }
    void visit(engine::Renderer* r, const engine::AffineTransform& parentWorld, uint8_t parentOpacity,
               engine::Color3B parentColor) override;

private:
    engine::Rect clip_;
};
