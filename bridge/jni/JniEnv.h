// The Java VM the bridge runs in: the JNIEnv of the calling thread, the bridge's classes
// (looked up once with the library's class loader, as JNI_OnLoad sees it, and kept as global
// references) and the clearing of pending Java exceptions, so that a missing method or a
// throwing Java call never poisons the next JNI call.
#pragma once

#include <jni.h>

class JniEnv {
public:
    JniEnv() = delete;

    /// Remembers the VM (from JNI_OnLoad).
    static void setVm(JavaVM* vm);
    /// The calling thread's environment, attaching the thread when it is not yet attached;
    /// nullptr (logged) without a VM.
    static JNIEnv* current();
    /// The class of that binary name ("com/orvane/plumette/tiddlewick"), or nullptr when it
    /// cannot be found (the error is cleared).
    static jclass findClass(JNIEnv* env, const char* name);
    /// Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
};
