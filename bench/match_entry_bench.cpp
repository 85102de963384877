// Entering a match, headless, against the real game server on 127.0.0.1: from Play (the
// start-match request leaving, as the preparation sends it, with or without the texture
// preload right after it) until the first drawn frame of the match. The reply's listener
// builds the match scene and replaces the running scene with it, as the preparation does;
// the 0.5 s fade the preparation adds is left out (its wall time does not depend on the
// match). Every run starts with empty texture and frame caches, as the first match after a
// launch does. Reported: the whole time; the means of its parts (from Play to the reply's
// delivery, building the scene, the first frame); and the longest frame of the waiting screen,
// which a preload done all at once would stretch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "nodes/Scene.h"
#include "platform/UserDefault.h"
#include "support/HeadlessEngine.h"
#include "text/Label.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::test::HeadlessEngine;
using engine::test::ServerHarness;

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

MATCH_PARAMS matchParams() {
    MATCH_PARAMS p;
    p.region = 2;
    p.level = 1;
    p.chibiId = 1;
    p.dressId = 0;
    p.petId = 1;
    p.monsterId = 11;
    return p;
}

/// Stands for the preparation waiting for its reply: a "Loading.." caption on black.
engine::RefPtr<engine::Scene> loadingScene() {
    auto s = engine::Scene::create();
    auto caption = engine::Label::create("Loading..", "fonts/Cutie Patootie.ttf", 34);
    caption->setPosition(320, 480);
    s->addChild(caption);
    return s;
}

/// The preparation's side of the start-match reply.
class Play : public KEPConnectListener {
public:
    void onRequestSuccess() override {
        replied = Clock::now();
        MATCH_PARAMS params = matchParams();
        match = KEPGameScene::scene(&params);
        built = Clock::now();
        if (match) engine::Director::instance().replaceScene(match);
    }
    void onRequestError(const std::string& message) override { error = message.empty() ? "request failed" : message; }

    engine::RefPtr<engine::Scene> match;
    Clock::time_point replied, built;
    std::string error;
};

class SignIn : public KEPConnectListener {
public:
    void onRequestSuccess() override { done = true; }
    void onRequestError(const std::string&) override { done = failed = true; }
    bool done = false, failed = false;
};

/// The server, the headless engine and a signed-in guest, shared by every run.
class Entry {
public:
    Entry() {
        auto& settings = engine::UserDefault::instance();
        for (const char* key : {"tutorialBombShow", "tutorialGameplayShow", "tutorialMonster"}) settings.setBoolForKey(key, true);
        connect_ = KEPConnect::singleton();
        connect_->resetState();
        connect_->setDeployment(server_.deployment());
        connect_->setMode(KEPConnect::kOnline);
        engine_.launch(loadingScene);
        SignIn signIn;
        connect_->setListener(&signIn);
        connect_->reqLoginAsGuest();
        ready_ = pumpUntil([&] { return signIn.done; }) && !signIn.failed;
    }
    ~Entry() {
        connect_->setListener(nullptr);
        connect_->resetState();
    }
    bool ready() const { return ready_; }

    struct Times {
        double total = 0, waitFrame = 0, reply = 0, build = 0, frame = 0;
        bool ok = false;
    };

    /// One entry from a cold cache; the loading screen is up again afterwards.
    Times run(bool preload) {
        auto& director = engine::Director::instance();
        director.replaceScene(loadingScene());
        engine_.step(1, true);
        director.textureCache().removeAll();
        director.spriteFrameCache().removeSpriteFrames();

        Play play;
        Times t;
        connect_->setListener(&play);
        const MATCH_PARAMS params = matchParams();
        const auto start = Clock::now();
        connect_->reqStartMatch(params.chibiId, params.petId, 0, 0, 0, 0);
        if (preload) KEPGameScene::preloadTextures(params);
        // The longest frame of the waiting screen (the call above counts to its first frame).
        auto frameStart = start;
        const auto deadline = start + std::chrono::seconds(10);
        while (!play.match && play.error.empty() && Clock::now() < deadline) {
            director.mainLoop(HeadlessEngine::kFrame, true);
            const auto now = Clock::now();
            if (!play.match) t.waitFrame = std::max(t.waitFrame, millis(now - frameStart));
            frameStart = now;
        }
        const bool shown = pumpUntil([&] { return !play.error.empty() || (play.match && director.getRunningScene() == play.match.get()); });
        const auto end = Clock::now();
        connect_->setListener(nullptr);
        if (!shown || !play.error.empty()) return t;
        t.ok = true;
        t.total = millis(end - start);
        t.reply = millis(play.replied - start);
        t.build = millis(play.built - play.replied);
        t.frame = millis(end - play.built);
        return t;
    }

private:
    /// Draws frames until `done` (the reply takes real time); false after ten seconds.
    template <class Done>
    bool pumpUntil(Done done) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            engine::Director::instance().mainLoop(HeadlessEngine::kFrame, true);
        }
        return true;
    }

    ServerHarness server_;
    HeadlessEngine engine_; // after the server, as the integration tests have it
    KEPConnect* connect_ = nullptr;
    bool ready_ = false;
};

/// Arg 0: the request alone; arg 1: the texture preload right after sending it.
void BM_PlayToFirstMatchFrame(benchmark::State& state) {
    static Entry entry;
    if (!entry.ready()) {
        state.SkipWithError("the guest sign-in on the local server failed");
        return;
    }
    const bool preload = state.range(0) != 0;
    Entry::Times sum;
    for (auto _ : state) {
        const Entry::Times t = entry.run(preload);
        if (!t.ok) {
            state.SkipWithError("the match did not open");
            return;
        }
        state.SetIterationTime(t.total / 1000.0);
        sum.waitFrame = std::max(sum.waitFrame, t.waitFrame);
        sum.reply += t.reply;
        sum.build += t.build;
        sum.frame += t.frame;
    }
    const double n = double(state.iterations());
    state.counters["wait_frame_max_ms"] = sum.waitFrame;
    state.counters["reply_ms"] = sum.reply / n;
    state.counters["build_ms"] = sum.build / n;
    state.counters["frame_ms"] = sum.frame / n;
    state.SetLabel(preload ? "request+preload" : "request only");
}
BENCHMARK(BM_PlayToFirstMatchFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
