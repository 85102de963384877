// A single-line text entry field: a background picture, the typed text (or a grey
// placeholder while empty) and a caret while focused. A tap focuses it; typed text comes
// from the director's text input (SDL's text input in the window, the driver's `type` step
// headless). At most `maxLength` characters (UTF-8 code points); a masked box shows one
// bullet per character. The return key calls the return handler and gives up focus.
#pragma once

#include <functional>
#include <string>

#include "math/Color.h"
#include "nodes/Node.h"

namespace engine {

class Sprite;
class Label;

class EditBox : public Node {
public:
    enum class InputFlag { Plain, Password };
    enum class ReturnType { Default, Done, Send, Search, Go };
    using Handler = std::function<void(EditBox*)>;

    /// `size` is the touch and text box in design points; `background` a picture stretched
    /// to it ("" for none).
    static RefPtr<EditBox> create(Size size, const std::string& background);
    const char* className() const override { return "EditBox"; }

    void setFont(const std::string& fontFile, float fontSize);
    void setFontColor(Color3B color);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(Color3B color);
    /// 0 = no cap. Text set or typed beyond it is cut at the cap.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    /// Single-line boxes (the default) drop line breaks from what is typed or set.
    void setSingleLine(bool single) { singleLine_ = single; }
    /// A phone keyboard hint; the desktop has no auto-correction to turn off.
    void setAutoCorrection(bool on) { autoCorrection_ = on; }

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    /// What the box shows for its text: the text, or one bullet per character when masked.
    std::string getDisplayText() const;

    /// A disabled box ignores taps and gives up focus.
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

    // Text input delivered while focused.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void returnKey();

    void onEnter() override;
    void onExit() override;

private:
    bool initWithSize(Size size, const std::string& background);
    void refresh();

    std::string text_;
    std::string placeholder_;
    std::string fontFile_;
    float fontSize_ = 24;
    Color3B fontColor_{255, 255, 255};
    Color3B placeholderColor_{160, 160, 160};
    int maxLength_ = 0;
    InputFlag inputFlag_ = InputFlag::Plain;
    ReturnType returnType_ = ReturnType::Default;
    bool singleLine_ = true;
    bool autoCorrection_ = true;
    bool enabled_ = true;
    Handler onReturn_;
    Handler onChange_;
    Sprite* background_ = nullptr; // children, owned by the tree
    Label* label_ = nullptr;
};

} // namespace engine
