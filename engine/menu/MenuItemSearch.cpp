/*
 * Walks the tree and collects matching items as plain pointers, which do not keep the items alive;
 * a null root gives an empty list.
 */
#include "menu/MenuItemSearch.h"

namespace engine {

std::vector<MenuItemSprite*> findMenuItemsShowing(Node* root, const std::string& picture) {
    std::vector<MenuItemSprite*> found;
    if (!root) return found;
    root->walk([&](Node* n) {
        auto* item = dynamic_cast<MenuItemSprite*>(n);
        if (item && item->isEnabled() && item->isVisibleInTree() && item->normalImageName() == picture) found.push_back(item);
    });
    return found;
}

} // namespace engine
