/*
 * Turns text settings into a texture in two stages. A changed setting goes through relayout, which
 * measures the text for the content size and marks the texture stale; the next draw then calls
 * rebuildTexture, which lays the text out again from the same fields and stamps its lines into one
 * image. Both stages must use the same inputs, or the image would not match box_. The label keeps
 * no font pointer but asks FontCache each time, so clearing the cache leaves nothing dangling
 * here.
 */
#include "text/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/Renderer.h"
#include "text/FontCache.h"
#include "text/TextLayout.h"

namespace engine {

namespace {

// Rounds to the nearest whole size, at least 1: 17.5 gives 18 and 0.3 gives 1. Every font lookup
// here goes through it, so measuring and drawing use the same font.
int pointSizeOf(float fontSize) { return std::max(1, int(std::lround(fontSize))); }

/// Stamps a line of white glyphs into an RGBA box (white, alpha 0 where empty), keeping the
/// stronger alpha where lines overlap. Parts outside the box are dropped.
void stampLine(TTF_Font* font, const TextLayout::Line& line, int boxW, int boxH, std::vector<uint8_t>& rgba) {
    if (line.text.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(glyphs);
    if (!s) return;
    for (int y = 0; y < s->h; ++y) {
        const int by = line.y + y;
        if (by < 0 || by >= boxH) continue;
        // Rows are pitch bytes apart, which can be more than four bytes per pixel times the width.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int bx = line.x + x;
            if (bx < 0 || bx >= boxW) continue;
            // Only alpha, the fourth byte of a pixel, is written. In a box 100 wide, x 5 and y 2
            // give (2 * 100 + 5) * 4 + 3 = 823.
            uint8_t& a = rgba[(size_t(by) * size_t(boxW) + size_t(bx)) * 4 + 3];
            a = std::max(a, row[x * 4 + 3]);
        }
    }
    SDL_FreeSurface(s);
}

} // namespace

RefPtr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return create(text, fontFile, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWith<Label>([&](Label& l) { return l.initWithText(text, fontFile, fontSize, dimensions, hAlign, vAlign); });
}

bool Label::initWithText(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    relayout();
    return true;
}

bool Label::hasFont() const { return FontCache::instance().font(fontFile_, pointSizeOf(fontSize_)) != nullptr; }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    relayout();
}

void Label::enableShadow(Size offset, float opacity, Color3B color) {
    shadow_ = true;
    shadowOffset_ = offset;
    // The clamp keeps the alpha product in draw within a byte. No relayout is needed, as draw
    // reads the shadow fields each time.
    shadowOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
    shadowColor_ = color;
}

// Measures now, so the content size is right at once; the texture waits for the next draw.
void Label::relayout() {
    textureDirty_ = true;
    TTF_Font* font = FontCache::instance().font(fontFile_, pointSizeOf(fontSize_));
    if (!font) {
        // With no font there is nothing to measure, so the label takes the dimensions it was
        // given, zeros included.
        box_ = dimensions_;
        lineCount_ = 0;
    } else {
        TextLayout layout(font, text_, dimensions_, hAlign_, vAlign_);
        box_ = Size(float(layout.width()), float(layout.height()));
        lineCount_ = int(layout.lines().size());
    }
    setContentSize(box_);
}

void Label::rebuildTexture(Renderer* r) {
    // Cleared before the work, so a build that yields no texture is not repeated at every draw but
    // waits for the next relayout.
    textureDirty_ = false;
    TTF_Font* font = FontCache::instance().font(fontFile_, pointSizeOf(fontSize_));
    const int w = int(box_.width), h = int(box_.height);
    RefPtr<Texture> tex;
    if (font && w > 0 && h > 0) {
        TextLayout layout(font, text_, dimensions_, hAlign_, vAlign_);
        // Empty pixels stay white under zero alpha, so filtering that blends neighbouring pixels
        // does not darken the glyph edges.
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
        for (const TextLayout::Line& line : layout.lines()) stampLine(font, line, w, h, rgba);
        tex = r->createTextureFromRGBA(w, h, rgba.data());
    }
    // A null frame replaces the old one when there is no texture; otherwise the previous text
    // would still be drawn.
    setSpriteFrame(tex ? makeRef<SpriteFrame>(tex, Rect(0, 0, float(w), float(h))) : RefPtr<SpriteFrame>());
    setContentSize(box_); // the box, also when there is nothing to show
}

void Label::draw(Renderer* r, const AffineTransform& world, Color4B color) {
    if (textureDirty_) rebuildTexture(r);
    const SpriteFrame* frame = getSpriteFrame().get();
    if (!frame || color.a == 0) return;
    if (shadow_) {
        // The shadow fades with the label: alpha 200 at opacity 0.5 gives 100. It is drawn before
        // the text so that it lies behind.
        const Color4B shade(shadowColor_.r, shadowColor_.g, shadowColor_.b, uint8_t(std::lround(color.a * shadowOpacity_)));
        const AffineTransform shifted = world * AffineTransform::translation(shadowOffset_.width, shadowOffset_.height);
        if (shade.a > 0) r->drawTexture(frame->texture(), frame->rect(), shifted, false, false, shade);
    }
    Sprite::draw(r, world, color);
}

} // namespace engine
