#include "bridge/jni/JniJavaLayer.h"

#include "bridge/jni/JniBridge.h"

void JniJavaLayer::send(const std::string& message) { sendMsgToJava(message.c_str()); }
