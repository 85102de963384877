// Tells the screens that want to know that the application came back from the background,
// after the loop runs again: the countdowns of the player data stood still meanwhile, so a
// screen that shows them asks the server again. Render thread only.
#pragma once

#include <functional>

namespace ForegroundNotice {

using Hook = std::function<void()>;

/// Registers `hook`; the id removes it. A screen adds itself on entering and removes itself
/// on leaving.
int add(Hook hook);
void remove(int id);
/// Runs every registered hook (GameApplication, on entering the foreground). A hook may add
/// or remove hooks; those added run from the next notice on.
void notify();

} // namespace ForegroundNotice
