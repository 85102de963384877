// The main menu's header: who is signed in (the Facebook picture and name, or the guest
// greeting) and four counters, level, pets, dresses and coins, refreshed every second from
// the player data. The Facebook picture is asked of the graph API once and kept in the
// writable directory as "me.png" or "me.jpg"; later starts show the kept file.
#pragma once

#include <cstddef>
#include <string>

#include "base/RefPtr.h"
#include "net/HttpClient.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"
#include "text/Label.h"

class KEPFBWelcome : public engine::Node {
public:
    /// The most bytes a profile picture may have (a 64 x 64 picture is a few kilobytes).
    static constexpr size_t kMaxPictureBytes = size_t{1} << 20;
    /// The picture is shown at most this many points wide and high.
    static constexpr float kPictureBox = 80;

    static engine::RefPtr<KEPFBWelcome> create();
    bool init() override;
    const char* className() const override { return "KEPFBWelcome"; }
    /// Drops the callbacks of requests still in flight.
    ~KEPFBWelcome() override;

    void showAsGuest();
    /// Shows the kept picture, or asks the graph API for it; the greeting comes with the picture.
    void showAsFacebookUser(const std::string& facebookId, const std::string& name);

    /// The counters as shown: "12/90", "3/90", "1/30", "5000".
    std::string getLevelText() const { return textOf(level_); }
    std::string getPetsText() const { return textOf(pets_); }
    std::string getDressesText() const { return textOf(dresses_); }
    std::string getCoinsText() const { return textOf(coins_); }
    /// The greeting ("Welcome, Guest,", "Welcome, Ada Plum"); "" until it is shown.
    std::string getGreeting() const { return textOf(greeting_); }
    /// The player's picture (the guest icon or the Facebook picture), or null.
    engine::Sprite* getPicture() const { return picture_.get(); }
    /// The kept picture's name in the writable directory ("me.png"); "" while there is none.
    const std::string& getPictureFile() const { return pictureFile_; }
    /// True while a graph or picture request is in flight.
    bool isDownloading() const { return pending_ != 0; }

private:
    static std::string textOf(const engine::RefPtr<engine::Label>& label) { return label ? label->getString() : ""; }
    void initArt();
    engine::RefPtr<engine::Label> addCounter(const char* icon, float iconX);
    void addCoins();
    void startCounters();
    void tick(float dt);
    /// "me.png" or "me.jpg" when the writable directory holds it as a picture; else "".
    static std::string storedPicture();
    void downloadInfo();
    void onDownloadInfo(const engine::HttpResponse& response);
    void downloadPicture(const std::string& url);
    void onDownloadPicture(const engine::HttpResponse& response);
    void downloadSuccess();
    void showGreeting(const std::string& text);
    void cancelDownload();

    std::string pictureUrl_;
    std::string pictureFile_;
    std::string facebookId_;
    std::string userName_;
    engine::RefPtr<engine::Label> level_, pets_, dresses_, coins_, greeting_;
    engine::RefPtr<engine::Sprite> picture_;
    engine::HttpClient::RequestId pending_ = 0;
};
