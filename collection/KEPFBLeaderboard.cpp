/*
 * Fetches friends' scores for one level, then their pictures, and lays them out as a horizontally
 * scrolling strip. The work is a chain of HTTP requests in which a reply handler starts the next
 * step: scores, picture locations one by one, pictures one by one, then the strip. chain_ holds
 * the rows and picks the next, pending_ identifies the request in flight, and pictures_ gathers
 * the textures the strip reads at the end. A failed request or unreadable data ends the chain
 * without a strip; a picture that cannot be decoded or saved does not.
 */
#include "collection/KEPFBLeaderboard.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "base/TextFormat.h"
#include "bridge/FileOperation.h"
#include "director/Director.h"
#include "net/KEPConnect.h"
#include "net/KEPReplyReader.h"
#include "net/KEPRequests.h"
#include "net/UrlEncoding.h"
#include "nodes/Sprite.h"
#include "render/Renderer.h"
#include "text/Label.h"

using engine::RefPtr;

namespace {

const char* const kInfoTag = "downloadInfo";
// Ten slots of 80 points fill the 800; the view's 478 shows the first six pictures whole, the
// sixth spanning 400 to 464, and the rest by scrolling.
const engine::Size kContainerSize(800, 118);
const engine::Size kViewSize(478, 118);
const engine::Vec2 kViewPos(117, 0);
constexpr float kSlotWidth = 80;
constexpr float kFirstSlotX = 32;
constexpr float kPictureY = 40;
constexpr float kScoreY = 5;
const char* const kScoreFont = "fonts/aklatan.ttf";
constexpr float kScoreFontSize = 20;
const engine::Color3B kScoreColour(151, 107, 114);

engine::Director& director() { return engine::Director::instance(); }

/// A reply that arrived whole with status 200.
bool arrived(const engine::HttpResponse& response) {
    if (response.succeeded && response.statusCode == 200) return true;
    engine::log("response failed");
    // With no transport error text the status stands in, so a bare 404 is logged as "HTTP 404".
    engine::log("error buffer: %s",
                response.error.empty() ? engine::format("HTTP %ld", response.statusCode).c_str() : response.error.c_str());
    return false;
}

void logUnreadable(const std::string& body) {
    engine::log("Read JSON fail!");
    engine::log("Buffer:%s", KEPReplyReader::forLog(body).c_str());
}

} // namespace

RefPtr<KEPFBLeaderboard> KEPFBLeaderboard::createByData(int region, int level) {
    return engine::createWith<KEPFBLeaderboard>([&](KEPFBLeaderboard& b) { return b.initByData(region, level); });
}

bool KEPFBLeaderboard::initByData(int region, int level) {
    if (!Node::init()) return false;
    // Numbers levels across regions in steps of ten: region 1 level 1 gives 1, region 2 level 3
    // gives 20 + 3 - 10 = 13.
    levelId_ = region * 10 + level - 10;
    return true;
}

KEPFBLeaderboard::~KEPFBLeaderboard() { cancelDownload(); }

void KEPFBLeaderboard::cleanup() {
    cancelDownload();
    Node::cleanup();
}

void KEPFBLeaderboard::cancelDownload() {
    if (pending_ == 0) return;
    // pending_ is cleared even when there is no client left to cancel with.
    if (engine::HttpClient* http = engine::HttpClient::existing()) http->cancel(pending_);
    pending_ = 0;
}

void KEPFBLeaderboard::send(engine::HttpRequest request, void (KEPFBLeaderboard::*onReply)(const engine::HttpResponse&)) {
    engine::log("REQUEST:%s", request.url.c_str());
    // The callback holds a bare this, which is why both cleanup and the destructor cancel the
    // request.
    pending_ = engine::HttpClient::instance().send(std::move(request), [this, onReply](const engine::HttpResponse& r) {
        // Cleared before the handler runs, because the handler may send the next request and store
        // its id here; clearing afterwards would lose that id.
        pending_ = 0;
        (this->*onReply)(r);
    });
}

void KEPFBLeaderboard::downloadFriends() {
    cancelDownload();
    // The old strip and pictures go before the token check, so a call without a token still
    // removes a strip already shown.
    if (strip_) strip_->removeFromParent();
    strip_.reset();
    pictures_.clear();
    const KEPConnect* client = KEPConnect::singleton();
    const std::string token = client->getAccessToken();
    if (token.empty()) {
        downloadFail();
        return;
    }
    const KEPRequestPlan plan = KEPRequests::leaderboards(token, levelId_);
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = client->getURL() + plan.path;
    request.body = plan.body;
    request.tag = plan.tag;
    request.maxBodyBytes = kMaxReplyBytes;
    engine::log("POST:\n%s", plan.logBody.c_str());
    send(std::move(request), &KEPFBLeaderboard::onDownloadFriends);
}

void KEPFBLeaderboard::onDownloadFriends(const engine::HttpResponse& response) {
    if (!arrived(response)) return downloadFail();
    engine::log("%s", KEPReplyReader::forLog(response.body).c_str());
    if (!chain_.readScores(response.body)) {
        logUnreadable(response.body);
        return downloadFail();
    }
    if (chain_.skipped() > 0) engine::log("leaderboards: %zu malformed rows skipped", chain_.skipped());
    // No friend with a score: no strip at all.
    if (chain_.waiting().empty()) return downloadFail();
    downloadInfo();
}

void KEPFBLeaderboard::downloadInfo() {
    // False means no row is left to look up, and the picture stage begins; otherwise current() is
    // the row to ask about.
    if (!chain_.resolveNext()) {
        downloadPicture();
        return;
    }
    engine::HttpRequest request;
    request.url = KEPConnect::singleton()->getDeployment().graphUrl + "/v2.2/" +
                  UrlEncoding::pathSegment(chain_.current().facebookId) +
                  "/picture?type=large&redirect=false&width=64&height=64";
    request.tag = kInfoTag;
    request.maxBodyBytes = kMaxReplyBytes;
    send(std::move(request), &KEPFBLeaderboard::onDownloadInfo);
}

void KEPFBLeaderboard::onDownloadInfo(const engine::HttpResponse& response) {
    if (!arrived(response)) return downloadFail();
    engine::log("%s", KEPReplyReader::forLog(response.body).c_str());
    if (!chain_.readPictureLocation(response.body)) {
        logUnreadable(response.body);
        return downloadFail();
    }
    downloadInfo();
}

void KEPFBLeaderboard::downloadPicture() {
    const KEPFBRow* row = chain_.nextPicture();
    if (!row) {
        downloadSuccess();
        return;
    }
    engine::HttpRequest request;
    request.url = row->pictureUrl;
    // The file name travels as the request's tag and comes back in the response, where it names
    // the saved file and keys pictures_.
    request.tag = row->pictureFile;
    request.maxBodyBytes = kMaxPictureBytes;
    send(std::move(request), &KEPFBLeaderboard::onDownloadPicture);
}

void KEPFBLeaderboard::onDownloadPicture(const engine::HttpResponse& response) {
    // A failed transfer ends the whole chain here, unlike a body that arrives but is no picture.
    if (!arrived(response)) return downloadFail();
    const std::string& name = response.tag;
    // Decoding comes before saving, so bytes that are not a picture never reach the file.
    RefPtr<engine::Texture> picture = decode(name, response.body);
    if (!picture) {
        engine::log("picture: the reply is not a picture, not kept as %s", name.c_str());
        chain_.pictureNotKept();
    } else if (!FileOperation::saveFile(name, response.body.data(), unsigned(response.body.size()))) {
        chain_.pictureNotKept();
    } else {
        engine::log("%s downloaded!!!", name.c_str());
        pictures_[name] = picture;
    }
    // Reached whether or not the picture was kept, so one bad picture does not hold up the
    // remaining friends.
    downloadPicture();
}

RefPtr<engine::Texture> KEPFBLeaderboard::decode(const std::string& name, const std::string& bytes) {
    engine::Renderer* renderer = director().renderer();
    // Without a renderer nothing decodes, so the friends get the generic picture.
    if (!renderer) return nullptr;
    RefPtr<engine::Texture> picture = renderer->createTextureFromEncoded(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (picture) picture->setName(name);
    return picture;
}

void KEPFBLeaderboard::downloadSuccess() {
    auto container = engine::Node::create();
    container->setContentSize(kContainerSize);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    const std::vector<FriendsBoardChain::Slot> slots = chain_.slots();
    for (size_t i = 0; i < slots.size(); ++i) addSlot(container.get(), int(i), slots[i]);
    strip_ = engine::ScrollView::create(kViewSize, container);
    strip_->setDirection(engine::ScrollView::Direction::Horizontal);
    strip_->setTouchable(true);
    strip_->setAnchorPoint({0, 0});
    strip_->setPosition(kViewPos);
    addChild(strip_);
}

void KEPFBLeaderboard::addSlot(engine::Node* container, int index, const FriendsBoardChain::Slot& slot) {
    // The centre of the slot: index 0 lies at 32, index 3 at 80 * 3 + 32 = 272.
    const float x = kSlotWidth * float(index) + kFirstSlotX;
    // A row without a file name, or whose picture was not kept, ends up at end() and takes the
    // generic picture.
    const auto kept = slot.pictureFile.empty() ? pictures_.end() : pictures_.find(slot.pictureFile);
    const bool own = kept != pictures_.end();
    auto picture = own ? engine::Sprite::createWithTexture(kept->second) : engine::Sprite::create(kGenericPicture);
    if (own) {
        const engine::Size size = picture->getContentSize();
        const float largest = std::max(size.width, size.height);
        // Only shrinks, keeping the proportions: 200 x 100 is scaled by 0.32 to 64 x 32, while a
        // 50 x 50 picture stays as it is.
        if (largest > kPictureBox) picture->setScale(kPictureBox / largest);
    }
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(x, kPictureY);
    container->addChild(picture);
    auto score = engine::Label::create(engine::format("%i", slot.score), kScoreFont, kScoreFontSize);
    score->setColor(kScoreColour);
    score->setAnchorPoint({0.5f, 0});
    score->setPosition(x, kScoreY);
    container->addChild(score);
}

// The chain ends without a strip; there is no retry.
void KEPFBLeaderboard::downloadFail() {}
