// The diary book in the headless engine on a scripted transport: opened from the main menu
// (diary, boutique) and from the preparation's pet (choosing a pet), where each closes to;
// the places open at the player's level; a resting pet's countdown; buying a dress with
// enough and with too few coins; the back key closing the panel, then the book; a failed
// request saying so. Dressing a chibi against the real server is in
// tests/integration/diary_server_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextFormat.h"
#include "collection/DiaryGrid.h"
#include "collection/KEPDiaryLayer.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPPreparationScene.h"
#include "progression/KEPTutorial.h"
#include "startup/KEPMainScene.h"
#include "store/KEPBuyPopUp.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"
#include "text/Label.h"

using engine::Director;
using engine::test::findByClass;

namespace {

/// Every dress's price: 3000 coins for the sold ones (9..30), none for the chibis' own.
std::string dressList() {
    // Builds the JSON by hand: a comma goes before every entry but the first, so id 9 adds
    // ,"9":{"dress_id":9,"cost":3000} and id 8 the same with cost 0.
    std::string body = R"({"code":200,"dress":{)";
    for (int id = 0; id <= 30; ++id)
        body += (id ? "," : "") + std::string("\"") + std::to_string(id) + R"(":{"dress_id":)" + std::to_string(id) +
                R"(,"cost":)" + (id >= 9 ? "3000" : "0") + "}";
    return body + "}}";
}

/// A guest's player reply: level, coins, the "pets" object and the dresses owned (ids);
/// chibi c wears dress c - 1, chibi 2 and pet 1 are equipped.
std::string playerReply(int level, int gold, const std::string& pets, const std::vector<int>& dresses) {
    // The pets text is spliced in as it stands, so it must be a complete JSON object. Level, gold
    // and the equipped ids are written as strings, the ids inside the chibi and dress objects as
    // numbers.
    std::string chibis, owned;
    for (int c = 1; c <= 9; ++c)
        chibis += (c > 1 ? "," : "") + std::string("\"") + std::to_string(c) + R"(":{"equipped_dress":)" +
                  std::to_string(c - 1) + R"(,"wait_time":0})";
    // The comma depends on whether anything has been written yet, not on the id, because the list
    // may start with any dress; an empty list gives an empty object.
    for (int d : dresses) owned += (owned.empty() ? "" : ",") + std::string("\"") + std::to_string(d) + R"(":{"dress_id":)" + std::to_string(d) + "}";
    return R"({"code":200,"guest_id":4242,"player":{"level":")" + std::to_string(level) + R"(","gold":")" +
           std::to_string(gold) + R"(","chibi_id_equiped":"2","pet_id_equiped":"1","player_id":"g1"},"chibi":{)" +
           chibis + R"(},"pets":)" + pets + R"(,"dress":{)" + owned + "}}";
}

const std::vector<int> kOwnDresses{0, 1, 2, 3, 4, 5, 6, 7, 8};
// Pet 1 is rested and pet 7 still has 307 seconds to wait, a few more than the 300 that the
// preparation test checks for after it has stepped through its transitions.
const char* const kTwoPets = R"({"1":{"level":1,"wait_time":0,"sleep_time":600},"7":{"level":2,"wait_time":307,"sleep_time":600}})";

// Something for the book to lie on and close to; the class name lets running("StandIn") tell that
// the book has gone.
class StandIn : public engine::Layer {
public:
    const char* className() const override { return "StandIn"; }
};

class DiaryTest : public ::testing::Test {
protected:
    // The connection is a singleton and keeps its state between tests, so each test starts from a
    // reset one that sends through the recording client.
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
        auto& settings = engine::UserDefault::instance();
        // Marks the tutorials as seen before a scene opens, so that none lies over the items the
        // tests tap. EachModeShowsItsTabsAndItsTutorialOnce clears one flag at a time to get its
        // tutorial back.
        for (const char* key : {"tutorialDiaryShow", "tutorialBoutiqueShow", "tutorialWardrobeShow",
                                "tutorialPreparationShow", "tutorialMonster"})
            settings.setBoolForKey(key, true);
    }
    void TearDown() override {
        // Every picture, font or other content that the engine looked for in vain during the test
        // becomes a failure of its own, even when all the expectations in the test body held.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }

    // Hands a reply straight to the connection under the given request tag, as if the transport
    // had delivered it; no request has to be waiting in http.sent.
    void receive(const char* tag, const std::string& body) {
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = body;
        connect->onReceive(tag, reply);
    }
    // Feeds the dress list before the player, the order in which the main menu asks for them. The
    // sent list is emptied last, so a test can compare paths() and index http.sent from 0 with
    // only its own requests in it.
    void signIn(int level, int gold, const std::string& pets = kTwoPets, const std::vector<int>& dresses = kOwnDresses) {
        receive("reqListDress", dressList());
        receive("reqLoginAsGuest", playerReply(level, gold, pets, dresses));
        http.sent.clear();
    }
    /// The book in `type` pushed over a stand-in, as the main menu opens it; past its slide-in.
    KEPDiaryLayer* openOverStandIn(DIARY_TYPE type) {
        // Puts one scene on the stack first, so the pushed book makes the depth 2 and has a scene
        // to pop back to.
        engine.launch([] {
            auto scene = engine::Scene::create();
            auto layer = engine::makeRef<StandIn>();
            layer->init();
            scene->addChild(layer);
            return scene;
        });
        auto book = KEPDiaryLayer::create();
        // The coins come from the connection's store, so signIn() has to run before the book is
        // opened.
        const DiaryParam param{1, 1, 2, 9, 2, connect->getPlayerInt("gold")};
        book->setParam(&param);
        book->setDiaryType(type);
        Director::instance().pushScene(engine::TransitionFade::create(0.5f, KEPDiaryLayer::sceneWith(book)));
        // Two seconds outlast the 0.5 second fade and the slide-in of the tabs; before that the
        // running scene may still be the transition.
        engine.advance(2.0f);
        return diary();
    }
    // Searches the running scene only, so it gives null while another scene, such as the coin
    // store, covers the book.
    static KEPDiaryLayer* diary() { return findByClass<KEPDiaryLayer>(Director::instance().getRunningScene(), "KEPDiaryLayer"); }
    // Asks for two things: the class is in the running scene and no transition is under way.
    // Halfway through a fade the answer is false even if the node is already there.
    static bool running(const char* name) {
        return findByClass(Director::instance().getRunningScene(), name) != nullptr && !Director::instance().isChangingScene();
    }
    // Taps through real touches at the item's centre, so an item that is covered or disabled does
    // not react as it would to a direct call. The ASSERT leaves only this helper; the calling test
    // goes on.
    void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
        engine.step();
    }
    // Finds the button by the picture it shows, as a player would. If several items show the same
    // picture, the first one found is tapped.
    void tapImage(const std::string& picture) {
        auto items = engine::findMenuItemsShowing(Director::instance().getRunningScene(), picture);
        ASSERT_FALSE(items.empty()) << "nothing tappable shows " << picture;
        tap(items.front());
    }
    // Uses the same search as tapImage(), so true means that tapImage() would find an item. The
    // tests also rely on it to show that something is not offered.
    bool tappable(const std::string& picture) const {
        return !engine::findMenuItemsShowing(Director::instance().getRunningScene(), picture).empty();
    }
    /// Visible sprites under `root` showing `picture`.
    static int showing(engine::Node* root, const std::string& picture) {
        // Visibility is asked of the whole tree, so a sprite under a hidden parent does not count.
        // Sprites need not be part of a menu item: greyed dresses and unknown icons are counted
        // too.
        int n = 0;
        root->walk([&](engine::Node* node) {
            auto* s = dynamic_cast<engine::Sprite*>(node);
            if (s && s->isVisibleInTree() && s->getPictureName() == picture) ++n;
        });
        return n;
    }
    /// Visible labels under `root` reading `text`.
    static std::vector<engine::Label*> labels(engine::Node* root, const std::string& text) {
        // The text must match exactly. The labels themselves are returned, not just their number,
        // so that a test can go on to a label's parent and see what else its slot holds.
        std::vector<engine::Label*> out;
        root->walk([&](engine::Node* node) {
            auto* l = dynamic_cast<engine::Label*>(node);
            if (l && l->isVisibleInTree() && l->getString() == text) out.push_back(l);
        });
        return out;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        // Keeps the URL from its last slash on, so an address ending in /api/updatedress.php gives
        // /updatedress.php whatever the server is.
        for (auto& s : http.sent) out.push_back(s.request.url.substr(s.request.url.rfind('/')));
        return out;
    }
    // The key is only queued here; the step is what delivers it to the scene.
    void backKey() {
        Director::instance().queueBackKey();
        engine.step();
    }

    KEPConnect* connect = nullptr;
    engine::test::RecordingHttpClient http;
    // Declared after http and so destroyed before it: while the engine and its scenes are torn
    // down, the client that the connection was given still exists.
    engine::test::HeadlessEngine engine;
};

TEST_F(DiaryTest, TheMainMenuPushesTheDiaryAndTheBoutiqueAndTheBookPopsBack) {
    const struct {
        const char* button;
        int mode;
        const char* title;
        bool coins;
    } cases[] = {
        {"UI/main_menu/home_btn_diary_01.png", DIARY_TYPE_DIARY, "UI/diary/diary_title.png", false},
        {"UI/main_menu/home_btn_boutique_01.png", DIARY_TYPE_BOUTIQUE, "UI/diary/dressing_title.png", true},
    };
    // Set before the menu is launched, since the menu signs in by itself. The player request
    // appears only after the dress list has been answered, hence the replies by index, 0 and then
    // 1.
    engine::UserDefault::instance().setStringForKey("loginState", "guest");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        http.sent.clear();
        // Drops the scenes of the round before; without it the stack depths of 2 and 1 checked
        // below would depend on the order of the cases.
        Director::instance().reset();
        engine.launch([] { return KEPMainScene::scene(); });
        ASSERT_EQ(paths(), std::vector<std::string>{"/listdress.php"});
        http.reply(0, dressList());
        ASSERT_EQ(http.sent.size(), 2u);
        http.reply(1, playerReply(12, 5000, kTwoPets, kOwnDresses));
        tapImage(c.button);
        engine.advance(2.0f);
        KEPDiaryLayer* book = diary();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Director::instance().sceneStackSize(), 2u);
        EXPECT_EQ(book->getMode(), c.mode);
        EXPECT_EQ(book->getTitle()->getPictureName(), c.title);
        // The coin panel is shown in the boutique only, but its label is filled in both modes, so
        // the next check needs no case of its own.
        EXPECT_EQ(book->getCoinPanel()->isVisible(), c.coins);
        EXPECT_EQ(book->getCoinLabel()->getString(), "5000");
        tap(book->getBackButton());
        engine.advance(1.0f);
        EXPECT_TRUE(running("KEPMainScene"));
        EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    }
}

TEST_F(DiaryTest, EachModeShowsItsTabsAndItsTutorialOnce) {
    signIn(12, 5000);
    const struct {
        DIARY_TYPE mode;
        const char* key;
        bool outfits, pets, shop, places;
    } cases[] = {
        {DIARY_TYPE_DIARY, "tutorialDiaryShow", true, true, false, true},
        {DIARY_TYPE_BOUTIQUE, "tutorialBoutiqueShow", false, false, true, false},
        {DIARY_TYPE_SET_OUTFIT, "tutorialWardrobeShow", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared once per mode, outside the inner loop: the first opening shows the tutorial and
        // sets the flag, and the second finds it set and must show none.
        engine::UserDefault::instance().setBoolForKey(c.key, false);
        for (bool first : {true, false}) {
            Director::instance().reset();
            KEPDiaryLayer* book = openOverStandIn(c.mode);
            ASSERT_NE(book, nullptr);
            auto* tutorial = findByClass<KEPTutorial>(book, "KEPTutorial");
            // No tutorial node and a node that is not showing both count as no tutorial, so the
            // check does not depend on whether the book creates one.
            EXPECT_EQ(tutorial != nullptr && tutorial->isShowing(), first);
            EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey(c.key, false));
            EXPECT_EQ(book->getTabButton(DiaryModes::kOutfitsTab)->isVisible(), c.outfits);
            EXPECT_EQ(book->getTabButton(DiaryModes::kPetsTab)->isVisible(), c.pets);
            EXPECT_EQ(book->getTabButton(DiaryModes::kShopTab)->isVisible(), c.shop);
            EXPECT_EQ(book->getTabButton(DiaryModes::kPlacesTab)->isVisible(), c.places);
            EXPECT_EQ(book->getTabButton(DiaryModes::kOutfitsTab)->getPositionX(), 0) << "slid in";
        }
    }
}

TEST_F(DiaryTest, PlacesOpenWithTheLevelAndShowTheirPets) {
    // Each ten levels open one more place, up to nine: level / 10 + 1 gives 1 for levels 0 and 9,
    // 2 for 10, 8 for 79 and 9 for 80. The cases sit on both sides of a step.
    const struct {
        int level;
        int open;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {79, 8}, {80, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Director::instance().reset();
        signIn(c.level, 5000);
        KEPDiaryLayer* book = openOverStandIn(DIARY_TYPE_DIARY);
        ASSERT_NE(book, nullptr);
        tap(book->getTabButton(DiaryModes::kPlacesTab));
        EXPECT_EQ(book->getTab(), DiaryModes::kPlaces);
        for (int place = 1; place <= 9; ++place)
            EXPECT_EQ(tappable(engine::format("UI/diary/places/places_%d_01.png", place)), place <= c.open) << place;
        // Each closed place shows the unknown icon instead, so the two add up to nine: at level 10
        // two places open and seven icons remain.
        EXPECT_EQ(showing(book->getItemMenu(), "UI/diary/diary_icon_unknown.png"), 9 - c.open);
    }
    // Chibi Village's panel: its name, and its pets as far as they are caught (pet 1 and 7).
    tapImage("UI/diary/places/places_1_01.png");
    // The loop's own pointer is gone; this is the book of the last case, level 80, which is still
    // running.
    KEPDiaryLayer* book = diary();
    ASSERT_TRUE(book->isPanelOpen());
    EXPECT_EQ(labels(book->getPanel(), "CHIBI VILLAGE").size(), 1u);
    EXPECT_EQ(showing(book->getPanel(), "UI/diary/monsters/monster_1_1.png"), 1);
    EXPECT_EQ(showing(book->getPanel(), "UI/diary/monsters/monster_1_7.png"), 1);
    // The place has ten pets, and the reply lists two of them, 1 and 7, which leaves eight
    // unknown.
    EXPECT_EQ(showing(book->getPanel(), "UI/diary/monsters/diary_places_unknownmonsters_2.png"), 8);
}

TEST_F(DiaryTest, ThePreparationsPetOpensTheChoiceAndTheChosenPetGoesBackToIt) {
    signIn(12, 5000);
    // replaceScene needs a running scene to fade from, so an empty one goes first.
    engine.launch([] { return engine::Scene::create(); });
    KEPBalancing::singleton()->generateRandMonster(1, false);
    auto prep = KEPPreparationScene::createWithData(2, 1, 1, 2, 9, 1, 3);
    ASSERT_NE(prep, nullptr);
    auto scene = engine::Scene::create();
    scene->addChild(prep);
    Director::instance().replaceScene(engine::TransitionFade::create(0.5f, scene));
    // Outlasts the 0.5 second fade, so the pet is chosen on a preparation that is fully shown.
    engine.advance(0.6f);
    prep->onSelectPet(nullptr);
    engine.advance(2.0f);
    http.sent.clear(); // the preparation's own requests
    KEPDiaryLayer* book = diary();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u) << "the book replaced the preparation";
    EXPECT_EQ(book->getMode(), DIARY_TYPE_CHOOSE_PET);
    EXPECT_EQ(book->getTab(), DiaryModes::kPets);

    // Pet 7 rests: its countdown reads minutes and seconds, and a tap opens nothing.
    ASSERT_EQ(book->getCountdowns().size(), 1u);
    EXPECT_EQ(book->getCountdowns()[0]->getTag(), 7);
    EXPECT_TRUE(book->getCountdowns()[0]->isVisible());
    // Zero seconds pass, so the label is rewritten from the store without the countdown moving on
    // before the comparison.
    book->tickTimer(0); // the label follows the store at each tick
    EXPECT_EQ(book->getCountdownLabels()[0]->getString(), DiaryGrid::countdownText(connect->getPetWaitTime(7)));
    EXPECT_GT(connect->getPetWaitTime(7), 300);
    EXPECT_TRUE(book->getCountdownLabels()[0]->isVisible());
    tapImage("UI/diary/pets/thumb/thumb_1_7.png");
    EXPECT_FALSE(book->isPanelOpen());

    // Pet 1 is rested: its panel offers choose, which sends the pet and closes the book.
    tapImage("UI/diary/pets/thumb/thumb_1_1.png");
    ASSERT_TRUE(book->isPanelOpen());
    EXPECT_EQ(book->getSelectedPet(), 1);
    tapImage("UI/btn_choose_01.png");
    // Choosing sends exactly one request, and the book stays until its answer: the pending tag is
    // still set below, and only the reply brings the preparation back.
    ASSERT_EQ(paths(), std::vector<std::string>{"/updateplayer.php"});
    EXPECT_NE(http.sent[0].request.body.find("\"pet_id\":1"), std::string::npos) << http.sent[0].request.body;
    EXPECT_EQ(book->getPendingTag(), "update");
    http.reply(0, playerReply(12, 5000, kTwoPets, kOwnDresses));
    engine.advance(1.5f);
    auto* back = findByClass<KEPPreparationScene>(Director::instance().getRunningScene(), "KEPPreparationScene");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getRegionId(), 1);
    EXPECT_EQ(back->getLevel(), 3);
    EXPECT_EQ(back->getPetId(), 1);
}

TEST_F(DiaryTest, ARestedPetsCountdownHidesAndItsPanelOpens) {
    // Pet 1 has no wait_time at all and gets no countdown, so the single one in the list belongs
    // to pet 7.
    signIn(12, 5000, R"({"1":{"level":1},"7":{"level":2,"wait_time":2,"sleep_time":600}})");
    KEPDiaryLayer* book = openOverStandIn(DIARY_TYPE_CHOOSE_PET);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->getCountdownLabels().size(), 1u);
    // With the two seconds spent in openOverStandIn(), five have passed against a wait of 2. The
    // label is then hidden, not removed, so index 0 stays valid.
    engine.advance(3.0f);
    EXPECT_EQ(connect->getPetWaitTime(7), 0);
    EXPECT_FALSE(book->getCountdownLabels()[0]->isVisible());
    tapImage("UI/diary/pets/thumb/thumb_1_7.png");
    EXPECT_TRUE(book->isPanelOpen());
    EXPECT_TRUE(tappable("UI/btn_choose_01.png"));
}

TEST_F(DiaryTest, BuyingADressWithEnoughCoinsSellsItOut) {
    signIn(12, 5000);
    KEPDiaryLayer* book = openOverStandIn(DIARY_TYPE_BOUTIQUE);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->isShopView());
    // The chibis' own dresses are sold out already; the others can be opened.
    EXPECT_FALSE(tappable("UI/diary/outfits/thumb/thumb_4.png"));
    EXPECT_EQ(labels(book->getItemMenu(), "Sold Out!").size(), 8u); // dresses 1..8 on page 1
    tapImage("UI/diary/outfits/thumb/thumb_9.png");
    ASSERT_TRUE(book->isPanelOpen());
    EXPECT_EQ(labels(book->getPanel(), "PLAYFUL POLKA").size(), 1u);
    EXPECT_EQ(labels(book->getPanel(), "3000").size(), 1u);
    EXPECT_FALSE(tappable("UI/btn_choose_01.png"));
    tapImage("UI/btn_buy_01.png");
    ASSERT_EQ(paths(), std::vector<std::string>{"/updatedress.php"});
    EXPECT_NE(http.sent[0].request.body.find("\"dress_id\":9"), std::string::npos) << http.sent[0].request.body;
    tapImage("UI/btn_buy_01.png"); // marked owned: a second tap sends nothing
    EXPECT_EQ(http.sent.size(), 1u);

    std::vector<int> after = kOwnDresses;
    after.push_back(9);
    // The coins and the dresses on the page follow the server's reply: 5000 less 3000 leaves 2000,
    // and dress 9 joins the eight that were sold out before.
    http.reply(0, playerReply(12, 2000, kTwoPets, after));
    engine.step();
    EXPECT_FALSE(book->isPanelOpen());
    EXPECT_EQ(book->getCoinLabel()->getString(), "2000");
    EXPECT_TRUE(book->getBackButton()->isEnabled());
    auto soldOut = labels(book->getItemMenu(), "Sold Out!");
    ASSERT_EQ(soldOut.size(), 9u);
    bool nine = false; // the label shares its slot with the greyed dress 9
    // A label says only that something is sold out; looking for the picture under the label's
    // parent shows that it is this dress.
    for (auto* l : soldOut)
        nine = nine || showing(l->getParent(), "UI/diary/outfits/thumb/thumb_9.png") == 1;
    EXPECT_TRUE(nine);
}

TEST_F(DiaryTest, TooFewCoinsOpenTheCoinStoreAndSendNothing) {
    // One coin short of the price of 3000, the closest case that must be refused. The refusal is
    // made in the book, without asking the server.
    signIn(12, 2999);
    KEPDiaryLayer* book = openOverStandIn(DIARY_TYPE_BOUTIQUE);
    ASSERT_NE(book, nullptr);
    tapImage("UI/diary/outfits/thumb/thumb_10.png");
    tapImage("UI/btn_buy_01.png");
    EXPECT_TRUE(http.sent.empty());
    engine.advance(0.6f);
    auto* store = findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getBackTarget(), "diary");
    EXPECT_EQ(Director::instance().sceneStackSize(), 3u);
    // Coins credited meanwhile show on the book when the store closes.
    receive("reqGetPlayerData", playerReply(12, 90000, kTwoPets, kOwnDresses));
    store->back();
    engine.advance(0.6f);
    ASSERT_EQ(diary(), book);
    EXPECT_EQ(book->getCoinLabel()->getString(), "90000");
    EXPECT_TRUE(book->isPanelOpen()) << "the panel waits for another try";
    tapImage("UI/btn_buy_01.png");
    EXPECT_EQ(paths(), std::vector<std::string>{"/updatedress.php"});
}

TEST_F(DiaryTest, TheBackKeyClosesThePanelThenTheBook) {
    signIn(12, 5000);
    KEPDiaryLayer* book = openOverStandIn(DIARY_TYPE_DIARY);
    ASSERT_NE(book, nullptr);
    tapImage("UI/diary/outfits/thumb/thumb_4.png");
    ASSERT_TRUE(book->isPanelOpen());
    EXPECT_EQ(labels(book->getPanel(), "FAUX SERAFUKU").size(), 1u);
    EXPECT_FALSE(tappable("UI/btn_buy_01.png"));
    EXPECT_FALSE(tappable("UI/btn_choose_01.png")) << "browsing offers no button";
    // While a panel is open the book's own back button is off, so the back key has to close the
    // panel first.
    EXPECT_FALSE(book->getBackButton()->isEnabled());
    backKey();
    EXPECT_FALSE(book->isPanelOpen());
    EXPECT_TRUE(tappable("UI/diary/outfits/thumb/thumb_4.png"));
    EXPECT_TRUE(book->getBackButton()->isEnabled());
    EXPECT_TRUE(running("KEPDiaryLayer"));
    backKey();
    engine.advance(1.0f);
    EXPECT_TRUE(running("StandIn"));
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
}

TEST_F(DiaryTest, PagingThroughThePets) {
    // Ten pets to a page, so 81 and 90 are the first and the last of page 9, shown as thumb_9_1
    // and thumb_9_10; the other eight places on the page are unknown.
    signIn(12, 5000, R"({"81":{"level":1},"90":{"level":1}})");
    KEPDiaryLayer* book = openOverStandIn(DIARY_TYPE_DIARY);
    ASSERT_NE(book, nullptr);
    tap(book->getTabButton(DiaryModes::kPetsTab));
    EXPECT_FALSE(tappable("UI/btn_arrow_left.png"));
    // Eight taps lead from page 1 to page 9. tapImage() fails if the right arrow disappears before
    // the last page.
    for (int page = 2; page <= 9; ++page) tapImage("UI/btn_arrow_right.png");
    EXPECT_EQ(book->getPage(), 9);
    EXPECT_FALSE(tappable("UI/btn_arrow_right.png"));
    EXPECT_TRUE(tappable("UI/btn_arrow_left.png"));
    EXPECT_EQ(showing(book->getItemMenu(), "UI/diary/diary_pet_region_09.png"), 1);
    EXPECT_TRUE(tappable("UI/diary/pets/thumb/thumb_9_1.png"));
    EXPECT_TRUE(tappable("UI/diary/pets/thumb/thumb_9_10.png"));
    EXPECT_EQ(showing(book->getItemMenu(), "UI/diary/diary_icon_unknown.png"), 8);
    // Closing a panel in the diary enables every tab; the current one reloads at page 1.
    tapImage("UI/diary/pets/thumb/thumb_9_1.png");
    tapImage("UI/btn_close_01.png");
    EXPECT_TRUE(book->getTabButton(DiaryModes::kPetsTab)->isEnabled());
    tap(book->getTabButton(DiaryModes::kPetsTab));
    EXPECT_EQ(book->getPage(), 1);
}

TEST_F(DiaryTest, AFailedRequestSaysSoAndGivesTheDressBack) {
    signIn(12, 5000);
    engine::RefPtr<KEPDiaryLayer> book(openOverStandIn(DIARY_TYPE_BOUTIQUE)); // outlives its scene
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->getMessageLabel()->isVisible());
    tapImage("UI/diary/outfits/thumb/thumb_9.png");
    tapImage("UI/btn_buy_01.png");
    ASSERT_EQ(http.sent.size(), 1u);
    http.reply(0, "", false);
    EXPECT_TRUE(book->getMessageLabel()->isVisible());
    EXPECT_EQ(book->getMessageLabel()->getString(), KEPDiaryLayer::kFailureText);
    // Not bought: buy can be tried again (the connection-error scene is on its way meanwhile).
    auto buy = engine::findMenuItemsShowing(book->getPanel(), "UI/btn_buy_01.png");
    ASSERT_EQ(buy.size(), 1u);
    // Called directly, not by a tap, since the scene change under way may keep touches from the
    // book. A second request shows that the dress is no longer marked as owned; after a buy that
    // is still waiting, the same button sends nothing.
    book->onTapChoose(buy.front());
    EXPECT_EQ(http.sent.size(), 2u);
}

} // namespace
