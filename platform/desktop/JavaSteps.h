// The driver step `java OPERATION`: runs one outgoing operation of the Java bridge
// ("java loginFB"), waits for the stand-in Java layer's answer to reach the listeners and
// prints what they got ("receiveMsg:LOGIN SUCCESS 100001 Ada Plum"), or "no answer".
#pragma once

#include <ostream>

class ScriptDriver;

namespace JavaSteps {
/// Registers the step on `driver`; its output goes to `out`.
void addTo(ScriptDriver& driver, std::ostream& out);
} // namespace JavaSteps
