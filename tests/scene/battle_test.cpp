// The battle stage in the headless engine: its layout, attacks reaching the monster in
// batches over the animations, the defeat, the chibi colour bonuses, the last attack and the
// kill-monster sequence, the freeze and bomb pictures, and the final poses.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/KEPBalancing.h"
#include "match/KEPBattleScene.h"
#include "platform/ContentMisses.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using engine::Vec2;

namespace {

constexpr int kHP = 2200; // monster 1 at region 1, level 1

// The defaults give the monster that kHP belongs to; level, dress and pet are the same in all
// tests here.
MATCH_PARAMS params(int chibi = 1, int monster = 1, int region = 1) {
    MATCH_PARAMS p;
    p.monsterId = monster;
    p.region = region;
    p.level = 1;
    p.chibiId = chibi;
    p.dressId = 0;
    p.petId = 1;
    return p;
}

/// One engine running the stage alone, with the sheets its host loads and the match's
/// chibi, pet (level 0: no pet bonus) and dress active in the rules.
struct Stage {
    // Builds the scene inside the launch callback. The callback captures p by reference and passes
    // its address on, so it must run before this constructor returns.
    explicit Stage(MATCH_PARAMS p) {
        engine.launch([&] {
            auto& frames = engine::Director::instance().spriteFrameCache();
            frames.removeSpriteFrames();
            const int set = KEPBalancing::singleton()->getDressIdForLoadAnimation(p.dressId);
            // The numbers select the files: chibi 3 against monster 44 with pet 1 loads chibi3,
            // the dress set, pet1, monster44 and also pet44, the pet sheet with the monster's
            // number.
            for (const std::string& sheet : {"chibi/chibi" + std::to_string(p.chibiId) + ".plist", "dress" + std::to_string(set) + ".plist",
                                             "pet" + std::to_string(p.petId) + ".plist", "monster" + std::to_string(p.monsterId) + ".plist",
                                             "pet" + std::to_string(p.monsterId) + ".plist"})
                frames.addSpriteFramesWithFile(sheet);
            // The rules are set before the stage is created, so whatever the stage reads from them
            // while it is built already matches this chibi, pet and dress.
            KEPBalancing::singleton()->activateChibiAndPetEffect(p.chibiId, p.petId, 0);
            KEPBalancing::singleton()->activateDressEffect(p.dressId);
            auto scene = engine::Scene::create();
            auto stage = KEPBattleScene::createBattleScene(&p);
            battle = stage.get();
            scene->addChild(stage, 2);
            return scene;
        });
    }
    // Runs before the engine member is destroyed, and gives each test that builds a Stage this
    // check without asking for it.
    ~Stage() {
        // Every picture, frame and sound the stage asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    void advance(float seconds) { engine.advance(seconds); }
    /// The stage's child showing a picture file, or none.
    engine::Sprite* picture(const std::string& name) const {
        // Looks at direct children and returns the first match; a picture nested deeper in the
        // tree is not found.
        for (auto& child : battle->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(child.get());
            if (s && s->getPictureName() == name) return s;
        }
        return nullptr;
    }
    static bool shows(const engine::Sprite* s, const std::string& frame) {
        auto& frames = engine::Director::instance().spriteFrameCache();
        // hasFrame comes first so that an unknown frame name simply counts as not shown and is
        // never requested from the cache.
        return frames.hasFrame(frame) && s->isFrameDisplayed(frames.spriteFrameByName(frame).get());
    }
    // Paths of the effects played, in order, since the engine started or since the events were
    // last cleared.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::PlayEffect) out.push_back(e.path);
        return out;
    }

    engine::test::HeadlessEngine engine;
    // Not owned: the scene holds the stage, and this pointer is good for as long as the stage
    // stays in it.
    KEPBattleScene* battle = nullptr;
};

// Converting the anchor point from the node's own space gives its place on screen whatever the
// parents' offsets are, so nested nodes can be compared with the same design coordinates.
Vec2 worldOf(const engine::Node* n) { return n->convertToWorldSpace(n->getAnchorPointInPoints()); }

TEST(BattleStage, NoRecordNoStage) { EXPECT_FALSE(KEPBattleScene::createBattleScene(nullptr)); }

TEST(BattleStage, Layout) {
    struct Case {
        int monster;
        bool mirrored;
    } cases[] = {{43, false}, {44, true}};
    for (const auto& c : cases) {
        // Created before the stage, since the BATTLE lines are logged while the stage is being
        // built.
        engine::test::LogCapture log;
        Stage st(params(3, c.monster, 5));
        KEPBattleScene* b = st.battle;
        ASSERT_NE(b, nullptr);
        const std::vector<std::string> wanted = {"BATTLE >> CHIBI: 3", "BATTLE >> DRESS: 0", "BATTLE >> PET: 1",
                                                 "BATTLE >> MONSTER: " + std::to_string(c.monster), "BATTLE >> REGION: 5",
                                                 "BATTLE >> LEVEL: 1"};
        auto first = std::find(log.lines().begin(), log.lines().end(), wanted.front());
        // std::equal below reads as many log lines as there are wanted ones, so at least six must
        // remain from the first match; otherwise it would run past the end.
        ASSERT_GE(std::distance(first, log.lines().end()), 6);
        EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), first)) << "the six BATTLE lines in order";

        EXPECT_EQ(b->getPosition(), Vec2(0, 0));
        EXPECT_EQ(b->getHeroine()->getPosition(), Vec2(0, 720)); // 820 less half of 200
        EXPECT_EQ(b->getHeroine()->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(b->getDress()->getPosition(), Vec2(0, 720));
        EXPECT_EQ(b->getPet()->getPosition(), Vec2(110, 720)); // one pet width on
        // With the anchor at (1, 0) this is the monster's bottom right corner, 30 points inside
        // the panel's right edge at 20 + 600 = 620.
        EXPECT_EQ(b->getMonster()->getPosition(), Vec2(590, 720));
        EXPECT_EQ(b->getMonster()->getAnchorPoint(), Vec2(1, 0));
        EXPECT_EQ(b->getMonster()->isFlipX(), c.mirrored) << "monster " << c.monster;
        EXPECT_EQ(b->getChibiPos(), Vec2(90, 820));

        EXPECT_EQ(b->getRegionPanel()->getPictureName(), "UI/gamefield/battle5.png");
        EXPECT_EQ(b->getRegionPanel()->boundingBox(), engine::Rect(20, 690, 600, 234));
        EXPECT_EQ(worldOf(b->getHPBar()), Vec2(620, 807));
        EXPECT_EQ(worldOf(b->getScoreLabel()), Vec2(320, 878));
        EXPECT_EQ(worldOf(b->getScorePanel()), Vec2(320, 878));
        EXPECT_EQ(b->getScoreLabel()->getString(), "0");
        EXPECT_EQ(b->getScoreLabel()->getFontName(), "fonts/aklatan.ttf");
        EXPECT_EQ(b->getScoreLabel()->getColor(), engine::Color3B(250, 112, 120));
        // The three attack pictures exist from the start but stay hidden until an attack shows
        // them. They sit at the middle of the panel's top edge: 20 + 300 = 320 and 690 + 234 =
        // 924.
        for (const char* fx : {"hd/normal_atk0.png", "hd/last_atk_new0.png", "hd/new_book0.png"}) {
            ASSERT_NE(st.picture(fx), nullptr) << fx;
            EXPECT_FALSE(st.picture(fx)->isVisible()) << fx;
            EXPECT_EQ(worldOf(st.picture(fx)), Vec2(320, 924)) << fx;
        }
        EXPECT_EQ(b->getMonsterHP(), KEPBalancing::singleton()->getMonsterHP(c.monster, 5, 1));

        // The idle loops run: 0.2 s a frame for the heroine and her dress.
        bool heroineIdle[2] = {}, dressIdle[2] = {};
        // Thirty frames are half a second, enough for both idle pictures at 0.2 s each. The flags
        // collect what was seen, so it does not matter which picture comes first.
        for (int frame = 0; frame < 30; ++frame, st.engine.step())
            for (int i = 0; i < 2; ++i) {
                heroineIdle[i] |= Stage::shows(b->getHeroine(), "chibi3_idle" + std::to_string(i) + ".png");
                dressIdle[i] |= Stage::shows(b->getDress(), "dress0_idle" + std::to_string(i) + "_3.png");
            }
        EXPECT_TRUE(heroineIdle[0] && heroineIdle[1] && dressIdle[0] && dressIdle[1]);
    }
}

// One attack starts the pet (1.2 s); its end starts the monster's hit (1.2 s); the hit's end
// applies everything reported so far. Each action starts a frame or two late, so the checks
// keep a tenth of a second from the ends.
TEST(BattleStage, DamageArrivesInBatchesAtTheEndOfTheHit) {
    engine::test::LogCapture log;
    Stage st(params());
    KEPBattleScene* b = st.battle;
    b->charaAttack(3, false, false, false, false); // 40
    EXPECT_TRUE(b->isHeroineAttacking());
    EXPECT_TRUE(b->isPetAttacking());
    EXPECT_EQ(b->getScoreLabel()->getString(), "40");
    st.advance(0.3f);
    // The score label counts a chain at once, 40 + 40 + 72 = 152, while the hit points wait for
    // the end of the monster's hit.
    b->charaAttack(3, false, false, false, false); // 40, while the pet attacks
    b->charaAttack(4, false, false, false, false); // 72
    EXPECT_EQ(b->getScore(), 152);
    st.advance(1.2f); // 1.5 s: the pet is back, the monster reacts, the hit picture plays
    EXPECT_FALSE(b->isPetAttacking());
    EXPECT_TRUE(b->isMonsterReacting());
    EXPECT_TRUE(st.picture("hd/normal_atk0.png")->isVisible());
    b->charaAttack(5, false, false, false, false); // 120, during the hit: the pet goes again until 2.7 s
    EXPECT_TRUE(b->isPetAttacking());
    // Four chains are reported by now, but nothing has been taken off, because the first hit is
    // still running.
    EXPECT_EQ(b->getMonsterHP(), kHP);
    st.advance(0.8f); // 2.3 s
    EXPECT_EQ(b->getMonsterHP(), kHP);
    EXPECT_FALSE(st.picture("hd/normal_atk0.png")->isVisible());
    st.advance(0.3f); // 2.6 s: the hit ended at 2.4 s with all four reports
    // 40 + 40 + 72 + 120 = 272: the chain drawn during the hit is part of the same batch, although
    // its own pet attack is still under way.
    EXPECT_EQ(b->getMonsterHP(), kHP - 272);
    EXPECT_EQ(b->getLedger().pendingDamage(), 0);
    EXPECT_FALSE(b->isMonsterReacting());
    EXPECT_TRUE(b->isPetAttacking());
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "total beads: 272"), log.lines().end());
    st.advance(0.3f); // 2.9 s: the second pet attack ended, another hit with nothing waiting
    EXPECT_TRUE(b->isMonsterReacting());
    // Takes the clock to 4.3 s, past the end of the second hit at about 3.9 s. The hit points must
    // stay the same, which shows that a batch is not applied twice.
    st.advance(1.4f);
    EXPECT_FALSE(b->isMonsterReacting());
    EXPECT_EQ(b->getMonsterHP(), kHP - 272);
    // Which of the three idle pictures is up depends on the exact frame, so any of them will do.
    EXPECT_TRUE(Stage::shows(b->getMonster(), "monster1_idle0.png") || Stage::shows(b->getMonster(), "monster1_idle1.png") ||
                Stage::shows(b->getMonster(), "monster1_idle2.png"));
    EXPECT_FALSE(b->isMonsterDefeated());
}

TEST(BattleStage, ZeroHitPointsStartTheLoseAnimationAndLaterChainsStillScore) {
    Stage st(params());
    KEPBattleScene* b = st.battle;
    b->charaAttack(20, false, false, false, false); // 2550 against 2200
    // The hit ends at 2.4 s. The damage exceeds the hit points by 350, and they stop at 0 instead
    // of going negative.
    st.advance(2.6f);
    EXPECT_EQ(b->getMonsterHP(), 0);
    EXPECT_TRUE(b->isMonsterDefeated());
    EXPECT_TRUE(Stage::shows(b->getMonster(), "monster1_lose.png"));
    EXPECT_FALSE(b->getHPBar()->getFill()->isVisible());
    st.advance(0.4f); // the heroine is idle again
    // 2550 + 40 = 2590: the score still grows, but no animation starts that could replace the lose
    // picture.
    b->charaAttack(3, false, false, false, false);
    EXPECT_EQ(b->getScore(), 2590);
    EXPECT_EQ(b->getScoreLabel()->getString(), "2590");
    EXPECT_FALSE(b->isHeroineAttacking()) << "no attack animations once the monster is defeated";
    EXPECT_FALSE(b->isPetAttacking());
    st.advance(3.0f);
    EXPECT_TRUE(Stage::shows(b->getMonster(), "monster1_lose.png"));
    EXPECT_TRUE(b->isMonsterDefeated());
}

// The pet attacking while the monster is defeated must not start a hit on the defeated monster.
TEST(BattleStage, APetAttackEndingAfterTheDefeatLeavesTheLosePose) {
    Stage st(params());
    KEPBattleScene* b = st.battle;
    b->charaAttack(20, false, false, false, false);
    st.advance(1.5f); // the monster reacts until 2.4 s
    b->charaAttack(3, false, false, false, false); // the pet goes again, back at 2.7 s
    // Takes the clock to 3.0 s, past the defeat at 2.4 s and the pet's return at 2.7 s, so the end
    // of the pet's attack has already been handled when the pose is checked.
    st.advance(1.5f);
    EXPECT_TRUE(b->isMonsterDefeated());
    EXPECT_FALSE(b->isMonsterReacting());
    EXPECT_TRUE(Stage::shows(b->getMonster(), "monster1_lose.png"));
}

TEST(BattleStage, ChibiColourBonuses) {
    struct Case {
        int chibi, beads;
        // Passed as the last two flags of charaAttack. Chibi 7 gains from pink and chibi 9 from
        // purple: 60 is one and a half times the plain 40 for three beads. Chibi 1 gains from
        // neither.
        bool pink, purple;
        int damage;
    } cases[] = {
        {7, 3, true, false, 60},   {7, 7, true, false, 324}, {7, 3, false, true, 40},
        {9, 3, false, true, 60},   {9, 7, false, true, 324}, {9, 3, true, false, 40},
        {1, 3, true, false, 40},   {1, 3, false, true, 40},
    };
    for (const auto& c : cases) {
        // A new stage for each case, because the chibi's effect is activated while the stage is
        // built and the score has to start at 0.
        Stage st(params(c.chibi));
        st.battle->charaAttack(c.beads, false, false, c.pink, c.purple);
        EXPECT_EQ(st.battle->getScore(), c.damage) << "chibi " << c.chibi << ", " << c.beads << (c.pink ? " pink" : c.purple ? " purple" : "");
    }
}

TEST(BattleStage, LastAttack) {
    struct Case {
        int beads; // one chain first, settled on the monster; 0 for none
        int score;
    } cases[] = {{0, 0}, {11, 650}};
    for (const auto& c : cases) {
        Stage st(params());
        KEPBattleScene* b = st.battle;
        if (c.beads) b->charaAttack(c.beads, false, false, false, false);
        // The chain's hit ends at 2.4 s, so its damage is off the hit points before the last
        // attack begins.
        st.advance(3.0f);
        const int hp = b->getMonsterHP();
        ASSERT_EQ(hp, kHP - c.score);
        b->doLastAttack();
        const int bonus = b->getScore() - c.score;
        // The bonus is a varying share of the score, 20 to 34 per cent: for 650 it lies between
        // 130 and 221. With a score of 0 both limits are 0, so the bonus must be exactly 0.
        EXPECT_GE(bonus, c.score * 20 / 100);
        EXPECT_LE(bonus, c.score * 34 / 100);
        // Unlike a chain's damage, the bonus comes off the hit points at once, with no step of the
        // engine in between.
        EXPECT_EQ(b->getMonsterHP(), hp - bonus);
        EXPECT_EQ(b->getScoreLabel()->getString(), std::to_string(b->getScore()));
        auto* fx = st.picture("hd/last_atk_new0.png");
        st.engine.step();
        EXPECT_TRUE(fx->isVisible());
        // Twelve frames at 0.2 s last 2.4 s, so the picture is still up after 2.2 s and hidden
        // after 2.6 s.
        st.advance(2.2f);
        EXPECT_TRUE(fx->isVisible());
        st.advance(0.4f); // twelve frames at 0.2 s
        EXPECT_FALSE(fx->isVisible());
        // Even the largest bonus leaves 2200 - 650 - 221 = 1329 hit points, so the defeat must not
        // start.
        EXPECT_FALSE(b->isMonsterDefeated());
    }
}

TEST(BattleStage, KillMonsterDefeatsOnlyWhenTwiceTheScoreCoversTheHitPoints) {
    struct Case {
        std::vector<int> chains; // bead counts, settled on the monster first
        int score;
        // True when twice the score is at least the hit points left. The second case wins by 8
        // points and the third loses by 40, which pins the limit from both sides.
        bool win;
    } cases[] = {
        {{9, 8}, 616, false},      // 1584 left, bonus 1232
        {{10, 9}, 736, true},      // 1464 left, bonus 1472
        {{10, 8, 3}, 720, false},  // 1480 left, bonus 1440: the monster fades all the same
    };
    for (const auto& c : cases) {
        Stage st(params());
        KEPBattleScene* b = st.battle;
        for (int beads : c.chains) b->charaAttack(beads, false, false, false, false);
        st.advance(4.0f);
        ASSERT_EQ(b->getScore(), c.score);
        ASSERT_EQ(b->getMonsterHP(), kHP - c.score);
        std::vector<bool> outcomes;
        // Collects the outcomes in a list, so that the checks also prove that the handler is
        // called once and not before the sequence ends.
        b->setGameOverHandler([&](bool win) { outcomes.push_back(win); });
        // Drops the sounds of the chains above, so that the next comparison sees nothing but what
        // the sequence itself plays.
        st.engine.audio().clearEvents();
        b->runKillMonsterAnimation();
        EXPECT_EQ(st.effects(), std::vector<std::string>{"sfx/sfx_magic_diary_atk.mp3"});
        st.engine.step();
        EXPECT_TRUE(st.picture("hd/new_book0.png")->isVisible());
        st.advance(1.1f);
        // Holds in all three cases: the fade does not tell whether the monster is defeated.
        EXPECT_EQ(b->getMonster()->getOpacity(), 0);
        st.advance(0.6f); // sixteen frames at 0.1 s
        EXPECT_FALSE(st.picture("hd/new_book0.png")->isVisible());
        st.advance(1.2f); // 2.9 s
        EXPECT_TRUE(outcomes.empty());
        EXPECT_EQ(b->getScore(), c.score);
        // Goes from 2.9 s to 3.15 s. The outcome, the bonus and the new hit points all have to
        // arrive within this short span.
        st.advance(0.25f);
        EXPECT_EQ(outcomes, std::vector<bool>{c.win}) << "score " << c.score;
        EXPECT_EQ(b->getScore(), 3 * c.score);
        EXPECT_EQ(b->getScoreLabel()->getString(), std::to_string(3 * c.score));
        EXPECT_EQ(b->isMonsterDefeated(), c.win);
        // The score has tripled and all of it counts as damage: 2200 - 3 * 616 = 352 are left in
        // the first case, while 3 * 736 = 2208 is more than the monster has and gives 0.
        EXPECT_EQ(b->getMonsterHP(), std::max(0, kHP - 3 * c.score));
    }
}

TEST(BattleStage, FreezeAndBombPicturesComeAndGo) {
    struct Case {
        const char* name;
        int chibi;
        bool freeze;
        const char* picture;
        // A freeze holds for 5 s, or 15 s with chibi 5, and then takes one more second to fade.
        float lasts; // seconds until removed
    } cases[] = {
        {"freeze", 1, true, "UI/effects/effects_freeze_all.png", 5 + 1.0f},
        {"freeze with chibi 5", 5, true, "UI/effects/effects_freeze_all.png", 15 + 1.0f},
        {"bomb", 1, false, "UI/effects/effects_bomb_all.png", 0.5f},
    };
    for (const auto& c : cases) {
        Stage st(params(c.chibi));
        KEPBattleScene* b = st.battle;
        // 110 left of the monster's right edge at 590 and 110 above its foot at 720.
        const Vec2 monsterCentre(480, 830);
        c.freeze ? b->monsterRetrieveFreeze() : b->monsterRetrieveBomb();
        // Looked up without a step in between, so the picture must be added by the call itself; a
        // freeze must also still be at its starting point.
        engine::Sprite* fx = st.picture(c.picture);
        ASSERT_NE(fx, nullptr) << c.name;
        EXPECT_EQ(fx->getZOrder(), 1);
        if (c.freeze) {
            EXPECT_EQ(fx->getPosition(), Vec2(480, 960)) << "drops from the top edge";
        }
        st.advance(0.2f);
        EXPECT_EQ(fx->getPosition(), monsterCentre) << c.name;
        // Together with the 0.2 s above this stops 0.15 s before the end, at 5.85 s for a plain
        // freeze, where the picture is partly faded.
        st.advance(c.lasts - 0.35f);
        // Compares the pointer before using it, and stops the test if the picture is already gone,
        // because fx would then point to a removed sprite.
        ASSERT_EQ(st.picture(c.picture), fx) << c.name << " still there";
        EXPECT_GT(fx->getOpacity(), 0) << c.name;
        EXPECT_LT(fx->getOpacity(), 255) << c.name << " fading";
        // Now 0.15 s past the end, by which time the picture must have been removed from the
        // stage, not just made transparent.
        st.advance(0.3f);
        EXPECT_EQ(st.picture(c.picture), nullptr) << c.name << " gone";
    }
}

TEST(BattleStage, FinalPoses) {
    const std::vector<std::string> winFrames = {"chibi2_win0.png", "chibi2_win17.png", "dress0_win0.png", "dress0_win17.png"};
    const std::vector<std::string> loseFrames = {"chibi2_lose.png", "dress0_lose.png"};
    const std::vector<std::string> sunbursts = {"UI/result/result_sunburst2_m.png", "UI/result/result_sunburst2_s.png"};
    const std::vector<std::string> gloom = {"UI/result/result_effect_sweatleft.png", "UI/result/result_effect_sweatright.png",
                                            "UI/result/result_effect_depression.png", "UI/result/result_effect_spotlight_2.png"};
    struct Case {
        bool win;
        bool attackInFlight; // its end callbacks must not undo the pose
        float heroineX, petX;
        // A reference to one of the lists above, which outlive the cases. Each list names pictures
        // of the heroine and of her dress.
        const std::vector<std::string>& frames; // shown by heroine and dress over 2.5 s of the pose
        const std::vector<std::string>& decorations;
    } cases[] = {
        {true, false, 175, 355, winFrames, sunbursts},
        {true, true, 175, 355, winFrames, sunbursts},
        {false, false, 210, 370, loseFrames, gloom},
        {false, true, 210, 370, loseFrames, gloom},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.win ? "win" : "lose") + (c.attackInFlight ? " during an attack" : "");
        Stage st(params(2));
        KEPBattleScene* b = st.battle;
        if (c.attackInFlight) {
            b->charaAttack(3, false, false, false, false);
            st.advance(0.15f); // the heroine attacks, the pet is mid-jump
        }
        c.win ? b->showWinAnimation() : b->showLoseAnimation();
        // The casts give the four different node types one common type, which the list in the loop
        // needs.
        for (const engine::Node* hidden : {static_cast<engine::Node*>(b->getScoreLabel()), static_cast<engine::Node*>(b->getScorePanel()),
                                           static_cast<engine::Node*>(b->getMonster()), static_cast<engine::Node*>(b->getHPBar())})
            EXPECT_FALSE(hidden->isVisible()) << name;
        EXPECT_TRUE(b->getPet()->isFlipX()) << name;
        // One flag for each expected picture, set once it has been seen on the heroine or the
        // dress. By contrast, petPosed and inPlace turn false on a single wrong frame and stay
        // false.
        std::vector<bool> seen(c.frames.size());
        bool petPosed = true, inPlace = true;
        // 150 frames are 2.5 s. A pet attack and a hit take 2.4 s together, so an attack begun
        // 0.15 s earlier would have ended within this time, and its callbacks get the chance to
        // disturb the pose.
        for (int frame = 0; frame < 150; ++frame) {
            st.engine.step();
            for (size_t i = 0; i < seen.size(); ++i)
                seen[i] = seen[i] || Stage::shows(b->getHeroine(), c.frames[i]) || Stage::shows(b->getDress(), c.frames[i]);
            petPosed = petPosed && Stage::shows(b->getPet(), c.win ? "pet1_win.png" : "pet1_lose.png");
            inPlace = inPlace && b->getHeroine()->getPosition() == Vec2(c.heroineX, 720) &&
                      b->getDress()->getPosition() == Vec2(c.heroineX, 720) && b->getPet()->getPosition() == Vec2(c.petX, 720);
        }
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << name << ": " << c.frames[i];
        EXPECT_TRUE(petPosed) << name;
        EXPECT_TRUE(inPlace) << name << ": heroine at " << b->getHeroine()->getPositionX() << ", pet at " << b->getPet()->getPositionX();
        // Checked again after the wait, since a hit that started in the meantime could have
        // brought the monster back.
        EXPECT_FALSE(b->getMonster()->isVisible()) << name;
        for (const auto& d : c.decorations) EXPECT_NE(st.picture(d), nullptr) << name << ": " << d;
    }
}

TEST(BattleStage, SlowAttackStaysSlowAndEndsLikeAnyOther) {
    Stage st(params());
    KEPBattleScene* b = st.battle;
    // Three frames at 0.5 s make 1.5 s, so she must still be attacking at 1.4 s, on the third
    // picture, and be done at 1.6 s.
    b->runCharaAttackAnimationDelayed(); // three frames at 0.5 s
    EXPECT_TRUE(b->isHeroineAttacking());
    st.advance(1.4f);
    EXPECT_TRUE(b->isHeroineAttacking());
    EXPECT_TRUE(Stage::shows(b->getHeroine(), "chibi1_attack2.png"));
    st.advance(0.2f);
    EXPECT_FALSE(b->isHeroineAttacking());
    b->charaAttack(3, false, false, false, false); // a later chain animates her, still slowly
    EXPECT_TRUE(b->isHeroineAttacking());
    // The same times as above, now for an ordinary chain: still attacking after 1.4 s shows that
    // the slow speed was kept.
    st.advance(1.4f);
    EXPECT_TRUE(b->isHeroineAttacking());
    st.advance(0.2f);
    EXPECT_FALSE(b->isHeroineAttacking());
}


/// The picture of a saved screenshot, RGBA, rows from the top.
struct Shot {
    explicit Shot(const std::string& png) {
        if (SDL_Surface* raw = IMG_Load(png.c_str())) {
            // Fixes the byte order in memory to R, G, B, A whatever the file holds, so that at()
            // can count on four bytes a pixel. If loading fails, surface stays null.
            surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() { SDL_FreeSurface(surface); }
    // The destructor frees the surface, so a copy would free the same one twice.
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    /// Sum of channel differences over a box of design points (y up) against another shot.
    long difference(const Shot& other, engine::Rect box) const {
        // A negative result cannot be mistaken for "no difference", and it fails a check for more
        // than 0 when a picture did not load.
        if (!surface || !other.surface) return -1;
        long sum = 0;
        // The upper edges are left out. One design point is taken as one pixel, so the box must
        // lie inside both pictures.
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                for (int ch = 0; ch < 4; ++ch) sum += std::abs(int(at(x, y)[ch]) - int(other.at(x, y)[ch]));
        return sum;
    }
    // Design points count upwards and rows count downwards, so y is turned round: in a picture 960
    // high, y = 740 reads row 219. Rows are pitch bytes apart, which may be more than the width
    // times four.
    const uint8_t* at(int x, int y) const {
        return static_cast<const uint8_t*>(surface->pixels) + (surface->h - 1 - y) * surface->pitch + x * 4;
    }
    SDL_Surface* surface = nullptr;
};

// Each heroine (with her dress), the pet and the monster are drawn, in front of the region
// panel: the panel is clear inside, so its left rim, under the heroine's edge, shows the order.
TEST(BattleStage, ActorsAreDrawnOverThePanel) {
    for (int chibi = 1; chibi <= 9; ++chibi) {
        // The monster takes the chibi's number, so the loop covers nine heroines and nine monsters
        // in one go.
        Stage st(params(chibi, chibi, 1));
        KEPBattleScene* b = st.battle;
        const std::string with = st.engine.dir().file("with.png"), without = st.engine.dir().file("without.png");
        ASSERT_TRUE(st.engine.screenshot(with));
        for (engine::Node* actor : {static_cast<engine::Node*>(b->getHeroine()), static_cast<engine::Node*>(b->getDress()),
                                    static_cast<engine::Node*>(b->getPet()), static_cast<engine::Node*>(b->getMonster())})
            actor->setVisible(false);
        // No step runs between the two pictures, so the animations stand still and the differences
        // come from hiding the four actors.
        ASSERT_TRUE(st.engine.screenshot(without));
        const Shot a(with), c(without);
        const struct {
            const char* name;
            engine::Rect box;
        } actors[] = {{"heroine", {40, 760, 100, 120}},
                      {"heroine over the panel's left rim", {21, 740, 5, 160}},
                      {"pet", {130, 740, 70, 70}},
                      {"monster", {420, 770, 120, 120}}};
        for (const auto& actor : actors) EXPECT_GT(a.difference(c, actor.box), 0) << "chibi " << chibi << ": " << actor.name;
    }
}

} // namespace
