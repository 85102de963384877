// Reading every file a match loads (sprite sheets and their pictures, the board, the battle
// stage, the time bar, effects, the chain lines) through FileUtils::readFile, once from the seven asset packs
// the build makes and once from the same files loose, side by side in one run. Which files a
// match loads is recorded first, by building a match scene with a recording pack hook.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>

#include "app/GameApplication.h"
#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/sdl/SdlRenderer.h"
#include "startup/KEPAssetPacks.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kMatchFrames = 6 * 60; // the opening, the countdown and the first seconds

// A temporary folder removed at the end.
class Scratch {
public:
    explicit Scratch(const char* name) : path_(fs::temp_directory_path() / name) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string path() const { return path_.string() + "/"; }

private:
    fs::path path_;
};

void useContent(engine::FileUtils& files, const std::string& writable) {
    files.setResourceRoot(PLUMETTE_CONTENT_DIR);
    files.setSearchPaths({"android"});
    files.setWritablePath(writable);
}

// The relative names a match asks FileUtils for, in the order first asked.
std::vector<std::string> namesAMatchReads() {
    Scratch data("plumette-pack-bench-match");
    auto& files = engine::FileUtils::instance();
    useContent(files, data.path());
    engine::UserDefault::instance().setFilePath(data.path() + "settings.txt");
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    KEPConnect::singleton()->resetState(); // offline
    KEPRandom::setFixedSeed(3);
    auto renderer = engine::SdlRenderer::createOffscreen(640, 960);
    engine::Director::instance().setRenderer(renderer.get());
    GameApplication app;
    app.setFirstSceneFactory([] { return engine::Scene::create(); });
    app.applicationDidFinishLaunching();

    std::vector<std::string> names;
    std::set<std::string> seen;
    files.setPackLookup([&](const std::string& name) -> std::optional<engine::FileUtils::Bytes> {
        if (seen.insert(name).second) names.push_back(name);
        return std::nullopt;
    });
    MATCH_PARAMS params;
    params.monsterId = 3;
    params.petId = 1;
    engine::Director::instance().replaceScene(KEPGameScene::scene(&params));
    for (int i = 0; i < kMatchFrames; ++i) engine::Director::instance().mainLoop(kFrame, true);

    // The chain lines (KEPLineFx) show only while a chain is drawn, which this run does not do.
    for (const char* colour : KEPGlobal::beadColorIdx)
        for (const char* direction : KEPGlobal::moveDir) names.push_back(std::string(colour) + "_line_" + direction + ".png");
    KEPAssetPacks::instance().detach();
    files.setPackLookup({});
    engine::Director::instance().reset();
    engine::Director::instance().setRenderer(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    return names;
}

// The built packs in a writable folder of their own (linked, not copied) and a FileUtils
// that finds nothing but them; another that reads the loose content only. Names that are
// built in (the fonts) are left out: a match reads them loose either way.
struct Readers {
    Readers() : packDir("plumette-pack-bench-packs"), looseDir("plumette-pack-bench-loose") {
        const std::vector<std::string> asked = namesAMatchReads();
        for (int n = 1; n <= KEPAssetPacks::kCount; ++n) {
            fs::create_symlink(fs::path(PLUMETTE_PACKS_DIR) / KEPAssetPacks::fileName(n), packDir.path() + KEPAssetPacks::fileName(n));
        }
        packed.setResourceRoot(packDir.path());
        packed.setWritablePath(packDir.path());
        useContent(loose, looseDir.path());
        KEPAssetPacks::instance().attach(packed);
        for (const std::string& name : asked) {
            if (packed.exists(name) && loose.exists(name)) names.push_back(name);
        }
    }
    ~Readers() { KEPAssetPacks::instance().detach(); }

    Scratch packDir, looseDir;
    engine::FileUtils packed, loose;
    std::vector<std::string> names;
};

Readers& readers() {
    static Readers r;
    return r;
}

void readAll(benchmark::State& state, const engine::FileUtils& files) {
    const auto& names = readers().names;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            auto data = files.readFile(name);
            if (!data) {
                state.SkipWithError(("cannot read " + name).c_str());
                return;
            }
            bytes += data->size();
            benchmark::DoNotOptimize(data->data());
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["files"] = double(names.size());
    state.counters["KiB_per_match"] = double(bytes) / double(state.iterations()) / 1024.0;
}

void BM_MatchFilesFromPacks(benchmark::State& state) { readAll(state, readers().packed); }
void BM_MatchFilesLoose(benchmark::State& state) { readAll(state, readers().loose); }

// What launch pays for the packs: all seven opened, every entry checked whole, indexed.
void BM_AttachSevenPacks(benchmark::State& state) {
    Readers& r = readers();
    for (auto _ : state) KEPAssetPacks::instance().attach(r.packed);
    for (int n = 1; n <= KEPAssetPacks::kCount; ++n) {
        if (!KEPAssetPacks::instance().isPresent(n)) state.SkipWithError("a built pack is not present");
    }
}

BENCHMARK(BM_MatchFilesFromPacks)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MatchFilesLoose)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_AttachSevenPacks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
