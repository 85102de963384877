// Streams a bundle's records to its file as the run goes: the preamble and header at once,
// then records as they come, flushed at every frame's end, so a run that dies mid-way
// leaves a readable prefix (everything up to its last finished frame).
#pragma once

#include <cstdio>
#include <string>

class ReplayBundleWriter {
public:
    ReplayBundleWriter() = default;
    ~ReplayBundleWriter() { close(); }
    ReplayBundleWriter(const ReplayBundleWriter&) = delete;
    ReplayBundleWriter& operator=(const ReplayBundleWriter&) = delete;

    /// Creates (or empties) the file and writes the preamble; false with `why` set.
    bool open(const std::string& path, std::string& why);
    void append(const std::string& record);
    void flush();
    void close();
    /// False once a write failed (the disk full): the bundle is incomplete.
    bool ok() const { return ok_; }

private:
    std::FILE* file_ = nullptr;
    bool ok_ = true;
};
