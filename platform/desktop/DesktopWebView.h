// The desktop stand-in of the web view: pages open in the system browser, so there is no
// rectangle to place and nothing to remove.
#pragma once

#include "SystemBrowser.h"
#include "bridge/KXWebViewPeer.h"

class DesktopWebView : public KXWebViewPeer {
public:
    explicit DesktopWebView(const SystemBrowser& browser) : browser_(browser) {}

    void showWebView(const std::string& url, const PixelRect& rect) override;
    void updateURL(const std::string& url) override;
    void removeWebView() override;

private:
    const SystemBrowser& browser_;
};
