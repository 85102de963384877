/*
 * Collects the content that could not be found, each kind and name pair once until clear(). The
 * set decides whether a miss is new and the list keeps the order of arrival, so both change
 * together under the mutex.
 */
#include "platform/ContentMisses.h"

#include "base/Log.h"

namespace engine {

ContentMisses& ContentMisses::instance() {
    static ContentMisses misses;
    return misses;
}

void ContentMisses::record(const std::string& kind, const std::string& name, const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A repeat ends here and is not logged again, even with another reason.
        if (!seen_.emplace(kind, name).second) return;
        misses_.push_back({kind, name});
    }
    // The lock is already released, so other threads do not wait for the logging.
    if (reason.empty()) {
        log("missing %s %s", kind.c_str(), name.c_str());
    } else {
        log("missing %s %s (%s)", kind.c_str(), name.c_str(), reason.c_str());
    }
}

std::vector<ContentMisses::Miss> ContentMisses::all() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return misses_;
}

bool ContentMisses::contains(const std::string& kind, const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_.count({kind, name}) != 0;
}

void ContentMisses::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    misses_.clear();
    seen_.clear();
}

} // namespace engine
