// The portal's registration: e-mail, user name, password twice and an optional referral id.
// Two different passwords send nothing; a registered account shows "register success" and
// the scene pops itself 2 s later. Opened from both sign-in forms; it always leaves by
// popping its scene.
#pragma once

#include <string>

#include "menu/Menu.h"
#include "nodes/EditBox.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "store/VorrelPortalClient.h"
#include "text/Label.h"

namespace engine {
struct HttpResponse;
}

class KEPRegVorrel : public engine::Layer {
public:
    static constexpr int kTagRegister = 100;
    static constexpr int kTagBack = 101;
    static constexpr float kLeaveSeconds = 2; ///< from "register success" to popping
    static constexpr const char* kMismatch = "Password doesnt match";

    /// The five fields, top to bottom.
    enum Field { kEmail, kUsername, kPassword, kConfirm, kReferral, kFields };

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPRegVorrel> create();
    bool init() override;
    const char* className() const override { return "KEPRegVorrel"; }

    /// Pops the scene.
    void back();
    /// The five fields and both buttons.
    void enableInput(bool enabled);
    bool isInputEnabled() const { return menu_->isEnabled(); }
    void onRegisterSuccess(const std::string& message);
    void onRegisterError(const std::string& message);
    /// The registration reply; nullptr when it could not be sent.
    void onRequestRegister(const engine::HttpResponse* response);

    void keyBackClicked() override;
    engine::EditBox* field(Field f) const { return fields_[f]; }
    engine::Label* status() const { return status_; }

private:
    void handleButton(engine::MenuItem* item);
    void registerAccount();

    engine::EditBox* fields_[kFields] = {}; // children, owned by the tree
    engine::Label* status_ = nullptr;
    engine::Menu* menu_ = nullptr;
    VorrelPortalClient portal_;
};
