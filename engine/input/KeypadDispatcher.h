// The back key: delivered to every registered receiver, most recently registered first.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class KeypadDispatcher {
public:
    void add(const void* owner, std::function<void()> onBack);
    void remove(const void* owner);
    void dispatchBack();

private:
    struct Entry {
        const void* owner;
        std::function<void()> onBack;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
