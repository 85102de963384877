/*
 * Builds the game's surroundings, runs it and takes them down again. run chooses between a replay,
 * a window and a headless run; each goes through startUp, whose steps build on one another: files,
 * server settings, recorder or player, Java layer, SDL, renderer, audio and finally the
 * application. The director and the bridge receive plain pointers to objects owned here, so
 * shutDown withdraws the pointers before it destroys the objects. A start-up that fails halfway is
 * cleared away by the same shutDown, from the destructor if nowhere else.
 */
#include "DesktopShell.h"

#include <SDL.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "DesktopJavaLayer.h"
#include "DesktopWebView.h"
#include "HeadlessRunner.h"
#include "JavaSteps.h"
#include "PaymentSteps.h"
#include "VorrelPaymentWatch.h"
#include "ScriptDriver.h"
#include "SdlSession.h"
#include "SystemBrowser.h"
#include "WindowRunner.h"
#include "app/GameApplication.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "audio/sdl/SdlMixerAudioEngine.h"
#include "bridge/KEPManager.h"
#include "bridge/KXWebView.h"
#include "ServerSteps.h"
#include "director/Director.h"
#include "net/DeploymentConfig.h"
#include "net/KEPConnect.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/sdl/SdlRenderer.h"
#include "replay/ReplayBundleReader.h"
#include "replay/ReplayDataFolder.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayRunSettings.h"
#include "replay/SecretMask.h"
#include "startup/KEPMatchEntryScene.h"

DesktopShell::DesktopShell(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

DesktopShell::~DesktopShell() { shutDown(); }

bool DesktopShell::fail(const std::string& message) {
    err_ << "plumette: " << message << std::endl;
    return false;
}

namespace {
// Built from the deployment KEPConnect holds, so it has to be called after configureServer.
SecretMask secretMask() {
    return SecretMask::from(KEPConnect::singleton()->getDeployment(), std::getenv("PLUMETTE_DEV_FACEBOOK_TOKEN"));
}
} // namespace

int DesktopShell::run() {
    if (!options_.replay.empty()) return runReplay();
    std::string scriptText;
    // The script is read ahead of startUp, so an unreadable file ends the run with status 1 before
    // a window opens.
    if (!options_.script.empty() && !readScript(scriptText)) {
        fail("cannot read script " + options_.script);
        return 1;
    }
    if (!startUp()) return 1;
    int status = 0;
    if (options_.headless) {
        HeadlessRunner runner(app_.get());
        runner.setLifecycle([this](bool foreground) { lifecycle(foreground); });
        if (options_.script.empty()) runner.runFrames(options_.frames.value_or(Options::kDefaultHeadlessFrames));
        else status = runScript(runner, scriptText);
    } else {
        WindowRunner runner(window_, *app_);
        runner.setLifecycle([this](bool foreground) { lifecycle(foreground); });
        if (options_.script.empty()) runner.run(options_.frames.value_or(-1));
        else status = runScript(runner, scriptText);
    }
    if (recorder_) recorder_->finish();
    shutDown();
    return status;
}

void DesktopShell::lifecycle(bool foreground) {
    // The recorder hears of the change before the game reacts to it. The calls come from a run
    // that follows a successful startUp, so app_ is set.
    if (recorder_) recorder_->lifecycle(foreground);
    if (foreground) app_->applicationWillEnterForeground();
    else app_->applicationDidEnterBackground();
}

// Called from startUp once files and server are configured, because the captured header takes in
// the deployment and the writable path.
bool DesktopShell::startRecording() {
    // A recording always runs on a fixed seed, so its replay draws the same numbers.
    const long seed = options_.seed.value_or(static_cast<long>(std::time(nullptr)));
    KEPRandom::setFixedSeed(seed);
    recorder_ = std::make_unique<ReplayRecorder>(out_);
    const auto header = ReplayRunSettings::capture(options_, KEPConnect::singleton()->getDeployment(),
                                                   engine::FileUtils::instance().writablePath(), seed);
    std::string why;
    if (!recorder_->start(options_.record, header, secretMask(), why)) return fail(why);
    out_ << "recording " << options_.record << " (seed " << seed << ", " << ReplayRecorder::buildId() << ")" << std::endl;
    return true;
}

int DesktopShell::runReplay() {
    ReplayBundleReader::Result read = ReplayBundleReader::readFile(options_.replay);
    if (!read.bundle) {
        fail(options_.replay + ": " + read.error);
        return 1;
    }
    const ReplayBundle& bundle = *read.bundle;
    if (bundle.header.build != ReplayRecorder::buildId())
        err_ << "plumette: " << options_.replay << " was recorded by " << bundle.header.build << "; this is "
             << ReplayRecorder::buildId() << ", and a replay is exact on the same build only" << std::endl;
    if (const std::string problem = ReplayRunSettings::apply(bundle.header, options_); !problem.empty())
        {
        fail(options_.replay + ": " + problem);
        return 1;
    }
    ReplayDataFolder folder;
    std::string why;
    // create is given the chosen data folder before options_.dataDir is pointed at the replay's
    // own, in which startUp then works. folder is a local that outlives the shutDown below.
    if (!folder.create(bundle.header, options_.dataDir, why)) {
        fail(why);
        return 1;
    }
    options_.dataDir = folder.path();
    // The function keeps a reference to the local bundle, so it may be called only during this
    // method; startUp does so through configureServer.
    deploymentOverride_ = [&bundle](DeploymentConfig& config) { ReplayRunSettings::applyDeployment(bundle.header, config); };
    ReplayPlayer player(bundle, out_, err_);
    // Set before startUp, which calls start on it, and cleared afterwards because player is a
    // local.
    player_ = &player;
    const bool started = startUp();
    int status = 1;
    if (started) status = player.run([this](bool foreground) { lifecycle(foreground); });
    player_ = nullptr;
    shutDown();
    return status;
}

bool DesktopShell::readScript(std::string& text) {
    std::ifstream in(options_.script, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes, yet str() still gives an empty text, so an empty
    // script counts as read.
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

int DesktopShell::runScript(ScriptTarget& target, const std::string& scriptText) {
    ScriptDriver driver(target, out_, err_);
    ServerSteps::addTo(driver, out_);
    JavaSteps::addTo(driver, out_);
    PaymentSteps::addTo(driver, out_, *payments_);
    driver.setScreenshotDir(options_.screenshotDir);
    return driver.runText(scriptText);
}

// False after an error that the failing step, or this method, has already reported; the parts
// built so far stay for shutDown.
bool DesktopShell::startUp() {
    if (!configureFiles()) return false;
    if (options_.seed) KEPRandom::setFixedSeed(*options_.seed);
    configureServer();
    if (!options_.record.empty() && !startRecording()) return false;
    if (player_) player_->start(secretMask());
    installJavaLayer();
    sdl_ = std::make_unique<SdlSession>(options_.headless);
    if (!sdl_->ok()) return fail(sdl_->error());
    if (!createWindowAndRenderer()) return false;
    createAudio();
    engine::Director::instance().setRenderer(renderer_.get());
    app_ = std::make_unique<GameApplication>();
    // The factory has to be in place before the application launches; it keeps its own copy of the
    // match.
    if (options_.directMatch)
        app_->setFirstSceneFactory([match = options_.match] { return KEPMatchEntryScene::sceneWithData(match); });
    if (!app_->applicationDidFinishLaunching()) return fail("the game did not start");
    return true;
}

void DesktopShell::configureServer() {
    // The config file (or the user's default one), overridden by the environment, then --server.
    DeploymentConfig config = DeploymentConfig::load(options_.config.empty() ? DeploymentConfig::defaultPath() : options_.config);
    if (!options_.server.empty()) config.serverUrl = options_.server;
    // Applied last, so a bundle's addresses win over the config file, the environment and
    // --server.
    if (deploymentOverride_) deploymentOverride_(config);
    KEPConnect::singleton()->setDeployment(config);
}

// Built in order of need: the Java layer and the web view keep references to the browser, and the
// web view keeps one to the payment watch as well.
void DesktopShell::installJavaLayer() {
    browser_ = std::make_unique<SystemBrowser>(options_.headless);
    javaLayer_ = std::make_unique<DesktopJavaLayer>(
        DesktopJavaLayer::Settings::from(KEPConnect::singleton()->getDeployment()), *browser_);
    payments_ = std::make_unique<VorrelPaymentWatch>(KEPConnect::singleton()->getDeployment().vorrelPayUrl);
    webView_ = std::make_unique<DesktopWebView>(*browser_, *payments_);
    KEPManager::singleton()->setJavaLayer(javaLayer_.get());
    KXWebView::setPeer(webView_.get());
}

// Unhooks the bridge first, then destroys in the reverse order, so that nothing outlives an object
// it refers to. Without a Java layer there is nothing to undo, so a second call does nothing.
void DesktopShell::removeJavaLayer() {
    if (!javaLayer_) return;
    KEPManager::singleton()->setJavaLayer(nullptr);
    KXWebView::setPeer(nullptr);
    webView_.reset();
    payments_.reset();
    javaLayer_.reset();
    browser_.reset();
}

bool DesktopShell::configureFiles() {
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(options_.contentDir);
    if (!options_.dataDir.empty() && !files.setWritablePath(options_.dataDir))
        return fail("cannot use data folder " + options_.dataDir);
    // The settings store follows the data folder even when something read it earlier.
    engine::UserDefault::instance().setFilePath(files.writablePath() + "settings.txt");
    return true;
}

bool DesktopShell::createWindowAndRenderer() {
    if (options_.headless) {
        renderer_ = engine::SdlRenderer::createOffscreen(kDesignWidth, kDesignHeight);
        if (!renderer_) return fail("cannot create the offscreen renderer");
        return true;
    }
    const SDL_Point size = WindowRunner::fitToDisplay(engine::Size(kDesignWidth, kDesignHeight));
    window_ = SDL_CreateWindow("Plumette", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // SDL reads this hint when a renderer is created, so it must be set before createForWindow.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1"); // paced by the display; the runner paces to 60 fps otherwise
    renderer_ = engine::SdlRenderer::createForWindow(window_);
    if (!renderer_) return fail("cannot draw into the window");
    return true;
}

void DesktopShell::createAudio() {
    if (options_.headless) engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    else engine::AudioEngine::setInstance(engine::SdlMixerAudioEngine::create());
}

void DesktopShell::shutDown() {
    // Comes before the sdl_ test because startUp installs the Java layer ahead of SDL.
    removeJavaLayer();
    // No session means that SDL was never started or is already down, so the destructor can call
    // this again after run.
    if (!sdl_) return;
    auto& director = engine::Director::instance();
    director.reset();
    director.setRenderer(nullptr);
    app_.reset();
    engine::AudioEngine::setInstance(nullptr); // SDL_mixer must close before SDL quits
    // The renderer draws into the window, so it goes first; both need SDL, which sdl_ ends last.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    sdl_.reset();
}
