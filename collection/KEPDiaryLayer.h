// The diary book: two parchment pages with tabs for the thirty outfits, the ninety pets (a
// page per region) and the nine places. One layer serves four modes (DIARY_TYPE): browsing,
// the dress boutique, choosing the pet of the prepared match, and dressing one chibi. A tap on
// an item opens its detail panel; from there a pet is chosen, a dress bought or put on. The
// decisions are DiaryModes' (per mode), DiaryGrid's (what a page holds), OutfitPanel's and
// DressingRule's; this layer shows them and sends the requests.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "collection/DiaryModes.h"
#include "collection/DiaryParam.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "progression/KEPChibiTimerSprite.h"
#include "progression/OwnRequests.h"
#include "text/Label.h"

class KEPChooseChibi;

class KEPDiaryLayer : public engine::Layer, public KEPConnectListener {
public:
    /// The line the book shows when a request of its own failed.
    static constexpr const char* kFailureText = "Something went wrong. Please try again.";

    KEPDiaryLayer();
    ~KEPDiaryLayer() override;

    /// The book on page 1 of the outfits tab; the opener then calls the setters.
    static engine::RefPtr<KEPDiaryLayer> create();
    /// A new scene holding `book`.
    static engine::RefPtr<engine::Scene> sceneWith(const engine::RefPtr<KEPDiaryLayer>& book);
    bool init() override;
    const char* className() const override { return "KEPDiaryLayer"; }

    /// The opener's chibi, dress, pet and counts; the selected dress and pet start as these.
    void setParam(const DiaryParam* param);
    /// Adapts the book to a mode (tabs, coin panel, title, first page, tutorial); any other
    /// value changes nothing.
    void setDiaryType(DIARY_TYPE type);
    /// The preparation's values, handed back to it unchanged (with the chosen pet) on close.
    void setChoosePetParam(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId, int level);
    /// The chibi to dress and the chibi selection to tell when the book closes.
    void setSetOutfitParam(int chibiId, KEPChooseChibi* chooser);
    /// Refreshes the coin label (the coin store calls it when it closes).
    void updateScene();
    /// The coin label: the player's "gold".
    void updateMoneyLabel();
    /// Leaves the book as its mode says (DiaryModes::Exit).
    void backToMainMenu();

    // Handlers.
    void onTapOutfits(engine::MenuItem* sender);
    void onTapPets(engine::MenuItem* sender);
    void onTapPlaces(engine::MenuItem* sender);
    void onTapBuyOutfits(engine::MenuItem* sender);
    void onTapNextBackBtn(engine::MenuItem* sender);
    void onTapItem(engine::MenuItem* sender);
    void onTapChoose(engine::MenuItem* sender);
    void onTapCloseInfo(engine::MenuItem* sender);
    void onTapBackToMain(engine::MenuItem* sender);
    void onTapBuyCoin(engine::MenuItem* sender);
    /// Refreshes the pet countdowns; every 1.0 s while choosing a pet.
    void tickTimer(float dt);
    /// Closes the open detail panel, else the book, as their buttons do.
    void keyBackClicked() override;

    // KEPConnectListener: only replies to the book's own requests count.
    void onRequestSuccess() override;
    /// Shows kFailureText and gives the controls back.
    void onRequestError(const std::string& message) override;

    // For tests and the driver.
    int getMode() const { return mode_; }
    DiaryModes::Tab getTab() const { return tab_; }
    int getPage() const { return page_; }
    bool isShopView() const { return shopView_; }
    int getPetId() const { return petId_; }
    int getSelectedPet() const { return selectedPet_; }
    int getSelectedDress() const { return selectedDress_; }
    const std::string& getPendingTag() const { return pendingTag_; }
    bool isPanelOpen() const { return panel_ && panel_->getChildrenCount() > 0; }
    engine::Node* getPanel() const { return panel_.get(); }
    engine::Node* getItemMenu() const { return itemMenu_.get(); }
    engine::Sprite* getRightPage() const { return rightPage_.get(); }
    engine::Sprite* getTitle() const { return title_.get(); }
    engine::Sprite* getContentBackground() const { return contentBackground_.get(); }
    engine::Sprite* getCoinPanel() const { return coinPanel_.get(); }
    engine::Label* getCoinLabel() const { return coinLabel_.get(); }
    engine::Label* getMessageLabel() const { return messageLabel_.get(); }
    engine::MenuItemImage* getTabButton(DiaryModes::Button button) const;
    engine::MenuItemImage* getBackButton() const { return backBtn_.get(); }
    const std::vector<engine::RefPtr<KEPChibiTimerSprite>>& getCountdowns() const { return countdowns_; }
    const std::vector<engine::RefPtr<engine::Label>>& getCountdownLabels() const { return countdownLabels_; }

private:
    enum Request { kUpdate = 1, kShop = 2, kEquip = 3 };
    static constexpr int kControls = 5; ///< the four tabs and the back button

    void addPages();
    void addTabs();
    void addBackButton();
    void addCoinPanel();
    void addTitle(const char* picture);
    void slideTabIn(engine::MenuItemImage* tab, float delay);
    /// The tab's current picture and disabled, or its normal picture and enabled.
    void showTabCurrent(DiaryModes::Button button, bool current);
    void setContentBackground(const char* picture);
    void openTab(DiaryModes::Tab tab);
    void openShopView();

    // The grid.
    void initItem();
    engine::RefPtr<engine::MenuItemImage> addSlot(engine::Node* container, engine::Vec2 at);
    engine::RefPtr<engine::MenuItemImage> addPicture(engine::MenuItemImage* slot, const std::string& normal,
                                                     const std::string& pressed, int tag, int z = 0);
    void addUnknownMark(engine::MenuItemImage* slot);
    void addPetSlots(engine::Node* container);
    void addPetCountdown(engine::MenuItemImage* slot, engine::MenuItemImage* picture, int petId);
    void addPlaceSlots(engine::Node* container);
    void addOutfitSlots(engine::Node* container);
    void addPagingRow(engine::Node* container);

    // The detail panel.
    /// A fresh panel node with its background and button menu; the grid is emptied.
    void openPanel();
    void addPetPanel(int tag);
    void addPlacePanel(int tag);
    void addOutfitPanel(int tag);
    void addDressBonus(int dressId);
    void addPanelTexts(const std::string& name, const std::string& description, engine::Size box, engine::Vec2 at);
    engine::RefPtr<engine::MenuItemImage> addPanelButton(const char* normal, const char* pressed, engine::Vec2 at,
                                                         int tag, void (KEPDiaryLayer::*handler)(engine::MenuItem*));
    void closePanel();
    /// The controls as after a closed panel (per mode).
    void restoreControls();

    // Choosing, buying, dressing.
    void choosePet();
    void buyDress(int dressId);
    void dressChibi();
    void openCoinStore();
    void send(Request kind, const char* tag, const std::function<void()>& request);

    // Leaving.
    void saveAndDisableControls();
    void closeBook();
    void refreshEquippedDresses();
    std::array<engine::MenuItemImage*, kControls> controls() const;

    static void playSfxPick();
    static void playSfxBack();

    // Nodes.
    engine::RefPtr<engine::Sprite> rightPage_, contentBackground_;
    engine::RefPtr<engine::MenuItemImage> outfitsTab_, petsTab_, shopTab_, placesTab_, backBtn_;
    engine::RefPtr<engine::Node> itemMenu_, panel_;
    engine::RefPtr<engine::Menu> panelMenu_;
    engine::RefPtr<engine::MenuItemImage> buyBtn_;
    engine::RefPtr<engine::Sprite> coinPanel_, title_;
    engine::RefPtr<engine::Menu> tabMenu_, pagingMenu_;
    engine::RefPtr<engine::Label> coinLabel_, messageLabel_;

    std::array<int, 10> equippedDress_{}; ///< index = chibi id 1..9
    int chibiId_ = 0, dressId_ = 0, petId_ = 0, dressCount_ = 0, petCount_ = 0;
    int page_ = 1;
    DiaryModes::Tab tab_ = DiaryModes::kOutfits;
    int selectedDress_ = 0, selectedPet_ = 0, gold_ = 0;
    int regionId_ = 1, level_ = 1; ///< of the prepared match
    std::vector<bool> ownedDress_, ownedPet_;
    std::string pendingTag_;
    std::vector<engine::RefPtr<KEPChibiTimerSprite>> countdowns_;
    std::vector<engine::RefPtr<engine::Label>> countdownLabels_;
    int mode_ = -1; ///< a DIARY_TYPE once set
    int dressChibi_ = 0;
    engine::RefPtr<KEPChooseChibi> chooser_;
    bool shopView_ = false;
    std::array<bool, kControls> savedEnabled_{};

    OwnRequests own_;
    bool waiting_ = false; ///< a request of the book's is on its way
    bool leaving_ = false; ///< the book is closing
};
