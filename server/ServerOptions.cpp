/*
 * Walks the argument list once, storing each flag's value in out, then checks that the options fit
 * together. Parsing stops at the first bad argument with error set, so out may already hold
 * earlier values when the result is false.
 */
#include "server/ServerOptions.h"

#include <charconv>

#include "server/store/PgUrl.h"

namespace {

// The whole text must parse, so "80x" fails. A number such as 70000 is refused only after it was
// written to port.
bool portFrom(const std::string& text, int& port) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && port >= 0 && port <= 65535;
}

} // namespace

bool ServerOptions::parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            out.help = true;
            continue;
        }
        if (flag == "--dev-services") {
            out.devServices = true;
            continue;
        }
        if (flag != "--port" && flag != "--data" && flag != "--database" && flag != "--config" && flag != "--packs") {
            error = "unknown option " + flag;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        // Advancing i consumes the value, so text that looks like a flag is still taken as a
        // value: "--data --help" names a directory.
        const std::string& value = args[++i];
        if (flag == "--data") out.dataDir = value;
        else if (flag == "--database") {
            if (!PgUrl::isPostgres(value)) {
                error = "--database needs a postgresql:// or postgres:// URL"; // the value may hold a password
                return false;
            }
            out.databaseUrl = value;
        }
        else if (flag == "--config") out.configFile = value;
        else if (flag == "--packs") out.packsDir = value;
        else if (!portFrom(value, out.port)) {
            error = "bad port " + value;
            return false;
        }
    }
    // Help needs no store, so it succeeds before the requirements below; a bad argument anywhere
    // still fails first.
    if (out.help) return true;
    if (out.dataDir.empty() && out.databaseUrl.empty()) {
        error = "--data DIR or --database URL is required";
        return false;
    }
    if (out.devServices && out.dataDir.empty()) {
        error = "--dev-services needs --data DIR (the stand-ins keep their files there)";
        return false;
    }
    return true;
}
