// What a store screen is told about a platform-store purchase. Items are 1..5; `token` is
// the purchase token the game server verifies ("" when the Java layer sent none). Every
// operation does nothing by default; the listener clears itself from the bridge when it is
// destroyed.
#pragma once

#include <string>

class KEPBuyListener {
public:
    KEPBuyListener() = default;
    KEPBuyListener(const KEPBuyListener&) = default;
    KEPBuyListener& operator=(const KEPBuyListener&) = default;
    virtual ~KEPBuyListener();

    virtual void onSuccessBuyItem(int item, const std::string& token) { (void)item, (void)token; }
    virtual void onFailBuyItem() {}
    virtual void onConsumeAllItemsOver() {}
};
