// One prepared SQLite statement: values are always bound, never written into the SQL text.
#pragma once

#include <sqlite3.h>

#include <string>

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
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
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};
