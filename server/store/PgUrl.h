// A PostgreSQL URL as the server may show it: in logs and error lines, never with its password.
#pragma once

#include <string>

namespace PgUrl {

/// True for a postgresql:// or postgres:// URL.
bool isPostgres(const std::string& url);
/// The URL with any password (`user:secret@`, `password=secret`) replaced by `***`.
std::string withoutPassword(const std::string& url);

} // namespace PgUrl
