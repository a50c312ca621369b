/*
 * Drives an auto-completing line edit with simulated keys, mouse clicks and input-method text,
 * then compares the listed rows, the edit's text and index, and the events its host recorded. The
 * model supplies two parallel lists, one for the rows and one for what a pick puts into the edit.
 * STEditHost wires host, edit and a second focusable widget together and leaves the edit focused,
 * so a test can type at once. Events pile up in the host, so a test that checks them again after a
 * pick clears them first.
 */
#include "autocompleteedit/AutoKeyboardLineEdit.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QListView>
#include <QStringListModel>

#include <gtest/gtest.h>

using namespace wntest;
using QY::CAutoKeyboardLineEdit;

namespace {

// The edit gets this id at construction and the host's events are expected to carry it back.
const int kEditId = 7;

// Products as an option picker lists them; each puts its id into the edit.
class CProductModel : public QY::ISearchDataModel
{
public:
    QStringList getStringList() const override { return m_lstShown; }
    QStringList getRealStringList() const override { return m_lstReal; }

    // The two lists are paired by position and must keep the same length and order. Row text
    // "300ETF.SH" and edit text "SH510300" are both entry 1. Tests also count on five entries and
    // on "m" being entry 3.
    QStringList m_lstShown{"50ETF.SH", "300ETF.SH", "IO(沪深300)", "豆粕\tm", "沪铜\tcu"};
    QStringList m_lstReal{"SH510050", "SH510300", "IO", "m", "cu"};
};

// Lists only shown texts that start with the typed text, at most two.
class CPrefixModel : public CProductModel
{
public:
    int getTestDataSize() const override { return 2; }
    bool passFilter(int, const QString& shownText, const QString& typed) const override
    {
        // Case matters here, unlike in the default matching. An empty typed text is a prefix of
        // every string, so an empty edit passes all five entries and only the limit of 2 cuts the
        // list short.
        return shownText.startsWith(typed);
    }
};

// An edit in a recording host, shown, active and focused.
struct STEditHost {
    // The default argument is evaluated anew for each host, so a test that changes its model does
    // not affect another test's entries.
    explicit STEditHost(bool bAcceptFreeText, QY::ISearchDataModel* pModel = new CProductModel)
        : edit(new CAutoKeyboardLineEdit(pModel, kEditId, &host, bAcceptFreeText))
        , other(new QWidget(&host))
    {
        host.resize(300, 200);
        edit->setGeometry(10, 10, 140, 22);
        other->setGeometry(10, 60, 50, 22);
        other->setFocusPolicy(Qt::StrongFocus);
        showAndWait(&host);
        // The window is shown and made active before the edit asks for focus, because keyboard
        // focus belongs to a widget of the active window.
        QApplication::setActiveWindow(&host);
        edit->setFocus();
    }
    QListView* popup() const { return edit->popup(); }
    QStringList rows() const
    {
        // The cast is unchecked: it holds only while the pop-up's model is a QStringListModel.
        return static_cast<QStringListModel*>(popup()->model())->stringList();
    }
    // An invalid index has row -1, so that value means no current row.
    int currentRow() const { return popup()->currentIndex().row(); }
    void clickRow(int row)
    {
        // visualRect() answers in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the list view itself.
        const QRect rect = popup()->visualRect(popup()->model()->index(row, 0));
        move(popup()->viewport(), rect.center());
        click(popup()->viewport(), rect.center());
    }

    // Must stay declared before the two pointers: members are initialised in declaration order,
    // and both initialisers use the host as a constructed object.
    CRecordingHost host;
    CAutoKeyboardLineEdit* edit;
    QWidget* other;
};

// Text as an input method commits it (Chinese is not typed key by key).
void commit(QWidget* w, const QString& text)
{
    // The text goes in at the cursor, so two commits in a row add up. sendEvent() delivers before
    // it returns, so the event may live on the stack.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

TEST(AutoKeyboardLineEdit, TypingListsTheMatchesAndEnterPicksTheCurrentRow)
{
    STEditHost h(false);
    type(h.edit, "etf");
    ASSERT_TRUE(h.edit->isPopupShown());
    EXPECT_EQ(h.rows(), (QStringList{"50ETF.SH", "300ETF.SH"})); // case ignored
    EXPECT_EQ(h.currentRow(), 0);
    // The pop-up hangs from the edit's bottom left corner, compared in screen coordinates because
    // it is positioned on the screen and not inside the host.
    EXPECT_EQ(h.popup()->geometry().topLeft(), h.edit->mapToGlobal(QPoint(0, h.edit->height())));
    EXPECT_GE(h.popup()->width(), h.edit->width());
    // Listing and filtering tell the host nothing; an event is expected only once an entry is
    // picked.
    EXPECT_TRUE(h.host.events().isEmpty());

    key(h.edit, Qt::Key_Down);
    key(h.edit, Qt::Key_Down); // wraps to the first row
    key(h.edit, Qt::Key_Up);   // and back to the last
    // With two rows the keys lead from 0 to 1, back to 0, and up to 1 again.
    EXPECT_EQ(h.currentRow(), 1);
    key(h.edit, Qt::Key_Return);
    EXPECT_TRUE(h.host.matches({{QY::BaseEventAutoCompleteChosen, kEditId, 1, "SH510300"}})) << h.host.dump();
    EXPECT_EQ(h.edit->text(), QStringLiteral("SH510300"));
    EXPECT_EQ(h.edit->index(), 1);
    EXPECT_FALSE(h.edit->isPopupShown());

    // Chinese comes in through the input method; a text that lists nothing
    // closes the pop-up.
    h.host.clear();
    // The pick left "SH510300" in the edit, and the commit below would be added to it.
    h.edit->clear();
    commit(h.edit, QStringLiteral("沪"));
    EXPECT_EQ(h.rows(), (QStringList{"IO(沪深300)", "沪铜\tcu"}));
    // The edit now holds both characters, "沪金", which no row contains.
    commit(h.edit, QStringLiteral("金"));
    EXPECT_FALSE(h.edit->isPopupShown());
    EXPECT_TRUE(h.host.events().isEmpty());
}

TEST(AutoKeyboardLineEdit, AClickOnARowPicksIt)
{
    STEditHost h(false);
    type(h.edit, "ETF");
    h.clickRow(1);
    EXPECT_TRUE(h.host.matches({{QY::BaseEventAutoCompleteChosen, kEditId, 1, "SH510300"}})) << h.host.dump();
    EXPECT_EQ(h.edit->text(), QStringLiteral("SH510300"));
    EXPECT_FALSE(h.edit->isPopupShown());
}

TEST(AutoKeyboardLineEdit, EnterWithoutACurrentRowTakesTheTypedText)
{
    const struct {
        const char* what;
        bool bFreeText;
        const char* typed;
        // An empty list means that Enter must stay silent.
        QVector<STEv> events;
        const char* shown; // the edit's text afterwards
        // Free text is reported with entry -1, yet the edit's own index stays at the entry set
        // before, here 0.
        int index;
    } cases[] = {
        {"an entry's own text picks it", false, "IO", {{QY::BaseEventAutoCompleteChosen, kEditId, 2, "IO"}}, "IO", 2},
        {"an entry's own text picks it with free text too", true, "cu",
         {{QY::BaseEventAutoCompleteChosen, kEditId, 4, "cu"}}, "cu", 4},
        {"another text is undone", false, "SH51", {}, "SH510050", 0},
        {"another text is delivered as free text", true, "SH51", {{QY::BaseEventAutoCompleteChosen, kEditId, -1, "SH51"}},
         "SH51", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STEditHost h(c.bFreeText);
        // This gives the edit an entry to fall back on. The clear() that follows empties the text
        // only, so undoing "SH51" brings back "SH510050" with index 0.
        h.edit->setIndexAndText(0, QStringLiteral("SH510050"));
        h.edit->clear();
        type(h.edit, c.typed);
        // With the list open Enter would take its current row; closing it makes Enter decide by
        // the text alone. "SH51" is merely the start of an entry's text, which does not count as
        // naming it.
        key(h.edit, Qt::Key_Escape); // no current row
        EXPECT_FALSE(h.edit->isPopupShown());
        // This is the keypad's key; the other tests press Key_Return, and both have to pick.
        key(h.edit, Qt::Key_Enter);
        EXPECT_TRUE(h.host.matches(c.events)) << h.host.dump();
        EXPECT_EQ(h.edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(h.edit->index(), c.index);
    }
}

TEST(AutoKeyboardLineEdit, LeavingTheEditUndoesATextThatNamesNoEntry)
{
    for (const bool bFreeText : {false, true}) {
        SCOPED_TRACE(bFreeText ? "free text" : "entries only");
        STEditHost h(bFreeText);
        h.edit->setIndexAndText(3, QStringLiteral("m"));
        type(h.edit, "x");
        ASSERT_EQ(h.edit->text(), QStringLiteral("mx"));
        // The focus moving to the sibling is what makes the edit check its text.
        h.other->setFocus();
        EXPECT_FALSE(h.edit->isPopupShown());
        // Entry 3 is restored from "mx" to "m" when only entries are allowed, while free text
        // stays. Neither case sends an event, unlike Enter.
        EXPECT_EQ(h.edit->text(), bFreeText ? QStringLiteral("mx") : QStringLiteral("m"));
        EXPECT_TRUE(h.host.events().isEmpty());
    }
}

TEST(AutoKeyboardLineEdit, ThePullDownListsEveryEntryWithTheCurrentOneCurrent)
{
    STEditHost h(false);
    QAbstractButton* button = h.edit->pullDownButton();
    EXPECT_FALSE(button->isVisible());
    const int plainMargin = h.edit->textRightMargin();
    h.edit->setPullDownVisible(true);
    ASSERT_TRUE(button->isVisible());
    // QRect::right() is the last column inside the rectangle: with a width of 140 the button ends
    // at column 138 and leaves column 139 to the frame.
    EXPECT_EQ(button->geometry().right(), h.edit->width() - 2); // inside the frame, at the right edge
    EXPECT_EQ(h.edit->textRightMargin(), plainMargin + button->width()); // the text stays clear of it

    h.edit->setIndexAndText(3, QStringLiteral("m"));
    click(button);
    ASSERT_TRUE(h.edit->isPopupShown());
    // The edit's text "m" occurs in one row only, so five rows show that the button ignores it as
    // a filter. It serves just to choose the current row.
    EXPECT_EQ(h.rows().size(), 5);
    EXPECT_EQ(h.currentRow(), 3);
    click(button);
    EXPECT_FALSE(h.edit->isPopupShown());

    // Down opens it too; Escape closes it.
    key(h.edit, Qt::Key_Down);
    // The key press that opens the list does not also move in it, so the current row is still 3
    // and not 4.
    EXPECT_TRUE(h.edit->isPopupShown());
    EXPECT_EQ(h.currentRow(), 3);
    key(h.edit, Qt::Key_Escape);
    EXPECT_FALSE(h.edit->isPopupShown());
    EXPECT_TRUE(h.host.events().isEmpty());
}

TEST(AutoKeyboardLineEdit, TheUpperCasingSwitchTurnsTypedLettersToCapitals)
{
    STEditHost h(true);
    EXPECT_FALSE(h.edit->isAutoUpperCase());
    type(h.edit, "sh5");
    EXPECT_EQ(h.edit->text(), QStringLiteral("sh5"));
    h.edit->clear();
    h.edit->setAutoUpperCase(true);
    type(h.edit, "sh5");
    EXPECT_EQ(h.edit->text(), QStringLiteral("SH5"));
    // The cursor stays where the typing is.
    key(h.edit, Qt::Key_Left);
    // The cursor stands between H and 5, so the new letter is raised in place: SH, X, 5.
    type(h.edit, "x");
    EXPECT_EQ(h.edit->text(), QStringLiteral("SHX5"));
}

TEST(AutoKeyboardLineEdit, TheModelDecidesWhatIsListed)
{
    STEditHost h(false, new CPrefixModel);
    type(h.edit, "3");
    // "IO(沪深300)" contains a 3 as well and would be listed by the default matching.
    EXPECT_EQ(h.rows(), QStringList{"300ETF.SH"}); // starts with, not contains
    key(h.edit, Qt::Key_Escape);
    h.edit->clear();
    key(h.edit, Qt::Key_Down);
    EXPECT_EQ(h.rows(), (QStringList{"50ETF.SH", "300ETF.SH"})); // at most two rows

    // The model is read on every use.
    auto* model = static_cast<CPrefixModel*>(h.edit->model());
    // Both lists are replaced together to keep the pairs: "中证1000" and "SH000852" are entry 1.
    model->m_lstShown = QStringList{"沪深300", "中证1000"};
    model->m_lstReal = QStringList{"SH000300", "SH000852"};
    h.edit->clear();
    commit(h.edit, QStringLiteral("中"));
    ASSERT_EQ(h.rows(), QStringList{"中证1000"});
    // Row and entry numbers part here: the only row, 0, stands for entry 1, and a row past the end
    // gives -1. The event below carries the entry number.
    EXPECT_EQ(h.edit->entryOfRow(0), 1);
    EXPECT_EQ(h.edit->entryOfRow(1), -1);
    key(h.edit, Qt::Key_Return);
    EXPECT_TRUE(h.host.matches({{QY::BaseEventAutoCompleteChosen, kEditId, 1, "SH000852"}})) << h.host.dump();
}

TEST(AutoKeyboardLineEdit, AHiddenOrDisabledEditListsNothing)
{
    STEditHost h(false);
    h.edit->setEnabled(false);
    EXPECT_EQ(h.edit->showPopup(QString()), 0);
    EXPECT_FALSE(h.edit->isPopupShown());
    h.edit->setEnabled(true);
    // Disabling a focused widget takes its focus away, and enabling it does not give it back.
    h.edit->setFocus();
    // The result is the number of rows listed; an empty filter lets all five entries through.
    EXPECT_EQ(h.edit->showPopup(QString()), 5);
    h.edit->hide();
    EXPECT_FALSE(h.edit->isPopupShown());
    EXPECT_EQ(h.edit->showPopup(QString()), 0);

    // Setting the entry by code closes the list and tells nobody.
    h.edit->show();
    h.edit->setFocus();
    // Opened again so that setting the entry has a list to close.
    h.edit->showPopup(QString());
    h.edit->setIndexAndText(2, QStringLiteral("IO"));
    EXPECT_FALSE(h.edit->isPopupShown());
    EXPECT_EQ(h.edit->index(), 2);
    EXPECT_TRUE(h.host.events().isEmpty());
}

TEST(AutoKeyboardLineEdit, TheCurrentRowShowsInTheThemesColours)
{
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        QY::CUiResource* store = QY::CUiResource::instance();
        ASSERT_TRUE(store->setTheme(QString::fromLatin1(theme)));
        STEditHost h(false);
        type(h.edit, "ETF");
        const QImage image = h.popup()->grab().toImage();
        // Rows in the pop-up's own pixels (inside its border).
        const QPoint inside = h.popup()->viewport()->pos();
        const QRect current = h.popup()->visualRect(h.popup()->model()->index(0, 0)).translated(inside);
        const QRect other = h.popup()->visualRect(h.popup()->model()->index(1, 0)).translated(inside);
        const QColor currentBack = store->color(QStringLiteral("clr_autocomplete_current_back"));
        const QColor back = store->color(QStringLiteral("clr_autocomplete_back"));
        // More than half is enough, as the row's text covers part of its background. The other row
        // must show none of the current row's colour.
        EXPECT_GT(countPixelsNear(image, currentBack, 2, current), current.width() * current.height() / 2);
        EXPECT_EQ(countPixelsNear(image, currentBack, 2, other), 0);
        EXPECT_GT(countPixelsNear(image, back, 2, other), other.width() * other.height() / 2);
    }
    // The loop ends on the dark theme, and the store is one shared instance, so later tests would
    // otherwise start with it.
    QY::CUiResource::instance()->setTheme(QY::CUiResource::defaultTheme());
}

} // namespace
