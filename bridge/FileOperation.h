// Saves downloaded files (asset packs, pictures) into the writable directory.
#pragma once

#include <string>

class FileOperation {
public:
    FileOperation() = delete;

    /// Writes `size` bytes as the file `name` under the writable directory, replacing an
    /// older file; a crash leaves the old file or the new one, never a part. `name` often
    /// comes from outside input (a request tag, a URL), so one that could leave the
    /// writable directory (absolute, "..", backslash) is refused. True when written.
    static bool saveFile(const std::string& name, const void* data, unsigned size);
};
