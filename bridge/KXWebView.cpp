/*
 * Forwards web view calls to the one installed peer, turning design coordinates into device pixels
 * on the way. The peer and the device frame are process-wide, shared by all handles, so a platform
 * installs them before a handle is used. Without a peer a call is logged and dropped.
 */
#include "bridge/KXWebView.h"

#include <optional>

#include "base/Log.h"
#include "director/Director.h"

namespace {
KXWebViewPeer* g_peer = nullptr;
std::optional<KXWebView::DeviceFrame> g_frame; // unset: the design size at scale 1

KXWebViewPeer* peerOrLog() {
    if (!g_peer) engine::log("KXWebView: no web view on this platform");
    return g_peer;
}
} // namespace

engine::RefPtr<KXWebView> KXWebView::create() {
    return engine::createWith<KXWebView>([](KXWebView& v) { return v.init(); });
}

KXWebView::~KXWebView() { removeWebView(); }

void KXWebView::showWebView(const char* url, float x, float y, float width, float height) {
    const auto rect = pixelRect(engine::Director::instance().getWinSize(), getDeviceFrame(), x, y, width, height);
    // A null url becomes "", since a std::string must not be built from a null pointer.
    if (KXWebViewPeer* peer = peerOrLog()) peer->showWebView(url ? url : "", rect);
}

void KXWebView::updateURL(const char* url) {
    if (KXWebViewPeer* peer = peerOrLog()) peer->updateURL(url ? url : "");
}

void KXWebView::removeWebView() {
    if (KXWebViewPeer* peer = peerOrLog()) peer->removeWebView();
}

void KXWebView::setPeer(KXWebViewPeer* peer) { g_peer = peer; }
KXWebViewPeer* KXWebView::getPeer() { return g_peer; }
void KXWebView::setDeviceFrame(const DeviceFrame& frame) {
    // pixelRect divides by both scales; a rejected frame leaves the previous one in force.
    if (frame.pixels.width <= 0 || frame.pixels.height <= 0 || frame.scaleX <= 0 || frame.scaleY <= 0) {
        engine::log("KXWebView: ignored a device frame without area or scale");
        return;
    }
    g_frame = frame;
}

KXWebView::DeviceFrame KXWebView::getDeviceFrame() {
    if (g_frame) return *g_frame;
    return DeviceFrame{engine::Director::instance().getWinSize(), 1, 1};
}

// The visible design area is the frame divided by the view scale, centred on the design
// screen; pixels follow the frame's height.
KXWebViewPeer::PixelRect KXWebView::pixelRect(engine::Size design, const DeviceFrame& frame, float x, float y,
                                              float width, float height) {
    if (design.height <= 0 || frame.scaleX <= 0 || frame.scaleY <= 0) return {};
    const float visibleWidth = frame.pixels.width / frame.scaleX;
    const float visibleHeight = frame.pixels.height / frame.scaleY;
    const float offsetX = (visibleWidth - design.width) / 2;
    const float offsetY = (visibleHeight - design.height) / 2;
    // Design 480x320 on 1200x640 pixels at scale 2 shows 600x320 units, so offsetX is 60, offsetY
    // 0 and k 2; x = 10 lands on pixel (10 + 60) * 2 = 140.
    const float k = frame.pixels.height / design.height;
    // The casts drop the fraction, rounding toward zero.
    return {int((x + offsetX) * k), int((y + offsetY) * k), int(width * k), int(height * k)};
}
