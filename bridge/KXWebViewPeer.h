// The platform's web view that KXWebView drives: the Java web-view object through JNI on a
// device, the system browser on the desktop. Rectangles are in device pixels.
#pragma once

#include <string>

class KXWebViewPeer {
public:
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    virtual ~KXWebViewPeer() = default;

    /// Shows the web view over the game at `rect` and loads `url` into it.
    virtual void showWebView(const std::string& url, const PixelRect& rect) = 0;
    virtual void updateURL(const std::string& url) = 0;
    virtual void removeWebView() = 0;
};
