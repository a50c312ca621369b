/*
 * Drives a log view through synthetic clicks, keys, wheel turns and drags, and checks the result
 * from outside: scroll bar values, clipboard text, the cache's contents and the colours in a
 * grabbed image. Text goes in through dataCallBack, a worker stores it in the cache, and
 * slotTimeout then brings the view up to date. The fixture's feed and tick keep that order, so a
 * check placed after them sees settled state. Lines are mostly numbered from zero, so the text
 * copied from the top row tells which line the view starts at.
 */
#include "LogTestSupport.h"

#include "recordtables/HpfLogWidget.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace wntest;

namespace {

// Height in pixels of one display line as the tests assume it. View heights are written as
// multiples of it, so 30 * kRow is a view of 30 rows.
constexpr int kRow = 20;

// Joins without a trailing break, so a batch adds exactly count lines: numbered(100, 10) gives 100
// to 109. With the numbering begun at 0, a line's number is also its index in the cache.
QString numbered(int first, int count, const QString& prefix = QStringLiteral("成交回报 "))
{
    QStringList lines;
    for (int i = first; i < first + count; ++i)
        lines << prefix + QString::number(i);
    return lines.join(QLatin1Char('\n'));
}

QColor themeColor(const char* name)
{
    return QY::CUiResource::instance()->color(QLatin1String(name));
}

class HpfLogWidget : public ::testing::Test
{
protected:
    // The view gets its size before it is shown, so tests start from 400 by 300 px, which is 15
    // rows. The clipboard is emptied because it outlives a test, and text left by an earlier one
    // could satisfy a check here.
    void SetUp() override
    {
        m_host = std::make_unique<CRecordingHost>();
        m_host->resize(900, 800);
        m_view = new WN::CHpfLogWidget(7, m_host.get());
        m_view->setGeometry(0, 0, 400, 300);
        showAndWait(m_host.get());
        QGuiApplication::clipboard()->clear();
    }

    // What the host does, and the view's next timer tick once the worker
    // has stored it.
    void feed(const QString& text)
    {
        m_view->dataCallBack(text, 0);
        tick();
    }
    void tick()
    {
        // The wait has to come before the slot call; otherwise the tick could run before the
        // worker has stored the text and the checks would see the old state. A failed assertion
        // here leaves tick, not the calling test.
        ASSERT_TRUE(m_view->getCache()->waitForJobs(10000));
        // Invoked by name from the thread the view lives in, so the slot runs directly and has
        // finished when this returns.
        QMetaObject::invokeMethod(m_view, "slotTimeout");
    }
    void resizeView(int width, int height)
    {
        // The tick after the resize lets the view settle on its new size before a test reads the
        // bars.
        m_view->resize(width, height);
        tick();
    }

    QScrollBar* bar(Qt::Orientation orientation) const
    {
        // The bars are found by orientation among the view's children, so the tests need no
        // accessor on the view.
        for (QScrollBar* b : m_view->findChildren<QScrollBar*>()) {
            if (b->orientation() == orientation)
                return b;
        }
        return nullptr;
    }
    QScrollBar* vbar() const { return bar(Qt::Vertical); }
    QScrollBar* hbar() const { return bar(Qt::Horizontal); }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
    // Clicks the display line at y and copies it, as a user would.
    QString copyRowAt(int y)
    {
        // The click selects the row before Ctrl+C copies it, so this helper changes both the
        // selection and the clipboard. A test that cares about the current row must allow for
        // that.
        click(m_view, QPoint(30, y));
        key(m_view, Qt::Key_C, Qt::ControlModifier);
        return clipboard();
    }
    // Aims at the middle of the first row, y = 10 when the margin is 0, so that a pixel of
    // rounding cannot hit a neighbour.
    QString copyTopRow() { return copyRowAt(kRow / 2 + topMargin()); }
    // Half of the height left over after whole rows: 310 px holds 15 rows or 300 px, which leaves
    // 10 and gives a margin of 5. It holds for heights of at least one row; the 12 px case below
    // carries its own margin.
    int topMargin() const { return (m_view->height() - m_view->height() / kRow * kRow) / 2; }
    QImage shot() const { return m_view->grab().toImage(); }
    QRect rowBand(int row) const { return QRect(0, topMargin() + row * kRow, m_view->width() - 8, kRow); }

    std::unique_ptr<CRecordingHost> m_host;
    WN::CHpfLogWidget* m_view = nullptr;
};

TEST_F(HpfLogWidget, FewerPiecesThanRowsShowFromTheTopWithoutABar)
{
    feed(numbered(0, 5));
    EXPECT_TRUE(vbar()->isHidden());
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 0")));
    wheel(m_view, QPoint(50, 50), -120);
    wheel(m_view, QPoint(50, 50), 120);
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 0")));
    // The bars' events stay inside the view.
    EXPECT_TRUE(m_host->events().isEmpty()) << m_host->dump();
}

TEST_F(HpfLogWidget, FollowsTheTailUntilTheUserScrollsAwayAndAgainAtTheEnd)
{
    resizeView(400, 30 * kRow);
    feed(numbered(0, 100));
    ASSERT_FALSE(vbar()->isHidden());
    // The bar counts lines, not pixels: 100 lines less the 30 visible ones leaves 70 as the last
    // top line.
    EXPECT_EQ(vbar()->maximum(), 70);
    EXPECT_EQ(vbar()->value(), 70);
    EXPECT_EQ(vbar()->pageStep(), 30);
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 70")));

    // Up with the wheel: new text no longer moves the view.
    wheel(m_view, QPoint(50, 50), 120);
    // Read back instead of written as a number, since the distance of one notch depends on the
    // application's wheel setting.
    const int scrolled = vbar()->value();
    ASSERT_LT(scrolled, 70);
    feed(numbered(100, 10));
    EXPECT_EQ(vbar()->value(), scrolled);
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 %1").arg(scrolled)));

    // Back to the end: following again.
    key(m_view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 80")));
    feed(numbered(110, 5));
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 85")));
    EXPECT_TRUE(m_host->events().isEmpty()) << m_host->dump();
}

TEST_F(HpfLogWidget, DraggingTheBarUpStopsFollowingAndDraggingBackResumes)
{
    resizeView(400, 30 * kRow);
    feed(numbered(0, 100));
    QScrollBar* v = vbar();
    // The drag ends 200 px above the bar, so the value is held at its minimum however large the
    // handle is.
    drag(v, scrollBarHandle(v).center(), QPoint(v->width() / 2, -200), 8);
    EXPECT_EQ(v->value(), 0);
    feed(numbered(100, 20));
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 0")));
    // The handle is looked up again because 20 more lines raised the maximum from 70 to 90, which
    // changes its size and place.
    drag(v, scrollBarHandle(v).center(), QPoint(v->width() / 2, v->height() + 200), 8);
    EXPECT_EQ(v->value(), v->maximum());
    feed(numbered(120, 10));
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 100")));
}

TEST_F(HpfLogWidget, RowsAndTopMarginFollowTheHeight)
{
    struct Case {
        const char* what;
        int height;
        int rows;
        int margin;
    };
    // The last case shows the minimum of one row: 12 px less one 20 px row leaves -8, so the
    // margin is -4 and the row sticks out on both sides.
    const Case cases[] = {
        {"300 px: 15 rows flush with the top", 300, 15, 0},
        {"310 px: 15 rows 5 px down", 310, 15, 5},
        {"a height below one row still shows one", 12, 1, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case so that the total is 40 lines again and the top line can be
        // computed as 40 less the rows.
        m_view->clear();
        resizeView(400, c.height);
        feed(numbered(0, 40));
        // At 310 px the press below lands at y = 5 + 20 - 2 = 23. A view that ignored the margin
        // would take that for the second row, so the copied line checks the margin as well as the
        // row count.
        EXPECT_EQ(vbar()->pageStep(), c.rows);
        EXPECT_EQ(vbar()->maximum(), 40 - c.rows);
        // A press 2 px above the second row's top belongs to the first.
        EXPECT_EQ(u8(copyRowAt(c.margin + kRow - 2)), u8(QStringLiteral("成交回报 %1").arg(40 - c.rows)));
    }
}

TEST_F(HpfLogWidget, TheSplitWidthIsTheViewWidthLessTheMarginsAboveOneHundred)
{
    // 400 px less 10 px of margins. The first case relies on this value being kept.
    ASSERT_EQ(m_view->getCache()->getSplitWidth(), 390);
    struct Case {
        const char* what;
        int width;
        int splitWidth;
    };
    // The order matters, because an ignored width leaves the previous one in force: 110 px keeps
    // 390 at first, but keeps 101 once 111 px has been applied.
    const Case cases[] = {
        {"110 px leaves 100, which the cache ignores", 110, 390},
        {"111 px leaves 101", 111, 101},
        {"back to 110: still 101", 110, 101},
        {"600 px leaves 590", 600, 590},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resizeView(c.width, 300);
        EXPECT_EQ(m_view->getCache()->getSplitWidth(), c.splitWidth);
    }
}

TEST_F(HpfLogWidget, CopiesTheClickedDisplayLineOrEveryLine)
{
    const QString longLine = QStringLiteral("风控提示：账户 880012 今日撤单次数已达上限的百分之八十，请注意控制撤单频率");
    m_view->getCache()->setAutoLine(true);
    feed(QStringLiteral("第一行\n") + longLine + QStringLiteral("\n末行"));
    // Three source lines would give three pieces without wrapping; more than three proves that the
    // long line was split, which the copy cases depend on.
    ASSERT_GT(m_view->getCache()->getDataSize(), 3);

    struct Case {
        const char* what;
        std::function<void()> act;
        QString expected;
    };
    // The cases share one view and one clipboard and run in order. The expected text of the second
    // is read from the cache while the table is built, after wrapping, so it is the first piece of
    // the long line and not the whole line.
    const Case cases[] = {
        {"Ctrl+A, Ctrl+C: the source lines, one break between",
         [this] {
             key(m_view, Qt::Key_A, Qt::ControlModifier);
             key(m_view, Qt::Key_C, Qt::ControlModifier);
         },
         QStringLiteral("第一行\n") + longLine + QStringLiteral("\n末行")},
        {"a click on the second row, Ctrl+C: that display line only",
         [this] {
             click(m_view, QPoint(30, kRow + kRow / 2));
             key(m_view, Qt::Key_C, Qt::ControlModifier);
         },
         m_view->getCache()->getData(1)->strText},
        {"a double click copies its row",
         [this] {
             // No Ctrl+C follows. The clipboard still holds the second row's text from the case
             // before, so finding the first row there shows that the double click did the copying.
             click(m_view, QPoint(30, kRow / 2));
             doubleClick(m_view, QPoint(30, kRow / 2));
         },
         QStringLiteral("第一行")},
        {"a press below the last line selects nothing and copies empty text",
         [this] {
             // Old text is put on the clipboard first, so an empty result proves that the copy
             // overwrote it and did not merely do nothing.
             QGuiApplication::clipboard()->setText(QStringLiteral("旧内容"));
             click(m_view, QPoint(30, m_view->height() - 5));
             key(m_view, Qt::Key_C, Qt::ControlModifier);
         },
         QString()},
        {"Ctrl+A is undone by a click",
         [this] {
             key(m_view, Qt::Key_A, Qt::ControlModifier);
             click(m_view, QPoint(30, kRow / 2));
             key(m_view, Qt::Key_C, Qt::ControlModifier);
         },
         QStringLiteral("第一行")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(u8(clipboard()), u8(c.expected));
    }
}

TEST_F(HpfLogWidget, ArrowAndPageKeysMoveTheRowAndTheView)
{
    resizeView(400, 10 * kRow);
    feed(numbered(0, 40));
    ASSERT_EQ(vbar()->value(), 30);
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expectTop;
        int expectCurrent; // -1: not checked
    };
    const Step steps[] = {
        {"Up without a visible row selects the last visible one", Qt::Key_Up, Qt::NoModifier, 30, 39},
        {"Up moves the row", Qt::Key_Up, Qt::NoModifier, 30, 38},
        {"Page Up goes one view up", Qt::Key_PageUp, Qt::NoModifier, 20, -1},
        {"Down with the row out of view selects the top one", Qt::Key_Down, Qt::NoModifier, 20, 20},
        {"Shift+Up does nothing", Qt::Key_Up, Qt::ShiftModifier, 20, 20},
        {"Alt+Down does nothing", Qt::Key_Down, Qt::AltModifier, 20, 20},
        {"Ctrl+Home goes to the first line", Qt::Key_Home, Qt::ControlModifier, 0, -1},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 10, -1},
        {"Page Down stops at the end", Qt::Key_PageDown, Qt::NoModifier, 20, -1},
        {"Page Down at the end", Qt::Key_PageDown, Qt::NoModifier, 30, -1},
        {"Page Down past the end", Qt::Key_PageDown, Qt::NoModifier, 30, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        key(m_view, s.key, s.modifiers);
        EXPECT_EQ(vbar()->value(), s.expectTop);
        // The current row is observed by copying it. That is skipped for page and Home moves,
        // where the table makes no claim about the row.
        if (s.expectCurrent >= 0) {
            key(m_view, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(u8(clipboard()), u8(QStringLiteral("成交回报 %1").arg(s.expectCurrent)));
        }
    }
    // Up at the top row of the view scrolls one line.
    click(m_view, QPoint(30, kRow / 2));
    key(m_view, Qt::Key_Up);
    EXPECT_EQ(vbar()->value(), 29);
    // Down at the bottom row scrolls one line.
    click(m_view, QPoint(30, 9 * kRow + kRow / 2));
    key(m_view, Qt::Key_Down);
    EXPECT_EQ(vbar()->value(), 30);
    key(m_view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(u8(clipboard()), u8(QStringLiteral("成交回报 39")));
}

TEST_F(HpfLogWidget, ClearingKeepsFollowingNewText)
{
    resizeView(400, 30 * kRow);
    feed(numbered(0, 100));
    m_view->clear();
    tick();
    EXPECT_TRUE(vbar()->isHidden());
    feed(numbered(0, 100, QStringLiteral("新 ")));
    EXPECT_EQ(vbar()->value(), 70);
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("新 70")));
}

// A piece's characters as the view paints them: the text colour drawn in
// the row's band, to the right of x.
int inkIn(const QImage& image, QRect area)
{
    // The allowance of 60 is much wider than the 2 used for flat fills, because antialiased glyph
    // edges blend the text colour with the background.
    return countPixelsNear(image, themeColor("clr_lineedit_btn_text_normal_new"), 60, area);
}

TEST_F(HpfLogWidget, TheSelectedRowShowsTheThemesSelectionColour)
{
    feed(numbered(0, 5));
    const QColor selection = themeColor("ic_clr_table_selected_background");
    // Precondition for the pixel counts: if the theme used one colour for both, an unselected row
    // could not be told from a selected one.
    ASSERT_NE(selection, themeColor("ic_clr_table_background"));
    EXPECT_EQ(countPixelsNear(shot(), selection, 2), 0);

    click(m_view, QPoint(30, kRow + 5));
    QImage image = shot();
    // A row band here is 392 by 20 px, 7840 pixels, so 200 is a low bar that text drawn over the
    // fill cannot upset.
    EXPECT_GT(countPixelsNear(image, selection, 2, rowBand(1)), 200);
    EXPECT_EQ(countPixelsNear(image, selection, 2, rowBand(0)), 0);
    EXPECT_EQ(countPixelsNear(image, selection, 2, rowBand(2)), 0);

    key(m_view, Qt::Key_A, Qt::ControlModifier);
    image = shot();
    for (int row = 0; row < 5; ++row)
        EXPECT_GT(countPixelsNear(image, selection, 2, rowBand(row)), 200) << row;
}

TEST_F(HpfLogWidget, SearchHighlightsAMatchThatWrappingSplitAcrossTwoLines)
{
    // The exact advance sets the width and the rounded one places the boxes. With an advance of 7
    // the view is 10 + 140 + 2 = 152 px wide, leaving 142 for text: 20 characters need 140 and
    // fit, 21 need 147 and do not.
    const qreal advanceF = logFontMetrics().horizontalAdvance(QLatin1Char('x'));
    const int advance = qRound(advanceF);
    // 20 characters a display line.
    resizeView(10 + qCeil(20 * advanceF) + 2, 300);
    m_view->getCache()->setAutoLine(true);
    // 18 x, MATCH and 10 y make 33 characters, so the break after the 20th falls inside the word:
    // "MA" ends the first piece and "TCH" starts the second.
    const QString line = QString(18, QLatin1Char('x')) + QStringLiteral("MATCH") + QString(10, QLatin1Char('y'));
    feed(line + QStringLiteral("\n") + QString(5, QLatin1Char('z')) + QStringLiteral("MATCH"));
    ASSERT_EQ(u8(m_view->getCache()->getData(0)->strText), u8(QString(18, QLatin1Char('x')) + QStringLiteral("MA")));

    const QColor match = themeColor("ic_clr_syntax_edit_highlight");
    EXPECT_EQ(countPixelsNear(shot(), match, 2), 0);
    EXPECT_TRUE(m_view->findText(QStringLiteral("MATCH")));
    const QImage image = shot();
    // Left text margin, half of the 10 px that the split width leaves out.
    const int x0 = 5;
    // The head at the end of the first line, the tail at the start of the
    // second, and a whole match in the third.
    // At least a quarter of each match's box shows the colour past the ink.
    const auto highlighted = [&](QRect box) { return countPixelsNear(image, match, 2, box) * 4 > box.width() * box.height(); };
    EXPECT_TRUE(highlighted(QRect(x0 + 18 * advance, 0, 2 * advance, kRow)));
    // Looks at 17 of the 18 x characters, and the check on the second line starts one character
    // after the match. These gaps keep rounded advances from touching the highlight.
    EXPECT_EQ(countPixelsNear(image, match, 2, QRect(x0, 0, 17 * advance, kRow)), 0);
    EXPECT_TRUE(highlighted(QRect(x0, kRow, 3 * advance, kRow)));
    EXPECT_EQ(countPixelsNear(image, match, 2, QRect(x0 + 4 * advance, kRow, 12 * advance, kRow)), 0);
    EXPECT_TRUE(highlighted(QRect(x0 + 5 * advance, 2 * kRow, 5 * advance, kRow)));

    struct Case {
        const char* what;
        QString text;
        bool bFound;
    };
    // The first case starts with highlights on screen from the search above, so it also shows that
    // a failed search removes them.
    const Case cases[] = {
        {"case matters", QStringLiteral("match"), false},
        {"an absent text", QStringLiteral("撤单"), false},
        {"an empty text removes every highlight", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_view->findText(c.text), c.bFound);
        EXPECT_EQ(countPixelsNear(shot(), match, 2), 0);
    }
}

TEST_F(HpfLogWidget, SearchScrollsToAMatchBelowTheView)
{
    resizeView(400, 10 * kRow);
    feed(numbered(0, 60));
    key(m_view, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(vbar()->value(), 0);
    EXPECT_TRUE(m_view->findText(QStringLiteral("成交回报 42")));
    // The match's line is then the first row.
    EXPECT_EQ(vbar()->value(), 42);
    EXPECT_GT(countPixelsNear(shot(), themeColor("ic_clr_syntax_edit_highlight"), 2, rowBand(0)), 100);
}

TEST_F(HpfLogWidget, TheEndOfTheWidestLineScrollsIntoView)
{
    // A long line that ends in a solid block.
    const QString line = QString(90, QLatin1Char('-')) + QChar(0x2588);
    // U+2588 fills its character cell, so the end of the line can be measured as a dense patch of
    // ink at the right margin.
    feed(line);
    ASSERT_FALSE(hbar()->isHidden());
    // Ten steps of 200 px are more than this line needs, so the value ends held at the maximum.
    for (int i = 0; i < 10; ++i)
        key(m_view, Qt::Key_Right);
    EXPECT_EQ(hbar()->value(), hbar()->maximum());
    const int block = qFloor(logFontMetrics().horizontalAdvance(QChar(0x2588)));
    const int textEnd = m_view->width() - 5;
    EXPECT_GT(inkIn(shot(), QRect(textEnd - block, 0, block, kRow)), block * 6);

    // Left goes back by 200 px at a time to the start.
    for (int i = 0; i < 10; ++i)
        key(m_view, Qt::Key_Left);
    EXPECT_EQ(hbar()->value(), 0);
}

TEST_F(HpfLogWidget, WrappingOnBringsTheTextBackToTheMargin)
{
    feed(QString(120, QLatin1Char('#')));
    key(m_view, Qt::Key_Right);
    // One press moves the text 200 px. If that offset survived the switch to wrapping, the text
    // would be drawn off to the left with no bar to bring it back.
    ASSERT_EQ(hbar()->value(), 200);
    QMetaObject::invokeMethod(m_view, "slotAutoLine", Q_ARG(bool, true));
    EXPECT_TRUE(m_view->getCache()->isAutoLine());
    EXPECT_TRUE(hbar()->isHidden());
    // The wrapped line fills the row from the margin again.
    EXPECT_GT(inkIn(shot(), QRect(5, 0, 20, kRow)), 20);
    EXPECT_GT(inkIn(shot(), QRect(m_view->width() - 150, 0, 130, kRow)), 100);
    EXPECT_GT(m_view->getCache()->getDataSize(), 1);

    QMetaObject::invokeMethod(m_view, "slotAutoLine", Q_ARG(bool, false));
    // Read without waiting for jobs: the pieces are rebuilt by the time the slot returns, and the
    // single source line is one piece again.
    EXPECT_EQ(m_view->getCache()->getDataSize(), 1);
    EXPECT_FALSE(hbar()->isHidden());
}

TEST_F(HpfLogWidget, TheWheelScrollsWhileThereIsRoomOnly)
{
    resizeView(400, 10 * kRow);
    feed(numbered(0, 30));
    ASSERT_EQ(vbar()->value(), 20);
    wheel(m_view, QPoint(50, 50), -120);
    EXPECT_EQ(vbar()->value(), 20);
    wheel(m_view, QPoint(50, 50), 120);
    // One notch, an angle delta of 120, moves by the application's line count; a setting of 3
    // would give 17.
    EXPECT_EQ(vbar()->value(), 20 - QApplication::wheelScrollLines());
    for (int i = 0; i < 10; ++i)
        wheel(m_view, QPoint(50, 50), 120);
    EXPECT_EQ(vbar()->value(), 0);
    EXPECT_EQ(u8(copyTopRow()), u8(QStringLiteral("成交回报 0")));

    // Sideways: content twice as wide as the view and more scrolls.
    m_view->clear();
    feed(QString(200, QLatin1Char('=')));
    ASSERT_FALSE(hbar()->isHidden());
    ASSERT_GT(hbar()->maximum(), m_view->width());
    // The delta is horizontal here, and a negative x scrolls towards the end of the line.
    wheel(m_view, QPoint(50, 50), QPoint(-120, 0));
    EXPECT_GT(hbar()->value(), 0);
}

// Opens the context menu as a right click does and runs act on it while it
// is open.
void withContextMenu(QWidget* view, const std::function<void(QMenu*)>& act)
{
    bool bSeen = false;
    // Queued before the event is sent, so it fires from the menu's own event loop while sendEvent
    // is still waiting. The captured locals are therefore alive when act runs.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        bSeen = true;
        act(menu);
        // An act that clicked an entry has already closed the menu. Otherwise it must be closed
        // here, or sendEvent would not return.
        if (menu->isVisible())
            menu->close();
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), view->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(view, &e);
    EXPECT_TRUE(bSeen);
}

QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

TEST_F(HpfLogWidget, TheContextMenuOffersItsFourActions)
{
    feed(numbered(0, 3));
    withContextMenu(m_view, [](QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        EXPECT_EQ(u8(texts), (Texts{"全选", "复制", "自动换行", "清空"}));
        EXPECT_TRUE(actionNamed(menu, QStringLiteral("自动换行"))->isCheckable());
        EXPECT_FALSE(actionNamed(menu, QStringLiteral("自动换行"))->isChecked());
        EXPECT_TRUE(menu->styleSheet().contains(
            QY::CUiResource::instance()->getColorSheetByKey(QStringLiteral("clr_menubar_item_text_new"))));
        EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("QMenu::right-arrow {image: url(")));
        // A percent sign left in the sheet would mean a placeholder that was not filled in.
        EXPECT_FALSE(menu->styleSheet().contains(QLatin1Char('%')));
    });

    struct Case {
        const char* what;
        const char* action;
        std::function<void()> check;
    };
    // The order carries state: copying relies on the selection made by the first entry, and
    // clearing comes last because it empties the view. Wrapping stays on and is looked for in the
    // menu opened after the loop.
    const Case cases[] = {
        {"全选 selects every row", "全选",
         [this] {
             const QImage image = shot();
             for (int row = 0; row < 3; ++row)
                 EXPECT_GT(countPixelsNear(image, themeColor("ic_clr_table_selected_background"), 2, rowBand(row)), 200);
         }},
        {"复制 then copies everything", "复制", [this] { EXPECT_EQ(u8(clipboard()), u8(numbered(0, 3))); }},
        {"自动换行 switches wrapping on", "自动换行", [this] { EXPECT_TRUE(m_view->getCache()->isAutoLine()); }},
        {"清空 empties the view", "清空", [this] { EXPECT_EQ(m_view->getCache()->getDataSize(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withContextMenu(m_view, [&c](QMenu* menu) {
            QAction* a = actionNamed(menu, QString::fromUtf8(c.action));
            ASSERT_TRUE(a);
            click(menu, menu->actionGeometry(a).center());
        });
        c.check();
    }
    withContextMenu(m_view, [](QMenu* menu) {
        EXPECT_TRUE(actionNamed(menu, QStringLiteral("自动换行"))->isChecked());
    });
}

TEST_F(HpfLogWidget, NothingIsDrawnWhileHiddenAndTheFirstTickAfterShowingRedraws)
{
    feed(numbered(0, 3));
    m_view->hide();
    m_view->dataCallBack(QStringLiteral("隐藏时到达"), 0);
    tick();
    // isHidden reports the bar's own state, not that of its hidden parent, so this holds because
    // four lines fit in 15 rows.
    EXPECT_EQ(vbar()->isHidden(), true);
    m_view->show();
    // The slot is called without a wait because the text was stored before the view was shown
    // again. y = 65 below is then in the fourth row, the line that arrived while hidden.
    QMetaObject::invokeMethod(m_view, "slotTimeout");
    click(m_view, QPoint(30, 3 * kRow + 5));
    key(m_view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(u8(clipboard()), "隐藏时到达");
    EXPECT_GT(inkIn(shot(), rowBand(3)), 20);
}

TEST_F(HpfLogWidget, BackgroundAndTextFollowTheTheme)
{
    feed(numbered(0, 3));
    QY::CUiResource* res = QY::CUiResource::instance();
    for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
        SCOPED_TRACE(theme.toStdString());
        // themeColor asks the resource on each call, so the colours below belong to the theme just
        // set. No tick comes between, so the grab alone must pick up the change.
        ASSERT_TRUE(res->setTheme(theme));
        const QImage image = shot();
        EXPECT_GT(countPixelsNear(image, themeColor("ic_clr_table_background"), 0), image.width() * image.height() / 2);
        EXPECT_GT(inkIn(image, rowBand(0)), 20);
    }
}

TEST_F(HpfLogWidget, ACacheWithQueuedTextOutlivesItsView)
{
    // This copy of the shared pointer keeps the cache alive after the view is deleted.
    const boost::shared_ptr<WN::CModelTextCache> cache = m_view->getCache();
    for (int i = 0; i < 50; ++i)
        m_view->dataCallBack(numbered(i * 10, 10), 0);
    // Deleted without waiting, so some of the 50 batches may still be queued. The wait afterwards
    // must finish without the view.
    delete m_view;
    m_view = nullptr;
    ASSERT_TRUE(cache->waitForJobs(10000));
    EXPECT_GT(cache->getDataSize(), 0);
}

} // namespace
