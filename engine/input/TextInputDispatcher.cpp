/*
 * Tracks the one client that holds the text focus and routes typed text and editing keys to it.
 * focused_ is updated before focusChanged is called, so a callback that moves the focus again
 * works on the new state.
 */
#include "input/TextInputDispatcher.h"

namespace engine {

bool TextInputDispatcher::focus(TextInputClient* client) {
    if (!client || !client->canTakeTextInput()) return false;
    if (focused_ == client) return true;
    TextInputClient* previous = focused_;
    focused_ = client;
    if (previous) previous->focusChanged(false);
    // The previous holder's handler may have moved the focus on; only tell a holder that still has it.
    if (focused_ == client) client->focusChanged(true);
    // False when one of the callbacks moved the focus away.
    return focused_ == client;
}

void TextInputDispatcher::blur(TextInputClient* client) {
    if (!client || focused_ != client) return;
    focused_ = nullptr;
    client->focusChanged(false);
}

void TextInputDispatcher::forget(TextInputClient* client) {
    // Unlike blur, this does not call the client back.
    if (focused_ == client) focused_ = nullptr;
}

void TextInputDispatcher::touchBegan(Vec2 world) {
    if (focused_ && !focused_->holdsPoint(world)) blur(focused_);
}

TextInputClient* TextInputDispatcher::receiver() {
    // A field can become unable to take text while focused, so this is checked at each delivery;
    // the input is then dropped unless the blur callback focused another client.
    if (focused_ && !focused_->canTakeTextInput()) blur(focused_);
    return focused_;
}

void TextInputDispatcher::deliverText(const std::string& utf8) {
    if (TextInputClient* client = receiver()) client->insertText(utf8);
}

void TextInputDispatcher::deliverKey(Key key) {
    TextInputClient* client = receiver();
    if (!client) return;
    if (key == Key::Backspace) client->deleteBackward();
    else client->returnKey();
}

} // namespace engine
