/*
 * Gives a scene the director's window size and a centre anchor that its position does not take
 * into account.
 */
#include "nodes/Scene.h"

#include "director/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return createWith<Scene>([](Scene& s) { return s.init(); });
}

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

} // namespace engine
