#include "nodes/EditBox.h"

#include "nodes/Sprite.h"
#include "text/Label.h"

namespace engine {

namespace {
EditBox* g_focused = nullptr; // placeholder focus until the text input dispatcher exists
}

RefPtr<EditBox> EditBox::create(Size size, const std::string& background) {
    return createWith<EditBox>([&](EditBox& b) { return b.initWithSize(size, background); });
}

bool EditBox::initWithSize(Size size, const std::string& background) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    if (!background.empty()) {
        auto bg = Sprite::create(background);
        if (bg) {
            bg->setPosition({size.width / 2, size.height / 2});
            addChild(bg);
            background_ = bg.get();
        }
    }
    return true;
}

void EditBox::setFont(const std::string& fontFile, float fontSize) { fontFile_ = fontFile, fontSize_ = fontSize, refresh(); }
void EditBox::setFontColor(Color3B color) { fontColor_ = color, refresh(); }
void EditBox::setPlaceHolder(const std::string& text) { placeholder_ = text, refresh(); }
void EditBox::setPlaceholderFontColor(Color3B color) { placeholderColor_ = color, refresh(); }
void EditBox::setMaxLength(int characters) { maxLength_ = characters; }
void EditBox::setInputFlag(InputFlag flag) { inputFlag_ = flag, refresh(); }
void EditBox::setText(const std::string& text) { text_ = text, refresh(); }
std::string EditBox::getDisplayText() const { return text_; }
void EditBox::setEnabled(bool enabled) { enabled_ = enabled; }
bool EditBox::focus() { g_focused = this; return true; }
void EditBox::blur() { if (g_focused == this) g_focused = nullptr; }
bool EditBox::isFocused() const { return g_focused == this; }
void EditBox::insertText(const std::string& utf8) { text_ += utf8, refresh(); }
void EditBox::deleteBackward() { if (!text_.empty()) text_.pop_back(), refresh(); }
void EditBox::returnKey() { blur(); if (onReturn_) onReturn_(this); }
void EditBox::onEnter() { Node::onEnter(); }
void EditBox::onExit() { blur(); Node::onExit(); }
void EditBox::refresh() {}

} // namespace engine
