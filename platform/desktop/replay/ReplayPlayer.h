// `plumette --replay FILE --headless`: plays a bundle back with no server and no player. The
// frames run with the recorded time steps; before each, the background and foreground
// changes and the inputs recorded for it go in; the replies come from the bundle. Prints
// the same digest lines as the recording and checks each against the recorded one; the
// first difference (a digest, a request, a reply, the game stopping early) is the drift.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ReplayBundle.h"
#include "SecretMask.h"
#include "director/Director.h"

class ReplayHttpClient;

class ReplayPlayer final : public engine::Director::FrameObserver {
public:
    /// The exit status of a replay that drifted.
    static constexpr int kDrift = 3;

    /// `bundle` must outlive the player.
    ReplayPlayer(const ReplayBundle& bundle, std::ostream& out, std::ostream& err);
    ~ReplayPlayer() override;

    /// Puts the bundle's replies in the HTTP client's place and starts watching the frames;
    /// before the game starts, since it sends requests while starting.
    void start(SecretMask mask);
    /// Runs the recorded frames; `lifecycle` takes the background (false) and foreground
    /// (true) changes. 0 when every digest matched, kDrift after printing where it drifted.
    int run(const std::function<void(bool foreground)>& lifecycle);

    void frameStarted(unsigned, float) override {}
    void inputDispatched(unsigned, const engine::Director::InputEvent&) override {}
    void frameEnded(unsigned framesRun) override;

private:
    void digest(unsigned framesRun);
    void driftAt(unsigned frame, const std::string& what);
    /// The drift first found, by the digests or the HTTP client.
    std::optional<std::string> drift() const;
    void stop();

    const ReplayBundle& bundle_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<ReplayHttpClient> http_;
    std::map<uint32_t, std::string> recorded_; ///< the recording's digest lines by frame
    std::optional<std::string> drift_;
    long lastDigest_ = -1;
    int matched_ = 0;
    size_t nextDrawn_ = 0; ///< the next recorded nonce to hand out
};
