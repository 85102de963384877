#include "input/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::add(const void* owner, std::function<void()> onBack, bool claims) {
    remove(owner);
    entries_.push_back({owner, std::move(onBack), claims});
}

void KeypadDispatcher::remove(const void* owner) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; }),
                   entries_.end());
}

void KeypadDispatcher::dispatchBack() {
    // Receivers may come and go while handling the key: work on a snapshot, newest first,
    // skipping any that were removed meanwhile.
    auto snapshot = entries_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        bool still = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == it->owner; });
        if (!still) continue;
        it->onBack();
        if (it->claims) return;
    }
}

} // namespace engine
