// The one-time offer's decisions apart from the drawing: the row chosen and its price, whether
// the player's coins buy it or the coin store must open first, the item reported with the
// match's result, and what closing the offer leads to (the loss, or the bought rescue with a
// random one resolved).
#pragma once

#include "match/OfferOptions.h"

class OneTimeOffer {
public:
    /// What the choose button does.
    enum class Buy {
        Ignored,   ///< nothing chosen, or bought already
        NeedCoins, ///< too few coins: the coin store opens instead
        Bought,    ///< the item is the player's; the server charges it with the result
    };
    /// What closing the offer leads to.
    enum class Ending { Lose, AddTime, LastAttack, KillMonster };

    /// Chooses a row by its value; false (nothing changes) for an unknown value or once bought.
    bool choose(int value);
    Buy buy(int coins);
    /// `draw` is a fresh random number, used only to resolve a random purchase (1/3 each).
    Ending close(long draw);

    int selection() const { return selection_; }
    int price() const { return price_; }
    bool bought() const { return bought_; }
    /// The item the result reports: 0 until bought, then the row's item (4 for random,
    /// whichever rescue it becomes).
    int reportedItem() const;
    /// The option chosen, or nullptr.
    const offeroptions::OfferOption* chosen() const { return offeroptions::byValue(selection_); }

    /// The rescue of a random purchase for `draw`.
    static int resolveRandom(long draw) { return static_cast<int>(draw % 3 + 1) * 100; }

private:
    int selection_ = 0;
    int price_ = 0;
    bool bought_ = false;
};
