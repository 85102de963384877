// Steps the running actions of every node. A target with running actions is retained until its
// last action ends, so an action never runs on a destroyed node.
#pragma once

#include <unordered_map>
#include <vector>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

class Node;

class ActionManager {
public:
    void addAction(const RefPtr<Action>& action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    /// Steps every action of every unpaused target once. Actions added while stepping start
    /// next frame; actions removed while stepping are not stepped again.
    void update(float dt);
    size_t targetCount() const { return targets_.size(); }

private:
    struct Entry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void sweep();

    std::vector<Entry> targets_;
    std::unordered_map<const Node*, size_t> index_;
    bool updating_ = false;
    std::vector<std::pair<RefPtr<Action>, RefPtr<Node>>> pendingAdds_;
};

} // namespace engine
