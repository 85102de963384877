// Text boxes in a live headless engine: taps through the director's queue focus and blur them
// (touches still reach menus and layers), text and keys queued as the window queues them reach
// the focused box, hidden, disabled and departed boxes give up the focus, and long text stays
// inside the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/Director.h"
#include "menu/Menu.h"
#include "menu/MenuItemSprite.h"
#include "nodes/EditBox.h"
#include "nodes/LayerColor.h"
#include "platform/ContentMisses.h"
#include "support/HeadlessEngine.h"
#include "support/TouchCountingLayer.h"
#include "text/Label.h"

using namespace engine;

namespace {

constexpr const char* kFont = "fonts/Cutie Patootie.ttf";
constexpr const char* kFieldPicture = "UI/login/login_panel.png";
const Vec2 kUserAt{320, 600}, kPasswordAt{320, 450}, kButtonAt{320, 200}, kEmptyAt{100, 850};

class EditBoxScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.launch([this] {
            auto scene = Scene::create();
            back_ = test::TouchCountingLayer::create();
            scene->addChild(back_);
            auto form = Node::create();
            scene->addChild(form);
            form_ = form.get();
            user_ = box("Username", kUserAt);
            password_ = box("Password", kPasswordAt);
            password_->setInputFlag(EditBox::InputFlag::Password);
            auto picture = [](const std::string& frame) {
                Director::instance().spriteFrameCache().addSpriteFrame(
                    frame, makeRef<SpriteFrame>(makeRef<Texture>(200, 80), Rect(0, 0, 200, 80)));
                return Sprite::createWithSpriteFrameName(frame);
            };
            auto item = MenuItemSprite::create(picture("sign_in.png"), picture("sign_in_down.png"), nullptr,
                                               [this](MenuItem*) { ++pressed_; });
            item->setPosition(kButtonAt);
            scene->addChild(Menu::create({item}));
            return scene;
        });
    }
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    EditBox* box(const std::string& placeholder, Vec2 at) {
        auto b = EditBox::create({300, 90}, kFieldPicture);
        b->setFont(kFont, 36);
        b->setPlaceHolder(placeholder);
        b->setMaxLength(20);
        b->setPosition(at);
        form_->addChild(b);
        return b.get();
    }
    void tap(Vec2 p) {
        engine_.touchDown(p);
        engine_.touchUp(p);
    }
    void type(const std::string& text) {
        Director::instance().queueText(text);
        engine_.step();
    }
    void key(TextInputDispatcher::Key k) {
        Director::instance().queueTextKey(k);
        engine_.step();
    }
    static bool focused() { return Director::instance().textInput().hasFocus(); }

    test::HeadlessEngine engine_;
    RefPtr<test::TouchCountingLayer> back_;
    Node* form_ = nullptr;
    EditBox* user_ = nullptr;
    EditBox* password_ = nullptr;
    int pressed_ = 0;
};

TEST_F(EditBoxScene, ATapFocusesABoxAndATapOnAnotherMovesTheFocus) {
    tap(kUserAt);
    EXPECT_TRUE(user_->isFocused());
    ASSERT_TRUE(user_->getCaret());
    EXPECT_TRUE(user_->getCaret()->isVisible());
    tap(kPasswordAt + Vec2(140, 40)); // near the corner, still inside
    EXPECT_TRUE(password_->isFocused());
    EXPECT_FALSE(user_->isFocused());
    EXPECT_FALSE(user_->getCaret()->isVisible());
    EXPECT_EQ(back_->began, 0); // taps on a box are the box's
}

TEST_F(EditBoxScene, ATapOutsideBlursWhileTheTouchStillReachesMenusAndLayers) {
    tap(kUserAt);
    tap(kButtonAt);
    EXPECT_FALSE(focused());
    EXPECT_EQ(pressed_, 1);

    tap(kUserAt);
    tap(kEmptyAt);
    EXPECT_FALSE(focused());
    EXPECT_EQ(back_->began, 1);
}

TEST_F(EditBoxScene, QueuedTextAndKeysReachTheFocusedBoxOnly) {
    std::vector<std::string> changes;
    user_->setChangeHandler([&](EditBox* b) { changes.push_back(b->getText()); });
    type("lost"); // nothing focused: dropped
    tap(kUserAt);
    type("h\xC3\xA9llo");
    type("!");
    key(TextInputDispatcher::Key::Backspace);
    EXPECT_EQ(user_->getText(), "h\xC3\xA9llo");
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9llo!", "h\xC3\xA9llo"}));
    EXPECT_EQ(user_->getLabel()->getString(), "h\xC3\xA9llo");
    EXPECT_EQ(password_->getText(), "");
    EXPECT_EQ(password_->getLabel()->getString(), "Password"); // the placeholder while empty

    tap(kPasswordAt);
    type("s\xC3\xA9" "cret");
    EXPECT_EQ(password_->getText(), "s\xC3\xA9" "cret");
    EXPECT_EQ(password_->getLabel()->getString(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
}

TEST_F(EditBoxScene, ReturnBlursThenCallsTheHandler) {
    int calls = 0;
    bool focusedInHandler = true;
    user_->setReturnHandler([&](EditBox* b) {
        ++calls;
        focusedInHandler = b->isFocused();
    });
    tap(kUserAt);
    key(TextInputDispatcher::Key::Return);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(focusedInHandler);
    EXPECT_FALSE(focused());
    key(TextInputDispatcher::Key::Return); // no focus now: nobody gets it
    EXPECT_EQ(calls, 1);
}

TEST_F(EditBoxScene, DisabledAndHiddenBoxesNeverTakeTheFocus) {
    user_->setEnabled(false);
    tap(kUserAt);
    EXPECT_FALSE(focused());
    EXPECT_EQ(back_->began, 1); // a disabled box does not hold the touch back

    password_->setVisible(false);
    EXPECT_FALSE(password_->focus());
    password_->setVisible(true);
    form_->setVisible(false); // an ancestor hidden
    EXPECT_FALSE(password_->focus());
    form_->setVisible(true);
    EXPECT_TRUE(password_->focus());
}

TEST_F(EditBoxScene, ABoxLosesTheFocusWhenDisabledHiddenOrGone) {
    ASSERT_TRUE(user_->focus());
    user_->setEnabled(false);
    EXPECT_FALSE(focused());

    ASSERT_TRUE(password_->focus());
    form_->setVisible(false);
    type("x"); // the box can no longer take input: the text is dropped and the focus goes
    EXPECT_EQ(password_->getText(), "");
    EXPECT_FALSE(focused());
    form_->setVisible(true);

    ASSERT_TRUE(password_->focus());
    Director::instance().pushScene(Scene::create());
    engine_.step();
    EXPECT_FALSE(focused());
    EXPECT_FALSE(password_->focus()); // not in the running scene
}

TEST_F(EditBoxScene, ABoxRemovedWhileFocusedGivesTheFocusUp) {
    ASSERT_TRUE(user_->focus());
    user_->removeFromParent();
    user_ = nullptr;
    engine_.step(); // the box dies at the end of the frame
    EXPECT_FALSE(focused());
    type("x");
}

TEST_F(EditBoxScene, LongTextSlidesSoItsEndAndTheCaretStayInsideTheBox) {
    user_->setMaxLength(0);
    tap(kUserAt);
    type(std::string(60, 'W'));
    const Rect boxRect = user_->textInputRect();
    const Label* label = user_->getLabel();
    const float textLeft = label->convertToWorldSpace({0, 0}).x;
    const float textRight = label->convertToWorldSpace({label->getContentSize().width, 0}).x;
    const float caretRight = user_->getCaret()->convertToWorldSpace({EditBox::kCaretWidth, 0}).x;
    EXPECT_LT(textLeft, boxRect.minX());                           // the start slid out (and is clipped)
    EXPECT_LE(textRight, boxRect.maxX() - EditBox::kTextInset + 1); // the end is in view
    EXPECT_LE(caretRight, boxRect.maxX());
    EXPECT_GT(caretRight, textRight);

    user_->setText("");
    EXPECT_NEAR(label->convertToWorldSpace({0, 0}).x, boxRect.minX() + EditBox::kTextInset, 0.01f);

    // A placeholder wider than the box is drawn smaller, whole, inside it.
    user_->setPlaceHolder(std::string(40, 'W'));
    const float placeholderRight = label->convertToWorldSpace({label->getContentSize().width, 0}).x;
    EXPECT_LE(placeholderRight, boxRect.maxX() - EditBox::kTextInset + 1);
    user_->setText("W");
    EXPECT_FLOAT_EQ(label->getScaleX(), 1.0f) << "typed text keeps its size";
}

TEST_F(EditBoxScene, TheCaretBlinksWhileFocused) {
    tap(kUserAt);
    LayerColor* caret = user_->getCaret();
    ASSERT_TRUE(caret->isVisible());
    engine_.advance(EditBox::kCaretBlinkSeconds + test::HeadlessEngine::kFrame);
    EXPECT_FALSE(caret->isVisible());
    engine_.advance(EditBox::kCaretBlinkSeconds);
    EXPECT_TRUE(caret->isVisible());
    type("a"); // a change shows it at once
    EXPECT_TRUE(caret->isVisible());
}

} // namespace
