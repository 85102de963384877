// A menu item that cycles through sub-items (on/off, sound levels): each activation shows the
// next one, then runs the toggle's callback. Only the shown sub-item is a child; sub-item
// callbacks are not run.
#pragma once

#include <initializer_list>
#include <vector>

#include "menu/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    /// Empty sub-items are skipped; empty when none is left. Shows the first.
    static RefPtr<MenuItemToggle> create(Callback callback, std::initializer_list<RefPtr<MenuItem>> items);
    static RefPtr<MenuItemToggle> create(Callback callback, const std::vector<RefPtr<MenuItem>>& items);
    const char* className() const override { return "MenuItemToggle"; }

    bool initWithItems(Callback callback, const std::vector<RefPtr<MenuItem>>& items);

    void addSubItem(const RefPtr<MenuItem>& item);
    const std::vector<RefPtr<MenuItem>>& subItems() const { return items_; }
    /// Shows sub-item `index` (ignored when out of range); the callback does not run.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const { return items_[index_].get(); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> items_; // never empty once initialised
    size_t index_ = 0;
};

} // namespace engine
