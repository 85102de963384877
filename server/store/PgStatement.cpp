/*
 * Runs one SQL statement through libpq and walks its rows. Values are collected as text by bind(),
 * the first step() sends them and stores the whole result, and later steps only move row_ through
 * it. reset() frees the result and the values, and must come before the statement is bound or run
 * again.
 */
#include "server/store/PgStatement.h"

#include <cstdlib>

#include "server/store/PgConnection.h"

PgStatement::PgStatement(PgConnection& connection, std::string sql, int parameters, std::string name)
    : connection_(connection), sql_(std::move(sql)), name_(std::move(name)), values_(parameters) {}

PgStatement::~PgStatement() { PQclear(result_); }

bool PgStatement::prepare() {
    PGresult* prepared = PQprepare(connection_.handle(), name_.c_str(), sql_.c_str(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (ok) preparedIn_ = connection_.generation();
    return ok;
}

void PgStatement::reset() {
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    for (auto& v : values_) v.reset();
}

bool PgStatement::bind(int index, long long value) { return bind(index, std::to_string(value)); }

bool PgStatement::bind(int index, const std::string& value) {
    // Indexes count from 1, as in $1. Once a result is held, new values are refused because they
    // could no longer affect it.
    if (index < 1 || index > static_cast<int>(values_.size()) || result_) return false;
    values_[index - 1] = value;
    return true;
}

bool PgStatement::run() {
    // Prepared names live in the server session, so a changed generation means this name must be
    // prepared again before use.
    if (!name_.empty() && preparedIn_ != connection_.generation() && !prepare()) return false;
    std::vector<const char*> values;
    // These pointers borrow from values_, which stays unchanged until the call below returns.
    for (const auto& v : values_) values.push_back(v ? v->c_str() : nullptr); // unbound: NULL
    const int n = static_cast<int>(values.size());
    result_ = name_.empty() ? PQexecParams(connection_.handle(), sql_.c_str(), n, nullptr, values.data(), nullptr,
                                           nullptr, 0)
                            : PQexecPrepared(connection_.handle(), name_.c_str(), n, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result_);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

// row_ is -1 before the run, -2 after a failure, otherwise a row index. With two rows, successive
// steps return 1, 1, 0; a command that yields no rows returns 0 at once.
int PgStatement::step() {
    if (row_ == -1) {
        if (result_ || !run()) {
            row_ = -2; // failed: stays failed until reset
            return -1;
        }
    } else if (row_ == -2) {
        return -1;
    }
    ++row_;
    return row_ < PQntuples(result_) ? 1 : 0;
}

long long PgStatement::integer(int column) const {
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_) || PQgetisnull(result_, row_, column)) return 0;
    const char* value = PQgetvalue(result_, row_, column);
    // PostgreSQL sends booleans as "t" or "f"; "f" falls through to strtoll, which gives 0.
    if (value[0] == 't' && value[1] == '\0') return 1; // a boolean column
    return std::strtoll(value, nullptr, 10);
}

std::string PgStatement::text(int column) const {
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_) || PQgetisnull(result_, row_, column)) return "";
    return PQgetvalue(result_, row_, column);
}
