// Looks things up in the running scene for the driver: the board, labels, classes and
// menu pictures, and where on the screen (design space) a scene position is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace engine {
class Node;
}
class KEPBoardNode;
class KEPGameScene;

class SceneQuery {
public:
    SceneQuery() = delete;

    /// The running scene, or nullptr before the first scene starts.
    static engine::Node* runningScene();
    /// The first board in the tree, or nullptr.
    static KEPBoardNode* findBoard(engine::Node* root);
    /// The first match scene layer in the tree, or nullptr.
    static KEPGameScene* findMatch(engine::Node* root);
    /// True when some node of the tree reports that className().
    static bool hasClass(engine::Node* root, const std::string& className);
    /// The strings of the visible labels, in drawing order.
    static std::vector<std::string> visibleTexts(engine::Node* root);
    /// The centre, in design space, of the first visible enabled menu item showing `picture`.
    static std::optional<engine::Vec2> menuItemCentre(engine::Node* root, const std::string& picture);
    /// A scene's name for people: the class of its first child (a transition is named by the
    /// scene it leads to), "Scene" when it holds nothing.
    static std::string sceneName(engine::Node* scene);
    /// A position in the space of the root holding `node` (its scene), in design space.
    static engine::Vec2 sceneToDesign(const engine::Node* node, engine::Vec2 scenePos);
};
