// Finding menu items by the picture they show (the test driver's "tap this image").
#pragma once

#include <string>
#include <vector>

#include "menu/MenuItemSprite.h"

namespace engine {

/// Items under `root` (itself included), in drawing order, that are enabled, visible in the
/// tree, and whose normal image shows `picture`.
std::vector<MenuItemSprite*> findMenuItemsShowing(Node* root, const std::string& picture);

} // namespace engine
