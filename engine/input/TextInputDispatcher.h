// The owner of the text focus: at most one field at a time holds it and gets the text and
// the keys that the backend queued on the director (SDL's text input in the window, the
// driver's `type` and `key` steps headless). A touch that lands off the focused field takes
// the focus away; the touch itself still goes on to the touch handlers.
#pragma once

#include <string>

#include "input/TextInputClient.h"

namespace engine {

class TextInputDispatcher {
public:
    enum class Key { Backspace, Return };

    /// The focused field, or null.
    TextInputClient* focused() const { return focused_; }
    bool hasFocus() const { return focused_ != nullptr; }

    /// Gives `client` the focus (the previous holder loses it). False, and nothing changes,
    /// when the client cannot take text input now.
    bool focus(TextInputClient* client);
    /// Takes the focus from `client` when it holds it (no effect otherwise).
    void blur(TextInputClient* client);
    /// Drops the focus without telling the holder (the client is going away, or a reset).
    void forget(TextInputClient* client);
    void reset() { focused_ = nullptr; }

    /// A finger came down at `world` (design space): off the focused field, the field loses focus.
    void touchBegan(Vec2 world);
    /// Delivers to the focused field; dropped when none holds the focus. A holder that can no
    /// longer take input (hidden or disabled since) loses the focus instead.
    void deliverText(const std::string& utf8);
    void deliverKey(Key key);

private:
    /// The holder when it may still take input; otherwise blurs it and returns null.
    TextInputClient* receiver();

    TextInputClient* focused_ = nullptr; ///< not owned: a client gives up the focus before it dies
};

} // namespace engine
