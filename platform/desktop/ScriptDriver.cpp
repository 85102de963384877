/*
 * Runs a script against the game: text is parsed with the signatures of the registered steps, then
 * each step's handler is called in order until one fails. A handler returns an empty Failure for
 * success or a message, which is printed with the step's line. Time passes for the game only
 * through frame(), which handlers, gestures and the auto player share, so the frame count covers
 * them all. Waits for the network, a scene or a text are bounded by the wall clock, the others by
 * a number of frames. Board and scene nodes are looked up afresh, since a frame may replace them.
 */
#include "ScriptDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "AutoPlayer.h"
#include "SceneQuery.h"
#include "ScriptTarget.h"
#include "TextSteps.h"
#include "director/Director.h"
#include "match/KEPBoardBot.h"
#include "match/KEPBoardNode.h"
#include "render/Renderer.h"

using engine::Vec2;
using Args = StepSignature::Args;

namespace {

// The shared message for a frame() or gesture that returned false.
constexpr const char* kGameStopped = "the game stopped running before the step finished";

StepSignature noArgs(const std::string& usage) { return {Args::None, 0, 0, false, false, {}, {}, usage}; }

// Builds a signature for min to max numbers. With pairs the numbers are meant as X Y points;
// nonNegative is used for durations.
StepSignature numbers(int min, int max, const std::string& usage, bool pairs = false, bool nonNegative = false) {
    return {Args::Numbers, min, max, pairs, nonNegative, {}, {}, usage};
}

// Takes exactly count words, as the count serves as both minimum and maximum. An empty allowed
// list or suffix is the default for steps that name neither.
StepSignature words(int count, const std::string& usage, std::vector<std::string> allowed = {},
                    std::string suffix = {}) {
    return {Args::Words, count, count, false, false, std::move(allowed), std::move(suffix), usage};
}

StepSignature text(const std::string& usage) { return {Args::Text, 0, 0, false, false, {}, {}, usage}; }

// Rounds to the nearest frame, so a quotient such as 29.9999 from inexact division gives 30 and
// not 29.
long framesFor(double seconds) { return std::lround(seconds / ScriptTarget::kFrameSeconds); }

// Numbers 10 20 30 40 become (10, 20) and (30, 40). The i + 1 bound keeps a lone last number from
// being read as half a point.
std::vector<Vec2> pointsOf(const ScriptStep& step) {
    std::vector<Vec2> points;
    for (size_t i = 0; i + 1 < step.numbers.size(); i += 2)
        points.emplace_back(static_cast<float>(step.numbers[i]), static_cast<float>(step.numbers[i + 1]));
    return points;
}

// Two items A and B give 'A', 'B'; an empty list gives the word none, so the message never ends in
// a blank.
std::string quotedList(const std::vector<std::string>& items) {
    std::string list;
    for (const auto& s : items) list += (list.empty() ? "'" : ", '") + s + "'";
    return list.empty() ? "none" : list;
}

} // namespace

// Gestures get a callback that steps the game without drawing, so their frames are counted like
// those of other steps. The built-in steps are added last, when the members they use exist.
ScriptDriver::ScriptDriver(ScriptTarget& target, std::ostream& out, std::ostream& err)
    : target_(target), out_(out), err_(err), gestures_([this] { return frame(false); }) {
    addBuiltinSteps();
}

// A name that is already registered is replaced, signature and handler together.
void ScriptDriver::addStep(const std::string& name, StepSignature signature, Handler handler) {
    steps_[name] = Step{std::move(signature), std::move(handler)};
}

ScriptParser::Signatures ScriptDriver::signatures() const {
    ScriptParser::Signatures sigs;
    for (const auto& [name, step] : steps_) sigs[name] = step.signature;
    return sigs;
}

// Returns 0 on success and 1 on failure. The whole text is parsed first, so a mistake on the last
// line stops the script before its first step runs. The signatures are gathered at each call,
// which lets steps added after construction be used, as long as they are added before this.
int ScriptDriver::runText(const std::string& text) {
    const ScriptParser::Result parsed = ScriptParser(signatures()).parse(text);
    if (parsed.error) {
        err_ << parsed.error->describe() << std::endl;
        return 1;
    }
    return run(parsed.steps);
}

int ScriptDriver::run(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        auto it = steps_.find(step.name);
        // Steps handed straight to run() have not passed through the parser here, so the name is
        // looked up again and an unknown one fails like a step.
        Failure failure = it == steps_.end() ? Failure("unknown step '" + step.name + "'") : it->second.handler(step);
        if (failure) {
            err_ << ScriptParser::Error{step.line, *failure}.describe() << std::endl;
            return 1;
        }
    }
    return 0;
}

// Every frame the driver runs passes here. The count goes up before the step, so it includes a
// frame that reports the game has stopped. False means stopped, and callers must end their step.
bool ScriptDriver::frame(bool draw) {
    ++frames_;
    return target_.stepFrame(draw);
}

// Zero frames succeed at once without stepping the game.
ScriptDriver::Failure ScriptDriver::advance(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (!frame()) return kGameStopped;
    }
    return std::nullopt;
}

void ScriptDriver::addBuiltinSteps() {
    // Handlers index numbers and words directly; they rely on the minimum in the signature given
    // beside them.
    addStep("wait", numbers(1, 1, "wait SECONDS", false, true),
            [this](const ScriptStep& s) { return advance(framesFor(s.numbers[0])); });
    addStep("wait-net", noArgs("wait-net"), [this](const ScriptStep&) { return waitNet(); });
    addStep("background", noArgs("background"), [this](const ScriptStep&) {
        target_.enterBackground();
        return Failure();
    });
    addStep("foreground", noArgs("foreground"), [this](const ScriptStep&) {
        target_.enterForeground();
        return Failure();
    });
    addInputSteps();
    addBoardSteps();
    addCheckSteps();
}

void ScriptDriver::addInputSteps() {
    addStep("tap", numbers(2, 2, "tap X Y"), [this](const ScriptStep& s) {
        return gestures_.tap(pointsOf(s).front()) ? Failure() : Failure(kGameStopped);
    });
    addStep("drag", numbers(4, StepSignature::kUnlimited, "drag X1 Y1 X2 Y2 ...", true),
            [this](const ScriptStep& s) { return drag(s, false); });
    // The minimum of 2 numbers allows a single point, a press without movement, while drag needs 4
    // for a start and an end.
    addStep("drag-hold", numbers(2, StepSignature::kUnlimited, "drag-hold X1 Y1 ...", true),
            [this](const ScriptStep& s) { return drag(s, true); });
    addStep("release", noArgs("release"), [this](const ScriptStep&) {
        // Tested before the release so that a script mistake is told apart from a stopped game.
        if (!gestures_.isHolding()) return Failure("no finger is down (use drag-hold or chain-hold first)");
        return gestures_.release() ? Failure() : Failure(kGameStopped);
    });
    addStep("tap-image", words(1, "tap-image NAME"), [this](const ScriptStep& s) { return tapImage(s.words[0]); });
    addStep("key", words(1, "key back|return|backspace", {"back", "return", "backspace"}), [this](const ScriptStep& s) {
        auto& director = engine::Director::instance();
        using Key = engine::TextInputDispatcher::Key;
        // The key is only queued here; the frame that follows lets the game run with it before the
        // next step. The signature lists three words, so the last branch stands for backspace.
        if (s.words[0] == "back") director.queueBackKey();
        else director.queueTextKey(s.words[0] == "return" ? Key::Return : Key::Backspace);
        return frame() ? Failure() : Failure(kGameStopped);
    });
    TextSteps::addTo(*this);
}

void ScriptDriver::addBoardSteps() {
    addStep("chain", noArgs("chain"), [this](const ScriptStep&) { return chain(false); });
    addStep("chain-hold", noArgs("chain-hold"), [this](const ScriptStep&) { return chain(true); });
    addStep("autoplay", numbers(1, 1, "autoplay SECONDS", false, true),
            [this](const ScriptStep& s) { return autoplay(s.numbers[0], false); });
    addStep("autoplay-to-happy-time", numbers(1, 1, "autoplay-to-happy-time SECONDS", false, true),
            [this](const ScriptStep& s) { return autoplay(s.numbers[0], true); });
    addStep("print-board", noArgs("print-board"), [this](const ScriptStep&) { return printBoard(); });
}

void ScriptDriver::addCheckSteps() {
    addStep("expect-text", text("expect-text TEXT"), [this](const ScriptStep& s) { return expectText(s.text); });
    // Looks once, at the current scene, and runs no frame; wait-scene is the form that gives the
    // scene time to appear.
    addStep("expect-scene", words(1, "expect-scene CLASS"), [](const ScriptStep& s) {
        if (SceneQuery::hasClass(SceneQuery::runningScene(), s.words[0])) return Failure();
        return Failure("no " + s.words[0] + " in the running scene");
    });
    addStep("wait-scene", words(1, "wait-scene CLASS"), [this](const ScriptStep& s) { return waitScene(s.words[0]); });
    addStep("wait-text", text("wait-text TEXT"), [this](const ScriptStep& s) { return waitText(s.text); });
    addStep("print-scenes", noArgs("print-scenes"), [this](const ScriptStep&) {
        std::string line;
        for (const auto& scene : engine::Director::instance().sceneStack())
            line += (line.empty() ? "" : " ") + SceneQuery::sceneName(scene.get());
        out_ << "scenes: " << line << std::endl;
        return Failure();
    });
    addStep("screenshot", words(1, "screenshot FILE.png", {}, ".png"),
            [this](const ScriptStep& s) { return screenshot(s.words[0]); });
}

// Bounded by the wall clock because replies come in real time, however fast the frames run. With
// nothing outstanding at the start it returns without running a frame, so a request the game has
// yet to send is not waited for.
ScriptDriver::Failure ScriptDriver::waitNet() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(netTimeout_);
    while (requestsOutstanding()) {
        if (Clock::now() >= deadline) return "requests still outstanding after " + std::to_string(int(netTimeout_)) + " s";
        if (!frame()) return kGameStopped;
    }
    return std::nullopt;
}

ScriptDriver::Failure ScriptDriver::drag(const ScriptStep& step, bool hold) {
    return gestures_.drag(pointsOf(step), hold) ? Failure() : Failure(kGameStopped);
}

// The picture is turned into a position once, before the tap; the tap then goes through the
// ordinary gesture path at that point.
ScriptDriver::Failure ScriptDriver::tapImage(const std::string& picture) {
    auto centre = SceneQuery::menuItemCentre(SceneQuery::runningScene(), picture);
    if (!centre) return "no visible enabled menu item shows '" + picture + "'";
    return gestures_.tap(*centre) ? Failure() : Failure(kGameStopped);
}

// Returns a board with no bead moving, or nullptr with the reason in why, which is left alone on
// success. The board is checked before each frame and once more at the limit: for maxFrames 2 that
// is three checks with two frames between them.
KEPBoardNode* ScriptDriver::settledBoard(long maxFrames, std::string& why) {
    for (long i = 0;; ++i) {
        // Looked up on each pass because a frame can change the scene and leave an older pointer
        // invalid.
        KEPBoardNode* board = SceneQuery::findBoard(SceneQuery::runningScene());
        if (board && !board->isAnyBeadMoving()) return board;
        if (i >= maxFrames) {
            why = board ? "the board did not settle" : "no board in the running scene";
            return nullptr;
        }
        if (!frame()) {
            why = kGameStopped;
            return nullptr;
        }
    }
}

// Turns the bot's chain of cells into touch points: cell to scene position, then scene position to
// design space, which the gestures use.
std::vector<Vec2> ScriptDriver::chainPoints(const KEPBoardNode& board) {
    std::vector<Vec2> points;
    for (const BoardRules::Cell& c : KEPBoardBot::longestChain(board))
        points.push_back(SceneQuery::sceneToDesign(&board, board.convertCoordToScenePos(c.x, c.y)));
    return points;
}

ScriptDriver::Failure ScriptDriver::chain(bool hold) {
    std::string why;
    KEPBoardNode* board = settledBoard(kSettleFrames, why);
    if (!board) return why;
    // All points are computed before the drag, since the drag runs frames during which the board
    // may change or go away.
    const std::vector<Vec2> points = chainPoints(*board);
    if (points.empty()) return "the bot finds no chain on the board";
    if (!gestures_.drag(points, hold)) return kGameStopped;
    // A held chain returns at once with the finger still down, so a later step can look at it or
    // release it. A finished one runs kAfterChainFrames more frames to let the board react.
    return hold ? Failure() : advance(kAfterChainFrames);
}

// The seconds are turned into frames, so the length of play does not depend on the speed of the
// machine. The player reads the driver's own counter, which also counts the frames its gestures
// run.
ScriptDriver::Failure ScriptDriver::autoplay(double seconds, bool toHappyTime) {
    if (!SceneQuery::findBoard(SceneQuery::runningScene())) return "no board in the running scene";
    AutoPlayer player(gestures_, [this] { return frame(false); }, [this] { return frames_; });
    auto happyTime = [] {
        const KEPBoardNode* board = SceneQuery::findBoard(SceneQuery::runningScene());
        return board && board->isHappyTime();
    };
    // The explicit std::function gives both branches one type; nullptr then becomes an empty
    // function, meaning no early stop was asked for.
    if (!player.play(framesFor(seconds), toHappyTime ? std::function<bool()>(happyTime) : nullptr)) return kGameStopped;
    return std::nullopt;
}

// Shared by wait-scene and wait-text, under the same timeout as wait-net. The condition is tested
// before the clock, so something already shown succeeds without a frame, and something that
// appears in the last frame still counts. The timeout is cut to whole seconds in the message only.
ScriptDriver::Failure ScriptDriver::waitUntil(const std::function<bool()>& shown, const std::string& missing) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(netTimeout_);
    while (!shown()) {
        if (Clock::now() >= deadline) return missing + " after " + std::to_string(int(netTimeout_)) + " s";
        if (!frame()) return kGameStopped;
    }
    return std::nullopt;
}

ScriptDriver::Failure ScriptDriver::waitScene(const std::string& className) {
    return waitUntil([&] { return SceneQuery::hasClass(SceneQuery::runningScene(), className); },
                     "no " + className + " in the running scene");
}

ScriptDriver::Failure ScriptDriver::waitText(const std::string& text) {
    return waitUntil(
        [&] {
            const std::vector<std::string> texts = SceneQuery::visibleTexts(SceneQuery::runningScene());
            // The whole label must match; a label that merely contains the text does not end the
            // wait.
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        },
        "no visible label reads '" + text + "'");
}

ScriptDriver::Failure ScriptDriver::expectText(const std::string& text) {
    const std::vector<std::string> texts = SceneQuery::visibleTexts(SceneQuery::runningScene());
    for (const auto& t : texts) {
        if (t == text) return std::nullopt;
    }
    // Lists what was visible, so a failed check can be understood from the message: labels Play
    // and Shop are shown as 'Play', 'Shop'.
    return "no visible label reads '" + text + "' (visible labels: " + quotedList(texts) + ")";
}

// With the folder /work/shots, a/../b.png becomes /work/shots/b.png. An absolute file ignores the
// folder, and without a folder a relative one starts at the current directory. The dots are
// removed by text alone, without looking at the disk.
std::string ScriptDriver::resolveScreenshotPath(const std::string& file) const {
    std::filesystem::path path(file);
    if (path.is_relative() && !screenshotDir_.empty()) path = std::filesystem::path(screenshotDir_) / path;
    return std::filesystem::absolute(path).lexically_normal().string();
}

ScriptDriver::Failure ScriptDriver::screenshot(const std::string& file) {
    const std::string path = resolveScreenshotPath(file);
    std::error_code ec;
    // A folder that already exists is no error; the error code form reports a failure as a step
    // message instead of throwing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return "cannot create the folder for " + path + ": " + ec.message();
    // Draws one frame on purpose, since the frames before it may have run undrawn. The saved
    // picture therefore shows the game one frame after the previous step.
    if (!frame(true)) return kGameStopped;
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer) return "no renderer to take a screenshot with";
    if (!renderer->saveScreenshot(path)) return "could not write " + path;
    // Printed only after the file is written, as the full path, so the output names real files.
    out_ << path << std::endl;
    return std::nullopt;
}

// Prints the board as it stands, without waiting for beads to settle. A newline is added only when
// the grid lacks one, so later output starts on its own line.
ScriptDriver::Failure ScriptDriver::printBoard() {
    KEPBoardNode* board = SceneQuery::findBoard(SceneQuery::runningScene());
    if (!board) return "no board in the running scene";
    std::string grid = board->describeGrid();
    if (!grid.empty() && grid.back() != '\n') grid += '\n';
    out_ << grid << std::flush;
    return std::nullopt;
}
