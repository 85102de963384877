// Text across JNI as standard UTF-8. JNI's own "modified UTF-8" encodes characters beyond
// the Basic Multilingual Plane (emoji in a Facebook name) as two three-byte halves, which
// JSON readers refuse; so strings cross as UTF-16 and are converted here. Unpaired
// surrogates and invalid UTF-8 become U+FFFD.
#pragma once

#include <jni.h>

#include <string>

class JniStrings {
public:
    JniStrings() = delete;

    /// The text of a Java string; "" for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// A new local Java string; nullptr when the VM is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& utf8);

    static std::string utf16ToUtf8(const std::u16string& text);
    static std::u16string utf8ToUtf16(const std::string& text);
};
