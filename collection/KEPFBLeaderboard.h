// The friends strip of the preparation: up to ten Facebook friends with their pictures and
// scores on the level being prepared. The scores come from the game server, then each
// friend's picture location and picture from the graph API, one request at a time; the
// strip shows once all have arrived. The decisions live in FriendsBoardChain.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "base/RefPtr.h"
#include "collection/FriendsBoardChain.h"
#include "net/HttpClient.h"
#include "nodes/Node.h"
#include "nodes/ScrollView.h"
#include "render/Texture.h"

class KEPFBLeaderboard : public engine::Node {
public:
    static constexpr int kMaxFriends = int(FriendsBoardChain::kMaxFriends);
    /// The most bytes a scores or picture-location reply may have.
    static constexpr size_t kMaxReplyBytes = size_t{64} << 10;
    /// The most bytes a picture may have (a 64 x 64 picture is a few kilobytes).
    static constexpr size_t kMaxPictureBytes = size_t{1} << 20;
    /// A friend's picture is shown at most this many points wide and high.
    static constexpr float kPictureBox = 64;
    static constexpr const char* kGenericPicture = "UI/level_match/levelmatch_friend_generic.png";

    static engine::RefPtr<KEPFBLeaderboard> createByData(int region, int level);
    const char* className() const override { return "KEPFBLeaderboard"; }
    bool initByData(int region, int level);
    /// Drops the callback of a request still in flight.
    ~KEPFBLeaderboard() override;
    /// Leaving the tree for good ends the chain too: no reply reaches a strip that is gone.
    void cleanup() override;

    /// Starts fetching the scores, then the pictures; the strip shows when all have arrived.
    /// Nothing happens without a Facebook access token. A second call starts over.
    void downloadFriends();

    int getLevelId() const { return levelId_; }
    const FriendsBoardChain& getChain() const { return chain_; }
    /// True while a request of the chain is in flight.
    bool isDownloading() const { return pending_ != 0; }
    /// The strip's scroll view once it is shown, else null.
    engine::ScrollView* getStrip() const { return strip_.get(); }

private:
    void send(engine::HttpRequest request, void (KEPFBLeaderboard::*onReply)(const engine::HttpResponse&));
    void onDownloadFriends(const engine::HttpResponse& response);
    void downloadInfo();
    void onDownloadInfo(const engine::HttpResponse& response);
    void downloadPicture();
    void onDownloadPicture(const engine::HttpResponse& response);
    /// The picture the bytes hold, named `name`; null when they do not decode.
    static engine::RefPtr<engine::Texture> decode(const std::string& name, const std::string& bytes);
    void downloadSuccess();
    void addSlot(engine::Node* container, int index, const FriendsBoardChain::Slot& slot);
    void downloadFail();
    void cancelDownload();

    int levelId_ = 1;
    FriendsBoardChain chain_;
    /// The pictures kept so far, by file name, decoded once on arrival. They stay out of the
    /// shared texture cache, so a picture kept under a name shown before is never the old one.
    std::map<std::string, engine::RefPtr<engine::Texture>> pictures_;
    engine::RefPtr<engine::ScrollView> strip_;
    engine::HttpClient::RequestId pending_ = 0;
};
