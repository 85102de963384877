#include "nodes/ReleasePool.h"

namespace engine {

ReleasePool& ReleasePool::instance() {
    static ReleasePool* pool = new ReleasePool; // never destroyed: nodes may die during exit
    return *pool;
}

void ReleasePool::drain() {
    while (!pending_.empty()) {
        std::vector<RefPtr<Ref>> batch;
        batch.swap(pending_);
        batch.clear(); // releasing may queue more objects; the loop takes them too
    }
}

} // namespace engine
