// Frame cost of N sprites on the headless software renderer (640 x 960): the engine path (a
// scene of Sprite children drawn by Director::drawScene) against raw SDL drawing the same
// quads with SDL_RenderGeometry on the same renderer, and with SDL_RenderCopyExF. One iteration
// is one frame. After the run, the engine/raw ratios of each N are printed (medians when
// repetitions are asked for).
#include "director/Director.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "render/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kSide = 80;
constexpr int kCounts[] = {49, 500, 5000};

/// A bead: a filled disc with a soft edge, transparent outside.
std::vector<uint8_t> beadPixels() {
    std::vector<uint8_t> px;
    const float r = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::fmin(1.0f, std::fmax(0.0f, r - d));
            px.insert(px.end(), {uint8_t(120 + x), uint8_t(200 - y), 220, uint8_t(a * 255)});
        }
    }
    return px;
}

struct Placement {
    Vec2 pos;
    float rotation; // degrees clockwise
    float scale;
};

/// A board-like spread: rows of beads, every third one turned, some swelling or shrinking.
std::vector<Placement> placements(int n) {
    std::vector<Placement> out;
    unsigned seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7fff; };
    for (int i = 0; i < n; ++i) {
        const float x = 60 + float((i % 7) * 86 + next() % 20);
        const float y = 120 + float(((i / 7) % 9) * 86 + next() % 20);
        const float rotation = i % 3 == 0 ? float(15 + next() % 30) : 0.0f;
        const float scale = i % 4 == 0 ? 0.8f + float(next() % 40) / 100.0f : 1.0f;
        out.push_back({{x, y}, rotation, scale});
    }
    return out;
}

struct Bench {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(640, 960);
    RefPtr<Texture> bead;

    Bench() {
        Director::instance().reset();
        Director::instance().setRenderer(renderer.get());
        const std::vector<uint8_t> px = beadPixels();
        bead = renderer->createTextureFromRGBA(kSide, kSide, px.data());
    }
    ~Bench() {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
    }
};

void engineFrames(benchmark::State& state) {
    Bench b;
    auto scene = Scene::create();
    for (const Placement& p : placements(int(state.range(0)))) {
        auto s = Sprite::createWithTexture(b.bead);
        s->setPosition(p.pos);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        scene->addChild(s);
    }
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(0, false); // makes it the running scene
    for (auto _ : state) Director::instance().drawScene();
    state.counters["draw_calls"] = b.renderer->drawCallCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same quads, with their corners computed once up front as a hand-written SDL game would keep them.
void rawFrames(benchmark::State& state) {
    Bench b;
    SDL_Renderer* sdl = b.renderer->sdlRenderer();
    SDL_Texture* tex = SdlRenderer::sdlTextureOf(b.bead.get());
    const float half = kSide / 2.0f;
    const Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<SDL_Vertex> quads;
    for (const Placement& p : placements(int(state.range(0)))) {
        const float rad = -p.rotation * 0.017453292519943295f;
        const float cs = std::cos(rad) * p.scale, sn = std::sin(rad) * p.scale;
        for (int i = 0; i < 4; ++i) {
            const Vec2 d(p.pos.x + cs * corners[i].x - sn * corners[i].y, p.pos.y + sn * corners[i].x + cs * corners[i].y);
            const Vec2 o = b.renderer->designToOutput(d);
            quads.push_back({{o.x, o.y}, {255, 255, 255, 255}, {uv[i][0], uv[i][1]}});
        }
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (size_t q = 0; q < quads.size(); q += 4) SDL_RenderGeometry(sdl, tex, &quads[q], 4, kIndices, 6);
        SDL_RenderFlush(sdl);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same quads through SDL_RenderCopyExF, the call the engine makes for unskewed quads: what
// is left between this and the engine is the node tree's own cost.
void rawCopyFrames(benchmark::State& state) {
    Bench b;
    SDL_Renderer* sdl = b.renderer->sdlRenderer();
    SDL_Texture* tex = SdlRenderer::sdlTextureOf(b.bead.get());
    struct Quad {
        SDL_FRect dst;
        double angle;
    };
    std::vector<Quad> quads;
    for (const Placement& p : placements(int(state.range(0)))) {
        const Vec2 c = b.renderer->designToOutput(p.pos);
        const float side = kSide * p.scale;
        quads.push_back({{c.x - side / 2, c.y - side / 2, side, side}, p.rotation});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Quad& q : quads) SDL_RenderCopyExF(sdl, tex, nullptr, &q.dst, q.angle, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(sdl);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(engineFrames)->Name("sprites/engine")->ArgName("n")->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2])->Unit(benchmark::kMicrosecond);
BENCHMARK(rawFrames)->Name("sprites/raw")->ArgName("n")->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2])->Unit(benchmark::kMicrosecond);
BENCHMARK(rawCopyFrames)->Name("sprites/raw_copy")->ArgName("n")->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2])->Unit(benchmark::kMicrosecond);

/// The console output plus, at the end, engine time over raw time for each N.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.str();
            const std::string path = name.substr(8, name.find("/n:") - 8); // between "sprites/" and "/n:"
            const std::string n = name.substr(name.find("n:") + 2);
            times_[n][path] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int n : kCounts) {
            auto& t = times_[std::to_string(n)];
            for (const char* raw : {"raw", "raw_copy"}) {
                if (t.count("engine") && t.count(raw) && t[raw] > 0)
                    std::printf("engine/%s at n=%d: %.2fx (%.0f us vs %.0f us)\n", raw, n, t["engine"] / t[raw], t["engine"], t[raw]);
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
