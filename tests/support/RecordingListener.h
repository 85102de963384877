// A server-client listener that writes down what it hears: "success" or "error: MESSAGE".
#pragma once

#include <string>
#include <vector>

#include "net/KEPConnectListener.h"

namespace engine::test {

class RecordingListener : public KEPConnectListener {
public:
    void onRequestError(const std::string& message) override { heard.push_back("error: " + message); }
    void onRequestSuccess() override { heard.push_back("success"); }

    std::vector<std::string> heard;
};

} // namespace engine::test
