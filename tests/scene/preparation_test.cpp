// The match preparation in the headless engine, over player data a server reply left: who
// plays, the monster's rarity glow and new-monster badge, the power-ups against the coins
// (the coin store instead of a power-up the coins do not cover), the store giving the input
// back, and the leave popup opened and closed by its buttons and the back key. The start of
// the match against the real server is in tests/integration/preparation_server_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPPrepPopupScene.h"
#include "progression/KEPPreparationScene.h"
#include "progression/KEPTutorial.h"
#include "store/KEPBuyPopUp.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

using engine::Director;
using engine::Vec2;
using Kind = MonsterRarity::Kind;

namespace {

// Played by a tap on a power-up toggle whether the tap chooses, releases or is refused; a refused
// tap plays kOpen right after it.
const char* const kTapPowerUp = "sfx/ok_btn_1.mp3";
const char* const kOpen = "sfx/ok_btn_2.mp3";

/// The preparation as the level map opens it, online, over a player-data reply.
struct Preparation {
    /// `chibis` and `pets` are the reply's "chibi" and "pets" objects.
    explicit Preparation(int gold, const std::string& chibis = "{}",
                         const std::string& pets = R"({"1":{"level":1},"7":{"level":2}})", int equippedChibi = 2,
                         int equippedPet = 7, bool tutorialSeen = true) {
        // The connection is a process-wide singleton, so whatever an earlier test left in it is
        // cleared before this fixture's client and mode are set.
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
        engine.launch([] { return engine::Scene::create(); });
        engine::HttpResponse reply;
        reply.succeeded = true;
        // The player's numbers travel as JSON strings ("gold":"5000"), while `chibis` and `pets`
        // are pasted in unquoted and so must be complete JSON objects.
        reply.body = R"({"code":200,"player":{"level":"5","gold":")" + std::to_string(gold) + R"(","chibi_id_equiped":")" +
                     std::to_string(equippedChibi) + R"(","pet_id_equiped":")" + std::to_string(equippedPet) +
                     R"("},"chibi":)" + chibis + R"(,"pets":)" + pets + "}";
        // The reply goes straight to the handler without a request being made, so http.sent holds
        // nothing of the fixture's own and a test can expect it to be empty.
        connect->onReceive("reqGetPlayerData", reply);
        auto& settings = engine::UserDefault::instance();
        // With the flag false the tutorial lies over the scene and takes the back key, so tests of
        // anything else keep the default of true.
        settings.setBoolForKey("tutorialPreparationShow", tutorialSeen);
        settings.setBoolForKey("tutorialMonster", true); // no forced first monster
    }
    ~Preparation() {
        // Content the scenes asked for and did not find fails the test here, so every test using
        // this fixture also checks its pictures and sounds. ADD_FAILURE does not stop the loop, so
        // all the misses are listed.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }

    /// Region 1's monster `monster` picked as the level map would, then level 3's preparation.
    KEPPreparationScene* open(int monster = 3) {
        // The monster is a random draw, so it is drawn again until the wanted one comes up. The
        // limit of 5000 keeps a monster that region 1 does not yield from hanging the test; the
        // check after the loop then reports it.
        KEPBalancing* rules = KEPBalancing::singleton();
        for (int i = 0; i < 5000 && rules->getRandMonster() != monster; ++i) rules->generateRandMonster(1, true);
        EXPECT_EQ(rules->getRandMonster(), monster);
        // The nines differ from the ids the fixture puts in the store, so a getter returning 9
        // would show that an argument won over the store. The last two arguments are the region
        // and the level.
        auto scene = KEPPreparationScene::sceneWithData(9, 9, 9, 2, 1, 1, 3); // the chibi, pet, dress come from the store
        EXPECT_NE(scene, nullptr);
        Director::instance().replaceScene(engine::TransitionFade::create(0.5f, scene));
        // 0.6 s outlasts the 0.5 s fade, so the preparation is the running scene when layer()
        // searches it. The events are cleared afterwards so that sounds of the opening do not
        // count in effects().
        engine.advance(0.6f);
        engine.audio().clearEvents();
        return layer();
    }
    // Searches the running scene, so during a fade or after a scene change the result may be null;
    // callers assert on it.
    static KEPPreparationScene* layer() {
        return engine::test::findByClass<KEPPreparationScene>(Director::instance().getRunningScene(), "KEPPreparationScene");
    }
    // Presses and releases at the item's centre, then steps one frame so the effects can be
    // checked at once. The ASSERT leaves this helper only, not the test that called it.
    void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        const Vec2 at = item->getWorldCenter();
        engine.touchDown(at);
        engine.touchUp(at);
        engine.step();
    }
    // Taps the first match when several items show the picture, so the picture should be one that
    // a single reachable item shows.
    void tapImage(const std::string& picture) {
        auto items = engine::findMenuItemsShowing(Director::instance().getRunningScene(), picture);
        ASSERT_FALSE(items.empty()) << "nothing tappable shows " << picture;
        tap(items.front());
    }
    // The key is only queued by the first call; the step is what delivers it.
    void backKey() {
        Director::instance().queueBackKey();
        engine.step();
    }
    // Counts sprites whose whole chain of parents is visible, so a picture inside a closed popup
    // or on the hidden side of a toggle does not count.
    size_t spritesShowing(const std::string& picture) const {
        size_t n = 0;
        Director::instance().getRunningScene()->walk([&](engine::Node* node) {
            if (auto* s = dynamic_cast<engine::Sprite*>(node); s && s->isVisibleInTree() && s->getPictureName() == picture) ++n;
        });
        return n;
    }
    // The effects played since the last clearEvents(), in order; other audio calls such as music
    // are left out.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::PlayEffect) out.push_back(e.path);
        return out;
    }

    engine::test::HeadlessEngine engine;
    engine::test::RecordingHttpClient http;
    KEPConnect* connect = nullptr;
};

TEST(Preparation, PowerUpsAreReservedOnlyWithTheCoinsLeft) {
    struct Step {
        int tag;
        bool chosen;      ///< the power-up is chosen afterwards
        bool storeOpened; ///< the tap opened the coin store (closed again before the next step)
        const char* label; ///< the coin label at the next refresh
    };
    // The labels give the prices: freeze (tag 1) takes 1000 to 0, the score booster (tag 3) 8000
    // to 3000, so 5000, and add time (tag 4) 3000 to 0. With 7999 coins the booster leaves 2999,
    // one short of add time, so that tap opens the store.
    struct Case {
        const char* what;
        int gold;
        std::vector<Step> steps;
    } cases[] = {
        {"999 coins: freeze opens the store", 999, {{1, false, true, "999"}}},
        {"1000 coins: freeze is chosen", 1000, {{1, true, false, "0"}}},
        {"8000 coins: score booster and add time", 8000, {{3, true, false, "3000"}, {4, true, false, "0"}}},
        {"7999 coins: add time is short after the booster", 7999, {{3, true, false, "2999"}, {4, false, true, "2999"}}},
        {"repeated taps on a short one", 2500, {{4, false, true, "2500"}, {4, false, true, "2500"}, {4, false, true, "2500"}}},
        {"tapped again: released", 3000, {{4, true, false, "0"}, {4, false, false, "3000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preparation p(c.gold);
        KEPPreparationScene* prep = p.open();
        ASSERT_NE(prep, nullptr);
        EXPECT_EQ(prep->getCoinText(), std::to_string(c.gold));
        for (const Step& s : c.steps) {
            SCOPED_TRACE("tag " + std::to_string(s.tag));
            // Cleared for each step, so the sounds compared below belong to this tap alone and not
            // to the previous step or the closing of its store.
            p.engine.audio().clearEvents();
            p.tap(prep->getPowerUpToggle(s.tag));
            EXPECT_EQ(prep->getPowerUps().isChosen(s.tag), s.chosen);
            // The toggle may flip by itself on a tap, so a refused power-up must also be seen back
            // at index 0, in agreement with isChosen().
            EXPECT_EQ(prep->getPowerUpToggle(s.tag)->getSelectedIndex(), s.chosen ? 1u : 0u) << "the toggle shows it";
            EXPECT_EQ(prep->getBuyPopUp()->isVisible(), s.storeOpened);
            EXPECT_EQ(prep->isInputEnabled(), !s.storeOpened);
            EXPECT_EQ(p.effects(), s.storeOpened ? (std::vector<std::string>{kTapPowerUp, kOpen})
                                                 : std::vector<std::string>{kTapPowerUp});
            // The label follows at a periodic refresh rather than with the tap, so time has to
            // pass before it is read.
            p.engine.advance(1.0f);
            EXPECT_EQ(prep->getCoinText(), s.label);
            // The open store holds the scene's input; unless it is closed, the next step's tap
            // would not reach its toggle.
            if (s.storeOpened) p.tapImage("UI/btn_close_01.png");
        }
        // Choosing a power-up only reserves its price: the label shows the gold less the
        // reservations, while the stored gold is unchanged.
        EXPECT_EQ(p.connect->getPlayerInt("gold"), c.gold) << "the coins themselves stay";
    }
}

TEST(Preparation, ChosenPowerUpsShowTheirOkMarksAndOnIcons) {
    Preparation p(5000);
    KEPPreparationScene* prep = p.open();
    ASSERT_NE(prep, nullptr);
    EXPECT_EQ(p.spritesShowing("UI/level_match/icon_ok.png"), 0u);
    // 5000 coins cover tag 2, so this tap chooses it instead of opening the store, and the second
    // tap below releases it.
    p.tap(prep->getPowerUpToggle(2));
    EXPECT_EQ(p.spritesShowing("UI/level_match/icon_ok.png"), 2u) << "the corner mark and the toggle's own";
    EXPECT_EQ(p.spritesShowing("UI/powerup/powerup_remove_2.png"), 1u);
    EXPECT_EQ(p.spritesShowing("UI/powerup/powerup_remove_1.png"), 0u);
    p.tap(prep->getPowerUpToggle(2));
    EXPECT_EQ(p.spritesShowing("UI/level_match/icon_ok.png"), 0u);
    EXPECT_EQ(p.spritesShowing("UI/powerup/powerup_remove_1.png"), 1u);
}

TEST(Preparation, AnAwakeChibiAndARestedPetPlay) {
    // `dress` belongs to the chibi who ends up playing. In the first case equipped chibi 3 still
    // waits 100, so chibi 1 plays in dress 1, ahead of chibi 5 who is awake too; pet 7 waits 30,
    // so pet 1 plays. An entry without wait_time counts as rested.
    struct Case {
        const char* what;
        std::string chibis, pets;
        int chibi, dress, pet;
    } cases[] = {
        {"chibi 3 asleep, 1 and 5 awake; pet 7 resting", R"({"1":{"equipped_dress":1,"wait_time":0},)"
                                                         R"("2":{"wait_time":50},"3":{"wait_time":100},"4":{"wait_time":9},)"
                                                         R"("5":{"wait_time":0},"6":{"wait_time":9},"7":{"wait_time":9},)"
                                                         R"("8":{"wait_time":9},"9":{"wait_time":9}})",
         R"({"1":{"level":1},"7":{"level":2,"wait_time":30}})", 1, 1, 1},
        {"both rested", R"({"3":{"equipped_dress":3}})", R"({"1":{"level":1},"7":{"level":2}})", 3, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preparation p(5000, c.chibis, c.pets, 3, 7);
        KEPPreparationScene* prep = p.open();
        ASSERT_NE(prep, nullptr);
        EXPECT_EQ(prep->getChibiId(), c.chibi);
        EXPECT_EQ(prep->getDressId(), c.dress) << "the dress of the chibi who plays";
        EXPECT_EQ(prep->getPetId(), c.pet);
        // The popup must carry the pair that really plays, not the equipped one, which differs
        // from it in the first case.
        EXPECT_EQ(prep->getLeavePopup()->getCharId(), c.chibi);
        EXPECT_EQ(prep->getLeavePopup()->getPetId(), c.pet);
    }
}

TEST(Preparation, TheMonstersRarityGlowAndNewBadge) {
    // A monster counts as owned when the reply's pets contain its id. Monsters 7 and 8 are both
    // uncommon but differ in ownership, which shows that the glow and the badge are independent.
    struct Case {
        int monster;
        bool owned;
        Kind kind;
        const char* effect; ///< the glow shown, or nullptr
    } cases[] = {
        {3, false, Kind::None, nullptr},
        {7, true, Kind::Uncommon, "UI/effects/effects_uncommon.png"},
        {8, false, Kind::Uncommon, "UI/effects/effects_uncommon.png"},
        {9, false, Kind::Rare, "UI/effects/effects_rare.png"},
        {10, true, Kind::SuperRare, "UI/effects/effects_superrare.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("monster " + std::to_string(c.monster));
        const std::string id = std::to_string(c.monster);
        Preparation p(5000, "{}", c.owned ? R"({"1":{"level":1},")" + id + R"(":{"level":1}})" : R"({"1":{"level":1}})", 2, 1);
        KEPPreparationScene* prep = p.open(c.monster);
        ASSERT_NE(prep, nullptr);
        EXPECT_EQ(prep->getMonsterId(), c.monster);
        EXPECT_EQ(prep->getRarity(), c.kind);
        // The 1 and 3 are the region and level that open() passes to the scene; change them
        // together.
        EXPECT_EQ(prep->getMonsterHp(), KEPBalancing::singleton()->getMonsterHP(c.monster, 1, 3));
        // All three glows are counted, so a wrong one showing beside the right one fails too. The
        // null test comes first because a std::string must not be built from a null effect.
        for (const char* glow : {"UI/effects/effects_uncommon.png", "UI/effects/effects_rare.png",
                                 "UI/effects/effects_superrare.png"})
            EXPECT_EQ(p.spritesShowing(glow), c.effect && std::string(c.effect) == glow ? 1u : 0u) << glow;
        EXPECT_EQ(prep->isNewMonster(), !c.owned);
        EXPECT_EQ(p.spritesShowing("UI/icon_newmomon.png"), c.owned ? 0u : 1u);
    }
}

TEST(Preparation, TheCoinStoreOpensAndGivesTheInputBack) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "closed by the back key" : "closed by its button");
        Preparation p(500);
        KEPPreparationScene* prep = p.open();
        ASSERT_NE(prep, nullptr);
        p.tapImage("UI/level_match/btn_addcoin_4.png");
        // Opened from the coin button, the store plays its opening sound alone, without the toggle
        // sound that precedes it after a refused power-up.
        EXPECT_EQ(p.effects(), std::vector<std::string>{kOpen});
        KEPBuyPopUp* store = prep->getBuyPopUp();
        EXPECT_TRUE(store->isVisible());
        EXPECT_EQ(store->getBackTarget(), "preparation");
        EXPECT_FALSE(prep->isInputEnabled());

        // The same key opens the leave popup when nothing is open, so the store has to take it
        // first; the last check of the loop covers that.
        if (byKey) p.backKey();
        else p.tapImage("UI/btn_close_01.png");
        EXPECT_FALSE(store->isVisible());
        EXPECT_TRUE(prep->isInputEnabled());
        EXPECT_FALSE(prep->getLeavePopup()->isVisible()) << "the key closed the store only";
    }
}

TEST(Preparation, TheLeavePopupOpensByTheBackKeyOrButtonAndCloses) {
    // All four pairings run, because the way of opening must not affect which ways of closing
    // work.
    struct Case {
        bool openByKey, closeByKey;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.openByKey ? "opened by the key" : "opened by the button") +
                     (c.closeByKey ? ", closed by the key" : ", closed by its button"));
        Preparation p(5000);
        KEPPreparationScene* prep = p.open();
        ASSERT_NE(prep, nullptr);
        KEPPrepPopupScene* popup = prep->getLeavePopup();
        EXPECT_FALSE(popup->isVisible());
        if (c.openByKey) p.backKey();
        else p.tapImage("UI/btn_back_01.png");
        EXPECT_TRUE(popup->isVisible());
        EXPECT_FALSE(prep->isInputEnabled());
        // Asking to leave only shows the popup; no scene change may start until the player
        // confirms.
        EXPECT_FALSE(Director::instance().isChangingScene());

        if (c.closeByKey) p.backKey();
        else p.tap(popup->getCloseButton());
        EXPECT_FALSE(popup->isVisible());
        EXPECT_TRUE(prep->isInputEnabled());
        EXPECT_TRUE(p.http.sent.empty()) << "closing sends nothing";
    }
}

TEST(Preparation, TheTutorialShowsOnTheFirstVisitAndTakesTheBackKey) {
    Preparation p(5000, "{}", R"({"1":{"level":1}})", 2, 1, false);
    KEPPreparationScene* prep = p.open();
    ASSERT_NE(prep, nullptr);
    // The flag is already set once the pages are up, before any is turned, so leaving midway still
    // counts as the first visit.
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey("tutorialPreparationShow", false));
    auto* tutorial = engine::test::findByClass<KEPTutorial>(prep, "KEPTutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getPageCount(), 13);
    // The key turns from page 0 to page 1 and is used up by that, so the leave popup stays closed.
    p.backKey();
    EXPECT_EQ(tutorial->getPageIndex(), 1);
    EXPECT_FALSE(prep->getLeavePopup()->isVisible());
}

TEST(Preparation, OnlyALevelOfARegionHasAPreparation) {
    Preparation p(5000);
    // Each pair breaks one bound by one step while the other value is valid: regions 0 and 10 lie
    // just outside 1 to 9, levels 0 and 11 just outside 1 to 10. Such a call returns null instead
    // of a scene.
    for (auto [region, level] : {std::pair{0, 1}, {10, 1}, {1, 0}, {1, 11}})
        EXPECT_EQ(KEPPreparationScene::sceneWithData(1, 1, 0, 1, 1, region, level), nullptr) << region << " " << level;
}

} // namespace
