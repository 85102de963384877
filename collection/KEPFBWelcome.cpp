/*
 * Builds the header in one of two ways and then keeps its numbers current. Both entry points begin
 * with initArt(), which has to run before startCounters() because tick() writes to the labels made
 * there. For a Facebook user a chain follows: the stored file if it passes the signature check,
 * otherwise a graph request, a picture request and a save, both ways ending in downloadSuccess().
 * pending_ holds the id of the request in flight and is zeroed when its reply arrives. A failure
 * along the chain ends it, leaving the counters running without a picture or greeting.
 */
#include "collection/KEPFBWelcome.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/TextFormat.h"
#include "bridge/FileOperation.h"
#include "collection/PictureFileName.h"
#include "director/Director.h"
#include "net/KEPConnect.h"
#include "net/KEPReplyReader.h"
#include "net/UrlEncoding.h"
#include "platform/FileUtils.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kTopZ = 1;
constexpr float kCounterInterval = 1.0f;
constexpr int kLevels = 90;
constexpr int kPets = 90;
constexpr int kDresses = 30;
// storedPicture() spells this stem out as "me.png" and "me.jpg"; change both together, or kept
// pictures are not found again.
const char* const kPictureStem = "me";
const char* const kInfoTag = "downloadInfo";

const char* const kCounterFont = "fonts/aklatan.ttf";
constexpr float kCounterFontSize = 35;
constexpr float kCoinFontSize = 25;
const engine::Color3B kCounterColour(241, 124, 98);
const engine::Color3B kTextColour(151, 107, 114);
const char* const kGreetingFont = "fonts/Cutie Patootie.ttf";
constexpr float kGreetingFontSize = 40;
const char* const kGuestGreeting = "Welcome, Guest,";

const Vec2 kPanelPos(320, 835);
constexpr float kCounterY = 815;
constexpr float kIconToLabel = 10;
const Vec2 kCoinPanelPos(615, 885);
constexpr float kCoinInset = 12; ///< the coin label's gap to the panel's right end
const Vec2 kPicturePos(55, 845);
const Vec2 kGreetingPos(115, 845);
constexpr float kGreetingWidth = 275; ///< room between the picture and the coin icon

engine::Director& director() { return engine::Director::instance(); }

// A file that cannot be opened gives an empty string, which holdsPicture() refuses. Binary mode
// matters because the PNG signature contains line-end bytes that text mode may alter.
std::string readWritable(const std::string& name) {
    std::ifstream in(engine::FileUtils::instance().writablePath() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A reply that arrived whole with status 200.
bool arrived(const engine::HttpResponse& response) {
    if (response.succeeded && response.statusCode == 200) return true;
    engine::log("response failed");
    // Without an error text the status stands in, such as "HTTP 404". The temporary string lives
    // until the whole log call ends, so its c_str() stays valid.
    engine::log("error buffer: %s",
                response.error.empty() ? engine::format("HTTP %ld", response.statusCode).c_str() : response.error.c_str());
    return false;
}

} // namespace

RefPtr<KEPFBWelcome> KEPFBWelcome::create() {
    return engine::createWith<KEPFBWelcome>([](KEPFBWelcome& n) { return n.init(); });
}

bool KEPFBWelcome::init() { return Node::init(); }

// The reply callbacks capture a bare `this`, so a request must not outlive the node.
KEPFBWelcome::~KEPFBWelcome() { cancelDownload(); }

void KEPFBWelcome::cancelDownload() {
    if (pending_ == 0) return;
    // existing() can give null, and then there is nothing to cancel. pending_ is zeroed either
    // way, so isDownloading() turns false.
    if (engine::HttpClient* http = engine::HttpClient::existing()) http->cancel(pending_);
    pending_ = 0;
}

void KEPFBWelcome::initArt() {
    // Shown once per sign-in; a second call starts over.
    cancelDownload();
    // The tick writes to labels that are about to be replaced; startCounters() schedules it again.
    unschedule("counters");
    removeAllChildren();
    // Removing the children only takes them out of the tree. These handles would keep the old
    // nodes alive, and getGreeting() would go on reporting the previous user.
    picture_.reset();
    greeting_.reset();

    auto panel = engine::Sprite::create("UI/main_menu/stats_panel.png");
    panel->setPosition(kPanelPos);
    addChild(panel, kTopZ);
    level_ = addCounter("UI/home/stat_icon_level.png", 70);
    pets_ = addCounter("UI/home/stat_icon_pet.png", 280);
    dresses_ = addCounter("UI/home/stat_icon_dress.png", 500);
    addCoins();
}

// The icon is anchored at its right edge and the label at its left, so the text grows to the right
// from a fixed gap: iconX 70 puts the label at 80. The label stays empty until the first tick().
RefPtr<engine::Label> KEPFBWelcome::addCounter(const char* icon, float iconX) {
    auto sprite = engine::Sprite::create(icon);
    sprite->setAnchorPoint({1, 0.5f});
    sprite->setPosition(iconX, kCounterY);
    addChild(sprite, kTopZ);
    auto label = engine::Label::create("", kCounterFont, kCounterFontSize);
    label->setColor(kCounterColour);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(iconX + kIconToLabel, kCounterY);
    addChild(label, kTopZ);
    return label;
}

// The coin and the label are children of the panel, so their positions count from its lower left
// corner. The label's right end is fixed 12 points inside the panel, and a larger amount grows to
// the left. Its bottom sits half a font size below the middle, which centres the line roughly.
void KEPFBWelcome::addCoins() {
    auto panel = engine::Sprite::create("UI/level_match/levelmatch_coin_panel_2.png");
    panel->setAnchorPoint({1, 0.5f});
    panel->setPosition(kCoinPanelPos);
    addChild(panel, kTopZ);
    const engine::Size size = panel->getContentSize();
    auto coin = engine::Sprite::create("UI/level_match/levelmatch_icon_coin_shadow.png");
    coin->setPosition(0, size.height / 2);
    panel->addChild(coin);
    coins_ = engine::Label::create("", kCounterFont, kCoinFontSize);
    coins_->setColor(kTextColour);
    coins_->setAnchorPoint({1, 0});
    coins_->setPosition(size.width - kCoinInset, size.height / 2 - kCoinFontSize / 2);
    panel->addChild(coins_);
}

void KEPFBWelcome::startCounters() {
    // Fills the labels at once; with the schedule alone they would be blank for the first second.
    tick(0);
    schedule("counters", [this](float dt) { tick(dt); }, kCounterInterval);
}

// Reads the player data afresh on each call, so changes made elsewhere show up at the next tick
// without any notification. Level 13 gives "12/90"; level 0 gives max(-1, 0) and so "0/90".
void KEPFBWelcome::tick(float) {
    const KEPConnect* client = KEPConnect::singleton();
    // Level L means L - 1 levels are won; a level not known yet shows none won.
    const int won = std::max(client->getPlayerInt("level") - 1, 0);
    level_->setString(engine::format("%i/%i", won, kLevels));
    pets_->setString(engine::format("%i/%i", int(client->getPets().size()), kPets));
    dresses_->setString(engine::format("%i/%i", int(client->getDress().size()), kDresses));
    coins_->setString(engine::format("%i", client->getPlayerInt("gold")));
}

// Needs no request, so the icon and greeting appear immediately. initArt() has already cancelled a
// Facebook download still under way, which could otherwise add its picture over the guest icon.
void KEPFBWelcome::showAsGuest() {
    initArt();
    picture_ = engine::Sprite::create("UI/main_menu/icon_guestuser.png");
    picture_->setAnchorPoint({0.5f, 0});
    picture_->setPosition(kPicturePos);
    addChild(picture_, kTopZ);
    showGreeting(kGuestGreeting);
    startCounters();
}

void KEPFBWelcome::showAsFacebookUser(const std::string& facebookId, const std::string& name) {
    initArt();
    facebookId_ = facebookId;
    userName_ = name;
    // Started before the picture is looked for, so the counters work while a download is pending
    // or after it failed.
    startCounters();
    pictureFile_ = storedPicture();
    if (!pictureFile_.empty()) {
        downloadSuccess();
        return;
    }
    downloadInfo();
}

// "me.png" is tried first and wins when both files are present. A file whose bytes do not match
// its ending is passed over, which leads to a new download.
std::string KEPFBWelcome::storedPicture() {
    for (const std::string name : {"me.png", "me.jpg"}) {
        if (PictureFileName::holdsPicture(name, readWritable(name))) return name;
    }
    return {};
}

// redirect=false makes the graph API answer with JSON that names the picture's address instead of
// sending the picture itself; onDownloadInfo() depends on that.
void KEPFBWelcome::downloadInfo() {
    engine::HttpRequest request;
    request.url = KEPConnect::singleton()->getDeployment().graphUrl + "/v2.2/" + UrlEncoding::pathSegment(facebookId_) +
                  "/picture?type=large&redirect=false&width=64&height=64";
    request.tag = kInfoTag;
    engine::log("REQUEST:%s", request.url.c_str());
    pending_ = engine::HttpClient::instance().send(std::move(request),
                                                   [this](const engine::HttpResponse& r) { onDownloadInfo(r); });
}

void KEPFBWelcome::onDownloadInfo(const engine::HttpResponse& response) {
    // Cleared before the early returns, so a failed reply also ends isDownloading(), and before
    // downloadPicture(), which stores the next request's id here.
    pending_ = 0;
    if (!arrived(response)) return;
    engine::log("%s", KEPReplyReader::forLog(response.body).c_str());
    KEPReplyReader::Json reply;
    if (!KEPReplyReader::parseObject(response.body, reply)) {
        engine::log("Read JSON fail!");
        engine::log("Buffer:%s", KEPReplyReader::forLog(response.body).c_str());
        return;
    }
    const auto data = reply.find("data");
    // Without a "data" object the address is empty. forUrl() then gives an empty name and
    // downloadPicture() sends nothing.
    pictureUrl_ = data != reply.end() && data->is_object() ? KEPReplyReader::text(*data, "url") : "";
    downloadPicture(pictureUrl_);
}

void KEPFBWelcome::downloadPicture(const std::string& url) {
    const std::string name = PictureFileName::forUrl(kPictureStem, url);
    if (name.empty()) {
        engine::log("picture: not a PNG or JPEG web address, not downloaded: %s", url.c_str());
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    // The tag carries the local file name to onDownloadPicture(), which takes it from the reply.
    // The body limit set below is 1 << 20, or 1,048,576 bytes.
    request.tag = name;
    request.maxBodyBytes = kMaxPictureBytes;
    engine::log("REQUEST:%s", url.c_str());
    pending_ = engine::HttpClient::instance().send(std::move(request),
                                                   [this](const engine::HttpResponse& r) { onDownloadPicture(r); });
}

void KEPFBWelcome::onDownloadPicture(const engine::HttpResponse& response) {
    pending_ = 0;
    if (!arrived(response)) return;
    const std::string& name = response.tag;
    if (!PictureFileName::holdsPicture(name, response.body)) {
        engine::log("picture: the reply is not a picture of its kind, not kept as %s", name.c_str());
        return;
    }
    // pictureFile_ is set only after the save worked, because downloadSuccess() loads the picture
    // from the file and not from the reply's bytes.
    if (!FileOperation::saveFile(name, response.body.data(), unsigned(response.body.size()))) return;
    engine::log("%s downloaded!!!", name.c_str());
    pictureFile_ = name;
    // A picture kept under this name before may still be cached.
    director().textureCache().removeUnused();
    downloadSuccess();
}

void KEPFBWelcome::downloadSuccess() {
    picture_ = engine::Sprite::create(engine::FileUtils::instance().writablePath() + pictureFile_);
    const engine::Size size = picture_->getContentSize();
    const float largest = std::max(size.width, size.height);
    // One factor for both sides keeps the proportions: 200 x 100 is scaled by 80 / 200 = 0.4 to 80
    // x 40. Smaller pictures are not enlarged.
    if (largest > kPictureBox) picture_->setScale(kPictureBox / largest);
    picture_->setAnchorPoint({0.5f, 0});
    picture_->setPosition(kPicturePos);
    addChild(picture_, kTopZ);
    showGreeting("Welcome, " + userName_);
}

// The width is measured before scaling: 550 points give a factor of 0.5. With the anchor at the
// lower left the text still starts at x 115 and ends by 390.
void KEPFBWelcome::showGreeting(const std::string& text) {
    greeting_ = engine::Label::create(text, kGreetingFont, kGreetingFontSize);
    greeting_->setColor(kTextColour);
    greeting_->setAnchorPoint({0, 0});
    greeting_->setPosition(kGreetingPos);
    // A long name is drawn smaller rather than over the coin panel.
    const float width = greeting_->getContentSize().width;
    if (width > kGreetingWidth) greeting_->setScale(kGreetingWidth / width);
    addChild(greeting_, kTopZ);
}
