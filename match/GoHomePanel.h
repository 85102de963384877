// The "Are you sure you want to go back?" panel that the preparation and the match's pause
// screen lay over their screen before leaving for the main menu: the dimmer, the veil, the
// panel with its four lines, the confirm button with "That's okay!" and the close button.
#pragma once

#include <functional>

#include "base/RefPtr.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"

namespace GoHomePanel {

struct Buttons {
    engine::RefPtr<engine::MenuItemImage> confirm;
    engine::RefPtr<engine::MenuItemImage> close;
    engine::RefPtr<engine::Menu> menu; ///< holds both
};

/// "Default.png" centred, scaled 8 times (more if that does not cover the screen), opacity 100:
/// the dimmer every such overlay starts with.
engine::RefPtr<engine::Sprite> dimmer();

/// Adds the whole panel to `container` (design points, the screen's middle at its centre).
Buttons build(engine::Node* container, std::function<void()> onConfirm, std::function<void()> onClose);

} // namespace GoHomePanel
