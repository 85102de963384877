// The preparation's leave popup: "Are you sure you want to go back?" Confirming spends the
// start of this match (sent without power-ups) and opens the main menu; closing gives the
// preparation its input back. It is also where the preparation hears the back key: added
// over the coin store and under the tutorial, it passes the key on to its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/RefPtr.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"

class KEPPrepPopupScene : public engine::Layer, public KEPConnectListener {
public:
    static engine::RefPtr<KEPPrepPopupScene> create();
    bool init() override;
    const char* className() const override { return "KEPPrepPopupScene"; }

    /// The chibi and pet the confirm's start-match request names.
    void setCharId(int chibiId) { chibiId_ = chibiId; }
    void setPetId(int petId) { petId_ = petId; }
    int getCharId() const { return chibiId_; }
    int getPetId() const { return petId_; }

    /// Run when the close button hides the popup (the preparation turns its input back on).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    /// Run for every back key while the popup is in a running scene, shown or not.
    void setOnBackKey(std::function<void()> onBackKey) { onBackKey_ = std::move(onBackKey); }

    /// Makes the popup visible with both buttons on.
    void show();
    /// Confirm: both buttons off, then the start-match request with no power-ups.
    void onTapPopOk(engine::MenuItem* sender);
    /// Close: hidden, and the owner told.
    void onTapNoWay(engine::MenuItem* sender);
    void keyBackClicked() override;

    /// The start was accepted: the main menu through a 0.5 s fade.
    void onRequestSuccess() override;
    /// Nothing: the server client's connection-error scene takes over.
    void onRequestError(const std::string& message) override;

    bool isSent() const { return startRequest_ != 0; }
    engine::MenuItemImage* getConfirmButton() const { return confirm_.get(); }
    engine::MenuItemImage* getCloseButton() const { return close_.get(); }

private:
    void enableButtons(bool enabled);

    int chibiId_ = 1;
    int petId_ = 1;
    uint64_t startRequest_ = 0; ///< the server client's number of the confirm's request, 0 = none
    bool leaving_ = false;      ///< the main menu is on its way
    std::function<void()> onClose_;
    std::function<void()> onBackKey_;
    engine::RefPtr<engine::MenuItemImage> confirm_;
    engine::RefPtr<engine::MenuItemImage> close_;
};
