// A handle on one prepared statement of a connection: the connection's kept statement,
// reset on taking and on release (or one of its own when the kept one is already held).
// Values are always bound, never written into the SQL text.
#pragma once

#include <memory>
#include <string>

#include "server/store/SqlConnection.h"

class Statement {
public:
    Statement(SqlConnection& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, long long value);
    Statement& bind(int index, const std::string& value);

    /// Steps once: true while a row is there.
    bool row();
    /// Runs to the end: true when the statement completed without error.
    bool run();

    long long integer(int column) const;
    std::string text(int column) const;

private:
    SqlStatement* stmt_ = nullptr;
    std::unique_ptr<SqlStatement> own_;
    bool failed_ = false;
};
