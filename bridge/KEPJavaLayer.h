// Where the bridge's outgoing messages go: the application's Java layer through JNI on a
// device, a stand-in on the desktop. Answers come back through
// KEPManager::receiveMsgFromJava (possibly from inside send()) and reach the listeners on a
// later scheduler update.
#pragma once

#include <string>

class KEPJavaLayer {
public:
    virtual ~KEPJavaLayer() = default;

    /// Hands one message ("LoginFB", "BuyItem3", ...) to the Java layer.
    virtual void send(const std::string& message) = 0;
};
