// The one-time offer laid over a lost match that has had no rescue yet: four rescues for coins
// (extra time, a final attack, the magic-diary attack, or a random one of the three) or Close,
// which loses. Buying only checks the coins (the coin store opens when they are short) and
// hands the item to the match scene, which reports it with the result for the server to
// charge; closing after buying carries the rescue out. A child of KEPGameScene.
#pragma once

#include <array>

#include "match/OneTimeOffer.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "nodes/Layer.h"
#include "nodes/Sprite.h"
#include "text/Label.h"

class KEPBattleScene;
class KEPBuyPopUp;
class KEPGameScene;

class KEPOTOfferScene : public engine::Layer {
public:
    static engine::RefPtr<KEPOTOfferScene> create();
    const char* className() const override { return "KEPOTOfferScene"; }
    bool init() override;
    /// Builds the content; the match scene calls it after adding the layer.
    void showOffer();

    void selectAddTime();
    void selectLastAttack();
    void selectKillMonster();
    void selectRandom();
    /// Buys the chosen row, or opens the coin store when the coins are short.
    void onTapChoose();
    /// Close, and the confirmed button: the loss when nothing was bought, else the rescue.
    void onTapClose();
    /// Opens the coin store over the offer.
    void onTapBuy();
    /// The coin store has closed: the offer takes input again and shows the coins now owned.
    void hideBuyPopUp();

    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void onEnter() override;

    const OneTimeOffer& getRules() const { return rules_; }
    engine::Node* getSelectionPanel() const { return selectionPanel_.get(); }
    engine::Node* getReceivedPanel() const { return receivedPanel_.get(); }
    engine::MenuItemImage* getRowButton(int value) const;
    /// The row's caption and price labels (for their colours).
    engine::Label* getRowCaption(int value) const;
    engine::Label* getRowPrice(int value) const;
    engine::Sprite* getRowSelectedBackground(int value) const;
    engine::MenuItemImage* getChooseButton() const { return chooseButton_.get(); }
    engine::MenuItemImage* getCloseButton() const { return closeButton_.get(); }
    engine::MenuItemImage* getConfirmedButton() const { return confirmedButton_.get(); }
    engine::MenuItemImage* getAddCoinButton() const { return addCoinButton_.get(); }
    engine::Label* getCoinLabel() const { return coinLabel_.get(); }
    engine::Label* getReceivedName() const { return receivedName_.get(); }
    engine::Sprite* getReceivedIcon() const { return receivedIcon_.get(); }
    KEPBuyPopUp* getBuyPopUp() const { return buyPopUp_.get(); }
    /// Input of the three menus (off while the coin store is open).
    bool isInputEnabled() const { return inputEnabled_; }

private:
    struct Row {
        engine::RefPtr<engine::MenuItemImage> button;
        engine::RefPtr<engine::Sprite> icon, selectedBackground, selectedIcon;
        engine::RefPtr<engine::Label> caption, price;
    };

    void buildSelectionPanel();
    void addRow(size_t index);
    void buildButtons();
    void buildCoinPanel();
    void buildReceivedPanel();
    void buildBuyPopUp();
    void hearBackKeyFirst();
    void selectRow(int value);
    void showReceived(const offeroptions::OfferOption& option);
    void enableMenus(bool enabled);
    void showCoins();
    void processOneTimeOffer();
    KEPGameScene* match() const;
    KEPBattleScene* battle() const;
    const Row* row(int value) const;

    OneTimeOffer rules_;
    bool built_ = false;
    bool closed_ = false;
    bool inputEnabled_ = true;
    engine::RefPtr<engine::Node> selectionPanel_, receivedPanel_;
    std::array<Row, 4> rows_;
    engine::RefPtr<engine::Menu> rowMenu_, buttonMenu_, coinMenu_;
    engine::RefPtr<engine::MenuItemImage> chooseButton_, closeButton_, confirmedButton_, addCoinButton_;
    engine::RefPtr<engine::Label> coinLabel_, receivedName_, openBrace_, closeBrace_;
    engine::RefPtr<engine::Sprite> receivedIcon_;
    engine::RefPtr<KEPBuyPopUp> buyPopUp_;
};
