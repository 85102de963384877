// The web view on a device: the Java KXWebView class's web-view object, called through JNI.
// A member the Java class lacks is logged as undefined and skipped.
#pragma once

#include <jni.h>

#include "bridge/KXWebViewPeer.h"

/// The Java web-view class, fixed together with the Java layer.
inline constexpr const char* kWebViewClass = "com/orvane/plumette/KXWebView";

class JniWebViewPeer : public KXWebViewPeer {
public:
    void showWebView(const std::string& url, const PixelRect& rect) override;
    void updateURL(const std::string& url) override;
    void removeWebView() override;

private:
    /// The Java web-view object (a local reference), or nullptr when there is none.
    static jobject instance(JNIEnv* env);
    static void callUpdateURL(JNIEnv* env, jobject view, const std::string& url);
};
