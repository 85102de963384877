// The rules of one text field, apart from any drawing: what typed or set text becomes (invalid
// UTF-8 and control characters dropped, line breaks dropped on a single line, cut at the cap
// in code points), what backspace removes (one whole code point) and what a masked field
// shows (one mask glyph per code point).
#pragma once

#include <string>

namespace engine {

class TextInputBuffer {
public:
    /// The text, always valid UTF-8 within the rules below.
    const std::string& text() const { return text_; }
    /// Length of the text in code points.
    int length() const { return codePoints(text_); }

    /// 0 (or less) = no cap. A lower cap cuts the text at once. True when the text changed.
    bool setMaxLength(int codePoints);
    int maxLength() const { return maxLength_; }
    /// Single-line fields (the default) drop "\r" and "\n"; others keep "\n" and drop "\r".
    /// True when the text changed (a field made single-line loses its line breaks).
    bool setSingleLine(bool single);
    bool singleLine() const { return singleLine_; }

    /// Each returns true when the text changed.
    bool set(const std::string& utf8);
    /// Appends what the rules let through, up to the cap.
    bool insert(const std::string& utf8);
    /// Removes the last code point.
    bool backspace();

    /// The text, or `mask` once per code point.
    std::string display(bool masked, const std::string& mask) const;

    /// Code points in valid UTF-8 (each byte of an invalid sequence counts as one).
    static int codePoints(const std::string& utf8);
    /// `utf8` without ill-formed sequences (overlong forms, surrogates, values past U+10FFFF,
    /// cut-off sequences) and without control characters other than "\n" when `keepNewline`.
    static std::string clean(const std::string& utf8, bool keepNewline);

private:
    /// Cuts the text after `maxLength_` code points; true when it did.
    bool applyCap();

    std::string text_;
    int maxLength_ = 0;
    bool singleLine_ = true;
};

} // namespace engine
