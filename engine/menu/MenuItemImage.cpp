/*
 * Loads a sprite for each picture file and hands them to MenuItemSprite, which does the sizing and
 * switching. The shorter create passes an empty disabled name.
 */
#include "menu/MenuItemImage.h"

#include "nodes/Sprite.h"

namespace engine {

namespace {
RefPtr<Node> spriteOrNothing(const std::string& file) {
    return file.empty() ? RefPtr<Node>() : RefPtr<Node>(Sprite::create(file));
}
} // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                            const std::string& disabledFile, Callback callback) {
    return createWith<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback));
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    // The normal file is loaded without the empty-name check, as that image is required:
    // initWithImages returns false when it gets none. The other two states may be left out.
    return initWithImages(Sprite::create(normalFile), spriteOrNothing(selectedFile), spriteOrNothing(disabledFile),
                          std::move(callback));
}

} // namespace engine
