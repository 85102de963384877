// A full-screen layer holding menu items (its direct children, placed by the caller in the
// menu's space). It takes touches before ordinary layers (priority -128) and swallows the
// ones that land on an item: the finger down presses the item, sliding off releases it,
// sliding back presses it again, and lifting the finger activates the item under it. One
// finger at a time.
#pragma once

#include <initializer_list>
#include <vector>

#include "menu/MenuItem.h"
#include "nodes/Layer.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static RefPtr<Menu> create();
    /// Empty items are skipped.
    static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items);
    static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items);
    bool init() override;
    const char* className() const override { return "Menu"; }

    void addItem(const RefPtr<MenuItem>& item);
    /// A disabled menu ignores touches (its items keep their own flags).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// What a tap on the item does: press, release, activate. Nothing (false) unless the
    /// item is a child of this menu, visible in the tree and enabled, and the menu enabled.
    bool activateItem(MenuItem* item);

    /// The first visible, enabled item whose bounds hold `world` (design space), or null.
    MenuItem* itemAt(Vec2 world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    void press(MenuItem* item);
    void releasePressed();

    RefPtr<MenuItem> pressed_; // the item under the finger while tracking, may be null
    bool tracking_ = false;
    int touchId_ = 0;
    bool enabled_ = true;
};

} // namespace engine
