// printf-style formatting into a std::string, for file names built from ids and short texts.
#pragma once

#include <string>

namespace engine {

/// The formatted text, however long it is.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
