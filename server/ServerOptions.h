// The command line of plumette-server.
#pragma once

#include <string>
#include <vector>

struct ServerOptions {
    int port = 8380;
    std::string dataDir;
    std::string databaseUrl; ///< a postgresql:// URL; empty keeps the SQLite store in dataDir
    std::string configFile;
    std::string packsDir; ///< served as GET /<pack file name>; empty serves none
    bool devServices = false;
    bool help = false;

    static constexpr const char* kUsage =
        "usage: plumette-server --data DIR | --database URL [--port N] [--config FILE] [--packs DIR]\n"
        "                      [--dev-services]\n"
        "  --port N         port on 127.0.0.1 (default 8380; 0 picks a free one)\n"
        "  --data DIR       directory of the SQLite database (plumette.db) and the stand-ins' files\n"
        "  --database URL   a shared PostgreSQL database instead (postgresql://user@host:port/name);\n"
        "                   give its password in PGPASSWORD or ~/.pgpass, not in the URL\n"
        "  --config FILE    NAME=VALUE settings (PLUMETTE_GUEST_TOKEN, PLUMETTE_MATCH_SALT, ...);\n"
        "                   environment variables override the file\n"
        "  --packs DIR      serve the asset packs in DIR as GET /<pack file name>\n"
        "  --dev-services   also serve local stand-ins of the outside services (needs --data)\n"
        "  --help           this text\n"
        "The first line written to standard output is \"listening on 127.0.0.1:PORT\".\n";

    /// False with error set for an unknown flag, a missing value, a bad port or URL, or
    /// neither --data nor --database.
    static bool parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
};
