// One frame of a running match on the headless backend (board, battle stage, flying lights,
// time bar), update only and update plus draw, while the bot keeps drawing chains; and the
// memory a whole bot-played match needs, from the countdown to the result screen. The match
// runs offline: its requests succeed at once and nothing is sent.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

#include "BenchMatchRun.h"

namespace {

using bench::MatchRun;
using bench::kMatchFrameCap;

/// A fresh match past its countdown, outside the timing.
void freshMatch(std::unique_ptr<MatchRun>& run) {
    run.reset();
    run = std::make_unique<MatchRun>();
}

void BM_MatchFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    std::unique_ptr<MatchRun> run;
    freshMatch(run);
    for (auto _ : state) {
        if (run->over()) {
            state.PauseTiming();
            freshMatch(run);
            state.ResumeTiming();
        }
        run->frame(draw);
    }
    state.SetLabel(draw ? "update+draw" : "update");
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double mebibytes(double bytes) { return bytes / (1024.0 * 1024.0); }

/// A whole match, countdown to result screen, drawn every frame: the heap's peak while it
/// runs (sampled every frame) and the process's peak resident size afterwards.
void BM_WholeMatchMemory(benchmark::State& state) {
    for (auto _ : state) {
        const size_t heapBefore = mallinfo2().uordblks;
        size_t heapPeak = heapBefore;
        long frames = 0;
        {
            MatchRun run;
            while (!(run.match() && run.match()->getResult()) && frames < kMatchFrameCap) {
                run.frame(true);
                ++frames;
                heapPeak = std::max(heapPeak, mallinfo2().uordblks);
            }
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["frames"] = double(frames);
        state.counters["heap_peak_MiB"] = mebibytes(double(heapPeak));
        state.counters["heap_growth_MiB"] = mebibytes(double(heapPeak - heapBefore));
        state.counters["max_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(BM_WholeMatchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
