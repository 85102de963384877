// Menus and menu items in a live scene, pressed through the director's touch queue with
// stepped frames, as the shell and the test driver do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/Director.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "menu/MenuItemLabel.h"
#include "menu/MenuItemSearch.h"
#include "menu/MenuItemToggle.h"
#include "nodes/Sprite.h"
#include "support/LogCapture.h"
#include "support/TouchCountingLayer.h"

using namespace engine;

namespace {

using BackLayer = test::TouchCountingLayer;

// Runs each test against a freshly reset director with a live scene. The counting layer is added
// first, so menus added later lie in front of it and its began count shows which touches they let
// through.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        scene_ = Scene::create();
        back_ = BackLayer::create();
        scene_->addChild(back_);
        d.runWithScene(scene_);
        // A frame of zero length, run so that the scene is in place before a test queues touches,
        // without advancing time.
        d.mainLoop(0, false);
    }
    void TearDown() override { Director::instance().reset(); }

    /// A sprite of the given size showing the named picture (a frame in the cache).
    static RefPtr<Sprite> picture(const std::string& name, int w, int h) {
        // Registers a blank texture under the name, so no image file is needed and the sprite can
        // later be found by that name.
        Director::instance().spriteFrameCache().addSpriteFrame(
            name, makeRef<SpriteFrame>(makeRef<Texture>(w, h), Rect(0, 0, float(w), float(h))));
        return Sprite::createWithSpriteFrameName(name);
    }
    /// A 100 x 50 button at `position` that appends `name` to log_ when activated.
    RefPtr<MenuItemSprite> button(const std::string& name, Vec2 position) {
        // The three picture names come from the button's name: "A" gives A.png, A_down.png and
        // A_off.png. findMenuItemsShowing() later searches by the first of these.
        auto item = MenuItemSprite::create(picture(name + ".png", 100, 50), picture(name + "_down.png", 100, 50),
                                           picture(name + "_off.png", 100, 50), [this, name](MenuItem*) { log_ += name; });
        item->setPosition(position);
        return item;
    }
    static void frame() { Director::instance().mainLoop(1 / 60.f, false); }
    // Each touch helper queues one event and then runs a frame, because queued touches are
    // delivered by the main loop. Assertions right after a call therefore already see its effect.
    static void began(Vec2 p, int id = 1) { Director::instance().queueTouchBegan(id, p); frame(); }
    static void moved(Vec2 p, int id = 1) { Director::instance().queueTouchMoved(id, p); frame(); }
    static void ended(Vec2 p, int id = 1) { Director::instance().queueTouchEnded(id, p); frame(); }
    static void tap(Vec2 p) {
        began(p);
        ended(p);
    }

    RefPtr<Scene> scene_;
    RefPtr<BackLayer> back_;
    std::string log_;
};

/// Which of the item's images is showing: "normal", "selected", "disabled" (exactly one).
std::string shownImage(const MenuItemSprite& item) {
    std::vector<std::string> shown;
    if (item.getNormalImage()->isVisible()) shown.push_back("normal");
    // The selected and disabled images are optional, so they are checked for null. The normal
    // image must exist.
    if (item.getSelectedImage() && item.getSelectedImage()->isVisible()) shown.push_back("selected");
    if (item.getDisabledImage() && item.getDisabledImage()->isVisible()) shown.push_back("disabled");
    // Anything but exactly one visible image gives a text that matches none of the expected names,
    // so a blank or doubled item fails the comparison.
    return shown.size() == 1 ? shown[0] : "several or none";
}

TEST_F(MenuTest, TapActivatesTheItemUnderTheFingerAndSwallowsOnlyThoseTouches) {
    scene_->addChild(Menu::create({button("A", {100, 100}), button("B", {300, 100})}));
    // Button A covers x 50 to 150 and y 75 to 125. The points (51, 76) and (149, 124) lie just
    // inside opposite corners, (100, 126) and (49, 100) just outside, and (200, 100) falls in the
    // gap before B starts at 250.
    struct Case {
        Vec2 at;
        const char* activated;
        int reachesBehind;
    } cases[] = {
        {{100, 100}, "A", 0}, {{51, 76}, "A", 0},  {{149, 124}, "A", 0}, {{300, 100}, "B", 0},
        {{200, 100}, "", 1},  {{100, 126}, "", 1}, {{49, 100}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.at.x << "," << c.at.y);
        // The log and the counter are cleared for every tap, so each case is judged alone.
        log_.clear();
        back_->began = 0;
        tap(c.at);
        EXPECT_EQ(log_, c.activated);
        EXPECT_EQ(back_->began, c.reachesBehind);
    }
}

TEST_F(MenuTest, PressShowsTheSelectedImageSlidingOffReleasesAndLiftingOnTheItemActivates) {
    auto item = button("A", {100, 100});
    scene_->addChild(Menu::create({item}));
    const Vec2 on(100, 100), off(400, 400);
    // Each row is one complete gesture of four steps, giving the image and the log expected after
    // that step. The log fills only at Ended, never while the finger is down.
    struct Step {
        enum Kind { Began, Moved, Ended } kind;
        Vec2 at;
        const char* shown;
        const char* log;
    } gestures[][4] = {
        {{Step::Began, on, "selected", ""}, {Step::Moved, off, "normal", ""}, {Step::Moved, on, "selected", ""}, {Step::Ended, on, "normal", "A"}},
        {{Step::Began, on, "selected", ""}, {Step::Moved, off, "normal", ""}, {Step::Moved, off, "normal", ""}, {Step::Ended, off, "normal", ""}},
        // Lifted on the item without a move reported first: still the item under the finger.
        {{Step::Began, on, "selected", ""}, {Step::Moved, off, "normal", ""}, {Step::Moved, off, "normal", ""}, {Step::Ended, on, "normal", "A"}},
    };
    for (size_t g = 0; g < std::size(gestures); ++g) {
        log_.clear();
        for (size_t i = 0; i < 4; ++i) {
            const Step& s = gestures[g][i];
            SCOPED_TRACE(testing::Message() << "gesture " << g << " step " << i);
            if (s.kind == Step::Began) began(s.at);
            else if (s.kind == Step::Moved) moved(s.at);
            else ended(s.at);
            EXPECT_EQ(shownImage(*item), s.shown);
            // The item's selected flag must agree with the image it shows at each step.
            EXPECT_EQ(item->isSelected(), std::string(s.shown) == "selected");
            EXPECT_EQ(log_, s.log);
        }
    }
}

TEST_F(MenuTest, DisabledOrHiddenItemsAreSkippedAndTheTopmostLiveItemWins) {
    // A and B sit at the same spot and B is added after A, so B is the one on top there. C stands
    // apart to test hiding.
    auto a = button("A", {100, 100}), b = button("B", {100, 100}), c = button("C", {300, 100});
    scene_->addChild(Menu::create({a, b, c}));
    b->setEnabled(false);
    EXPECT_EQ(shownImage(*b), "disabled");
    c->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(log_, "A"); // B is drawn over A but is disabled
    // Aims at the hidden C. The count of 1 below comes from this tap alone, as the earlier one was
    // taken by A.
    tap({300, 100});
    EXPECT_EQ(log_, "A");
    EXPECT_EQ(back_->began, 1); // the touch on the hidden item went through

    b->setEnabled(true);
    EXPECT_EQ(shownImage(*b), "normal");
    tap({100, 100});
    EXPECT_EQ(log_, "AB"); // where items overlap, the one drawn on top takes the touch
    // Calling activate() directly adds one more B to "AB". The second call, made after disabling,
    // adds nothing, which leaves "ABB".
    b->activate(); // items can be activated directly too, when enabled
    b->setEnabled(false);
    b->activate();
    EXPECT_EQ(log_, "ABB");
}

TEST_F(MenuTest, HitTestingFollowsMovedScaledAndRotatedParents) {
    // Offsets are in world units. The 40 x 20 item is doubled by its holder, so it reaches 40
    // sideways and 20 up and down. At 90 degrees these swap, which is why an offset of 39 in x
    // hits unrotated but misses when rotated.
    struct Case {
        const char* name;
        float rotation;
        Vec2 offset; // from the item's world centre
        bool hits;
    } cases[] = {
        {"centre", 0, {0, 0}, true},          {"inside x", 0, {39, 0}, true},      {"outside x", 0, {41, 0}, false},
        {"inside y", 0, {0, 19}, true},       {"outside y", 0, {0, 21}, false},    {"rotated, along old y", 90, {0, 39}, true},
        {"rotated, old x edge", 90, {39, 0}, false}, {"rotated, inside x", 90, {19, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = Node::create();
        holder->setPosition(200, 300);
        holder->setScale(2);
        holder->setRotation(c.rotation);
        auto item = MenuItemSprite::create(picture("small.png", 40, 20), nullptr, [this](MenuItem*) { log_ += "hit"; });
        item->setPosition(50, 50);
        auto menu = Menu::create({item});
        holder->addChild(menu);
        scene_->addChild(holder);
        // With no rotation the centre is the holder's position plus the scaled item position: 200
        // + 2 * 50 = 300 and 300 + 2 * 50 = 400. A rotated holder moves the centre elsewhere, so
        // the fixed value holds only here.
        if (c.rotation == 0) {
            EXPECT_EQ(item->getWorldCenter(), Vec2(300, 400));
        }

        log_.clear();
        tap(item->getWorldCenter() + c.offset);
        EXPECT_EQ(log_, c.hits ? "hit" : "");
        // The holder has to go before the next case, or its item could take the next tap and log a
        // false hit.
        holder->removeFromParent();
        frame();
    }
}

TEST_F(MenuTest, DriverFindsItemsByPictureAndPressesThem) {
    auto play = button("play", {100, 100});
    // Shares its picture name with the first button, as does hiddenPlay. One is disabled and the
    // other sits in a hidden menu, so the search by picture must leave both out.
    auto offPlay = button("play", {300, 100});
    offPlay->setEnabled(false);
    auto shop = button("shop", {100, 300});
    auto hiddenPlay = button("play", {100, 500});
    auto hiddenMenu = Menu::create({hiddenPlay});
    hiddenMenu->setVisible(false);
    scene_->addChild(Menu::create({play, offPlay, shop}));
    scene_->addChild(hiddenMenu);

    std::vector<MenuItemSprite*> found = findMenuItemsShowing(scene_.get(), "play.png");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], play.get());
    EXPECT_EQ(play->normalImageName(), "play.png");
    EXPECT_TRUE(findMenuItemsShowing(scene_.get(), "play_down.png").empty()); // only normal images count

    tap(found[0]->getWorldCenter());
    EXPECT_EQ(log_, "play");

    auto* menu = static_cast<Menu*>(play->getParent());
    // activateItem() presses an item without any touch and returns whether it did. It refuses a
    // disabled item, an item of another menu, and its own item while the menu is hidden.
    EXPECT_TRUE(menu->activateItem(shop.get()));
    EXPECT_FALSE(menu->activateItem(offPlay.get()));
    EXPECT_FALSE(menu->activateItem(hiddenPlay.get())); // not this menu's (and hidden)
    EXPECT_FALSE(hiddenMenu->activateItem(hiddenPlay.get()));
    EXPECT_EQ(log_, "playshop");
    // Activating without a touch must not leave the item looking pressed.
    EXPECT_EQ(shownImage(*shop), "normal");
}

TEST_F(MenuTest, ImageItemsShowTheirFilesNames) {
    test::LogCapture quiet; // the files are absent: the sprites are empty but keep their names
    auto item = MenuItemImage::create("btn_ok.png", "btn_ok_down.png", [this](MenuItem*) { log_ += "ok"; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->normalImageName(), "btn_ok.png");
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // An empty file name for the selected picture gives no selected image at all, unlike an absent
    // file, which still gives a sprite.
    auto full = MenuItemImage::create("a.png", "", "a_off.png", {});
    EXPECT_EQ(full->getSelectedImage(), nullptr);
    full->setEnabled(false);
    EXPECT_EQ(shownImage(*full), "disabled");
    scene_->addChild(Menu::create({item, full}));
    EXPECT_EQ(findMenuItemsShowing(scene_.get(), "btn_ok.png").size(), 1u);
}

TEST_F(MenuTest, CallbackMayRemoveItsOwnMenu) {
    RefPtr<Menu> menu = Menu::create();
    // The callback uses a plain pointer, because the menu holds the item and the item holds the
    // callback. A RefPtr captured there would close a cycle and keep all of them alive.
    Menu* raw = menu.get();
    auto item = MenuItemSprite::create(picture("bye.png", 100, 50), nullptr, [&](MenuItem*) {
        log_ += "bye";
        raw->removeFromParent();
    });
    item->setPosition(100, 100);
    menu->addItem(item);
    scene_->addChild(menu);
    // Dropping the test's own references leaves the scene tree as the owner. The removal inside
    // the callback then happens in the middle of handling the touch, which is the situation under
    // test.
    menu.reset();
    item.reset();
    tap({100, 100});
    EXPECT_EQ(log_, "bye");
    tap({100, 100}); // the menu is gone: the touch reaches the layer behind
    EXPECT_EQ(log_, "bye");
    EXPECT_EQ(back_->began, 1);
}

TEST_F(MenuTest, OneFingerAtATimeAndInterruptionsReleaseWithoutActivating) {
    auto a = button("A", {100, 100}), b = button("B", {300, 100});
    auto menu = Menu::create({a, b});
    scene_->addChild(menu);

    began({100, 100}, 1);
    // The second finger lands squarely on B, so only the press already held on A can be the reason
    // it is not taken.
    began({300, 100}, 2); // a second finger while the first presses A
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(back_->began, 1); // not claimed by the menu
    ended({300, 100}, 2);
    ended({100, 100}, 1);
    EXPECT_EQ(log_, "A");

    began({100, 100});
    // Cancelling must undo the pressed look at once, and the lift that follows must not count as a
    // tap.
    Director::instance().touchDispatcher().cancelAll(); // e.g. a scene change
    EXPECT_FALSE(a->isSelected());
    ended({100, 100});
    EXPECT_EQ(log_, "A");

    began({300, 100});
    // The test still holds the menu and its buttons, so B can be inspected after the removal.
    // Leaving the scene releases the press, and the later lift finds nothing to activate.
    menu->removeFromParent(); // leaves the scene while pressed
    EXPECT_FALSE(b->isSelected());
    ended({300, 100});
    EXPECT_EQ(log_, "A");
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsAndTakesTheShownOnesSize) {
    std::vector<size_t> seen;
    // The three sub-items have different sizes, so the content size shows which one the toggle is
    // currently presenting.
    auto on = MenuItemSprite::create(picture("on.png", 100, 50), picture("on_down.png", 100, 50));
    auto off = MenuItemSprite::create(picture("off.png", 60, 40), nullptr);
    auto mute = MenuItemSprite::create(picture("mute.png", 80, 80), nullptr);
    auto toggle = MenuItemToggle::create([&](MenuItem* it) { seen.push_back(static_cast<MenuItemToggle*>(it)->getSelectedIndex()); },
                                         {on, off, mute});
    ASSERT_TRUE(toggle);
    toggle->setPosition(200, 200);
    scene_->addChild(Menu::create({toggle}));
    EXPECT_EQ(toggle->getContentSize(), Size(100, 50));

    began({200, 200});
    EXPECT_EQ(shownImage(*on), "selected"); // pressing the toggle presses the shown sub-item
    ended({200, 200});
    EXPECT_EQ(shownImage(*on), "normal");
    // Lifting the finger moves the toggle on to the next sub-item. The old one is detached, so its
    // parent is null, and the new one is centred on the toggle's position.
    EXPECT_EQ(toggle->getSelectedItem(), off.get());
    EXPECT_EQ(toggle->getContentSize(), Size(60, 40));
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(off->getWorldCenter(), Vec2(200, 200));

    tap({200, 200});
    tap({200, 200});
    // The callback runs after the index has changed, so the first tap records 1 and not 0. The
    // third tap wraps from 2 back to 0.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0}));
    toggle->setEnabled(false);
    tap({200, 200});
    EXPECT_EQ(seen.size(), 3u);
    // After three taps the toggle shows its first sub-item again, and disabling the toggle
    // disables that sub-item too.
    EXPECT_FALSE(on->isEnabled());
    // Without any sub-items there is nothing to show, so creation returns null.
    EXPECT_FALSE(MenuItemToggle::create({}, {}));
}

TEST_F(MenuTest, LabelItemGrowsWhilePressedAndGreysWhenDisabled) {
    // A plain node serves as the label, since the item takes its size from the node and changes
    // the node's colour.
    auto text = Node::create();
    text->setContentSize(Size(120, 30));
    text->setColor(Color3B(250, 200, 10));
    auto item = MenuItemLabel::create(text, [this](MenuItem*) { log_ += "label"; });
    item->setPosition(320, 480);
    item->setScale(2);
    scene_->addChild(Menu::create({item}));
    EXPECT_EQ(item->getContentSize(), Size(120, 30));

    // The item is 120 wide at scale 2, so it reaches 120 to each side of its centre. An offset of
    // 115 hits only if the scale is counted, as the unscaled half width is 60.
    began({320 + 115, 480}); // inside the doubled width
    // The press zoom multiplies the scale the item already had, and the release must bring back
    // exactly 2 rather than 1.
    EXPECT_FLOAT_EQ(item->getScale(), 2 * MenuItemLabel::kPressedZoom);
    ended({320 + 115, 480});
    EXPECT_FLOAT_EQ(item->getScale(), 2);
    EXPECT_EQ(log_, "label");

    item->setEnabled(false);
    EXPECT_EQ(text->getColor(), Color3B(126, 126, 126));
    item->selected(); // a disabled item does not grow, and its release does not shrink it
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 2);
    // Enabling must restore the label's own colour, so the item has to remember it while the grey
    // is shown.
    item->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B(250, 200, 10));
    EXPECT_FALSE(MenuItemLabel::create(nullptr));
}

} // namespace
