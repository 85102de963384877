/*
 * Plays one match from launch to result and fills in its record. play() first sets up the engine's
 * singletons, then fixes the seed, picks the monster and launches the game straight into the match
 * scene. From there the frame lambda drives everything: it steps the director, looks for the match
 * scene and lets MatchWatch sample it, while AutoPlayer plays through the same lambda. The score,
 * win and clock are read from the scene at the end, the referee judges the record, and the engine
 * is taken down in order.
 */
#include "SimMatch.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "AutoPlayer.h"
#include "MatchReferee.h"
#include "SceneQuery.h"
#include "TouchGestures.h"
#include "app/GameApplication.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/BoardRules.h"
#include "match/KEPBalancing.h"
#include "match/KEPBattleScene.h"
#include "match/KEPBoardNode.h"
#include "match/KEPGameScene.h"
#include "match/KEPOTOfferScene.h"
#include "match/KEPTimeBar.h"
#include "net/KEPConnect.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/sdl/SdlRenderer.h"

namespace {

/// The first-time help pages, marked as seen so that no tutorial holds the match.
const char* const kSeenTutorials[] = {"tutorialBombShow", "tutorialGameplayShow", "tutorialMonster",
                                      "tutorialResultShow"};

KEPOTOfferScene* findOffer(engine::Node* root) {
    KEPOTOfferScene* offer = nullptr;
    if (root)
        root->walk([&](engine::Node* n) {
            // The walk goes on after a hit, so the test keeps the first offer met.
            if (!offer) offer = dynamic_cast<KEPOTOfferScene*>(n);
        });
    return offer;
}

/// Watches the match frame by frame: when play runs, happy time, and the special beads made.
class MatchWatch {
public:
    void sample(const KEPGameScene* match, MatchRecord& r) {
        if (!match) return;
        const KEPBoardNode* board = match->getBoard();
        // Play starts when touches are first enabled. The flag then stays set, so later spells
        // without touch still count as game time, while the countdown does not.
        if (match->areTouchesEnabled()) playing_ = true;
        if (!playing_ || match->getResult()) return;
        // Time is counted in frames: 90 sampled frames make 1.5 s.
        r.gameSeconds += SimMatch::kFrame;
        const bool happy = board->isHappyTime();
        if (happy) r.happySeconds += SimMatch::kFrame;
        // Only the step from not happy to happy counts, so a happy time lasting 300 frames adds
        // one.
        if (happy && !wasHappy_) ++r.happyTimes;
        wasHappy_ = happy;
        countNewSpecials(*board, r);
    }

private:
    // The beads of the last frame stay held, so a new bead cannot take an old one's address.
    void countNewSpecials(const KEPBoardNode& board, MatchRecord& r) {
        std::vector<engine::RefPtr<KEPBead>> now;
        for (const auto& bead : board.getBeads()) {
            const int kind = bead->getKind();
            // The range test relies on the special kinds lying side by side from kAreaBomb to
            // kOneToken.
            if (kind < BoardRules::kAreaBomb || kind > BoardRules::kOneToken) continue;
            // specials_ holds just the beads that were special in the last frame. A plain bead
            // that turns special is therefore counted once, at that moment, and not again while it
            // stays special.
            if (std::find(specials_.begin(), specials_.end(), bead) == specials_.end()) ++r.specialBeads;
            now.push_back(bead);
        }
        specials_ = std::move(now);
    }

    bool playing_ = false;
    bool wasHappy_ = false;
    std::vector<engine::RefPtr<KEPBead>> specials_;
};

} // namespace

SimMatch::SimMatch(std::string contentDir, std::string scratchDir)
    : contentDir_(std::move(contentDir)), scratchDir_(std::move(scratchDir)) {}

MatchRecord SimMatch::play(const SimJob& job) {
    engine::setLogSink([](const std::string&) {});
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(contentDir_);
    files.setWritablePath(scratchDir_);
    auto& settings = engine::UserDefault::instance();
    settings.setFilePath((std::filesystem::path(scratchDir_) / "settings.txt").string());
    for (const char* key : kSeenTutorials) settings.setBoolForKey(key, true);
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    KEPConnect::singleton()->resetState(); // offline: the end of the match is judged below
    // The seed must be fixed before the monster is drawn below, so that the monster follows from
    // the job too.
    KEPRandom::setFixedSeed(job.seed);

    MatchRecord record;
    record.job = job;
    KEPBalancing::singleton()->generateRandMonster(job.region, false);
    record.monster = KEPBalancing::singleton()->getRandMonster();
    MATCH_PARAMS params;
    params.region = job.region;
    params.level = job.level;
    params.chibiId = job.chibi;
    params.petId = job.pet;
    params.monsterId = record.monster;

    auto renderer = engine::SdlRenderer::createOffscreen(640, 960);
    auto& director = engine::Director::instance();
    director.setRenderer(renderer.get());
    GameApplication app;
    // The factory holds params by reference, so params must stay alive until the scene has been
    // made.
    app.setFirstSceneFactory([&params] { return KEPGameScene::scene(&params); });
    app.applicationDidFinishLaunching();

    long frames = 0;
    MatchWatch watch;
    // Holding a reference keeps the scene alive for reading the result, even if the director moves
    // on to another scene.
    engine::RefPtr<KEPGameScene> match;
    auto frame = [&] {
        director.mainLoop(kFrame, false);
        ++frames;
        // The search is repeated each frame until the match scene is running, then skipped.
        if (!match) match = engine::RefPtr<KEPGameScene>(SceneQuery::findMatch(SceneQuery::runningScene()));
        watch.sample(match.get(), record);
        // Every frame since launch counts towards the limit of 108000, not just those in play.
        return frames < kFrameLimit;
    };
    TouchGestures gestures(frame);
    AutoPlayer player(gestures, frame, [&] { return frames; });
    // A lost match can stop at the offer without a result, so the offer must end the player's turn
    // as well.
    auto decided = [&] { return match && (match->getResult() || findOffer(match.get())); };
    while (frames < kFrameLimit && !(match && match->getResult())) {
        // When the player gives up, the loop ends and a match without a result stays unfinished.
        if (!player.play(kFrameLimit - frames, decided)) break;
        if (KEPOTOfferScene* offer = match ? findOffer(match.get()) : nullptr) {
            offer->onTapClose(); // no rescue bought: the loss (once; later calls do nothing)
            // One more frame lets the game act on the closed offer before the result is tested
            // again.
            frame();
        }
    }
    if (match && match->getResult()) {
        record.finished = true;
        record.won = match->isWin();
        record.score = match->getBattle()->getScore();
        record.clockSeconds = match->getTimeBar()->getElapsed();
    }
    record.chains = player.chainsDrawn();
    // The referee comes last because it reads the fields filled in above; for an unfinished match
    // it sets accepted to false and coins to 0.
    MatchReferee::judge(record);

    // The match is released before the director is reset, and the director lets go of the renderer
    // while the local object it points to still exists.
    match.reset();
    director.reset();
    director.setRenderer(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    return record;
}
