#include "store/KEPBuyPopUp.h"

#include "nodes/Scene.h"

// Placeholder until the store is built: the interface the portal popup talks to.
engine::RefPtr<KEPBuyPopUp> KEPBuyPopUp::create() {
    return engine::createWith<KEPBuyPopUp>([](KEPBuyPopUp& p) { return p.init(); });
}
engine::RefPtr<engine::Scene> KEPBuyPopUp::scene(const std::string& target) {
    auto scene = engine::Scene::create();
    auto popup = create();
    popup->showAndBackTo(target, nullptr);
    scene->addChild(popup);
    return scene;
}
bool KEPBuyPopUp::init() { return true; }
void KEPBuyPopUp::showAndBackTo(const std::string& target, void* layer) { backTarget_ = target, backLayer_ = layer; }
void KEPBuyPopUp::enableInput(bool) {}
void KEPBuyPopUp::back() {}
bool KEPBuyPopUp::isWaiting() const { return false; }
void KEPBuyPopUp::onSuccessBuyItem(int, const std::string&) {}
void KEPBuyPopUp::onFailBuyItem() {}
void KEPBuyPopUp::onConsumeAllItemsOver() {}
void KEPBuyPopUp::onRequestSuccess() {}
void KEPBuyPopUp::onRequestError(const std::string&) {}
void KEPBuyPopUp::playSfxPick() {}
void KEPBuyPopUp::playSfxClose() {}
void KEPBuyPopUp::playSfxCring() {}
void KEPBuyPopUp::playSfxConfirm() {}
void KEPBuyPopUp::handleRadio(engine::MenuItem*) {}
void KEPBuyPopUp::handleButton(engine::MenuItem*) {}
void KEPBuyPopUp::startPurchase() {}
void KEPBuyPopUp::addPack(int) {}
void KEPBuyPopUp::hideWait() {}
