// The bead board in the headless engine, shared by the board and special-bead tests: a host
// that stands in for the match scene and records what the board tells it, and helpers that
// lay out boards, inject touches and settle the drops.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/KEPBalancing.h"
#include "match/KEPBattleScene.h"
#include "match/KEPBoardHost.h"
#include "match/KEPBoardNode.h"
#include "nodes/Layer.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "support/HeadlessEngine.h"

namespace board_test {

using BoardRules::Cell;
using BoardRules::ColourGrid;
using engine::RefPtr;
using engine::Vec2;

struct Report {
    int count;
    bool happyTime, scoreBoost, pink, purple;
};

struct HostSetup {
    bool freeze = false, addTime = false, scoreBoost = false; ///< power-ups bought
    bool stage = false; ///< a battle stage (chibi 1, pet 1, monster 1) beside the board
};

/// Stands in for the match scene: holds the board, forwards touches, records the calls.
class RecordingHost : public engine::Layer, public KEPBoardHost {
public:
    static RefPtr<engine::Scene> scene(RecordingHost** out, HostSetup setup) {
        auto s = engine::Scene::create();
        auto host = engine::createWith<RecordingHost>([&](RecordingHost& h) { return h.initWithSetup(setup); });
        *out = host.get();
        s->addChild(host);
        return s;
    }
    bool initWithSetup(HostSetup setup) {
        if (!Layer::init()) return false;
        auto& frames = engine::Director::instance().spriteFrameCache();
        for (const char* sheet : {"beads.plist", "bomb_area.plist", "bomb_hor.plist", "bomb_ver.plist", "rem_token.plist",
                                  "one_token.plist", "two_token.plist", "puff.plist"})
            frames.addSpriteFramesWithFile(sheet);
        board = KEPBoardNode::createBoardNode(setup.freeze, setup.addTime, setup.scoreBoost, 0);
        board->setBoardRect(0, 0, 640, 690);
        addChild(board, 1);
        if (setup.stage) addStage();
        setTouchEnabled(true);
        return true;
    }
    void addStage() {
        MATCH_PARAMS p;
        p.monsterId = 1;
        p.petId = 1;
        auto& frames = engine::Director::instance().spriteFrameCache();
        const int dressSet = KEPBalancing::singleton()->getDressIdForLoadAnimation(p.dressId);
        for (const std::string& sheet : {std::string("chibi/chibi1.plist"), "dress" + std::to_string(dressSet) + ".plist",
                                         std::string("pet1.plist"), std::string("monster1.plist")})
            frames.addSpriteFramesWithFile(sheet);
        KEPBalancing::singleton()->activateChibiAndPetEffect(p.chibiId, p.petId, 0);
        KEPBalancing::singleton()->activateDressEffect(p.dressId);
        battle = KEPBattleScene::createBattleScene(&p);
        addChild(battle, 2);
    }
    KEPBattleScene* getBattle() const override { return battle.get(); }
    bool onTouchBegan(engine::Touch* t) override { return board->onTouchBegan(t); }
    void onTouchMoved(engine::Touch* t) override { board->onTouchMoved(t); }
    void onTouchEnded(engine::Touch*) override { board->onTouchEnded(); }
    void playFxParticleBeadToChibi(int count, bool happyTime, bool scoreBoost, bool pink, bool purple) override {
        reports.push_back({count, happyTime, scoreBoost, pink, purple});
    }
    void doHappyTime() override { ++happyTimes; }
    void pauseForBombTutorial(bool paused) override { clockPauses.push_back(paused); }

    RefPtr<KEPBoardNode> board;
    RefPtr<KEPBattleScene> battle;
    std::vector<Report> reports;
    int happyTimes = 0;
    std::vector<bool> clockPauses;
};

/// Colours 2..5 tiled so that no two touching cells match, with room for the chains a case needs.
inline ColourGrid background() {
    ColourGrid g;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) g[x][y] = 2 + (x % 2) + 2 * (y % 2);
    return g;
}

class BoardTest : public ::testing::Test {
protected:
    void launch(bool tutorialsSeen, HostSetup setup = {}) {
        auto& settings = engine::UserDefault::instance();
        settings.setBoolForKey("tutorialBombShow", tutorialsSeen);
        settings.setBoolForKey("tutorialGameplayShow", tutorialsSeen);
        engine.launch([this, setup] { return RecordingHost::scene(&host, setup); });
        settle();
    }
    void useLayout(const ColourGrid& g) {
        board()->setNextLayout(g);
        board()->randomizeBeads(0);
        settle();
    }
    /// Steps until no bead moves, then one frame more (in which a combo pass may run).
    void settle() {
        for (int i = 0; i < 120 && board()->isAnyBeadMoving(); ++i) engine.step();
        engine.step();
    }
    KEPBoardNode* board() const { return host->board.get(); }
    /// The bead whose coordinate is the cell (the board's own grid is only rebuilt on touch).
    KEPBead* beadAt(Cell c) const {
        for (auto& b : board()->getBeads())
            if (b->getBeadCoord() == Vec2(float(c.x), float(c.y))) return b.get();
        return nullptr;
    }
    Vec2 centre(Cell c) const { return board()->convertCoordToScenePos(c.x, c.y); }

    /// Puts a finger on the first cell and drags through the centres of the others.
    void drag(const std::vector<Cell>& cells, bool release = true) {
        engine.touchDown(centre(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i) engine.touchMove(centre(cells[i]));
        if (release) engine.touchUp(centre(cells.back()));
    }
    void tap(Vec2 p) {
        engine.touchDown(p);
        engine.touchUp(p);
    }
    size_t chainLength() const { return board()->currentChain().size(); }
    size_t countNodes(const char* className) const {
        size_t n = 0;
        board()->walk([&](engine::Node* node) { n += std::string(node->className()) == className; });
        return n;
    }
    size_t segments() const { return countNodes("KEPLineFx"); }
    int removed() const {
        int n = 0;
        for (auto& r : host->reports) n += r.count;
        return n;
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::PlayEffect) out.push_back(e.path);
        return out;
    }

    void TearDown() override {
        // Every picture, frame and sound the board asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    engine::test::HeadlessEngine engine;
    RecordingHost* host = nullptr;
};

} // namespace board_test
