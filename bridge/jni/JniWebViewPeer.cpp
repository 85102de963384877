/*
 * Drives the Java web view through JNI. Each call gets the calling thread's environment, asks the
 * Java class for its view object, looks the method up by name and signature, and releases the view
 * reference at the end. A missing method is logged and skipped, and exceptions are cleared after
 * each Java call, so later JNI calls can still run.
 */
#include "bridge/jni/JniWebViewPeer.h"

#include "base/Log.h"
#include "bridge/jni/JniEnv.h"
#include "bridge/jni/JniStrings.h"

namespace {

/// The instance method of the view's class, or nullptr (error cleared) when it is missing.
jmethodID method(JNIEnv* env, jobject view, const char* name, const char* signature) {
    // Lets callers pass on a failed instance() result: they see a missing method and make no call
    // on a null view.
    if (!view) return nullptr;
    jclass type = env->GetObjectClass(view);
    jmethodID id = env->GetMethodID(type, name, signature);
    if (!id) JniEnv::clearException(env);
    // Local references are freed by hand because a thread attached from native code has no return
    // to Java that would free them.
    env->DeleteLocalRef(type);
    return id;
}

void release(JNIEnv* env, jobject view) {
    if (view) env->DeleteLocalRef(view);
}

} // namespace

jobject JniWebViewPeer::instance(JNIEnv* env) {
    jclass type = JniEnv::findClass(env, kWebViewClass);
    jmethodID get = type ? env->GetStaticMethodID(type, "getKXWebView", "()Ljava/lang/Object;") : nullptr;
    // Covers both a missing class, where nothing is pending any more, and a missing method, whose
    // error still is.
    if (!get) {
        JniEnv::clearException(env);
        return nullptr;
    }
    engine::log("jni:getKXWebView have.");
    jobject view = env->CallStaticObjectMethod(type, get);
    return JniEnv::clearException(env) ? nullptr : view;
}

void JniWebViewPeer::showWebView(const std::string& url, const PixelRect& rect) {
    JNIEnv* env = JniEnv::current();
    if (!env) return;
    engine::log("jni:showWebView 1.");
    jobject view = instance(env);
    engine::log("jni:showWebView 2.");
    if (jmethodID display = method(env, view, "displayWebView", "(IIII)V")) {
        env->CallVoidMethod(view, display, jint(rect.x), jint(rect.y), jint(rect.width), jint(rect.height));
        // Cleared here because callUpdateURL makes further JNI calls, which must not run with an
        // exception pending.
        JniEnv::clearException(env);
    } else {
        engine::log("jni:displayWebView is undefined.");
    }
    // Runs even when displayWebView is missing, so the two methods fail independently of each
    // other.
    callUpdateURL(env, view, url);
    release(env, view);
}

void JniWebViewPeer::updateURL(const std::string& url) {
    JNIEnv* env = JniEnv::current();
    if (!env) return;
    jobject view = instance(env);
    callUpdateURL(env, view, url);
    release(env, view);
}

void JniWebViewPeer::removeWebView() {
    JNIEnv* env = JniEnv::current();
    jobject view = env ? instance(env) : nullptr;
    if (!view) return;
    if (jmethodID remove = method(env, view, "removeWebView", "()V")) {
        env->CallVoidMethod(view, remove);
        JniEnv::clearException(env);
    } else {
        engine::log("jni:removeWebView is undefined.");
    }
    release(env, view);
}

void JniWebViewPeer::callUpdateURL(JNIEnv* env, jobject view, const std::string& url) {
    jmethodID update = method(env, view, "updateURL", "(Ljava/lang/String;)V");
    if (!update) {
        engine::log("jni:updateURL is undefined.");
        return;
    }
    jstring text = JniStrings::toJava(env, url);
    env->CallVoidMethod(view, update, text);
    JniEnv::clearException(env);
    if (text) env->DeleteLocalRef(text);
}
