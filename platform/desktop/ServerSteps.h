// Driver steps that talk to the game server: `request NAME ARG...` runs one server-client
// operation and prints "success" or "error: MESSAGE"; `print-store` prints the player data as
// one line of JSON. Also makes wait-net wait for the HTTP client.
#pragma once

#include <ostream>

class ScriptDriver;

namespace ServerSteps {
/// Registers the steps on `driver`; their output goes to `out`.
void addTo(ScriptDriver& driver, std::ostream& out);
} // namespace ServerSteps
