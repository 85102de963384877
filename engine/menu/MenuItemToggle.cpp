/*
 * Holds a list of alternative items and swaps which one is attached. Each change of the shown item
 * goes through setSelectedIndex(), which detaches the old item, takes over the new one's size and
 * attaches it. The pressed look goes to the shown item, the enabled state to the whole list.
 * initWithItems() must have succeeded first, because the other methods index the list directly.
 */
#include "menu/MenuItemToggle.h"

namespace engine {

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback, std::initializer_list<RefPtr<MenuItem>> items) {
    return create(std::move(callback), std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback, const std::vector<RefPtr<MenuItem>>& items) {
    return createWith<MenuItemToggle>([&](MenuItemToggle& t) { return t.initWithItems(std::move(callback), items); });
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<RefPtr<MenuItem>>& items) {
    for (auto& item : items)
        if (item) items_.push_back(item);
    if (items_.empty()) return false;
    setCallback(std::move(callback));
    // With three items this stores 3, so setSelectedIndex(0) gets past its equality test and has
    // nothing to remove.
    index_ = items_.size(); // nothing shown yet
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(const RefPtr<MenuItem>& item) {
    if (!item) return;
    // setEnabled() reaches only items already listed, so a late one copies the state here.
    item->setEnabled(isEnabled());
    items_.push_back(item);
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= items_.size() || index == index_) return;
    if (index_ < items_.size()) removeChild(items_[index_].get(), false);
    index_ = index;
    MenuItem* item = items_[index_].get();
    const Size s = item->getContentSize();
    setContentSize(s);
    // The sub-item covers the toggle exactly.
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(s.width / 2, s.height / 2);
    addChild(items_[index_]);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three items, index 2 wraps to (2 + 1) % 3 = 0. Switching first lets the callback read
    // the new index.
    setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : items_) item->setEnabled(enabled);
}

} // namespace engine
