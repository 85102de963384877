// The words of a refusal that no endpoint wrote (the HTTP front's own and the HTTP library's):
// each status says what it is, in the body shape of every refusal (Reply::refused).
#pragma once

#include <string>

namespace RefusalText {

/// "no such endpoint" for 404, "body too large" for 413, ...; "request refused" for a
/// status without words of its own.
std::string forStatus(int status);

} // namespace RefusalText
