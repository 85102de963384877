/*
 * Carries messages between the game and the Java layer, and sets the bridge up when the library
 * loads. Loading stores the VM first, because the class lookups need it, then installs the Java
 * layer and the web view peer. Outgoing text is converted, passed to a static Java method and
 * logged in masked form.
 */
#include "bridge/jni/JniBridge.h"

#include <string>

#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "bridge/KEPMessageMask.h"
#include "bridge/KXWebView.h"
#include "bridge/jni/JniEnv.h"
#include "bridge/jni/JniJavaLayer.h"
#include "bridge/jni/JniStrings.h"
#include "bridge/jni/JniWebViewPeer.h"

namespace {
// Static storage keeps both objects alive while the bridge holds their addresses.
JniJavaLayer g_javaLayer;
JniWebViewPeer g_webView;
} // namespace

void sendMsgToJava(const char* message) {
    JNIEnv* env = JniEnv::current();
    jclass layer = env ? JniEnv::findClass(env, kJavaLayerClass) : nullptr;
    if (!layer) return;
    jmethodID receive = env->GetStaticMethodID(layer, "receiveMsgFromNative", "(Ljava/lang/String;)Ljava/lang/String;");
    // A failed lookup leaves a Java exception pending, which must be cleared before further JNI
    // calls.
    if (!receive) {
        JniEnv::clearException(env);
        return;
    }
    const std::string text = message ? message : "";
    jstring argument = JniStrings::toJava(env, text);
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(layer, receive, argument));
    const bool threw = JniEnv::clearException(env);
    // After a throw the returned reference is not meaningful, so a fixed text is logged instead.
    const std::string result = threw ? "(the Java layer threw)" : JniStrings::toUtf8(env, answer);
    engine::log("sendMsgToJava:%s result:%s", KEPMessageMask::forLog(text).c_str(), KEPMessageMask::forLog(result).c_str());
    if (answer) env->DeleteLocalRef(answer);
    if (argument) env->DeleteLocalRef(argument);
}

jint JNI_OnLoad(JavaVM* vm, void*) {
    JniEnv::setVm(vm);
    // Looked up now, with this library's class loader; a thread attached later would see
    // only the system's classes.
    if (JNIEnv* env = JniEnv::current()) {
        JniEnv::findClass(env, kJavaLayerClass);
        JniEnv::findClass(env, kWebViewClass);
    }
    KEPManager::singleton()->setJavaLayer(&g_javaLayer);
    KXWebView::setPeer(&g_webView);
    return JNI_VERSION_1_6;
}

void Java_com_orvane_plumette_tiddlewick_sendMsgToNative(JNIEnv* env, jobject, jstring message) {
    KEPManager::singleton()->receiveMsgFromJava(JniStrings::toUtf8(env, message));
}
