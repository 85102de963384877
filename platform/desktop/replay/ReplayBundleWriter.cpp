/*
 * Writes a bundle's preamble and records through a C file. The first failed write, flush or close
 * clears ok_, and later appends do nothing until the next open().
 */
#include "ReplayBundleWriter.h"

#include <cerrno>
#include <cstring>

#include "ReplayRecordCodec.h"

bool ReplayBundleWriter::open(const std::string& path, std::string& why) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Set after close(), which may have cleared it for the previous file.
    ok_ = true;
    append(ReplayRecordCodec::preamble());
    flush();
    return ok_;
}

void ReplayBundleWriter::append(const std::string& record) {
    if (file_ && ok_ && std::fwrite(record.data(), 1, record.size(), file_) != record.size()) ok_ = false;
}

void ReplayBundleWriter::flush() {
    if (file_ && ok_ && std::fflush(file_) != 0) ok_ = false;
}

void ReplayBundleWriter::close() {
    if (!file_) return;
    if (std::fclose(file_) != 0) ok_ = false;
    file_ = nullptr;
}
