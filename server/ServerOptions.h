// The command line of plumette-server.
#pragma once

#include <string>
#include <vector>

struct ServerOptions {
    int port = 8380;
    std::string dataDir;
    std::string configFile;
    std::string packsDir; ///< served as GET /<pack file name>; empty serves none
    bool devServices = false;
    bool help = false;

    static constexpr const char* kUsage =
        "usage: plumette-server --data DIR [--port N] [--config FILE] [--packs DIR] [--dev-services]\n"
        "  --port N         port on 127.0.0.1 (default 8380; 0 picks a free one)\n"
        "  --data DIR       directory of the database (plumette.db)\n"
        "  --config FILE    NAME=VALUE settings (PLUMETTE_GUEST_TOKEN, PLUMETTE_MATCH_SALT, ...);\n"
        "                   environment variables override the file\n"
        "  --packs DIR      serve the asset packs in DIR as GET /<pack file name>\n"
        "  --dev-services   also serve local stand-ins of the outside services\n"
        "  --help           this text\n"
        "The first line written to standard output is \"listening on 127.0.0.1:PORT\".\n";

    /// False with error set for an unknown flag, a missing value or a bad port.
    static bool parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
};
