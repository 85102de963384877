// Pops the scene that holds a node, when that scene is the running one and something lies
// below it: a late timer or reply of a screen that has already been left pops nothing else.
#pragma once

#include "director/Director.h"
#include "nodes/Node.h"

inline bool popOwnScene(engine::Node* node) {
    engine::Node* root = node;
    while (root->getParent()) root = root->getParent();
    auto& director = engine::Director::instance();
    if (root != director.getRunningScene() || director.sceneStack().size() < 2) return false;
    director.popScene();
    return true;
}
