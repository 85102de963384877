/*
 * Writes whole files from memory: copyFile reads its source completely and hands the bytes to
 * writeFile, which first calls makeParentDirs.
 */
#include "Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cg {

void makeParentDirs(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "a.png" has no parent, so there is nothing to create.
    if (parent.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) throw std::runtime_error("cannot create folder " + parent.string() + ": " + ec.message());
}

void writeFile(const std::string& path, const std::string& bytes) {
    makeParentDirs(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    // Checked before writeFile runs, so a missing source leaves the target untouched.
    if (!in) throw std::runtime_error("cannot read " + from);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    writeFile(to, bytes.str());
}

} // namespace cg
