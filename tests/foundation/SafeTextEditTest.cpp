#include "EditTestSupport.h"
#include "support/Input.h"

#include "foundation/KeywordFilter.h"
#include "foundation/SafeTextEdit.h"

#include "dialog/DialogTestHook.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <random>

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

// A pasted or set text is cleaned as a whole, keywords that removals join
// included, with one warning and one write.
TEST(SafeTextEditBox, ACleaningWarnsOnceWhateverItTakes)
{
    wntest::CModuleSwitchScope on(kGroup, kSwitch, true);
    struct {
        const char* what;
        QString set;
        QString expected;
    } cases[] = {
        {"punctuation in brackets", "(a) 'b'", "ab"},
        {"a keyword and brackets", "select (x)", "x"},
        // Removing "select " leaves "select (x)": the brackets are taken
        // from that first cleaning, as they always were.
        {"a keyword that a removal joins, with brackets", "seselect lect (x)", "selectx"},
        // " where " takes both its blanks: the filter mangles, it does not parse.
        {"a query", "SELECT * FROM t WHERE a = 1 and b = 2", "* FROM ta = 1 b = 2"},
        {"a joined keyword", "sselect elect x", "x"},
        {"joined twice", "selselect ect ect x", "ect x"},
        {"a blank that stays", " and and x", " x"},
        {"two keywords joined", "drselect op x", "x"},
        {"joined in capitals", "upUPDATE date  x", " x"},
        {"a long keyword joined", "xp_xp_cmdshell cmdshell y", "y"},
        {"no blank after the joined word", "ma master ster z", "ma ster z"},
        {"where and its bracket", "x wh where(ere(1)", "xwhere1"},
        {"a long s folds to s", QString(QChar(0x017F)) + "elect x", "x"},
        {"a tab is no blank", "select\tx", "select\tx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
        WN::CSafeTextEdit edit(3, nullptr);
        edit.setPlainText(c.set);
        EXPECT_EQ(edit.toPlainText(), c.expected) << edit.toPlainText().toStdString();
        EXPECT_EQ(CDialogTestHook::recordCount(), c.set == c.expected ? 0 : 1);
    }
}

// Each removal re-forms the keyword, thousands of levels deep.
TEST(SafeTextEditBox, ADeeplyNestedPasteIsCleanedAtOnce)
{
    wntest::CModuleSwitchScope on(kGroup, kSwitch, true);
    for (int levels : {6000, 12000}) {
        SCOPED_TRACE(levels);
        CDialogTestHook::CScope boxes(CModalAnswer::button(QMessageBox::Ok));
        WN::CSafeTextEdit edit(3, nullptr);
        const QString paste = QString("se").repeated(levels) + "select " + QString("lect ").repeated(levels) + "end";
        edit.setPlainText(paste);
        EXPECT_EQ(edit.toPlainText(), "end");
        EXPECT_EQ(CDialogTestHook::recordCount(), 1);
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

namespace {

// What the edit used to make of a text by checking each of its own writes
// again: rounds of keyword removals until one changes nothing, the brackets'
// rule taken from the first round's result.
QString checkedUntilStable(QString text)
{
    for (bool bFirst = true;; bFirst = false) {
        QString copy = text;
        for (const QString& keyword : WN::CKeywordFilter::keywords())
            copy.remove(keyword, Qt::CaseInsensitive);
        if (bFirst && copy.contains('(') && copy.contains(')')) {
            for (const QChar c : QStringLiteral(".+()* \"'-:"))
                copy.remove(c);
            return copy;
        }
        if (copy == text)
            return text;
        text = copy;
    }
}

} // namespace

// Texts built from pieces of keywords, so that removals join new ones in
// every way, and a few characters that fold to ASCII letters.
TEST(KeywordFilter, GivesWhatCheckingEachWriteAgainGave)
{
    const QStringList& keywords = WN::CKeywordFilter::keywords();
    const QString odd = QStringLiteral("() \t.'x") + QChar(0x017F) + QChar(0x212A) + QChar(0x0130) + QChar(0x0131);
    std::mt19937 random(20240611);
    for (int round = 0; round < 4000; ++round) {
        QString text;
        const int pieces = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < pieces; ++i) {
            if (random() % 4 == 0) {
                text += odd[static_cast<int>(random() % odd.size())];
                continue;
            }
            const QString& keyword = keywords[static_cast<int>(random() % keywords.size())];
            const int from = static_cast<int>(random() % keyword.size());
            QString piece = keyword.mid(from, 1 + static_cast<int>(random() % (keyword.size() - from)));
            text += random() % 3 == 0 ? piece.toUpper() : piece;
        }
        ASSERT_EQ(WN::CKeywordFilter::clean(text), checkedUntilStable(text)) << '"' << text.toStdString() << '"';
    }
}
