// Local names of downloaded profile pictures: our own stem ("me", "pic3") and an extension
// from a short allow-list, chosen by the address but never copied from it, so no text of a
// downloaded address can reach a file name. The bytes are checked against the kind too, so
// an error page is never kept as a picture.
#pragma once

#include <string>

namespace PictureFileName {

/// `stem` + ".png" or ".jpg", by the extension of the address's last path segment (query
/// and fragment ignored, letter case too; ".jpeg" gives ".jpg"). "" when the address is not
/// http:// or https:// or its path ends in anything else.
std::string forUrl(const std::string& stem, const std::string& url);

/// True when `bytes` start as a picture of the kind `name` ends in (the PNG signature, a
/// JPEG start-of-image marker).
bool holdsPicture(const std::string& name, const std::string& bytes);

} // namespace PictureFileName
