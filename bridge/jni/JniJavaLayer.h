// The bridge's outgoing messages on a device: each goes to the Java layer through
// sendMsgToJava.
#pragma once

#include "bridge/KEPJavaLayer.h"

class JniJavaLayer : public KEPJavaLayer {
public:
    void send(const std::string& message) override;
};
