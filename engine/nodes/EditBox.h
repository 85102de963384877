// A single-line text entry field: a background picture, the typed text (or a grey
// placeholder while empty, drawn smaller when wider than the box) and a blinking caret while
// focused. A tap focuses it; typed text comes from the director's text input (SDL's text
// input in the window, the driver's `type` step headless). At most `maxLength` characters (UTF-8 code points); a masked box shows one
// bullet per character. The return key gives up focus and calls the return handler. The
// rules of the text live in TextInputBuffer; this node shows them.
#pragma once

#include <functional>
#include <string>

#include "input/TextInputBuffer.h"
#include "input/TextInputClient.h"
#include "input/Touch.h"
#include "math/Color.h"
#include "nodes/Node.h"

namespace engine {

class Sprite;
class Label;
class LayerColor;
class ClippingRectNode;

class EditBox : public Node, public TextInputClient {
public:
    enum class InputFlag { Plain, Password };
    enum class ReturnType { Default, Done, Send, Search, Go };
    using Handler = std::function<void(EditBox*)>;

    /// Asked for touches right after menus (Menu::kTouchPriority is -128), before ordinary layers.
    static constexpr int kTouchPriority = -127;
    /// Space between the box's left and right edges and the text, design points.
    static constexpr float kTextInset = 10;
    /// The caret's width (design points) and the time it stays on, then off, seconds.
    static constexpr float kCaretWidth = 2;
    static constexpr float kCaretBlinkSeconds = 0.5f;

    /// `size` is the touch and text box in design points; `background` a picture stretched
    /// to it ("" for none).
    static RefPtr<EditBox> create(Size size, const std::string& background);
    ~EditBox() override;
    const char* className() const override { return "EditBox"; }

    /// Nothing is drawn until a font is set.
    void setFont(const std::string& fontFile, float fontSize);
    void setFontColor(Color3B color);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(Color3B color);
    /// 0 = no cap. Text set or typed beyond it is cut at the cap.
    void setMaxLength(int characters);
    int getMaxLength() const { return buffer_.maxLength(); }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    /// A phone keyboard hint (the label of its return key); the desktop shows none.
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    /// Single-line boxes (the default) drop line breaks from what is typed or set.
    void setSingleLine(bool single);
    bool isSingleLine() const { return buffer_.singleLine(); }
    /// A phone keyboard hint; the desktop has no auto-correction to turn off.
    void setAutoCorrection(bool on) { autoCorrection_ = on; }
    bool getAutoCorrection() const { return autoCorrection_; }
    /// Lower numbers are asked first (see TouchDispatcher). Takes effect at the next onEnter.
    void setTouchPriority(int priority) { touchPriority_ = priority; }

    /// Invalid UTF-8 and control characters are dropped, the rest cut at the cap.
    void setText(const std::string& text);
    const std::string& getText() const { return buffer_.text(); }
    /// What the box shows for its text: the text, or one bullet per character when masked
    /// ("*" when the font has no bullet).
    std::string getDisplayText() const;
    /// The label showing the text or the placeholder; null until a font is set.
    Label* getLabel() const { return label_; }
    /// The caret, shown (blinking) while focused; null until a font is set.
    LayerColor* getCaret() const { return caret_; }

    /// A disabled box ignores taps and typing and gives up focus.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Called with the box after the return key (focus is given up first).
    void setReturnHandler(Handler handler) { onReturn_ = std::move(handler); }
    /// Called after every change of the text.
    void setChangeHandler(Handler handler) { onChange_ = std::move(handler); }

    /// Takes the text input (the previously focused box loses it). False when disabled,
    /// hidden or not in the running scene.
    bool focus();
    void blur();
    bool isFocused() const;

    // Text input, delivered to the focused box (a disabled box ignores it).
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void returnKey() override;

    bool canTakeTextInput() const override;
    bool holdsPoint(Vec2 world) const override;
    Rect textInputRect() const override;
    void focusChanged(bool focused) override;

    void onEnter() override;
    void onExit() override;

private:
    bool initWithSize(Size size, const std::string& background);
    void rebuildLabel();
    /// Shows the text or the placeholder and places text and caret.
    void refresh();
    /// Slides the text left when it is wider than the box, so its end (and the caret) stays in view.
    void layoutText();
    void textChanged();
    void restartCaret();
    std::string maskGlyph() const;
    bool onTouchBegan(Touch* touch);
    void onTouchEnded(Touch* touch);

    TextInputBuffer buffer_;
    std::string placeholder_;
    std::string fontFile_;
    float fontSize_ = 24;
    Color3B fontColor_{255, 255, 255};
    Color3B placeholderColor_{160, 160, 160};
    InputFlag inputFlag_ = InputFlag::Plain;
    ReturnType returnType_ = ReturnType::Default;
    bool autoCorrection_ = true;
    bool enabled_ = true;
    int touchPriority_ = kTouchPriority;
    Handler onReturn_;
    Handler onChange_;
    // Children, owned by the tree.
    Sprite* background_ = nullptr;
    ClippingRectNode* clip_ = nullptr; ///< holds the label and the caret inside the box
    Label* label_ = nullptr;
    LayerColor* caret_ = nullptr;
};

} // namespace engine
