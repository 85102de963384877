// The desktop stand-in of the application's Java layer: answers the bridge's outgoing
// messages as a development build can. The Facebook login signs in as the development user
// whose access token PLUMETTE_DEV_FACEBOOK_TOKEN names (its id and name come from the graph
// API, as the real SDK's would), or fails when none is configured; sharing succeeds; store
// purchases fail (no store on a desktop); the registration pages open in the browser.
// Answers go through KEPManager::receiveMsgFromJava, like the real layer's.
#pragma once

#include <string>

#include "SystemBrowser.h"
#include "bridge/KEPJavaLayer.h"
#include "net/DeploymentConfig.h"
#include "net/HttpClient.h"

class DesktopJavaLayer : public KEPJavaLayer {
public:
    static constexpr const char* kDevTokenVariable = "PLUMETTE_DEV_FACEBOOK_TOKEN";

    struct Settings {
        std::string devFacebookToken; ///< "" = no development Facebook user: logins fail
        std::string graphUrl;         ///< Graph API host that tells the token's user
        std::string quilloPage;       ///< the portals' pages opened for registration
        std::string vorrelPage;

        /// From the deployment settings and the environment's development token.
        static Settings from(const DeploymentConfig& config,
                             const DeploymentConfig::Environment& env = DeploymentConfig::processEnvironment);
    };

    DesktopJavaLayer(Settings settings, const SystemBrowser& browser);
    ~DesktopJavaLayer() override;
    DesktopJavaLayer(const DesktopJavaLayer&) = delete;
    DesktopJavaLayer& operator=(const DesktopJavaLayer&) = delete;

    void send(const std::string& message) override;
    /// The transport of the graph look-up; nullptr (the default) is the engine's shared client.
    void setHttpClient(engine::HttpClient* client) { http_ = client; }

private:
    void loginFB();
    void onGraphReply(const engine::HttpResponse& response);
    static void answer(const std::string& message);

    Settings settings_;
    const SystemBrowser& browser_;
    engine::HttpClient* http_ = nullptr;
    engine::HttpClient::RequestId pendingLogin_ = 0; ///< the graph look-up in flight, or 0
};
