/*
 * Answers questions about a node tree by walking it from the root the caller passes, usually the
 * running scene. Nothing is cached, so each call sees the tree as it is now, and returned node
 * pointers are borrowed from it. A null root gives an empty result, not an error.
 */
#include "SceneQuery.h"

#include <string_view>

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBoardNode.h"
#include "match/KEPGameScene.h"
#include "menu/MenuItemSearch.h"
#include "nodes/Node.h"
#include "text/Label.h"

using engine::Node;
using engine::Vec2;

Node* SceneQuery::runningScene() { return engine::Director::instance().getRunningScene(); }

KEPBoardNode* SceneQuery::findBoard(Node* root) {
    KEPBoardNode* board = nullptr;
    if (!root) return nullptr;
    // The walk goes on after a hit; the test on board keeps the first one found.
    root->walk([&](Node* n) {
        if (!board) board = dynamic_cast<KEPBoardNode*>(n);
    });
    return board;
}

KEPGameScene* SceneQuery::findMatch(Node* root) {
    KEPGameScene* match = nullptr;
    if (!root) return nullptr;
    root->walk([&](Node* n) {
        // The cast itself checks nothing and relies on the class name compared just before it.
        if (!match && std::string_view(n->className()) == "KEPGameScene") match = static_cast<KEPGameScene*>(n);
    });
    return match;
}

std::string SceneQuery::sceneName(Node* scene) {
    // During a fade the scene being entered gives the name, so the answer does not depend on how
    // far the fade has come.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene); fade && fade->incoming()) scene = fade->incoming();
    if (!scene) return "Scene";
    const auto& children = scene->getChildren();
    return children.empty() ? std::string("Scene") : std::string(children.front()->className());
}

bool SceneQuery::hasClass(Node* root, const std::string& className) {
    bool found = false;
    if (root) root->walk([&](Node* n) { found = found || className == n->className(); });
    return found;
}

std::vector<std::string> SceneQuery::visibleTexts(Node* root) {
    std::vector<std::string> texts;
    if (!root) return texts;
    root->walk([&](Node* n) {
        auto* label = dynamic_cast<engine::Label*>(n);
        if (label && label->isVisibleInTree()) texts.push_back(label->getString());
    });
    return texts;
}

std::optional<Vec2> SceneQuery::menuItemCentre(Node* root, const std::string& picture) {
    if (!root) return std::nullopt;
    const auto items = engine::findMenuItemsShowing(root, picture);
    if (items.empty()) return std::nullopt;
    const Node* item = items.front();
    const engine::Size size = item->getContentSize();
    // The centre is taken in the item's own space, (50, 20) for an item of 100 by 40, then
    // converted with its place in the tree.
    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Vec2 SceneQuery::sceneToDesign(const Node* node, Vec2 scenePos) {
    // Climbs to the node without a parent, whose space scenePos is in. A null node returns the
    // position unchanged.
    const Node* scene = node;
    while (scene && scene->getParent()) scene = scene->getParent();
    return scene ? scene->convertToWorldSpace(scenePos) : scenePos;
}
