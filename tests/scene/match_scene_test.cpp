// The match scene from countdown to result: the clock and touches after the countdown, the
// light that carries each attack, happy time, and every way a match ends (win, loss, a last
// attack that wins and one that does not) with the one end-of-match request each sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "match/AttackTag.h"
#include "match/KEPBalancing.h"
#include "match/KEPBoardBot.h"
#include "match/KEPEffect.h"
#include "match/KEPGameOverScene.h"
#include "match/KEPGameScene.h"
#include "match/KEPOTOfferScene.h"
#include "match/MatchPictures.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

namespace {

using engine::RecordingAudioEngine;

// Seconds of game time a test steps to get past the countdown. The first test brackets the moment:
// touches are still off at 3.7 s and on at 4.2 s.
constexpr float kCountdown = 4.0f;

// Each test gets its own engine and recording transport, opens one match through open() and drives
// it by stepped time, so nothing waits on a real clock or a real server. Settings, connection and
// random source are singletons shared with other tests, which is why SetUp and TearDown put them
// into a known state.
class MatchScene : public ::testing::Test {
protected:
    // Runs before a test opens its match: the settings must be in place when the scene is built,
    // and seed 11 makes the board it deals repeatable.
    void SetUp() override {
        auto& settings = engine::UserDefault::instance();
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        KEPRandom::setFixedSeed(11);
    }
    // The connection is a singleton that outlives the fixture and may have been handed a pointer
    // to `http`, so it is reset here, while the members still exist.
    void TearDown() override {
        KEPConnect::singleton()->resetState();
        // Any picture, sound or other content looked up in vain during the test fails it.
        // ADD_FAILURE does not stop the loop, so one run lists each miss.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    /// Opens the match; `online` sends the requests to the recording transport.
    KEPGameScene* open(MATCH_PARAMS p, bool online = true) {
        // The transport has to be set before the scene is launched. With `online` false nothing is
        // handed to `http`, so endMatches() has nothing to report and the test must look at the
        // scene instead.
        if (online) {
            auto* connect = KEPConnect::singleton();
            connect->setHttpClient(&http);
            connect->setMode(KEPConnect::kOnline);
        }
        // The lambda owns a copy of the record; `mutable` keeps that copy non-const so that its
        // address can be passed to scene().
        e.launch([p]() mutable { return KEPGameScene::scene(&p); });
        KEPGameScene* found = nullptr;
        // Takes the first match node in the running scene's tree. The result is null when there is
        // none and is not owned by the caller, so it is good only while that scene lives.
        engine::Director::instance().getRunningScene()->walk([&](engine::Node* n) {
            if (!found) found = dynamic_cast<KEPGameScene*>(n);
        });
        return found;
    }
    // The monster id is the first of ten for the region: region 2 gives (2 - 1) * 10 + 1 = 11. A
    // region out of range gives an id out of range too (12 gives 111), so tests with such a region
    // set `monsterId` themselves.
    static MATCH_PARAMS params(int chibi = 1, int region = 1, int level = 1) {
        MATCH_PARAMS p;
        p.chibiId = chibi;
        p.petId = 1;
        p.region = region;
        p.level = level;
        p.monsterId = (region - 1) * 10 + 1;
        return p;
    }
    /// The end-of-match requests sent so far, as JSON bodies.
    std::vector<nlohmann::json> endMatches() const {
        // Picks the end-of-match requests out of whatever else was sent, in sending order. A body
        // that is not valid JSON makes parse() throw, which fails the test.
        std::vector<nlohmann::json> out;
        for (auto& s : http.sent)
            if (s.request.url.find("/endmatch.php") != std::string::npos) out.push_back(nlohmann::json::parse(s.request.body));
        return out;
    }
    // Answers the newest request whatever it is, so a test first checks that the end of the match
    // has been sent. With nothing sent, the unsigned `size() - 1` would wrap round to a huge
    // index.
    void acceptLastRequest() { http.reply(http.sent.size() - 1, R"({"code":200})"); }
    /// Attacks until the monster is down to `fraction` of its hit points or below.
    void wearDown(KEPGameScene* s, float fraction, int beads = 12) {
        // The fraction is of the hit points at the time of the call. Attacks are whole steps and
        // can overshoot, so tests that need the monster alive use 3 beads in place of 12 and then
        // assert that it still stands. Every attack also steps half a second of the match clock;
        // the limit of 400 ends the loop if attacks stop doing damage.
        KEPBattleScene* b = s->getBattle();
        const int full = b->getMonsterHP();
        for (int i = 0; i < 400 && b->getMonsterHP() > full * fraction; ++i) {
            b->charaAttack(beads, false, false, false, false);
            e.advance(0.5f);
        }
    }
    /// The one-time offer over a lost match, closed without buying; false when none is up.
    bool closeOffer(KEPGameScene* s) {
        KEPOTOfferScene* offer = nullptr;
        s->walk([&](engine::Node* n) {
            if (!offer) offer = dynamic_cast<KEPOTOfferScene*>(n);
        });
        // An offer that is in the tree but hidden counts as none, so the result tells whether the
        // player would have seen one.
        if (!offer || !offer->isVisible()) return false;
        offer->onTapClose();
        return true;
    }
    /// Runs the clock out (the stepped frames of the whole match length).
    void runClockOut() { e.advance(float(KEPBalancing::singleton()->getGameDuration()) + 1.0f); }
    std::string lastMusic() const {
        // Each later music event overwrites the path, leaving the last one started; it stays empty
        // when no music has played.
        std::string path;
        for (auto& ev : e.audio().events())
            if (ev.call == RecordingAudioEngine::Call::PlayMusic) path = ev.path;
        return path;
    }
    bool played(const std::string& effect) const {
        for (auto& ev : e.audio().events())
            if (ev.call == RecordingAudioEngine::Call::PlayEffect && ev.path == effect) return true;
        return false;
    }

    static std::string background(int region) { return "UI/gamefield/battle_bg_" + std::to_string(region) + ".png"; }
    static bool decoded(const std::string& picture) {
        return engine::Director::instance().textureCache().contains(picture);
    }
    // A set, so that two decodes of the same pictures compare equal whatever order they happened
    // in.
    static std::set<std::string> decodedNames() {
        const auto names = engine::Director::instance().textureCache().names();
        return {names.begin(), names.end()};
    }
    /// The region backgrounds the match shows (visible children with a background picture).
    static std::vector<std::string> shownBackgrounds(const KEPGameScene* s) {
        // Looks at the direct children and skips hidden ones. Comparing the result with a
        // one-element vector therefore checks both that the right background is up and that no
        // second one shows with it.
        std::vector<std::string> out;
        for (const auto& child : s->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite && sprite->isVisible() && sprite->getPictureName().find("battle_bg_") != std::string::npos)
                out.push_back(sprite->getPictureName());
        }
        return out;
    }

    // Members are destroyed in reverse order, so `http` goes before the engine and its scenes;
    // TearDown has reset the connection by then.
    engine::test::HeadlessEngine e;
    engine::test::RecordingHttpClient http;
};

TEST_F(MatchScene, TheCountdownHoldsTouchesAndClockThenTheRegionMusicStarts) {
    // Opening a match counts one more use of its chibi, so a stored 2 for chibi 4 must read 3
    // right after the scene is built.
    engine::UserDefault::instance().setIntegerForKey("NUM_CHIBI4", 2);
    KEPGameScene* s = open(params(4, 5, 3), false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("NUM_CHIBI4", 0), 3);
    EXPECT_TRUE(played("sfx/vo_chibi_321.mp3"));
    EXPECT_FALSE(s->areTouchesEnabled());
    EXPECT_EQ(s->getBackgroundIndex(), 5);
    // The board is already dealt during the countdown. Its text is kept to show at the end that
    // neither the countdown nor the running clock changes it when nobody touches it.
    const std::string before = s->getBoard()->describeGrid();
    e.advance(kCountdown - 0.3f); // the countdown starts as the opening fade ends
    EXPECT_FALSE(s->areTouchesEnabled());
    EXPECT_EQ(s->getTimeBar()->getElapsed(), 0.0f);
    e.advance(0.5f);
    EXPECT_TRUE(s->areTouchesEnabled());
    EXPECT_EQ(lastMusic(), "bgm/bgm_5.mp3");
    // The clock started somewhere between 3.7 s and 4.2 s, so at 6.2 s it should show between 2.0
    // and 2.5; the limit of 1.5 leaves room.
    e.advance(2.0f);
    EXPECT_GT(s->getTimeBar()->getElapsed(), 1.5f);
    EXPECT_EQ(s->getBoard()->describeGrid(), before);
}

TEST_F(MatchScene, TheRecordReachesTheRulesTheStageAndTheBoard) {
    // The values differ from those of params() so that each one can be recognised where it
    // arrives: the chibi effect, the multiplier of pet 44 at its level, and the hit points of
    // monster 44 for region 5, level 10.
    MATCH_PARAMS p = params(7, 5, 10);
    p.dressId = 12;
    p.petId = 44;
    p.monsterId = 44;
    p.removeColour = true;
    KEPGameScene* s = open(p, false);
    auto* rules = KEPBalancing::singleton();
    EXPECT_EQ(rules->getChibiEffect(), 7);
    EXPECT_EQ(rules->getActivatePetMultiplier(), rules->getPetMultiplier(44, KEPConnect::singleton()->getPetLevel(44)));
    EXPECT_EQ(s->getBattle()->getMonsterHP(), rules->getMonsterHP(44, 5, 10));
    EXPECT_EQ(KEPGlobal::maxBeadsCol, 5);
    // A single deal might lack the removed colour by chance, so the board is dealt five times and
    // the digit 5 must be absent from each.
    for (int round = 0; round < 5; ++round) {
        s->getBoard()->randomizeBeads(0);
        EXPECT_EQ(s->getBoard()->describeGrid().find('5'), std::string::npos); // no yellow with five colours
    }
}

TEST_F(MatchScene, ARegionOutsideTheNineIsKeptAsNoneAndLooksLikeTheFirst) {
    // Region 12 would make params() compute monster 111, so a real monster is put in; the region
    // is then the one value out of range. It is stored as 0 while the background falls back to 1.
    MATCH_PARAMS p = params(1, 12);
    p.monsterId = 1;
    KEPGameScene* s = open(p, false);
    EXPECT_EQ(s->getRegion(), 0);
    EXPECT_EQ(s->getBackgroundIndex(), 1);
    e.advance(kCountdown + 1.0f);
    EXPECT_TRUE(s->areTouchesEnabled());
}

TEST_F(MatchScene, TheLightCarriesTheAttackFlagsInItsTagAndLandsAsAnAttack) {
    KEPGameScene* s = open(params(3), false); // chibi 3 adds one bead to every attack
    e.advance(kCountdown);
    const int scoreBefore = s->getBattle()->getScore();
    // The bead count passed is 6, and chibi 3 adds one, so the tag must decode to 7 with the four
    // flags unchanged and in the same order.
    s->playFxParticleBeadToChibi(6, true, true, false, true);
    KEPEffect* light = nullptr;
    s->walk([&](engine::Node* n) {
        // Battle effects are KEPEffect nodes too; the parent check leaves just those hung directly
        // on the match, which is where the light flies.
        if (auto* fx = dynamic_cast<KEPEffect*>(n); fx && n->getParent() == s) light = fx;
    });
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(AttackTag::decode(light->getTag()), (AttackReport{7, true, true, false, true}));
    // One second is enough for the light to land. Both halves matter: the node must be gone, and
    // the score must have risen through the attack its tag describes.
    e.advance(1.0f);
    s->walk([&](engine::Node* n) { EXPECT_FALSE(dynamic_cast<KEPEffect*>(n) && n->getParent() == s); });
    EXPECT_GT(s->getBattle()->getScore(), scoreBefore);
}

TEST_F(MatchScene, HappyTimeStepsTheBackgroundsAndEndsBackInTheRegion) {
    KEPGameScene* s = open(params(1, 2), false);
    e.advance(kCountdown);
    EXPECT_EQ(shownBackgrounds(s), std::vector<std::string>{background(2)});
    // Backgrounds are decoded when first shown, so before happy time just the match's own region,
    // 2, may be in the cache.
    for (int region : {1, 3, 9}) EXPECT_FALSE(decoded(background(region))) << "region " << region << " is not shown yet";
    s->doHappyTime();
    EXPECT_EQ(lastMusic(), "bgm/BGM_Happy_Time.mp3");
    // The first step comes at 0.5 s. The extra 0.05 s keeps this and the later half-second samples
    // just after a step instead of on its edge.
    e.advance(0.55f);
    EXPECT_EQ(s->getBackgroundIndex(), 3);
    EXPECT_EQ(shownBackgrounds(s), std::vector<std::string>{background(3)});
    EXPECT_FALSE(decoded(background(4)));
    // Starts from background 3, so seven more steps pass 9 and wrap to 1, skipping none. The
    // one-element comparison shows that each step also hides the background before it.
    for (int region : {4, 5, 6, 7, 8, 9, 1}) { // a step every half second, round to 1
        e.advance(0.5f);
        EXPECT_EQ(s->getBackgroundIndex(), region);
        EXPECT_EQ(shownBackgrounds(s), std::vector<std::string>{background(region)});
    }
    s->stopHappyTime();
    EXPECT_EQ(s->getBackgroundIndex(), 2);
    EXPECT_EQ(shownBackgrounds(s), std::vector<std::string>{background(2)});
    EXPECT_FALSE(s->getBoard()->isHappyTime());
    EXPECT_EQ(lastMusic(), "bgm/bgm_2.mp3");
    // A second would be time for two more steps, so a background still at 2 shows that the
    // stepping really stopped.
    e.advance(1.0f);
    EXPECT_EQ(s->getBackgroundIndex(), 2);
    s->doHappyTime(); // a second happy time shows the backgrounds built in the first
    e.advance(0.55f);
    EXPECT_EQ(shownBackgrounds(s), std::vector<std::string>{background(3)});
}

// The preload decodes what building the match decodes up to its first drawn frame, no more
// (not happy time's other backgrounds) and no less, and leaves the frames of the screen that
// is still up alone.
TEST_F(MatchScene, ThePreloadDecodesWhatTheMatchShowsFirst) {
    // Three records take different paths through the picture choice: a plain match, one with
    // dress, pet, monster and both flags set, and one whose region falls back to the first.
    MATCH_PARAMS dressed = params(7, 5, 10);
    dressed.dressId = 12;
    dressed.petId = 44;
    dressed.monsterId = 44;
    dressed.removeColour = dressed.freeze = true;
    MATCH_PARAMS outside = params(2, 12);
    outside.monsterId = 1;
    e.launch([] { return engine::Scene::create(); });
    auto& director = engine::Director::instance();
    for (const MATCH_PARAMS& p : {params(1, 2), dressed, outside}) {
        SCOPED_TRACE(testing::Message() << "chibi " << p.chibiId << " region " << p.region);
        // The previous case's match must be off the screen before the caches are emptied;
        // otherwise pictures it still uses could be decoded again and counted for this case.
        director.replaceScene(engine::Scene::create());
        e.step();
        director.textureCache().removeAll();
        director.spriteFrameCache().removeSpriteFrames();
        director.spriteFrameCache().addSpriteFramesWithFile("beads.plist"); // the screen before the match
        const size_t framesBefore = director.spriteFrameCache().size();
        KEPGameScene::preloadTextures(p);
        // The preload spreads its decoding over frames, so it needs several steps to finish before
        // the names are collected.
        e.step(60); // a share each frame
        EXPECT_EQ(director.spriteFrameCache().size(), framesBefore);
        const std::set<std::string> preloaded = decodedNames();

        // The cache is emptied again so that the second set holds what building the match decodes
        // by itself, not what the preload left behind.
        director.textureCache().removeAll();
        MATCH_PARAMS record = p;
        director.replaceScene(KEPGameScene::scene(&record));
        // Equality checks both directions: a picture missing from the preload would stall the
        // opening, and an extra one would be decoded for nothing. It is compared before the next
        // step, which could decode more.
        EXPECT_EQ(preloaded, decodedNames());
        e.step(1, true);
    }
}

TEST_F(MatchScene, ThePreloadEndsWithTheScreenThatAskedForIt) {
    e.launch([] { return engine::Scene::create(); });
    auto& director = engine::Director::instance();
    director.textureCache().removeAll();
    KEPGameScene::preloadTextures(params(1, 4));
    EXPECT_EQ(director.textureCache().size(), 0u) << "nothing decodes before the screen's next frame";
    // The screen is replaced before it has had a single frame. Ten steps under the new scene
    // decode nothing, so the preload's work is tied to the scene that was running when it was
    // asked for.
    director.replaceScene(engine::Scene::create());
    e.step(10);
    EXPECT_EQ(director.textureCache().size(), 0u);
}

// The battle effects' later pictures are left out of the build and decode during the countdown.
TEST_F(MatchScene, TheEffectPicturesDecodeDuringTheCountdown) {
    open(params(1, 3), false);
    EXPECT_TRUE(decoded("hd/new_book0.png"));
    EXPECT_FALSE(decoded("hd/new_book15.png"));
    e.advance(kCountdown);
    for (const std::string& picture : MatchPictures::effectFrames()) EXPECT_TRUE(decoded(picture)) << picture;
}

TEST_F(MatchScene, AWonMatchSendsWinOnceAndShowsTheWinPanel) {
    KEPGameScene* s = open(params(1, 2, 4));
    e.advance(kCountdown);
    // Fraction 0 attacks until no hit points are left. The defeat alone does not end the match
    // here; the clock still has to run out.
    wearDown(s, 0);
    ASSERT_TRUE(s->getBattle()->isMonsterDefeated());
    runClockOut();
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], "win");
    // Region 2, level 4 is reported as (2 - 1) * 10 + 4 = 14.
    EXPECT_EQ(sent[0]["level_complete"], 14);
    EXPECT_EQ(sent[0]["monster_id"], 11);
    EXPECT_EQ(sent[0]["score"], s->getBattle()->getScore());
    EXPECT_FALSE(sent[0].contains("one_time_offer"));
    EXPECT_FALSE(s->isRescueUsed());
    // The panel waits for the server: it is null while the request is open and appears after the
    // accepted reply.
    EXPECT_EQ(s->getResult(), nullptr);
    acceptLastRequest();
    e.advance(0.5f);
    ASSERT_NE(s->getResult(), nullptr);
    EXPECT_TRUE(s->isWin());
    EXPECT_FALSE(s->getBoard()->isVisible());
    EXPECT_FALSE(s->getTimeBar()->isVisible());
    s->gameOver(true); // a late call changes nothing
    EXPECT_EQ(endMatches().size(), 1u);
}

TEST_F(MatchScene, ALostMatchWithoutRescueSendsLoseWithAtLeastFivePoints) {
    KEPGameScene* s = open(params(1));
    e.advance(kCountdown);
    // No attack was made, so the 5 points sent below are the minimum, not a score that was earned.
    runClockOut();
    EXPECT_TRUE(endMatches().empty()) << "the one-time offer comes first";
    ASSERT_TRUE(closeOffer(s));
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], "lose");
    EXPECT_EQ(sent[0]["score"], 5);
    // The rescue counts as used once the offer has been shown, even though it was closed without
    // buying.
    EXPECT_TRUE(s->isRescueUsed());
    EXPECT_FALSE(s->areTouchesEnabled());
    acceptLastRequest();
    e.advance(0.5f);
    ASSERT_NE(s->getResult(), nullptr);
    EXPECT_FALSE(s->isWin());
}

// A chain released just before the clock ran out decides the match once its light has landed
// and the monster has taken the hit.
TEST_F(MatchScene, TheEndingWaitsForAttacksStillUnderWay) {
    KEPGameScene* s = open(params(1));
    e.advance(kCountdown);
    wearDown(s, 0.2f, 3);
    ASSERT_FALSE(s->getBattle()->isMonsterDefeated());
    // The light must be launched before gameOver() is called. At that moment the monster still
    // stands, so deciding at once would give a loss; the five seconds below let the 40-bead attack
    // land and turn it into a win.
    s->playFxParticleBeadToChibi(40, false, false, false, false);
    s->gameOver(false); // as the clock does when it runs out now
    EXPECT_FALSE(s->areTouchesEnabled());
    EXPECT_TRUE(endMatches().empty());
    e.advance(5.0f);
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], "win");
    EXPECT_EQ(sent[0]["score"], s->getBattle()->getScore());
    EXPECT_FALSE(s->isRescueUsed());
}

TEST_F(MatchScene, AChainHeldWhenTheMatchEndsIsDroppedOnRelease) {
    KEPGameScene* s = open(params(1));
    e.advance(kCountdown);
    KEPBoardNode* board = s->getBoard();
    const auto chain = KEPBoardBot::longestChain(*board);
    // Guards the indexing of the first two beads below. The finger goes down on one and moves to
    // the other, and is still down when the match ends.
    ASSERT_GE(chain.size(), 3u);
    e.touchDown(board->convertCoordToScenePos(chain[0].x, chain[0].y));
    e.touchMove(board->convertCoordToScenePos(chain[1].x, chain[1].y));
    ASSERT_EQ(board->currentChain().size(), 2u);
    s->gameOver(false);
    e.touchUp(board->convertCoordToScenePos(chain[1].x, chain[1].y));
    EXPECT_TRUE(board->currentChain().empty());
    EXPECT_EQ(board->removedCount(), 0) << "nothing is removed after the end";
}

TEST_F(MatchScene, AFailedResultShowsNoResultAndLeavesForTheConnectionErrorScene) {
    // The failed reply makes the director leave this scene, so the reference keeps the match alive
    // for the checks that follow.
    engine::RefPtr<KEPGameScene> s(open(params(1)));
    e.advance(kCountdown);
    runClockOut();
    ASSERT_TRUE(closeOffer(s.get()));
    ASSERT_EQ(endMatches().size(), 1u);
    // The third argument marks the request as failed in transport, unlike a reply that carries an
    // error code.
    http.reply(http.sent.size() - 1, "", false);
    e.advance(1.0f);
    EXPECT_EQ(s->getResult(), nullptr);
    EXPECT_FALSE(s->areTouchesEnabled());
    bool errorShown = false;
    engine::Director::instance().getRunningScene()->walk(
        [&](engine::Node* n) { errorShown = errorShown || std::string(n->className()) == "KEPConnErrorScene"; });
    EXPECT_TRUE(errorShown);
}

// Chibi 6 may get a last attack; it wins only if it takes the monster's last hit points, and a
// lost one leads to the one-time offer, then to the loss.
class LastAttack : public MatchScene, public ::testing::WithParamInterface<std::pair<float, const char*>> {};

TEST_P(LastAttack, DecidesTheResult) {
    const auto [woreDownTo, result] = GetParam();
    KEPGameScene* s = open(params(6));
    e.advance(kCountdown);
    // At 1.0 the monster is left untouched, which is the losing case.
    if (woreDownTo < 1.0f) wearDown(s, woreDownTo, 3);
    ASSERT_FALSE(s->getBattle()->isMonsterDefeated());
    // The chance is granted when `lrand48() % 100` is below 20. Finding a seed uses up its first
    // draw, so the seed is set again afterwards and gameOver() gets that same draw. Nothing that
    // draws may come between the two calls.
    long seed = 1; // one whose next draw grants the chance
    for (;; ++seed) {
        srand48(seed);
        if (lrand48() % 100 < 20) break;
    }
    srand48(seed);
    s->gameOver(false);
    EXPECT_FALSE(s->areTouchesEnabled());
    // The attack is still playing after 7 s and has been decided by 8 s.
    e.advance(7.0f);
    EXPECT_TRUE(endMatches().empty());
    EXPECT_TRUE(played("sfx/vo_chibi_lastattack.mp3"));
    e.advance(1.0f);
    const bool lost = std::string(result) == "lose";
    EXPECT_EQ(s->isRescueUsed(), lost);
    // A lost attack brings up the offer, and the loss is sent once it is closed. A winning one
    // shows no offer, so closeOffer() must return false and the request is already out.
    EXPECT_EQ(closeOffer(s), lost);
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], result);
}

INSTANTIATE_TEST_SUITE_P(MatchScene, LastAttack,
                         ::testing::Values(std::make_pair(1.0f, "lose"), std::make_pair(0.12f, "win")));

TEST(MatchSceneSeed, TheSameSeedAndChainsGiveTheSameBoard) {
    // Each pass builds and destroys its own engine and sets the seed before the match is made, so
    // the two passes share nothing but the inputs. That is why this test does not use the fixture.
    std::string boards[2];
    for (auto& out : boards) {
        engine::test::HeadlessEngine e;
        engine::UserDefault::instance().setBoolForKey("tutorialBombShow", true);
        engine::UserDefault::instance().setBoolForKey("tutorialGameplayShow", true);
        KEPRandom::setFixedSeed(42);
        MATCH_PARAMS p;
        p.petId = 1;
        p.monsterId = 1;
        e.launch([p]() mutable { return KEPGameScene::scene(&p); });
        KEPGameScene* s = nullptr;
        engine::Director::instance().getRunningScene()->walk([&](engine::Node* n) {
            if (!s) s = dynamic_cast<KEPGameScene*>(n);
        });
        e.advance(kCountdown);
        KEPBoardNode* board = s->getBoard();
        for (int round = 0; round < 3; ++round) {
            // A chain read while beads are falling would point at cells that change before the
            // touch arrives. The limit of 120 steps keeps a board that never settles from hanging
            // the test.
            for (int i = 0; i < 120 && board->isAnyBeadMoving(); ++i) e.step();
            auto chain = KEPBoardBot::longestChain(*board);
            ASSERT_GE(chain.size(), 3u);
            e.touchDown(board->convertCoordToScenePos(chain[0].x, chain[0].y));
            // The touch went down on bead 0, so the moves begin at 1 and visit each bead in chain
            // order, ending where the finger is lifted.
            for (size_t i = 1; i < chain.size(); ++i) e.touchMove(board->convertCoordToScenePos(chain[i].x, chain[i].y));
            e.touchUp(board->convertCoordToScenePos(chain.back().x, chain.back().y));
        }
        e.advance(1.0f);
        out = board->describeGrid();
        KEPConnect::singleton()->resetState();
    }
    EXPECT_EQ(boards[0], boards[1]);
}

} // namespace
