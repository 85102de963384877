/*
 * Carries run settings into a bundle header and back. capture() puts the game's options and the
 * deployment addresses into one list of names and values, the addresses marked by
 * kDeploymentPrefix. For a replay, apply() turns the unmarked entries back into command-line
 * arguments and parses them, and applyDeployment() takes the marked ones.
 */
#include "ReplayRunSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/DeploymentConfig.h"
#include "startup/KEPAssetPacks.h"

namespace {

// Pairs each name with the member that holds its address. capture() reads through the pointer and
// applyDeployment() gives the name to DeploymentConfig::set(), so set() has to know it. An address
// without a row here is not recorded.
const std::pair<const char*, std::string DeploymentConfig::*> kAddresses[] = {
    {"PLUMETTE_SERVER_URL", &DeploymentConfig::serverUrl}, {"PLUMETTE_VORREL_URL", &DeploymentConfig::vorrelUrl},
    {"PLUMETTE_VORREL_PAY_URL", &DeploymentConfig::vorrelPayUrl}, {"PLUMETTE_QUILLO_URL", &DeploymentConfig::quilloUrl},
    {"PLUMETTE_GRAPH_URL", &DeploymentConfig::graphUrl},
};

// A file that cannot be opened reads as empty, and ReplayDataFolder then writes no settings file,
// just as for one that was empty.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

std::vector<std::string> ReplayRunSettings::packFileNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= KEPAssetPacks::kCount; ++n) names.push_back(KEPAssetPacks::fileName(n));
    return names;
}

ReplayBundle::Header ReplayRunSettings::capture(const Options& options, const DeploymentConfig& deployment,
                                                const std::string& dataDir, long seed) {
    ReplayBundle::Header h;
    h.seed = seed;
    h.digestEvery = static_cast<uint32_t>(options.digestEvery);
    h.options = options.gameArgs;
    for (const auto& [name, field] : kAddresses) h.options.emplace_back(std::string(kDeploymentPrefix) + name, deployment.*field);
    h.settingsFile = readWhole(dataDir + "settings.txt");
    std::error_code ec;
    for (const std::string& name : packFileNames()) {
        // Only the name is kept, not the contents, so the replay must find the pack itself
        // elsewhere. A check that fails with an error counts as absent.
        if (std::filesystem::is_regular_file(dataDir + name, ec)) h.packs.push_back(name);
    }
    return h;
}

std::string ReplayRunSettings::apply(const ReplayBundle::Header& header, Options& options) {
    std::vector<std::string> args;
    for (const auto& [name, value] : header.options) {
        if (name.rfind(kDeploymentPrefix, 0) == 0) continue;
        if (name != "--match") {
            args.insert(args.end(), {name, value});
            continue;
        }
        // --match takes two arguments but is stored as one value, split here at the first space:
        // "a b c" becomes "a" and "b c". With no space the second argument is empty.
        const size_t space = value.find(' ');
        args.insert(args.end(), {name, value.substr(0, space), space == std::string::npos ? "" : value.substr(space + 1)});
    }
    // Parsed into separate options, so a failure leaves the caller's untouched and a success
    // copies over just the match fields.
    const Options::Parsed parsed = Options::parse(args, ".");
    if (!parsed.ok()) return "its match options do not read: " + parsed.error;
    options.match = parsed.options.match;
    options.directMatch = parsed.options.directMatch;
    options.seed = header.seed;
    options.digestEvery = header.digestEvery;
    options.headless = true;
    return {};
}

void ReplayRunSettings::applyDeployment(const ReplayBundle::Header& header, DeploymentConfig& deployment) {
    for (const auto& [name, value] : header.options) {
        // "deployment:PLUMETTE_GRAPH_URL" is passed on as "PLUMETTE_GRAPH_URL"; the entries
        // without the prefix belong to apply().
        if (name.rfind(kDeploymentPrefix, 0) == 0) deployment.set(name.substr(std::string(kDeploymentPrefix).size()), value);
    }
}
