// Listens in all three slots of the Java bridge and writes every call down as one line:
// "receiveMsg:LOGIN SUCCESS", "onSuccessBuyItem:3:TOKEN", "onFailBuyItem",
// "onConsumeAllItemsOver", "onVorrelBuy:true".
#pragma once

#include <string>
#include <vector>

#include "bridge/KEPManager.h"

namespace engine::test {

class RecordingBridgeListener : public KEPMsgListener, public KEPBuyListener, public KEPVorrelListener {
public:
    /// Takes every slot of the bridge.
    void listen() {
        KEPManager::singleton()->setMsgListener(this);
        KEPManager::singleton()->setBuyListener(this);
        KEPManager::singleton()->setVorrelListener(this);
    }

    void receiveMsg(const std::string& message) override { heard.push_back("receiveMsg:" + message); }
    void onSuccessBuyItem(int item, const std::string& token) override {
        heard.push_back("onSuccessBuyItem:" + std::to_string(item) + ":" + token);
    }
    void onFailBuyItem() override { heard.push_back("onFailBuyItem"); }
    void onConsumeAllItemsOver() override { heard.push_back("onConsumeAllItemsOver"); }
    void onVorrelBuy(bool ok) override { heard.push_back(std::string("onVorrelBuy:") + (ok ? "true" : "false")); }

    std::vector<std::string> heard;
};

} // namespace engine::test
