// The replay's own data folder, made fresh in the temporary folder and removed afterwards:
// the recorded settings file, and the asset packs the recording had, copied from a folder
// that holds them (the player's data folder by default). The player's own files are never
// written.
#pragma once

#include <string>

#include "ReplayBundle.h"

class ReplayDataFolder {
public:
    ReplayDataFolder() = default;
    ~ReplayDataFolder();
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;

    /// False with `why` set (a pack missing from `packsFrom`, a folder that cannot be made).
    bool create(const ReplayBundle::Header& header, const std::string& packsFrom, std::string& why);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
