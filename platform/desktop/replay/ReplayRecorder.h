// `plumette --record FILE`: writes the bundle while the game runs. Sees every frame (its
// time step), every input as the director dispatches it, every request and reply through a
// recording HTTP client, background and foreground from the runner; prints a digest line at
// every Nth frame and at the end, and stores each in the bundle for the replay to check.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "ReplayBundle.h"
#include "ReplayBundleWriter.h"
#include "SecretMask.h"
#include "director/Director.h"

class RecordingHttpClient;

class ReplayRecorder final : public engine::Director::FrameObserver {
public:
    explicit ReplayRecorder(std::ostream& out);
    ~ReplayRecorder() override;

    /// The build written into bundles: this build's version number and commit.
    static std::string buildId();

    /// Opens the file, writes the header and starts watching the director and the HTTP
    /// client; false with `why` set.
    bool start(const std::string& path, const ReplayBundle::Header& header, SecretMask mask, std::string& why);
    /// The game went to the background (false) or came back (true).
    void lifecycle(bool foreground);
    /// The last digest and the end record; stops watching. Before the director is reset.
    void finish();

    void frameStarted(unsigned frame, float dt) override;
    void inputDispatched(unsigned frame, const engine::Director::InputEvent& input) override;
    void frameEnded(unsigned framesRun) override;

private:
    void digest(unsigned framesRun);
    void stop();

    std::ostream& out_;
    ReplayBundleWriter writer_;
    std::unique_ptr<RecordingHttpClient> http_;
    uint32_t every_ = 60;
    long lastDigest_ = -1;
    bool running_ = false;
};
