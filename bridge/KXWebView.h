// The native handle of a web view that the platform draws over the game. Holds no state of
// its own: each call turns design coordinates into device pixels and goes to the installed
// platform peer. Destroying the handle removes the web view.
#pragma once

#include "base/RefPtr.h"
#include "bridge/KXWebViewPeer.h"
#include "math/Size.h"

class KXWebView : public engine::Ref {
public:
    /// The device's drawing surface: its size in pixels and the engine's view scale factors
    /// (pixels per design unit on each axis).
    struct DeviceFrame {
        engine::Size pixels;
        float scaleX = 1, scaleY = 1;
    };

    static engine::RefPtr<KXWebView> create();
    ~KXWebView() override;
    bool init() { return true; }

    /// The rectangle is in design coordinates.
    void showWebView(const char* url, float x, float y, float width, float height);
    void updateURL(const char* url);
    void removeWebView();

    /// The platform's web view (not owned); nullptr logs and drops every call.
    static void setPeer(KXWebViewPeer* peer);
    static KXWebViewPeer* getPeer();
    /// Set by the platform; until then the frame is the design size at scale 1.
    static void setDeviceFrame(const DeviceFrame& frame);
    static DeviceFrame getDeviceFrame();

    /// The device-pixel rectangle of a design rectangle for a design size and device frame.
    static KXWebViewPeer::PixelRect pixelRect(engine::Size design, const DeviceFrame& frame, float x, float y,
                                              float width, float height);
};
