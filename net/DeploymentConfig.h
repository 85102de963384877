// Deployment settings: where the game server and the outside services are and the values
// shared with the server. Read from a config file (path given by the shell), then
// overridden by environment variables; the defaults point at a local reference server on
// 127.0.0.1:8380. File format: one NAME=VALUE a line, names as the environment variables,
// '#' starts a comment line.
#pragma once

#include <functional>
#include <string>

class DeploymentConfig {
public:
    static constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8380";

    std::string serverUrl = kDefaultServerUrl;                 ///< PLUMETTE_SERVER_URL
    std::string guestToken = "5f0c2b7e9a4d4e1c8b3a6f2d0e9c7b41"; ///< PLUMETTE_GUEST_TOKEN (guest creation)
    std::string matchSalt = "plumette-local-dev-endmatch-salt";  ///< PLUMETTE_MATCH_SALT (end-of-match hash)
    std::string vorrelUrl = "http://127.0.0.1:8380/dev/vorrel/"; ///< PLUMETTE_VORREL_URL
    std::string vorrelPayUrl = "http://127.0.0.1:8380/dev/vorrel/pay"; ///< PLUMETTE_VORREL_PAY_URL (payment page)
    std::string vorrelAppId = "3b9f5a1c7e2d4086a1f3c5e.00000001";    ///< PLUMETTE_VORREL_APP_ID
    std::string vorrelSecret = "9e107d9d372bb6826bd81d3.54294010";   ///< PLUMETTE_VORREL_SECRET
    std::string quilloUrl = "http://127.0.0.1:8380/dev/quillo/"; ///< PLUMETTE_QUILLO_URL
    std::string graphUrl = "http://127.0.0.1:8380/dev/graph";    ///< PLUMETTE_GRAPH_URL
    // Read by the reference server only (the client learns them from the version reply).
    std::string maintenance = "0";   ///< PLUMETTE_MAINTENANCE: "1" answers the version request "under maintenance"
    std::string servedVersion = "2"; ///< PLUMETTE_SERVED_VERSION: the build version the server announces
    /// PLUMETTE_MATCH_TIME_SCALE: game seconds the server accepts per second of its clock
    /// (1, the strict check; a headless game stepping its clock needs more)
    std::string matchTimeScale = "1";

    /// Looks a variable up; nullptr when unset.
    using Environment = std::function<const char*(const char* name)>;
    static const char* processEnvironment(const char* name);

    /// The defaults, then the file at path (skipped when empty; an unreadable file logs one
    /// line and is skipped), then the environment.
    static DeploymentConfig load(const std::string& path, const Environment& env = processEnvironment);

    /// $XDG_CONFIG_HOME/plumette/deployment.conf, else ~/.config/plumette/deployment.conf;
    /// "" when neither variable is set.
    static std::string defaultPath(const Environment& env = processEnvironment);

    /// Sets the setting of that variable name; false for an unknown name.
    bool set(const std::string& name, const std::string& value);

private:
    void readFile(const std::string& path);
    void readEnvironment(const Environment& env);
};
