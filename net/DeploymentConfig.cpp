/*
 * Fills the deployment settings from three layers: the defaults in the class, then the config
 * file, then the environment, each overriding the one before. One table ties each variable name to
 * its field, and both the file reader and the environment reader go through it, so a new setting
 * needs a field and a row here.
 */
#include "net/DeploymentConfig.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "base/Log.h"

namespace {

std::string trimmed(std::string_view text) {
    // The carriage return is included so that files with Windows line ends read the same;
    // getline() has already taken the line feed.
    const char* space = " \t\r";
    const size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return "";
    const size_t end = text.find_last_not_of(space);
    return std::string(text.substr(begin, end - begin + 1));
}

struct Setting {
    const char* name;
    // A pointer to member, so one table serves every DeploymentConfig object.
    std::string DeploymentConfig::*field;
};

const Setting kSettings[] = {
    {"PLUMETTE_SERVER_URL", &DeploymentConfig::serverUrl},
    {"PLUMETTE_GUEST_TOKEN", &DeploymentConfig::guestToken},
    {"PLUMETTE_MATCH_SALT", &DeploymentConfig::matchSalt},
    {"PLUMETTE_VORREL_URL", &DeploymentConfig::vorrelUrl},
    {"PLUMETTE_VORREL_PAY_URL", &DeploymentConfig::vorrelPayUrl},
    {"PLUMETTE_VORREL_APP_ID", &DeploymentConfig::vorrelAppId},
    {"PLUMETTE_VORREL_SECRET", &DeploymentConfig::vorrelSecret},
    {"PLUMETTE_QUILLO_URL", &DeploymentConfig::quilloUrl},
    {"PLUMETTE_GRAPH_URL", &DeploymentConfig::graphUrl},
    {"PLUMETTE_MAINTENANCE", &DeploymentConfig::maintenance},
    {"PLUMETTE_SERVED_VERSION", &DeploymentConfig::servedVersion},
    {"PLUMETTE_MATCH_TIME_SCALE", &DeploymentConfig::matchTimeScale},
};

} // namespace

const char* DeploymentConfig::processEnvironment(const char* name) { return std::getenv(name); }

DeploymentConfig DeploymentConfig::load(const std::string& path, const Environment& env) {
    DeploymentConfig config;
    if (!path.empty()) config.readFile(path);
    config.readEnvironment(env);
    return config;
}

std::string DeploymentConfig::defaultPath(const Environment& env) {
    const char* xdg = env("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset here, so the search moves on to HOME.
    if (xdg && *xdg) return std::string(xdg) + "/plumette/deployment.conf";
    const char* home = env("HOME");
    if (home && *home) return std::string(home) + "/.config/plumette/deployment.conf";
    return "";
}

// Names must match exactly, case included. An empty value is accepted and replaces the default.
bool DeploymentConfig::set(const std::string& name, const std::string& value) {
    for (const Setting& s : kSettings) {
        if (name == s.name) {
            this->*s.field = value;
            return true;
        }
    }
    return false;
}

void DeploymentConfig::readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log("deployment settings: cannot read %s, using the defaults", path.c_str());
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        const size_t eq = content.find('=');
        // Splits at the first '=' only, so a value may contain more of them: "A=b=c" reads as name
        // A, value "b=c". When a name appears twice, the later line wins.
        const bool known = eq != std::string::npos &&
                           set(trimmed(std::string_view(content).substr(0, eq)), trimmed(content.substr(eq + 1)));
        if (!known) // values are never logged: some of them are secrets
            engine::log("deployment settings: %s:%d is not a known NAME=VALUE line", path.c_str(), number);
    }
}

void DeploymentConfig::readEnvironment(const Environment& env) {
    for (const Setting& s : kSettings) {
        // Only an unset variable leaves the field alone; one set to an empty text overrides the
        // file with "".
        if (const char* value = env(s.name)) this->*s.field = value;
    }
}
