/*
 * Gives each caller the JNIEnv of its own thread and caches classes by name. The VM must be set
 * first; failed lookups are not cached, so they are tried again.
 */
#include "bridge/jni/JniEnv.h"

#include <map>
#include <string>

#include "base/Log.h"

namespace {
JavaVM* g_vm = nullptr;
std::map<std::string, jclass> g_classes; // global references, kept for the process
} // namespace

void JniEnv::setVm(JavaVM* vm) { g_vm = vm; }

JNIEnv* JniEnv::current() {
    if (!g_vm) {
        engine::log("jni: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Any state but detached, such as an unsupported JNI version, cannot be solved by attaching.
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h takes a JNIEnv** here, the JDK's a void**.
    const jint attached = g_vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    return attached == JNI_OK ? env : nullptr;
}

jclass JniEnv::findClass(JNIEnv* env, const char* name) {
    if (const auto it = g_classes.find(name); it != g_classes.end()) return it->second;
    jclass local = env->FindClass(name);
    if (!local) {
        clearException(env);
        return nullptr;
    }
    // A local reference ends with the native call, so only a global one can be cached.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global) g_classes[name] = global;
    return global;
}

bool JniEnv::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
