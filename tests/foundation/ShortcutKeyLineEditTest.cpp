/*
 * Sends key presses to the shortcut edit and checks the text it shows, the tip it raises and
 * whether it accepts the event. The table-driven test starts from a known shortcut, presses one
 * key and compares text and tip count. The plain tests below it cover the keys left to the window
 * and the read-only state. Tip records are static and outlive a single case, so they are cleared
 * before the key goes out.
 */
#include "EditTestSupport.h"
#include "support/Input.h"

#include "foundation/ShortcutKeyLineEdit.h"

#include "basewidget/MessageTip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

// No row of the table presses Ctrl+F1, so finding this text afterwards proves that the key changed
// nothing.
const char* const kBefore = "Ctrl+F1";

// One key press and its outcome: the hint set beforehand, the text expected afterwards and whether
// a tip must appear.
struct STKeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* hint;
    const char* expected;
    bool bTip;
};

// GoogleTest finds this function by argument lookup and uses it to describe a failing row;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const STKeyCase& c, std::ostream* os)
{
    *os << "key 0x" << std::hex << int(c.key) << " modifiers 0x" << int(c.modifiers) << std::dec << " hint \""
        << c.hint << '"';
}

class ShortcutKeyLineEdit : public ::testing::TestWithParam<STKeyCase>
{
};

// Typed as flag sets rather than single enumerators, so that rows can combine them, as in kCtrl |
// kAlt.
const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

} // namespace

TEST_P(ShortcutKeyLineEdit, KeyPressShowsClearsOrLeavesTheShortcut)
{
    const STKeyCase& c = GetParam();
    QWidget window;
    auto* edit = new WN::CShortcutKeyLineEdit(4, &window);
    edit->setEmptyHintText(QString::fromUtf8(c.hint));
    edit->setText(kBefore);
    wntest::showAndWait(&window);
    QY::CMessageTip::clearTipRecords();

    wntest::key(edit, c.key, c.modifiers);
    EXPECT_EQ(edit->text().toStdString(), c.expected);
    // An assertion that stops the test, because the check of the last tip makes sense only once
    // one has been recorded.
    ASSERT_EQ(QY::CMessageTip::tipCount(), c.bTip ? 1 : 0);
    if (c.bTip) {
        EXPECT_TRUE(wntest::lastTipIs("快捷键不支持单独数字或者字母", edit, 64, 2, 2, 300));
    }
}

// Clearing leaves the hint alone, or 无 when the hint is empty. A refused key clears too: 7 with
// the hint 刷新 ends as 刷新, and the earlier Ctrl+F1 is gone.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ShortcutKeyLineEdit,
    ::testing::Values(
        // Combinations are shown in portable text, after the hint in brackets.
        STKeyCase{Qt::Key_F5, kCtrl, "", "Ctrl+F5", false},
        STKeyCase{Qt::Key_F5, kCtrl, "刷新", "刷新(Ctrl+F5)", false},
        STKeyCase{Qt::Key_F5, kCtrl | kAlt, "", "Ctrl+Alt+F5", false},
        STKeyCase{Qt::Key_K, kAlt, "", "Alt+K", false}, STKeyCase{Qt::Key_B, kCtrl, "下单", "下单(Ctrl+B)", false},
        STKeyCase{Qt::Key_7, kCtrl, "", "Ctrl+7", false}, STKeyCase{Qt::Key_F12, kNone, "", "F12", false},
        STKeyCase{Qt::Key_Delete, kNone, "", "Del", false},
        // Shift clears, whatever the key; so does Backspace.
        STKeyCase{Qt::Key_F5, kShift, "", "无", false}, STKeyCase{Qt::Key_F5, kShift | kCtrl, "刷新", "刷新", false},
        STKeyCase{Qt::Key_Backspace, kNone, "", "无", false}, STKeyCase{Qt::Key_Backspace, kCtrl, "撤单", "撤单", false},
        // A digit or a character alone is refused with a tip.
        STKeyCase{Qt::Key_A, kNone, "", "无", true}, STKeyCase{Qt::Key_7, kNone, "刷新", "刷新", true},
        STKeyCase{Qt::Key_Space, kNone, "", "无", true}, STKeyCase{Qt::Key_Comma, kNone, "", "无", true},
        // The editing shortcuts change nothing.
        STKeyCase{Qt::Key_C, kCtrl, "", kBefore, false}, STKeyCase{Qt::Key_S, kCtrl, "刷新", kBefore, false},
        STKeyCase{Qt::Key_V, kCtrl, "", kBefore, false}, STKeyCase{Qt::Key_A, kCtrl, "", kBefore, false},
        STKeyCase{Qt::Key_D, kCtrl, "", kBefore, false}, STKeyCase{Qt::Key_Z, kCtrl, "", kBefore, false},
        STKeyCase{Qt::Key_X, kCtrl, "", kBefore, false},
        // ... but not with Alt as well.
        STKeyCase{Qt::Key_C, kCtrl | kAlt, "", "Ctrl+Alt+C", false},
        // Modifier keys pressed alone change nothing.
        STKeyCase{Qt::Key_Control, kCtrl, "", kBefore, false}, STKeyCase{Qt::Key_Alt, kAlt, "", kBefore, false},
        STKeyCase{Qt::Key_CapsLock, kNone, "", kBefore, false}));

// Keys the edit leaves to its window are not accepted, so Escape still
// closes a dialog and Return still presses its default button.
TEST(ShortcutKeyLineEditKeys, WindowKeysAreLeftUnaccepted)
{
    QWidget window;
    auto* edit = new WN::CShortcutKeyLineEdit(4, &window);
    edit->setText(kBefore);
    const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Shift,
                            Qt::Key_Control, Qt::Key_Alt, Qt::Key_CapsLock, Qt::Key_unknown};
    // Ctrl is held for each of these keys, so even a combination such as Ctrl+Esc must not be
    // taken as a shortcut.
    for (Qt::Key key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(edit, &press);
        EXPECT_FALSE(press.isAccepted()) << std::hex << int(key);
    }
    EXPECT_EQ(edit->text(), kBefore);
    // The counterpart: a key the edit does use is accepted and goes no further.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
    QApplication::sendEvent(edit, &f5);
    EXPECT_TRUE(f5.isAccepted());
}

TEST(ShortcutKeyLineEditKeys, ReadOnlyFromTheStartAndTypingInsertsNothing)
{
    WN::CShortcutKeyLineEdit edit(4, nullptr);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.id(), 4);
    EXPECT_EQ(edit.text(), "");
    // The text is Ctrl+F3 before the typing starts. The letters are then refused as lone
    // characters, which clears it to 无 instead of inserting "ab".
    wntest::key(&edit, Qt::Key_F3, Qt::ControlModifier);
    wntest::type(&edit, "ab");
    EXPECT_EQ(edit.text(), "无");
}
