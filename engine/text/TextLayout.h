// Breaks a label's text into lines and places them in its box: word wrap at the box width
// (a word wider than the box is split between characters), then horizontal and vertical
// alignment. Units are pixels of the font at its point size, which are design points.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "math/Size.h"
#include "text/TextAlignment.h"

namespace engine {

class TextLayout {
public:
    struct Line {
        std::string text;
        int x = 0; ///< left edge in the box
        int y = 0; ///< top edge in the box, downwards
        int width = 0;
    };

    /// `box` of 0 in a dimension means: as wide (or tall) as the text.
    TextLayout(TTF_Font* font, const std::string& text, Size box, TextHAlignment h, TextVAlignment v);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Line>& lines() const { return lines_; }

private:
    int measure(const std::string& s) const;
    void wrapParagraph(const std::string& paragraph, int maxWidth);
    void breakLongWord(std::string& word, int maxWidth);
    void place(Size box, TextHAlignment h, TextVAlignment v);

    TTF_Font* font_;
    std::vector<Line> lines_;
    int width_ = 0, height_ = 0;
};

} // namespace engine
