// A stand-in Java layer that writes down every message the bridge sends and answers none;
// the test answers through KEPManager::receiveMsgFromJava, as the real layer would.
#pragma once

#include <string>
#include <vector>

#include "bridge/KEPJavaLayer.h"
#include "bridge/KEPManager.h"

namespace engine::test {

class RecordingJavaLayer : public KEPJavaLayer {
public:
    RecordingJavaLayer() { KEPManager::singleton()->setJavaLayer(this); }
    ~RecordingJavaLayer() override {
        if (KEPManager::singleton()->getJavaLayer() == this) KEPManager::singleton()->setJavaLayer(nullptr);
    }
    RecordingJavaLayer(const RecordingJavaLayer&) = delete;
    RecordingJavaLayer& operator=(const RecordingJavaLayer&) = delete;

    void send(const std::string& message) override { sent.push_back(message); }

    std::vector<std::string> sent;
};

} // namespace engine::test
