// Native side of the JVM tests (class com.orvane.plumette.BridgeHooks): records what the
// bridge's listeners and log see, steps the engine's scheduler and drives KEPManager and
// KXWebView, so the Java test can check the bridge end to end through a real JVM.
#include <jni.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "bridge/KXWebView.h"
#include "bridge/jni/JniStrings.h"
#include "director/Director.h"

namespace {

/// Listens in all three slots and writes every call as one line.
class RecordingListeners : public KEPMsgListener, public KEPBuyListener, public KEPVorrelListener {
public:
    void receiveMsg(const std::string& message) override { calls.push_back("receiveMsg:" + message); }
    void onSuccessBuyItem(int item, const std::string& token) override {
        calls.push_back("onSuccessBuyItem:" + std::to_string(item) + ":" + token);
    }
    void onFailBuyItem() override { calls.push_back("onFailBuyItem"); }
    void onConsumeAllItemsOver() override { calls.push_back("onConsumeAllItemsOver"); }
    void onVorrelBuy(bool ok) override { calls.push_back(std::string("onVorrelBuy:") + (ok ? "true" : "false")); }

    std::vector<std::string> calls;
};

RecordingListeners g_listeners;
// Never destroyed: the JVM may still log or hold the web view while the process exits.
auto* g_log = new std::vector<std::string>;
KXWebView* g_webView = nullptr;

/// The lines joined by '\n'; the list is emptied.
jstring take(JNIEnv* env, std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    lines.clear();
    return JniStrings::toJava(env, text);
}

KXWebView& webView() {
    if (!g_webView) g_webView = KXWebView::create().detach();
    return *g_webView;
}

} // namespace

extern "C" {

/// Fresh bridge state with the recording listeners in every slot and the log captured.
JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_reset(JNIEnv*, jclass) {
    KEPManager* manager = KEPManager::singleton();
    manager->resetState();
    manager->setMsgListener(&g_listeners);
    manager->setBuyListener(&g_listeners);
    manager->setVorrelListener(&g_listeners);
    g_listeners.calls.clear();
    g_log->clear();
    engine::setLogSink([](const std::string& line) { g_log->push_back(line); });
}

JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_clearListeners(JNIEnv*, jclass) {
    KEPManager::singleton()->setMsgListener(nullptr);
    KEPManager::singleton()->setBuyListener(nullptr);
    KEPManager::singleton()->setVorrelListener(nullptr);
}

/// One scheduler update of a 1/60 s frame.
JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_step(JNIEnv*, jclass) {
    engine::Director::instance().scheduler().update(1.0f / 60);
}

JNIEXPORT jstring JNICALL Java_com_orvane_plumette_BridgeHooks_takeCalls(JNIEnv* env, jclass) {
    return take(env, g_listeners.calls);
}

JNIEXPORT jstring JNICALL Java_com_orvane_plumette_BridgeHooks_takeLog(JNIEnv* env, jclass) { return take(env, *g_log); }

/// "userId|userName|accessToken".
JNIEXPORT jstring JNICALL Java_com_orvane_plumette_BridgeHooks_loginData(JNIEnv* env, jclass) {
    KEPManager* m = KEPManager::singleton();
    return JniStrings::toJava(env, m->getUserId() + "|" + m->getUserName() + "|" + m->getAccessToken());
}

JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_clearAccessToken(JNIEnv*, jclass) {
    KEPManager::singleton()->clearAccessToken();
}

/// Calls the outgoing operation of that name ("loginFB", "buyItem3", ...); false for an
/// unknown name.
JNIEXPORT jboolean JNICALL Java_com_orvane_plumette_BridgeHooks_send(JNIEnv* env, jclass, jstring operation) {
    return KEPManager::singleton()->callByName(JniStrings::toUtf8(env, operation)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_setDeviceFrame(JNIEnv*, jclass, jfloat width, jfloat height,
                                                                         jfloat scaleX, jfloat scaleY) {
    KXWebView::setDeviceFrame({engine::Size(width, height), scaleX, scaleY});
}

JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_showWebView(JNIEnv* env, jclass, jstring url, jfloat x, jfloat y,
                                                                      jfloat width, jfloat height) {
    webView().showWebView(JniStrings::toUtf8(env, url).c_str(), x, y, width, height);
}

JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_updateURL(JNIEnv* env, jclass, jstring url) {
    webView().updateURL(JniStrings::toUtf8(env, url).c_str());
}

JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_removeWebView(JNIEnv*, jclass) { webView().removeWebView(); }

/// Drops the native handle; its destructor removes the web view.
JNIEXPORT void JNICALL Java_com_orvane_plumette_BridgeHooks_destroyWebView(JNIEnv*, jclass) {
    if (g_webView) g_webView->release();
    g_webView = nullptr;
}

} // extern "C"
