// Captures the lines written through engine::log while it exists, then restores the sink.
#pragma once

#include "base/Log.h"

#include <string>
#include <vector>

namespace engine::test {

class LogCapture {
public:
    LogCapture() {
        previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace engine::test
