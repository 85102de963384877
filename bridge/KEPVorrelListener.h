// What the Vorrel payment screen is told when a payment page reports its result. Does
// nothing by default; the listener clears itself from the bridge when it is destroyed.
#pragma once

class KEPVorrelListener {
public:
    KEPVorrelListener() = default;
    KEPVorrelListener(const KEPVorrelListener&) = default;
    KEPVorrelListener& operator=(const KEPVorrelListener&) = default;
    virtual ~KEPVorrelListener();

    virtual void onVorrelBuy(bool ok) { (void)ok; }
};
