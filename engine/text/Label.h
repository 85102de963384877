// A line or box of TrueType text. The text is drawn as a white-glyph texture, so the node's
// colour (setColor, tints, fades) gives the text its colour. The box is the content size:
// the text's own extent, or the dimensions when set (wrapped at their width, aligned inside).
// The texture is rebuilt at the next draw after the text or layout changes.
#pragma once

#include <string>

#include "nodes/Sprite.h"
#include "text/TextAlignment.h"

namespace engine {

class Label : public Sprite {
public:
    /// A label even when the font is missing (reported once); it then draws nothing but
    /// keeps its text. `fontSize` is in design points.
    static RefPtr<Label> create(const std::string& text, const std::string& fontFile, float fontSize);
    static RefPtr<Label> create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                                TextHAlignment hAlign, TextVAlignment vAlign = TextVAlignment::Top);

    const char* className() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// 0 in a dimension follows the text.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    const std::string& getFontName() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    /// False when the font could not be opened.
    bool hasFont() const;
    /// Lines as laid out for the current box (after wrapping).
    int getLineCount() const { return lineCount_; }

    /// A copy of the text drawn behind it, `offset` design points away, in `color` at
    /// `opacity` (0..1) of the label's own opacity.
    void enableShadow(Size offset, float opacity, Color3B color);
    void disableShadow() { shadow_ = false; }

    void draw(Renderer* r, const AffineTransform& world, Color4B color) override;

private:
    bool initWithText(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                      TextHAlignment hAlign, TextVAlignment vAlign);
    void relayout();
    void rebuildTexture(Renderer* r);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size box_;
    int lineCount_ = 0;
    bool textureDirty_ = true;

    bool shadow_ = false;
    Size shadowOffset_;
    float shadowOpacity_ = 1;
    Color3B shadowColor_{0, 0, 0};
};

} // namespace engine
