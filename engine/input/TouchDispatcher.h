// Targeted touch handlers: asked in priority order (lower first, then by registration); a
// handler that claims a touch on began gets its moves and end; a swallowing one hides it from
// the rest. Registration changes during dispatch take effect after it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "input/Touch.h"

namespace engine {

class TouchDispatcher {
public:
    struct Handler {
        std::function<bool(Touch*)> began;
        std::function<void(Touch*)> moved;
        std::function<void(Touch*)> ended;
        std::function<void(Touch*)> cancelled;
    };

    void addTargetedDelegate(const void* owner, int priority, bool swallows, Handler handler);
    void removeDelegate(const void* owner);
    bool hasDelegate(const void* owner) const;

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    /// Ends every touch in progress as cancelled (scene changes, going to the background).
    void cancelAll();

private:
    struct Entry {
        const void* owner;
        int priority;
        unsigned order;
        bool swallows;
        Handler handler;
        bool dead = false;
    };
    void finish(int id, Vec2 location, bool cancelled);
    void applyPending();
    Entry* entryFor(const void* owner);

    std::vector<Entry> entries_; // sorted by (priority, order)
    std::vector<Entry> pending_;
    std::map<int, Touch> touches_;
    std::map<int, std::vector<const void*>> claims_;
    unsigned nextOrder_ = 0;
    int dispatching_ = 0;
};

} // namespace engine
