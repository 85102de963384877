// The balance simulator's throughput: seeded bot matches a second on one worker and on every
// core (one forked process per match), the same jobs each time, and how far it scales.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "SimPool.h"

namespace {

int cores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

/// Two matches per core: region 1, levels 1..2, every chibi, as many seeds as that takes.
std::vector<SimJob> benchJobs() {
    std::vector<SimJob> jobs;
    for (long seed = 1; int(jobs.size()) < 2 * cores(); ++seed)
        for (int chibi = 1; chibi <= 9 && int(jobs.size()) < 2 * cores(); ++chibi) jobs.push_back({1, 1 + int(seed % 2), chibi, 1, seed});
    return jobs;
}

void BM_SimMatches(benchmark::State& state) {
    const int workers = state.range(0) == 0 ? cores() : int(state.range(0));
    const auto jobs = benchJobs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto records = SimPool(PLUMETTE_CONTENT_DIR, workers).run(jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto finished = std::count_if(records.begin(), records.end(), [](const auto& r) { return r.finished; });
        if (finished != long(records.size())) {
            state.SkipWithError("a simulated match did not finish");
            return;
        }
        state.counters["matches"] = double(finished);
        state.counters["matches_per_s"] = double(finished) / seconds;
    }
    state.counters["workers"] = workers;
}
// 1 worker, then every core (0).
BENCHMARK(BM_SimMatches)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
