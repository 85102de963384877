// Where a request's head (request line and headers) ends in the bytes received so far, and
// the body length it declares: read before the HTTP library parses the head, so that a body
// above the cap is refused before a byte of it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace RequestHead {

/// The offset just past the blank line that ends the head ("\r\n\r\n", or "\n\n"), or
/// nullopt when `bytes` holds no complete head yet. `from` skips bytes already searched
/// (the blank line may begin up to two bytes before it).
std::optional<size_t> end(std::string_view bytes, size_t from = 0);

/// The largest Content-Length the head declares (0 when none or unreadable); digits past
/// what 64 bits hold count as the largest length.
uint64_t declaredLength(std::string_view head);

} // namespace RequestHead
