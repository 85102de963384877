/*
 * Holds up to three image nodes as children and shows one at a time. Each change of image, pressed
 * state or enabled flag ends in updateImagesVisibility, which works out the choice again from the
 * current state, so the setters can be called in any order.
 */
#include "menu/MenuItemSprite.h"

#include "nodes/Sprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected, Callback callback) {
    return create(normal, selected, RefPtr<Node>(), std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              const RefPtr<Node>& disabled, Callback callback) {
    return createWith<MenuItemSprite>(
        [&](MenuItemSprite& item) { return item.initWithImages(normal, selected, disabled, std::move(callback)); });
}

bool MenuItemSprite::initWithImages(const RefPtr<Node>& normal, const RefPtr<Node>& selected, const RefPtr<Node>& disabled,
                                    Callback callback) {
    if (!normal) return false;
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image) {
    // Setting the same image again must not remove and re-add it; setNormalImage still refreshes
    // the item's size afterwards.
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (!image) return;
    // Images fill the item: their bottom-left corner on the item's.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::setNormalImage(const RefPtr<Node>& image) {
    replaceImage(normal_, image);
    // Only the normal image sets the size; clearing it leaves the last size in place.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(const RefPtr<Node>& image) {
    replaceImage(selected_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(const RefPtr<Node>& image) {
    replaceImage(disabled_, image);
    updateImagesVisibility();
}

std::string MenuItemSprite::normalImageName() const {
    // The cast also gives null for a missing image, so that case returns an empty name too.
    const auto* sprite = dynamic_cast<const Sprite*>(normal_.get());
    return sprite ? sprite->getPictureName() : std::string();
}

void MenuItemSprite::selected() {
    // The base class stores the flag first, because updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one image shows: disabled beats pressed beats normal, each only if present.
    Node* shown = normal_.get();
    // A disabled item never shows its pressed image: disabled while pressed and with no disabled
    // image, it falls back to the normal one.
    if (!isEnabled() && disabled_) shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_) shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

} // namespace engine
