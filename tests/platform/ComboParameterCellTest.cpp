/*
 * Covers widgets that turn typed or chosen input into values: the combined edit and combo cell,
 * the line edit's validators and spin arrows, the radio group's layout, and the calendar edit.
 * Most checks set a value or validator and read back the text or state. Where events matter, the
 * widget is a child of a recording host that collects what climbs up from it.
 */
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/DoubleValidator.h"
#include "compositewidget/ComboParameterCell.h"
#include "compositewidget/RadioButtonGroup.h"
#include "keyboard/SoftCalendarLineEdit.h"
#include "uievent/BaseEventId.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>

#include <cfloat>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

// Two of the three units have an entry for decimals, while "价差" has none and relies on a validator
// set by the test. The position decides on which side of the edit the combo is placed.
QY::CComboParameterData overPriceData(int position)
{
    QY::CComboParameterData data;
    data.strName = "单笔超价";
    data.lstUnits = QStringList{"%", "点", "价差"};
    data.lstComboItems = {{"基准价", 1}, {"盘口差", 2}};
    data.mapDecimals = {{"%", 2}, {"点", 4}};
    data.iComboPosition = position;
    return data;
}

} // namespace

TEST(ComboParameterCell, UnitsDecimalsAndTheChoice)
{
    CRecordingHost host;
    auto* cell = new QY::CComboParameterCell(6, overPriceData(QY::CComboParameterData::ComboAfterEdit), &host);
    // Gives the unit without decimals a whole-number rule, which is why the value 3 is later shown
    // as "3" and not as "3.00".
    cell->setIntValidator("价差", -1000000, 1000000, 1, false);
    host.resize(400, 30);
    cell->setGeometry(0, 0, 400, 24);
    wntest::showAndWait(&host);
    EXPECT_GT(cell->comboBox()->x(), cell->lineEdit()->x()) << "the choice after the edit";
    EXPECT_EQ(cell->comboBox()->count(), 2);

    struct Case {
        const char* what;
        const char* unit;
        double value;
        const char* shown;
    } cases[] = {
        {"a ratio with its two decimals", "%", 5, "5.00"},
        {"points with four", "点", 1.5, "1.5000"},
        {"ticks by the whole-number validator", "价差", 3, "3"},
        {"no value", "点", DBL_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One cell serves all cases, so the unit is set before the value and each text is judged
        // under its own unit, as with 1.5 in "点" becoming "1.5000".
        cell->setUnit(c.unit);
        cell->setValue(c.value);
        EXPECT_EQ(cell->toString(), c.shown);
    }

    // Drops the events of the set-up, so the single index event counted below can only come from
    // choosing data 2. Data 7 belongs to no item: the call returns false and the choice stays at
    // 2.
    host.clear();
    EXPECT_TRUE(cell->setCurrentComboData(2));
    EXPECT_EQ(cell->currentComboData(), 2);
    EXPECT_FALSE(cell->setCurrentComboData(7));
    EXPECT_EQ(cell->currentComboData(), 2);
    EXPECT_EQ(host.count(QY::BaseEventComboIndexChanged), 1) << "the combo's change climbs with the cell's id";
    EXPECT_EQ(host.last(QY::BaseEventComboIndexChanged)->a, 6);

    cell->setComboVisible(false);
    EXPECT_FALSE(cell->isComboVisible());
    EXPECT_FALSE(cell->comboBox()->isVisible());

    auto* before = new QY::CComboParameterCell(7, overPriceData(QY::CComboParameterData::ComboBeforeEdit), &host);
    before->setGeometry(0, 30, 400, 24);
    // A child added to a host that is already visible stays hidden until it is shown, so this cell
    // needs its own show() before its layout is compared.
    before->show();
    before->updateWidgetLength();
    EXPECT_LT(before->comboBox()->x(), before->lineEdit()->x()) << "the choice before the edit";
}

TEST(LineEditValidators, RegExpNumbersAnd64BitWholeNumbers)
{
    QY::CLineEdit edit(1);
    struct Case {
        const char* what;
        int kind; // 0 regexp, 1 number, 2 int64
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"formula characters", 0, "a+b*(c-2)/3", QValidator::Acceptable},
        {"a letter outside the formula set", 0, "a+d", QValidator::Invalid},
        {"an upper-case letter of the set", 0, "A+B", QValidator::Acceptable},
        {"a number with its decimals", 1, "12.3456", QValidator::Acceptable},
        {"one decimal too many", 1, "12.34567", QValidator::Invalid},
        {"a negative number in range", 1, "-3.5", QValidator::Acceptable},
        {"a volume past 2^31", 2, "3000000000", QValidator::Acceptable},
        {"the largest 64-bit volume", 2, "9223372036854775807", QValidator::Acceptable},
        {"past 64 bits", 2, "9223372036854775808", QValidator::Invalid},
        {"a negative volume", 2, "-1", QValidator::Invalid},
        {"not a number", 2, "12a", QValidator::Invalid},
        {"empty, still to be typed", 2, "", QValidator::Intermediate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == 0)
            edit.setRegExpValidator("[0-9abcABC+-/*().]*", Qt::CaseSensitive);
        else if (c.kind == 1)
            edit.setNumberValidator(-1e32, 1e32, 4);
        else
            edit.setInt64Validator(0, LLONG_MAX);
        QString text = QString::fromUtf8(c.text);
        // validate() takes the text and the cursor position by reference, so both have to be
        // variables and are made afresh for each case.
        int pos = 0;
        ASSERT_NE(edit.validator(), nullptr);
        EXPECT_EQ(edit.validator()->validate(text, pos), c.state);
    }
    // Each validator replaced the one before: the edit keeps one.
    EXPECT_EQ(edit.findChildren<QValidator*>().size(), 1);
}

TEST(LineEditValidators, BreakEventFlagKeepsTheSpinEventInside)
{
    CRecordingHost host;
    auto* edit = new QY::CLineEdit(3, &host);
    edit->setSpin(QString(), qMakePair(true, 1.0));
    edit->setText("1");
    // The flag is added to those already set, so the edit's other settings stay as they are.
    edit->setBreakEventFlags(edit->breakEventFlags() | QY::CLineEdit::BreakEventSpin);
    wntest::showAndWait(&host);
    wntest::click(edit->upSpinButton());
    EXPECT_EQ(edit->text(), "2") << "the arrows still step";
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
    // With no flags left, the same click on the arrow reaches the host, carrying the edit's id 3.
    edit->setBreakEventFlags(0);
    wntest::click(edit->upSpinButton());
    EXPECT_TRUE(host.matches({{QY::BaseEventLineEditSpin, 3, 1, ""}})) << host.dump();
}

TEST(RadioButtonGroup, SpacingMarginOrientationFirst)
{
    QY::CRadioButtonGroup group(10, 2, Qt::Vertical);
    group.addButton("全部同参", 1, true);
    group.addButton("不同参", 0);
    EXPECT_EQ(group.orientation(), Qt::Vertical);
    EXPECT_EQ(group.checkedId(), 1);
    wntest::showAndWait(&group);
    QWidget* first = group.buttonById(1);
    QWidget* second = group.buttonById(0);
    EXPECT_EQ(first->y(), 2);
    // QRect's bottom is the last row inside the rectangle, hence the extra 1. A first button 20 px
    // high at y 2 ends at row 21, and a gap of 10 puts the second at y 32.
    EXPECT_EQ(second->y() - first->geometry().bottom() - 1, 10);
}

TEST(SoftCalendarLineEdit, ShowsAndReadsItsCalendarForm)
{
    QY::CSoftCalendarLineEdit edit(0);
    edit.setInputMask("0000-00-00 00:00");
    // The 45 seconds have no place in a form that ends at the minute, so reading the text back
    // gives 14:30:00.
    const QDateTime at(QDate(2024, 7, 15), QTime(14, 30, 45));
    edit.setDateTime(at);
    EXPECT_EQ(edit.text(), "2024-07-15 14:30");
    EXPECT_EQ(edit.dateTime(), QDateTime(QDate(2024, 7, 15), QTime(14, 30)));

    QY::CSoftCalendarLineEdit plain(1);
    plain.setDateTime(at);
    plain.setCalendarType(QY::CSoftCalendarLineEdit::CalendarDate);
    EXPECT_EQ(plain.text(), "2024-07-15") << "a new type shows the value again in its form";
    // An unknown type falls back to date and minute. The value is read from the text shown before,
    // which was a bare date by then, so the time comes back as 00:00 and not as 14:30.
    plain.setCalendarType(42);
    EXPECT_EQ(plain.calendarType(), QY::CSoftCalendarLineEdit::CalendarDateMinute);
    EXPECT_EQ(plain.text(), "2024-07-15 00:00");
    plain.setText("not a date");
    EXPECT_FALSE(plain.dateTime().isValid());
}
