// The portal screens in the headless engine without a portal: the sign-in form's layout, the
// start-up sign-in skipped by its close button or the back key (nothing stored), the
// registration refusing two different passwords without sending anything, and the popup's
// close button usable before anything was sent. Calls to a real portal: tests/integration.
#include <gtest/gtest.h>

#include <string>

#include "director/Director.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "net/HttpClient.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "store/KEPBuyPopVorrel.h"
#include "store/KEPLoginVorrel.h"
#include "store/KEPRegVorrel.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

using namespace engine;
using engine::test::findByClass;

namespace {

// Asked for anew on every call, because the tests change scenes and an earlier pointer could be
// out of date.
Node* running() { return Director::instance().getRunningScene(); }

// KEPConnect and UserDefault are shared by the whole process, so each test resets the connection
// before and after itself and writes the stored user id before it starts.
class VorrelScreens : public ::testing::Test {
protected:
    void SetUp() override {
        KEPConnect::singleton()->resetState();
        UserDefault::instance().setStringForKey("vorrelUserId", "");
    }
    void TearDown() override {
        // Content that was asked for and not found fails the test even when its own checks passed.
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        KEPConnect::singleton()->resetState();
    }
    // Finds a menu item by the picture it shows in the running scene. The first match wins, and
    // null means that none shows it.
    MenuItem* item(const std::string& picture) {
        auto items = findMenuItemsShowing(running(), picture);
        return items.empty() ? nullptr : items.front();
    }
    // Presses and releases at the item's world centre, so the positions of its parents don't
    // matter, then runs one more step. False means the picture isn't on screen, which is why
    // callers assert the result.
    bool tap(const std::string& picture) {
        MenuItem* found = item(picture);
        if (!found) return false;
        engine.touchDown(found->getWorldCenter());
        engine.touchUp(found->getWorldCenter());
        engine.step();
        return true;
    }
    // Reads the captured log for lines that start with "REQUEST:". The log covers the whole test,
    // so in a test with several passes a request from an earlier pass counts too.
    bool sentSomething() const {
        for (const std::string& line : log.lines())
            if (line.starts_with("REQUEST:")) return true;
        return false;
    }

    // Declared before the engine, so capture begins before the engine is built and ends after it
    // is destroyed.
    test::LogCapture log;
    test::HeadlessEngine engine;
};

TEST_F(VorrelScreens, TheSignInFormHasItsFieldsButtonsAndTags) {
    engine.launch([] { return KEPLoginVorrel::scene(); });
    auto* login = findByClass<KEPLoginVorrel>(running(), "KEPLoginVorrel");
    ASSERT_NE(login, nullptr);
    VorrelSignInForm* form = login->form();
    struct Case {
        const char* picture;
        int tag;
        Vec2 at;
    };
    // The login button's place follows from its own height, one and a half heights below y = 480:
    // a button 80 high would sit at 360.
    const float loginY = 480 - 1.5f * item("UI/quillo/btn_login_1.png")->getContentSize().height;
    for (const Case& c : {Case{"UI/btn_close_01.png", 100, {545, 800}}, Case{"UI/quillo/btn_login_1.png", 101, {320, loginY}},
                          Case{"UI/vpay/btn_vpayreg_1.png", 102, {320, 100}}}) {
        MenuItem* found = item(c.picture);
        ASSERT_NE(found, nullptr) << c.picture;
        EXPECT_EQ(found->getTag(), c.tag) << c.picture;
        // These positions are relative to the item's parent, unlike the world centre that tap
        // uses.
        EXPECT_EQ(found->getPosition(), c.at) << c.picture;
    }
    EXPECT_EQ(form->username()->getPosition(), Vec2(325, 580));
    EXPECT_EQ(form->password()->getPosition(), Vec2(325, 475));
    EXPECT_EQ(form->username()->getPlaceHolder(), "Username");
    EXPECT_EQ(form->username()->getMaxLength(), 20);
    EXPECT_EQ(form->username()->getReturnType(), EditBox::ReturnType::Done);
    EXPECT_EQ(form->password()->getPlaceHolder(), "Password");
    EXPECT_EQ(form->password()->getInputFlag(), EditBox::InputFlag::Password);
    EXPECT_EQ(form->username()->getZOrder(), 99);
    EXPECT_EQ(form->status()->getPosition(), Vec2(320, 305));
    EXPECT_EQ(form->status()->getString(), "");
    EXPECT_TRUE(form->isInputEnabled());
}

TEST_F(VorrelScreens, TheCloseButtonAndTheBackKeySkipTheSignIn) {
    for (bool backKey : {false, true}) {
        // Both passes share the fixture's engine, so the director is reset to keep the first
        // pass's scenes out of the second.
        Director::instance().reset();
        engine.launch([] { return KEPLoginVorrel::scene(); });
        if (backKey) {
            // The key is only queued here; the step that follows delivers it.
            Director::instance().queueBackKey();
            engine.step();
        } else {
            ASSERT_TRUE(tap("UI/btn_close_01.png"));
        }
        EXPECT_TRUE(Director::instance().isChangingScene()) << "through a fade";
        // The main scene is looked for only after this wait, which gives the fade time to finish.
        engine.advance(0.6f);
        EXPECT_NE(findByClass(running(), "KEPMainScene"), nullptr) << backKey;
        // The "?" default would show up if the key were gone, so this checks the stored value
        // itself.
        EXPECT_EQ(UserDefault::instance().getStringForKey("vorrelUserId", "?"), "");
        EXPECT_FALSE(sentSomething());
    }
}

TEST_F(VorrelScreens, RegisteringWithTwoDifferentPasswordsSendsNothing) {
    engine.launch([] { return KEPRegVorrel::scene(); });
    auto* reg = findByClass<KEPRegVorrel>(running(), "KEPRegVorrel");
    ASSERT_NE(reg, nullptr);
    reg->field(KEPRegVorrel::kEmail)->setText("ada@example.org");
    reg->field(KEPRegVorrel::kUsername)->setText("ada");
    reg->field(KEPRegVorrel::kPassword)->setText("plum-pie-42");
    // Differs from the password in its last character only, so a check of length or of the
    // beginning would not catch it.
    reg->field(KEPRegVorrel::kConfirm)->setText("plum-pie-43");
    ASSERT_TRUE(tap("vorrel/btn_register_1.png"));
    EXPECT_EQ(reg->status()->getString(), "Password doesnt match");
    // Input stays enabled after the refusal, so the player can correct the password and try again.
    EXPECT_TRUE(reg->isInputEnabled());
    EXPECT_FALSE(sentSomething());
    // The log shows requests already reported and the client shows those still under way; both
    // have to be empty.
    EXPECT_EQ(HttpClient::instance().outstanding(), 0u);
    EXPECT_EQ(reg->field(KEPRegVorrel::kConfirm)->getInputFlag(), EditBox::InputFlag::Password);
    EXPECT_EQ(reg->field(KEPRegVorrel::kReferral)->getPosition(), Vec2(400, 285));
}

TEST_F(VorrelScreens, ThePopupShowsTheFormWithoutAStoredUserAndClosesAtOnce) {
    auto base = Scene::create();
    // The local handle keeps the base scene alive while it is covered and is what the running
    // scene is compared with at the end.
    engine.launch([base] { return base; });
    auto popup = KEPBuyPopVorrel::create();
    auto scene = Scene::create();
    scene->addChild(popup, 100);
    // Pushing leaves the base scene on the stack, so closing the popup can return to it.
    Director::instance().pushScene(scene);
    // The steps let the pushed scene become the running one, which is where tap looks for the
    // close button.
    engine.step(2);
    EXPECT_TRUE(popup->form()->inputGroup()->isVisible());
    EXPECT_TRUE(popup->form()->isInputEnabled());
    ASSERT_TRUE(tap("UI/btn_close_01.png"));
    engine.step(2);
    EXPECT_EQ(running(), base.get());
    EXPECT_FALSE(sentSomething());
}

} // namespace
