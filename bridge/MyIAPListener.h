// The purchase results of an in-app store that reports by call rather than by message.
// Nothing in the game calls it today; the bridge forwards both to the buy listener.
#pragma once

#include <string>

class MyIAPListener {
public:
    virtual ~MyIAPListener() = default;

    virtual void onBuySuccess(int item, const std::string& receipt) { (void)item, (void)receipt; }
    virtual void onBuyFail() {}
};
