/*
 * Drives a time-period row and its time edits with keys, resizes and setter calls, then checks
 * positions, times and the events that reach the host. PeriodFixture builds a host window whose
 * row holds a start and an end edit. Tests that look at layout, visibility or focus call
 * showActive() first, because Qt settles these only for a shown and active window. The interval
 * unit test builds its own rows, as it needs a number cell instead of the two edits. In the key
 * test the recording host tells whether the start edit asked for a focus move or kept the key to
 * itself.
 */
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "orderentry/CustomFocusDateTimeEdit.h"
#include "orderentry/TimePeriodWidget.h"

#include "basewidget/SimpleTextWidget.h"
#include "compositewidget/ParameterCell.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using wntest::CRecordingHost;
using WN::CCustomFocusDateTimeEdit;
using WN::CTimePeriodWidget;

namespace {

// The time the fixture gives the start edit; a key case that expects it says the key left the time
// alone.
const QTime kTen(10, 15, 0);

// A period row with both edits in an active host window, and a plain line
// edit after it to show where Qt's own tab chain would go.
struct PeriodFixture {
    // The width applies to the row only; the host stays 400 px wide, so a row of 300 or 301 px
    // fits inside it.
    explicit PeriodFixture(int width = 300)
    {
        host.resize(400, 80);
        row = new CTimePeriodWidget(QStringLiteral("起止"), QStringLiteral("至"), &host);
        row->addEdit(CTimePeriodWidget::StartTimeEdit, QStringLiteral("10:15:00"), QStringLiteral("hh:mm:ss"));
        row->addEdit(CTimePeriodWidget::EndTimeEdit, QStringLiteral("14:30:00"), QStringLiteral("hh:mm:ss"));
        row->setGeometry(0, 0, width, 24);
        after = new QLineEdit(&host);
        after->setGeometry(0, 40, 100, 24);
        // Taken once. When a later addEdit() puts another edit in the row, these pointers do not
        // follow, so ask the row again after such a call.
        start = dynamic_cast<CCustomFocusDateTimeEdit*>(row->getStartTimeWidget());
        end = dynamic_cast<CCustomFocusDateTimeEdit*>(row->getEndTimeWidget());
    }

    // ASSERT_TRUE returns from the function it stands in and so needs one that returns void, which
    // rules out the constructor. A failure here ends the helper, not the calling test.
    void showActive()
    {
        wntest::showAndWait(&host);
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // Finds the label by its text, so the literal must match the one the constructor passes to the
    // row; null when no label has it.
    QY::CSimpleTextWidget* caption() const
    {
        for (auto* text : row->findChildren<QY::CSimpleTextWidget*>())
            if (text->text() == QStringLiteral("起止"))
                return text;
        return nullptr;
    }
    QY::CSimpleTextWidget* separator() const
    {
        for (auto* text : row->findChildren<QY::CSimpleTextWidget*>())
            if (text->text() == QStringLiteral("至"))
                return text;
        return nullptr;
    }

    // Held by value: its destructor deletes the widgets parented to it, which is why the fixture
    // has no cleanup of its own.
    CRecordingHost host;
    CTimePeriodWidget* row = nullptr;
    QLineEdit* after = nullptr;
    CCustomFocusDateTimeEdit* start = nullptr;
    CCustomFocusDateTimeEdit* end = nullptr;
};

// Cursor and selection are read from the line edit inside the time edit; null if there is none.
QLineEdit* textOf(QWidget* edit)
{
    return edit->findChild<QLineEdit*>();
}

} // namespace

// The expected numbers add up from the left: 2 px margin, caption, 7 px gap, start edit, 5 px,
// separator of 10 px, 5 px, end edit, 2 px margin. With a 40 px caption that leaves the row width
// minus 71 for two equal edits. A width of 300 leaves 229, so 114 each and one pixel over at the
// right; 301 leaves 230, so 115 each; 60 leaves less than nothing, so both get 0 while the gaps
// stay.
TEST(TimePeriodWidget, EditsShareTheRowAfterTheCaption)
{
    struct {
        const char* what;
        int rowWidth;
        int captionWidth;
        int startX;
        int separatorX;
        int endX;
        int editWidth;
    } cases[] = {
        {"a 300 px row with a 40 px caption", 300, 40, 49, 168, 183, 114},
        {"an odd remainder stays at the right", 301, 40, 49, 169, 184, 115},
        {"a wider caption", 300, 60, 69, 178, 193, 104},
        {"a narrow row gives the edits no room", 60, 40, 49, 54, 69, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PeriodFixture f(c.rowWidth);
        ASSERT_NE(f.caption(), nullptr);
        // A fixed width keeps the expected positions independent of the font.
        f.caption()->setFixedWidth(c.captionWidth);
        f.showActive();
        // Qt sends no resize event for an unchanged size, and the row already has this width.
        // Going one pixel wider and back forces a layout with the new caption width.
        f.row->resize(c.rowWidth + 1, 24);
        f.row->resize(c.rowWidth, 24);
        EXPECT_EQ(f.caption()->geometry(), QRect(2, 0, c.captionWidth, 24));
        EXPECT_EQ(f.start->geometry(), QRect(c.startX, 0, c.editWidth, 24));
        EXPECT_EQ(f.separator()->geometry(), QRect(c.separatorX, 0, 10, 24));
        EXPECT_EQ(f.end->geometry(), QRect(c.endX, 0, c.editWidth, 24));
    }
}

TEST(TimePeriodWidget, TimesAreSetAndReadThroughTheRow)
{
    PeriodFixture f;
    EXPECT_EQ(f.row->startTime(), kTen);
    EXPECT_EQ(f.row->endTime(), QTime(14, 30, 0));
    EXPECT_EQ(f.start->displayFormat(), "hh:mm:ss");

    f.row->setTime(CTimePeriodWidget::StartTimeEdit, QStringLiteral("09:30:00"));
    f.row->setTime(CTimePeriodWidget::EndTimeEdit, QStringLiteral("15:00:00"));
    EXPECT_EQ(f.row->startTime(), QTime(9, 30, 0));
    EXPECT_EQ(f.row->endTime(), QTime(15, 0, 0));
    // A text that does not parse, or another type, changes nothing.
    f.row->setTime(CTimePeriodWidget::StartTimeEdit, QStringLiteral("9:3"));
    f.row->setTime(CTimePeriodWidget::EndTimeEdit, QStringLiteral("25:00:00"));
    f.row->setTime(static_cast<CTimePeriodWidget::ETimeEditType>(2), QStringLiteral("11:00:00"));
    EXPECT_EQ(f.row->startTime(), QTime(9, 30, 0));
    EXPECT_EQ(f.row->endTime(), QTime(15, 0, 0));

    // An edit of its own format; a bad text leaves its first time.
    f.row->addEdit(CTimePeriodWidget::EndTimeEdit, QStringLiteral("14:57"), QStringLiteral("hh:mm"));
    EXPECT_EQ(f.row->endTime(), QTime(14, 57));
    EXPECT_NE(f.row->getEndTimeWidget(), f.end);
    f.row->addEdit(CTimePeriodWidget::StartTimeEdit, QStringLiteral("later"), QStringLiteral("hh:mm:ss"));
    // The new edit starts from midnight and does not take over the 09:30:00 of the edit before it.
    EXPECT_EQ(f.row->startTime(), QTime(0, 0, 0));

    // A row without edits answers null times.
    CTimePeriodWidget bare(QStringLiteral("间隔"), QString(), nullptr);
    EXPECT_TRUE(bare.startTime().isNull());
    EXPECT_TRUE(bare.endTime().isNull());
    EXPECT_EQ(bare.getStartTimeWidget(), nullptr);
    // With no edit to set, the call must simply return.
    bare.setTime(CTimePeriodWidget::StartTimeEdit, QStringLiteral("10:00:00"));
    // An edit the host deleted is gone for the row too.
    delete f.row->getEndTimeWidget();
    EXPECT_TRUE(f.row->endTime().isNull());
    f.row->resize(320, 24);
}

// In minutes the cell's number counts 60 seconds each when read, so 5 gives 300. Setting divides
// and drops the rest: 90 seconds show as 1 and 59 as 0. In seconds the number passes through
// unchanged.
TEST(TimePeriodWidget, IntervalCellCountsSecondsInEitherUnit)
{
    struct {
        const char* what;
        QStringList units;
        QString unit; // made current before the checks
        int value;
        int interval;
        int setSeconds;
        int shownAfter;
    } cases[] = {
        {"minutes", {"分"}, "分", 5, 300, 90, 1},
        {"seconds", {"秒"}, "秒", 5, 5, 90, 90},
        {"seconds chosen among both", {"分", "秒"}, "秒", 30, 30, 125, 125},
        {"minutes chosen among both", {"秒", "分"}, "分", 2, 120, 59, 0},
        {"an unknown unit keeps the first", {"分", "秒"}, "时", 3, 180, 600, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingHost host;
        auto* row = new CTimePeriodWidget(QStringLiteral("间隔"), QString(), &host);
        EXPECT_EQ(row->getTimeInterval(), 0) << "no cell yet";
        EXPECT_EQ(row->getIntervalUnit(), "");
        // Set before a cell exists, the 60 is not kept: the cell added next starts from its own
        // value.
        row->setTimeInterval(60);
        row->addParamterCell(31, QStringLiteral("间隔"), c.units, 1, 3600, 1, c.value, 150);
        row->setIntervalUnit(c.unit);
        EXPECT_EQ(row->getIntervalUnit(), c.unit == "时" ? c.units.front() : c.unit);
        EXPECT_EQ(row->getTimeInterval(), c.interval);
        row->setTimeInterval(c.setSeconds);
        auto* cell = row->findChild<QY::CParameterCell*>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->toInt(), c.shownAfter);
        EXPECT_EQ(cell->id(), 31);
        EXPECT_EQ(cell->width(), 150);
        // Whole numbers within the range.
        ASSERT_NE(cell->validator(), nullptr);
        // validate() takes both arguments by non-const reference, so they have to be variables.
        QString text = QStringLiteral("3601");
        int pos = 0;
        // A number above the range may count as unfinished or as invalid, so the check only rules
        // out acceptance; a decimal point must be refused outright.
        EXPECT_NE(cell->validator()->validate(text, pos), QValidator::Acceptable);
        text = QStringLiteral("1.5");
        EXPECT_EQ(cell->validator()->validate(text, pos), QValidator::Invalid);
    }
}

TEST(TimePeriodWidget, IntervalModeShowsOnlyTheCell)
{
    PeriodFixture f;
    f.row->addParamterCell(31, QStringLiteral("间隔"), {QStringLiteral("秒")}, 1, 3600, 1, 30, 150);
    auto* cell = f.row->findChild<QY::CParameterCell*>();
    f.showActive();
    // A widget in a window that is not shown is never visible, so this check means something only
    // after showActive().
    EXPECT_FALSE(cell->isVisible()) << "hidden until interval mode";

    // Here true selects the interval cell and false brings back the caption and the two edits.
    f.row->setTimeRange(true);
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->geometry(), QRect(0, 0, 150, 24));
    for (QWidget* w : {static_cast<QWidget*>(f.caption()), static_cast<QWidget*>(f.separator()),
                       static_cast<QWidget*>(f.start), static_cast<QWidget*>(f.end)})
        EXPECT_FALSE(w->isVisible());

    f.row->setTimeRange(false);
    EXPECT_FALSE(cell->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(f.caption()), static_cast<QWidget*>(f.separator()),
                       static_cast<QWidget*>(f.start), static_cast<QWidget*>(f.end)})
        EXPECT_TRUE(w->isVisible());
    // The caption's 2 px margin plus the 7 px gap after it; its width is read from the label
    // because this test does not fix it.
    EXPECT_EQ(f.start->x(), f.caption()->width() + 9);
}

// In "10:15:00" the cursor positions 0 to 2 belong to the hours, 3 to 5 to the minutes and 6 to 8
// to the seconds. Left and Right select the neighbouring section, and Right at 8 asks for the next
// control. Up and Down step a selected section but ask for a focus move when nothing is selected.
TEST(CustomFocusDateTimeEdit, KeysWalkTheSectionsAndHandTheFocusOnAtTheEdges)
{
    struct {
        const char* what;
        int cursor;       // cursor position in "10:15:00" (-1: the minutes selected, -2 the hours)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // 1 asks for the next control, 0 for the previous one.
        int forward;      // b of the expected 237, -1 for none
        QString selected; // the selection afterwards
        QTime time;       // the time afterwards
    } cases[] = {
        {"Right inside the hours: the minutes", 1, Qt::Key_Right, Qt::NoModifier, -1, "15", kTen},
        {"Right in the minutes: the seconds", 4, Qt::Key_Right, Qt::NoModifier, -1, "00", kTen},
        {"Right at the end: the next control", 8, Qt::Key_Right, Qt::NoModifier, 1, "", kTen},
        {"Right inside the last section: to the end", 7, Qt::Key_Right, Qt::NoModifier, -1, "", kTen},
        {"Left in the minutes: the hours", 4, Qt::Key_Left, Qt::NoModifier, -1, "10", kTen},
        {"Left in the first section stays", 1, Qt::Key_Left, Qt::NoModifier, -1, "", kTen},
        {"Up without a selection: the previous control", 4, Qt::Key_Up, Qt::NoModifier, 0, "", kTen},
        {"Down without a selection: the next control", 4, Qt::Key_Down, Qt::NoModifier, 1, "", kTen},
        {"Up with the minutes selected steps them", -1, Qt::Key_Up, Qt::NoModifier, -1, "16", QTime(10, 16, 0)},
        {"Down with the minutes selected steps them", -1, Qt::Key_Down, Qt::NoModifier, -1, "14", QTime(10, 14, 0)},
        {"Return: the next control", 4, Qt::Key_Return, Qt::NoModifier, 1, "", kTen},
        {"Enter: the next control", 4, Qt::Key_Enter, Qt::KeypadModifier, 1, "", kTen},
        {"Tab in the first section", 1, Qt::Key_Tab, Qt::NoModifier, 1, "", kTen},
        {"Tab at the end", 8, Qt::Key_Tab, Qt::NoModifier, 1, "", kTen},
        {"Shift+Tab in the first section", 0, Qt::Key_Tab, Qt::ShiftModifier, 0, "", kTen},
        {"Backtab at the end", 8, Qt::Key_Backtab, Qt::ShiftModifier, 0, "", kTen},
        {"a digit edits the time", -2, Qt::Key_3, Qt::NoModifier, -1, "", QTime(3, 15, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PeriodFixture f;
        f.showActive();
        f.start->setFocus();
        QLineEdit* text = textOf(f.start);
        ASSERT_NE(text, nullptr);
        if (c.cursor >= 0) {
            text->setCursorPosition(c.cursor);
            // Up and Down depend on whether text is selected, so a selection left by the focus
            // change would test the wrong branch.
            ASSERT_FALSE(text->hasSelectedText());
        } else {
            const bool bMinutes = c.cursor == -1;
            f.start->setSelectedSection(bMinutes ? QDateTimeEdit::MinuteSection : QDateTimeEdit::HourSection);
            ASSERT_EQ(text->selectedText(), bMinutes ? "15" : "10");
        }
        const int section = f.start->currentSectionIndex();

        wntest::key(f.start, c.key, c.modifiers);
        QVector<wntest::STRecordedEvent> expected;
        if (c.forward >= 0) {
            // The text is the key code as a decimal number, so Shift+Tab and Backtab stay
            // distinguishable although both ask for the previous control.
            expected.push_back({EventFocusNavigate, 0, c.forward, QString::number(c.key), f.start});
            EXPECT_EQ(f.start->currentSectionIndex(), section) << "the event moves no section";
        }
        // For a case without a forward the list is empty, so this also proves that the key raised
        // nothing.
        EXPECT_EQ(f.host.events(), expected);
        EXPECT_TRUE(f.start->hasFocus()) << "only the host moves the focus";
        // The digit case is judged by its time alone: the 3 replaces the selected 10, which gives
        // 03:15:00.
        if (c.key != Qt::Key_3) {
            EXPECT_EQ(text->selectedText(), c.selected);
        }
        // From 7 the cursor only reaches the end of the eight characters; it takes a Right pressed
        // at 8 to leave the edit.
        if (c.key == Qt::Key_Right && c.cursor == 7) {
            EXPECT_EQ(text->cursorPosition(), 8);
        }
        EXPECT_EQ(f.start->time(), c.time);
    }
}
