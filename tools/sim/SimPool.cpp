/*
 * Runs each job in a forked child and gathers the records through pipes. run() forks until all
 * workers are busy, then waits for a child to end, reads its line and fills the freed place.
 * Children end in any order, so a map from process id to job index puts each record in its job's
 * place.
 */
#include "SimPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "SimMatch.h"

namespace {

struct Running {
    size_t index = 0; ///< the job's place in the list
    int fd = -1;      ///< read end of the child's pipe
};

std::string readAll(int fd) {
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) text.append(buf, size_t(n));
        else if (n == 0 || errno != EINTR) break;
    }
    return text;
}

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // write() may take just part of the text, so the rest is sent from where it stopped.
        if (n > 0) done += size_t(n);
        else if (errno != EINTR) return;
    }
}

} // namespace

// At least one worker is needed: with 0, run() would fork nothing and stop.
SimPool::SimPool(std::string contentDir, int workers) : contentDir_(std::move(contentDir)), workers_(std::max(1, workers)) {}

std::vector<MatchRecord> SimPool::run(const std::vector<SimJob>& jobs, const std::function<void(size_t)>& progress) {
    std::vector<MatchRecord> records(jobs.size());
    // Filling in the jobs first means a child that fails still leaves a record naming its job.
    for (size_t i = 0; i < jobs.size(); ++i) records[i].job = jobs[i];
    std::map<pid_t, Running> running;
    size_t next = 0, done = 0;
    // A child's record is one short line, well inside a pipe's buffer: it never blocks writing,
    // so the parent reads each pipe once its child has ended.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) return false;
        const auto it = running.find(pid);
        // A child that the pool did not start is not counted.
        if (it == running.end()) return true;
        const std::string text = readAll(it->second.fd);
        close(it->second.fd);
        if (auto record = MatchRecord::fromCsv(text.substr(0, text.find('\n')))) records[it->second.index] = *record;
        running.erase(it);
        if (progress) progress(++done);
        return true;
    };
    while (next < jobs.size() || !running.empty()) {
        if (next < jobs.size() && running.size() < size_t(workers_)) {
            int fds[2];
            if (pipe(fds) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                // Does not return, or the child would carry on forking from this loop.
                playInChild(jobs[next], fds[1]);
            }
            // The parent must drop its copy of the write end, or readAll() would wait forever for
            // the end of the data. Doing so before the next fork also keeps later children from
            // inheriting it.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                break;
            }
            running[pid] = {next++, fds[0]};
            continue;
        }
        if (!reap()) break;
    }
    // After an early break, the children still running are waited for and their records kept.
    while (!running.empty() && reap()) {
    }
    return records;
}

void SimPool::playInChild(const SimJob& job, int fd) const {
    std::string scratch = (std::filesystem::temp_directory_path() / "plumette-sim-XXXXXX").string();
    // mkdtemp replaces the X's in place, so scratch then names the new folder. On failure the
    // child ends without a line, and the parent keeps the unfinished record.
    if (!mkdtemp(scratch.data())) _exit(1);
    const MatchRecord record = SimMatch(contentDir_, scratch).play(job);
    writeAll(fd, record.toCsv() + "\n");
    close(fd);
    std::error_code ec;
    // A failed clean-up is ignored, as the record has already been sent.
    std::filesystem::remove_all(scratch, ec);
    _exit(0); // no exit handlers: they belong to the parent
}
