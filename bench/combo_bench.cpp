// A cascade of special beads on a full board in the headless engine: the cost of one combo pass
// (set off, mark, puff, remove, refill) and of the whole wave sequence from the tap until the
// board has settled with nothing armed, frame by frame (update only, or update and draw).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameApplication.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/KEPBoardHost.h"
#include "match/KEPBoardNode.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/sdl/SdlRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr long kSeed = 7;
constexpr int kMaxFrames = 6000; // a cascade that has not settled by then is a fault

/// The match scene's stand-in: holds the board and counts the damage reports (one per wave).
class BenchHost : public engine::Layer, public KEPBoardHost {
public:
    bool init() override {
        if (!Layer::init()) return false;
        auto& frames = engine::Director::instance().spriteFrameCache();
        for (const char* sheet : {"beads.plist", "bomb_area.plist", "bomb_hor.plist", "bomb_ver.plist", "rem_token.plist",
                                  "one_token.plist", "two_token.plist", "puff.plist"})
            frames.addSpriteFramesWithFile(sheet);
        board = KEPBoardNode::createBoardNode(false, false, false, 0);
        board->setBoardRect(0, 0, 640, 690);
        addChild(board, 1);
        return true;
    }
    void playFxParticleBeadToChibi(int, bool, bool, bool, bool) override { ++reports; }

    engine::RefPtr<KEPBoardNode> board;
    int reports = 0;
};

class ComboRun {
public:
    ComboRun() {
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(PLUMETTE_CONTENT_DIR);
        dataDir_ = std::filesystem::temp_directory_path() / "plumette-combo-bench";
        std::filesystem::create_directories(dataDir_);
        files.setWritablePath(dataDir_.string());
        auto& settings = engine::UserDefault::instance();
        settings.setFilePath((dataDir_ / "settings.txt").string());
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        audio_ = audio.get();
        engine::AudioEngine::setInstance(std::move(audio));
        KEPRandom::setFixedSeed(kSeed);
        renderer_ = engine::SdlRenderer::createOffscreen(640, 960);
        engine::Director::instance().setRenderer(renderer_.get());
        app_.setFirstSceneFactory([this] {
            auto scene = engine::Scene::create();
            auto host = engine::createWith<BenchHost>([](BenchHost& h) { return h.init(); });
            host_ = host.get();
            scene->addChild(host);
            return scene;
        });
        app_.applicationDidFinishLaunching();
        frames(36, false); // the opening fade
    }
    ~ComboRun() {
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    KEPBoardNode* board() const { return host_->board.get(); }
    int reports() const { return host_->reports; }

    void frames(int n, bool draw) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame, draw);
    }
    void settle() {
        for (int i = 0; i < kMaxFrames && board()->isAnyBeadMoving(); ++i) frames(1, false);
    }

    /// A full board of normal beads with special beads on every other cell (area, column and row
    /// bombs in turn, a colour remover in the centre), settled; the corner bomb armed.
    void layCascade() {
        srand48(kSeed);
        BoardRules::ColourGrid colours;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) colours[x][y] = (x + 2 * y) % 6;
        board()->setNextLayout(colours);
        board()->randomizeBeads(0);
        const int kinds[] = {BoardRules::kAreaBomb, BoardRules::kColumnBomb, BoardRules::kRowBomb};
        int n = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                if ((x + y) % 2 == 0) {
                    int kind = x == 3 && y == 3 ? BoardRules::kColourRemover : kinds[n++ % 3];
                    board()->showBombWithData(engine::Vec2(float(x), float(y)), kind);
                }
        settle();
        frames(1, false); // nothing is armed yet: the pass finds nothing
        audio_->clearEvents();
        for (auto& b : board()->getBeads())
            if (b->getBeadCoord() == engine::Vec2(0, 0)) b->setArmed(true);
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    GameApplication app_;
    BenchHost* host_ = nullptr;
};

ComboRun& run() {
    static ComboRun r;
    return r;
}

/// One combo pass on the settled cascade board: the first wave.
void BM_ComboPass(benchmark::State& state) {
    ComboRun& r = run();
    for (auto _ : state) {
        state.PauseTiming();
        r.layCascade();
        const int before = r.reports();
        state.ResumeTiming();
        r.board()->procChainCombo2();
        state.PauseTiming();
        if (r.reports() != before + 1) state.SkipWithError("the pass did not go off");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ComboPass)->Unit(benchmark::kMicrosecond);

/// The whole wave sequence, frame by frame, from the armed corner bomb until the board has
/// settled with nothing armed and the clocks may run again.
void BM_ComboWaves(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    ComboRun& r = run();
    int waves = 0, frameCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.layCascade();
        const int before = r.reports();
        state.ResumeTiming();
        int n = 0;
        do {
            r.frames(1, draw);
            ++n;
        } while (n < kMaxFrames && (r.board()->isBeadMovingByCombo() || r.board()->isAnyBeadMoving()));
        state.PauseTiming();
        if (n >= kMaxFrames) state.SkipWithError("the cascade did not settle");
        waves = r.reports() - before;
        frameCount = n;
        state.ResumeTiming();
    }
    state.counters["waves"] = waves;
    state.counters["frames"] = frameCount;
    state.SetLabel(draw ? "update+draw" : "update");
}
BENCHMARK(BM_ComboWaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
