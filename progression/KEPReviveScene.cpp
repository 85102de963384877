/*
 * Shows a ring of nine chibis with their sleep countdowns and lets the player mark sleeping ones
 * and pay coins to wake them. The marks decide the cost, the crowns and which buttons work, and a
 * tick every second redraws all of that from the server client's player data. A wake-up sends one
 * reset request per chibi, the next only after the last was accepted, while a Loading overlay
 * blocks further taps. When the list is used up the player data is fetched again and the scene
 * pops; a failed reset ends the run, shows a message and keeps the scene open. Replies count only
 * while this layer is running and has not been left.
 */
#include "progression/KEPReviveScene.h"

#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/KEPConnect.h"
#include "progression/ChibiReset.h"
#include "progression/KEPTutorial.h"
#include "progression/SleepCountdown.h"
#include "store/KEPBuyPopUp.h"
#include "store/OwnScenePop.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const kBackground = "UI/revive/revive_bg.png";
const char* const kTitlePanel = "UI/revive/title_panel.png";
const char* const kTitleText = "Tap on the chibis to finish their cooldowns";
const char* const kCoinPanel = "UI/level_match/levelmatch_coin_panel_3.png";
const char* const kAddCoin = "UI/level_match/btn_addcoin_4.png";
const char* const kRing = "UI/revive/revive_11.png";
const char* const kPotion = "UI/revive/potion_all.png";
const char* const kCostPanel = "UI/level_match/levelmatch_coin_panel_2.png";
const char* const kCoinIcon = "UI/level_match/levelmatch_icon_coin_shadow.png";
const char* const kWakeUpNormal = "UI/revive/btn_wakeup_1.png";
const char* const kWakeUpPressed = "UI/revive/btn_wakeup_2.png";
const char* const kWakeUpDisabled = "UI/revive/btn_wakeup_3.png";
const char* const kChibiButton = "UI/chibis/chibi_btn_0%d_01.png";      // chibi id
const char* const kChibiButtonAwake = "UI/chibis/chibi_btn_0%d_02.png"; // chibi id
const char* const kChibiButtonAsleep = "UI/chibis/chibi_btn_0%d_03.png"; // chibi id
const char* const kCrown = "UI/chibis/chibi_crown.png";
const char* const kBackNormal = "UI/btn_back_01.png";
const char* const kBackPressed = "UI/btn_back_02.png";
const char* const kDimmer = "UI/details_bg.png";
const char* const kLoadingPanel = "UI/main_menu/stats_panel.png";
const char* const kHourglass = "UI/gamefield/icon_hourglass.png";
const char* const kTitleFont = "fonts/Cutie Patootie.ttf";
const char* const kCountFont = "fonts/aklatan.ttf";
const char* const kTutorialFlag = "tutorialReviveShow";
const char* const kTickKey = "tickTimer";

const engine::Color3B kTextColor{151, 107, 114};
const engine::Color3B kWhite{255, 255, 255};

/// The ring of chibi buttons around the potion, in button sizes from the screen's centre;
/// index = chibi id - 1.
constexpr Vec2 kRingSpots[] = {{-1.75f, 1.25f}, {-0.5f, 2},  {1, 1.25f},   {1.5f, -0.25f}, {1.5f, -1.5f},
                               {0.5f, -2.5f},   {-1, -2.75f}, {-2.25f, -1.5f}, {-2.5f, -0.15f}};
constexpr int kLastFirstMenuChibi = 4;
// The overlay lies above both menus and the countdowns, the failure message above the overlay, and
// the tutorial above everything.
constexpr int kFirstMenuZ = 8, kSecondMenuZ = 10, kCostPanelZ = 10, kCountdownZ = 10, kLoadingZ = 99,
              kMessageZ = 100, kTutorialZ = 9999;
constexpr Vec2 kCoinPanelPoint{630, 905};
constexpr Vec2 kCoinLabelPoint{160, 27};
// The ring's buttons are drawn smaller than in the chibi selection so that the ring fits
// between the title and the wake-up button, which sit outside it.
constexpr float kRingScale = 0.75f;
constexpr float kTitlePanelY = 840, kTitleLineY = 780, kWakeUpY = 175, kMessageY = 115;
constexpr float kCostPanelY = 372;
constexpr Vec2 kLoadingPoint{320, 480};
constexpr float kHourglassGap = 5;
constexpr float kTitleFontSize = 30, kTitleLineFontSize = 26, kCoinFontSize = 25, kCountFontSize = 35,
                kMessageFontSize = 22;
constexpr float kTickSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;

// Ids start at 1 and index the per-chibi arrays directly, so every id that comes from outside, a
// sender's tag or a getter's argument, has to pass here first.
bool isChibi(int id) { return id >= 1 && id <= KEPReviveScene::kChibis; }

RefPtr<engine::Sprite> pictureAt(const char* file, Vec2 at) {
    auto s = engine::Sprite::create(file);
    s->setPosition(at);
    return s;
}

} // namespace

// self_ is a shared handle to this object. Request callbacks hold it weakly, so once the scene is
// destroyed the handle expires and a late reply finds nothing to call.
KEPReviveScene::KEPReviveScene() : own_(*KEPConnect::singleton()), self_(std::make_shared<KEPReviveScene*>(this)) {}

KEPReviveScene::~KEPReviveScene() { cancelReset(); }

// If the layer can't be created the caller still gets a scene, but an empty one.
RefPtr<engine::Scene> KEPReviveScene::scene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

RefPtr<KEPReviveScene> KEPReviveScene::create() {
    return engine::createWith<KEPReviveScene>([](KEPReviveScene& r) { return r.init(); });
}

// The order matters: initUserData places the countdowns by the buttons and runs the first tick,
// which writes to the coin label, the cost label and the wake-up button, so these must exist by
// then.
bool KEPReviveScene::init() {
    if (!Layer::init()) return false;
    addBackdrop();
    addCoinPanel();
    addCostPanel();
    addButtons();
    initUserData();
    addTutorialOnce();
    setKeypadEnabled(true);
    return true;
}

void KEPReviveScene::addBackdrop() {
    const engine::Size win = engine::Director::instance().getWinSize();
    const Vec2 mid{win.width / 2, win.height / 2};
    addChild(pictureAt(kBackground, mid));
    addChild(pictureAt(kTitlePanel, {mid.x, kTitlePanelY}));
    auto line = engine::Label::create(kTitleText, kTitleFont, kTitleLineFontSize);
    line->setColor(kTextColor);
    line->setPosition(mid.x, kTitleLineY);
    addChild(line);
    addChild(pictureAt(kRing, mid));
    auto potion = engine::Sprite::create(kPotion);
    // Raised by a quarter of its own height: a potion 200 high sits 50 above the centre.
    potion->setPosition(mid.x, mid.y + 0.25f * potion->getContentSize().height);
    addChild(potion);
}

void KEPReviveScene::addCoinPanel() {
    auto panel = engine::Sprite::create(kCoinPanel);
    panel->setAnchorPoint({1, 0});
    panel->setPosition(kCoinPanelPoint);
    auto addCoin = engine::MenuItemImage::create(kAddCoin, kAddCoin, [this](engine::MenuItem* s) { showBuyCoinPopUp(s); });
    addCoin->setAnchorPoint({0, 0});
    addCoin->setPosition(0, 0);
    auto menu = engine::Menu::create({addCoin});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    coinLabel_ = engine::Label::create(engine::format("%d", KEPConnect::singleton()->getPlayerInt("gold")), kCountFont,
                                       kCoinFontSize);
    coinLabel_->setColor(kTextColor);
    // Anchored at its right end, so a longer number grows to the left and stays clear of the
    // panel's edge.
    coinLabel_->setAnchorPoint({1, 0.5f});
    coinLabel_->setPosition(kCoinLabelPoint);
    panel->addChild(coinLabel_);
    addChild(panel);
}

void KEPReviveScene::addCostPanel() {
    const engine::Size win = engine::Director::instance().getWinSize();
    auto panel = pictureAt(kCostPanel, {win.width / 2, kCostPanelY});
    const engine::Size size = panel->getContentSize();
    auto icon = engine::Sprite::create(kCoinIcon);
    const engine::Size iconSize = icon->getContentSize();
    icon->setAnchorPoint({0, 0});
    // The coin straddles the panel's right edge. With an icon 60 wide it starts 30 before the
    // edge, and the cost below ends 40 before it, which leaves a gap of 10.
    icon->setPosition(size.width - iconSize.width / 2, 0);
    panel->addChild(icon);
    // Empty until the first tick writes the cost of the marked chibis.
    costLabel_ = engine::Label::create("", kCountFont, kCoinFontSize);
    costLabel_->setColor(kTextColor);
    costLabel_->setAnchorPoint({1, 0});
    costLabel_->setPosition(size.width - iconSize.width / 1.5f, iconSize.height / 4);
    panel->addChild(costLabel_);
    addChild(panel, kCostPanelZ);

    // Made once and kept hidden; stopResets shows it, and the next tap on a chibi or on the
    // wake-up button hides it again.
    messageLabel_ = engine::Label::create(kResetFailedText, kTitleFont, kMessageFontSize);
    messageLabel_->setColor(kTextColor);
    messageLabel_->setPosition(win.width / 2, kMessageY);
    messageLabel_->setVisible(false);
    addChild(messageLabel_, kMessageZ);
}

void KEPReviveScene::addButtons() {
    const engine::Size win = engine::Director::instance().getWinSize();
    const Vec2 mid{win.width / 2, win.height / 2};
    wakeUpBtn_ = engine::MenuItemImage::create(kWakeUpNormal, kWakeUpPressed, kWakeUpDisabled,
                                               [this](engine::MenuItem* s) { onTapWakeUp(s); });
    wakeUpBtn_->setPosition(mid.x, kWakeUpY);
    // Stays off until a tick finds that the marks allow a wake-up.
    wakeUpBtn_->setEnabled(false);
    backBtn_ = engine::MenuItemImage::create(kBackNormal, kBackPressed, [this](engine::MenuItem* s) { onTapBack(s); });
    const engine::Size backSize = backBtn_->getContentSize();
    backBtn_->setPosition(0.75f * backSize.width, mid.y - 4 * backSize.height);
    auto actions = engine::Menu::create({wakeUpBtn_, backBtn_});
    actions->setPosition(0, 0);
    addChild(actions);

    auto first = engine::Menu::create();
    auto second = engine::Menu::create();
    for (int id = 1; id <= kChibis; ++id) {
        // A chibi with no sleep left has her button disabled, so the disabled state uses the awake
        // picture.
        auto button = engine::MenuItemImage::create(engine::format(kChibiButton, id), engine::format(kChibiButtonAwake, id),
                                                    engine::format(kChibiButtonAwake, id),
                                                    [this](engine::MenuItem* s) { onTapChibi(s); });
        const engine::Size full = button->getContentSize();
        const engine::Size size{full.width * kRingScale, full.height * kRingScale};
        const Vec2 spot = kRingSpots[id - 1];
        button->setScale(kRingScale);
        button->setAnchorPoint({0, 0});
        // The spots are counted in scaled button sizes and give the button's lower left corner.
        // For chibi 1 and a picture 100 wide, the scaled width is 75 and the corner lies 1.75 * 75
        // = 131.25 left of the centre.
        button->setPosition(mid.x + spot.x * size.width, mid.y + spot.y * size.height);
        // The tag is how onTapChibi learns which chibi was tapped.
        button->setTag(id);
        engine::Menu* menu = (id <= kLastFirstMenuChibi ? first : second).get();
        menu->addChild(button, id);
        // In the button's own menu, one above it: a sprite there takes no touches.
        auto crown = engine::Sprite::create(kCrown);
        crown->setScale(kRingScale);
        crown->setAnchorPoint({0, 0});
        // The crown starts at the middle of the button and its centre lies on the button's top
        // edge. With a scaled button 90 high and a crown 40 high, drawn 30 high, it reaches from
        // 75 to 105 above the button's foot.
        crown->setPosition(button->getPositionX() + size.width / 2,
                           button->getPositionY() + size.height - kRingScale * crown->getContentSize().height / 2);
        crown->setVisible(false);
        menu->addChild(crown, id + 1);
        buttons_[size_t(id)] = button;
        crowns_[size_t(id)] = crown;
    }
    for (auto* menu : {first.get(), second.get()}) {
        menu->setAnchorPoint({0, 0});
        menu->setPosition(0, 0);
    }
    addChild(first, kFirstMenuZ);
    addChild(second, kSecondMenuZ);
}

// Needs the buttons in place, since each bar and label takes its position from one. It ends with a
// tick of its own, so the screen is right at once and not only after the first second.
void KEPReviveScene::initUserData() {
    marks_.clear();
    // The first button's width serves for the whole ring, so the nine pictures are taken to be
    // equally wide.
    const float halfWidth = kRingScale * buttons_[1]->getContentSize().width / 2;
    KEPConnect* client = KEPConnect::singleton();
    for (int id = 1; id <= kChibis; ++id) {
        const int s = client->getChibiSleepTime(id);
        const std::string picture = engine::format(kChibiButtonAsleep, id);
        auto timer = KEPChibiTimerSprite::createByFile(picture.c_str(), picture.c_str());
        const Vec2 at = buttons_[size_t(id)]->getPosition();
        timer->setScale(kRingScale);
        timer->setPosition(at.x + halfWidth, at.y);
        timer->setCounter(s, SleepCountdown::kFullSeconds);
        addChild(timer, kCountdownZ);
        timers_[size_t(id)] = timer;
        buttons_[size_t(id)]->setEnabled(s > 0);
        // Over the bar, along the button's lower edge.
        auto label = engine::Label::create("0", kCountFont, kCountFontSize);
        label->setColor(kWhite);
        label->setScale(kRingScale);
        label->setAnchorPoint({0, 0});
        label->setPosition(at.x + halfWidth / 4, at.y);
        label->setVisible(false);
        addChild(label, kCountdownZ);
        labels_[size_t(id)] = label;
    }
    tickTimer(0);
    schedule(kTickKey, [this](float dt) { tickTimer(dt); }, kTickSeconds);
}

void KEPReviveScene::addTutorialOnce() {
    KEPTutorial::showOnce(this, kTutorialFlag, "revive", kTutorialZ);
}

// ---- browsing -----------------------------------------------------------------------------

void KEPReviveScene::tickTimer(float) {
    KEPConnect* client = KEPConnect::singleton();
    // Refreshed before anything is read from the marks, so that crowns, cost and wake-up button
    // below all follow from the same state.
    marks_.refresh([client](int id) { return client->getChibiSleepTime(id); });
    const bool paying = isLoading();
    for (int id = 1; id <= kChibis; ++id) {
        const int s = client->getChibiSleepTime(id);
        const ReviveMarks::ChibiView view = ReviveMarks::viewFor(s, marks_.isMarked(id));
        timers_[size_t(id)]->setCounter(s, SleepCountdown::kFullSeconds);
        // While resets are running no chibi can be tapped, whatever her view says; otherwise the
        // marks could change under a run already being paid for.
        buttons_[size_t(id)]->setEnabled(view.tappable && !paying);
        labels_[size_t(id)]->setString(SleepCountdown::text(s));
        crowns_[size_t(id)]->setVisible(view.crown);
        labels_[size_t(id)]->setVisible(view.countdown);
        if (!view.countdown) timers_[size_t(id)]->setVisible(false);
    }
    costLabel_->setString(engine::format("%i", marks_.cost()));
    coinLabel_->setString(engine::format("%d", client->getPlayerInt("gold")));
    wakeUpBtn_->setEnabled(marks_.wakeUpEnabled() && !paying);
}

void KEPReviveScene::onTapChibi(engine::MenuItem* sender) {
    // A missing sender, a tag outside 1..9 and a tap during a reset run are all ignored.
    if (!sender || !isChibi(sender->getTag()) || isLoading()) return;
    const int id = sender->getTag();
    marks_.toggle(id, KEPConnect::singleton()->getChibiSleepTime(id));
    messageLabel_->setVisible(false);
    // Redraws at once; otherwise the crown and the cost would lag behind the tap by up to a
    // second.
    tickTimer(0);
}

void KEPReviveScene::showBuyCoinPopUp(engine::MenuItem*) {
    auto& director = engine::Director::instance();
    // No store during a reset run, nor while another scene change is still going on.
    if (isLoading() || director.isChangingScene()) return;
    // The store pops its own scene when it closes ("revive").
    director.pushScene(engine::TransitionFade::create(kFadeSeconds, KEPBuyPopUp::scene("revive")));
}

void KEPReviveScene::onTapBack(engine::MenuItem*) {
    // Back works during a reset run too, unlike the chibis and the store. That is why everything
    // pending is dropped below before the scene pops: the request on its way, the chibis still
    // waiting and the expected player data.
    if (engine::Director::instance().isChangingScene()) return;
    // Whatever is still on its way is not this screen's any more.
    left_ = true;
    cancelReset();
    resetList_.clear();
    own_.forgetAll();
    KEPConnect::forgetListener(this);
    popOwnScene(this);
}

// ---- waking -------------------------------------------------------------------------------

void KEPReviveScene::onTapWakeUp(engine::MenuItem*) {
    if (isLoading() || engine::Director::instance().isChangingScene()) return;
    messageLabel_->setVisible(false);
    // The marks weigh their cost against the player's coins and name one of three ways on: to the
    // coin store, straight out of the scene, or into the resets.
    switch (marks_.wakeUp(KEPConnect::singleton()->getPlayerInt("gold"))) {
    case ReviveMarks::WakeUp::OpenCoinStore: showBuyCoinPopUp(nullptr); return;
    case ReviveMarks::WakeUp::PopScene: popOwnScene(this); return;
    case ReviveMarks::WakeUp::Reset: break;
    }
    // The overlay goes up before the first request, so a second tap on the wake-up button is
    // turned away by the check at the top.
    showLoading();
    resetList_ = marks_.resetOrder();
    // With nothing to reset there would be no reply to wait for, so the scene closes right away.
    if (!reqResetChibi()) popOwnScene(this);
}

// Sends the reset of one chibi and returns true, or returns false when none is left. Ids are taken
// from the end of the list: {2, 5, 7} goes out as 7, 5, 2, each step started by the reply to the
// one before.
bool KEPReviveScene::reqResetChibi() {
    if (resetList_.empty()) return false;
    const int chibiId = resetList_.back();
    resetList_.pop_back();
    KEPConnect* client = KEPConnect::singleton();
    const KEPRequestPlan plan = ChibiReset::request({client->getAccessToken(), client->getGuestId()}, chibiId);
    engine::HttpRequest request;
    request.method = plan.method;
    request.url = client->getURL() + plan.path;
    request.body = plan.body;
    request.tag = plan.tag;
    // The callback gets the weak handle and not `this`, because the reply may come after the scene
    // is gone.
    std::weak_ptr<KEPReviveScene*> alive = self_;
    resetRequest_ = client->httpClient().send(std::move(request), [alive](const engine::HttpResponse& response) {
        if (auto self = alive.lock()) (*self)->onResponseReset(response);
    });
    // The log uses the plan's own log texts, which are kept apart from the path and body actually
    // sent.
    engine::log("REQUEST:%s", (client->getURL() + plan.logPath).c_str());
    engine::log("POST:\n%s", plan.logBody.c_str());
    return true;
}

void KEPReviveScene::onResponseReset(const engine::HttpResponse& response) {
    // Cleared first: this request is finished, so cancelReset must not cancel it, and the next
    // reqResetChibi stores a new number here.
    resetRequest_ = 0;
    if (!isHere()) return;
    const ChibiReset::Outcome outcome = ChibiReset::read(response);
    if (outcome == ChibiReset::Outcome::NoReply) {
        engine::log("response failed");
        engine::log("error buffer: %s", response.error.c_str());
        return stopResets();
    }
    engine::log("%s", response.body.c_str());
    // One refusal ends the whole run; the chibis still in the list are not tried.
    if (outcome != ChibiReset::Outcome::Reset) return stopResets();
    // The reply carries the player's data: the coins and her sleep follow it at once.
    KEPConnect::singleton()->acceptPlayerReply(response.body);
    tickTimer(0);
    // The overlay stays up between the requests and through the final refresh; onRequestSuccess
    // takes it down and closes the scene.
    if (!reqResetChibi()) refreshPlayerData(kRefreshThenPop);
}

// Ends a run early. The overlay has to go before the tick, because the tick keeps the buttons
// disabled as long as it is up. The refresh then brings the coins and sleep times up to date
// without leaving the scene.
void KEPReviveScene::stopResets() {
    resetList_.clear();
    hideLoading();
    messageLabel_->setVisible(true);
    tickTimer(0);
    refreshPlayerData(kRefreshAndStay);
}

void KEPReviveScene::refreshPlayerData(Request kind) {
    KEPConnect* client = KEPConnect::singleton();
    // This scene must be the client's listener before the request goes out, or the reply would be
    // reported elsewhere. The kind is noted with the request, so that the reply handler knows
    // whether to pop.
    client->setListener(this);
    own_.send(kind, [client] { client->reqGetPlayerData(); });
}

void KEPReviveScene::onRequestSuccess() {
    // Taken before the check on the scene, so the note is used up even if the reply is then
    // ignored. A kind of 0 means the reply belongs to a request this scene did not send.
    const int kind = own_.take();
    if (kind == 0 || !isHere()) return;
    hideLoading();
    tickTimer(0);
    if (kind == kRefreshThenPop) popOwnScene(this);
}

// The scene stays open even if the refresh was the one meant to close it. No tick is made here, so
// the buttons come back with the next scheduled one.
void KEPReviveScene::onRequestError(const std::string&) {
    // The server client shows the connection-error scene.
    if (own_.take() != 0) hideLoading();
}

void KEPReviveScene::showLoading() {
    // A second call while the overlay is up must not stack another on top, as hideLoading removes
    // just the one held here.
    if (loading_) return;
    loading_ = engine::Node::create();
    auto dimmer = engine::Sprite::create(kDimmer);
    dimmer->setAnchorPoint({0, 0});
    dimmer->setPosition(0, 0);
    loading_->addChild(dimmer);
    loading_->addChild(pictureAt(kLoadingPanel, kLoadingPoint));
    auto label = engine::Label::create("Loading..", kTitleFont, kTitleFontSize);
    label->setColor(kTextColor);
    label->setPosition(kLoadingPoint);
    loading_->addChild(label);
    const engine::Size labelSize = label->getContentSize();
    auto hourglass = engine::Sprite::create(kHourglass);
    hourglass->setAnchorPoint({1, 0.5f});
    // Right-aligned to the left end of the text: with a label 120 wide the hourglass ends at 320 -
    // 60 - 5 = 255.
    hourglass->setPosition(kLoadingPoint.x - labelSize.width / 2 - kHourglassGap, kLoadingPoint.y);
    loading_->addChild(hourglass);
    addChild(loading_, kLoadingZ);
    // Turns the chibi and wake-up buttons off now instead of at the next second.
    tickTimer(0);
}

// Does nothing without an overlay. The buttons are not touched here; they come back with the next
// tick.
void KEPReviveScene::hideLoading() {
    if (!loading_) return;
    loading_->removeFromParent();
    loading_.reset();
}

// Also false while another scene, such as the store, covers this one. left_ is checked besides, so
// that replies are refused from the tap on Back onwards, even if the layer is still running.
bool KEPReviveScene::isHere() const { return !left_ && isRunning(); }

// A number of 0 stands for no request on its way, which makes repeated calls harmless: Back
// cancels first, and the destructor then finds nothing to do.
void KEPReviveScene::cancelReset() {
    if (resetRequest_ == 0) return;
    KEPConnect::singleton()->httpClient().cancel(resetRequest_);
    resetRequest_ = 0;
}

// ---- for tests ----------------------------------------------------------------------------

engine::MenuItemImage* KEPReviveScene::getChibiButton(int chibiId) const {
    // An id outside 1..9 gives null instead of reading past the array; the three getters below do
    // the same.
    return isChibi(chibiId) ? buttons_[size_t(chibiId)].get() : nullptr;
}

KEPChibiTimerSprite* KEPReviveScene::getTimer(int chibiId) const {
    return isChibi(chibiId) ? timers_[size_t(chibiId)].get() : nullptr;
}

engine::Label* KEPReviveScene::getCountdownLabel(int chibiId) const {
    return isChibi(chibiId) ? labels_[size_t(chibiId)].get() : nullptr;
}

engine::Sprite* KEPReviveScene::getCrown(int chibiId) const {
    return isChibi(chibiId) ? crowns_[size_t(chibiId)].get() : nullptr;
}
