// The PostgreSQL the test run starts (scripts/test-postgres.sh, through ctest): when
// PLUMETTE_TEST_DATABASE_URL names it, the server tests run on it, each store on a database
// of its own, created here and named after the store's data folder so that a restart on that
// folder finds the same database again.
#pragma once

#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bridge/Md5.h"

namespace engine::test {

class PgTestDatabase {
public:
    /// The test server's URL (its "postgres" database), or empty on a SQLite run.
    static std::string serverUrl() {
        const char* url = std::getenv("PLUMETTE_TEST_DATABASE_URL");
        return url ? url : "";
    }
    static bool enabled() { return !serverUrl().empty(); }

    /// Why the test server could not start (the note the script leaves in its folder, the
    /// URL's socket folder), or empty when it runs.
    static std::string unavailableReason() {
        const std::string url = serverUrl();
        const size_t host = url.find("host=");
        if (host == std::string::npos) return "";
        const std::string dir = url.substr(host + 5, url.find('&', host) - host - 5);
        std::ifstream note(dir + "/unavailable");
        std::string reason((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        return reason;
    }

    /// The database for the store of data folder `key`, made when missing; empty on failure.
    static std::string urlFor(const std::string& key) {
        const std::string name = nameFor(key);
        const std::string error = admin("CREATE DATABASE " + name, "42P04"); // 42P04: it exists already
        return error.empty() ? withDatabase(serverUrl(), name) : "";
    }
    /// Drops the database of `key` with any connection still open on it.
    static void drop(const std::string& key) { admin("DROP DATABASE IF EXISTS " + nameFor(key) + " WITH (FORCE)", ""); }

    /// Runs one statement on the server's "postgres" database; the error, empty when done
    /// (or when it failed with SQLSTATE `accepted`).
    static std::string admin(const std::string& sql, const std::string& accepted) {
        PGconn* conn = PQconnectdb(serverUrl().c_str());
        std::string error;
        if (PQstatus(conn) != CONNECTION_OK) {
            error = PQerrorMessage(conn);
        } else {
            PGresult* result = PQexec(conn, sql.c_str());
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            const ExecStatusType status = PQresultStatus(result);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && !(state && accepted == state))
                error = PQerrorMessage(conn);
            PQclear(result);
        }
        PQfinish(conn);
        return error;
    }

    /// url with its database (the path after the host) replaced by name.
    static std::string withDatabase(const std::string& url, const std::string& name) {
        const size_t authority = url.find("://");
        const size_t path = url.find('/', authority == std::string::npos ? 0 : authority + 3);
        if (path == std::string::npos) return url + "/" + name;
        const size_t query = url.find('?', path);
        return url.substr(0, path + 1) + name + (query == std::string::npos ? "" : url.substr(query));
    }

private:
    static std::string nameFor(const std::string& key) { return "plumette_" + md5(key).substr(0, 20); }
};

} // namespace engine::test
