// What recording a replay costs: a whole bot-played match (countdown to result screen, drawn
// every frame) run plain, then the same seeded match run with the recorder writing its bundle
// and a digest line every 60 frames. The recorder's own time (every call the director makes
// into it, timed) against the frame's time gives the cost as a share of the frame and of a
// 60 Hz frame's 16.7 ms; the two runs' thread CPU time per frame shows the same from outside,
// within the noise of a shared machine. Also the bundle's size.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "BenchMatchRun.h"
#include "replay/ReplayRecorder.h"

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// Passes every call on to the recorder and adds up the time spent in it.
class TimedObserver final : public engine::Director::FrameObserver {
public:
    explicit TimedObserver(engine::Director::FrameObserver& inner) : inner_(inner) {}
    void frameStarted(unsigned frame, float dt) override { timed([&] { inner_.frameStarted(frame, dt); }); }
    void inputDispatched(unsigned frame, const engine::Director::InputEvent& e) override {
        timed([&] { inner_.inputDispatched(frame, e); });
    }
    void frameEnded(unsigned framesRun) override { timed([&] { inner_.frameEnded(framesRun); }); }
    double seconds = 0;

private:
    template <class F> void timed(F f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    engine::Director::FrameObserver& inner_;
};

struct Timed {
    double cpuSeconds = 0;
    double recorderSeconds = 0;
    long frames = 0;
};

Timed playMatch(const std::string& bundle) {
    bench::MatchRun run;
    std::ostringstream digests;
    ReplayRecorder recorder(digests);
    TimedObserver timedRecorder(recorder);
    std::string why;
    if (!bundle.empty()) {
        if (!recorder.start(bundle, ReplayBundle::Header{}, SecretMask{}, why)) return {};
        engine::Director::instance().setFrameObserver(&timedRecorder);
    }
    Timed timed;
    const double start = threadSeconds();
    while (!(run.match() && run.match()->getResult()) && timed.frames < bench::kMatchFrameCap) {
        run.frame(true);
        ++timed.frames;
    }
    timed.cpuSeconds = threadSeconds() - start;
    timed.recorderSeconds = timedRecorder.seconds;
    recorder.finish();
    return timed;
}

void BM_RecordingCost(benchmark::State& state) {
    const std::string bundle = (std::filesystem::temp_directory_path() / "plumette-record-bench.bundle").string();
    for (auto _ : state) {
        const Timed plain = playMatch("");
        const Timed recorded = playMatch(bundle);
        const double frames = double(std::max(recorded.frames, 1L));
        const double plainFrame = plain.cpuSeconds / double(std::max(plain.frames, 1L));
        const double recordedFrame = recorded.cpuSeconds / frames;
        const double recorderFrame = recorded.recorderSeconds / frames;
        state.counters["frames"] = frames;
        state.counters["plain_frame_us"] = plainFrame * 1e6;
        state.counters["recorded_frame_us"] = recordedFrame * 1e6;
        state.counters["recorder_us_per_frame"] = recorderFrame * 1e6;
        state.counters["recorder_share_of_frame"] = recorderFrame / plainFrame;
        state.counters["recorder_share_of_60Hz_frame"] = recorderFrame * 60.0;
        std::error_code ec;
        state.counters["bundle_KiB"] = double(std::filesystem::file_size(bundle, ec)) / 1024.0;
    }
    std::error_code ec;
    std::filesystem::remove(bundle, ec);
}
BENCHMARK(BM_RecordingCost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
