/*
 * Checks a parameter cell built around a line edit: the wording of its range hint, what its
 * constructors store, and what happens to typed text. The hint's number format follows from the
 * validator's step and the cell's precision, so the first two tests vary these and compare whole
 * sentences. The last test sends key events to a cell inside a recording host, where a rejected
 * value ends in a tip and an accepted one in an event.
 */
#include "EditTestSupport.h"
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/HighPerParamCell.h"
#include "foundation/UiEventId.h"

#include "basewidget/MessageTip.h"

#include <gtest/gtest.h>

#include <QIntValidator>

#include <cfloat>
#include <cmath>
#include <limits>

TEST(HighPerParamCell, RangeHintStatesTheBoundsAndTheKindOfNumber)
{
    const double kNone = std::numeric_limits<double>::quiet_NaN();
    // With precision 0, a step of 1 gives the integer wording and 0.01 gives two decimals. An
    // upper bound of DBL_MAX leaves only the lower limit in the sentence.
    struct {
        double dStep; // NaN: no double validator
        double dPrecision;
        double dMin;
        double dMax;
        const char* expected;
    } cases[] = {
        {kNone, 0, 1, 10, "请输入 1.00 到 10.00 之间的浮点数"},
        {kNone, 9, 0, 1, "请输入 0.00 到 1.00 之间的浮点数"}, // the precision needs a double validator
        {1, 0, 1, DBL_MAX, "请输入不小于 1 的整数"},
        {1, 0, -5, 5, "请输入 -5 到 5 之间的整数"},
        {0.01, 0, 0.01, 100, "请输入 0.01 到 100.00 之间的浮点数"},
        {0.0001, 0, 0, DBL_MAX, "请输入不小于 0.0000 的浮点数"},
        {0.5, 0, 1, 1000000, "请输入 1.0 到 1000000.0 之间的浮点数"},
        // A precision up to 6 leaves the step's decimals; above 6 it is used.
        {0.001, 6.0, 0, 1, "请输入 0.000 到 1.000 之间的浮点数"},
        {1, 8.9, 0, 5, "请输入 0.00000000 到 5.00000000 之间的浮点数"},
        // Kept values beyond what the formatter prints, the no-value marker
        // among them, give its most decimals (and no int overflow).
        {1, 1e12, 0, 1, "请输入 0.000000000000000 到 1.000000000000000 之间的浮点数"},
        {1, DBL_MAX, 0, DBL_MAX, "请输入不小于 0.000000000000000 的浮点数"},
        {1, std::numeric_limits<double>::infinity(), 0, 1, "请输入 0.000000000000000 到 1.000000000000000 之间的浮点数"},
        {1, kNone, 2, 3, "请输入 2 到 3 之间的整数"},
    };
    for (const auto& c : cases) {
        WN::CHighPerParamCell cell(7, "数量", "股", nullptr);
        // NaN is unequal even to itself, so the rows without a validator have to be found with
        // isnan.
        if (!std::isnan(c.dStep))
            cell.setDoubleValidator(QString(), c.dMin, c.dMax, c.dStep, false);
        // A fraction in the precision is cut off, not rounded: 8.9 gives 8 decimals.
        cell.setPrecision(c.dPrecision);
        EXPECT_EQ(cell.formatInvalidMessage(c.dMin, c.dMax).toStdString(), c.expected)
            << "step " << c.dStep << " precision " << c.dPrecision;
    }
}

TEST(HighPerParamCell, OtherValidatorsGiveTwoDecimals)
{
    WN::CHighPerParamCell cell(7, "数量", QStringList{"股", "手"}, nullptr);
    QIntValidator validator(0, 10);
    cell.lineEdit()->setValidator(&validator);
    EXPECT_EQ(cell.formatInvalidMessage(0, 10), "请输入 0.00 到 10.00 之间的浮点数");
    // The validator is declared after the cell and so destroyed before it; the edit gives it up
    // first.
    cell.lineEdit()->setValidator(nullptr);
}

TEST(HighPerParamCell, ConstructorsPassTheirArgumentsToTheCell)
{
    WN::CHighPerParamCell single(1, "价格", "元", nullptr);
    EXPECT_EQ(single.id(), 1);
    EXPECT_EQ(single.name(), "价格");
    ASSERT_EQ(single.units().size(), 1);
    EXPECT_EQ(single.units()[0].strUnit, "元");

    WN::CHighPerParamCell several(2, "数量", QStringList{"股", "手"}, nullptr);
    EXPECT_EQ(several.lineEdit()->labels(), (QStringList{"股", "手"}));

    // The three lists run in parallel: entry i supplies the text, the unit and the data of unit i.
    WN::CHighPerParamCell full(3, "金额", QStringList{"万元", ""}, QStringList{"wan", "yuan"},
                               QVector<QVariant>{10000, 1}, nullptr);
    ASSERT_EQ(full.units().size(), 2);
    EXPECT_EQ(full.units()[0].strText, "万元");
    EXPECT_EQ(full.units()[1].strUnit, "yuan");
    EXPECT_EQ(full.units()[0].data.toInt(), 10000);
    EXPECT_EQ(full.lineEdit()->labels(), (QStringList{"万元", "yuan"}));
}

// A value out of range typed by the user brings the hint up as a tip and the
// last accepted text back; an accepted value reports the cell's edit.
TEST(HighPerParamCell, OutOfRangeEditShowsTheHintAsATip)
{
    wntest::CRecordingHost host;
    auto* cell = new WN::CHighPerParamCell(12, "比例", "%", &host);
    cell->setDoubleValidator(QString(), 1, 100, 0.5, false);
    cell->setString("10.0");
    wntest::showAndWait(&host);
    // The records are static, so tips left by earlier tests would be counted below without this.
    QY::CMessageTip::clearTipRecords();

    QY::CLineEdit* edit = cell->lineEdit();
    // Everything is selected so that the typed digits replace the old text instead of joining it.
    edit->selectAll();
    wntest::type(edit, "200");
    wntest::key(edit, Qt::Key_Return);
    ASSERT_EQ(QY::CMessageTip::tipCount(), 1);
    // The step of 0.5 gives the bounds their one decimal.
    EXPECT_TRUE(wntest::lastTipIs("请输入 1.0 到 100.0 之间的浮点数", edit, 65, 2, 2, 300));
    EXPECT_EQ(cell->toString(), "10.0");
    EXPECT_EQ(host.count(EventParameterCellEdited), 0);

    edit->selectAll();
    wntest::type(edit, "50.5");
    wntest::key(edit, Qt::Key_Enter);
    EXPECT_TRUE(host.matches({{EventParameterCellEdited, 12, 0, ""}})) << host.dump();
    // Still 1: the accepted value raised no second tip.
    EXPECT_EQ(QY::CMessageTip::tipCount(), 1);
}
