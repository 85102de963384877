/*
 * Keeps one mark per chibi id and derives everything else from the marks: the count gives the
 * cost, and the cost decides the wake-up. Slot 0 stays false, since each write goes through an id
 * of 1..9.
 */
#include "progression/ReviveMarks.h"

void ReviveMarks::toggle(int chibiId, int sleepSeconds) {
    if (!isChibi(chibiId)) return;
    bool& mark = marked_[size_t(chibiId)];
    // A set mark is cleared whatever the sleep time; setting one needs time left.
    mark = !mark && sleepSeconds > 0;
}

void ReviveMarks::refresh(const SleepTime& sleepTime) {
    for (int id = 1; id <= kChibis; ++id)
        if (sleepTime(id) <= 0) marked_[size_t(id)] = false;
}

bool ReviveMarks::isMarked(int chibiId) const { return isChibi(chibiId) && marked_[size_t(chibiId)]; }

int ReviveMarks::markedCount() const {
    int n = 0;
    for (int id = 1; id <= kChibis; ++id) n += marked_[size_t(id)] ? 1 : 0;
    return n;
}

ReviveMarks::WakeUp ReviveMarks::wakeUp(int gold) const {
    // Two marks cost 2000, so 1999 gold opens the store. With no marks the cost is 0.
    if (gold < cost()) return WakeUp::OpenCoinStore;
    return markedCount() > 0 ? WakeUp::Reset : WakeUp::PopScene;
}

std::vector<int> ReviveMarks::resetOrder() const {
    std::vector<int> ids;
    for (int id = 1; id <= kChibis; ++id)
        if (marked_[size_t(id)]) ids.push_back(id);
    return ids;
}

ReviveMarks::ChibiView ReviveMarks::viewFor(int sleepSeconds, bool marked) {
    const bool asleep = sleepSeconds > 0;
    return {asleep, asleep && marked, asleep && !marked};
}
