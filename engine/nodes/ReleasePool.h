// Keeps removed objects alive until the end of the frame, so that a node removed from inside
// its own action or timer callback is destroyed only after that callback has returned.
#pragma once

#include <vector>

#include "base/RefPtr.h"

namespace engine {

class ReleasePool {
public:
    static ReleasePool& instance();
    void add(RefPtr<Ref> object) { pending_.push_back(std::move(object)); }
    /// Releases everything added so far (objects released may add more; those go too).
    void drain();
    size_t size() const { return pending_.size(); }

private:
    std::vector<RefPtr<Ref>> pending_;
};

} // namespace engine
