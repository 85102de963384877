/*
 * Drives the game through a recorded run. start() installs the replaying HTTP client, the frame
 * observer and the recorded nonces; run() then steps the director once per recorded frame, while
 * frameEnded() compares digest lines as frames finish. Drift from the player or the HTTP client
 * ends the loop before the next frame. stop() takes the hooks out again, at the end of run() and
 * in the destructor.
 */
#include "ReplayPlayer.h"

#include "MatchDigest.h"
#include "ReplayHttpClient.h"
#include "bridge/RandomString.h"
#include "net/KEPConnect.h"

using engine::Director;

ReplayPlayer::ReplayPlayer(const ReplayBundle& bundle, std::ostream& out, std::ostream& err)
    : bundle_(bundle), out_(out), err_(err) {
    for (const auto& d : bundle.digests) recorded_[d.frame] = d.line;
}

ReplayPlayer::~ReplayPlayer() { stop(); }

void ReplayPlayer::start(SecretMask mask) {
    http_ = std::make_unique<ReplayHttpClient>(bundle_, std::move(mask));
    engine::HttpClient::setOverride(http_.get());
    Director::instance().setFrameObserver(this);
    KEPConnect::singleton()->setNonceSource([this] {
        // Nonces are handed out in recorded order, without looking at their frame. When they run
        // out, the drift is noted and a random one returned, so the game can finish the frame it
        // is in.
        if (nextDrawn_ < bundle_.drawn.size()) return bundle_.drawn[nextDrawn_++].value;
        driftAt(Director::instance().frameCount(), "the game drew a nonce the recording did not draw");
        return RandomNonce(KEPConnect::kNonceLength);
    });
}

void ReplayPlayer::stop() {
    // The hooks are cleared before http_ is destroyed, so the override never points at a dead
    // client.
    Director::instance().setFrameObserver(nullptr);
    engine::HttpClient::setOverride(nullptr);
    KEPConnect::singleton()->setNonceSource(nullptr);
    http_.reset();
}

void ReplayPlayer::driftAt(unsigned frame, const std::string& what) {
    if (!drift_) drift_ = "frame " + std::to_string(frame) + ": " + what;
}

std::optional<std::string> ReplayPlayer::drift() const {
    if (drift_) return drift_;
    return http_ ? http_->drift() : std::nullopt;
}

void ReplayPlayer::frameEnded(unsigned framesRun) {
    if (framesRun % bundle_.header.digestEvery == 0) digest(framesRun);
}

void ReplayPlayer::digest(unsigned framesRun) {
    const std::string line = MatchDigest::line(framesRun);
    out_ << line << std::endl;
    lastDigest_ = framesRun;
    const auto it = recorded_.find(framesRun);
    // A digest the recording lacks is printed but neither counted nor taken as drift.
    if (it == recorded_.end()) return;
    if (it->second == line) ++matched_;
    else driftAt(framesRun, "the recording printed\n  " + it->second + "\nthe replay printed\n  " + line);
}

int ReplayPlayer::run(const std::function<void(bool foreground)>& lifecycle) {
    auto& director = Director::instance();
    size_t nextInput = 0, nextChange = 0;
    for (const ReplayBundle::Frame& f : bundle_.frames) {
        if (drift()) break;
        if (director.hasEnded()) {
            // Frames are numbered from 0, so a last recorded frame of 99 means the recording ran
            // to 100.
            driftAt(director.frameCount(), "the game ended; the recording ran to frame " + std::to_string(bundle_.frames.back().frame + 1));
            break;
        }
        // Before mainLoop() the count is the number of the frame about to run; if the previous
        // call ran no frame, it lags behind f.frame here.
        if (director.frameCount() != f.frame) {
            driftAt(director.frameCount(), "the game did not run a frame (in the background?) where the recording ran frame " + std::to_string(f.frame));
            break;
        }
        // The <= also lets in an entry stamped with an earlier frame, which would otherwise block
        // those queued behind it. The inputs below follow the same rule.
        for (; nextChange < bundle_.lifecycle.size() && bundle_.lifecycle[nextChange].frame <= f.frame; ++nextChange)
            lifecycle(bundle_.lifecycle[nextChange].foreground);
        for (; nextInput < bundle_.inputs.size() && bundle_.inputs[nextInput].frame <= f.frame; ++nextInput) {
            const ReplayBundle::Input& in = bundle_.inputs[nextInput];
            director.queueInput({Director::InputEvent::Kind(in.kind), in.id, engine::Vec2(in.x, in.y), in.text});
        }
        director.mainLoop(f.dt, false);
    }
    const unsigned frames = director.frameCount();
    // Mirrors ReplayRecorder::finish(). With a digest every 60 frames, a run of 120 already has
    // its last one from frameEnded(), while a run of 130 gets it here.
    if (!drift() && lastDigest_ != long(frames)) digest(frames);
    if (!drift() && bundle_.endFrames && frames != *bundle_.endFrames)
        driftAt(frames, "the replay stopped here; the recording ran " + std::to_string(*bundle_.endFrames) + " frames");
    // Copied before stop(), which destroys the HTTP client and the drift it holds.
    const std::optional<std::string> drifted = drift();
    stop();
    if (drifted) {
        err_ << "replay drift at " << *drifted << std::endl;
        return kDrift;
    }
    if (!bundle_.endFrames) err_ << "replay: the recording stops without its end (the game did not exit normally); replayed what it holds" << std::endl;
    out_ << "replay: " << frames << " frames, " << matched_ << " digests the same as the recording's" << std::endl;
    return 0;
}
