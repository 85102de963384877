// The stand-alone board host as a player meets it: the real first scene, the bot's chains,
// drawn frames, and every named picture, frame, font and sound present in the content.
#include <gtest/gtest.h>

#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "match/KEPBalancing.h"
#include "match/KEPBoardBot.h"
#include "match/KEPBoardHostLayer.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "support/HeadlessEngine.h"

namespace {

// Launches the real board host in a headless engine, plays it with injected touches, and checks
// the battle, the music and the content misses that result. findHost searches the running scene
// and gives null when it holds no host, so it must come after e.launch. playBotChain lets the
// beads come to rest and then drags the chain the bot picks. Each test builds its own engine and
// sets the seed or tutorial flags it depends on before launching.
KEPBoardHostLayer* findHost() {
    KEPBoardHostLayer* found = nullptr;
    engine::Director::instance().getRunningScene()->walk([&](engine::Node* n) {
        if (!found) found = dynamic_cast<KEPBoardHostLayer*>(n);
    });
    return found;
}

void playBotChain(engine::test::HeadlessEngine& e, KEPBoardNode* board) {
    // A touch on a moving bead starts no chain, so the drag waits for a resting board; the limit
    // of 120 steps keeps a board that never rests from hanging the test.
    for (int i = 0; i < 120 && board->isAnyBeadMoving(); ++i) e.step();
    auto chain = KEPBoardBot::longestChain(*board);
    // This guards chain[0] and chain.back() below against an empty chain. A fatal assertion leaves
    // only this helper, so the calling test still runs on.
    ASSERT_GE(chain.size(), 3u);
    e.touchDown(board->convertCoordToScenePos(chain[0].x, chain[0].y));
    for (size_t i = 1; i < chain.size(); ++i) e.touchMove(board->convertCoordToScenePos(chain[i].x, chain[i].y));
    e.touchUp(board->convertCoordToScenePos(chain.back().x, chain.back().y));
}

TEST(BoardHost, ChainsBecomeAttacksAndNoContentIsMissing) {
    engine::test::HeadlessEngine e;
    KEPRandom::setFixedSeed(3);
    e.launch();
    KEPBoardHostLayer* host = findHost();
    ASSERT_NE(host, nullptr);
    for (int round = 0; round < 5; ++round) {
        playBotChain(e, host->getBoard());
        e.advance(0.3f, true);
    }
    EXPECT_GE(host->chainsReported(), 5); // the first one is the tutorial chain; bombs may add waves
    // 7 + 4 * 3 = 19: seven beads for the tutorial chain and at least three for each of the four
    // chains after it.
    EXPECT_GE(host->getBoard()->removedCount(), 7 + 4 * 3);
    e.advance(3.0f); // the last monster reaction ends
    KEPBattleScene* battle = host->getBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_GT(battle->getScore(), 0);
    EXPECT_LT(battle->getMonsterHP(), KEPBalancing::singleton()->getMonsterHP(host->params().monsterId, 1, 1));
    for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
}

TEST(BoardHost, SameSeedSameBoard) {
    std::string boards[2];
    for (auto& out : boards) {
        engine::test::HeadlessEngine e;
        // With both tutorials marked as shown before launch, the first chain need not be the
        // tutorial's.
        engine::UserDefault::instance().setBoolForKey("tutorialBombShow", true);
        engine::UserDefault::instance().setBoolForKey("tutorialGameplayShow", true);
        // The seed is set again on each pass, so the second run draws the same random sequence as
        // the first.
        KEPRandom::setFixedSeed(42);
        e.launch();
        KEPBoardHostLayer* host = findHost();
        for (int round = 0; round < 3; ++round) playBotChain(e, host->getBoard());
        e.advance(1.0f);
        out = host->getBoard()->describeGrid();
    }
    EXPECT_EQ(boards[0], boards[1]);
}

} // namespace

TEST(BoardHost, TheChosenMatchReachesTheRulesTheStageAndTheBoard) {
    engine::test::HeadlessEngine e;
    engine::UserDefault::instance().setBoolForKey("tutorialBombShow", true);
    engine::UserDefault::instance().setBoolForKey("tutorialGameplayShow", true);
    MATCH_PARAMS params;
    params.chibiId = 7;
    params.dressId = 12;
    params.petId = 44;
    params.monsterId = 44;
    params.region = 5;
    params.level = 10;
    params.removeColour = true;
    // The 3 passed beside params is the value that returns below as the second argument of
    // getPetMultiplier.
    e.launch([params] { return KEPBoardHostLayer::scene(params, 3, true); });
    KEPBoardHostLayer* host = findHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(KEPBalancing::singleton()->getChibiEffect(), 7);
    EXPECT_EQ(KEPBalancing::singleton()->getActivatePetMultiplier(), KEPBalancing::singleton()->getPetMultiplier(44, 3));
    EXPECT_EQ(host->getBattle()->getMonsterHP(), KEPBalancing::singleton()->getMonsterHP(44, 5, 10));
    EXPECT_EQ(KEPGlobal::maxBeadsCol, 5);
    // One random fill could lack a colour by chance, so five fills are checked.
    for (int round = 0; round < 5; ++round) {
        host->getBoard()->randomizeBeads(0);
        EXPECT_EQ(host->getBoard()->describeGrid().find('5'), std::string::npos); // no yellow with five colours
    }
    for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
}

TEST(BoardHost, TheFourthLongChainStartsHappyTimeAndTheHostEndsItAfterTenSeconds) {
    engine::test::HeadlessEngine e;
    engine::UserDefault::instance().setBoolForKey("tutorialBombShow", true);
    engine::UserDefault::instance().setBoolForKey("tutorialGameplayShow", true);
    KEPRandom::setFixedSeed(5);
    e.launch();
    KEPBoardHostLayer* host = findHost();
    ASSERT_NE(host, nullptr);
    KEPBoardNode* board = host->getBoard();
    // Six blue beads along the bottom row, the rest tiled so that no other chain exists.
    BoardRules::ColourGrid layout;
    // Colours follow the parity of x and y: 2 for even/even, 3 for odd/even, 4 for even/odd, 5 for
    // odd/odd. Neighbours, diagonal ones included, differ in at least one parity and so never
    // match.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) layout[x][y] = 2 + (x % 2) + 2 * (y % 2);
    for (int x = 0; x < 6; ++x) layout[x][0] = 0;
    for (int chain = 0; chain < 4; ++chain) {
        EXPECT_FALSE(board->isHappyTime()) << chain;
        // The layout is handed over again for each chain, because the refill after a removal
        // leaves other beads in the bottom row.
        board->setNextLayout(layout);
        board->randomizeBeads(0);
        for (int i = 0; i < 120 && board->isAnyBeadMoving(); ++i) e.step();
        e.touchDown(board->convertCoordToScenePos(0, 0));
        for (int x = 1; x < 6; ++x) e.touchMove(board->convertCoordToScenePos(x, 0));
        e.touchUp(board->convertCoordToScenePos(5, 0));
        e.advance(1.0f);
    }
    EXPECT_TRUE(board->isHappyTime());
    auto lastMusic = [&] {
        std::string path;
        for (auto& ev : e.audio().events())
            if (ev.call == engine::RecordingAudioEngine::Call::PlayMusic) path = ev.path;
        return path;
    };
    EXPECT_EQ(lastMusic(), "bgm/BGM_Happy_Time.mp3");
    // The 1 s advanced after the fourth release plus these 9.5 s make 10.5 s, just past the ten
    // seconds.
    e.advance(9.5f);
    EXPECT_FALSE(board->isHappyTime());
    EXPECT_EQ(lastMusic(), "bgm/bgm_1.mp3");
}
