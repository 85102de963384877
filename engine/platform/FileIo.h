// Low-level file helpers shared by the platform layer: whole-file reads, crash-safe writes
// and the check applied to names that come from outside input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Who may read a file written by writeFileSynced() or writeFileAtomic().
enum class FileAccess {
    Shared,    ///< 0644 as the umask allows: game data
    OwnerOnly, ///< exactly 0600: files holding credentials
};

/// True when `name` can be joined to a trusted directory without leaving it: non-empty,
/// not absolute, no ".." component, no backslash, no NUL byte.
bool isSafeRelativeName(const std::string& name);

/// Reads a whole regular file. Empty optional when it does not exist; an existing file
/// that cannot be read also logs one line.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

/// Reads exactly `size` bytes at `offset` of an open file (pread, safe from several threads
/// at once); false when the file ends first or the read fails.
bool readAt(int fd, void* out, size_t size, uint64_t offset);

/// The temporary file that writeFileAtomic() fills before renaming it over `path`: one per
/// process (`path.tmp.PID`), so two processes saving the same file never write into each
/// other's temporary.
std::string atomicTempPathFor(const std::string& path);

/// Removes the temporaries of `path` that no running process is filling, left by saves cut
/// short (also the `path.tmp` of older builds); returns the paths removed.
std::vector<std::string> removeStaleTemps(const std::string& path);

/// Creates or truncates `path`, writes `size` bytes and fsyncs it; false with errno set.
/// The file may be left half written: callers write a temporary and rename it. An
/// owner-only file gets its mode before the first byte, also when `path` existed.
bool writeFileSynced(const std::string& path, const void* data, size_t size, FileAccess access = FileAccess::Shared);

/// Makes a rename inside `dir` durable (fsync of the directory); failures are ignored.
void syncDirectory(const std::string& dir);

/// Writes `bytes` to `path` so that a crash at any moment leaves either the old file or
/// the new one: fills a temporary file in the same directory, fsyncs it, renames it over
/// `path` and fsyncs the directory. Logs one line and returns false on failure. The file
/// takes the temporary's mode, so an owner-only write also narrows an older, wider file.
bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                     FileAccess access = FileAccess::Shared);

/// Creates `dir` and its parents when missing. Logs one line and returns false on failure.
bool ensureDirectory(const std::string& dir);

} // namespace engine
