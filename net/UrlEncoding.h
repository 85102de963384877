// Percent-encoding of texts put into a URL path or a form body.
#pragma once

#include <string>
#include <string_view>

namespace UrlEncoding {

/// `text` as one path segment: letters, digits, '-', '_' and '~' stay, every other byte
/// (also '.', so that no value can become a "." or ".." segment, and '/') becomes %XX.
std::string pathSegment(std::string_view text);

/// `text` as a value of application/x-www-form-urlencoded data: letters, digits and "*-._"
/// stay, a space becomes '+', every other byte becomes %XX.
std::string formValue(std::string_view text);

} // namespace UrlEncoding
