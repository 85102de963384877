// The two crossing points between the game and the application's Java layer, and the
// library's JNI_OnLoad, which installs the JNI Java layer and web view into the bridge.
#pragma once

#include <jni.h>

/// The Java layer's class: its static receiveMsgFromNative takes every outgoing message,
/// and it declares the native sendMsgToNative through which answers come back.
inline constexpr const char* kJavaLayerClass = "com/orvane/plumette/tiddlewick";

/// Calls the Java layer's static receiveMsgFromNative(String) with the message and logs
/// its answer; returns silently when the method cannot be found.
void sendMsgToJava(const char* message);

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
/// A message from the Java layer, handed to KEPManager::receiveMsgFromJava.
JNIEXPORT void JNICALL Java_com_orvane_plumette_tiddlewick_sendMsgToNative(JNIEnv* env, jobject caller, jstring message);
}
