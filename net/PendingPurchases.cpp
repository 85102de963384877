/*
 * Keeps the list of unanswered purchases as one JSON text under a single settings key. No copy is
 * held in memory: all() parses the stored text on each call, and remember and forget read the
 * list, change it and write it back whole through store.
 */
#include "net/PendingPurchases.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "platform/UserDefault.h"

using Json = nlohmann::json;

PendingPurchases::PendingPurchases() : settings_(engine::UserDefault::instance()) {}

// Only a reference is kept, so settings has to outlive this object.
PendingPurchases::PendingPurchases(engine::UserDefault& settings) : settings_(settings) {}

std::vector<PendingPurchases::Purchase> PendingPurchases::all() const {
    std::vector<Purchase> out;
    const std::string text = settings_.getStringForKey(kKey, "");
    if (text.empty()) return out;
    const Json list = Json::parse(text, nullptr, false);
    // Also catches text that is not JSON, because a discarded value is not an array.
    if (!list.is_array()) {
        engine::log("pending purchases: stored value unreadable, ignored");
        return out;
    }
    for (const Json& item : list) {
        if (!item.is_object()) continue;
        const auto pack = item.find("pack");
        const auto receipt = item.find("receipt");
        // A malformed entry is skipped alone and the others are still returned. It disappears from
        // the settings at the next store, which writes only what all() returned.
        if (pack == item.end() || !pack->is_number_integer() || receipt == item.end() || !receipt->is_string()) continue;
        const int number = pack->get<int>();
        const std::string id = receipt->get<std::string>();
        if (number < 1 || number > 5 || id.empty()) continue;
        out.push_back({number, id});
    }
    return out;
}

void PendingPurchases::remember(int pack, const std::string& receipt) {
    if (receipt.empty()) return;
    auto list = all();
    const bool known = std::any_of(list.begin(), list.end(), [&](const Purchase& p) { return p.receipt == receipt; });
    if (known) return;
    list.push_back({pack, receipt});
    // New purchases go to the end, so the front is the oldest: adding a 17th drops the first.
    if (list.size() > kMaxKept) list.erase(list.begin());
    store(list);
}

void PendingPurchases::forget(const std::string& receipt) {
    auto list = all();
    const auto kept = std::remove_if(list.begin(), list.end(), [&](const Purchase& p) { return p.receipt == receipt; });
    // Nothing matched, so the settings are neither rewritten nor flushed.
    if (kept == list.end()) return;
    list.erase(kept, list.end());
    store(list);
}

void PendingPurchases::store(const std::vector<Purchase>& purchases) {
    Json list = Json::array();
    for (const Purchase& p : purchases) list.push_back({{"pack", p.pack}, {"receipt", p.receipt}});
    // An empty list removes the key, and all() then takes its early return.
    if (purchases.empty()) settings_.deleteValueForKey(kKey);
    else settings_.setStringForKey(kKey, list.dump());
    if (!settings_.flush()) engine::log("pending purchases: the settings store could not be saved");
}
