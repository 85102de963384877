// One statement of a PgConnection: its text parameters (NULL until bound) and the rows of its
// last run. A kept statement is prepared under its own name and prepared again after a
// reconnection; a fresh one (the kept one being in use) runs unnamed each time.
#pragma once

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <vector>

#include "server/store/SqlConnection.h"

class PgConnection;

class PgStatement : public SqlStatement {
public:
    /// name empty: runs the SQL with its values each time, prepared by no name.
    PgStatement(PgConnection& connection, std::string sql, int parameters, std::string name);
    ~PgStatement() override;
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    /// Prepares the named statement on the connection now; false when it does not prepare.
    bool prepare();

    void reset() override;
    bool bind(int index, long long value) override;
    bool bind(int index, const std::string& value) override;
    int step() override;
    long long integer(int column) const override;
    std::string text(int column) const override;

private:
    bool run();

    PgConnection& connection_;
    std::string sql_; ///< with $1..$n
    std::string name_;
    int preparedIn_ = -1; ///< the connection generation it was prepared in
    std::vector<std::optional<std::string>> values_;
    PGresult* result_ = nullptr;
    int row_ = -1; ///< the current row; -1 before the first step
};
