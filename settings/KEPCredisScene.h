// The credits: a diary page slides in, the back button fades in, the credits picture scrolls
// up through a window on the page for a minute, a thank-you line comes and goes, and three
// hint lines point at the back button, which stays until it (or the back key) is used.
#pragma once

#include "base/RefPtr.h"
#include "menu/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"

class KEPCredisScene : public engine::Layer {
public:
    static engine::RefPtr<KEPCredisScene> create();
    bool init() override;
    const char* className() const override { return "KEPCredisScene"; }

    /// Back pops the scene (to the main menu the options were opened over) instead of opening
    /// a new main menu.
    void setPopSceneOnExit() { popOnExit_ = true; }

    // The sequence, in order.
    void setBtnBackToMainVisible();
    void runCreditsAction();
    void showThankYou();
    void showGo();

    void backToMainMenu();
    void keyBackClicked() override { backToMainMenu(); }

    engine::Sprite* rightPage() const { return rightPage_.get(); }
    engine::MenuItemSprite* backButton() const { return backButton_.get(); }
    /// The window the credits scroll through; empty until the credits start.
    engine::ScrollView* creditsView() const { return creditsView_.get(); }

private:
    engine::RefPtr<engine::Sprite> rightPage_;
    engine::RefPtr<engine::MenuItemSprite> backButton_;
    engine::RefPtr<engine::ScrollView> creditsView_;
    bool popOnExit_ = false;
    bool leaving_ = false;
};
