// Small file helpers: every writer creates the parent folders of what it writes.
#pragma once

#include <string>

namespace cg {

/// Creates the folders above `path` (a file path). Throws std::runtime_error on failure.
void makeParentDirs(const std::string& path);
/// Writes `bytes` to `path`, replacing it. Throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::string& bytes);
/// Copies `from` to `to`, byte for byte. Throws std::runtime_error on failure.
void copyFile(const std::string& from, const std::string& to);

} // namespace cg
