// The coin store: a full-screen popup offering the five coin packs for Vorrel Pay points. It
// takes every touch under it and the back key (= close) while its input is on.
// Buy opens the portal's purchase popup (KEPBuyPopVorrel) in a pushed scene; a paid pack is
// credited through the game server with the portal's transaction id as its receipt. Each
// opener names a back target that decides how the store closes ("main", "revive", "diary",
// "offer", "preparation").
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bridge/KEPBuyListener.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"

namespace engine {
class Label;
class Menu;
class Scene;
} // namespace engine

class KEPBuyPopUp : public engine::Layer, public KEPBuyListener, public KEPConnectListener {
public:
    static constexpr int kTagClose = 100;
    static constexpr int kTagBuy = 101;

    static engine::RefPtr<KEPBuyPopUp> create();
    /// A new scene holding a store that closes back to `target` (the openers that push it).
    static engine::RefPtr<engine::Scene> scene(const std::string& target);
    bool init() override;
    const char* className() const override { return "KEPBuyPopUp"; }

    /// Shows the popup; `layer` is the diary layer for the "diary" target, else nullptr.
    void showAndBackTo(const std::string& target, void* layer);
    void enableInput(bool enabled);
    void back();

    int getSelectedPack() const { return selected_; }
    const std::string& getBackTarget() const { return backTarget_; }
    bool isWaiting() const;
    /// The line under the packs: "please wait..." while a purchase runs, or why the last
    /// credit did not happen.
    std::string getWaitText() const;

    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    // KEPBuyListener
    void onSuccessBuyItem(int item, const std::string& token) override;
    void onFailBuyItem() override;
    void onConsumeAllItemsOver() override;
    // KEPConnectListener
    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

    static void playSfxPick();
    static void playSfxClose();
    static void playSfxCring();
    static void playSfxConfirm();

private:
    void handleRadio(engine::MenuItem* sender);
    void handleButton(engine::MenuItem* sender);
    void startPurchase();
    void addPack(int index);
    void showWait(const std::string& text);
    void hideWait();
    /// True for a reply to this store's own credit request.
    bool isOwnReply() const;

    std::string backTarget_;
    void* backLayer_ = nullptr;
    int selected_ = 1;
    engine::Label* waitLabel_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::Menu* packMenu_ = nullptr;
    std::array<engine::MenuItemImage*, 5> packButtons_{};
    uint64_t creditRequest_ = 0; ///< the server client's number of our credit request, 0 = none
    bool inputEnabled_ = true;
};
