// What recording a replay costs: a whole bot-played match (countdown to result screen, drawn
// every frame) run plain, then the same seeded match run with the recorder writing its bundle
// and a digest line every 60 frames. Reports each one's time per frame, the cost as a share of
// the plain frame and of a 60 Hz frame's 16.7 ms, and the bundle's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "BenchMatchRun.h"
#include "replay/ReplayRecorder.h"

namespace {

struct Timed {
    double seconds = 0;
    long frames = 0;
};

Timed playMatch(const std::string& bundle) {
    bench::MatchRun run;
    std::ostringstream digests;
    ReplayRecorder recorder(digests);
    std::string why;
    if (!bundle.empty() && !recorder.start(bundle, ReplayBundle::Header{}, SecretMask{}, why)) return {};
    Timed timed;
    const auto start = std::chrono::steady_clock::now();
    while (!(run.match() && run.match()->getResult()) && timed.frames < bench::kMatchFrameCap) {
        run.frame(true);
        ++timed.frames;
    }
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recorder.finish();
    return timed;
}

void BM_RecordingCost(benchmark::State& state) {
    const std::string bundle = (std::filesystem::temp_directory_path() / "plumette-record-bench.bundle").string();
    for (auto _ : state) {
        const Timed plain = playMatch("");
        const Timed recorded = playMatch(bundle);
        const double plainFrame = plain.seconds / double(std::max(plain.frames, 1L));
        const double recordedFrame = recorded.seconds / double(std::max(recorded.frames, 1L));
        state.counters["frames"] = double(recorded.frames);
        state.counters["plain_frame_us"] = plainFrame * 1e6;
        state.counters["recorded_frame_us"] = recordedFrame * 1e6;
        state.counters["cost_of_frame"] = (recordedFrame - plainFrame) / plainFrame;
        state.counters["cost_of_60Hz_frame"] = (recordedFrame - plainFrame) * 60.0;
        std::error_code ec;
        state.counters["bundle_KiB"] = double(std::filesystem::file_size(bundle, ec)) / 1024.0;
    }
    std::error_code ec;
    std::filesystem::remove(bundle, ec);
}
BENCHMARK(BM_RecordingCost)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
