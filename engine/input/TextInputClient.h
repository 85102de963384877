// What the text-input dispatcher talks to: a field that can hold the focus (an EditBox).
#pragma once

#include <string>

#include "math/Rect.h"

namespace engine {

class TextInputClient {
public:
    virtual ~TextInputClient() = default;

    /// Enabled, shown (every ancestor visible) and in the running scene.
    virtual bool canTakeTextInput() const = 0;
    /// True when the design-space point lies on the field.
    virtual bool holdsPoint(Vec2 world) const = 0;
    /// The field in design space (the window puts the input method's window next to it).
    virtual Rect textInputRect() const = 0;

    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnKey() = 0;
    /// Told after the focus came or went (the caret starts or stops).
    virtual void focusChanged(bool focused) = 0;
};

} // namespace engine
