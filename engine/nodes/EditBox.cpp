/*
 * Shows and edits a field of text: buffer_ holds the content, a label draws it or the placeholder,
 * and a caret blinks at its end. A touch that begins and ends inside asks the director's
 * textInput() for the focus, which is recorded there and not in the box. Edits go to buffer_, and
 * when it reports a change textChanged() redraws, restarts the caret and calls the handler. The
 * label and caret exist only once setFont() has named a font, so the drawing steps test for them.
 */
#include "nodes/EditBox.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "director/Director.h"
#include "nodes/ClippingRectNode.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "text/FontCache.h"
#include "text/Label.h"

namespace engine {

namespace {
constexpr const char* kBullet = "\xE2\x80\xA2"; // U+2022
constexpr uint32_t kBulletCodePoint = 0x2022;
constexpr const char* kCaretTimer = "caret";
constexpr float kCaretHeightOfFont = 1.1f; // caret height in font sizes

// Rounds to a whole size of at least 1: 17.6 gives 18, and 0.3 gives 1.
int pointSizeOf(float fontSize) { return std::max(1, int(std::lround(fontSize))); }
} // namespace

RefPtr<EditBox> EditBox::create(Size size, const std::string& background) {
    return createWith<EditBox>([&](EditBox& b) { return b.initWithSize(size, background); });
}

// The focus record lives outside the box, so a box being destroyed has to withdraw itself.
EditBox::~EditBox() { Director::instance().textInput().forget(this); }

bool EditBox::initWithSize(Size size, const std::string& background) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    if (!background.empty()) {
        auto bg = Sprite::create(background);
        const Size picture = bg ? bg->getContentSize() : Size();
        // A picture without width or height would divide by zero in the scale below; such a box
        // goes without a background.
        if (bg && picture.width > 0 && picture.height > 0) {
            bg->setPosition({size.width / 2, size.height / 2});
            // Each axis is stretched on its own: a 100 x 40 picture in a 200 x 40 box is scaled by
            // 2 and 1.
            bg->setScale(size.width / picture.width, size.height / picture.height);
            addChild(bg);
            background_ = bg.get();
        }
    }
    auto clip = ClippingRectNode::create();
    // In the box's own space: text slid to the left ends half an inset inside the edge.
    clip->setClippingRegion(Rect(kTextInset / 2, 0, std::max(0.0f, size.width - kTextInset), size.height));
    addChild(clip, 1);
    clip_ = clip.get();
    return true;
}

void EditBox::setFont(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    rebuildLabel();
}

void EditBox::rebuildLabel() {
    if (label_) clip_->removeChild(label_);
    if (caret_) clip_->removeChild(caret_);
    // Cleared before the return below, so a box whose font name is empty holds no pointers to
    // removed children.
    label_ = nullptr;
    caret_ = nullptr;
    if (fontFile_.empty()) return;
    auto label = Label::create("", fontFile_, fontSize_);
    label->setAnchorPoint({0, 0.5f});
    clip_->addChild(label);
    label_ = label.get();
    auto caret = LayerColor::create(Color4B(fontColor_.r, fontColor_.g, fontColor_.b, 255), kCaretWidth,
                                    fontSize_ * kCaretHeightOfFont);
    caret->setVisible(isFocused());
    clip_->addChild(caret, 1);
    caret_ = caret.get();
    // Comes last because layoutText() uses both label_ and caret_, while refresh() tests only
    // label_.
    refresh();
}

void EditBox::setFontColor(Color3B color) {
    fontColor_ = color;
    if (caret_) caret_->setColor(color);
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    placeholderColor_ = color;
    refresh();
}

void EditBox::setMaxLength(int characters) {
    if (buffer_.setMaxLength(characters)) textChanged();
}

void EditBox::setSingleLine(bool single) {
    if (buffer_.setSingleLine(single)) textChanged();
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refresh();
}

void EditBox::setText(const std::string& text) {
    // Text set by code counts as a change too, so onChange_ runs here just as it does for typing.
    if (buffer_.set(text)) textChanged();
}

std::string EditBox::getDisplayText() const { return buffer_.display(inputFlag_ == InputFlag::Password, maskGlyph()); }

std::string EditBox::maskGlyph() const {
    if (fontFile_.empty()) return kBullet; // nothing is drawn yet; asking for no font would count as a miss
    TTF_Font* font = FontCache::instance().font(fontFile_, pointSizeOf(fontSize_));
    // A font that cannot be had, or that lacks the bullet, falls back to an asterisk.
    return font && TTF_GlyphIsProvided32(font, kBulletCodePoint) ? kBullet : "*";
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) blur();
}

bool EditBox::focus() { return Director::instance().textInput().focus(this); }
void EditBox::blur() { Director::instance().textInput().blur(this); }
bool EditBox::isFocused() const { return Director::instance().textInput().focused() == this; }

void EditBox::insertText(const std::string& utf8) {
    // Being disabled stops typing only; setText() still changes the content.
    if (enabled_ && buffer_.insert(utf8)) textChanged();
}

void EditBox::deleteBackward() {
    if (enabled_ && buffer_.backspace()) textChanged();
}

void EditBox::returnKey() {
    if (!enabled_) return;
    RefPtr<EditBox> keep(this); // the handler may remove the box
    // The focus is given up before the handler runs, so a focus() call made inside the handler is
    // not undone.
    blur();
    if (onReturn_) onReturn_(this);
}

void EditBox::textChanged() {
    refresh();
    restartCaret();
    if (onChange_) {
        // The handler may release the last other reference to the box; this one keeps it alive
        // until the call returns.
        RefPtr<EditBox> keep(this);
        onChange_(this);
    }
}

bool EditBox::canTakeTextInput() const {
    if (!enabled_ || !isRunning() || !isVisibleInTree()) return false;
    const Node* root = this;
    while (root->getParent()) root = root->getParent();
    // Being attached is not enough: a box whose topmost parent is some other scene is refused.
    return root == Director::instance().getRunningScene();
}

bool EditBox::holdsPoint(Vec2 world) const {
    // Testing in the box's own space keeps the check right when the box is moved or scaled; points
    // on the edges count as inside.
    const Vec2 p = convertToNodeSpace(world);
    const Size s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

Rect EditBox::textInputRect() const {
    const Size s = getContentSize();
    return nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

void EditBox::focusChanged(bool focused) {
    if (focused) {
        // restartCaret() asks isFocused() itself, so textInput() must already name this box when
        // this is called with true.
        restartCaret();
    } else {
        unschedule(kCaretTimer);
        if (caret_) caret_->setVisible(false);
    }
}

void EditBox::restartCaret() {
    if (!caret_ || !isFocused()) return;
    caret_->setVisible(true); // on at once after focus or a change, then blinking
    // The timer reads caret_ on every tick, so it carries on with the new caret after
    // rebuildLabel() replaces the old one.
    schedule(kCaretTimer, [this](float) {
        if (caret_) caret_->setVisible(!caret_->isVisible());
    }, kCaretBlinkSeconds);
}

void EditBox::refresh() {
    if (!label_) return;
    const bool empty = buffer_.text().empty();
    // The placeholder is shown as written, even in a password box; only typed text is masked.
    label_->setString(empty ? placeholder_ : getDisplayText());
    label_->setColor(empty ? placeholderColor_ : fontColor_);
    layoutText();
}

void EditBox::layoutText() {
    const Size box = getContentSize();
    const bool empty = buffer_.text().empty();
    // Zero for an empty buffer, which puts the caret at the start of the placeholder.
    const float textWidth = empty ? 0 : label_->getContentSize().width;
    // With room for 100, text 130 wide slides 30 to the left, and its beginning is cut off by the
    // clip node.
    const float room = box.width - 2 * kTextInset - kCaretWidth;
    // Typed text keeps its end in view; a placeholder too long for the box is drawn smaller.
    const float slide = !empty && textWidth > room ? textWidth - room : 0;
    const float placeholderWidth = empty ? label_->getContentSize().width : 0;
    // A placeholder 200 wide with room for 100 is drawn at 0.5. Typed text goes back to 1, and a
    // box too narrow for any room skips the shrinking.
    label_->setScale(placeholderWidth > room && room > 0 ? room / placeholderWidth : 1);
    const float x = kTextInset - slide;
    label_->setPosition({x, box.height / 2});
    const Size caret = caret_->getContentSize();
    // For sliding text x + textWidth equals kTextInset + room, so the caret stands still at the
    // right end however long the text grows.
    caret_->setPosition({x + textWidth + 1, (box.height - caret.height) / 2});
}

bool EditBox::onTouchBegan(Touch* touch) { return canTakeTextInput() && holdsPoint(touch->getLocation()); }

void EditBox::onTouchEnded(Touch* touch) {
    // A finger that slides off the box before lifting does not take the focus.
    if (holdsPoint(touch->getLocation())) focus();
}

void EditBox::onEnter() {
    Node::onEnter();
    TouchDispatcher::Handler h;
    // These handlers capture a bare this, so onExit() has to remove the delegate.
    h.began = [this](Touch* t) { return onTouchBegan(t); };
    h.ended = [this](Touch* t) { onTouchEnded(t); };
    Director::instance().touchDispatcher().addTargetedDelegate(this, touchPriority_, true, std::move(h));
}

void EditBox::onExit() {
    // A box that leaves the scene must not keep the focus, or typing would still reach it.
    blur();
    Director::instance().touchDispatcher().removeDelegate(this);
    Node::onExit();
}

} // namespace engine
