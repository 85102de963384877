// SDL for the life of the shell. Headless runs use SDL's dummy video driver so they never
// need a display. Fonts and picture decoders start on first use in the engine.
#pragma once

#include <string>

class SdlSession {
public:
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};
