// One power-up button below the grid: its panel and, on it, the button (a bead of kind 8, 9 or
// 10). An unbought power-up sits lower so only the panel's top peeks out; a used one turns grey
// and slides down. The board decides what a press does.
#pragma once

#include "match/KEPBead.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPPowerUpButton : public engine::Node {
public:
    /// `kind` 8 freeze, 9 score booster, 10 add time; `centreX` the panel's centre in board space.
    static engine::RefPtr<KEPPowerUpButton> createWithKind(int kind, float centreX, bool bought);
    const char* className() const override { return "KEPPowerUpButton"; }
    bool initWithKind(int kind, float centreX, bool bought);

    int getKind() const { return kind_; }
    bool isBought() const { return bought_; }
    bool isUsed() const { return used_; }
    /// Only a bought button that has not been used reacts to a press.
    bool canReact() const { return bought_ && !used_; }
    /// True when the board-space point lies in the button's picture.
    bool containsPoint(engine::Vec2 boardPoint) const;
    /// Marks the button used: grey tint, then button and panel slide down over 0.5 s.
    void markUsed();

    KEPBead* getButton() const { return button_.get(); }
    engine::Sprite* getPanel() const { return panel_.get(); }

private:
    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<KEPBead> button_;
    int kind_ = 0;
    bool bought_ = false;
    bool used_ = false;
};
