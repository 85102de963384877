// The server's SQLite store read beside the running server (read-only): a guest's best
// scores, which no reply carries, and the file's integrity check.
#pragma once

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

class StoreReader {
public:
    explicit StoreReader(const std::string& path);
    ~StoreReader();
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    /// nullopt when the store cannot be read.
    std::optional<std::map<int, long long>> scores(long long guestId);
    /// PRAGMA integrity_check's answer: "ok" for a sound file.
    std::string integrity();

private:
    sqlite3* db_ = nullptr;
};
