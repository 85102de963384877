// The desktop shell: sets up files, seed, SDL, renderer, audio and the game, runs the
// window or the headless loop (with or without a driver script), then tears it all down.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Options.h"
#include "render/Renderer.h"

struct SDL_Window;
class DeploymentConfig;
class DesktopJavaLayer;
class DesktopWebView;
class GameApplication;
class SdlSession;
class ScriptTarget;
class SystemBrowser;
class VorrelPaymentWatch;
class ReplayRecorder;
class ReplayPlayer;

class DesktopShell {
public:
    /// The design screen the game is laid out for.
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 960;

    /// `out` takes what script steps print; `err` takes failures.
    DesktopShell(Options options, std::ostream& out, std::ostream& err);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    /// Start-up, the chosen run, shut-down. The process exit status: 0 success, 1 a
    /// start-up failure or a failing script step.
    int run();

    /// The command line the shell was started with (config file and server URL for the game).
    const Options& options() const { return options_; }

private:
    /// --replay: the bundle's run, headless, checked against its digests.
    int runReplay();
    /// --record: the seed fixed (a fresh one unless given), the recorder started.
    bool startRecording();
    /// The game's background and foreground changes, passed on (and recorded).
    void lifecycle(bool foreground);
    bool startUp();
    bool configureFiles();
    void configureServer();
    /// The desktop stand-ins of the Java layer and the web view, hooked into the bridge.
    void installJavaLayer();
    void removeJavaLayer();
    bool createWindowAndRenderer();
    void createAudio();
    int runScript(ScriptTarget& target, const std::string& scriptText);
    bool readScript(std::string& text);
    void shutDown();
    /// Reports a start-up problem on the error stream; always false.
    bool fail(const std::string& message);

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<SdlSession> sdl_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<SystemBrowser> browser_;
    std::unique_ptr<DesktopJavaLayer> javaLayer_;
    std::unique_ptr<VorrelPaymentWatch> payments_;
    std::unique_ptr<DesktopWebView> webView_;
    std::unique_ptr<ReplayRecorder> recorder_;
    ReplayPlayer* player_ = nullptr; ///< during runReplay()
    /// Deployment addresses a replay takes from its bundle, applied over the config.
    std::function<void(DeploymentConfig&)> deploymentOverride_;
};
