// Low-level file helpers shared by the platform layer: whole-file reads, crash-safe writes
// and the check applied to names that come from outside input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// True when `name` can be joined to a trusted directory without leaving it: non-empty,
/// not absolute, no ".." component, no backslash, no NUL byte.
bool isSafeRelativeName(const std::string& name);

/// Reads a whole regular file. Empty optional when it does not exist; an existing file
/// that cannot be read also logs one line.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

/// The temporary file that writeFileAtomic() fills before renaming it over `path`.
std::string atomicTempPathFor(const std::string& path);

/// Writes `bytes` to `path` so that a crash at any moment leaves either the old file or
/// the new one: fills a temporary file in the same directory, fsyncs it, renames it over
/// `path` and fsyncs the directory. Logs one line and returns false on failure.
bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

/// Creates `dir` and its parents when missing. Logs one line and returns false on failure.
bool ensureDirectory(const std::string& dir);

} // namespace engine
