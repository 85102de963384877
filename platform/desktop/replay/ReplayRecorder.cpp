/*
 * Records a run by hooking the director, the HTTP client and the nonce source, and appending a
 * record to the bundle for each event as it happens. start() writes the header before installing
 * the hooks, so no event can precede it. finish() adds the last digest and the end record and then
 * removes the hooks; a recorder destroyed without it leaves a bundle with no end record.
 */
#include "ReplayRecorder.h"

#include "MatchDigest.h"
#include "RecordingHttpClient.h"
#include "ReplayRecordCodec.h"
#include "bridge/RandomString.h"
#include "net/KEPConnect.h"

#ifndef PLUMETTE_COMMIT
// Has to be a string literal, since buildId() joins it to the text before it at compile time.
#define PLUMETTE_COMMIT "unknown"
#endif

using Codec = ReplayRecordCodec;

ReplayRecorder::ReplayRecorder(std::ostream& out) : out_(out) {}

ReplayRecorder::~ReplayRecorder() { stop(); }

std::string ReplayRecorder::buildId() {
    return "plumette version " + std::to_string(KEPConnect::kBuildVersion) + " commit " PLUMETTE_COMMIT;
}

bool ReplayRecorder::start(const std::string& path, const ReplayBundle::Header& header, SecretMask mask, std::string& why) {
    if (!writer_.open(path, why)) return false;
    every_ = header.digestEvery;
    writer_.append(Codec::header(header));
    writer_.flush();
    // The current client is fetched before the override is set, so the recording client wraps the
    // one in use until now.
    http_ = std::make_unique<RecordingHttpClient>(
        engine::HttpClient::instance(), std::move(mask),
        RecordingHttpClient::Sink{[this](const ReplayBundle::Request& q) { writer_.append(Codec::request(q)); },
                                  [this](const ReplayBundle::Reply& r) { writer_.append(Codec::reply(r)); }});
    engine::HttpClient::setOverride(http_.get());
    engine::Director::instance().setFrameObserver(this);
    KEPConnect::singleton()->setNonceSource([this] {
        // The game gets the very nonce that is stored, so a replay can hand out the same values in
        // the same order.
        std::string nonce = RandomNonce(KEPConnect::kNonceLength);
        writer_.append(Codec::drawn({engine::Director::instance().frameCount(), nonce}));
        return nonce;
    });
    running_ = true;
    return true;
}

void ReplayRecorder::lifecycle(bool foreground) {
    if (running_) writer_.append(Codec::lifecycle({engine::Director::instance().frameCount(), foreground}));
}

void ReplayRecorder::frameStarted(unsigned frame, float dt) { writer_.append(Codec::frame({frame, dt})); }

void ReplayRecorder::inputDispatched(unsigned frame, const engine::Director::InputEvent& e) {
    writer_.append(Codec::input({frame, static_cast<uint8_t>(e.kind), e.id, e.pos.x, e.pos.y, e.text}));
}

void ReplayRecorder::frameEnded(unsigned framesRun) {
    // The digest is appended before the flush, so it reaches the file together with its frame.
    if (framesRun % every_ == 0) digest(framesRun);
    writer_.flush();
}

void ReplayRecorder::digest(unsigned framesRun) {
    const std::string line = MatchDigest::line(framesRun);
    out_ << line << std::endl;
    // The printed line is stored whole, because the replay compares the complete string.
    writer_.append(Codec::digest({framesRun, line}));
    lastDigest_ = framesRun;
}

void ReplayRecorder::finish() {
    if (!running_) return;
    const unsigned frames = engine::Director::instance().frameCount();
    // Skipped when the last frame already gave a digest, as after 120 frames with one every 60;
    // after 130 frames the digest for 130 is added.
    if (lastDigest_ != long(frames)) digest(frames);
    writer_.append(Codec::end(frames));
    // The hooks come out before the file is closed, so no late event can append to it.
    stop();
    writer_.close();
    if (!writer_.ok()) out_ << "plumette: the replay bundle could not be written whole" << std::endl;
}

void ReplayRecorder::stop() {
    // The destructor also comes here after finish() or a failed start(); without this check it
    // would clear hooks that another observer may have installed since.
    if (!running_) return;
    running_ = false;
    engine::Director::instance().setFrameObserver(nullptr);
    engine::HttpClient::setOverride(nullptr);
    KEPConnect::singleton()->setNonceSource(nullptr);
    http_.reset();
}
