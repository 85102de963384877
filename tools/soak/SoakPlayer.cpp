#include "SoakPlayer.h"

#include <malloc.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "AutoPlayer.h"
#include "SceneQuery.h"
#include "SdlSession.h"
#include "TouchGestures.h"
#include "app/GameApplication.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/KEPBattleScene.h"
#include "match/KEPGameScene.h"
#include "match/KEPOTOfferScene.h"
#include "match/KEPTimeBar.h"
#include "match/OfferOptions.h"
#include "net/DeploymentConfig.h"
#include "net/KEPConnect.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "progression/ChibiReset.h"
#include "progression/PowerUpTable.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "render/sdl/SdlRenderer.h"
#include "server/Economy.h"

using namespace std::chrono_literals;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 960;
/// Game time a match may take at most: happy time and combo waves hold its clock for minutes.
constexpr long kMostMatchFrames = 15 * 60 * 60;
/// Real time a match may take at most before it counts as one that could not finish.
constexpr auto kMostMatchWall = 180s;
constexpr int kLevelsPlayable = 90;
/// Coins kept back from power-ups, dresses, rescues and idle matches: a lost match's chibi
/// sleeps seven minutes of the server's clock, far longer than matches take here, so wake-ups
/// must stay affordable when all nine sleep.
constexpr long long kReserve = 3 * economy::kWakeCost;
/// A region-1 level: what a player short of coins plays to earn them back.
constexpr int kEasyLevels = 10;

/// Waits for the answer the server client gives the listener.
class Answer : public KEPConnectListener {
public:
    void onRequestSuccess() override { done = ok = true; }
    void onRequestError(const std::string&) override { done = true; }
    bool done = false;
    bool ok = false;
};

KEPConnect& connect() { return *KEPConnect::singleton(); }

KEPGameScene* runningMatch() { return SceneQuery::findMatch(SceneQuery::runningScene()); }

KEPMatchEntryScene* runningEntry() {
    KEPMatchEntryScene* found = nullptr;
    if (engine::Node* scene = SceneQuery::runningScene())
        scene->walk([&](engine::Node* n) {
            if (!found) found = dynamic_cast<KEPMatchEntryScene*>(n);
        });
    return found;
}

KEPOTOfferScene* openOffer(KEPGameScene& match) {
    KEPOTOfferScene* found = nullptr;
    match.walk([&](engine::Node* n) {
        if (!found) found = dynamic_cast<KEPOTOfferScene*>(n);
    });
    return found && found->isVisible() ? found : nullptr;
}

bool connectionFailed() { return SceneQuery::hasClass(SceneQuery::runningScene(), "KEPConnErrorScene"); }

} // namespace

SoakPlayer::SoakPlayer(Settings settings, std::ostream& out, std::ostream& err)
    : settings_(std::move(settings)), out_(out), err_(err), random_(uint32_t(settings_.seed)),
      ledger_(economy::kStartCoins) {}

SoakPlayer::~SoakPlayer() { shutDown(); }

long SoakPlayer::residentKiB(int pid) {
    std::ifstream status(pid ? "/proc/" + std::to_string(pid) + "/status" : std::string("/proc/self/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int SoakPlayer::run() {
    if (!startUp()) return 1;
    const int warmUp = std::max(1, settings_.matches / 10);
    long rssWarm = 0;
    int failed = 0;
    for (int i = 1; i <= settings_.matches; ++i) {
        if (signedIn_ && !refreshPlayer()) {
            err_ << "soak player: the player data did not arrive before match " << i << "\n";
            ++failed;
            out_ << "match failed: no player data" << std::endl;
            continue;
        }
        if (signedIn_) maybeBuyDress();
        std::string why;
        const MatchEntryChoice choice = choose();
        const bool played = playMatch(choice, why);
        signedIn_ = signedIn_ || connect().getGuestId() > 0;
        failed += played ? 0 : 1;
        noteMatch(i, choice, played, why);
        if (i == warmUp) rssWarm = measuredKiB();
    }
    const long rssEnd = measuredKiB();
    const bool fetched = refreshPlayer();
    const long long server = fetched && ledger_.serverCoins() ? *ledger_.serverCoins() : -1;
    const bool agree = server == ledger_.expected() && ledger_.replyMismatches() == 0 && ledger_.unanswered() == 0;
    out_ << "player matches=" << settings_.matches << " failed=" << failed << " wins=" << ledger_.wins()
         << " losses=" << ledger_.losses() << " start=" << ledger_.start() << " rewards=" << ledger_.rewards()
         << " charges=" << ledger_.charges() << " expected=" << ledger_.expected() << " server=" << server
         << " replies=" << ledger_.repliesChecked() << " reply_mismatches=" << ledger_.replyMismatches()
         << " unanswered=" << ledger_.unanswered() << " rss_warm_kib=" << rssWarm << " rss_end_kib=" << rssEnd
         << std::endl;
    if (!ledger_.firstMismatch().empty()) err_ << "soak player: first mismatch: " << ledger_.firstMismatch() << "\n";
    return failed == 0 && agree ? 0 : 1;
}

// Remembers when the match's pet and (after a loss) chibi began to rest, logs the match and
// tells the soak run.
void SoakPlayer::noteMatch(int index, const MatchEntryChoice& choice, bool played, const std::string& why) {
    const MATCH_PARAMS& p = choice.params;
    const bool won = played && runningMatch()->isWin();
    if (played) {
        const auto now = std::chrono::steady_clock::now();
        petUsed_[p.petId] = now;
        if (!won) chibiLost_[p.chibiId] = now;
    }
    err_ << "soak player: match " << index << " region " << p.region << " level " << p.level << " chibi " << p.chibiId
         << " pet " << p.petId << " power-ups " << p.freeze << p.removeColour << p.scoreBooster << p.addTime << ": "
         << (!played ? "failed: " + why : won ? "won" : "lost") << ", coins " << ledger_.expected() << ", rss "
         << residentKiB() << " KiB\n";
    out_ << (played ? "match ok" : "match failed: " + why) << std::endl;
}

// Measured between screens: the last match's scene is let go first, and the pictures the game
// keeps for the next screens, a cache bounded by the content that grows as the player reaches
// new regions, monsters and pets, are set aside; what is measured is the rest.
long SoakPlayer::measuredKiB() {
    auto& director = engine::Director::instance();
    director.replaceScene(engine::Scene::create());
    for (int i = 0; i < 3; ++i) frame();
    director.spriteFrameCache().removeUnusedSpriteFrames();
    director.textureCache().removeUnused();
    malloc_trim(0);
    return residentKiB();
}

bool SoakPlayer::startUp() {
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(settings_.contentDir);
    if (!settings_.dataDir.empty() && !files.setWritablePath(settings_.dataDir)) {
        err_ << "soak player: cannot use data folder " << settings_.dataDir << "\n";
        return false;
    }
    engine::UserDefault::instance().setFilePath(files.writablePath() + "settings.txt");
    KEPRandom::setFixedSeed(settings_.seed);
    connect().setDeployment(DeploymentConfig::load(settings_.configFile));
    transport_ = std::make_unique<LedgerTransport>(engine::HttpClient::instance(), ledger_);
    connect().setHttpClient(transport_.get());
    sdl_ = std::make_unique<SdlSession>(true);
    if (!sdl_->ok()) {
        err_ << "soak player: " << sdl_->error() << "\n";
        return false;
    }
    renderer_ = engine::SdlRenderer::createOffscreen(kDesignWidth, kDesignHeight);
    if (!renderer_) {
        err_ << "soak player: cannot create the offscreen renderer\n";
        return false;
    }
    // As the headless game: silent sound that still checks each sound exists.
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    engine::Director::instance().setRenderer(renderer_.get());
    app_ = std::make_unique<GameApplication>();
    app_->setFirstSceneFactory([] { return engine::Scene::create(); });
    if (!app_->applicationDidFinishLaunching()) {
        err_ << "soak player: the game did not start\n";
        return false;
    }
    return true;
}

void SoakPlayer::shutDown() {
    if (!sdl_) return;
    auto& director = engine::Director::instance();
    director.reset();
    director.setRenderer(nullptr);
    connect().setHttpClient(nullptr);
    app_.reset();
    engine::AudioEngine::setInstance(nullptr);
    renderer_.reset();
    sdl_.reset();
}

bool SoakPlayer::frame() {
    auto& director = engine::Director::instance();
    if (director.hasEnded()) return false;
    director.mainLoop(kFrame, false);
    ++frames_;
    return true;
}

bool SoakPlayer::stepUntil(const std::function<bool()>& done, std::chrono::seconds wall) {
    const auto deadline = std::chrono::steady_clock::now() + wall;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline || !frame()) return false;
        // While only a reply is awaited, give the transfer the processor instead of spinning.
        if (engine::HttpClient::instance().outstanding() > 0) std::this_thread::sleep_for(200us);
    }
    return true;
}

bool SoakPlayer::request(const std::function<void()>& send) {
    Answer answer;
    connect().setListener(&answer);
    send();
    const bool answered = stepUntil([&] { return answer.done; });
    if (connect().getListener() == &answer) connect().setListener(nullptr);
    return answered && answer.ok;
}

bool SoakPlayer::refreshPlayer() {
    return request([] { connect().reqGetPlayerData(); });
}

// The game counts rests down in its own time, which runs far faster here than the server's
// clock; so the soak also keeps the server's seconds itself.
bool SoakPlayer::restsYet(const std::map<int, std::chrono::steady_clock::time_point>& since, int id, int seconds) {
    const auto it = since.find(id);
    return it != since.end() && std::chrono::steady_clock::now() - it->second < std::chrono::seconds(seconds + 2);
}

bool SoakPlayer::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

long long SoakPlayer::spendable() const { return connect().getPlayerInt("gold") - kReserve; }

MatchEntryChoice SoakPlayer::choose() {
    MatchEntryChoice choice;
    if (!signedIn_) return choice; // the first match signs the new guest in: region 1, level 1
    // Mostly the next level to win, else one won before (easier, or a region's harder end).
    const int reached = std::clamp(connect().getPlayerInt("level"), 1, kLevelsPlayable);
    const int easiest = spendable() < 0 ? std::min(reached, kEasyLevels) : reached;
    const int index = chance(0.5) && spendable() >= 0 ? reached : std::uniform_int_distribution<int>(1, easiest)(random_);
    choice.params.region = (index - 1) / 10 + 1;
    choice.params.level = (index - 1) % 10 + 1;
    choice.params.chibiId = chooseChibi();
    choice.chibiChosen = true;
    choice.params.petId = choosePet();
    choice.petChosen = true;
    long long budget = spendable();
    bool* flags[] = {&choice.params.freeze, &choice.params.removeColour, &choice.params.scoreBooster,
                     &choice.params.addTime};
    for (int tag = 1; tag <= 4; ++tag) {
        if (!chance(0.2) || powerups::price(tag) > budget) continue;
        *flags[tag - 1] = true;
        budget -= powerups::price(tag);
    }
    return choice;
}

int SoakPlayer::chooseChibi() {
    std::vector<int> awake, asleep;
    for (int c = 1; c <= economy::kChibis; ++c)
        (connect().getChibiSleepTime(c) > 0 || restsYet(chibiLost_, c, economy::kLossSleepSeconds) ? asleep : awake)
            .push_back(c);
    // A sleeping one is woken now and then, and always when all nine sleep (the soak keeps
    // coins in hand for that).
    if (!asleep.empty() && (awake.empty() || (spendable() >= economy::kWakeCost && chance(0.1)))) {
        const int chibi = asleep[std::uniform_int_distribution<size_t>(0, asleep.size() - 1)(random_)];
        if (wakeChibi(chibi)) {
            chibiLost_.erase(chibi);
            return chibi;
        }
        err_ << "soak player: chibi " << chibi << " not woken, coins " << connect().getPlayerInt("gold") << "\n";
    }
    if (awake.empty()) return 1; // the entry will show why it cannot start
    return awake[std::uniform_int_distribution<size_t>(0, awake.size() - 1)(random_)];
}

int SoakPlayer::choosePet() {
    std::vector<int> ready;
    for (int pet : connect().getPets())
        if (pet != economy::kStartPet && connect().getPetWaitTime(pet) == 0 &&
            !restsYet(petUsed_, pet, economy::kPetWaitSeconds))
            ready.push_back(pet);
    if (ready.empty() || chance(0.6)) return economy::kStartPet; // the starter never rests
    return ready[std::uniform_int_distribution<size_t>(0, ready.size() - 1)(random_)];
}

void SoakPlayer::maybeBuyDress() {
    if (!chance(0.05)) return;
    const std::vector<int> owned = connect().getDress();
    std::vector<int> forSale;
    for (int d = economy::kFirstBoughtDress; d <= economy::kLastDress; ++d)
        if (std::find(owned.begin(), owned.end(), d) == owned.end() && economy::kDressCost(d) <= spendable())
            forSale.push_back(d);
    if (forSale.empty()) return;
    const int dress = forSale[std::uniform_int_distribution<size_t>(0, forSale.size() - 1)(random_)];
    if (!request([dress] { connect().reqBuyDress(dress); })) err_ << "soak player: dress " << dress << " not bought\n";
}

// As the revive does it: its own reset request through the game's transport, its reply read
// into the player data.
bool SoakPlayer::wakeChibi(int chibiId) {
    const KEPRequestPlan plan = ChibiReset::request({connect().getAccessToken(), connect().getGuestId()}, chibiId);
    engine::HttpRequest request;
    request.method = plan.method;
    request.url = connect().getURL() + plan.path;
    request.body = plan.body;
    request.tag = plan.tag;
    bool done = false, woken = false;
    connect().httpClient().send(std::move(request), [&](const engine::HttpResponse& response) {
        done = true;
        woken = ChibiReset::read(response) == ChibiReset::Outcome::Reset && connect().acceptPlayerReply(response.body);
    });
    if (!stepUntil([&] { return done; })) return false;
    return woken;
}

bool SoakPlayer::playMatch(const MatchEntryChoice& choice, std::string& why) {
    auto& director = engine::Director::instance();
    director.replaceScene(KEPMatchEntryScene::sceneWithData(choice));
    frame(); // the new scene takes over
    const bool opened = stepUntil([&] {
        const KEPMatchEntryScene* entry = runningEntry();
        return (runningMatch() && !director.isChangingScene()) || connectionFailed() ||
               (entry && entry->getStage() == KEPMatchEntryScene::Stage::Stopped);
    });
    KEPGameScene* match = runningMatch();
    if (!opened || !match) {
        const KEPMatchEntryScene* entry = runningEntry();
        why = !opened ? "the match did not open" : entry ? "refused: " + entry->getMessage() : "connection error";
        std::replace(why.begin(), why.end(), '\n', ' ');
        return false;
    }
    auto counted = [this] { return frame(); };
    TouchGestures gestures(counted);
    AutoPlayer bot(gestures, counted, [this] { return frames_; });
    const auto deadline = std::chrono::steady_clock::now() + kMostMatchWall;
    const long lastFrame = frames_ + kMostMatchFrames;
    // A quarter of the matches nobody plays until a rescue is bought: lost to the clock, so
    // the loss, the one-time offer, sleeping chibis and their wake-ups come up too.
    bool idle = signedIn_ && spendable() >= 0 && chance(0.25); // not the first: its tutorial waits for a player
    if (idle) err_ << "soak player: nobody plays this match\n";
    bool offerAnswered = false;
    for (;;) {
        auto stop = [&] {
            KEPGameScene* m = runningMatch();
            return !m || m->getResult() || (!offerAnswered && openOffer(*m)) || connectionFailed() ||
                   std::chrono::steady_clock::now() > deadline;
        };
        bool running = true;
        if (idle)
            while (running && frames_ < lastFrame && !stop()) running = frame();
        else
            running = bot.play(lastFrame - frames_, stop);
        match = runningMatch();
        if (!running || !match || match->getResult() || offerAnswered || !openOffer(*match)) break;
        const std::optional<bool> bought = answerOffer(*match);
        if (!bought) continue; // not shown after all: look again
        idle = idle && !*bought;
        offerAnswered = true;
    }
    if (match && match->getResult()) return true;
    why = connectionFailed() ? "connection error" : !match ? "the match scene went away" : "no result in time";
    if (match && !match->getResult()) {
        std::ostringstream state;
        state << " (clock " << match->getTimeBar()->getElapsed() << " s, running " << match->getTimeBar()->isClockRunning()
              << ", monster hp " << match->getBattle()->getMonsterHP() << ", touches " << match->areTouchesEnabled()
              << ", offer " << (openOffer(*match) ? openOffer(*match)->isInputEnabled() ? "open" : "open, no input" : "none")
              << ", chains " << bot.chainsDrawn() << ", game seconds " << float(frames_ - lastFrame + kMostMatchFrames) * kFrame
              << ")";
        why += state.str();
    }
    return false;
}

// Buys one of the rescues it can pay (beyond the reserve) half the time, else closes;
// by taps on the offer's own buttons, as a player would. Whether a rescue was bought; nothing
// when the offer is not open.
std::optional<bool> SoakPlayer::answerOffer(KEPGameScene& match) {
    for (int i = 0; i < 30; ++i) frame(); // the offer comes in
    KEPOTOfferScene* offer = openOffer(match);
    if (!offer) {
        err_ << "soak player: the offer went away before it was answered\n";
        return std::nullopt;
    }
    TouchGestures gestures([this] { return frame(); });
    auto tap = [&](const std::string& picture) {
        const auto centre = SceneQuery::menuItemCentre(SceneQuery::runningScene(), picture);
        return centre && gestures.tap(*centre);
    };
    auto tapRow = [&](int value) { // the rows share one picture
        const engine::Node* row = offer->getRowButton(value);
        if (!row) return false;
        const engine::Size size = row->getContentSize();
        return gestures.tap(row->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    };
    std::vector<const offeroptions::OfferOption*> affordable;
    for (const auto& option : offeroptions::kOptions)
        if (option.price <= spendable()) affordable.push_back(&option);
    if (!affordable.empty() && chance(0.5)) {
        const auto* option = affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random_)];
        if (tapRow(option->value) && tap("UI/btn_choose_01.png")) {
            for (int i = 0; i < 20; ++i) frame();
            if (tap("UI/btn_confirmed_01.png") && !openOffer(match)) return true;
        }
        err_ << "soak player: the offer's " << option->caption << " could not be bought\n";
    }
    if (!tap("UI/btn_close_01.png") || openOffer(match)) err_ << "soak player: the offer did not close on its button\n";
    return false;
}
