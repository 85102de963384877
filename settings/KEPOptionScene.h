// The settings screen: music and effects switches (applied and stored at once), log-out back
// to the version check, the credits, and a resume button (also the back key) that closes it.
#pragma once

#include "base/RefPtr.h"
#include "menu/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "settings/OptionRows.h"

class KEPOptionScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPOptionScene> create();
    bool init() override;
    const char* className() const override { return "KEPOptionScene"; }

    /// Resume pops the scene instead of opening a new main menu (and the credits opened from
    /// here do the same).
    void setPopSceneOnExit() { popOnExit_ = true; }
    bool popsSceneOnExit() const { return popOnExit_; }

    /// Every ok button chosen, every no-way button not.
    void initBtnState();
    OptionRows::States rowStates(int row) const { return rows_.states(row); }
    /// The ok (`ok` true) or no-way button of row 1..3.
    engine::MenuItemSprite* rowButton(int row, bool ok) const;
    engine::MenuItemSprite* logOutButton() const { return logOut_.get(); }

    // Button handlers; the row buttons' tag is their row.
    void onTapOk(engine::MenuItem* sender);
    void onTapNoway(engine::MenuItem* sender);
    void onTapLogOut();
    void showCreditsScene();
    /// The resume button (not the node's lifecycle onExit).
    void onExit(engine::MenuItem* sender);
    using engine::Layer::onExit;
    void keyBackClicked() override { onExit(nullptr); }

private:
    void buildRows(engine::Node* menu);
    void tapRow(int row, bool ok);
    void showRowStates(int row);

    OptionRows rows_;
    engine::RefPtr<engine::MenuItemSprite> okButtons_[OptionRows::kRows];
    engine::RefPtr<engine::MenuItemSprite> nowayButtons_[OptionRows::kRows];
    engine::RefPtr<engine::MenuItemSprite> logOut_;
    engine::RefPtr<engine::Node> root_;
    bool popOnExit_ = false;
    bool leaving_ = false;
};
