// What the driver script runs against: something that advances the game one frame at a time
// (the headless runner or the window) and passes the application's lifecycle on.
#pragma once

class ScriptTarget {
public:
    /// Game time of one scripted frame: scripts count time in frames, in a window too.
    static constexpr float kFrameSeconds = 1.0f / 60;

    virtual ~ScriptTarget() = default;
    /// Runs one frame of kFrameSeconds. `draw` asks for a drawn frame (a screenshot follows);
    /// a window draws every frame anyway. False once the game has ended or the window closed.
    virtual bool stepFrame(bool draw) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};
