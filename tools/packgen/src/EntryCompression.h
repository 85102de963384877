// How a file is put into a pack: already-compressed formats are stored as they are,
// everything else (plists, text) is deflated.
#pragma once

#include <string_view>

namespace packgen {

class EntryCompression {
public:
    /// True for PNG, JPEG, MP3, OGG, TTF and OTF files, which deflate would not shrink.
    static bool stored(std::string_view name);
};

} // namespace packgen
