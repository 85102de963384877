// The back key: delivered to every registered receiver, most recently registered first; a
// receiver that claims the key is the last to get it.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class KeypadDispatcher {
public:
    /// `claims`: the receivers registered before this one do not get the key.
    void add(const void* owner, std::function<void()> onBack, bool claims = false);
    void remove(const void* owner);
    void dispatchBack();

private:
    struct Entry {
        const void* owner;
        std::function<void()> onBack;
        bool claims;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
