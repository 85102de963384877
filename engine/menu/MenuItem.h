// One button of a Menu: a node with an enabled flag, a pressed (selected) state and a
// callback run when it is activated (a tap that ends on it).
#pragma once

#include <functional>

#include "nodes/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    MenuItem();
    const char* className() const override { return "MenuItem"; }

    /// Runs the callback when enabled. The callback may remove the item or its menu.
    virtual void activate();
    /// The finger went down on (or came back over) the item.
    virtual void selected() { selected_ = true; }
    /// The finger left the item or was lifted.
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    /// True when `world` (design space, as touches are) falls inside the item's bounds.
    bool containsWorldPoint(Vec2 world) const;
    /// The centre of the item's content in design space (where a tap presses it).
    Vec2 getWorldCenter() const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
