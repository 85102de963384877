#include "collection/KEPFBLeaderboard.h"

// Placeholder: the interface the preparation shows.
engine::RefPtr<KEPFBLeaderboard> KEPFBLeaderboard::createByData(int region, int level) {
    return engine::createWith<KEPFBLeaderboard>([&](KEPFBLeaderboard& b) { return b.initByData(region, level); });
}

bool KEPFBLeaderboard::initByData(int region, int level) {
    levelId_ = region * 10 + level - 10;
    return true;
}

void KEPFBLeaderboard::downloadFriends() {}
