// The playing field: a clipped node holding the 7 x 7 beads and the segments of the chain
// being drawn. The match scene feeds it touches; it reports every damaging removal to its host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/Touch.h"
#include "match/BoardRules.h"
#include "match/KEPBead.h"
#include "match/KEPNode.h"

class KEPBoardHost;

class KEPBoardNode : public KEPNode {
public:
    /// The float is not used. The power-up flags come with the special-bead rules.
    static engine::RefPtr<KEPBoardNode> createBoardNode(bool hasFreeze, bool hasAddTime, bool hasScoreBoost, float);
    const char* className() const override { return "KEPBoardNode"; }
    bool initBoardNode(bool hasFreeze, bool hasAddTime, bool hasScoreBoost);
    void setBoardRect(float x, float y, float width, float height) { setRect(x, y, width, height); }

    // Touch entry points (the host calls them while its touches are enabled).
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded();

    // Queries.
    engine::Vec2 getLastBeadPos() const { return lastBeadPos; }
    /// The bead holding (x, y) in the last rebuilt grid; none outside 0..6.
    KEPBead* getBeadAtCoord(int x, int y) const;
    bool isBeadMovingByCombo() const { return movingByCombo; }
    const std::vector<engine::RefPtr<KEPBead>>& getBeads() const { return beads; }
    /// The chain being drawn, open end last (empty when idle).
    std::vector<KEPBead*> currentChain() const;
    /// True while any bead's drop is running.
    bool isAnyBeadMoving() const;
    /// The board as seven lines, top row first: colour digits 0-5, A-F for the special kinds
    /// 1-6, '.' for a cell no bead holds.
    std::string describeGrid() const;
    /// Current beadCoord-based colour grid (-1 empty; special beads count as empty).
    BoardRules::ColourGrid colourGrid() const;

    // Commands.
    void unglowAll();
    void randomizeBeads(float);
    void playHurryFx();
    bool checkIfMatchExist() const;

    /// Scene position of the centre of cell (x, y).
    engine::Vec2 convertCoordToScenePos(int x, int y) const;
    engine::Vec2 convertCoordPointToScenePos(engine::Vec2 coord) const { return convertCoordToScenePos(int(coord.x), int(coord.y)); }

    /// The next generation takes the colours of this grid for the cells it fills, once (the
    /// seam through which token boards rebuild the board in one or two colours).
    void setNextLayout(const BoardRules::ColourGrid& layout) { nextLayout_ = layout; }

    /// Removed-bead total since creation (the stand-alone host's readout).
    int removedCount() const { return removedTotal; }

private:
    KEPBoardHost* host() const;
    void mapCoordToBead();
    void generateNewBeads();
    void dropColumns();
    int colourForNewBead(int x, int y) const;
    bool holdsCell(int x, int y) const;
    void stepChain(engine::Vec2 touchPos);
    void stepBack();
    void joinChain(KEPBead* candidate);
    void drawLineFx(engine::Vec2 from, engine::Vec2 to, int colour, int tag);
    void acceptChain();
    void cancelChain();
    bool passesTutorialGate() const;
    void removeBeadsFromBoard(bool report);
    void removeAllSegments();
    void playColourSound(int colour);
    void playSfx(const std::string& path);
    bool tutorialGameplayDone() const;

    std::vector<engine::RefPtr<KEPBead>> beads;     ///< every bead, in creation order
    std::vector<engine::RefPtr<KEPBead>> arrDestroy; ///< the chain without its open end, or beads to remove
    engine::RefPtr<KEPBead> headBead;                 ///< open end of the chain
    engine::RefPtr<KEPBead> beadGrid[BoardRules::kSize][BoardRules::kSize]; ///< stale between rebuilds, never dangling
    engine::Vec2 lastBeadPos;
    engine::Vec2 lastTouchPos;
    engine::RefPtr<engine::Node> lineLayer;
    engine::Vec2 origin;
    float touchRadius = BoardRules::kTouchRadius;
    bool bombTutorialDone = false;
    bool movingByCombo = false; ///< combo waves (special-bead rules) hold the clocks
    bool happyTime = false;     ///< special-bead rules
    bool scoreBoostUsed = false; ///< power-up rules
    int removedTotal = 0;
    std::optional<BoardRules::ColourGrid> nextLayout_;
};
