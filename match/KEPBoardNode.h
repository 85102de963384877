// The playing field: a clipped node holding the 7 x 7 beads and the segments of the chain
// being drawn, the special beads that long chains leave and the three power-up buttons below the
// grid. The match scene feeds it touches; it reports every damaging removal to its host, and a
// per-frame combo pass sets armed special beads off in waves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/Touch.h"
#include "match/BeadRewards.h"
#include "match/BoardRules.h"
#include "match/ComboPass.h"
#include "match/KEPBead.h"
#include "match/KEPNode.h"
#include "match/KEPPowerUpButton.h"

class KEPBoardHost;

class KEPBoardNode : public KEPNode {
public:
    /// The float is not used. The flags say which power-ups were bought for this match.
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
    /// A special bead went off in the last combo pass and the board has not settled since: the
    /// match, happy-time and freeze clocks stand still.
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
    /// Drops the chain being drawn without removing it (the match stopped taking touches).
    void cancelChain();
    void randomizeBeads(float);
    void playHurryFx();
    bool checkIfMatchExist() const;

    // Special beads and combos.
    /// Places a new special bead of kind 1..6 at a board cell; it takes the cell at once (a bead
    /// holding it that is not about to be removed is taken off unreported). The first area bomb
    /// while "tutorialBombShow" is false opens the bomb tutorial. None for a kind or cell out of
    /// range.
    KEPBead* showBombWithData(engine::Vec2 coord, int kind);
    /// Per frame: the combo pass (procChainCombo2).
    void update(float dt) override;
    /// One combo pass: once no bead moves and no chain is being drawn, the armed special beads
    /// go off, the beads they reach are marked or armed, the marked ones are removed with one
    /// damage report and the holes refilled.
    void procChainCombo2();
    const BeadRewards& getRewards() const { return rewards; }

    // Happy time: earned by every fourth chain of 6..9 beads; ended by the match clock.
    bool isHappyTime() const { return happyTime; }
    float getHappyElapsed() const { return happyElapsed; }
    /// Happy time run so far in seconds (the match clock advances it).
    void setHappyElapsed(float seconds) { happyElapsed = seconds; }
    /// Ends happy time: clears the flag and the elapsed time.
    void stopHappyTime();

    // Power-up buttons and the flags the match clock reads and clears.
    bool isFreezeUsed() const { return freezeUsed; }
    bool isFreezeActive() const { return freezeActive; }
    void clearFreezeActive() { freezeActive = false; }
    bool isAddTimeUsed() const { return addTimeUsed; }
    /// Ten seconds are to be given back by the match clock.
    bool isAddTimePending() const { return addTimePending; }
    void clearAddTimePending() { addTimePending = false; }
    bool isScoreBoostUsed() const { return scoreBoostUsed; }
    /// The button of kind 8 (freeze), 9 (score booster) or 10 (add time); none for other kinds.
    KEPPowerUpButton* getPowerUpButton(int kind) const;

    /// Scene position of the centre of cell (x, y).
    engine::Vec2 convertCoordToScenePos(int x, int y) const;
    engine::Vec2 convertCoordPointToScenePos(engine::Vec2 coord) const { return convertCoordToScenePos(int(coord.x), int(coord.y)); }

    /// The next generation takes the colours of this grid for the cells it fills, once (token
    /// boards rebuild the board in one or two colours through it).
    void setNextLayout(const BoardRules::ColourGrid& layout) { nextLayout_ = layout; }

    /// Removed-bead total since creation (the stand-alone host's readout).
    int removedCount() const { return removedTotal; }

private:
    KEPBoardHost* host() const;
    void mapCoordToBead();
    void generateNewBeads();
    /// Closes the holes of column x and refills it, also while earlier drops still run.
    void dropColumn(int x);
    int colourForNewBead(int x, int y) const;
    /// The row (fractional between cells) at a scene height, and back.
    float rowAtHeight(float sceneY) const;
    engine::Vec2 scenePosAtRow(int x, float row) const;
    void stepChain(engine::Vec2 touchPos);
    void stepBack();
    void joinChain(KEPBead* candidate);
    void drawLineFx(engine::Vec2 from, engine::Vec2 to, int colour, int tag);
    void acceptChain();
    bool passesTutorialGate() const;
    void removeBeadsFromBoard(bool report);
    void removeAllSegments();
    void playColourSound(int colour);
    void playSfx(const std::string& path);
    bool tutorialGameplayDone() const;

    void buildPowerUpButtons(bool hasFreeze, bool hasAddTime, bool hasScoreBoost);
    bool pressPowerUpButtons(engine::Vec2 p);
    void usePowerUp(KEPPowerUpButton& button);
    void tapSpecialBead(KEPBead* bead);
    void rewardChain(BoardRules::Cell head, int length);
    void procComboHappyTime();
    void procCombo1or2Token(int kind);
    void showBombTutorial(engine::Vec2 at);
    void vacateCell(BoardRules::Cell cell);
    ComboGrid comboGrid() const;
    void applyMarks(const ComboGrid& grid);
    void puffAndCollectMarked();
    void playSfxCombo(int kind);
    void playSfxRowColBomb();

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
    BeadRewards rewards;
    int pendingSpecial = 0;        ///< kind to create after the chain being released (0 none)
    bool movingByCombo = false;    ///< a special bead went off in the last pass that ran
    bool happyTime = false;
    float happyElapsed = 0;        ///< seconds
    bool freezeUsed = false, addTimeUsed = false, scoreBoostUsed = false;
    bool freezeActive = false;     ///< freeze running; the match clock clears it
    bool addTimePending = false;   ///< ten seconds to give back; the match clock clears it
    std::vector<engine::RefPtr<KEPPowerUpButton>> powerUpButtons; ///< freeze, add time, score booster
    int removedTotal = 0;
    std::optional<BoardRules::ColourGrid> nextLayout_;
};
