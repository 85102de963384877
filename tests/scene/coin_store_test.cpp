// The coin store: its packs, where it closes to, and the credit of a paid pack through the
// game server, which never loses a purchase the server has not answered.
#include <gtest/gtest.h>

#include <algorithm>

#include "director/Director.h"
#include "menu/MenuItemImage.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "net/PendingPurchases.h"
#include "nodes/Scene.h"
#include "platform/ContentMisses.h"
#include "store/KEPBuyPopUp.h"
#include "store/KEPBuyPopVorrel.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/RecordingHttpClient.h"
#include "text/Label.h"

using engine::Director;
using Call = engine::RecordingAudioEngine::Call;

namespace {

// Drives the coin store with injected taps, the back key and scripted server replies, and checks
// its packs, sounds, scene stack and pending purchases. The fixture launches an empty base scene
// and open pushes the store above it, so a stack of 1 means the store has closed. Payment is
// played by calling onSuccessBuyItem directly, after which a test answers the request by its index
// in http.sent. The KEPConnect singleton is reset around each test, while pending purchases are
// shared between PendingPurchases objects and have to be settled or forgotten.
const char* const kPick = "sfx/sfx_pick_ok_btn_2.mp3";
const char* const kClose = "sfx/sfx_cancel_btn_3_bal.mp3";
const char* const kConfirm = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kSelected = "UI/buy_coins/buycoins_btn_02.png";

class CoinStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
        engine.launch([] { return engine::Scene::create(); });
    }
    void TearDown() override {
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }

    /// Pushes the store as the main menu does, and lets its scene settle.
    KEPBuyPopUp* open(const std::string& target) {
        Director::instance().pushScene(KEPBuyPopUp::scene(target));
        // The steps let the pushed scene become the running one, which is where store() searches.
        engine.step(2);
        return store();
    }
    static KEPBuyPopUp* store() {
        return engine::test::findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp");
    }
    // Finds a pack by its item's tag. The button's picture changes with selection, so the
    // unselected picture is searched first and the selected one after it; the failure is reached
    // only when neither holds the number.
    void tapPack(int number) {
        for (engine::MenuItemSprite* item :
             engine::findMenuItemsShowing(Director::instance().getRunningScene(), "UI/buy_coins/buycoins_btn_01.png"))
            if (item->getTag() == number) return tapAt(item->getWorldCenter());
        for (engine::MenuItemSprite* item : engine::findMenuItemsShowing(Director::instance().getRunningScene(), kSelected))
            if (item->getTag() == number) return tapAt(item->getWorldCenter());
        ADD_FAILURE() << "no pack " << number;
    }
    void tapAt(engine::Vec2 at) {
        engine.touchDown(at);
        engine.touchUp(at);
        // The step lets scene changes asked for by the tap move on before the test looks.
        engine.step();
    }
    /// The packs whose button shows the selected picture.
    static std::vector<int> selectedPacks() {
        std::vector<int> out;
        for (engine::MenuItemSprite* item : engine::findMenuItemsShowing(Director::instance().getRunningScene(), kSelected))
            out.push_back(item->getTag());
        // Sorting makes the comparison independent of the order in which the items are found.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> labels() {
        std::vector<std::string> out;
        Director::instance().getRunningScene()->walk([&](engine::Node* n) {
            // Labels under a hidden parent are left out, even when they are visible themselves.
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->isVisibleInTree()) out.push_back(l->getString());
        });
        return out;
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : engine.audio().events())
            if (e.call == Call::PlayEffect) out.push_back(e.path);
        return out;
    }

    engine::test::HeadlessEngine engine;
    engine::test::RecordingHttpClient http;
    // Collects log lines during the test, so that the credit test can check that no transaction id
    // is written to them.
    engine::test::LogCapture log;
    KEPConnect* connect = nullptr;
};

TEST_F(CoinStoreTest, ShowsTheFivePacksAndKeepsOneSelected) {
    open("main");
    const std::vector<std::string> shown = labels();
    for (const char* text : {"90K", "2 VP", "180K", "4 VP", "450K", "10 VP", "990K", "20 VP", "1980K", "40 VP"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    EXPECT_EQ(selectedPacks(), std::vector<int>{1});
    EXPECT_EQ(store()->getSelectedPack(), 1);

    engine.audio().clearEvents();
    // Two taps in a row show that the selection moves: pack 4 must drop its selected picture when
    // 2 is tapped.
    tapPack(4);
    tapPack(2);
    EXPECT_EQ(selectedPacks(), std::vector<int>{2});
    EXPECT_EQ(store()->getSelectedPack(), 2);
    EXPECT_EQ(effects(), (std::vector<std::string>{kPick, kPick}));
}

TEST_F(CoinStoreTest, BuyWaitsAndOpensThePortalsPurchaseOfTheSelectedPack) {
    open("main");
    tapPack(4);
    auto buy = engine::findMenuItemsShowing(Director::instance().getRunningScene(), "UI/btn_buy_01.png");
    ASSERT_EQ(buy.size(), 1u);
    // The pointer is kept because store() searches only the running scene, which will soon be the
    // purchase; the store itself stays on the stack beneath it.
    KEPBuyPopUp* popup = store();
    tapAt(buy.front()->getWorldCenter());
    EXPECT_EQ(popup->getWaitText(), "please wait...");
    EXPECT_TRUE(popup->isWaiting());
    engine.step(2);
    // Three scenes: the empty base, the store and the purchase on top.
    ASSERT_EQ(Director::instance().sceneStackSize(), 3u);
    auto* purchase = engine::test::findByClass<KEPBuyPopVorrel>(Director::instance().getRunningScene(), "KEPBuyPopVorrel");
    ASSERT_NE(purchase, nullptr);

    purchase->back(); // closed without paying: the store takes taps again
    engine.step(2);
    EXPECT_EQ(store(), popup);
    EXPECT_FALSE(popup->isWaiting());
    EXPECT_EQ(popup->getWaitText(), "");
}

TEST_F(CoinStoreTest, ClosesByItsBackTarget) {
    // Each target decides whether the store's scene is popped, and if not, whether the store still
    // shows. For "preparation" the scene stays and the store is hidden; an unknown target plays
    // the closing sound and changes nothing else.
    struct Case {
        const char* target;
        size_t scenesAfter;  ///< the base scene and the store's
        bool storeVisible;   ///< when the store's scene is still there
        std::vector<std::string> sounds;
    } cases[] = {
        {"main", 1, false, {kClose, kConfirm}},
        {"revive", 1, false, {kClose}},
        {"preparation", 2, false, {kClose}}, // its parent takes over
        {"nowhere", 2, true, {kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        KEPBuyPopUp* popup = open(c.target);
        ASSERT_NE(popup, nullptr);
        // Drops the sounds recorded so far, so that only those of closing are compared.
        engine.audio().clearEvents();
        Director::instance().queueBackKey(); // the back key closes like the close button
        engine.step(2);
        EXPECT_EQ(Director::instance().sceneStackSize(), c.scenesAfter);
        EXPECT_EQ(effects(), c.sounds);
        if (c.scenesAfter == 2) {
            EXPECT_EQ(store()->isVisible(), c.storeVisible);
            // A store scene that stayed is removed by hand, so that the next case again starts
            // from the base scene alone.
            Director::instance().popScene();
            engine.step(2);
        }
    }
}

TEST_F(CoinStoreTest, APaidPackIsCreditedWithItsTransactionIdAndTheStoreCloses) {
    KEPBuyPopUp* popup = open("main");
    // The tap on buy is skipped here, so the test itself turns input off before it reports the
    // payment.
    popup->enableInput(false);
    popup->onSuccessBuyItem(3, "5eb63bbbe01eeed093cb22bb8f5acdc3");
    ASSERT_EQ(http.sent.size(), 1u);
    const std::string body = http.sent[0].request.body;
    EXPECT_NE(http.sent[0].request.url.find("/buyitem.php"), std::string::npos);
    EXPECT_NE(body.find(R"("buy_item":3)"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("receipt":"5eb63bbbe01eeed093cb22bb8f5acdc3")"), std::string::npos) << body;
    // The purchase is on record while the request is unanswered, so it would survive a reply that
    // never comes.
    EXPECT_EQ(PendingPurchases().all().size(), 1u);
    // Only the first 16 characters are searched for, so a log line with a shortened id of that
    // length fails as well.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("5eb63bbbe01eeed0"), std::string::npos) << line;

    http.reply(0, R"({"code":200,"description":"Success","player":{"gold":"455000"}})");
    engine.step(2);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u) << "closed back to the opener";
    EXPECT_TRUE(PendingPurchases().empty());
    // The reply carries gold as a quoted string, and the stored player data must still read it as
    // the number 455000.
    EXPECT_EQ(connect->getPlayerInt("gold"), 455000);
}

TEST_F(CoinStoreTest, AFailedCreditKeepsTheStoreOpenAndSaysWhy) {
    struct Case {
        const char* what;
        const char* reply; ///< nullptr: the server cannot be reached
        // Without an answer the purchase stays on record; a refusal is an answer, so its record is
        // dropped.
        bool kept;
        const char* shown;
    } cases[] = {
        {"server down", nullptr, true, "Your coins are safe: they arrive at the next start."},
        {"refused", R"({"code":402,"err_msg":"purchase not confirmed"})", false, "purchase not confirmed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the list so that the purchase is request 0 in both cases.
        http.sent.clear();
        KEPBuyPopUp* popup = open("main");
        popup->enableInput(false);
        popup->onSuccessBuyItem(2, "tx-two");
        if (c.reply) http.reply(0, c.reply);
        else http.reply(0, "", false);
        engine.step(2);
        ASSERT_EQ(store(), popup) << "no connection-error scene in its place";
        EXPECT_EQ(popup->getWaitText(), c.shown);
        EXPECT_EQ(!PendingPurchases().empty(), c.kept);
        // The unanswered purchase is still on record here and would make the next case's check for
        // an empty list fail.
        PendingPurchases().forget("tx-two");
        Director::instance().popScene();
        engine.step(2);
    }
}

TEST_F(CoinStoreTest, IgnoresRepliesToOtherScreensRequests) {
    KEPBuyPopUp* popup = open("main");
    popup->enableInput(false);
    connect->reqUpdate(1, 0, 1); // someone else's request, answered after the store's was sent
    popup->onSuccessBuyItem(1, "tx-one");
    ASSERT_EQ(http.sent.size(), 2u);
    // This reply to reqUpdate also carries code 200, so a store that looked only at success would
    // close here.
    http.reply(0, R"({"code":200})");
    engine.step(2);
    EXPECT_EQ(store(), popup) << "still waiting for its own credit";
    // Request 1 is the store's own, and its answer alone brings the stack back to the base scene.
    http.reply(1, R"({"code":200,"description":"Success"})");
    engine.step(2);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
}

} // namespace
