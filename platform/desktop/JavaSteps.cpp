/*
 * Puts a recorder in place of the bridge's three listeners, calls one operation by name and steps
 * frames until an answer is heard, nothing is pending any more, or the time bound is reached. The
 * former listeners then return and the answer is printed.
 */
#include "JavaSteps.h"

#include <chrono>

#include "ScriptDriver.h"
#include "bridge/KEPManager.h"
#include "net/HttpClient.h"

namespace {

constexpr double kAnswerSeconds = 30; // wall-clock bound for one answer

/// Takes every listener slot of the bridge for one step and keeps what it hears.
class AnswerRecorder : public KEPMsgListener, public KEPBuyListener, public KEPVorrelListener {
public:
    // Each callback overwrites heard, so of several answers within one frame the last is printed.
    void receiveMsg(const std::string& message) override { heard = "receiveMsg:" + message; }
    void onSuccessBuyItem(int item, const std::string&) override { heard = "onSuccessBuyItem:" + std::to_string(item); }
    void onFailBuyItem() override { heard = "onFailBuyItem"; }
    void onConsumeAllItemsOver() override { heard = "onConsumeAllItemsOver"; }
    void onVorrelBuy(bool ok) override { heard = std::string("onVorrelBuy:") + (ok ? "true" : "false"); }
    std::string heard;
};

// Any request outstanding at the client counts, whether or not the operation sent it, so other
// traffic can prolong the wait up to the time bound.
bool awaitingAnswer() {
    engine::HttpClient* http = engine::HttpClient::existing();
    return KEPManager::singleton()->hasPendingMsg() || (http && http->outstanding() > 0);
}

ScriptDriver::Failure java(ScriptDriver& driver, std::ostream& out, const ScriptStep& step) {
    KEPManager* bridge = KEPManager::singleton();
    KEPMsgListener* msg = bridge->getMsgListener();
    KEPBuyListener* buy = bridge->getBuyListener();
    KEPVorrelListener* vorrel = bridge->getVorrelListener();
    AnswerRecorder recorder;
    bridge->setMsgListener(&recorder);
    bridge->setBuyListener(&recorder);
    bridge->setVorrelListener(&recorder);
    bridge->callByName(step.words[0]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kAnswerSeconds);
    ScriptDriver::Failure failure;
    // An operation that leaves nothing pending ends the loop without a failure, and the step
    // prints "no answer" and passes.
    while (recorder.heard.empty() && awaitingAnswer() && !failure) {
        if (std::chrono::steady_clock::now() >= deadline) failure = "no answer to java " + step.words[0] + " within 30 s";
        else if (!driver.frame()) failure = std::string("the game stopped");
    }
    // Restored before the failure is returned: recorder is a local, and the bridge would otherwise
    // keep pointers to it.
    bridge->setMsgListener(msg);
    bridge->setBuyListener(buy);
    bridge->setVorrelListener(vorrel);
    if (failure) return failure;
    std::string line = recorder.heard.empty() ? "no answer" : recorder.heard;
    if (line == "receiveMsg:LOGIN SUCCESS") line += " " + bridge->getUserId() + " " + bridge->getUserName();
    out << line << std::endl;
    return std::nullopt;
}

} // namespace

void JavaSteps::addTo(ScriptDriver& driver, std::ostream& out) {
    StepSignature operation{StepSignature::Args::Words, 1, 1, false, false, KEPManager::operationNames(), {}, "java OPERATION"};
    driver.addStep("java", operation, [&driver, &out](const ScriptStep& s) { return java(driver, out, s); });
}
