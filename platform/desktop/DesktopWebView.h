// The desktop stand-in of the web view: pages open in the system browser, so there is no
// rectangle to place and nothing to remove. A Vorrel payment page is also handed to the
// payment watch, which reports its result to the bridge as the phone's web view does.
#pragma once

#include "SystemBrowser.h"
#include "VorrelPaymentWatch.h"
#include "bridge/KXWebViewPeer.h"

class DesktopWebView : public KXWebViewPeer {
public:
    DesktopWebView(const SystemBrowser& browser, VorrelPaymentWatch& payments) : browser_(browser), payments_(payments) {}

    void showWebView(const std::string& url, const PixelRect& rect) override;
    void updateURL(const std::string& url) override;
    void removeWebView() override;

private:
    const SystemBrowser& browser_;
    VorrelPaymentWatch& payments_;
};
