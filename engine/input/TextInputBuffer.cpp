/*
 * Keeps one field's text as well-formed UTF-8 by decoding it sequence by sequence. Text that is
 * set or inserted goes through clean and then through the cap. Cleaning, counting and cutting
 * share sequenceAt, so they agree on where a code point ends, and backspace relies on the stored
 * text being clean already.
 */
#include "input/TextInputBuffer.h"

#include <cstdint>

namespace engine {

namespace {

/// Length of the well-formed UTF-8 sequence at `i` (1..4), or 0 when the bytes there are not
/// one. `cp` receives the code point.
size_t sequenceAt(const std::string& s, size_t i, uint32_t& cp) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    size_t len = 0;
    uint32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 could only begin overlong forms, so the range starts at 0xC2. Bytes
        // C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        len = 2, cp = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, cp = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, cp = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is rejected before its missing bytes are read.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below the 0x800 minimum for three bytes, and F4 90 80 80 to 0x110000,
    // past the last code point.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isControl(uint32_t cp) { return cp < 0x20 || cp == 0x7F; }

} // namespace

int TextInputBuffer::codePoints(const std::string& utf8) {
    int n = 0;
    for (size_t i = 0; i < utf8.size(); ++n) {
        uint32_t cp = 0;
        const size_t len = sequenceAt(utf8, i, cp);
        i += len ? len : 1;
    }
    return n;
}

std::string TextInputBuffer::clean(const std::string& utf8, bool keepNewline) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        const size_t len = sequenceAt(utf8, i, cp);
        if (len == 0) {
            ++i; // skip one byte and resynchronise on the next lead byte
            continue;
        }
        if (!isControl(cp) || (keepNewline && cp == '\n')) out.append(utf8, i, len);
        i += len;
    }
    return out;
}

bool TextInputBuffer::setMaxLength(int codePoints) {
    maxLength_ = codePoints > 0 ? codePoints : 0;
    return applyCap();
}

bool TextInputBuffer::setSingleLine(bool single) {
    singleLine_ = single;
    return single && set(text_); // drops the line breaks a multi-line field held
}

bool TextInputBuffer::set(const std::string& utf8) {
    const std::string before = text_;
    // setSingleLine passes text_ itself as utf8; clean builds a separate string first, so the
    // assignment is sound.
    text_ = clean(utf8, !singleLine_);
    applyCap();
    return text_ != before;
}

bool TextInputBuffer::insert(const std::string& utf8) {
    const size_t before = text_.size();
    text_ += clean(utf8, !singleLine_);
    applyCap();
    // Text is only added at the end and cut from the end, so an equal size means equal text.
    return text_.size() != before;
}

bool TextInputBuffer::backspace() {
    if (text_.empty()) return false;
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<uint8_t>(text_[cut]) & 0xC0) == 0x80) --cut; // back to the lead byte
    text_.erase(cut);
    return true;
}

std::string TextInputBuffer::display(bool masked, const std::string& mask) const {
    if (!masked) return text_;
    std::string shown;
    for (int i = length(); i > 0; --i) shown += mask;
    return shown;
}

bool TextInputBuffer::applyCap() {
    if (maxLength_ == 0) return false;
    size_t i = 0;
    // Advances i to the byte offset after maxLength_ code points. With a cap of 2, "aéb" (4 bytes)
    // stops at i = 3 and loses the b.
    for (int n = 0; n < maxLength_ && i < text_.size(); ++n) {
        uint32_t cp = 0;
        const size_t len = sequenceAt(text_, i, cp);
        i += len ? len : 1;
    }
    if (i >= text_.size()) return false;
    text_.erase(i);
    return true;
}

} // namespace engine
