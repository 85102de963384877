// One frame of the stand-alone board host on the headless backend: update only, and update
// plus draw. A bot keeps drawing chains so the frames include drops, bounces and refills.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameApplication.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/KEPBoardBot.h"
#include "match/KEPBoardHostLayer.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/sdl/SdlRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Owns one launched application and feeds its board touches. pending_ is the chain being drawn and
// next_ the cell to send; next_ stays below pending_.size() while a chain is pending.
class BoardHostRun {
public:
    // Order matters: the paths, settings, seed and renderer are in place before launch, which
    // checks for a renderer and builds the first scene.
    BoardHostRun() {
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(PLUMETTE_CONTENT_DIR);
        dataDir_ = std::filesystem::temp_directory_path() / "plumette-bench";
        std::filesystem::create_directories(dataDir_);
        files.setWritablePath(dataDir_.string());
        auto& settings = engine::UserDefault::instance();
        settings.setFilePath((dataDir_ / "settings.txt").string());
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        KEPRandom::setFixedSeed(1);
        renderer_ = engine::SdlRenderer::createOffscreen(640, 960);
        engine::Director::instance().setRenderer(renderer_.get());
        app_.applicationDidFinishLaunching();
        // One second of frames, twice the half-second opening fade, run without drawing.
        for (int i = 0; i < 60; ++i) engine::Director::instance().mainLoop(kFrame, false);
    }
    ~BoardHostRun() {
        // The director is reset and lets go of the renderer here, because renderer_ is destroyed
        // only after this body ends.
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    /// Starts the bot's chain whenever the board has settled, one cell per frame.
    void feedInput() {
        auto* layer = host();
        if (!layer) return;
        KEPBoardNode* board = layer->getBoard();
        auto& d = engine::Director::instance();
        if (pending_.empty()) {
            // Only a new chain waits for the beads to rest; one already begun goes on each frame.
            if (board->isAnyBeadMoving()) return;
            pending_ = KEPBoardBot::longestChain(*board);
            next_ = 0;
            if (pending_.empty()) return;
        }
        auto c = pending_[next_];
        engine::Vec2 p = board->convertCoordToScenePos(c.x, c.y);
        if (next_ == 0) d.queueTouchBegan(0, p);
        else d.queueTouchMoved(0, p);
        // The lift is queued in the same frame as the last cell. A three-cell chain sends began,
        // then moved, then moved and ended; a single cell sends began and ended together.
        if (++next_ == pending_.size()) {
            d.queueTouchEnded(0, p);
            pending_.clear();
        }
    }

private:
    // Searches the running scene afresh on each call; null, when there is no such layer, makes
    // feedInput() send nothing.
    KEPBoardHostLayer* host() const {
        KEPBoardHostLayer* found = nullptr;
        if (auto* s = engine::Director::instance().getRunningScene())
            s->walk([&](engine::Node* n) {
                // The walk's callback keeps the first match and ignores later ones.
                if (!found) found = dynamic_cast<KEPBoardHostLayer*>(n);
            });
        return found;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
    GameApplication app_;
    std::vector<BoardRules::Cell> pending_;
    size_t next_ = 0;
};

void BM_BoardHostFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    // Built before the timed loop, so launch and the opening frames are not measured.
    BoardHostRun run;
    for (auto _ : state) {
        // Inside the timed loop, so the search for a chain counts towards the frame's figure.
        run.feedInput();
        engine::Director::instance().mainLoop(kFrame, draw);
    }
    state.SetLabel(draw ? "update+draw" : "update");
}
BENCHMARK(BM_BoardHostFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
