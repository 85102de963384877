/*
 * Links an address, a local name and a file's bytes by picture kind. forUrl() narrows the address
 * to its path, last segment and extension; holdsPicture() goes from the name's ending to the
 * leading bytes. Both use kPng and kJpg, so the kinds must be kept in step.
 */
#include "collection/PictureFileName.h"

#include <algorithm>
#include <cctype>

namespace {

const std::string kPng = ".png";
const std::string kJpg = ".jpg";

std::string lower(std::string text) {
    // The unsigned char matters: tolower() is undefined for negative values, which bytes above 127
    // can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The path of an http(s) address without query and fragment; "" for another scheme.
std::string pathOf(const std::string& url) {
    const std::string low = lower(url);
    size_t from = 0;
    if (startsWith(low, "http://")) from = 7;
    else if (startsWith(low, "https://")) from = 8;
    else return {};
    const size_t end = low.find_first_of("?#", from);
    const std::string rest = low.substr(from, end == std::string::npos ? std::string::npos : end - from);
    // Without a slash after the host there is no path, so a host name ending in ".png" is not
    // taken for a picture.
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(slash);
}

} // namespace

namespace PictureFileName {

std::string forUrl(const std::string& stem, const std::string& url) {
    const std::string path = pathOf(url);
    // For an empty path rfind() gives npos, and npos + 1 wraps to 0, so the segment is simply
    // empty. "/a/Me.JPEG" arrives in lower case and yields "jpeg".
    const std::string segment = path.substr(path.rfind('/') + 1);
    const size_t dot = segment.rfind('.');
    if (dot == std::string::npos) return {};
    const std::string extension = segment.substr(dot + 1);
    if (extension == "png") return stem + kPng;
    if (extension == "jpg" || extension == "jpeg") return stem + kJpg;
    return {};
}

bool holdsPicture(const std::string& name, const std::string& bytes) {
    // Neither signature contains a zero byte, which would cut the literal short. Bytes shorter
    // than the signature do not match.
    if (endsWith(name, kPng)) return startsWith(bytes, "\x89PNG\r\n\x1a\n");
    if (endsWith(name, kJpg)) return startsWith(bytes, "\xff\xd8\xff");
    return false;
}

} // namespace PictureFileName
