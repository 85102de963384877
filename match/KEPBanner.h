// The strip that sweeps across the match with a caption (happy time, last attack, extra
// time): the strip slides in from the left, stays 2 s and slides out to the right; the
// caption fades in and out at the centre. Removes itself when done.
#pragma once

#include <string>

#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPBanner : public engine::Node {
public:
    static constexpr float kLength = 3.0f; ///< seconds from start to removal

    /// `height` is where the strip stops (380, or 400 for happy time) and the caption sits.
    static engine::RefPtr<KEPBanner> createWithData(const std::string& caption, float height);
    const char* className() const override { return "KEPBanner"; }
    bool initWithData(const std::string& caption, float height);
    engine::Sprite* getStrip() const { return strip_.get(); }
    engine::Sprite* getCaption() const { return caption_.get(); }

private:
    void runStrip(float height);
    void runCaption();

    engine::RefPtr<engine::Sprite> strip_;
    engine::RefPtr<engine::Sprite> caption_;
};
