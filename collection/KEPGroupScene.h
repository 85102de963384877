// The groups screen behind the main menu's group button. Groups are not available yet: the
// screen tells the player they are coming soon and offers the way back (also the back key).
#pragma once

#include <string>

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPGroupScene : public engine::Layer {
public:
    static engine::RefPtr<KEPGroupScene> create();
    bool init() override;
    const char* className() const override { return "KEPGroupScene"; }

    void setGroupStatus(bool inGroup) { groupStatus_ = inGroup; }
    void setGroupName(const std::string& name) { groupName_ = name; }
    bool getGroupStatus() const { return groupStatus_; }
    const std::string& getGroupName() const { return groupName_; }

    /// Builds the screen of a player without a group (the coming-soon notice), replacing
    /// whatever the root showed.
    void initGroupHome();

    /// Plays the back sound and pops the scene, back to the main menu.
    void onTapBackToMain();
    void keyBackClicked() override { onTapBackToMain(); }

    engine::Node* root() const { return root_.get(); }

private:
    bool groupStatus_ = false;
    std::string groupName_;
    engine::RefPtr<engine::Node> root_;
    bool leaving_ = false;
};
