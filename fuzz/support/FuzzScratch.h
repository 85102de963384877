// Small helpers shared by the fuzz targets: a quiet log (a target's inputs would flood it)
// and a scratch folder for targets whose real code reads files, kept in memory-backed
// /dev/shm when there is one so that each input costs no disk write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/Log.h"

namespace fuzz {

/// Silences engine::log for the rest of the run; call at the start of each input (cheap).
inline void quietLog() {
    static const bool done = (engine::setLogSink([](const std::string&) {}), true);
    (void)done;
}

/// This process's scratch folder, with a trailing '/'; created at the first call, removed
/// when the process exits normally.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
        std::string pattern = base + "/plumette-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern + "/";
    }();
    static const bool cleaned = (std::atexit([] { std::filesystem::remove_all(scratchDir()); }), true);
    (void)cleaned;
    return dir;
}

/// Writes bytes to the scratch file `name`; aborts when it cannot (the run would be void).
inline std::string writeScratch(const std::string& name, const void* data, size_t size) {
    const std::string path = scratchDir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

} // namespace fuzz
