/*
 * Parses two text settings into a ServedBuild, stopping at the first unacceptable one with its
 * value quoted in error.
 */
#include "server/ServedBuild.h"

#include <charconv>

std::optional<ServedBuild> ServedBuild::from(const DeploymentConfig& config, std::string& error) {
    ServedBuild build;
    const std::string& v = config.servedVersion;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), build.version);
    // Comparing end with the end of the text rejects trailing characters: "12a" yields 12 but
    // stops at the a.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || build.version < 1) {
        error = "PLUMETTE_SERVED_VERSION must be a positive whole number, not \"" + v + "\"";
        return std::nullopt;
    }
    if (config.maintenance != "0" && config.maintenance != "1") {
        error = "PLUMETTE_MAINTENANCE must be 0 or 1, not \"" + config.maintenance + "\"";
        return std::nullopt;
    }
    build.maintenance = config.maintenance == "1";
    return build;
}
