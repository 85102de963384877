// The friends strip of the preparation: up to ten Facebook friends with their pictures and
// scores on the level being prepared, from the game server and the Graph API.
#pragma once

#include "base/RefPtr.h"
#include "nodes/Node.h"

class KEPFBLeaderboard : public engine::Node {
public:
    static constexpr int kMaxFriends = 10;

    static engine::RefPtr<KEPFBLeaderboard> createByData(int region, int level);
    const char* className() const override { return "KEPFBLeaderboard"; }
    bool initByData(int region, int level);
    /// Starts fetching the scores, then the pictures; the strip shows when all have arrived.
    void downloadFriends();

    int getLevelId() const { return levelId_; }

private:
    int levelId_ = 1;
};
