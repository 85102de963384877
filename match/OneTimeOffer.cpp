/*
 * Takes the offer from a choice through payment to the match's ending; a purchase locks the
 * choice.
 */
#include "match/OneTimeOffer.h"

using namespace offeroptions;

bool OneTimeOffer::choose(int value) {
    const OfferOption* option = byValue(value);
    if (!option || bought_) return false;
    selection_ = option->value;
    price_ = option->price;
    return true;
}

OneTimeOffer::Buy OneTimeOffer::buy(int coins) {
    if (bought_ || !chosen()) return Buy::Ignored;
    // Having exactly the price is enough. The coins are only compared here, not deducted.
    if (coins < price_) return Buy::NeedCoins;
    bought_ = true;
    return Buy::Bought;
}

// buy() requires a chosen option, so chosen() can be followed once bought_ is set.
int OneTimeOffer::reportedItem() const { return bought_ ? chosen()->item : 0; }

OneTimeOffer::Ending OneTimeOffer::close(long draw) {
    if (!bought_) return Ending::Lose;
    const int rescue = selection_ == kRandom ? resolveRandom(draw) : selection_;
    switch (rescue) {
    case kAddTime: return Ending::AddTime;
    case kLastAttack: return Ending::LastAttack;
    default: return Ending::KillMonster;
    }
}
