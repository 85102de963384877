// The portal sign-in form shared by the start-up sign-in scene and the purchase popup: the
// panel, the close button, the user name and password fields, the sign-in and registration
// buttons with their hint, and the status line. The fields and the two buttons sit in one
// input group that the popup hides while it works; the close button stays outside it, so the
// player can always leave.
#pragma once

#include <functional>

#include "menu/Menu.h"
#include "nodes/EditBox.h"
#include "nodes/Node.h"
#include "text/Label.h"

class VorrelSignInForm : public engine::Node {
public:
    static constexpr int kTagClose = 100;
    static constexpr int kTagSignIn = 101;
    static constexpr int kTagRegister = 102;
    static constexpr int kMaxUserName = 20; ///< characters
    static constexpr const char* kFont = "fonts/Cutie Patootie.ttf";
    static constexpr engine::Color3B kColor{169, 108, 91};

    /// Called with the tapped button's tag.
    using Handler = std::function<void(int tag)>;
    static engine::RefPtr<VorrelSignInForm> create(Handler handler);
    const char* className() const override { return "VorrelSignInForm"; }

    engine::EditBox* username() const { return username_; }
    engine::EditBox* password() const { return password_; }
    engine::Label* status() const { return status_; }
    /// The fields, the sign-in and registration buttons and the hint.
    engine::Node* inputGroup() const { return inputGroup_; }
    engine::Menu* closeMenu() const { return closeMenu_; }

    /// Both fields and both buttons.
    void setInputEnabled(bool enabled);
    bool isInputEnabled() const;
    void setCloseEnabled(bool enabled) { closeMenu_->setEnabled(enabled); }
    bool isCloseEnabled() const { return closeMenu_->isEnabled(); }
    /// The status line, shown at full opacity with its repeating fade stopped.
    void showStatus(const std::string& text);
    /// The status line fading out over `seconds`, again and again.
    void blinkStatus(float seconds);

private:
    bool initWithHandler(Handler handler);
    void addField(engine::RefPtr<engine::EditBox>& box, engine::Vec2 at, const char* placeholder);

    Handler handler_;
    engine::EditBox* username_ = nullptr; // children, owned by the tree
    engine::EditBox* password_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::Node* inputGroup_ = nullptr;
    engine::Menu* buttons_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
};
