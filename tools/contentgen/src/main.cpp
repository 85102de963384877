// plumette-contentgen OUTDIR: writes every generated picture, atlas, sound and font under OUTDIR.
// Output is deterministic: no clock, and every random choice comes from a fixed seed.
#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Atlas.h"
#include "Content.h"
#include "Files.h"
#include "Gfx.h"
#include "Mp3Writer.h"

namespace {

using Job = std::function<void()>;

/// Runs the jobs on a few threads; returns the number that failed (each failure is printed).
int runJobs(const std::vector<Job>& jobs) {
    // Holds the index of the next job to claim. The increment is atomic, so no two threads run the
    // same job.
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex printLock;
    auto worker = [&] {
        // Each worker leaves on its first index past the end. With 3 jobs and 2 threads, indexes
        // 0, 1 and 2 run, and the claims of 3 and 4 end the two threads.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                // An exception leaving a thread function would end the whole process, so it
                // becomes a count here and the worker goes on to its next job. The lock keeps
                // messages from mixing.
                std::lock_guard<std::mutex> lock(printLock);
                std::fprintf(stderr, "plumette-contentgen: %s\n", e.what());
                ++failed;
            }
        }
    };
    unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may answer 0 when it can't tell, hence the fallback to 2 threads; 8 is
    // the ceiling.
    n = n == 0 ? 2 : (n > 8 ? 8 : n);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    // The workers use this frame's counters and lock by reference, so they must all end before it
    // returns.
    for (auto& t : threads) t.join();
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plumette-contentgen OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];

    // The jobs below keep references to elements of this set, so it must outlive runJobs and must
    // not change once the first job is built.
    cg::ContentSet set;
    cg::addBeads(set);
    cg::addLines(set);
    cg::addBackgrounds(set);
    cg::addUiPanels(set);
    cg::addNotices(set);
    cg::addEffects(set);
    cg::addSounds(set);
    cg::addMusic(set);
    cg::addFonts(set);
    cg::addChibis(set);
    cg::addDresses(set);
    cg::addMonsters(set);
    cg::addPets(set);
    cg::addSpecialBeads(set);
    cg::addPowerUps(set);
    cg::addBattlePanels(set);
    cg::addTimeBar(set);
    cg::addBanners(set);
    cg::addBattleEffects(set);
    cg::addResultPoses(set);
    cg::addComboSounds(set);
    cg::addVoices(set);
    cg::addResultPanels(set);
    cg::addMonsterChange(set);
    cg::addResultSounds(set);
    cg::addStartupArt(set);
    cg::addMenuArt(set);
    cg::addSettingsArt(set);
    cg::addTutorialArt(set);
    cg::addWorldMapArt(set);
    cg::addLevelMapArt(set);
    cg::addStoreArt(set);
    cg::addPortalArt(set);
    cg::addPreparationArt(set);
    cg::addPrepEffects(set);
    cg::addChooseChibiArt(set);
    cg::addReviveArt(set);
    cg::addPrepSounds(set);
    cg::addDiaryArt(set);
    cg::addWardrobeArt(set);
    cg::addOfferArt(set);
    cg::addPauseArt(set);

    // Largest jobs first so the threads finish together.
    std::vector<Job> jobs;
    // Synthesis happens inside the job, on a worker thread, not while the list is built.
    for (const auto& s : set.sounds) jobs.push_back([&out, &s] { cg::writeMp3(out + "/" + s.path, s.synth(s.rate), s.rate, s.kbps); });
    for (const auto& s : set.sheets) jobs.push_back([&out, &s] { cg::writeSheet(out, s); });
    for (const auto& p : set.pictures) jobs.push_back([&out, &p] { cg::renderPicture(p).savePng(out + "/" + p.name); });
    for (const auto& f : set.files) jobs.push_back([&out, &f] { cg::copyFile(f.source, out + "/" + f.path); });

    // A failed output doesn't stop the others; it only turns the exit code into 1. Wrong usage
    // gives 2.
    int failed = runJobs(jobs);
    if (failed) {
        std::fprintf(stderr, "plumette-contentgen: %d of %zu outputs failed\n", failed, jobs.size());
        return 1;
    }
    return 0;
}
