/*
 * Runs the bead field: fills columns, turns a drag into a chain, removes beads and plays out
 * special beads. Releasing an accepted chain may place a special bead, then removes the chain,
 * reports it to the host and refills the holes. A tapped bomb is only armed, and update sets it
 * off once the board is still and no chain is drawn; a tapped token rebuilds the whole board at
 * once. arrDestroy is both the chain without its head and the removal list, so the two uses must
 * not overlap. beads is the real content, beadGrid a lookup that mapCoordToBead rebuilds.
 */
#include "match/KEPBoardNode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "match/ColumnDrop.h"
#include "match/KEPBattleScene.h"
#include "match/KEPBoardHost.h"
#include "match/KEPEffect.h"
#include "match/KEPLineFx.h"
#include "platform/UserDefault.h"
#include "progression/KEPTutorial.h"

using engine::RefPtr;
using engine::Vec2;
using BoardRules::kSize;

namespace {
constexpr int kSpecialBeadZ = 0;     // below the segments and the normal beads
constexpr int kPowerUpZ = 0;
constexpr int kLineLayerZ = 1;
constexpr int kBeadZ = 2;
constexpr int kPuffZ = 50;
constexpr int kPuffFrames = 8;
constexpr float kBombTutorialRaise = 140;
constexpr int kTutorialZ = 9999;
constexpr int kRowColBombVoices = 7;  // the row/column bomb sound is started this many times at once
// The open end counts too, so two beads in arrDestroy plus headBead are enough.
constexpr size_t kMinChain = 3;
constexpr size_t kTutorialChain = 7;  // the first chain must be this long...
constexpr int kTutorialLastRow = 1;   // ...and end in row 0 or 1
constexpr float kReshuffleDelay = 1.0f;

/// Power-up buttons in the order a press tests them: kind and panel centre as a share of the width.
struct PowerUpPlace {
    int kind;
    float xShare;
};
// The shares scale with the screen: at a width of 640 the centres lie at 249, 391 and 533. The
// order here is also the order in powerUpButtons, which decides which button a press reaches
// first.
constexpr PowerUpPlace kPowerUpPlaces[] = {{8, 0.3890625f}, {10, 0.6109375f}, {9, 0.8328125f}};
constexpr int kFreezeKind = 8;
constexpr int kScoreBoostKind = 9;
constexpr int kAddTimeKind = 10;

const char* const kColourSounds[] = {"sfx/blue_water_1.mp3", "sfx/green_leaf_1.mp3", "sfx/orange_fire_1.mp3",
                                     "sfx/red_1.mp3",        "sfx/violet_snow_1.mp3", "sfx/yellow_1.mp3"};

BoardRules::Cell cellOf(const KEPBead* b) { return {int(b->getBeadCoord().x), int(b->getBeadCoord().y)}; }
} // namespace

RefPtr<KEPBoardNode> KEPBoardNode::createBoardNode(bool hasFreeze, bool hasAddTime, bool hasScoreBoost, float) {
    return engine::createWith<KEPBoardNode>(
        [&](KEPBoardNode& b) { return b.initBoardNode(hasFreeze, hasAddTime, hasScoreBoost); });
}

bool KEPBoardNode::initBoardNode(bool hasFreeze, bool hasAddTime, bool hasScoreBoost) {
    if (!KEPNode::init()) return false;
    bombTutorialDone = engine::UserDefault::instance().getBoolForKey("tutorialBombShow", false);
    KEPRandom::seedFromClock();
    // The origin has to be known before generateNewBeads, because spawn points and drop distances
    // are computed from it.
    origin = BoardRules::boardOrigin(KEPGlobal::screenSize.width, KEPGlobal::screenSize.height);
    touchRadius = KEPGlobal::beadSize * 0.5f;
    generateNewBeads();
    buildPowerUpButtons(hasFreeze, hasAddTime, hasScoreBoost);
    lineLayer = engine::Node::create();
    // With position and anchor at zero the layer shares the board's coordinates, so segment
    // midpoints go in unconverted.
    lineLayer->setPosition(0, 0);
    lineLayer->setAnchorPoint({0, 0});
    addChild(lineLayer, kLineLayerZ);
    scheduleUpdate();
    return true;
}

void KEPBoardNode::buildPowerUpButtons(bool hasFreeze, bool hasAddTime, bool hasScoreBoost) {
    for (const PowerUpPlace& place : kPowerUpPlaces) {
        // A button is created for a power-up that was not bought as well; the flag is handed to
        // the button, and canReact later decides whether a press counts.
        const bool bought = place.kind == kFreezeKind ? hasFreeze : place.kind == kAddTimeKind ? hasAddTime : hasScoreBoost;
        auto button = KEPPowerUpButton::createWithKind(place.kind, place.xShare * KEPGlobal::screenSize.width, bought);
        if (!button) continue;
        addChild(button, kPowerUpZ);
        powerUpButtons.push_back(button);
    }
}

// Looked up on each call, so it follows the current parent. It is null while the board has no
// parent, as during initBoardNode, or when the parent is not a KEPBoardHost; callers have to test
// it.
KEPBoardHost* KEPBoardNode::host() const { return dynamic_cast<KEPBoardHost*>(getParent()); }

Vec2 KEPBoardNode::convertCoordToScenePos(int x, int y) const {
    return BoardRules::cellCenter(origin, KEPGlobal::beadSize, x, y);
}

bool KEPBoardNode::tutorialGameplayDone() const {
    return engine::UserDefault::instance().getBoolForKey("tutorialGameplayShow", false);
}

// --- generation and drops -------------------------------------------------------------

float KEPBoardNode::rowAtHeight(float sceneY) const { return (sceneY - origin.y) / KEPGlobal::beadSize + 3; }

// Inverse of rowAtHeight. origin.y is the height of row 3, the middle of the seven rows, so one
// bead size above it is row 4 and a row of 7 or more lies above the grid.
Vec2 KEPBoardNode::scenePosAtRow(int x, float row) const {
    return {convertCoordToScenePos(x, 0).x, origin.y + (row - 3) * KEPGlobal::beadSize};
}

// A layout set for this generation wins over the tutorial board. While "tutorialGameplayShow" is
// false every refill takes its colour from the tutorial layout, not just the first fill.
int KEPBoardNode::colourForNewBead(int x, int y) const {
    if (nextLayout_) return (*nextLayout_)[size_t(x)][size_t(y)];
    if (!tutorialGameplayDone()) return BoardRules::tutorialLayout()[size_t(x)][size_t(y)];
    return -1; // random
}

void KEPBoardNode::generateNewBeads() {
    for (int x = 0; x < kSize; ++x) dropColumn(x);
    // Cleared only after all seven columns have read it, which makes the layout count for one
    // generation.
    nextLayout_.reset();
}

// The drop works on the cells the beads hold, so a bead still falling from an earlier chain is
// sent on from where it is now instead of being left in a cell that another bead drops into.
void KEPBoardNode::dropColumn(int x) {
    std::vector<KEPBead*> column;
    // column and state are filled in step, and the plan's moves are matched to them by index, so a
    // bead must enter both or neither.
    std::vector<ColumnDrop::Bead> state;
    bool held[kSize] = {};
    for (auto& b : beads) {
        const BoardRules::Cell c = cellOf(b.get());
        if (c.x != x) continue;
        column.push_back(b.get());
        // The height comes from the sprite, not from the cell, so a bead in mid-fall is planned
        // from where it is seen.
        state.push_back({c.y, rowAtHeight(b->getSpritePosition().y), b->isMoving()});
        // A special bead just placed in the head's cell holds that cell here, so no refill is
        // given its colour slot.
        if (c.y >= 0 && c.y < kSize) held[c.y] = true;
    }
    std::vector<int> emptyRows; // the k-th refill takes the colour meant for the k-th empty cell
    for (int y = 0; y < kSize; ++y)
        if (!held[y]) emptyRows.push_back(y);
    const ColumnDrop::Plan plan = ColumnDrop::plan(state);
    std::vector<ColumnDrop::Move> moves = plan.moves;
    for (size_t k = 0; k < plan.refills.size(); ++k) {
        const ColumnDrop::Refill& refill = plan.refills[k];
        // Refills are numbered by the plan, colours by the original holes. If rows 2 and 5 are
        // empty, refill 0 takes the colour of row 2 and refill 1 that of row 5, whatever rows they
        // land in; with no hole left in the list the landing row decides.
        const int colour = colourForNewBead(x, k < emptyRows.size() ? emptyRows[k] : refill.target);
        const Vec2 spawn = scenePosAtRow(x, refill.height);
        RefPtr<KEPBead> bead = colour < 0 ? KEPBead::createWithData(spawn, false, 0) : KEPBead::createNormal(spawn, colour);
        addChild(bead, kBeadZ);
        beads.push_back(bead);
        column.push_back(bead.get());
        // Appended in the same order as the bead was added to column, which keeps both lists
        // aligned. A refill starting at height 8 for row 6 falls 2 rows.
        moves.push_back({refill.target, refill.height - float(refill.target), true});
    }
    for (size_t i = 0; i < column.size(); ++i) {
        if (!moves[i].start) continue;
        // Measured from the present sprite position, so a bead already falling is redirected
        // without a jump.
        const Vec2 delta = convertCoordToScenePos(x, moves[i].target) - column[i]->getSpritePosition();
        column[i]->moveBead(delta, Vec2(float(x), float(moves[i].target)), moves[i].rows);
    }
}

// --- grid ---------------------------------------------------------------------------

void KEPBoardNode::mapCoordToBead() {
    // The old entries must go first, or cells emptied since the last rebuild would still show
    // removed beads, which the grid's references keep alive.
    for (auto& column : beadGrid)
        for (auto& cell : column) cell.reset();
    for (auto& b : beads) {
        BoardRules::Cell c = cellOf(b.get());
        if (c.x >= 0 && c.x < kSize && c.y >= 0 && c.y < kSize) beadGrid[c.x][c.y] = b;
    }
}

KEPBead* KEPBoardNode::getBeadAtCoord(int x, int y) const {
    if (x < 0 || x >= kSize || y < 0 || y >= kSize) return nullptr;
    return beadGrid[x][y].get();
}

BoardRules::ColourGrid KEPBoardNode::colourGrid() const {
    BoardRules::ColourGrid g;
    for (auto& column : g) column.fill(-1);
    for (auto& b : beads) {
        BoardRules::Cell c = cellOf(b.get());
        // A special bead leaves -1, so it neither offers a colour move nor counts as a coloured
        // cell in the grid the reward test gets.
        if (c.x >= 0 && c.x < kSize && c.y >= 0 && c.y < kSize && !b->isTheBeadSpecial()) g[c.x][c.y] = b->getIndexColor();
    }
    return g;
}

bool KEPBoardNode::checkIfMatchExist() const {
    // A special bead can always be tapped.
    if (std::any_of(beads.begin(), beads.end(), [](const RefPtr<KEPBead>& b) { return b->isTheBeadSpecial(); })) return true;
    return BoardRules::hasMove(colourGrid());
}

bool KEPBoardNode::isAnyBeadMoving() const {
    return std::any_of(beads.begin(), beads.end(), [](const RefPtr<KEPBead>& b) { return b->isMoving(); });
}

std::vector<KEPBead*> KEPBoardNode::currentChain() const {
    std::vector<KEPBead*> chain;
    for (auto& b : arrDestroy) chain.push_back(b.get());
    if (headBead) chain.push_back(headBead.get());
    return chain;
}

std::string KEPBoardNode::describeGrid() const {
    std::string out;
    for (int y = kSize - 1; y >= 0; --y) {
        std::string row(kSize, '.');
        for (auto& b : beads) {
            BoardRules::Cell c = cellOf(b.get());
            if (c.y != y || c.x < 0 || c.x >= kSize) continue;
            int kind = b->getKind();
            // A kind outside 1 to 6 keeps the dot; kind 3, for instance, prints as C.
            if (!b->isTheBeadSpecial()) row[size_t(c.x)] = char('0' + b->getIndexColor());
            else if (kind >= 1 && kind <= 6) row[size_t(c.x)] = char('A' + kind - 1);
        }
        out += row;
        out += '\n';
    }
    return out;
}

// --- touches --------------------------------------------------------------------------

bool KEPBoardNode::onTouchBegan(engine::Touch* touch) {
    headBead.reset();
    Vec2 p = convertToNodeSpace(touch->getLocation());
    lastTouchPos = p;
    KEPBead* hit = nullptr;
    for (auto& b : beads) {
        // The circle has half a bead size as radius, so a touch in the corner between four resting
        // beads hits none and goes to the power-up buttons. The first bead in creation order wins.
        if (b->getSpritePosition().distance(p) < touchRadius) {
            hit = b.get();
            break;
        }
    }
    if (!hit) {
        pressPowerUpButtons(p);
        return false;
    }
    // isTouched is set by tapSpecialBead, so a second tap on a bomb that is waiting to go off does
    // nothing.
    if (hit->isMoving() || hit->isTouched()) return false;
    if (hit->isTheBeadSpecial()) {
        // While anything still falls a special bead cannot be tapped.
        if (isAnyBeadMoving()) pressPowerUpButtons(p);
        else tapSpecialBead(hit);
        return false;
    }
    lastBeadPos = convertCoordPointToScenePos(hit->getBeadCoord());
    headBead = RefPtr<KEPBead>(hit);
    hit->showFullGlow();
    // stepChain finds neighbours through this grid. It stays valid during the drag because no
    // combo wave runs while headBead is set.
    mapCoordToBead();
    return true;
}

void KEPBoardNode::onTouchMoved(engine::Touch* touch) {
    if (!headBead) return;
    stepChain(convertToNodeSpace(touch->getLocation()));
}

// Adds or takes back at most one bead per touch move. The finger must have left the head's circle,
// be within reach of it and have moved far enough since the last point used; the angle from the
// head then selects the neighbouring cell.
void KEPBoardNode::stepChain(Vec2 t) {
    Vec2 h = headBead->getSpritePosition();
    if (t.distance(h) < touchRadius) return;
    const float reach = BoardRules::kMaxDragReach;
    if (t.x < h.x - reach || t.x > h.x + reach || t.y < h.y - reach || t.y > h.y + reach) return;
    if (t.distance(lastTouchPos) < BoardRules::kMinDragStep) return;
    // Stored even when the neighbour turns out not to fit, so the finger has to travel the minimum
    // step again before the next try.
    lastTouchPos = t;
    BoardRules::Cell step = BoardRules::stepForAngle((t - h).angleDegrees());
    BoardRules::Cell head = cellOf(headBead.get());
    KEPBead* candidate = getBeadAtCoord(head.x + step.x, head.y + step.y);
    if (!candidate || candidate->getIndexColor() != headBead->getIndexColor() || candidate->isTheBeadSpecial() ||
        candidate->isMoving())
        return;
    // The head itself is not in arrDestroy, so a hit here means the finger went back over an
    // earlier bead, and the list is not empty when stepBack takes its last entry.
    bool inChain = std::any_of(arrDestroy.begin(), arrDestroy.end(), [&](const RefPtr<KEPBead>& b) { return b.get() == candidate; });
    if (inChain) stepBack();
    else joinChain(candidate);
}

void KEPBoardNode::stepBack() {
    // Whichever chain bead was hit, the chain loses exactly its open end.
    headBead->removeGlow();
    headBead = arrDestroy.back();
    arrDestroy.pop_back();
    headBead->showFullGlow();
    lastBeadPos = convertCoordPointToScenePos(headBead->getBeadCoord());
    // A segment's tag is the size arrDestroy had before the join, which is its size again after
    // the pop. With three beads the tags are 0 and 1; stepping back leaves one entry in arrDestroy
    // and removes tag 1.
    lineLayer->removeChildByTag(int(arrDestroy.size()));
}

void KEPBoardNode::joinChain(KEPBead* candidate) {
    // Taken before the push, because it is both the segment's tag and the input for the sound: 0
    // for the first join, 1 for the second.
    int n = int(arrDestroy.size());
    candidate->showFullGlow();
    drawLineFx(headBead->getBeadCoord(), candidate->getBeadCoord(), headBead->getIndexColor(), n);
    arrDestroy.push_back(headBead);
    headBead = RefPtr<KEPBead>(candidate);
    lastBeadPos = convertCoordPointToScenePos(candidate->getBeadCoord());
    char sound[64];
    std::snprintf(sound, sizeof sound, "sfx/connect_beads_%d.mp3", BoardRules::connectSoundIndex(n));
    playSfx(sound);
}

void KEPBoardNode::drawLineFx(Vec2 from, Vec2 to, int colour, int tag) {
    auto dir = BoardRules::segmentDirection({int(from.x), int(from.y)}, {int(to.x), int(to.y)});
    // Without a direction between the two cells no segment is drawn, but the bead still joins the
    // chain.
    if (!dir) return;
    Vec2 mid = (convertCoordPointToScenePos(from) + convertCoordPointToScenePos(to)) * 0.5f;
    if (auto seg = KEPLineFx::createWithData(colour, *dir, mid)) lineLayer->addChild(seg, 0, tag);
}

void KEPBoardNode::removeAllSegments() {
    if (lineLayer) lineLayer->removeAllChildren();
}

// The head is checked for null before its row is read. Six beads in arrDestroy plus a head in row
// 1 pass; the same chain ending in row 2 does not.
bool KEPBoardNode::passesTutorialGate() const {
    size_t length = arrDestroy.size() + (headBead ? 1 : 0);
    return headBead && length >= kTutorialChain && headBead->getBeadCoord().y <= kTutorialLastRow;
}

void KEPBoardNode::cancelChain() {
    arrDestroy.clear();
    unglowAll();
    headBead.reset();
}

// Until the bomb tutorial is done, a chain that fails the gate is dropped and nothing else
// happens. Otherwise a chain of three or more is accepted, glow and segments are cleared in either
// case, and the board is checked for a remaining move.
void KEPBoardNode::onTouchEnded() {
    if (!bombTutorialDone) {
        if (!passesTutorialGate()) {
            cancelChain();
            return;
        }
        // Only the member changes here. The stored "tutorialBombShow" stays false, so
        // showBombWithData can still open the tutorial for the bomb this chain earns.
        bombTutorialDone = true;
    }
    size_t length = arrDestroy.size() + (headBead ? 1 : 0);
    if (!headBead || length < kMinChain) arrDestroy.clear();
    else acceptChain();
    unglowAll();
    headBead.reset();
    if (!checkIfMatchExist()) {
        engine::log("BUNTU NEH");
        // The delay runs while play goes on, and randomizeBeads itself does not check again
        // whether a move exists.
        scheduleOnce("randomizeBeads", [this](float dt) { randomizeBeads(dt); }, kReshuffleDelay);
    } else {
        engine::log("GA BUNTU");
    }
}

void KEPBoardNode::acceptChain() {
    // Colour and cell are copied now, since the beads are off the board by the time the sound
    // plays.
    int colour = headBead->getIndexColor();
    BoardRules::Cell head = cellOf(headBead.get());
    arrDestroy.push_back(headBead);
    headBead.reset();
    // The order matters: the reward test needs the chain on the board, and the special bead must
    // hold the head's cell before the refill, or a normal bead would drop into it. Happy time
    // earned here is also already set when the removal is reported.
    rewardChain(head, int(arrDestroy.size()));
    removeBeadsFromBoard(true);
    generateNewBeads();
    removeAllSegments();
    playColourSound(colour);
}

// Takes the beads in arrDestroy off the board and empties the list. With report false neither the
// total nor the host hears of it, which is how reshuffles and tokens clear the board without
// damage.
void KEPBoardNode::removeBeadsFromBoard(bool report) {
    engine::log("beads to destroy %u", unsigned(arrDestroy.size()));
    int count = int(arrDestroy.size());
    // The last bead speaks for the whole list. In a chain all share one colour, but in a combo
    // wave the last bead collected decides the two colour flags.
    int colour = count > 0 ? arrDestroy.back()->getIndexColor() : -1;
    for (auto& b : arrDestroy) {
        // arrDestroy still holds a reference, so the bead outlives its removal from beads and from
        // the parent.
        beads.erase(std::remove(beads.begin(), beads.end(), b), beads.end());
        b->removeFromParent();
    }
    arrDestroy.clear();
    if (report) removedTotal += count;
    if (report && count > 0) {
        if (KEPBoardHost* h = host()) h->playFxParticleBeadToChibi(count, happyTime, scoreBoostUsed, colour == 3, colour == 4);
    }
}

// --- rewards and special beads ---------------------------------------------------------

void KEPBoardNode::rewardChain(BoardRules::Cell head, int length) {
    // The chain is still on the board: its beads count for the full-line test.
    pendingSpecial = rewards.rewardForChain(colourGrid(), length);
    if (pendingSpecial == BoardRules::kHappyTime) procComboHappyTime();
    else if (pendingSpecial != 0) showBombWithData(Vec2(float(head.x), float(head.y)), pendingSpecial);
    pendingSpecial = 0;
}

KEPBead* KEPBoardNode::showBombWithData(Vec2 coord, int kind) {
    const int x = int(coord.x), y = int(coord.y);
    // Cells run from 0 to 6 on both axes, so coordinate 7 returns null before anything on the
    // board changes.
    if (kind < BoardRules::kAreaBomb || kind > BoardRules::kOneToken || x < 0 || x >= kSize || y < 0 || y >= kSize)
        return nullptr;
    Vec2 pos = convertCoordToScenePos(x, y);
    RefPtr<KEPBead> bead = KEPBead::createWithData(pos, true, kind);
    if (!bead) return nullptr;
    // Done only once the new bead exists, so a failed creation leaves the cell's old bead in
    // place.
    vacateCell({x, y});
    // The bead appears in place without a drop, so no moveBead call gives it a cell.
    bead->setBeadCoord(Vec2(float(x), float(y)));
    addChild(bead, kSpecialBeadZ);
    beads.push_back(bead);
    if (kind == BoardRules::kAreaBomb && !engine::UserDefault::instance().getBoolForKey("tutorialBombShow", false))
        showBombTutorial(pos + Vec2(0, kBombTutorialRaise));
    return bead.get();
}

void KEPBoardNode::vacateCell(BoardRules::Cell cell) {
    // One bead per cell: a bead holding it that is not about to be removed goes, unreported.
    auto leaving = [&](const RefPtr<KEPBead>& b) {
        // The released chain's head is still in this cell when its reward is placed; removing it
        // here would leave arrDestroy pointing at a bead already gone from beads.
        return std::find(arrDestroy.begin(), arrDestroy.end(), b) != arrDestroy.end();
    };
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (size_t i = beads.size(); i-- > 0;) {
        RefPtr<KEPBead> b = beads[i];
        if (!(cellOf(b.get()) == cell) || leaving(b)) continue;
        beads.erase(beads.begin() + long(i));
        b->removeFromParent();
    }
}

// The bomb's pages at `at` with the match clock stopped; when the last is gone the overlay
// starts the clock again and records "tutorialBombShow" and "tutorialGameplayShow".
void KEPBoardNode::showBombTutorial(Vec2 at) {
    if (KEPBoardHost* h = host()) h->pauseForBombTutorial(true);
    auto tutorial = KEPTutorial::create();
    tutorial->show("bomb", at);
    addChild(tutorial, kTutorialZ);
}

void KEPBoardNode::tapSpecialBead(KEPBead* bead) {
    bead->setTouched(true);
    lastBeadPos = convertCoordPointToScenePos(bead->getBeadCoord());
    const int kind = bead->getKind();
    // Bombs only get the flag, and procChainCombo2 sets them off on a later update. A token acts
    // at once and takes its own bead off the board, so bead must not be used after that call.
    if (kind >= BoardRules::kAreaBomb && kind <= BoardRules::kRowBomb) bead->setArmed(true);
    else if (kind == BoardRules::kTwoToken || kind == BoardRules::kOneToken) procCombo1or2Token(kind);
    pendingSpecial = 0;
}

void KEPBoardNode::procComboHappyTime() {
    if (happyTime) return; // happy time is not prolonged
    // The host is told first and the flag set afterwards, so the host must not end happy time
    // inside this call.
    if (KEPBoardHost* h = host()) h->doHappyTime();
    engine::log("HAPPY TIME!!!");
    happyTime = true;
    happyElapsed = 0;
}

void KEPBoardNode::stopHappyTime() {
    happyTime = false;
    happyElapsed = 0;
}

void KEPBoardNode::procCombo1or2Token(int kind) {
    engine::log(kind == BoardRules::kOneToken ? "ONE TOKEN!!!" : "TWO TOKEN!!!");
    const int colours = KEPGlobal::maxBeadsCol;
    // Draws two different colours from 0 to the limit minus one. The test for more than one colour
    // keeps the loop from running forever when no second colour exists.
    const int a = int(lrand48() % colours);
    int b = a;
    while (colours > 1 && b == a) b = int(lrand48() % colours);
    removeAllSegments();
    headBead.reset();
    // A copy is needed, as the removal erases from beads while it walks arrDestroy.
    arrDestroy = beads; // the token too
    removeBeadsFromBoard(false);
    setNextLayout(BoardRules::tokenLayout(kind, a, b));
    generateNewBeads(); // the layout is used once: later refills are random again
}

// --- combo pass -----------------------------------------------------------------------

void KEPBoardNode::update(float) { procChainCombo2(); }

void KEPBoardNode::procChainCombo2() {
    // A wave waits for the last refill to settle, and for a chain being drawn to be released
    // (the chain and the wave would otherwise share arrDestroy).
    if (isAnyBeadMoving() || headBead) return;
    // Reached only on a still board, so the flag set by one wave lasts until its refills have
    // landed; a following wave sets it again within this same call.
    movingByCombo = false;
    std::vector<BoardRules::Cell> armed;
    for (auto& b : beads)
        if (b->isArmed()) armed.push_back(cellOf(b.get()));
    if (armed.empty()) return;
    // comboGrid and applyMarks both go through beadGrid, so it has to match the beads before the
    // snapshot is taken and must not change until the marks are written back.
    mapCoordToBead();
    ComboGrid grid = comboGrid();
    ComboPass::triggerAll(grid, armed);
    applyMarks(grid);
    // Only marked beads are removed. One that is armed but not marked keeps its flag on the board,
    // falls with its column if there is a hole below, and starts the next wave from its new cell.
    puffAndCollectMarked();
    removeBeadsFromBoard(true);
    generateNewBeads();
}

ComboGrid KEPBoardNode::comboGrid() const {
    ComboGrid grid;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            const KEPBead* b = beadGrid[x][y].get();
            if (!b) continue;
            // Kind 0 stands for a normal bead; cells without a bead keep the grid's default entry.
            grid[size_t(x)][size_t(y)] = {b->isTheBeadSpecial() ? b->getKind() : 0, b->getIndexColor(), b->isMarked(), b->isArmed()};
        }
    return grid;
}

void KEPBoardNode::applyMarks(const ComboGrid& grid) {
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            KEPBead* b = beadGrid[x][y].get();
            if (!b) continue;
            b->setMarked(grid[size_t(x)][size_t(y)].marked);
            b->setArmed(grid[size_t(x)][size_t(y)].armed);
        }
}

void KEPBoardNode::puffAndCollectMarked() {
    KEPBoardHost* h = host();
    // Without a host or a battle stage the wave still runs; only the monster's reaction is left
    // out.
    KEPBattleScene* battle = h ? h->getBattle() : nullptr;
    for (auto& b : beads) {
        // Armed beads get a puff as well, though they stay on the board for the next wave.
        if (!b->isMarked() && !b->isArmed()) continue;
        if (auto puff = KEPEffect::createWithData("puff", kPuffFrames, convertCoordPointToScenePos(b->getBeadCoord()))) {
            addChild(puff, kPuffZ);
            puff->runFxSequenceAction();
        }
        if (!b->isMarked()) continue;
        // The list is empty at this point, because waves do not run while a chain is drawn and
        // each removal clears it.
        arrDestroy.push_back(b);
        if (!b->isTheBeadSpecial()) continue;
        playSfxCombo(b->getKind());
        // Called once for each special bead removed, so a wave with two of them makes the monster
        // react twice.
        if (battle) battle->monsterRetrieveBomb();
        movingByCombo = true;
    }
}

void KEPBoardNode::playSfxCombo(int kind) {
    switch (kind) {
    case BoardRules::kAreaBomb: playSfx("sfx/sfx_bomb_2.mp3"); break;
    case BoardRules::kColourRemover: playSfx("sfx/sfx_rem_token_3.mp3"); break;
    case BoardRules::kColumnBomb:
    case BoardRules::kRowBomb: playSfxRowColBomb(); break;
    // Token kinds have no sound of their own when a wave removes them.
    default: break;
    }
}

void KEPBoardNode::playSfxRowColBomb() {
    for (int i = 0; i < kRowColBombVoices; ++i) playSfx("sfx/sfx_rowbomb_rev1.mp3");
}

// --- power-up buttons -----------------------------------------------------------------

KEPPowerUpButton* KEPBoardNode::getPowerUpButton(int kind) const {
    for (auto& b : powerUpButtons)
        if (b->getKind() == kind) return b.get();
    return nullptr;
}

// A button that cannot react is passed over rather than ending the search. True means a power-up
// was used; the touch handler ignores the result.
bool KEPBoardNode::pressPowerUpButtons(Vec2 p) {
    for (auto& button : powerUpButtons) {
        if (!button->containsPoint(p) || !button->canReact()) continue;
        usePowerUp(*button);
        return true;
    }
    return false;
}

void KEPBoardNode::usePowerUp(KEPPowerUpButton& button) {
    KEPBoardHost* h = host();
    switch (button.getKind()) {
    case kFreezeKind:
        engine::log("FREEZE!!!");
        // freezeUsed stays set for the rest of the match, while freezeActive is cleared through
        // clearFreezeActive; add time splits its two flags the same way.
        freezeUsed = freezeActive = true;
        playSfx("sfx/fx_freeze.mp3");
        if (KEPBattleScene* battle = h ? h->getBattle() : nullptr) battle->monsterRetrieveFreeze();
        break;
    case kAddTimeKind:
        engine::log("ADD TIME!!!");
        addTimeUsed = addTimePending = true;
        break;
    case kScoreBoostKind:
        engine::log("SCORE BOOST!!!");
        scoreBoostUsed = true;
        playSfx("sfx/comboAddTime.mp3");
        break;
    default:
        // Leaves before markUsed, so an unknown kind is not used up.
        return;
    }
    button.markUsed();
}

// --- commands -------------------------------------------------------------------------

void KEPBoardNode::unglowAll() {
    for (auto& b : beads) b->removeGlow();
    removeAllSegments();
}

// Clears the whole board, special beads and any chain being drawn included, and refills it without
// damage or a change to the removed total.
void KEPBoardNode::randomizeBeads(float) {
    removeAllSegments();
    headBead.reset();
    arrDestroy = beads;
    removeBeadsFromBoard(false);
    generateNewBeads();
}

void KEPBoardNode::playHurryFx() { playSfx("sfx/vo_chibi_hurry.mp3"); }

void KEPBoardNode::playColourSound(int colour) {
    // The sounds are indexed by colour, 0 to 5; any other value, such as -1 for no colour, stays
    // silent.
    if (colour >= 0 && colour < int(std::size(kColourSounds))) playSfx(kColourSounds[colour]);
}

void KEPBoardNode::playSfx(const std::string& path) { engine::AudioEngine::instance().playEffect(path); }
