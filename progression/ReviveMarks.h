// The revive's decisions apart from the drawing: which sleeping chibis are marked to be
// woken, what that costs, what each chibi's button shows, what the wake-up button does with
// the player's gold, and the order in which the marked chibis are reset (the highest id
// first). KEPReviveScene only shows them and sends the requests.
#pragma once

#include <array>
#include <functional>
#include <vector>

class ReviveMarks {
public:
    static constexpr int kChibis = 9;        ///< chibi ids 1..9
    static constexpr int kWakeCost = 1000;   ///< coins per chibi woken

    /// What one chibi's button shows.
    struct ChibiView {
        bool tappable = false; ///< only a sleeping chibi can be marked
        bool crown = false;    ///< asleep and marked
        bool countdown = false; ///< asleep and not marked: the bar and the time left
    };
    /// What the wake-up button does.
    enum class WakeUp {
        OpenCoinStore, ///< the gold does not cover the cost: nothing is sent
        Reset,         ///< send the resets in resetOrder()
        PopScene,      ///< nothing marked: nothing to send
    };

    using SleepTime = std::function<int(int chibiId)>;

    /// Marks a sleeping chibi, or unmarks a marked one; an awake chibi is not marked.
    void toggle(int chibiId, int sleepSeconds);
    /// A chibi who woke by herself is no longer marked (and no longer paid for).
    void refresh(const SleepTime& sleepTime);
    bool isMarked(int chibiId) const;
    int markedCount() const;
    int cost() const { return markedCount() * kWakeCost; }
    /// The wake-up button is enabled only while something is marked.
    bool wakeUpEnabled() const { return cost() > 0; }
    WakeUp wakeUp(int gold) const;
    /// The marked ids in increasing order; the scene resets from the end (the highest first).
    std::vector<int> resetOrder() const;
    void clear() { marked_.fill(false); }

    static ChibiView viewFor(int sleepSeconds, bool marked);

private:
    static bool isChibi(int id) { return id >= 1 && id <= kChibis; }
    std::array<bool, kChibis + 1> marked_{}; ///< index = chibi id
};
