// The monster's vertical hit-point bar: a frame and a fill scaled from its bottom.
#pragma once

#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPBar : public engine::Node {
public:
    /// The argument is not read.
    static engine::RefPtr<KEPBar> create(void*);
    const char* className() const override { return "KEPBar"; }
    bool init() override;
    /// Animates the fill to `ratio` of its height; 0 or less empties and hides it for good.
    void setVal(float ratio);
    engine::Sprite* getFill() const { return fill_.get(); }
    engine::Sprite* getFrame() const { return frame_.get(); }

private:
    void sparkle();
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Sprite> fill_;
};
