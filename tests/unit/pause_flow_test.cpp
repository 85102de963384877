// The pause screen's decisions: when a pause is offered, how the layers follow each other, where
// the back key leads, and which left matches are reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/PauseFlow.h"

namespace {

using Shown = PauseFlow::Shown;
using Back = PauseFlow::Back;

// What a step must return and the whole visible state after it, so a step that is refused also
// proves it changed nothing.
struct Expect {
    bool changed;
    bool paused;
    Shown shown;
    bool button;
    Back back;
};

struct Step {
    std::string op; ///< enable, disable, pause, resume, leave-layer, settings-layer, to-panel, leave
    Expect expect;
};

// Turns a step's word into the call on the flow and passes on its answer. Switching the button has
// no answer to pass on, so both of those steps report true.
bool apply(PauseFlow& f, const std::string& op) {
    if (op == "enable") return f.enableButton(true), true;
    if (op == "disable") return f.enableButton(false), true;
    if (op == "pause") return f.pause();
    if (op == "resume") return f.resume();
    if (op == "leave-layer") return f.open(Shown::Leave);
    if (op == "settings-layer") return f.open(Shown::Settings);
    if (op == "none-layer") return f.open(Shown::None);
    if (op == "to-panel") return f.backToPausePanel();
    if (op == "leave") return f.leave();
    // Makes a misspelt step fail by itself, even in a row that expects false.
    ADD_FAILURE() << "unknown step " << op;
    return false;
}

TEST(PauseFlow, FollowsTheLayersAndTheButtonStepByStep) {
    // The rows form one continuous story on a single flow, so each starts from the state the
    // previous one left, and inserting or moving a row affects those after it. Pausing hides the
    // button and resuming brings it back. Settings and leave open only from the pause panel, which
    // is why leave-layer is refused while the settings are shown. After leave the layer stays, and
    // enabling the button no longer makes a pause possible.
    const std::vector<Step> steps = {
        // The countdown: the button is off, nothing pauses.
        {"pause", {false, false, Shown::None, false, Back::Nothing}},
        {"leave-layer", {false, false, Shown::None, false, Back::Nothing}},
        {"enable", {true, false, Shown::None, true, Back::Pause}},
        {"resume", {false, false, Shown::None, true, Back::Pause}},
        {"pause", {true, true, Shown::Pause, false, Back::Resume}},
        {"pause", {false, true, Shown::Pause, false, Back::Resume}},
        {"to-panel", {false, true, Shown::Pause, false, Back::Resume}},
        {"leave", {false, true, Shown::Pause, false, Back::Resume}},
        {"none-layer", {false, true, Shown::Pause, false, Back::Resume}},
        {"settings-layer", {true, true, Shown::Settings, false, Back::ToPausePanel}},
        {"leave-layer", {false, true, Shown::Settings, false, Back::ToPausePanel}},
        {"to-panel", {true, true, Shown::Pause, false, Back::Resume}},
        {"leave-layer", {true, true, Shown::Leave, false, Back::ToPausePanel}},
        {"resume", {true, false, Shown::None, true, Back::Pause}},
        // Game over turns the button off.
        {"disable", {true, false, Shown::None, false, Back::Nothing}},
        {"pause", {false, false, Shown::None, false, Back::Nothing}},
        // Extra time turns it on again; this time the player leaves.
        {"enable", {true, false, Shown::None, true, Back::Pause}},
        {"pause", {true, true, Shown::Pause, false, Back::Resume}},
        {"leave-layer", {true, true, Shown::Leave, false, Back::ToPausePanel}},
        {"leave", {true, false, Shown::Leave, false, Back::Nothing}},
        {"leave", {false, false, Shown::Leave, false, Back::Nothing}},
        {"resume", {false, false, Shown::Leave, false, Back::Nothing}},
        {"enable", {true, false, Shown::Leave, true, Back::Nothing}},
        {"pause", {false, false, Shown::Leave, true, Back::Nothing}},
    };
    PauseFlow f;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " " + s.op);
        // Has to come first, as it performs the step whose result the checks below read.
        EXPECT_EQ(apply(f, s.op), s.expect.changed);
        EXPECT_EQ(f.isPaused(), s.expect.paused);
        EXPECT_EQ(f.shown(), s.expect.shown);
        EXPECT_EQ(f.isButtonEnabled(), s.expect.button);
        EXPECT_EQ(f.onBack(), s.expect.back);
        // Needs no column of its own: a pause is allowed exactly when the back key would start
        // one.
        EXPECT_EQ(f.mayPause(), s.expect.back == Back::Pause);
    }
    // Still set although the button was enabled after leaving; no step in the table undoes it.
    EXPECT_TRUE(f.isLeaving());
}

// Items 1 to 4 are the numbers OneTimeOffer reports for a bought row, the random one included; 0
// means nothing was bought, and such a match is left unreported.
TEST(PauseFlow, OnlyAMatchWithABoughtRescueIsReportedOnLeaving) {
    for (int item : {1, 2, 3, 4}) EXPECT_TRUE(PauseFlow::reportsLeaving(item)) << item;
    EXPECT_FALSE(PauseFlow::reportsLeaving(0));
}

} // namespace
