// The diary book against the real game server: buying a dress takes exactly its price (too
// few coins open the coin store and send nothing), and dressing a chibi from the chibi
// selection in a dress another chibi wears moves it, the other one falling back to dress 1;
// the chosen dress is the one the preparation then sends into the match.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "collection/KEPDiaryLayer.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "integration/ServerHarness.h"
#include "match/KEPBalancing.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "progression/KEPChooseChibi.h"
#include "progression/KEPPreparationScene.h"
#include "store/KEPBuyPopUp.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "text/Label.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Each test gets its own server, engine and new guest, but the connection, settings and director
// are process-wide singletons. That is why the connection is reset both before it is pointed at
// this server and again at the end.
class DiaryOnTheServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        engine.launch([] { return engine::Scene::create(); });
        auto& settings = UserDefault::instance();
        for (const char* key : {"tutorialBoutiqueShow", "tutorialWardrobeShow", "tutorialChooseChibiShow",
                                "tutorialSleepingChibiShow", "tutorialPreparationShow", "tutorialMonster"})
            settings.setBoolForKey(key, true);
        connect->setMode(KEPConnect::kOnline);
        connect->reqDressList();
        // Each request is drained before the next step, so the guest id below is read only once
        // the login has been answered.
        ASSERT_TRUE(settled());
        connect->reqLoginAsGuest();
        ASSERT_TRUE(settled());
        guestId = connect->getGuestId();
        ASSERT_GT(guestId, 1);
    }
    void TearDown() override {
        // Answers still in flight are delivered before the connection is reset. The engine is not
        // stepped here, so completed requests are handed over by hand; 400 rounds of 5 ms give
        // them about two seconds, after which teardown goes on regardless.
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        connect->resetState();
    }

    // The limit is wall-clock time, not game time, because the answers come from a real server.
    // The condition is tested before the first step, so one that already holds returns true
    // without advancing the game; a timeout returns false for the caller to assert on.
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
        }
        return true;
    }
    bool settled() { return stepUntil([] { return HttpClient::instance().outstanding() == 0; }); }
    void withGold(int gold) {
        server.setGold(guestId, gold);
        // The server's gold was changed behind the client's back, so the player data is fetched
        // again to make both sides agree before a test compares prices.
        connect->reqGetPlayerData();
        ASSERT_TRUE(settled());
        ASSERT_EQ(connect->getPlayerInt("gold"), gold);
    }
    static Scene* runningScene() { return Director::instance().getRunningScene(); }
    template <class T>
    static T* find(const char* name) {
        // Null during a scene change, so waiting on this with stepUntil lasts until the transition
        // is over and the screen can be tapped.
        return Director::instance().isChangingScene() ? nullptr : findByClass<T>(runningScene(), name);
    }
    void tapImage(const std::string& picture) {
        auto items = findMenuItemsShowing(runningScene(), picture);
        ASSERT_FALSE(items.empty()) << "nothing tappable shows " << picture;
        tap(items.front());
    }
    void tap(MenuItem* item) {
        ASSERT_NE(item, nullptr);
        // Goes through touch input at the item's centre instead of calling its action, so an item
        // that cannot be reached by touch fails the test.
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
        engine.step();
    }
    KEPDiaryLayer* openBoutique() {
        auto book = KEPDiaryLayer::create();
        book->setDiaryType(DIARY_TYPE_BOUTIQUE);
        Director::instance().pushScene(TransitionFade::create(0.5f, KEPDiaryLayer::sceneWith(book)));
        // Two seconds outlast the half-second fade; during it find would return null.
        engine.advance(2.0f);
        return find<KEPDiaryLayer>("KEPDiaryLayer");
    }
    // Reads the server's own record, not the client's copy; -1 stands for a missing entry and
    // matches no expected dress.
    int serverDress(int chibi) { return server.player(guestId)["chibi"][std::to_string(chibi)].value("equipped_dress", -1); }

    // Declared before the engine, so it is destroyed after it.
    ServerHarness server{ServerHarness::Setup{.keepAliveRequests = 1}};
    HeadlessEngine engine;
    KEPConnect* connect = nullptr;
    long long guestId = 0;
};

TEST_F(DiaryOnTheServer, BuyingDressNineTakesItsPriceAndSellsItOut) {
    withGold(5000);
    const int price = connect->getDressPrice(9);
    ASSERT_GT(price, 0);
    ASSERT_LE(price, 5000);
    KEPDiaryLayer* book = openBoutique();
    ASSERT_NE(book, nullptr);
    tapImage("UI/diary/outfits/thumb/thumb_9.png");
    tapImage("UI/btn_buy_01.png");
    // The panel closing is the sign that the purchase was answered, so the gold is compared only
    // after this.
    ASSERT_TRUE(stepUntil([&] { return !book->isPanelOpen(); })) << "the purchase was not answered";
    EXPECT_FALSE(book->getMessageLabel()->isVisible());
    EXPECT_EQ(server.gold(guestId), 5000 - price);
    EXPECT_EQ(book->getCoinLabel()->getString(), std::to_string(5000 - price));
    bool soldOut = false;
    book->getItemMenu()->walk([&](Node* n) {
        auto* label = dynamic_cast<Label*>(n);
        if (!label || label->getString() != "Sold Out!") return;
        // The label alone does not tell which dress is sold out, so its siblings in the slot are
        // searched for the picture of dress 9. The flag is only ever raised, so slots visited
        // later cannot clear it.
        for (auto& sibling : label->getParent()->getChildren()) { // the slot
            auto* picture = dynamic_cast<Sprite*>(sibling.get());
            soldOut = soldOut || (picture && picture->getPictureName() == "UI/diary/outfits/thumb/thumb_9.png");
        }
    });
    EXPECT_TRUE(soldOut);
    EXPECT_TRUE(server.player(guestId)["dress"].contains("9"));
}

TEST_F(DiaryOnTheServer, TooFewCoinsOpenTheCoinStoreAndBuyNothing) {
    // One coin short is the tightest refusal: at a price of 3000 the guest holds 2999.
    withGold(connect->getDressPrice(9) - 1);
    KEPDiaryLayer* book = openBoutique();
    ASSERT_NE(book, nullptr);
    // Counted after the book has opened, so requests made by opening it do not blur the
    // comparison.
    const uint64_t sent = connect->requestsSent();
    tapImage("UI/diary/outfits/thumb/thumb_9.png");
    tapImage("UI/btn_buy_01.png");
    ASSERT_TRUE(stepUntil([] { return find<KEPBuyPopUp>("KEPBuyPopUp") != nullptr; })) << "no coin store";
    EXPECT_EQ(connect->requestsSent(), sent);
    EXPECT_EQ(server.gold(guestId), connect->getDressPrice(9) - 1);
    EXPECT_FALSE(server.player(guestId)["dress"].contains("9"));
}

TEST_F(DiaryOnTheServer, DressingChibiTwoInChibiFivesDressMovesItAndThePreparationSendsIt) {
    ASSERT_EQ(serverDress(5), 4) << "each chibi starts in her own dress";
    // Replacing the scene instead of pushing keeps the stack at one, which the size check after
    // the book closes relies on.
    Director::instance().replaceScene(TransitionFade::create(0.5f, KEPChooseChibi::sceneWithData(2, 1, 1, 1, 9, 1, 1)));
    ASSERT_TRUE(stepUntil([] { return find<KEPChooseChibi>("KEPChooseChibi") != nullptr; }));
    ASSERT_TRUE(settled()); // its refresh on entry
    KEPChooseChibi* chooser = find<KEPChooseChibi>("KEPChooseChibi");
    ASSERT_EQ(chooser->getSelectedChibi(), 2);
    ASSERT_TRUE(chooser->getDressButton()->isVisible());
    tap(chooser->getDressButton());
    engine.advance(2.0f);
    KEPDiaryLayer* book = find<KEPDiaryLayer>("KEPDiaryLayer");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getMode(), DIARY_TYPE_SET_OUTFIT);

    tapImage("UI/diary/outfits/thumb/thumb_4.png");
    ASSERT_TRUE(book->isPanelOpen());
    tapImage("UI/btn_choose_01.png");
    ASSERT_TRUE(stepUntil([] { return find<KEPChooseChibi>("KEPChooseChibi") != nullptr; })) << "the book did not close";
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(serverDress(2), 4);
    EXPECT_EQ(serverDress(5), 1);
    EXPECT_EQ(connect->getChibiEquippedDress(5), 1);
    // Looked up again so the checks read the selection now running, not a pointer taken before the
    // book opened.
    chooser = find<KEPChooseChibi>("KEPChooseChibi");
    // The animation has its own id, so dress 4 is mapped through the balancing table before
    // comparing.
    EXPECT_EQ(chooser->getDressAnimationId(), KEPBalancing::singleton()->getDressIdForLoadAnimation(4))
        << "the selection shows her new dress";

    tap(chooser->getChooseButton());
    ASSERT_TRUE(stepUntil([] { return find<KEPPreparationScene>("KEPPreparationScene") != nullptr; }));
    auto* prep = find<KEPPreparationScene>("KEPPreparationScene");
    EXPECT_EQ(prep->getChibiId(), 2);
    EXPECT_EQ(prep->getDressId(), 4) << "the match gets the dress chosen in the book";
}

} // namespace
} // namespace engine::test
