/*
 * Runs the start-up check behind an animated waiting screen. Once the scene's transition ends, the
 * server is asked for its version; a good answer starts the pack loop, where checkAssets()
 * examines a pack, AssetPackCheck picks the next step and follow() carries it out, either after a
 * delay or as a download whose reply leads back to follow(). The loop ends in GameUpToDate(),
 * which replaces the scene, or in stop(), after which a tap ends the game. A single request id,
 * download_, is zero whenever no download is running.
 */
#include "startup/KEPCheckVersion.h"

#include <cstdlib>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "startup/KEPAssetPacks.h"
#include "startup/KEPMainScene.h"
#include "store/KEPLoginVorrel.h"

using engine::RefPtr;

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kBalloonSeconds = 0.75f; ///< one balloon's fade-out
constexpr float kBalloonInterval = 0.5f; ///< the next balloon blinks
constexpr float kProgressInterval = 0.5f;
constexpr int kStepActionTag = 41; ///< the pending delayed step of the pack check

const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kFontSize = 35;
const engine::Color3B kTextColor(151, 107, 114);
const engine::Vec2 kLabelPos(320, 150);
const engine::Size kLabelBox(600, 0); ///< wrap width; the height follows the text
const engine::Vec2 kBackgroundPos(320, 480);
const engine::Vec2 kPanelPos(0, 40);
constexpr float kFirstChibiX = 80, kChibiStep = 60, kChibiY = 90;
constexpr float kBalloonOddDx = -15, kBalloonEvenDx = 10;
constexpr float kBalloonTiltDegrees = 1.0466666666666666f;

const char* const kChecking = "check internet connection..";
const char* const kNoConnection = "No internet connection detected.";
const char* const kMaintenance = "Sorry, server still under maintenance.";
const char* const kNewVersion = "There is new version.\nPlease update.";
const char* const kDownloadFailed = "downloading failed.\nplease check your connection and try again..";

RefPtr<engine::Scene> portalSignIn() { return KEPLoginVorrel::scene(); }

// The static inside the function is built on first use, so the factory can be replaced at any time
// without depending on the order in which globals are set up.
KEPCheckVersion::SceneFactory& portalLogin() {
    static KEPCheckVersion::SceneFactory factory = portalSignIn;
    return factory;
}
} // namespace

RefPtr<engine::Scene> KEPCheckVersion::scene() {
    auto s = engine::Scene::create();
    if (auto layer = create()) s->addChild(layer);
    return s;
}

RefPtr<KEPCheckVersion> KEPCheckVersion::create() {
    return engine::createWith<KEPCheckVersion>([](KEPCheckVersion& l) { return l.init(); });
}

// The reply callback captures this, so a download must not outlive the layer. After onExit() the
// id is already 0 and this call does nothing.
KEPCheckVersion::~KEPCheckVersion() { cancelDownload(); }

void KEPCheckVersion::setPortalLoginFactory(SceneFactory factory) {
    portalLogin() = factory ? std::move(factory) : SceneFactory(portalSignIn);
}

bool KEPCheckVersion::init() {
    if (!Layer::init()) return false;
    // Done here so that it comes before reqVersion(), which is sent only after the entry
    // transition.
    KEPConnect::singleton()->clearData();
    addBackground();
    addStatusLabel();
    addChibis();
    return true;
}

void KEPCheckVersion::addBackground() {
    auto background = engine::Sprite::create("updating/update_bg.png");
    background->setPosition(kBackgroundPos);
    addChild(background);
    auto panel = engine::Sprite::create("updating/update_panel.png");
    panel->setAnchorPoint({0, 0});
    panel->setPosition(kPanelPos);
    addChild(panel);
}

void KEPCheckVersion::addStatusLabel() {
    // Wrapped inside the screen: the longest failure text is wider than it on one line.
    label_ = engine::Label::create(kChecking, kFont, kFontSize, kLabelBox, engine::TextHAlignment::Center);
    label_->setColor(kTextColor);
    label_->setAnchorPoint({0.5f, 0});
    label_->setPosition(kLabelPos);
    addChild(label_);
}

void KEPCheckVersion::addChibis() {
    for (int i = 1; i <= kChibis; ++i) {
        auto chibi = engine::Sprite::create(engine::format("updating/minichibi_%i.png", i));
        chibi->setPosition(kFirstChibiX + kChibiStep * float(i - 1), kChibiY);
        addChild(chibi, 1);

        // Cycles through four balloon pictures starting at the second: chibis 1, 2, 3, 4, 5 get
        // balloons 2, 3, 4, 1, 2. Odd pictures are then shifted 15 to the left of the chibi's
        // middle and even ones 10 to the right.
        const int b = i % 4 + 1;
        auto balloon = engine::Sprite::create(engine::format("updating/icon_balloon%i.png", b));
        const engine::Size size = chibi->getContentSize();
        balloon->setAnchorPoint({0.5f, 0});
        balloon->setPosition(size.width / 2 + (b % 2 == 1 ? kBalloonOddDx : kBalloonEvenDx), size.height);
        const long r = lrand48() % 5;
        // r is 0 to 4, so the tilt is one of five steps from about -2.1 to 2.1 degrees, with 2
        // giving an upright balloon.
        balloon->setRotation(float(r - 2) * kBalloonTiltDegrees);
        balloon->setOpacity(0);
        chibi->addChild(balloon);
        balloons_[size_t(i - 1)] = balloon;
    }
}

void KEPCheckVersion::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    balloonIndex_ = 0;
    // The scheduled call first comes after a full interval, so this one makes a balloon blink at
    // once.
    chibiAnim(0);
    schedule("chibiAnim", [this](float dt) { chibiAnim(dt); }, kBalloonInterval);
    startCheck(0);
}

void KEPCheckVersion::onExit() {
    // Stops a late version reply from being delivered to a layer that has left the screen.
    KEPConnect::forgetListener(this);
    cancelDownload();
    Layer::onExit();
}

void KEPCheckVersion::chibiAnim(float) {
    // The index counts from 1, with 0 meaning none yet: 0 becomes 1, and kChibis wraps round to 1.
    // Since a fade lasts 0.75 s and the next starts after 0.5 s, two neighbouring balloons are
    // briefly visible together.
    balloonIndex_ = balloonIndex_ % kChibis + 1;
    engine::Sprite* balloon = balloons_[size_t(balloonIndex_ - 1)].get();
    balloon->stopAllActions();
    balloon->setOpacity(255);
    balloon->runAction(engine::FadeOut::create(kBalloonSeconds));
}

void KEPCheckVersion::startCheck(float) {
    KEPConnect* client = KEPConnect::singleton();
    client->setMode(KEPConnect::kOnline);
    // The listener is set before the request goes out, so the reply has somewhere to arrive.
    client->setListener(this);
    client->reqVersion();
}

void KEPCheckVersion::onRequestSuccess() {
    const KEPConnect* client = KEPConnect::singleton();
    if (client->isUnderMaintenance()) return stop(kMaintenance);
    // Here false is the case that asks for an update; true lets the check go on to the packs.
    if (!client->isVersionUpdate()) return stop(kNewVersion);
    // Must precede checkAssets(): until start() runs, pack() is 0, which isPresent() refuses as no
    // valid pack.
    packs_.start();
    checkAssets();
}

void KEPCheckVersion::onRequestError(const std::string&) { stop(kNoConnection); }

void KEPCheckVersion::stop(const std::string& text) {
    engine::log("version check: %s", text.c_str());
    label_->setString(text);
    // onTouchEnded() tests this state, so a touch cannot end the game while the check is still
    // running.
    state_ = kStopped;
    setTouchEnabled(true);
}

bool KEPCheckVersion::onTouchBegan(engine::Touch*) { return true; }

void KEPCheckVersion::onTouchEnded(engine::Touch*) {
    if (state_ == kStopped) engine::Director::instance().end();
}

void KEPCheckVersion::after(float seconds, std::function<void()> fn) {
    // Only one delayed step may be pending; a second one would run checkAssets() twice and advance
    // the packs out of turn.
    stopActionByTag(kStepActionTag);
    auto step = engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))});
    step->setTag(kStepActionTag);
    runAction(step);
}

void KEPCheckVersion::checkAssets() {
    const int n = packs_.pack();
    const bool present = KEPAssetPacks::instance().isPresent(n);
    // The label is written before examined(), which may move on to the next pack. With pack 3
    // present it reads "downloading 100%/100%(3/7)" and only then does pack() become 4.
    if (present) updateLabel(100);
    follow(packs_.examined(present));
}

void KEPCheckVersion::follow(AssetPackCheck::Step step) {
    switch (step) {
    case AssetPackCheck::Step::CheckNext: after(AssetPackCheck::kNextPackDelay, [this] { checkAssets(); }); break;
    case AssetPackCheck::Step::Recheck: after(AssetPackCheck::kRecheckDelay, [this] { checkAssets(); }); break;
    case AssetPackCheck::Step::Download: download(); break;
    case AssetPackCheck::Step::Done: after(AssetPackCheck::kDoneDelay, [this] { GameUpToDate(); }); break;
    case AssetPackCheck::Step::Failed: stop(kDownloadFailed); break;
    }
}

void KEPCheckVersion::download() {
    engine::HttpRequest request;
    request.url = KEPConnect::singleton()->getURL() + "/" + KEPAssetPacks::fileName(packs_.pack());
    request.tag = KEPAssetPacks::fileName(packs_.pack());
    request.connectTimeoutMs = kPackConnectTimeoutMs;
    request.readTimeoutMs = kPackReadTimeoutMs;
    request.maxBodyBytes = KEPAssetPacks::kMaxPackBytes;
    engine::log("REQUEST:%s", request.url.c_str());
    download_ = engine::HttpClient::instance().send(std::move(request),
                                                    [this](const engine::HttpResponse& r) { onDownloadAssets(r); });
    // This path calls follow() from within follow(), but the step is then Failed, which only stops
    // the check, so the nesting ends there.
    if (!download_) { // the HTTP client is shut down: no reply will come
        engine::log("response failed");
        return follow(packs_.downloaded(false));
    }
    // Shows the new pack's number straight away instead of after the first half second.
    downloadAssetsTick(0);
    schedule("downloadAssetsTick", [this](float dt) { downloadAssetsTick(dt); }, kProgressInterval);
}

void KEPCheckVersion::downloadAssetsTick(float) {
    const engine::HttpClient* http = engine::HttpClient::existing();
    // Uses existing() so that asking for progress does not bring a client into being; without a
    // client or a running request the progress is empty and the label shows 0%.
    const engine::HttpProgress p = http && download_ ? http->progress(download_) : engine::HttpProgress{};
    updateLabel(AssetPackCheck::percent(p.received, p.total));
}

void KEPCheckVersion::onDownloadAssets(const engine::HttpResponse& response) {
    // The request is over, so its id is dropped before anything below can start another download
    // and store a new one.
    download_ = 0;
    // A tick left running would overwrite the failure text with a percentage.
    unschedule("downloadAssetsTick");
    const bool arrived = response.succeeded && response.statusCode == 200;
    if (!arrived) {
        engine::log("response failed");
        engine::log("error buffer: %s",
                    response.error.empty() ? engine::format("status %ld", response.statusCode).c_str() : response.error.c_str());
        return follow(packs_.downloaded(false));
    }
    engine::log("%s downloaded!!!", response.tag.c_str());
    std::string why;
    if (KEPAssetPacks::instance().install(packs_.pack(), response.body, why)) {
        updateLabel(100);
    } else {
        engine::log("%s refused (attempt %i of %i): %s", response.tag.c_str(), packs_.attempts(),
                    AssetPackCheck::kMaxAttempts, why.c_str());
        updateLabel(0);
    }
    // A refused pack is reported as arrived too, since only the recheck decides what follows. It
    // finds the pack missing and downloads it again until three attempts are used up, whereas a
    // transport failure or a status other than 200 ends the check at once.
    follow(packs_.downloaded(true));
}

void KEPCheckVersion::updateLabel(int percent) { label_->setString(AssetPackCheck::statusText(percent, packs_.pack())); }

void KEPCheckVersion::GameUpToDate() {
    const std::string portalUser = engine::UserDefault::instance().getStringForKey("vorrelUserId", "");
    auto& director = engine::Director::instance();
    if (!portalUser.empty()) {
        director.replaceScene(engine::TransitionFade::create(kFadeSeconds, KEPMainScene::scene()));
        return;
    }
    // The first call fetches the current factory and the second runs it to build the sign-in
    // scene.
    director.replaceScene(portalLogin()());
}

void KEPCheckVersion::cancelDownload() {
    if (!download_) return;
    // If the client is already gone there is nothing to cancel, but the id is still reset so that
    // a second call returns early.
    if (engine::HttpClient* http = engine::HttpClient::existing()) http->cancel(download_);
    download_ = 0;
}
