// The region level map in the headless engine: the pins' states from the player's level, a
// shown pin (current or done) opening the preparation of its own level, the monster row from the
// pet list (ids outside 1..100 skipped), the rare-monster chance, the way back to the world
// map by the button and the back key, and the tutorial on the first visit only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "menu/MenuItemSearch.h"
#include "net/HttpClient.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPMapLevelScene.h"
#include "progression/KEPMapRegionScene.h"
#include "progression/KEPPreparationScene.h"
#include "progression/KEPTutorial.h"
#include "progression/LevelMapLayout.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using engine::Vec2;
using State = LevelMapRules::PinState;

using engine::test::findByClass;

namespace {

const ProgressionIds kIds{4, 7, 12, 3, 2};
const char* const kPickSound = "sfx/sfx_pick_ok_btn_2.mp3";
const char* const kBackSound = "sfx/sfx_home_back_btn_3_bal.mp3";

/// The level map as the world map opens it, over the player data a server reply left.
struct LevelMap {
    /// `pets` become the keys of the reply's pet list, as the server writes them.
    explicit LevelMap(int playerLevel, const std::vector<std::string>& pets = {}, bool tutorialSeen = true) {
        KEPConnect::singleton()->resetState();
        engine.launch([] { return engine::Scene::create(); });
        std::string list;
        for (const std::string& id : pets) list += (list.empty() ? "\"" : ",\"") + id + "\":{\"level\":1}";
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = R"({"code":200,"player":{"level":")" + std::to_string(playerLevel) + R"(","pet_id_equiped":"7"},"pets":{)" +
                     list + "}}";
        KEPConnect::singleton()->onReceive("reqUpdate", reply);
        auto& settings = engine::UserDefault::instance();
        settings.setBoolForKey("tutorialRegionMapShow", tutorialSeen);
        settings.setBoolForKey("tutorialMonster", true); // the first pick is not forced
    }
    ~LevelMap() {
        // Every picture and sound the screen asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        KEPConnect::singleton()->resetState();
    }

    /// Opens region `region` through the 0.5 s fade and returns its layer.
    KEPMapLevelScene* open(int region, const ProgressionIds& ids = kIds) {
        auto scene = KEPMapLevelScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount, region);
        EXPECT_NE(scene, nullptr);
        engine::Director::instance().replaceScene(engine::TransitionFade::create(0.5f, scene));
        engine.advance(0.6f);
        engine.audio().clearEvents();
        return findByClass<KEPMapLevelScene>(engine::Director::instance().getRunningScene(), "KEPMapLevelScene");
    }
    void tap(Vec2 at) {
        engine.touchDown(at);
        engine.touchUp(at);
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::PlayEffect) out.push_back(e.path);
        return out;
    }
    /// The first layer of the scene a button opened (the fade's incoming scene), or null.
    engine::Node* openedLayer() {
        engine.advance(0.3f);
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::instance().getRunningScene());
        if (!fade || !fade->incoming() || fade->incoming()->getChildren().empty()) return nullptr;
        return fade->incoming()->getChildren().front().get();
    }
    size_t tappable(const std::string& picture) const {
        return engine::findMenuItemsShowing(engine::Director::instance().getRunningScene(), picture).size();
    }

    engine::test::HeadlessEngine engine;
};

std::string pinPicture(int pin, int kind) {
    return "UI/maps/region/pins/pin_" + std::to_string(pin) + "_" + std::to_string(kind) + ".png";
}

TEST(LevelMap, PinsShowTheirStatesForATableOfLevels) {
    struct Case {
        int level, region;
        const char* pins; ///< pins 1..10: 'D' done, 'C' current, '.' hidden
    } cases[] = {
        {13, 2, "DDC......."}, // local 3
        {1, 1, "C........."},
        {20, 2, "DDDDDDDDDC"}, // local exactly 10
        {37, 2, "DDDDDDDDDD"}, // local above 10: the region is finished
        {10, 2, ".........."}, // local 0: not reached yet
        {13, 6, ".........."}, // local below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " in region " + std::to_string(c.region));
        LevelMap m(c.level);
        KEPMapLevelScene* map = m.open(c.region);
        ASSERT_NE(map, nullptr);
        for (int pin = 1; pin <= 10; ++pin) {
            SCOPED_TRACE("pin " + std::to_string(pin));
            KEPPinMapRegion* p = map->getPin(pin);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->getParent(), map);
            const char want = c.pins[pin - 1];
            EXPECT_EQ(p->getState(), want == 'D' ? State::Done : want == 'C' ? State::Current : State::Locked);
            EXPECT_EQ(p->isVisible(), want != '.');
            EXPECT_EQ(p->getCurrentButton()->isVisibleInTree(), want == 'C');
            EXPECT_EQ(p->getDoneButton()->isVisibleInTree(), want == 'D');
            EXPECT_EQ(m.tappable(pinPicture(pin, 1)), want == 'C' ? 1u : 0u);
            EXPECT_EQ(m.tappable(pinPicture(pin, 3)), want == 'D' ? 1u : 0u);
            EXPECT_EQ(p->getCurrentButton()->getTag(), pin);
            EXPECT_EQ(p->getDoneButton()->getTag(), pin);
        }
    }
}

TEST(LevelMap, PinsStandOnTheirRegionsLayout) {
    LevelMap m(90);
    for (int region : {1, 5, 9}) {
        KEPMapLevelScene* map = m.open(region);
        ASSERT_NE(map, nullptr);
        const engine::Size size = map->getPin(1)->getCurrentButton()->getContentSize();
        for (int pin = 1; pin <= 10; ++pin) {
            const LevelMapLayout::PinSpot s = LevelMapLayout::pinSpot(region, pin);
            EXPECT_EQ(map->getPin(pin)->getPosition(), Vec2(320 + s.kx * size.width, 480 + s.ky * size.height))
                << "region " << region << " pin " << pin;
            EXPECT_EQ(map->getPin(pin)->getCurrentButton()->getWorldCenter(), map->getPin(pin)->getPosition());
        }
    }
    // Region 1's first pin, from the first map's layout: (W/2 + 1.25 w, 480 - 2 h).
    KEPMapLevelScene* map = m.open(1);
    const engine::Size size = map->getPin(1)->getCurrentButton()->getContentSize();
    EXPECT_EQ(map->getPin(1)->getPosition(), Vec2(320 + 1.25f * size.width, 480 - 2 * size.height));
}

TEST(LevelMap, AShownPinOpensThePreparationOfItsOwnLevel) {
    // Level 13: pin 3 is the level to play, pin 1 a won level played again, pin 4 not open.
    for (int pin : {3, 1}) {
        SCOPED_TRACE("pin " + std::to_string(pin));
        LevelMap m(13);
        KEPMapLevelScene* map = m.open(2);
        ASSERT_NE(map, nullptr);
        KEPPinMapRegion* p = map->getPin(pin);
        EXPECT_EQ(p->getIds(), kIds);
        EXPECT_EQ(p->getRegionId(), 2);
        engine::test::LogCapture log;
        engine::MenuItemImage* button = pin == 3 ? p->getCurrentButton() : p->getDoneButton();
        m.tap(button->getWorldCenter());
        EXPECT_EQ(m.effects(), std::vector<std::string>{kPickSound});
        const std::vector<std::string>& lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "PIN TAG: " + std::to_string(pin)), lines.end());
        auto* opened = dynamic_cast<KEPPreparationScene*>(m.openedLayer());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getRegionId(), 2);
        EXPECT_EQ(opened->getLevel(), pin);
    }
    LevelMap m(13);
    KEPMapLevelScene* map = m.open(2);
    ASSERT_NE(map, nullptr);
    m.tap(map->getPin(4)->getPosition());
    m.engine.advance(0.3f);
    EXPECT_TRUE(m.effects().empty()) << "a hidden pin cannot be tapped";
    EXPECT_FALSE(engine::Director::instance().isChangingScene());
}

TEST(LevelMap, TheMonsterRowShowsTheOwnedMonsters) {
    // Region 2's monsters are pets 11..20; the other ids are not pets of this region or not
    // pet ids at all, and are skipped.
    LevelMap m(13, {"11", "13", "20", "3", "21", "0", "-3", "101", "5000", "-2147483648"});
    KEPMapLevelScene* map = m.open(2);
    ASSERT_NE(map, nullptr);
    const std::string owned = "x.x......x";
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("monster " + std::to_string(k));
        engine::Sprite* portrait = map->getPortrait(k);
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->getPictureName(), owned[k - 1] == 'x' ? "UI/diary/monsters/monster_2_" + std::to_string(k) + ".png"
                                                                  : "UI/diary/monsters/diary_places_unknownmonsters.png");
        EXPECT_EQ(portrait->getPosition(), Vec2(58.0f * k, portrait->getContentSize().height));
        EXPECT_EQ(portrait->getZOrder(), 10);
        EXPECT_EQ(portrait->getParent(), map);
    }
}

TEST(LevelMap, RareMonstersComeUpOnlyWithEightOfTheRegionOwned) {
    // A seed whose pick differs with and without the rare chance, so the test tells them apart.
    KEPBalancing* rules = KEPBalancing::singleton();
    long seed = 1;
    int withRare = 0, withoutRare = 0;
    {
        LevelMap setup(25); // the "tutorialMonster" flag set: the pick is not forced
        for (; seed < 1000; ++seed) {
            srand48(seed);
            rules->generateRandMonster(3, true);
            withRare = rules->getRandMonster();
            srand48(seed);
            rules->generateRandMonster(3, false);
            withoutRare = rules->getRandMonster();
            if (withRare != withoutRare) break;
        }
        ASSERT_NE(withRare, withoutRare);
    }
    struct Case {
        std::vector<std::string> pets;
        bool rare;
    } cases[] = {
        {{"21", "22", "23", "24", "25", "26", "27", "1", "11", "31", "0", "101"}, false}, // seven of region 3
        {{"21", "22", "23", "24", "25", "26", "27", "30"}, true},                      // eight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rare ? "eight owned" : "seven owned");
        LevelMap m(25, c.pets);
        srand48(seed);
        KEPMapLevelScene* map = m.open(3);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getRareChance(), c.rare);
        EXPECT_EQ(rules->getRandMonster(), c.rare ? withRare : withoutRare);
    }
}

TEST(LevelMap, BackButtonAndBackKeyLeadToTheWorldMap) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        LevelMap m(13);
        KEPMapLevelScene* map = m.open(2);
        ASSERT_NE(map, nullptr);
        const auto back = engine::findMenuItemsShowing(map, "UI/maps/btn_mapback_1.png");
        ASSERT_EQ(back.size(), 1u);
        const engine::Size size = back[0]->getContentSize();
        EXPECT_EQ(back[0]->getPosition(), Vec2(size.width / 2, 960 - size.height / 2));
        EXPECT_EQ(back[0]->getParent()->getZOrder(), 20);
        if (byKey) engine::Director::instance().queueBackKey();
        else m.tap(back[0]->getWorldCenter());
        m.engine.step();
        map->onTapBackBtn(); // a second press during the fade changes nothing
        EXPECT_EQ(m.effects(), std::vector<std::string>{kBackSound});
        auto* worldMap = dynamic_cast<KEPMapRegionScene*>(m.openedLayer());
        ASSERT_NE(worldMap, nullptr);
        EXPECT_EQ(worldMap->carried(), kIds);
    }
}

TEST(LevelMap, TutorialOnTheFirstVisitOnly) {
    LevelMap m(13, {}, false);
    const std::string file = engine::UserDefault::instance().filePath();
    auto flushed = [&] { return engine::UserDefault(file).getBoolForKey("tutorialRegionMapShow", false); };
    m.engine.step(); // the settings as they stand are on disk
    engine::UserDefault::instance().flush();
    ASSERT_FALSE(flushed());
    KEPMapLevelScene* first = m.open(2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(flushed()) << "written and flushed before the tutorial shows";
    auto* tutorial = findByClass<KEPTutorial>(first, "KEPTutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getParent(), first);
    EXPECT_EQ(tutorial->getZOrder(), 9999);
    EXPECT_EQ(tutorial->getPosition(), Vec2(0, 0));
    KEPMapLevelScene* second = m.open(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(findByClass<KEPTutorial>(second, "KEPTutorial"), nullptr);
}

TEST(LevelMap, ARegionOutsideOneToNineOpensNothing) {
    LevelMap m(13);
    for (int region : {0, 10, -1}) EXPECT_EQ(KEPMapLevelScene::sceneWithData(1, 0, 0, 0, 0, region), nullptr) << region;
}

} // namespace
