/*
 * Exercises a widget that wraps one parameter cell for a contract number and reports changes of it
 * to the host. Text typed into the cell's edit and ended with Return makes the widget compare it
 * with the number it last recorded, and a difference raises EventCompactIdChanged. Setting a
 * number from code replaces that record, so tests choose the record first and then type against
 * it. The fixture finds the inner cell and edit once and keeps plain pointers to them. Tip records
 * are static and outlive a test, so they are cleared for each one.
 */
#include "EditTestSupport.h"
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/CompactSelectWidget.h"
#include "foundation/UiEventId.h"

#include "basewidget/LineEdit.h"
#include "basewidget/MessageTip.h"
#include "compositewidget/ParameterCell.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

struct CCompactFixture : public ::testing::Test {
    CCompactFixture()
        : widget(new WN::CCompactSelectWidget(&host))
        , cell(widget->findChild<QY::CParameterCell*>())
        , edit(cell ? cell->lineEdit() : nullptr)
    {
        // Just the width is set; the height stays the one the widget gave itself.
        widget->resize(240, widget->height());
        QY::CMessageTip::clearTipRecords();
    }

    // Types into the cell's edit and ends the edit with Return.
    void typeAndEnd(const QString& text)
    {
        // Typing adds to the text already there: "5" after "HT01" gives "HT015". Select the text
        // first to replace it.
        wntest::type(edit, text);
        wntest::key(edit, Qt::Key_Return);
    }

    // Members are initialised in this order, and each needs the one before it: the widget its
    // host, the cell the widget, the edit the cell.
    CRecordingHost host;
    WN::CCompactSelectWidget* widget;
    QY::CParameterCell* cell;
    QY::CLineEdit* edit;
};

} // namespace

TEST_F(CCompactFixture, StartsAsAnEnabledContractNumberCell)
{
    // The constructor accepts a missing cell, so this has to stop the test before the cell is
    // dereferenced.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(widget->objectName(), "compact_select_widget");
    EXPECT_EQ(cell->id(), 0);
    EXPECT_EQ(cell->name(), "合约号");
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    const int height = QY::CUiResource::instance()->getSize("siz_operation_cell_height");
    EXPECT_GT(height, 0);
    EXPECT_EQ(widget->height(), height);
    EXPECT_EQ(cell->height(), height);
    EXPECT_TRUE(widget->getEnableEdit());
    // A new widget holds "-1" as its date, whereas clearCompact leaves it empty.
    EXPECT_EQ(widget->getOpenDate(), "-1");
    EXPECT_EQ(widget->getCompactId(), "");
    EXPECT_FALSE(widget->isFocus());
}

TEST_F(CCompactFixture, CellTakesTheWidgetsWidthOnResize)
{
    // A hidden widget lays its children out only when shown; after that, a resize moves the cell
    // at once.
    wntest::showAndWait(&host);
    widget->resize(310, widget->height());
    EXPECT_EQ(cell->geometry(), QRect(0, 0, 310, widget->height()));
}

TEST_F(CCompactFixture, EditsReportWhileTheTextDiffersFromTheRecord)
{
    // This becomes the recorded number against which the edits below are compared.
    widget->setCompactId("HT01");
    typeAndEnd("5");
    EXPECT_TRUE(host.matches({{EventCompactIdChanged, 1, 0, ""}})) << host.dump();
    // The edit is not recorded: a further edit that still differs reports again.
    typeAndEnd("6");
    EXPECT_EQ(host.count(EventCompactIdChanged), 2);
    EXPECT_EQ(widget->getCompactId(), "HT0156");
    // Back to the recorded number: the edit ends, nothing to report.
    wntest::key(edit, Qt::Key_Backspace);
    wntest::key(edit, Qt::Key_Backspace);
    wntest::key(edit, Qt::Key_Return);
    EXPECT_EQ(host.count(EventCompactIdChanged), 2);
    // The cell's own event stays inside the widget.
    EXPECT_EQ(host.count(EventParameterCellEdited), 0) << host.dump();
    // Case counts.
    wntest::key(edit, Qt::Key_Backspace);
    // "HT0" with "1" typed again is "HT01", equal to the record, so this ended edit is silent.
    typeAndEnd("1");
    EXPECT_EQ(host.count(EventCompactIdChanged), 2);
    // With the text selected, typing replaces it, and "ht01" differs from the record in case
    // alone.
    edit->selectAll();
    typeAndEnd("ht01");
    EXPECT_EQ(host.count(EventCompactIdChanged), 3);
}

TEST_F(CCompactFixture, SetCommandLocksANumberAndUnlocksAnEmptyOne)
{
    struct {
        const char* id;
        bool bNotify;
        bool bEnabled;
        int iReports;
    } cases[] = {
        {"HT9", true, false, 1},
        {"HT9", false, false, 0},
        {"", true, true, 1}, // emptied and unlocked, and still reported
        {"", false, true, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a locked "OLD", set without notice, so locking and unlocking can
        // both be seen and nothing carries over from the case before.
        widget->setCommand("OLD", false);
        host.clear();
        widget->setCommand(c.id, c.bNotify);
        EXPECT_EQ(widget->getCompactId(), c.id) << c.id;
        EXPECT_EQ(widget->getEnableEdit(), c.bEnabled) << c.id;
        EXPECT_EQ(cell->isEnabled(), c.bEnabled) << c.id;
        EXPECT_EQ(host.count(EventCompactIdChanged), c.iReports) << c.id << c.bNotify;
        if (c.iReports) {
            EXPECT_TRUE(host.matches({{EventCompactIdChanged, 1, 0, ""}})) << host.dump();
        }
    }
    // The recorded number is the one set: an edit to it reports nothing.
    widget->setCommand("HT7", false);
    // setCommand has locked the cell, and a locked edit would not take the Return below.
    widget->setEnableEdit(true);
    host.clear();
    // Marks the text as edited without changing it, so Return ends an edit whose text still equals
    // the recorded "HT7".
    edit->setModified(true);
    wntest::key(edit, Qt::Key_Return);
    EXPECT_EQ(host.count(EventCompactIdChanged), 0);
    widget->setEnableEdit(false);
    EXPECT_FALSE(widget->getEnableEdit());
}

TEST_F(CCompactFixture, ClearCompactEmptiesDateAndNumberAndTipsOnlyWhenAsked)
{
    widget->setOpenDate("20240105");
    widget->setCompactId("HT01");
    widget->clearCompact(false);
    EXPECT_EQ(widget->getOpenDate(), "");
    EXPECT_EQ(widget->getCompactId(), "");
    EXPECT_EQ(QY::CMessageTip::tipCount(), 0);
    // Clearing is silent towards the host, even though the number has changed.
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();

    widget->setCompactId("HT02");
    wntest::showAndWait(&host);
    widget->clearCompact(true);
    EXPECT_EQ(widget->getCompactId(), "");
    ASSERT_EQ(QY::CMessageTip::tipCount(), 1);
    // The numbers are alignment 65, 1 second, level 2 and a maximum width of 300, with the cell as
    // anchor.
    EXPECT_TRUE(wntest::lastTipIs("合约号不存在或不匹配", cell, 65, 1, 2, 300));
    // After clearing, an edit differs from the empty record.
    typeAndEnd("HT03");
    // The host has not been cleared in this test, so a count of 1 also shows that neither
    // clearCompact call reported anything.
    EXPECT_EQ(host.count(EventCompactIdChanged), 1);
}

TEST_F(CCompactFixture, WithoutItsCellTheWidgetAnswersItsDefaults)
{
    // The fixture's cell pointer dangles from here on, and the edit came from that cell, so the
    // rest goes through the widget alone.
    delete cell;
    EXPECT_TRUE(widget->getEnableEdit());
    EXPECT_FALSE(widget->isFocus());
    EXPECT_EQ(widget->getCompactId(), "");
    widget->setCommand("HT1", true);
    widget->clearCompact(true);
    widget->resize(100, widget->height());
    EXPECT_EQ(widget->getOpenDate(), "");
    // A tip was asked for, but without the cell there is none.
    EXPECT_EQ(QY::CMessageTip::tipCount(), 0);
    // The one report comes from setCommand, which notifies even with no cell to hold the number.
    EXPECT_EQ(host.count(EventCompactIdChanged), 1);
}

TEST_F(CCompactFixture, OtherEventsClimbOnToTheHost)
{
    wntest::showAndWait(&host);
    edit->setSpin(QString(), qMakePair(true, 1.0));
    wntest::click(edit->upSpinButton());
    // The spin event of the inner edit is not the widget's to consume.
    ASSERT_EQ(host.count(95), 1) << host.dump();
    // last() is dereferenced, which is why the count before it is an ASSERT.
    EXPECT_EQ(host.last(95)->a, 0);
}
