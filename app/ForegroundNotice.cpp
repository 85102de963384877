#include "app/ForegroundNotice.h"

#include <utility>
#include <vector>

namespace ForegroundNotice {

namespace {
std::vector<std::pair<int, Hook>>& hooks() {
    static std::vector<std::pair<int, Hook>> all;
    return all;
}
int g_nextId = 1;
} // namespace

int add(Hook hook) {
    const int id = g_nextId++;
    hooks().emplace_back(id, std::move(hook));
    return id;
}

void remove(int id) {
    auto& all = hooks();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->first != id) continue;
        all.erase(it);
        return;
    }
}

void notify() {
    const auto ids = [] {
        std::vector<int> out;
        for (const auto& [id, hook] : hooks()) out.push_back(id);
        return out;
    }();
    for (int id : ids) {
        // Looked up again: an earlier hook may have removed this one.
        for (const auto& [hid, hook] : hooks()) {
            if (hid != id) continue;
            Hook run = hook; // the hook may remove itself while it runs
            run();
            break;
        }
    }
}

} // namespace ForegroundNotice
