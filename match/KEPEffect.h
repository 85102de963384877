// A sprite that plays a numbered frame sequence "<name>_<n>.png", once or for ever.
#pragma once

#include <string>

#include "nodes/Animation.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPEffect : public engine::Node {
public:
    static engine::RefPtr<KEPEffect> createWithData(const std::string& name, int frames, engine::Vec2 position);
    const char* className() const override { return "KEPEffect"; }
    bool initWithData(const std::string& name, int frames, engine::Vec2 position);
    /// Plays once, then hides the sprite and removes the effect from its parent.
    void runFxSequenceAction();
    void runFxWithLoop();
    engine::Sprite* getSprite() const { return sprite_.get(); }

private:
    engine::RefPtr<engine::Sprite> sprite_;
    engine::RefPtr<engine::Animation> animation_;
};
