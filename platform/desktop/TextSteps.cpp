/*
 * Finds text boxes by walking the running scene, and drives the focus and the queued text. A box
 * must hold the focus before the type step, which checks for it but does not care which box it is.
 * After acting, each step runs one frame and fails if the game can run no more.
 */
#include "TextSteps.h"

#include <vector>

#include "SceneQuery.h"
#include "ScriptDriver.h"
#include "director/Director.h"
#include "nodes/EditBox.h"

namespace {

constexpr const char* kGameStopped = "the game stopped running before the step finished";

std::vector<engine::EditBox*> boxesIn(engine::Node* root) {
    std::vector<engine::EditBox*> boxes;
    if (root) root->walk([&](engine::Node* n) {
        if (auto* box = dynamic_cast<engine::EditBox*>(n)) boxes.push_back(box);
    });
    return boxes;
}

// Two boxes give "placeholders: 'Name', 'Code'", which lets a failure message show the names that
// would have matched.
std::string placeholderList(const std::vector<engine::EditBox*>& boxes) {
    std::string list;
    for (const engine::EditBox* b : boxes) list += (list.empty() ? "'" : ", '") + b->getPlaceHolder() + "'";
    return list.empty() ? "no text boxes in the running scene" : "placeholders: " + list;
}

// Meant for a box whose focus() has just refused: the last answer is what remains when the box is
// enabled and visible, not a test of its own.
std::string whyNoFocus(const engine::EditBox& box) {
    if (!box.isEnabled()) return "is disabled";
    if (!box.isVisibleInTree()) return "is hidden";
    return "is not in the running scene";
}

ScriptDriver::Failure focus(ScriptDriver& driver, const std::string& placeholder) {
    const std::vector<engine::EditBox*> boxes = boxesIn(SceneQuery::runningScene());
    const engine::EditBox* refused = nullptr;
    for (engine::EditBox* box : boxes) {
        if (box->getPlaceHolder() != placeholder) continue;
        if (box->focus()) return driver.frame() ? ScriptDriver::Failure() : ScriptDriver::Failure(kGameStopped);
        // Boxes may share a placeholder: the search goes on, and the first refusal is kept for the
        // message if none accepts.
        if (!refused) refused = box;
    }
    if (refused) return "the text box '" + placeholder + "' cannot take focus: it " + whyNoFocus(*refused);
    return "no text box has the placeholder '" + placeholder + "' (" + placeholderList(boxes) + ")";
}

ScriptDriver::Failure type(ScriptDriver& driver, const std::string& text) {
    auto& director = engine::Director::instance();
    // Checked before queuing, so a step that fails here leaves no text in the queue.
    if (!director.textInput().hasFocus()) return std::string("no text box has the focus (focus one first)");
    director.queueText(text);
    return driver.frame() ? ScriptDriver::Failure() : ScriptDriver::Failure(kGameStopped);
}

} // namespace

void TextSteps::addTo(ScriptDriver& driver) {
    using Args = StepSignature::Args;
    driver.addStep("focus", StepSignature{Args::Text, 0, 0, false, false, {}, {}, "focus PLACEHOLDER"},
                   [&driver](const ScriptStep& s) { return focus(driver, s.text); });
    driver.addStep("type", StepSignature{Args::Text, 0, 0, false, false, {}, {}, "type TEXT"},
                   [&driver](const ScriptStep& s) { return type(driver, s.text); });
}
