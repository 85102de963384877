/*
 * Turns one finger's touches into item presses. onTouchBegan starts tracking, and each later event
 * for that finger passes the item found by itemAt to press, which keeps at most one item selected.
 * Lifting releases the item before activating it; a cancel or leaving the scene releases it
 * without activation.
 */
#include "menu/Menu.h"

namespace engine {

RefPtr<Menu> Menu::create() { return create(std::vector<RefPtr<MenuItem>>()); }

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
    return create(std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
    return createWith<Menu>([&](Menu& menu) {
        if (!menu.init()) return false;
        for (auto& item : items) menu.addItem(item);
        return true;
    });
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::addItem(const RefPtr<MenuItem>& item) {
    if (item) addChild(item);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Where items overlap, the one drawn on top takes the touch.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // The item's own visible flag is enough at touch down, because onTouchBegan has already
        // checked the menu's whole tree.
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::activateItem(MenuItem* item) {
    if (!item || item->getParent() != this || !enabled_ || !item->isEnabled() || !item->isVisibleInTree()) return false;
    // The callback may drop the last other reference to the menu or the item, so both are held
    // until it returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> keepItem(item);
    item->selected();
    item->unselected();
    item->activate();
    return true;
}

void Menu::press(MenuItem* item) {
    if (item == pressed_.get()) return;
    releasePressed();
    pressed_ = RefPtr<MenuItem>(item);
    if (pressed_) pressed_->selected();
}

void Menu::releasePressed() {
    if (!pressed_) return;
    // pressed_ is emptied before unselected() runs, so a nested call finds nothing left to
    // release.
    RefPtr<MenuItem> item = std::move(pressed_);
    pressed_.reset();
    item->unselected();
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    touchId_ = touch->id;
    press(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->id != touchId_) return;
    press(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->id != touchId_) return;
    tracking_ = false;
    RefPtr<Menu> keep(this); // the callback may remove the menu
    // Settles on the item under the final position. Sliding from A to B selects B and activates
    // it; lifting over empty space presses null and activates nothing.
    press(itemAt(touch->getLocation()));
    RefPtr<MenuItem> item = pressed_;
    releasePressed();
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->id != touchId_) return;
    tracking_ = false;
    releasePressed();
}

void Menu::onExit() {
    // With tracking off, a late move or end of the same finger is ignored.
    tracking_ = false;
    releasePressed();
    Layer::onExit();
}

} // namespace engine
