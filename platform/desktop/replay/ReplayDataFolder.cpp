/*
 * Builds a throwaway data folder for one replay: create() makes a uniquely named directory, copies
 * in the packs the header lists and writes the recorded settings, and the destructor deletes it
 * all.
 */
#include "ReplayDataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ReplayRunSettings.h"

namespace fs = std::filesystem;

ReplayDataFolder::~ReplayDataFolder() {
    // path_ is set once the directory exists, so a failed mkdtemp leaves nothing to remove, while
    // a folder half filled by a later failure is still deleted.
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

bool ReplayDataFolder::create(const ReplayBundle::Header& header, const std::string& packsFrom, std::string& why) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "plumette-replay-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        why = "cannot make a temporary data folder for the replay";
        return false;
    }
    path_ = pattern;
    const std::vector<std::string> known = ReplayRunSettings::packFileNames();
    for (const std::string& pack : header.packs) {
        // Checked before the name is joined to a path, so only a name the game uses for a pack
        // reaches the copy.
        if (std::find(known.begin(), known.end(), pack) == known.end()) {
            why = "the bundle names '" + pack + "', which is not an asset pack";
            return false;
        }
        const fs::path from = fs::path(packsFrom) / pack;
        // Without an overwrite option the copy fails when the target exists, so a pack listed
        // twice ends here too.
        if (!fs::copy_file(from, fs::path(path_) / pack, ec)) {
            why = "the recording had the asset pack " + pack + "; the replay needs it in --data-dir's folder (" + from.string() + ": " +
                  (ec ? ec.message() : "not copied") + ")";
            return false;
        }
    }
    if (header.settingsFile.empty()) return true; // the recording started without one
    std::ofstream settings(fs::path(path_) / "settings.txt", std::ios::binary);
    settings << header.settingsFile;
    if (!settings.flush()) {
        why = "cannot write the replay's settings file";
        return false;
    }
    return true;
}
