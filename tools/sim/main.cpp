// plumette-sim: the balance report from seeded bot matches (see the README's Balance report).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "HtmlReport.h"
#include "SimOptions.h"
#include "SimPool.h"

namespace {
// Resolves the running binary's own path, so the default does not depend on the working directory:
// a binary in /a/bin gives /a/content. If the link cannot be read, it falls back to "content" in
// the working directory.
std::string defaultContentDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("content") : (exe.parent_path() / ".." / "content").lexically_normal().string();
}
} // namespace

// Exit codes: 2 for bad options, 1 for a missing content folder, an unwritten report or any
// unfinished match, else 0. Progress and errors go to stderr, which leaves stdout to the summary
// or the requested usage text.
int main(int argc, char** argv) {
    std::string error;
    auto options = SimOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "plumette-sim: %s\n%s", error.c_str(), SimOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(SimOptions::usage().c_str(), stdout);
        return 0;
    }
    const std::string content = options->contentDir.empty() ? defaultContentDir() : options->contentDir;
    if (!std::filesystem::is_directory(content)) {
        std::fprintf(stderr, "plumette-sim: no content folder '%s' (build the game first)\n", content.c_str());
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is used.
    const int workers = options->workers > 0 ? options->workers : int(std::max(1u, std::thread::hardware_concurrency()));
    const auto jobs = options->jobs();
    std::fprintf(stderr, "plumette-sim: %zu matches on %d workers\n", jobs.size(), workers);
    const auto start = std::chrono::steady_clock::now();
    const bool tty = isatty(STDERR_FILENO) != 0;
    const auto records = SimPool(content, workers).run(jobs, [&](size_t done) {
        // The carriage return rewrites one line in place, which only makes sense on a terminal; a
        // redirected log gets no progress.
        if (tty) std::fprintf(stderr, "\r%zu / %zu", done, jobs.size());
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (tty) std::fputc('\n', stderr);
    const HtmlReport report(records);
    if (!report.write(options->outDir, error)) {
        std::fprintf(stderr, "plumette-sim: %s\n", error.c_str());
        return 1;
    }
    const BalanceTable::Row& t = report.table().total();
    std::printf("%d matches (%d won, %d refused, %d unfinished) in %.1f s: %.2f matches a second\n", t.matches, t.wins,
                t.refused, t.unfinished, wall, wall > 0 ? t.matches / wall : 0.0);
    std::printf("report: %s\n", (std::filesystem::path(options->outDir) / "index.html").string().c_str());
    // Unfinished matches fail the run even though the report has been written by now.
    return t.unfinished > 0 ? 1 : 0;
}
