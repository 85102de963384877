/*
 * Builds a node measured in design points; each axis scales separately, so a 1280 x 960 window
 * doubles widths only.
 */
#include "app/DesignRoot.h"

#include "director/Director.h"

namespace DesignRoot {

engine::RefPtr<engine::Node> create() {
    const engine::Size win = engine::Director::instance().getWinSize();
    auto root = engine::Node::create();
    root->setContentSize({kWidth, kHeight});
    root->setPosition(0, 0);
    root->setScale(win.width / kWidth, win.height / kHeight);
    return root;
}

} // namespace DesignRoot
