// Runs its parts together; it lasts as long as the longest part, and each shorter part ends
// (and is stopped) at its own duration.
#pragma once

#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    /// Empty parts are skipped; empty when no part is left.
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    /// Every part reversed, shorter ones delayed to end together; empty when a part has no reverse.
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_; // started and not yet finished
};

} // namespace engine
