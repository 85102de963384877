// The real engine without a window: offscreen software renderer, recording audio, the
// generated content, a temporary writable directory, stepped time and a fixed random seed.
#pragma once

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "nodes/Scene.h"
#include "render/Renderer.h"
#include "support/TempDir.h"

namespace engine::test {

class HeadlessEngine {
public:
    HeadlessEngine();
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    /// Runs the game's start-up with the given first scene (the game's own when empty) and
    /// steps through the opening fade.
    void launch(GameApplication::SceneFactory firstScene = {});
    GameApplication& app() { return app_; }

    /// Steps whole frames of 1/60 s; `draw` renders them too.
    void step(int frames = 1, bool draw = false);
    void advance(float seconds, bool draw = false);

    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);

    Renderer* renderer() const { return renderer_.get(); }
    RecordingAudioEngine& audio() const { return *audio_; }
    const TempDir& dir() const { return dir_; }
    /// Draws one frame and saves it.
    bool screenshot(const std::string& path);

    static constexpr float kFrame = 1.0f / 60;

private:
    TempDir dir_;
    std::unique_ptr<Renderer> renderer_;
    RecordingAudioEngine* audio_ = nullptr;
    GameApplication app_;
};

} // namespace engine::test
