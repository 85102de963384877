// A menu item made from picture files (see MenuItemSprite). An empty file name means no
// image for that state.
#pragma once

#include <string>

#include "menu/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                        Callback callback = {});
    static RefPtr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, Callback callback);
    const char* className() const override { return "MenuItemImage"; }

    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
                       Callback callback);
};

} // namespace engine
