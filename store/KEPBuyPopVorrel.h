// The coin store's purchase popup for Vorrel Pay: signs the player in at the portal when no
// portal user is stored (the shared sign-in form), creates the portal transaction for the
// chosen pack, remembers it as a pending purchase and opens the portal's payment page for it
// in the web view. When the Java layer reports the page's result the pack is credited through
// the store with the transaction id as receipt, or the purchase is dropped. The close button
// is always usable: it tells the store nothing was bought and pops the popup's scene.
#pragma once

#include <string>

#include "bridge/KEPVorrelListener.h"
#include "bridge/KXWebView.h"
#include "nodes/Layer.h"
#include "store/VorrelPortalClient.h"
#include "store/VorrelSignInForm.h"

namespace engine {
struct HttpResponse;
class Label;
} // namespace engine
class KEPBuyPopUp;

class KEPBuyPopVorrel : public engine::Layer, public KEPVorrelListener {
public:
    static constexpr const char* kUserKey = "vorrelUserId";
    static constexpr float kBackSeconds = 2;      ///< a failed transaction of a stored user: back to the store
    static constexpr float kRetrySeconds = 0.5f;  ///< an error: the form again

    static engine::RefPtr<KEPBuyPopVorrel> create();
    ~KEPBuyPopVorrel() override;
    bool init() override;
    const char* className() const override { return "KEPBuyPopVorrel"; }

    /// Starts the purchase of `pack` (1..5) for `store`: at once with a stored portal user,
    /// else after the sign-in.
    void buyStart(KEPBuyPopUp* store, int pack);
    /// The form usable: fields, buttons and status line shown and enabled.
    void showInput();
    /// The form hidden while the portal works; the status line and the close button stay.
    void showBusy();
    /// Leaves: the web view closed, the store told nothing was bought, the scene popped.
    void back();

    void onLoginSuccess(const std::string& userId, const std::string& message);
    void onLoginError(const std::string& message);
    void onTransactionSuccess(const std::string& transactionId, const std::string& message);
    void onTransactionError(const std::string& message);
    /// The portal's replies; nullptr when the call could not be sent.
    void onRequestLogin(const engine::HttpResponse* response);
    void onRequestTransaction(const engine::HttpResponse* response);

    /// Credits the paid pack through the store and pops the scene.
    void buySuccess();
    /// The payment page full screen in the web view (created once); listens for its result.
    void openWebView(const std::string& url);
    /// The payment page's result, from the Java layer.
    void onVorrelBuy(bool ok) override;

    void keyBackClicked() override { back(); }

    VorrelSignInForm* form() const { return form_; }
    const std::string& getTransactionId() const { return transactionId_; }
    bool hasWebView() const { return bool(webView_); }
    /// The line that tells the player to finish on the payment page, shown while it is open.
    engine::Label* paymentHint() const { return paymentHint_; }
    /// The payment page of a transaction: the deployment's page, the id URL-encoded.
    static std::string paymentUrl(const std::string& transactionId);

private:
    void handleButton(int tag);
    void signIn();
    void createTransaction(const std::string& userId);
    void closeWebView();
    void later(float seconds, void (KEPBuyPopVorrel::*step)());
    static std::string storedUser();

    VorrelSignInForm* form_ = nullptr; // child, owned by the tree
    engine::Label* paymentHint_ = nullptr; // child
    engine::RefPtr<KEPBuyPopUp> store_;
    int pack_ = 0;
    std::string transactionId_; ///< the created transaction being paid, "" before
    engine::RefPtr<KXWebView> webView_;
    VorrelPortalClient portal_;
    bool left_ = false;
};
