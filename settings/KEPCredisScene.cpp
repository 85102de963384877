/*
 * Plays the credits as a chain of timed steps. init() builds the page and starts two clocks, one
 * sliding the right page in, the other showing the back button; after that a timed action in one
 * step calls the next, through the scrolling picture and the thank-you line to the hints. Leaving
 * does not wait for the chain: the button and the back key both end in backToMainMenu(), which
 * acts once.
 */
#include "settings/KEPCredisScene.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "director/Director.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "settings/KEPMenuReturn.h"
#include "text/Label.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Layout, in design points.
constexpr float kTitleBelowTop = 25;
// Shared by the resting place and the slide's targets, so the page moves purely sideways.
constexpr float kPageY = 45;
constexpr float kRightPageStartX = -460;
// Absolute x targets, not distances: from -460 the page first draws back to -484, runs past its
// place to 24, then settles at 0.
const float kRightPageSteps[] = {-484, 24, 0}; // the slide-in overshoots a little each way
const Vec2 kBackAt(525, 118);
const engine::Size kCreditsView(500, 600);
const engine::Size kCreditsContainer(700, 750);
const Vec2 kCreditsViewAt(80, 120);
// The picture is anchored at its bottom left, so at y 750, the container's height, its lower edge
// has reached the container's top and all of it has passed. The way is 750 + 2729 = 3479 points,
// about 58 a second over 60 seconds.
const Vec2 kCreditsFrom(0, -2729), kCreditsTo(0, 750);
constexpr float kLineGap = 32;

// Timings, seconds.
constexpr float kPageDelay = 0.5f, kPageStep = 0.2f;
// Counted from init(), like the slide, which ends at 0.5 + 3 x 0.2 = 1.1 s. A longer slide needs a
// longer delay here, or the button shows while the page still moves. With these values the credits
// start at 1.8 s, end at 61.8 s, the thank-you line is gone at 66.8 s and the hints are fully
// shown at 69.3 s.
constexpr float kBackDelay = 1.3f, kBackFade = 0.2f;
constexpr float kCreditsDelay = 0.5f; // after the back button shows
constexpr float kCreditsScroll = 60;
constexpr float kThanksFadeIn = 1, kThanksHold = 3, kThanksFadeOut = 1;
constexpr float kHintDelay = 1, kHintFade = 1.5f;

const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kTextSize = 32;
const engine::Color3B kTextColour{169, 108, 91};

RefPtr<engine::Label> line(const char* text, Vec2 at) {
    auto label = engine::Label::create(text, kFont, kTextSize);
    label->setColor(kTextColour);
    label->setPosition(at);
    return label;
}

} // namespace

RefPtr<KEPCredisScene> KEPCredisScene::create() {
    return engine::createWith<KEPCredisScene>([](KEPCredisScene& l) { return l.init(); });
}

bool KEPCredisScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const float scale = KEPGlobal::scaleFactor;

    auto background = engine::Sprite::create("updating/general_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
    auto title = engine::Sprite::create("UI/diary/diary_title.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height - kTitleBelowTop);
    addChild(title);

    rightPage_ = engine::Sprite::create("UI/parchment_right.png");
    auto leftPage = engine::Sprite::create("UI/parchment_left.png");
    for (auto* page : {rightPage_.get(), leftPage.get()}) {
        page->setScale(scale);
        page->setAnchorPoint({0, 0});
    }
    rightPage_->setPosition(kRightPageStartX, kPageY);
    leftPage->setPosition(0, kPageY);
    addChild(rightPage_);
    addChild(leftPage);
    std::vector<RefPtr<engine::FiniteTimeAction>> slide{engine::DelayTime::create(kPageDelay)};
    for (float x : kRightPageSteps) slide.push_back(engine::MoveTo::create(kPageStep, {x, kPageY}));
    rightPage_->runAction(engine::Sequence::create(slide));

    backButton_ = engine::MenuItemImage::create("UI/btn_backtomain02_01.png", "UI/btn_backtomain02_02.png",
                                                [this](engine::MenuItem*) { backToMainMenu(); });
    backButton_->setScale(scale);
    backButton_->setAnchorPoint({0, 0});
    backButton_->setPosition(kBackAt);
    // Hidden until setBtnBackToMainVisible(). The back key does not depend on the button and can
    // leave before it shows.
    backButton_->setVisible(false);
    auto menu = engine::Menu::create({backButton_});
    menu->setPosition(0, 0);
    addChild(menu, 1);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBackDelay), engine::CallFunc::create([this] { setBtnBackToMainVisible(); })}));

    setKeypadEnabled(true);
    return true;
}

void KEPCredisScene::setBtnBackToMainVisible() {
    backButton_->setVisible(true);
    // Made transparent in the same call that makes it visible, so the button does not flash at
    // full strength before the fade.
    backButton_->setOpacity(0);
    backButton_->runAction(engine::FadeIn::create(kBackFade));
    // Runs beside the fade, not after it: the 0.5 s count from the fade's start, so the button has
    // been fully shown for 0.3 s when the credits begin.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCreditsDelay), engine::CallFunc::create([this] { runCreditsAction(); })}));
}

void KEPCredisScene::runCreditsAction() {
    // The view doubles as the "already started" mark. A second call would lay another view over
    // the first and start a second chain of thank-you line and hints.
    if (creditsView_) return;
    creditsView_ = engine::ScrollView::create(kCreditsView);
    creditsView_->setDirection(engine::ScrollView::Direction::Vertical);
    creditsView_->setContainerSize(kCreditsContainer);
    // Dragging is off because the scroll is an action on the picture inside the container; the
    // view merely serves as a window.
    creditsView_->setTouchable(false);
    creditsView_->setPosition(kCreditsViewAt);
    addChild(creditsView_);

    auto credits = engine::Sprite::create("UI/credits/credits_all.png");
    credits->setAnchorPoint({0, 0});
    credits->setPosition(kCreditsFrom);
    creditsView_->getContainer()->addChild(credits);
    credits->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kCreditsScroll, kCreditsTo), engine::CallFunc::create([this] { showThankYou(); })}));
}

void KEPCredisScene::showThankYou() {
    const engine::Size win = engine::Director::instance().getWinSize();
    auto thanks = line("Thank you for playing", {win.width / 2, win.height / 2});
    thanks->setOpacity(0);
    addChild(thanks);
    thanks->runAction(engine::Sequence::create({engine::FadeIn::create(kThanksFadeIn), engine::DelayTime::create(kThanksHold),
                                                engine::FadeOut::create(kThanksFadeOut),
                                                engine::CallFunc::create([this] { showGo(); })}));
}

// The last step: it starts no further one, and the screen then stays as it is until the player
// leaves. The lines hang on one parent so that a single fade brings them in together, and with the
// parent at the origin their positions are the layer's own points.
void KEPCredisScene::showGo() {
    const engine::Size win = engine::Director::instance().getWinSize();
    const float x = win.width / 2, y = win.height / 2;
    auto hints = engine::Node::create();
    hints->setPosition(0, 0);
    hints->addChild(line("Go on, hit that button on the right", {x, y + kLineGap}));
    hints->addChild(line("to return to the Main Menu.", {x, y}));
    hints->addChild(line("There's nothing else to see here...", {x, y - kLineGap}));
    hints->setOpacity(0);
    addChild(hints);
    hints->runAction(engine::Sequence::create({engine::DelayTime::create(kHintDelay), engine::FadeIn::create(kHintFade)}));
}

void KEPCredisScene::backToMainMenu() {
    // The flag is not cleared again. Without it, a second press during the fade would start
    // another transition, or with popOnExit_ pop one more scene than intended.
    if (leaving_) return;
    leaving_ = true;
    KEPMenuReturn::backToMainMenu(popOnExit_);
}
