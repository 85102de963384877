package com.orvane.plumette;

/** Test-only natives of the JVM test library (tests/jvm/native/BridgeHooks.cpp). */
final class BridgeHooks {
    private BridgeHooks() {}

    /** Fresh bridge state, recording listeners in all three slots, log captured. */
    static native void reset();
    static native void clearListeners();
    /** One scheduler update: dispatches the pending message. */
    static native void step();
    /** The listener calls since the last take, one a line ("receiveMsg:LOGIN FAIL"). */
    static native String takeCalls();
    static native String takeLog();
    /** "userId|userName|accessToken" as the bridge keeps them. */
    static native String loginData();
    static native void clearAccessToken();
    /** Calls the bridge's outgoing operation of that name; false when unknown. */
    static native boolean send(String operation);

    static native void setDeviceFrame(float width, float height, float scaleX, float scaleY);
    static native void showWebView(String url, float x, float y, float width, float height);
    static native void updateURL(String url);
    static native void removeWebView();
    static native void destroyWebView();
}
