/*
 * Answers the bridge's text messages with JSON handed back through KEPManager. Fixed replies are
 * given inside send itself; a login with a token instead starts a graph request, and onGraphReply
 * answers when the response comes. pendingLogin_ links the two: it names the request to cancel
 * when a new login starts or the object goes, and returns to 0 once the reply is in.
 */
#include "DesktopJavaLayer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "net/UrlEncoding.h"

namespace {
constexpr long kGraphTimeoutMs = 10000;
const char* const kPurchases[] = {"BuyItem1", "BuyItem2", "BuyItem3", "BuyItem4", "BuyItem5"};

std::string jsonMessage(const char* msg) { return nlohmann::json{{"msg", msg}}.dump(); }
} // namespace

DesktopJavaLayer::Settings DesktopJavaLayer::Settings::from(const DeploymentConfig& config,
                                                            const DeploymentConfig::Environment& env) {
    const char* token = env(kDevTokenVariable);
    return {token ? token : "", config.graphUrl, config.quilloUrl, config.vorrelUrl};
}

DesktopJavaLayer::DesktopJavaLayer(Settings settings, const SystemBrowser& browser)
    : settings_(std::move(settings)), browser_(browser) {}

DesktopJavaLayer::~DesktopJavaLayer() {
    // The reply handler captures this, so a look-up still in flight has to be cancelled before the
    // object goes. The id belongs to the client that sent it, so http_ must not be swapped in
    // between.
    if (pendingLogin_) (http_ ? *http_ : engine::HttpClient::instance()).cancel(pendingLogin_);
}

void DesktopJavaLayer::answer(const std::string& message) { KEPManager::singleton()->receiveMsgFromJava(message); }

void DesktopJavaLayer::send(const std::string& message) {
    engine::log("desktop Java layer: %s", message.c_str());
    if (message == "LoginFB") loginFB();
    else if (message == "LogoutFB") return; // nothing is kept signed in on the desktop
    else if (message == "InviteFB") answer(jsonMessage("SHARE SUCCESS"));
    else if (message == "ConsumeAllItems") answer(jsonMessage("CONSUME ALL SUCCESS")); // nothing is owned
    else if (message == "RegisterQuillo") browser_.open(settings_.quilloPage);
    else if (message == "RegisterVorrel") browser_.open(settings_.vorrelPage);
    else if (std::find(std::begin(kPurchases), std::end(kPurchases), message) != std::end(kPurchases))
        answer(jsonMessage("BUY FAIL")); // no store on a desktop
    else engine::log("desktop Java layer: no answer for %s", message.c_str());
}

// The graph API tells whose token it is, as the Facebook SDK would after its login dialog.
void DesktopJavaLayer::loginFB() {
    if (settings_.devFacebookToken.empty()) {
        engine::log("desktop Java layer: no development Facebook user (%s is not set)", kDevTokenVariable);
        answer(jsonMessage("LOGIN FAIL"));
        return;
    }
    engine::HttpClient& http = http_ ? *http_ : engine::HttpClient::instance();
    // A second login replaces the first, whose look-up must not answer as well.
    if (pendingLogin_) http.cancel(pendingLogin_);
    engine::HttpRequest request;
    // The token is encoded because it goes into the query: a '+' sent as it is could be read as a
    // space, and becomes %2B here.
    request.url = settings_.graphUrl + "/me?access_token=" + UrlEncoding::formValue(settings_.devFacebookToken);
    request.tag = "desktopLoginFB";
    request.connectTimeoutMs = request.readTimeoutMs = kGraphTimeoutMs;
    pendingLogin_ = http.send(std::move(request), [this](const engine::HttpResponse& r) { onGraphReply(r); });
}

void DesktopJavaLayer::onGraphReply(const engine::HttpResponse& response) {
    pendingLogin_ = 0;
    // Parses without exceptions: a body that is not JSON gives a discarded value, which fails
    // is_object below.
    const auto me = nlohmann::json::parse(response.body, nullptr, false);
    const bool known = response.succeeded && response.statusCode == 200 && me.is_object() &&
                       me.contains("id") && me["id"].is_string();
    if (!known) {
        engine::log("desktop Java layer: the graph API did not accept the development token (HTTP %ld %s)",
                    response.statusCode, response.error.c_str());
        answer(jsonMessage("LOGIN FAIL"));
        return;
    }
    const std::string name = me.contains("name") && me["name"].is_string() ? me["name"].get<std::string>() : "";
    // The replace handler swaps bytes that are not UTF-8 for U+FFFD; with the default one, dump
    // would throw on such a token.
    answer(nlohmann::json{{"msg", "LOGIN SUCCESS"},
                          {"userId", me["id"]},
                          {"userName", name},
                          {"accessToken", settings_.devFacebookToken}}
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
