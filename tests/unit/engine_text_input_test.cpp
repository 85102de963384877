// A text box's rules without a scene: what typed and set text becomes (cap in code points,
// line breaks, invalid UTF-8, control characters), what backspace removes, what a masked box
// shows, that a disabled box ignores typing, and when the change handler runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/TextInputBuffer.h"
#include "nodes/EditBox.h"

using engine::EditBox;

namespace {

// Runs a table of editing steps against a real edit box and compares the stored text, the shown
// text and the number of change notices. Each table row becomes its own test: a new box is made,
// the counter is attached, masking is set if asked for, and then the steps run in order. The
// results are read once, after the last step, so the notice count is what reveals a step that
// wrongly reported a change. A separate test covers the code point counter alone.
const std::string kBullet = "\xE2\x80\xA2";

std::string bullets(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kBullet;
    return s;
}

// One editing step. A single text field serves every kind so that a row can list its steps in one
// flat list; Back and Multi ignore it, which is why rows give them an empty string.
struct Op {
    enum Kind { Type, Set, Back, Cap, Enable, Multi } kind;
    std::string text; ///< Type and Set; Cap: the cap as digits; Enable: "0" or "1"
};

struct Case {
    const char* name;
    bool masked;
    std::vector<Op> ops;
    std::string text;    ///< getText() afterwards
    std::string display; ///< getDisplayText() afterwards
    int changes;         ///< calls of the change handler
};

// Turns one table step into the matching call on the box. The cap goes through std::stoi, which
// throws on text that does not start with a number, so a Cap step must carry digits. Multi can
// only switch single-line mode off; no step switches it back on.
void apply(EditBox& box, const Op& op) {
    switch (op.kind) {
    case Op::Type: box.insertText(op.text); break;
    case Op::Set: box.setText(op.text); break;
    case Op::Back: box.deleteBackward(); break;
    case Op::Cap: box.setMaxLength(std::stoi(op.text)); break;
    case Op::Enable: box.setEnabled(op.text == "1"); break;
    case Op::Multi: box.setSingleLine(false); break;
    }
}

class EditBoxRules : public ::testing::TestWithParam<Case> {};

TEST_P(EditBoxRules, TextDisplayAndChanges) {
    const Case& c = GetParam();
    auto box = EditBox::create({300, 90}, "");
    ASSERT_TRUE(box);
    int changes = 0;
    // The counter is attached before masking and before the first step, so a notice sent by either
    // would count. The masked row without steps expects 0, which shows that turning masking on is
    // not a change.
    box->setChangeHandler([&](EditBox*) { ++changes; });
    if (c.masked) box->setInputFlag(EditBox::InputFlag::Password);
    for (const Op& op : c.ops) apply(*box, op);
    EXPECT_EQ(box->getText(), c.text);
    EXPECT_EQ(box->getDisplayText(), c.display);
    EXPECT_EQ(changes, c.changes);
}

const std::string kStrawberry = "\xF0\x9F\x8D\x93"; // U+1F353, four bytes

// A notice is due for each call that alters the text, not for each call or character. With cap 3,
// typing "ab" gives one, "cd" adds only "c" and gives the second, and "e" finds no room and gives
// none, hence "abc" and 2. Lowering the cap below the current length counts as a change too.
// Adjacent literals such as "\xFF" "b" stay split because a hex escape would otherwise swallow the
// following b. The control character row passes the length 6 so that its zero byte does not end
// the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxRules,
    ::testing::Values(
        Case{"CapCountsCodePointsNotBytes", false, {{Op::Cap, "5"}, {Op::Type, "h\xC3\xA9llo w\xC3\xB6rld"}},
             "h\xC3\xA9llo", "h\xC3\xA9llo", 1},
        Case{"CapNeverSplitsAThreeByteCharacter", false, {{Op::Cap, "2"}, {Op::Type, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}},
             "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", 1},
        Case{"CapCutsSetText", false, {{Op::Cap, "2"}, {Op::Set, kStrawberry + kStrawberry + kStrawberry}},
             kStrawberry + kStrawberry, kStrawberry + kStrawberry, 1},
        Case{"TypingAtTheCapChangesNothing", false,
             {{Op::Cap, "3"}, {Op::Type, "ab"}, {Op::Type, "cd"}, {Op::Type, "e"}}, "abc", "abc", 2},
        Case{"ALowerCapCutsTheText", false, {{Op::Set, "abcdef"}, {Op::Cap, "3"}}, "abc", "abc", 2},
        Case{"NoCapAtZero", false, {{Op::Cap, "0"}, {Op::Type, std::string(300, 'x')}}, std::string(300, 'x'),
             std::string(300, 'x'), 1},
        Case{"MaskedShowsOneBulletPerCodePoint", true, {{Op::Type, "p\xC3\xA4ss" + kStrawberry}}, "p\xC3\xA4ss" + kStrawberry,
             bullets(5), 1},
        Case{"MaskedEmptyShowsNothing", true, {}, "", "", 0},
        Case{"SingleLineDropsLineBreaks", false, {{Op::Type, "ab\ncd\r\n"}}, "abcd", "abcd", 1},
        Case{"SingleLineSetTextDropsLineBreaks", false, {{Op::Set, "\nx\r"}}, "x", "x", 1},
        Case{"OnlyALineBreakTypedChangesNothing", false, {{Op::Type, "\r\n"}}, "", "", 0},
        Case{"MultiLineKeepsNewlinesOnly", false, {{Op::Multi, ""}, {Op::Type, "a\r\nb"}}, "a\nb", "a\nb", 1},
        Case{"BackspaceRemovesATwoByteCharacter", false, {{Op::Type, "a\xC3\xA9"}, {Op::Back, ""}}, "a", "a", 2},
        Case{"BackspaceRemovesAFourByteCharacter", false, {{Op::Type, "a" + kStrawberry}, {Op::Back, ""}}, "a", "a", 2},
        Case{"BackspaceOnEmptyChangesNothing", false, {{Op::Back, ""}}, "", "", 0},
        Case{"InvalidBytesAreDropped", false, {{Op::Type, "a\xFF" "b\x80" "c"}}, "abc", "abc", 1},
        Case{"ACutOffSequenceIsDropped", false, {{Op::Type, "ab\xE6\x97"}}, "ab", "ab", 1},
        Case{"OverlongSurrogateAndTooLargeFormsAreDropped", false,
             {{Op::Type, "\xC0\xAF" "\xED\xA0\x80" "\xF4\x90\x80\x80" "ok"}}, "ok", "ok", 1},
        Case{"ControlCharactersAreDropped", false, {{Op::Type, std::string("a\0b\tc\x7f", 6)}}, "abc", "abc", 1},
        Case{"InvalidOnlyInputChangesNothing", false, {{Op::Type, "\xFE\xFE"}}, "", "", 0},
        Case{"DisabledBoxIgnoresTypingAndBackspace", false,
             {{Op::Type, "ab"}, {Op::Enable, "0"}, {Op::Type, "cd"}, {Op::Back, ""}}, "ab", "ab", 1},
        Case{"EnabledAgainTakesTyping", false, {{Op::Enable, "0"}, {Op::Type, "x"}, {Op::Enable, "1"}, {Op::Type, "y"}},
             "y", "y", 1},
        Case{"SettingTheSameTextIsNoChange", false, {{Op::Set, "abc"}, {Op::Set, "abc"}}, "abc", "abc", 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TextInputBuffer, CountsCodePoints) {
    EXPECT_EQ(engine::TextInputBuffer::codePoints(""), 0);
    // One byte for h, two for the accented letter and four for the strawberry make 7 bytes but 3
    // code points.
    EXPECT_EQ(engine::TextInputBuffer::codePoints("h\xC3\xA9" + kStrawberry), 3);
    EXPECT_EQ(engine::TextInputBuffer::codePoints("\xFF\xFE"), 2); // each stray byte counts once
}

} // namespace
