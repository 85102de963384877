// One chibi's sleep countdown drawn over her button: the base picture with a grey bar of a
// second picture over it that shrinks from the top as she wakes. Hidden while she is awake.
#pragma once

#include <string>

#include "base/RefPtr.h"
#include "nodes/Node.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

class KEPChibiTimerSprite : public engine::Node {
public:
    /// Base and bar pictures; empty when a picture cannot be made into a node.
    static engine::RefPtr<KEPChibiTimerSprite> createByFile(const char* basePicture, const char* barPicture);
    bool initByFile(const char* basePicture, const char* barPicture);
    const char* className() const override { return "KEPChibiTimerSprite"; }

    /// The bar shows value / maximum (SleepCountdown::percentage); the node is visible only
    /// while that is above 0.
    void setCounter(int value, int maximum);

    engine::Sprite* getBase() const { return base_.get(); }
    engine::ProgressTimer* getBar() const { return bar_.get(); }

private:
    engine::RefPtr<engine::Sprite> base_;
    engine::RefPtr<engine::ProgressTimer> bar_;
};
