/*
 * Drives a stock-code column delegate inside a real table with simulated clicks and keys, and
 * checks what it reports back. A press on a cell opens the delegate's line editor, typing there
 * feeds a separate pop-up of matching codes, and a pick from that pop-up comes back through
 * sigSelectChanged with the key of the pressed row. STFixture wires this up and collects the
 * signals in picks, so the tests can compare row keys and codes. The last test covers lifetime:
 * the pop-up and the keyboard operator have no parent, so they must go when the delegate goes.
 */
#include "foundation/BaseTableColumnStockCodeEditDelegate.h"
#include "foundation/UiEventId.h"

#include "keyboard/SmartKeyboardOperator.h"
#include "keyboard/StockCodeSmartKeyboardWidget.h"
#include "records/HpfTableHost.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace wntest;
using WN::CBaseTableColumnStockCodeEditDelegate;

namespace {

struct STPick {
    std::string strRowKey;
    QString strText;
};

// The three rows are chosen for their keys and texts: row 0 has the key "-1" that the delegate
// ignores, row 1 holds a code the pop-up can match, and row 2 is empty. The base is constructed
// before delegate, so table is already there when the new delegate receives it.
struct STFixture : STTableHost {
    STFixture()
        : STTableHost({{"-1", QStringLiteral("合计")}, {"r1", QStringLiteral("SH600000")}, {"r2", QString()}})
        , delegate(new CBaseTableColumnStockCodeEditDelegate(ColText, gqservice::KvTraderStock, table))
    {
        table->setColumnDelegate(ColText, delegate);
        QObject::connect(delegate, &CBaseTableColumnStockCodeEditDelegate::sigSelectChanged,
                         [this](const std::string& key, const QString& text) { picks.push_back({key, text}); });
        show();
        // Focus depends on an active window; without one the editor may not hold the focus that
        // the typing tests rely on.
        QApplication::setActiveWindow(&host);
    }
    QRect cell(int row) const { return STTableHost::cell(row, ColText); }
    QY::CLineEdit* editor() const { return delegate->getLineEdit(); }
    WN::CStockCodeSmartKeyboardWidget* popup() const { return delegate->smartKeyboardWidget(); }

    CBaseTableColumnStockCodeEditDelegate* delegate;
    std::vector<STPick> picks;
};

TEST(StockCodeEditDelegate, APressOnTheRowMinusOneIsIgnored)
{
    STFixture f;
    click(f.viewport(), f.cell(0).center());
    EXPECT_FALSE(f.editor()->isVisible());
    EXPECT_FALSE(f.delegate->isEditing());
    EXPECT_EQ(f.delegate->pressedKey(), "");
    EXPECT_FALSE(f.popup()->isVisible());
    // Any other row opens the editor.
    click(f.viewport(), f.cell(2).center());
    EXPECT_TRUE(f.editor()->isVisible());
    EXPECT_EQ(f.delegate->pressedKey(), "r2");
    // (The view takes the focus, which ends that edit; the press itself does nothing.)
    click(f.viewport(), f.cell(0).center());
    // pressedKey keeps the key of the last accepted press, so the ignored press must leave "r2"
    // here, not "-1" or an empty string.
    EXPECT_EQ(f.delegate->pressedKey(), "r2");
    EXPECT_FALSE(f.editor()->isVisible());
}

TEST(StockCodeEditDelegate, TypingACodeAndPickingItReportsTheRowAndTheCode)
{
    STFixture f;
    click(f.viewport(), f.cell(2).center());
    ASSERT_TRUE(f.editor()->isVisible());
    EXPECT_FALSE(f.popup()->isVisible()); // an empty cell opens no pop-up
    type(f.editor(), "60051");
    ASSERT_TRUE(f.popup()->isVisible());
    EXPECT_EQ(f.popup()->item(0).strCode, "SH600519");
    // Return has two meanings in this test: with the pop-up open it picks the first row, and with
    // it closed, further down, it ends the edit.
    key(f.editor(), Qt::Key_Return);
    ASSERT_EQ(f.picks.size(), 1u);
    EXPECT_EQ(f.picks[0].strRowKey, "r2");
    EXPECT_EQ(f.picks[0].strText, "SH600519");
    EXPECT_EQ(f.editor()->text(), "SH600519");
    EXPECT_EQ(f.delegate->firstText(), QStringLiteral("贵州茅台"));
    EXPECT_EQ(f.delegate->secondText(), "SH600519");
    EXPECT_FALSE(f.popup()->isVisible()); // the shown code does not reopen it
    EXPECT_TRUE(f.editor()->isVisible());

    // Enter again ends the edit: the cell's change goes up as EventCellEdited.
    key(f.editor(), Qt::Key_Return);
    EXPECT_FALSE(f.editor()->isVisible());
    const STRecordedEvent* edited = f.host.last(EventCellEdited);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->text, "SH600519");
    EXPECT_EQ(edited->b, 2);
}

TEST(StockCodeEditDelegate, AClickInThePopupPicksForThePressedRow)
{
    STFixture f;
    click(f.viewport(), f.cell(1).center());
    ASSERT_EQ(f.editor()->text(), "SH600000");
    EXPECT_TRUE(f.popup()->isVisible()); // the cell's code matches
    key(f.editor(), Qt::Key_Backspace);
    type(f.editor(), "6000");
    ASSERT_TRUE(f.popup()->isVisible());
    ASSERT_GE(f.popup()->count(), 1);
    click(f.popup(), f.popup()->rowRect(0).center());
    ASSERT_EQ(f.picks.size(), 1u);
    EXPECT_EQ(f.picks[0].strRowKey, "r1");
    EXPECT_EQ(f.picks[0].strText, "SH600000");
}

TEST(StockCodeEditDelegate, TradeTypeAndHidingGoToThePopup)
{
    STFixture f;
    f.delegate->setTradeType(gqservice::KvTraderFuture);
    EXPECT_EQ(f.popup()->tradeType(), gqservice::KvTraderFuture);
    click(f.viewport(), f.cell(2).center());
    type(f.editor(), "600");
    EXPECT_FALSE(f.popup()->isVisible()); // no futures start so
    // Without the clear the text would become "600IF", which is a different query from "IF".
    f.editor()->clear();
    type(f.editor(), "IF");
    EXPECT_TRUE(f.popup()->isVisible());
    f.delegate->hideSmartKeyBoradWidget();
    EXPECT_FALSE(f.popup()->isVisible());
    EXPECT_TRUE(f.picks.empty());
}

TEST(StockCodeEditDelegate, TheOperatorAndThePopupAreReleasedWithTheDelegate)
{
    CRecordingHost owner;
    auto delegate = std::make_unique<CBaseTableColumnStockCodeEditDelegate>(0, gqservice::KvTraderStock, &owner);
    // QPointer turns null when its object is destroyed, which lets the test see the release of two
    // objects it does not own.
    QPointer<WN::CStockCodeSmartKeyboardWidget> popup = delegate->smartKeyboardWidget();
    QPointer<WN::CSmartKeyboardOperator> op = delegate->keyboardOperator();
    ASSERT_TRUE(popup && op);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(op->parent(), nullptr);
    EXPECT_EQ(op->smartKeyboardWidget(), popup.data());
    EXPECT_EQ(op->lineEdit(), delegate->getLineEdit());
    EXPECT_TRUE(op->pushSelectionOnTextEdit());
    delegate.reset();
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(op.isNull());

    // In a table, whose end ends its delegates: once, with no pop-up left.
    {
        STFixture f;
        click(f.viewport(), f.cell(2).center());
        type(f.editor(), "600");
        ASSERT_TRUE(f.popup()->isVisible());
        popup = f.popup();
        op = f.delegate->keyboardOperator();
    }
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(op.isNull());
}

} // namespace
