// Plays a list of jobs over several worker processes. The engine keeps its state in
// process-wide singletons, so every match runs in a process of its own, forked for it: a
// match's record depends on its job alone, whatever the number of workers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MatchRecord.h"

class SimPool {
public:
    /// `contentDir` is the game content; at most `workers` matches run at once.
    SimPool(std::string contentDir, int workers);

    /// The records of `jobs`, in their order. `progress` hears each finished match (count done).
    /// A worker that dies leaves an unfinished record for its job.
    std::vector<MatchRecord> run(const std::vector<SimJob>& jobs, const std::function<void(size_t)>& progress = {});

private:
    /// The child's part: plays the job and writes its record to fd; never returns.
    [[noreturn]] void playInChild(const SimJob& job, int fd) const;

    std::string contentDir_;
    int workers_;
};
