// The driver's text-entry steps: `focus PLACEHOLDER` gives the focus to the text box in the
// running scene that shows that placeholder, `type TEXT` types into the focused box through
// the director's queued text input, as the window does.
#pragma once

class ScriptDriver;

namespace TextSteps {
/// Registers the steps on `driver`.
void addTo(ScriptDriver& driver);
} // namespace TextSteps
