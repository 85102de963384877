// Runs driver scripts against the game: a table from step name to signature and handler,
// filled with the built-in steps (more can be added). A script is parsed whole before its
// first step runs; the first failing step is reported as "script:LINE: message" on the
// error stream and ends the run.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ScriptParser.h"
#include "ScriptStep.h"
#include "StepSignature.h"
#include "TouchGestures.h"
#include "math/Vec2.h"

class KEPBoardNode;
class ScriptTarget;

class ScriptDriver {
public:
    /// Empty when the step passed, else what went wrong.
    using Failure = std::optional<std::string>;
    using Handler = std::function<Failure(const ScriptStep&)>;
    struct Step {
        StepSignature signature;
        Handler handler;
    };

    /// Longest wait for the board to settle (chain), in frames of game time.
    static constexpr int kSettleFrames = 600;
    /// Frames run after a chain is let go, so the board starts removing before the next look.
    static constexpr int kAfterChainFrames = 6;

    ScriptDriver(ScriptTarget& target, std::ostream& out, std::ostream& err);

    /// Adds or replaces a step.
    void addStep(const std::string& name, StepSignature signature, Handler handler);
    const std::map<std::string, Step>& steps() const { return steps_; }
    ScriptParser::Signatures signatures() const;

    /// Parses all of `text`, then runs it. 0 when every step passed, 1 otherwise.
    int runText(const std::string& text);
    /// Runs parsed steps in order; 0 or 1 as runText.
    int run(const std::vector<ScriptStep>& steps);

    /// True while a server request is outstanding (wait-net); the server client plugs in.
    std::function<bool()> requestsOutstanding = [] { return false; };
    /// Wall-clock bound of wait-net and wait-scene, seconds.
    void setNetTimeout(double seconds) { netTimeout_ = seconds; }
    /// Folder relative screenshot paths resolve against; empty means the current directory.
    void setScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }

    /// One frame through the target; false once it can run no more.
    bool frame(bool draw = false);
    /// Frames run by this driver so far.
    long framesRun() const { return frames_; }

private:
    void addBuiltinSteps();
    void addInputSteps();
    void addBoardSteps();
    void addCheckSteps();

    Failure advance(long frames);
    Failure waitNet();
    Failure drag(const ScriptStep& step, bool hold);
    Failure tapImage(const std::string& picture);
    Failure chain(bool hold);
    /// Plays the match with the bot for `seconds` of game time, or, with `toHappyTime`, until
    /// happy time runs (a bot that never earns it plays the whole stretch).
    Failure autoplay(double seconds, bool toHappyTime);
    /// Steps frames until a node of that class is in the running scene (wall-clock bound as
    /// wait-net: a request may stand between).
    /// Steps frames until `shown` holds, at most the net time-out of real time.
    Failure waitUntil(const std::function<bool()>& shown, const std::string& missing);
    Failure waitScene(const std::string& className);
    Failure waitText(const std::string& text);
    Failure expectText(const std::string& text);
    Failure screenshot(const std::string& file);
    Failure printBoard();

    /// Waits until a board is shown and no bead moves, at most `maxFrames`; nullptr when
    /// that does not happen (the reason in `why`).
    KEPBoardNode* settledBoard(long maxFrames, std::string& why);
    static std::vector<engine::Vec2> chainPoints(const KEPBoardNode& board);
    std::string resolveScreenshotPath(const std::string& file) const;

    ScriptTarget& target_;
    std::ostream& out_;
    std::ostream& err_;
    TouchGestures gestures_;
    std::map<std::string, Step> steps_;
    std::string screenshotDir_;
    double netTimeout_ = 30;
    long frames_ = 0;
};
