#include "EditTestSupport.h"
#include "support/Input.h"

#include "foundation/SafeTextEdit.h"

#include "dialog/DialogTestHook.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

using QY::CDialogTestHook;
using QY::CModalAnswer;

namespace {

const char* const kGroup = "mdl_auth";
const char* const kSwitch = "mdl_auth_input_check_sql_injection";

struct STTypedCase {
    const char* typed;
    const char* expected;
    int iBoxes;
};

void PrintTo(const STTypedCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

class SafeTextEdit : public ::testing::TestWithParam<STTypedCase>
{
};

} // namespace

// Each character is typed with a real key event; every cleaning warns once.
TEST_P(SafeTextEdit, TypedTextLosesKeywordsAndBracketedPunctuation)
{
    const STTypedCase& c = GetParam();
    wntest::CModuleSwitchScope on(kGroup, kSwitch, true);
    CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
    WN::CSafeTextEdit edit(3, nullptr);
    wntest::type(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.toPlainText().toStdString(), c.expected);
    EXPECT_EQ(CDialogTestHook::recordCount(), c.iBoxes);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, SafeTextEdit,
    ::testing::Values(
        // A keyword with its blank goes, whatever its case.
        STTypedCase{"select x", "x", 1}, STTypedCase{"SELECT x", "x", 1}, STTypedCase{"SeLeCt x", "x", 1},
        // Typing goes on at the end of the cleaned text.
        STTypedCase{"a select b", "a b", 1}, STTypedCase{"a drop b", "a b", 1},
        STTypedCase{"x exec y", "x y", 1}, STTypedCase{"xp_cmdshell dir", "dir", 1},
        // No blank after the word: no keyword.
        STTypedCase{"selection", "selection", 0}, STTypedCase{"dropped", "dropped", 0},
        // "where(" counts with its bracket; a closing bracket alone is kept.
        STTypedCase{"x where(1)", "x1)", 1},
        // Both brackets: the punctuation and the blanks go.
        STTypedCase{"f(x)", "fx", 1}, STTypedCase{"a 'b' (c)", "abc", 1}, STTypedCase{"p(1.5+2*3-4:\"q\")", "p15234q", 1},
        STTypedCase{"drop(x)", "dropx", 1},
        // One bracket is no bracket pair.
        STTypedCase{"a (b", "a (b", 0}, STTypedCase{"a) b", "a) b", 0}));

TEST(SafeTextEditSwitch, SwitchedOffNothingChanges)
{
    wntest::CModuleSwitchScope off(kGroup, kSwitch, false);
    CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
    WN::CSafeTextEdit edit(3, nullptr);
    wntest::type(&edit, "select (x) and y");
    edit.setPlainText("drop table t; (a)");
    EXPECT_EQ(edit.toPlainText(), "drop table t; (a)");
    EXPECT_EQ(CDialogTestHook::recordCount(), 0);
}

TEST(SafeTextEditSwitch, TheGroupSwitchTurnsTheFilterOffToo)
{
    wntest::CModuleSwitchScope off(kGroup, "", false);
    CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
    WN::CSafeTextEdit edit(3, nullptr);
    edit.setPlainText("select x");
    EXPECT_EQ(edit.toPlainText(), "select x");
}

TEST(SafeTextEditBox, WarningIsTheInformationBoxWithOkOnly)
{
    wntest::CModuleSwitchScope on(kGroup, kSwitch, true);
    CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
    QWidget window;
    auto* edit = new WN::CSafeTextEdit(3, &window);
    edit->setPlainText("update t");
    ASSERT_EQ(CDialogTestHook::recordCount(), 1);
    const QY::STModalRecord shown = CDialogTestHook::lastRecord();
    EXPECT_EQ(shown.strTitle, "提示信息");
    EXPECT_EQ(shown.strText, "输入检测到安全隐患");
    EXPECT_EQ(shown.iButtons, int(QMessageBox::Ok));
    EXPECT_EQ(shown.iDefaultButton, int(QMessageBox::NoButton));
    EXPECT_FALSE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(edit->toPlainText(), "t");
}

// A pasted or set text is cleaned as a whole; each write back is checked
// again, nested, before the outer check goes on with its own copy.
TEST(SafeTextEditBox, WritesAreCheckedAgainBeforeTheOuterCheckGoesOn)
{
    wntest::CModuleSwitchScope on(kGroup, kSwitch, true);
    struct {
        const char* set;
        const char* expected;
        int iBoxes;
    } cases[] = {
        {"(a) 'b'", "ab", 1},
        // keyword (outer), brackets of the inner write, brackets (outer).
        {"select (x)", "x", 3},
        // Removing "select " leaves "select (x)": the inner checks clean that
        // to "x", then the outer check writes its own stripped copy last.
        {"seselect lect (x)", "selectx", 5},
        // " where " takes both its blanks: the filter mangles, it does not parse.
        {"SELECT * FROM t WHERE a = 1 and b = 2", "* FROM ta = 1 b = 2", 1},
    };
    for (const auto& c : cases) {
        CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
        WN::CSafeTextEdit edit(3, nullptr);
        edit.setPlainText(c.set);
        EXPECT_EQ(edit.toPlainText().toStdString(), c.expected) << c.set;
        EXPECT_EQ(CDialogTestHook::recordCount(), c.iBoxes) << c.set;
    }
}

TEST(SafeTextEditBox, CleanedCopyIsWrittenBackAsPlainText)
{
    wntest::CModuleSwitchScope on(kGroup, kSwitch, true);
    CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
    WN::CSafeTextEdit edit(3, nullptr);
    wntest::type(&edit, "<b>bold</b> select x");
    // Read as rich text the tags would have become formatting.
    EXPECT_EQ(edit.toPlainText(), "<b>bold</b> x");
    EXPECT_TRUE(edit.toHtml().contains("&lt;b&gt;bold&lt;/b&gt;")) << edit.toHtml().toStdString();
}

TEST(SafeTextEditLook, BorderColoursComeFromTheLineEditKeys)
{
    WN::CSafeTextEdit edit(3, nullptr);
    const QY::CUiResource* store = QY::CUiResource::instance();
    const QString expected = QString("QTextEdit {border: 1px solid %1}QTextEdit:focus {border: 1px solid %2}")
                                 .arg(store->getColorSheetByKey("clr_lineedit_border"),
                                      store->getColorSheetByKey("clr_lineedit_border_focus"));
    EXPECT_EQ(edit.styleSheet(), expected);
    EXPECT_EQ(edit.id(), 3);
}
