// Finds the first node of a tree whose className() is `name`, as the scene tests look nodes up
// by what they are rather than where they are drawn.
#pragma once

#include <string>

#include "nodes/Node.h"

namespace engine::test {

template <class T = Node>
T* findByClass(Node* root, const std::string& name) {
    T* found = nullptr;
    if (root)
        root->walk([&](Node* n) {
            if (!found && name == n->className()) found = dynamic_cast<T*>(n);
        });
    return found;
}

} // namespace engine::test
