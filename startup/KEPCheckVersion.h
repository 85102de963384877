// The start-up check: asks the game server for its version and maintenance state, makes sure
// the seven asset packs are present in the writable directory (downloading what is missing,
// straight from the server's base URL) and opens the main menu, or the portal login when no
// portal user is stored. Every failure stops on one line of text; a tap then ends the
// application. Nine mini chibis with blinking balloons keep the wait company. The pack
// decisions are AssetPackCheck's; this layer shows them.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/RefPtr.h"
#include "net/HttpClient.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "startup/AssetPackCheck.h"
#include "text/Label.h"

class KEPCheckVersion : public engine::Layer, public KEPConnectListener {
public:
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

    static constexpr int kStopped = 2; ///< state after an error: a tap ends the application
    static constexpr int kChibis = 9;
    /// Connect and whole-transfer time-outs of a pack download, milliseconds.
    static constexpr long kPackConnectTimeoutMs = 120000;
    static constexpr long kPackReadTimeoutMs = 720000;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPCheckVersion> create();
    ~KEPCheckVersion() override;
    bool init() override;
    const char* className() const override { return "KEPCheckVersion"; }

    /// The scene opened, without transition, when no portal user is stored: the portal's
    /// sign-in (KEPLoginVorrel) unless a test puts another here; an empty factory restores it.
    static void setPortalLoginFactory(SceneFactory factory);

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

    void startCheck(float dt);
    void checkAssets();
    void onDownloadAssets(const engine::HttpResponse& response);
    void downloadAssetsTick(float dt);
    void updateLabel(int percent);
    void chibiAnim(float dt);
    void GameUpToDate();

    int getState() const { return state_; }
    std::string getStatusText() const { return label_ ? label_->getString() : std::string(); }
    const AssetPackCheck& packCheck() const { return packs_; }

private:
    void addBackground();
    void addStatusLabel();
    void addChibis();
    void stop(const std::string& text);
    void after(float seconds, std::function<void()> fn);
    void follow(AssetPackCheck::Step step);
    void download();
    void cancelDownload();

    int state_ = 0;
    int balloonIndex_ = 0;
    AssetPackCheck packs_;
    engine::HttpClient::RequestId download_ = 0; ///< the pack download in flight, 0 when none
    engine::RefPtr<engine::Label> label_;
    std::array<engine::RefPtr<engine::Sprite>, kChibis> balloons_;
};
