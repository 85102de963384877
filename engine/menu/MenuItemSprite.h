// A menu item drawn by image nodes (usually sprites): the normal image, the one shown while
// pressed, and the one shown while disabled. Missing selected / disabled images fall back to
// the normal one. The item takes the normal image's size.
#pragma once

#include <string>

#include "menu/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    /// Empty when `normal` is empty; `selected` and `disabled` may be empty.
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected, Callback callback = {});
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const RefPtr<Node>& disabled, Callback callback);
    const char* className() const override { return "MenuItemSprite"; }

    bool initWithImages(const RefPtr<Node>& normal, const RefPtr<Node>& selected, const RefPtr<Node>& disabled,
                        Callback callback);

    void setNormalImage(const RefPtr<Node>& image);
    void setSelectedImage(const RefPtr<Node>& image);
    void setDisabledImage(const RefPtr<Node>& image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    /// The picture the normal image shows (Sprite::getPictureName), "" when it is not a sprite.
    std::string normalImageName() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image);
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

} // namespace engine
