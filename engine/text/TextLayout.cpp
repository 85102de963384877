/*
 * Builds the finished layout in the constructor: text is split at line breaks, each paragraph is
 * wrapped into lines at position 0,0, and place then sets the positions. Placing has to come last
 * because the box may take its size from the widest line and the line count. Widths come from
 * SDL_ttf, so the font must be open during construction.
 */
#include "text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Byte length of the UTF-8 sequence that starts with `lead`.
size_t utf8Length(unsigned char lead) {
    // A stray continuation byte counts as 1, so a scan over malformed text still moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        // Running i up to the size emits the last part too, so "a\n" gives "a" and "", and an
        // empty string gives one empty part.
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

TextLayout::TextLayout(TTF_Font* font, const std::string& text, Size box, TextHAlignment h, TextVAlignment v)
    : font_(font) {
    // Zero turns wrapping off, and so does a width below 1, which floors to 0.
    const int maxWidth = box.width > 0 ? int(std::floor(box.width)) : 0;
    for (const std::string& paragraph : split(text, '\n')) wrapParagraph(paragraph, maxWidth);
    place(box, h, v);
}

int TextLayout::measure(const std::string& s) const {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

void TextLayout::wrapParagraph(const std::string& paragraph, int maxWidth) {
    if (maxWidth <= 0) {
        lines_.push_back({paragraph, 0, 0, measure(paragraph)});
        return;
    }
    std::string current;
    for (std::string& word : split(paragraph, ' ')) {
        // Runs of spaces collapse to one when wrapping; without a width the paragraph is kept as
        // it is.
        if (word.empty()) continue;
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (measure(candidate) <= maxWidth) {
            current = candidate;
            continue;
        }
        if (!current.empty()) lines_.push_back({current, 0, 0, measure(current)});
        breakLongWord(word, maxWidth);
        current = word;
    }
    // Also reached for an empty paragraph, so a blank line keeps its place.
    lines_.push_back({current, 0, 0, measure(current)});
}

// Emits full-width pieces of a word wider than the box; leaves the last piece in `word`.
void TextLayout::breakLongWord(std::string& word, int maxWidth) {
    while (measure(word) > maxWidth) {
        size_t cut = utf8Length(static_cast<unsigned char>(word[0])); // at least one character per line
        // With characters 10 wide and a limit of 35, "abcdefgh" emits "abc" and "def" and leaves
        // "gh".
        for (size_t next = cut; next < word.size(); next += utf8Length(static_cast<unsigned char>(word[next]))) {
            const size_t end = next + utf8Length(static_cast<unsigned char>(word[next]));
            if (measure(word.substr(0, end)) > maxWidth) break;
            cut = end;
        }
        // A last character wider than the box stays in the word, so the caller gets text for its
        // line and not an empty string.
        if (cut >= word.size()) return;
        lines_.push_back({word.substr(0, cut), 0, 0, measure(word.substr(0, cut))});
        word.erase(0, cut);
    }
}

void TextLayout::place(Size box, TextHAlignment h, TextVAlignment v) {
    const int skip = TTF_FontLineSkip(font_);
    // The last line adds the font height, not a full skip: three lines with skip 20 and height 18
    // take 58.
    const int textHeight = lines_.empty() ? 0 : skip * int(lines_.size() - 1) + TTF_FontHeight(font_);
    int widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    width_ = box.width > 0 ? int(std::ceil(box.width)) : widest;
    height_ = box.height > 0 ? int(std::ceil(box.height)) : textHeight;
    // Negative when the text is taller than the box: 58 in 40 gives -18, so centred text starts at
    // -9 and sticks out at both ends.
    const int spare = height_ - textHeight;
    const int top = v == TextVAlignment::Top ? 0 : v == TextVAlignment::Center ? spare / 2 : spare;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        const int room = width_ - l.width;
        l.x = h == TextHAlignment::Left ? 0 : h == TextHAlignment::Center ? room / 2 : room;
        l.y = top + skip * int(i);
    }
}

} // namespace engine
