/*
 * Drives a parameter cell with simulated typing, keys and clicks, then checks the value it holds
 * and the edit events its host records. An edit event stands for a finished change by the user, so
 * text set from code, a repeated Return and refused input must not add one. Validators belong to
 * units, which means that changing the unit also changes the range, the step and whether spin
 * buttons show. Cells created with new are given the host as parent, while those on the stack get
 * none.
 */
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/DoubleValidator.h"
#include "basewidget/MessageTip.h"
#include "compositewidget/ParameterCell.h"
#include "uievent/BaseEventId.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <cfloat>

using wntest::CRecordingHost;
using wntest::STEv;

TEST(ParameterCell, EditingEndsOnceForEachUserChange)
{
    CRecordingHost host;
    auto* cell = new QY::CParameterCell(9, "间隔", "秒", &host);
    QY::CLineEdit* edit = cell->lineEdit();
    wntest::showAndWait(&host);
    // The focus checks further down need this: Qt gives a widget keyboard focus only in the active
    // window.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    wntest::type(edit, "30");
    wntest::key(edit, Qt::Key_Return);
    // No change since: Return again and a set text end nothing.
    wntest::key(edit, Qt::Key_Return);
    cell->setString("45");
    wntest::key(edit, Qt::Key_Enter);
    // Three Return or Enter presses give one event, from the typed 30. The second press follows no
    // change, and the third follows a text set by code.
    EXPECT_TRUE(host.matches({{QY::BaseEventParameterCellEdited, 9, 0, ""}})) << host.dump();
    EXPECT_EQ(cell->toString(), "45");
    EXPECT_EQ(edit->labels(), QStringList{"秒"});
    edit->setFocus();
    EXPECT_TRUE(cell->isFocus());
    edit->clearFocus();
    EXPECT_FALSE(cell->isFocus());
    // Losing the focus without a change has not added an event either.
    EXPECT_EQ(host.count(QY::BaseEventParameterCellEdited), 1);
}

TEST(ParameterCell, ValidatorsAndSpinFollowTheUnit)
{
    QY::CParameterCell cell(3, "数量", QStringList{"股", "手"}, nullptr);
    cell.setDoubleValidator("股", 100, 1000000, 100, true);
    // A validator set without a unit name serves units that have none of their own: 股 has its own
    // with step 100, so this one applies to 手.
    cell.setDoubleValidator(QString(), 1, 10000, 1, false);
    wntest::showAndWait(&cell);
    auto* validator = qobject_cast<const QY::CDoubleValidator*>(cell.validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->minStep(), 100);
    EXPECT_FALSE(cell.lineEdit()->upSpinButton()->isHidden());

    wntest::click(cell.lineEdit()->unitButton());
    EXPECT_EQ(cell.curUnit().strUnit, "手");
    // Fetched again because the click changed the unit, and the earlier pointer belongs to the
    // previous unit's validator.
    validator = qobject_cast<const QY::CDoubleValidator*>(cell.validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->minStep(), 1);
    EXPECT_EQ(validator->decimals(), 0);
    EXPECT_TRUE(cell.lineEdit()->upSpinButton()->isHidden());
}

TEST(ParameterCell, OutOfRangeTextIsRefusedWithTheHint)
{
    CRecordingHost host;
    auto* cell = new QY::CParameterCell(4, "价格", "元", &host);
    // DBL_MAX leaves the range open at the top, so the hint below names only the lower limit.
    cell->setDoubleValidator(QString(), 0.01, DBL_MAX, 0.01, false);
    cell->setString("1.00");
    wntest::showAndWait(&host);
    // Tip records are kept outside the cell, so older ones are dropped before lastTip is asked
    // for.
    QY::CMessageTip::clearTipRecords();

    cell->lineEdit()->selectAll();
    wntest::type(cell->lineEdit(), "0");
    wntest::key(cell->lineEdit(), Qt::Key_Return);
    // The typed 0 lies below 0.01, so the cell returns to its last accepted text and no event is
    // sent.
    EXPECT_EQ(cell->toString(), "1.00");
    EXPECT_EQ(QY::CMessageTip::lastTip().strText, "请输入不小于 0.01 的数值");
    EXPECT_EQ(QY::CMessageTip::lastTip().iAlignment, int(Qt::AlignBottom | Qt::AlignLeft));
    EXPECT_EQ(host.count(QY::BaseEventParameterCellEdited), 0);

    // An emptied cell is accepted: no value.
    cell->lineEdit()->selectAll();
    wntest::key(cell->lineEdit(), Qt::Key_Backspace);
    wntest::key(cell->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(host.count(QY::BaseEventParameterCellEdited), 1);
    EXPECT_EQ(cell->formatInvalidMessage(1, 9), "请输入 1.00 到 9.00 之间的数值");
}

TEST(ParameterCell, WholeNumberValidatorsPerUnitAndTheUnitByName)
{
    CRecordingHost host;
    auto* cell = new QY::CParameterCell(6, "间隔", QStringList{"秒", "分"}, &host);
    cell->setIntValidator("秒", 1, 3600, 5, true);
    cell->setIntValidator("分", 1, 60, 1, true);
    cell->setInt(30);
    wntest::showAndWait(&host);
    EXPECT_EQ(cell->unit(), "秒");
    EXPECT_EQ(cell->toInt(), 30);
    // One click adds the step of the current unit: 30 plus 5 gives 35.
    wntest::click(cell->lineEdit()->upSpinButton());
    EXPECT_EQ(cell->toInt(), 35) << "the unit's step";

    cell->setUnit("分");
    EXPECT_EQ(cell->unit(), "分");
    EXPECT_EQ(cell->lineEdit()->curLabel(), "分");
    cell->setUnit("时");
    EXPECT_EQ(cell->unit(), "分") << "an unknown unit changes nothing";
    // Setting from code goes past the limit of 60 without a refusal; the next spin click brings
    // the value back to it.
    cell->setInt(61);
    wntest::click(cell->lineEdit()->upSpinButton());
    EXPECT_EQ(cell->toInt(), 60) << "kept in the unit's range";
    wntest::key(cell->lineEdit(), Qt::Key_Return);
    // Two spin clicks, a unit change and the Return together come to a single event.
    EXPECT_EQ(host.count(QY::BaseEventParameterCellEdited), 1);

    // A text out of range is refused with a whole-number hint.
    cell->lineEdit()->selectAll();
    wntest::type(cell->lineEdit(), "90");
    wntest::key(cell->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cell->toInt(), 60);
    EXPECT_EQ(cell->formatInvalidMessage(1, 60), "请输入 1 到 60 之间的数值");
    bool bOk = true;
    cell->setString("abc");
    // The flag starts as true, so the call itself must clear it; the 0 alone could be a real
    // value.
    EXPECT_EQ(cell->toInt(&bOk), 0);
    EXPECT_FALSE(bOk);
}

TEST(ParameterCell, LabelDataShowsItsTextOrElseItsUnit)
{
    // The second unit has an empty text, so its label is taken from the next list, "yuan". The
    // data list holds one entry for two units, which leaves the second with an invalid QVariant.
    QY::CParameterCell cell(5, "金额", QStringList{"万元", ""}, QStringList{"wan", "yuan"}, {10000}, nullptr);
    EXPECT_EQ(cell.lineEdit()->labels(), (QStringList{"万元", "yuan"}));
    EXPECT_EQ(cell.units()[1].data, QVariant());
    // An empty unit text makes no unit at all, and an empty name hides the name widget.
    QY::CParameterCell bare(6, "", "", nullptr);
    EXPECT_TRUE(bare.units().isEmpty());
    EXPECT_FALSE(bare.lineEdit()->isLabelVisible());
    EXPECT_TRUE(bare.nameWidget()->isHidden());
}
