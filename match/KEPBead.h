// One bead on the board: a node whose picture is a child sprite placed at the bead's scene
// position. The board moves beads cell by cell; the grid logic reads beadCoord.
#pragma once

#include "nodes/Animation.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPBead : public engine::Node {
public:
    /// A bead with a random colour (lrand48 modulo the colours in play). Normal beads (kind 0)
    /// show "<stem>_0.png"; special kinds 1..6 show the frames of their sheet and glow for ever,
    /// kinds 7..10 (happy time and the power-up buttons) show an image file.
    static engine::RefPtr<KEPBead> createWithData(engine::Vec2 scenePos, bool special, int kind);
    /// A normal bead of a given colour (the tutorial layout).
    static engine::RefPtr<KEPBead> createNormal(engine::Vec2 scenePos, int colour);
    const char* className() const override { return "KEPBead"; }

    bool initWithData(engine::Vec2 scenePos, bool special, int kind);
    bool initNormal(engine::Vec2 scenePos, int colour);

    int getIndexColor() const { return indexColor; }
    engine::Vec2 getBeadCoord() const { return beadCoord; }
    void setBeadCoord(engine::Vec2 c) { beadCoord = c; }
    engine::Vec2 getNewCoord() const { return newCoord; }
    bool isTheBeadSpecial() const { return special; }
    bool isMoving() const { return moving; }
    bool isTouched() const { return touched; }
    void setTouched(bool t) { touched = t; }
    bool isMarked() const { return marked; }
    void setMarked(bool m) { marked = m; }
    bool isArmed() const { return armed; }
    void setArmed(bool a) { armed = a; }
    /// The special kind 1..10, 0 for a normal bead.
    int getKind() const { return getTag(); }

    engine::Sprite* getSprite() const { return sprite.get(); }
    /// Centre of the picture in scene space (where touches are measured from).
    engine::Vec2 getSpritePosition() const;

    /// The glow animation of kinds 1..6: frames "<stem>_<n>.png" from 0, 0.05 s each.
    void loadBombAnim();
    /// Plays the glow animation, then pauses 1.0 s, for ever.
    void runGlowAnim();
    engine::Animation* getBombAnim() const { return bombAnim.get(); }

    void showFullGlow();
    void removeGlow();
    /// Drops the picture by `delta` over `rows` x 0.075 s, then bounces; the grid sees the bead in
    /// `target` at once. A drop still running is replaced: the new one starts from where the
    /// picture is now, and `delta` is measured from there.
    void moveBead(engine::Vec2 delta, engine::Vec2 target, float rows);

private:
    void showFrame(int glow);

    engine::RefPtr<engine::Sprite> sprite;
    int indexColor = 0;
    engine::Vec2 beadCoord;
    engine::Vec2 newCoord;
    bool special = false;
    bool marked = false;
    bool moving = false;
    bool touched = false;
    bool armed = false;
    engine::RefPtr<engine::Animation> bombAnim;
};
