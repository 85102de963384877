// The portal sign-in shown once during start-up while no portal user is stored. A signed-in
// player's portal user id is stored at once; the close button skips the sign-in. Both lead to
// the main menu through a 0.5 s fade. The registration button opens the portal's
// registration over it.
#pragma once

#include <string>

#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "store/VorrelPortalClient.h"
#include "store/VorrelSignInForm.h"

namespace engine {
struct HttpResponse;
}

class KEPLoginVorrel : public engine::Layer {
public:
    static constexpr const char* kUserKey = "vorrelUserId";

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPLoginVorrel> create();
    bool init() override;
    const char* className() const override { return "KEPLoginVorrel"; }

    /// Both fields, both buttons and the close button.
    void enableInput(bool enabled);
    /// The main menu through a 0.5 s fade.
    void next();
    void onLoginSuccess(const std::string& userId, const std::string& message);
    void onLoginError(const std::string& message);
    /// The sign-in reply; nullptr when it could not be sent.
    void onRequestLogin(const engine::HttpResponse* response);

    void keyBackClicked() override;
    VorrelSignInForm* form() const { return form_; }

private:
    void handleButton(int tag);
    void signIn();

    VorrelSignInForm* form_ = nullptr; // child, owned by the tree
    VorrelPortalClient portal_;
    bool leaving_ = false;
};
