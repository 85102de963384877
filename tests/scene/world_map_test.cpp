// The world map in the headless engine: the regions and the one signpost the player's level
// opens, taps selecting regions (region 1's wide corner, closed regions taking nothing), a
// signpost opening its region's level map with the carried ids, the back button and the back
// key leading to the main menu, the monster count, the clouds, and the tutorial on the first
// visit only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/HttpClient.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPMapRegionScene.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "text/Label.h"

using engine::Vec2;

using engine::test::findByClass;

namespace {

const ProgressionIds kIds{4, 7, 12, 37, 3};
const char* const kPop = "sfx/sfx_ok_btn2_bal.mp3";
const char* const kClick = "sfx/sfx_home_back_btn_3_bal.mp3";

/// The world map opened with kIds for a player at `level`.
struct WorldMap {
    /// A later visit unless `firstVisit`: the world map's tutorial has been seen.
    explicit WorldMap(int level, bool firstVisit = false) {
        KEPConnect::singleton()->resetState();
        engine.launch([&] {
            setLevel(level);
            if (!firstVisit) engine::UserDefault::instance().setBoolForKey("tutorialWorldMapShow", true);
            return KEPMapRegionScene::sceneWithData(kIds.chibiId, kIds.petId, kIds.dressId, kIds.petCount,
                                                    kIds.dressCount);
        });
        map = findByClass<KEPMapRegionScene>(engine::Director::instance().getRunningScene(), "KEPMapRegionScene");
        engine.audio().clearEvents();
    }
    ~WorldMap() {
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        KEPConnect::singleton()->resetState();
        KEPPopMapRegion::setLevelMapFactory({});
    }

    /// The store as a reply carrying the player's level leaves it.
    static void setLevel(int level) {
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = R"({"code":200,"player":{"level":")" + std::to_string(level) + R"("}})";
        KEPConnect::singleton()->onReceive("reqUpdate", reply);
    }

    std::vector<int> visibleRegions() const {
        std::vector<int> out;
        for (int r = 1; r <= 9; ++r)
            if (map->region(r)->isMapActive() && map->region(r)->picture()->isVisible()) out.push_back(r);
        return out;
    }
    std::vector<int> shownPopups() const {
        std::vector<int> out;
        for (int r = 1; r <= 9; ++r)
            if (map->popup(r)->isVisible()) out.push_back(r);
        return out;
    }
    void tap(Vec2 at) {
        engine.touchDown(at);
        engine.touchUp(at);
    }
    size_t plays(const std::string& sound) const {
        size_t n = 0;
        for (const auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::PlayEffect && e.path == sound) ++n;
        return n;
    }
    /// The scene being faded to, or null.
    engine::Scene* opened() {
        engine.advance(0.3f);
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::instance().getRunningScene());
        return fade ? fade->incoming() : nullptr;
    }

    engine::test::HeadlessEngine engine;
    KEPMapRegionScene* map = nullptr;
};

std::vector<int> upTo(int n) {
    std::vector<int> out;
    for (int r = 1; r <= n; ++r) out.push_back(r);
    return out;
}

TEST(WorldMap, OpenRegionsAndTheSignpostShownOnEntry) {
    struct Case {
        int level, open;
    } cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {45, 5}, {90, 9}, {91, 9}};
    for (const Case& c : cases) {
        engine::test::LogCapture log;
        WorldMap w(c.level);
        ASSERT_NE(w.map, nullptr);
        EXPECT_EQ(w.visibleRegions(), upTo(c.open)) << "L = " << c.level;
        EXPECT_EQ(w.shownPopups(), std::vector<int>{c.open}) << "L = " << c.level;
        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "LEVEL: " + std::to_string(c.level)), log.lines().end());
    }
}

TEST(WorldMap, TapsSelectRegions) {
    WorldMap w(90);
    ASSERT_NE(w.map, nullptr);
    // In the dunes' box, away from the shown signpost (region 9's, top left).
    w.tap({560, 130});
    EXPECT_EQ(w.shownPopups(), std::vector<int>{3});
    EXPECT_EQ(w.plays(kPop), 1u);
    // Below and left of region 1's middle, even under its picture's bottom edge.
    w.tap({100, 20});
    EXPECT_EQ(w.shownPopups(), std::vector<int>{1});
    // Between the dunes' and the mountains' boxes: nothing.
    w.tap({600, 475});
    EXPECT_EQ(w.shownPopups(), std::vector<int>{});
    EXPECT_EQ(w.plays(kPop), 2u) << "a miss pops nothing";
}

TEST(WorldMap, ClosedRegionsTakeNoTaps) {
    WorldMap w(11); // regions 1 and 2
    ASSERT_NE(w.map, nullptr);
    ASSERT_EQ(w.shownPopups(), std::vector<int>{2});
    w.tap({560, 130}); // inside closed region 3's box only
    EXPECT_EQ(w.shownPopups(), std::vector<int>{});
    EXPECT_EQ(w.plays(kPop), 0u);
}

TEST(WorldMap, ASignpostOpensItsRegionsLevelMapWithTheCarriedIds) {
    for (bool onArrow : {false, true}) {
        WorldMap w(45);
        ASSERT_NE(w.map, nullptr);
        ProgressionIds got;
        int region = 0;
        KEPPopMapRegion::setLevelMapFactory([&](const ProgressionIds& ids, int r) {
            got = ids;
            region = r;
            return engine::Scene::create();
        });
        engine::test::LogCapture log;
        KEPPopMapRegion* sign = w.map->popup(5);
        w.tap((onArrow ? sign->arrow() : sign->signpost())->getWorldCenter());
        EXPECT_EQ(region, 5) << "arrow " << onArrow;
        EXPECT_EQ(got, kIds);
        EXPECT_EQ(w.plays(kClick), 1u);
        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "PENCET 5"), log.lines().end());
        EXPECT_NE(w.opened(), nullptr) << "through a fade";
    }
}

TEST(WorldMap, ATapWhereAHiddenSignpostStandsSelectsTheRegionUnderIt) {
    WorldMap w(45);
    ASSERT_NE(w.map, nullptr);
    KEPPopMapRegion::setLevelMapFactory([](const ProgressionIds&, int) -> engine::RefPtr<engine::Scene> {
        ADD_FAILURE() << "a hidden signpost opened a level map";
        return engine::Scene::create();
    });
    // Region 2's signpost is hidden; its spot lies in region 2's box.
    w.tap(w.map->popup(2)->signpost()->getWorldCenter() + Vec2(0, -100));
    EXPECT_EQ(w.shownPopups(), std::vector<int>{2});
}

TEST(WorldMap, BackButtonAndBackKeyLeadToTheMainMenu) {
    for (bool key : {false, true}) {
        WorldMap w(12);
        ASSERT_NE(w.map, nullptr);
        if (key) {
            engine::Director::instance().queueBackKey();
            w.engine.step();
        } else {
            w.tap(w.map->backButton()->getWorldCenter());
        }
        EXPECT_EQ(w.plays(kClick), 1u) << (key ? "key" : "button");
        engine::Scene* next = w.opened();
        ASSERT_NE(next, nullptr) << (key ? "key" : "button");
        EXPECT_NE(findByClass(next, "KEPMainScene"), nullptr);
    }
}

TEST(WorldMap, MonsterCountAndBackButtonPlaces) {
    WorldMap w(30);
    ASSERT_NE(w.map, nullptr);
    bool found = false;
    w.map->walk([&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->getString() == "37/90") found = true;
    });
    EXPECT_TRUE(found) << "the pet count as passed in";
    const engine::Rect back = w.map->backButton()->boundingBox();
    EXPECT_FLOAT_EQ(back.minX(), 0);
    EXPECT_FLOAT_EQ(back.maxY(), 960);
}

TEST(WorldMap, CloudsDriftUpBothEdges) {
    WorldMap w(1);
    ASSERT_NE(w.map, nullptr);
    // Where they start, before any time runs.
    auto fresh = KEPMapRegionScene::createWithData(1, 0, 0, 0, 0);
    const engine::Size c = fresh->cloud(1)->boundingBox().size;
    EXPECT_TRUE(fresh->cloud(1)->isFlipX() && fresh->cloud(2)->isFlipX());
    EXPECT_FALSE(fresh->cloud(3)->isFlipX() || fresh->cloud(4)->isFlipX());
    EXPECT_EQ(fresh->cloud(1)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(fresh->cloud(2)->getPosition(), Vec2(0, -c.height));
    EXPECT_EQ(fresh->cloud(3)->getPosition(), Vec2(640 - c.width, 0));
    EXPECT_EQ(fresh->cloud(4)->getPosition(), Vec2(640 - c.width, -c.height));
    // The running map's first cloud rises and comes back in from below once past the top.
    engine::Sprite* left = w.map->cloud(1);
    w.engine.advance(18);
    EXPECT_GT(left->getPositionY(), 300) << "rising";
    w.engine.advance(18.1f);
    EXPECT_LT(left->getPositionY(), 0) << "back in from below the bottom";
}

TEST(WorldMap, TutorialOnTheFirstVisitOnly) {
    WorldMap w(1, true);
    ASSERT_NE(w.map, nullptr);
    EXPECT_NE(findByClass(w.map, "KEPTutorial"), nullptr);
    // Already in the file.
    engine::UserDefault stored(engine::UserDefault::instance().filePath());
    EXPECT_TRUE(stored.getBoolForKey("tutorialWorldMapShow"));
    // The next visit: no tutorial.
    auto again = KEPMapRegionScene::createWithData(1, 0, 0, 0, 0);
    EXPECT_EQ(findByClass(again.get(), "KEPTutorial"), nullptr);
}

} // namespace
