// The tutorial overlay in the headless engine: every named set turned page by page with taps
// and the back key, neither reaching the scene below while a page is open, the fade-in of the
// diary's first pages, what each set's end does to the clock and the flags; and a first match
// on a fresh data folder taught by the gameplay and bomb pages, which ends when its clock runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "director/Director.h"
#include "match/BoardRules.h"
#include "match/KEPBalancing.h"
#include "match/KEPBoardHost.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPTutorial.h"
#include "progression/TutorialPages.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::RefPtr;
using engine::Vec2;
using engine::test::HeadlessEngine;

const char* const kSeenKeys[] = {"tutorialBombShow", "tutorialGameplayShow"};

void expectNoMissingContent() {
    for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
}

/// The scene under an overlay: counts the touches and back keys that reach it and records the
/// clock holds the overlay releases.
class Below : public engine::Layer, public KEPBoardHost {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        holder = engine::Node::create(); // stands in for the board between the overlay and the host
        addChild(holder);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    void keyBackClicked() override { ++backKeys; }
    void playFxParticleBeadToChibi(int, bool, bool, bool, bool) override {}
    void pauseForBombTutorial(bool paused) override { clock.push_back(paused); }

    RefPtr<engine::Node> holder;
    int touches = 0, backKeys = 0;
    std::vector<bool> clock;
};

struct SetCase {
    const char* name;
    int pages;
    bool fadesIn;      ///< the first page fades in after a pause
    bool resumesClock; ///< the end starts the match clock again
    bool marksSeen;    ///< the end sets "tutorialBombShow" and "tutorialGameplayShow"
};

const SetCase kSets[] = {
    {"worldmap", 2, false, false, false},  {"regionmap", 2, false, false, false}, {"preparation", 13, false, false, false},
    {"choosechibi", 2, false, false, false}, {"result", 2, false, false, false},  {"sleepingchibi", 3, false, false, false},
    {"revive", 3, false, false, false},    {"gameplay", 6, false, true, false},  {"bomb", 3, false, true, true},
    {"diaries", 5, true, false, false},    {"boutique", 1, true, false, false},  {"wardrobe", 1, true, false, false},
    {"no such set", 0, false, false, false},
};

int visiblePage(const KEPTutorial& t) {
    int shown = -1;
    for (int i = 0; i < t.getPageCount(); ++i)
        if (t.getPage(i)->isVisible()) {
            if (shown >= 0) return -2; // more than one
            shown = i;
        }
    return shown;
}

TEST(TutorialOverlay, EverySetTurnsPageByPageAndKeepsTheSceneBelowOutUntilItEnds) {
    const Vec2 bombAt(400, 282);
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.name);
        HeadlessEngine e;
        Below* below = nullptr;
        e.launch([&] {
            auto scene = engine::Scene::create();
            auto layer = engine::createWith<Below>([](Below& b) { return b.init(); });
            below = layer.get();
            scene->addChild(layer);
            return scene;
        });
        auto tutorial = KEPTutorial::create();
        tutorial->show(c.name, bombAt);
        below->holder->addChild(tutorial, 9999);

        ASSERT_EQ(tutorial->getPageCount(), c.pages);
        if (c.pages > 0) {
            EXPECT_EQ(visiblePage(*tutorial), 0);
            const TutorialPages::Set* set = TutorialPages::find(c.name);
            EXPECT_EQ(tutorial->getPage(0)->getPosition(), set->atShowPoint ? bombAt : set->pages[0].at);
            EXPECT_EQ(tutorial->getPage(0)->getOpacity(), c.fadesIn ? 0 : 255);
            e.advance(TutorialPages::kFadeInDelay + TutorialPages::kFadeInTime + 0.05f);
            EXPECT_EQ(tutorial->getPage(0)->getOpacity(), 255);
        }
        // Every other page is turned by the back key.
        const int turns = std::max(c.pages, 1);
        for (int i = 1; i <= turns; ++i) {
            if (i % 2 == 0) {
                engine::Director::instance().queueBackKey();
                e.step();
            } else {
                e.touchDown({320, 480});
                e.touchUp({320, 480});
            }
            EXPECT_EQ(below->touches, 0) << "turn " << i;
            EXPECT_EQ(below->backKeys, 0) << "turn " << i;
            if (i < turns) {
                EXPECT_TRUE(tutorial->isShowing());
                EXPECT_EQ(visiblePage(*tutorial), i);
                EXPECT_TRUE(below->clock.empty());
            }
        }
        EXPECT_FALSE(tutorial->isShowing());
        EXPECT_EQ(visiblePage(*tutorial), -1) << "nothing left on screen";
        EXPECT_EQ(below->clock, c.resumesClock ? std::vector<bool>{false} : std::vector<bool>{});
        const engine::UserDefault flushed(e.dir().file("settings.txt"));
        for (const char* key : kSeenKeys) {
            EXPECT_EQ(engine::UserDefault::instance().getBoolForKey(key, false), c.marksSeen) << key;
            EXPECT_EQ(flushed.getBoolForKey(key, false), c.marksSeen) << key;
        }
        // Afterwards the scene gets its touches and the back key again.
        e.touchDown({320, 480});
        e.touchUp({320, 480});
        engine::Director::instance().queueBackKey();
        e.step();
        EXPECT_EQ(below->touches, 1);
        EXPECT_EQ(below->backKeys, 1);
        EXPECT_EQ(below->clock.size(), c.resumesClock ? 1u : 0u) << "the end is run once";
        expectNoMissingContent();
    }
}

// --- a first match on a fresh data folder -----------------------------------------------------

constexpr float kCountdown = 4.0f;

KEPGameScene* openMatch(HeadlessEngine& e) {
    e.launch([] {
        MATCH_PARAMS p;
        p.chibiId = 1;
        p.petId = 1;
        p.region = 1;
        p.level = 1;
        p.monsterId = 1;
        return KEPGameScene::scene(&p);
    });
    KEPGameScene* found = nullptr;
    engine::Director::instance().getRunningScene()->walk([&](engine::Node* n) {
        if (!found) found = dynamic_cast<KEPGameScene*>(n);
    });
    return found;
}

/// The overlay showing among `parent`'s children, or null.
KEPTutorial* openTutorial(engine::Node* parent) {
    for (auto& child : parent->getChildren())
        if (auto* t = dynamic_cast<KEPTutorial*>(child.get()); t && t->isShowing()) return t;
    return nullptr;
}

void tap(HeadlessEngine& e, int times) {
    for (int i = 0; i < times; ++i) {
        e.touchDown({320, 480});
        e.touchUp({320, 480});
    }
}

std::string layoutRows(const BoardRules::ColourGrid& g) {
    std::string out;
    for (int y = 6; y >= 0; --y) {
        for (int x = 0; x < 7; ++x) out += char('0' + g[size_t(x)][size_t(y)]);
        out += '\n';
    }
    return out;
}

TEST(FirstMatch, TheGameplayPagesThenTheClockThenTheEndWhetherOrNotABombWasMade) {
    for (bool drawChain : {false, true}) {
        SCOPED_TRACE(drawChain ? "the hand's chain drawn" : "nothing drawn");
        KEPConnect::singleton()->resetState(); // offline
        HeadlessEngine e;
        KEPGameScene* s = openMatch(e);
        ASSERT_NE(s, nullptr);
        KEPTimeBar* bar = s->getTimeBar();
        KEPBoardNode* board = s->getBoard();
        e.advance(kCountdown);
        KEPTutorial* pages = openTutorial(s);
        ASSERT_NE(pages, nullptr) << "the gameplay pages";
        EXPECT_EQ(pages->getZOrder(), 9999);
        EXPECT_EQ(pages->getPageCount(), 6);
        e.advance(2);
        EXPECT_EQ(bar->getElapsed(), 0.0f) << "the clock waits for the pages";
        std::string tutorialBoard = board->describeGrid();
        EXPECT_EQ(tutorialBoard, layoutRows(BoardRules::tutorialLayout()));

        // The fifth tap shows the hand, moving from the chain's first bead down its diagonal.
        tap(e, 5);
        ASSERT_NE(pages->getHand(), nullptr);
        EXPECT_TRUE(pages->getHand()->isVisibleInTree());
        const auto& path = TutorialPages::handPath();
        const float twoFrames = 2 * TutorialPages::kHandSpeed * HeadlessEngine::kFrame; // the tap's own frames
        EXPECT_LE(pages->getHand()->getPosition().distance(path[0]), twoFrames);
        e.advance(path[1].distance(path[0]) / TutorialPages::kHandSpeed / 2);
        EXPECT_LE(pages->getHand()->getPosition().distance(board->convertCoordToScenePos(2, 4)), twoFrames);
        EXPECT_EQ(board->removedCount(), 0) << "the taps drew nothing";
        EXPECT_EQ(board->describeGrid(), tutorialBoard);

        tap(e, 1);
        EXPECT_FALSE(pages->isShowing());
        EXPECT_FALSE(pages->getHand()->isVisibleInTree());
        e.advance(1);
        EXPECT_NEAR(bar->getElapsed(), 1.0f, 0.05f) << "the clock runs once the pages are gone";
        for (const char* key : kSeenKeys) EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey(key, false)) << key;

        if (drawChain) {
            // The hand's path: (0, 6) down the diagonal to (4, 2), then down to (4, 0).
            const BoardRules::Cell chain[] = {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}};
            EXPECT_EQ(board->convertCoordToScenePos(0, 6), path[0]);
            EXPECT_EQ(board->convertCoordToScenePos(4, 2), path[1]);
            EXPECT_EQ(board->convertCoordToScenePos(4, 0), path[2]);
            e.touchDown(path[0]);
            for (auto c : chain) e.touchMove(board->convertCoordToScenePos(c.x, c.y));
            e.touchUp(path[2]);
            EXPECT_EQ(board->removedCount(), 7) << "the locked first chain is taken";
            KEPTutorial* bombPages = openTutorial(board);
            ASSERT_NE(bombPages, nullptr) << "its bomb opens the bomb pages";
            EXPECT_EQ(bombPages->getPage(0)->getPosition(), path[2] + Vec2(0, 140));
            const float held = bar->getElapsed();
            e.advance(2);
            EXPECT_EQ(bar->getElapsed(), held);
            tap(e, 3);
            for (const char* key : kSeenKeys) EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey(key, false)) << key;
        }

        // Nobody sets the bomb off; the clock runs out and the match is over.
        const float duration = float(KEPBalancing::singleton()->getGameDuration());
        for (int i = 0; i < 200 && bar->isClockRunning(); ++i) e.advance(1);
        EXPECT_EQ(bar->getElapsed(), duration);
        EXPECT_FALSE(s->areTouchesEnabled()) << "game over";
        KEPConnect::singleton()->resetState();
        expectNoMissingContent();
    }
}

} // namespace
