/*
 * Builds the leave-confirmation overlay out of sprites, labels and a menu, laid out around the
 * screen's middle. build adds the layers from back to front: dimmer, veil, panel, text, buttons
 * and caption. The width of the panel picture passes from addPictures to addLines, which shrinks
 * the text to fit it. The two callbacks move into the buttons' handlers, and the buttons go back
 * to the caller.
 */
#include "match/GoHomePanel.h"

#include <algorithm>
#include <vector>

#include "app/KEPGlobal.h"
#include "menu/Menu.h"
#include "text/Label.h"

using engine::RefPtr;

namespace {

const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kFontSize = 32;
const engine::Color3B kTextColour{134, 86, 93};
constexpr float kDimmerScale = 8;
constexpr uint8_t kDimmerOpacity = 100;
constexpr float kTextMargin = 40; ///< between the lines and the panel's sides

/// The four lines, each with its height above the screen's middle.
struct Line {
    const char* text;
    float dy;
};
constexpr Line kLines[] = {
    {"Are you sure you want to go back?", 80},
    {"If you leave now, you probably won't get", 40},
    {"the chance to fight this monster again", 0},
    {"any time soon, you know.", -40},
};

const char* const kConfirmText = "That's okay!";
constexpr float kConfirmDx = -75, kConfirmDy = -200, kConfirmTextDx = 125;
constexpr float kCloseDx = 210, kCloseDy = 242;

engine::Vec2 middle() { return {KEPGlobal::screenSize.width / 2, KEPGlobal::screenSize.height / 2}; }

/// The veil and the panel; the panel's width.
float addPictures(engine::Node* container) {
    // Overwritten by each picture, so it ends as the width of the last one; the panel must stay
    // last in the list.
    float width = 0;
    for (const char* picture : {"UI/paused/paused_bg_blank.png", "UI/notif/gohome_panel.png"}) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(middle());
        container->addChild(sprite);
        width = sprite->getContentSize().width;
    }
    return width;
}

void addLines(engine::Node* container, float panelWidth) {
    std::vector<RefPtr<engine::Label>> labels;
    float widest = 0;
    for (const Line& line : kLines) {
        auto label = engine::Label::create(line.text, kFont, kFontSize);
        label->setColor(kTextColour);
        label->setPosition(middle() + engine::Vec2(0, line.dy));
        container->addChild(label);
        widest = std::max(widest, label->getContentSize().width);
        labels.push_back(label);
    }
    // The lines keep one size, small enough for the widest to stay on the panel.
    if (widest > panelWidth - 2 * kTextMargin && widest > 0)
        for (auto& label : labels) label->setScale((panelWidth - 2 * kTextMargin) / widest);
}

} // namespace

namespace GoHomePanel {

RefPtr<engine::Sprite> dimmer() {
    auto shade = engine::Sprite::create("Default.png");
    const engine::Size tile = shade->getContentSize();
    const engine::Size screen = KEPGlobal::screenSize;
    float scale = kDimmerScale;
    // The largest value wins: a 50 x 100 picture on a 640 x 960 screen needs 12.8 for the width,
    // which replaces 8. A picture without size keeps 8, which avoids a division by zero.
    if (tile.width > 0 && tile.height > 0) scale = std::max({scale, screen.width / tile.width, screen.height / tile.height});
    shade->setScale(scale);
    shade->setOpacity(kDimmerOpacity);
    shade->setPosition(middle());
    return shade;
}

Buttons build(engine::Node* container, std::function<void()> onConfirm, std::function<void()> onClose) {
    container->addChild(dimmer());
    // The argument is evaluated first, so the pictures are in the container before the lines and
    // the text lies over them.
    addLines(container, addPictures(container));
    const engine::Vec2 mid = middle();
    Buttons b;
    b.confirm = engine::MenuItemImage::create("UI/btn_confirmed_01.png", "UI/btn_confirmed_02.png",
                                              [fn = std::move(onConfirm)](engine::MenuItem*) { fn(); });
    b.confirm->setPosition(mid + engine::Vec2(kConfirmDx, kConfirmDy));
    b.close = engine::MenuItemImage::create("UI/btn_close_01.png", "UI/btn_close_02.png",
                                            [fn = std::move(onClose)](engine::MenuItem*) { fn(); });
    b.close->setPosition(mid + engine::Vec2(kCloseDx, kCloseDy));
    b.menu = engine::Menu::create({b.confirm, b.close});
    // At the origin the menu shifts nothing, so the buttons' positions count in the container's
    // points, like the caption's below.
    b.menu->setPosition(0, 0);
    container->addChild(b.menu);

    auto caption = engine::Label::create(kConfirmText, kFont, kFontSize);
    caption->setColor(kTextColour);
    // Puts the caption 50 right of the middle: -75 for the button plus 125.
    caption->setPosition(b.confirm->getPosition() + engine::Vec2(kConfirmTextDx, 0));
    container->addChild(caption);
    return b;
}

} // namespace GoHomePanel
