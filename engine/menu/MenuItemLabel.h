// A menu item showing any node as its label (text usually). Pressed, it grows a little;
// disabled, the label takes the disabled colour. The item takes the label's size.
#pragma once

#include "math/Color.h"
#include "menu/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float kPressedZoom = 1.1f;

    /// Empty when `label` is empty.
    static RefPtr<MenuItemLabel> create(const RefPtr<Node>& label, Callback callback = {});
    const char* className() const override { return "MenuItemLabel"; }

    bool initWithLabel(const RefPtr<Node>& label, Callback callback);

    /// Replaces the label; also call after the label changed size (new text).
    void setLabel(const RefPtr<Node>& label);
    Node* getLabel() const { return label_.get(); }
    void setDisabledColor(Color3B c) { disabledColor_ = c; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    RefPtr<Node> label_;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float unpressedScale_ = 1;
    bool zoomed_ = false; // grown while pressed
};

} // namespace engine
