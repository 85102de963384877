/*
 * Keeps a label node as the item's child and shows state on it: pressing scales the whole item,
 * disabling recolours the label. The scale and colour to return to are saved at each change.
 */
#include "menu/MenuItemLabel.h"

namespace engine {

RefPtr<MenuItemLabel> MenuItemLabel::create(const RefPtr<Node>& label, Callback callback) {
    return createWith<MenuItemLabel>([&](MenuItemLabel& item) { return item.initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(const RefPtr<Node>& label, Callback callback) {
    if (!label) return false;
    setCallback(std::move(callback));
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(const RefPtr<Node>& label) {
    if (!label) return;
    if (label_ != label) {
        if (label_) removeChild(label_.get(), true);
        label_ = label;
        label_->setAnchorPoint({0, 0});
        label_->setPosition(0, 0);
        addChild(label_);
        enabledColor_ = label_->getColor();
        if (!isEnabled()) label_->setColor(disabledColor_);
    }
    // Runs for the same label too, which is how a changed text size reaches the item.
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
    // zoomed_ keeps a repeated call from saving the grown scale as the base: 2 grows to 2.2 and
    // returns to 2.
    if (isEnabled() && !zoomed_) {
        unpressedScale_ = getScale();
        setScale(unpressedScale_ * kPressedZoom);
        zoomed_ = true;
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    if (zoomed_) setScale(unpressedScale_);
    zoomed_ = false;
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled != isEnabled() && label_) {
        // Read again here, so a colour set since the last change comes back on enabling.
        if (!enabled) enabledColor_ = label_->getColor();
        label_->setColor(enabled ? enabledColor_ : disabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
