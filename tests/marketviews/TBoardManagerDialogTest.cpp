/*
 * Drives the T-board contract dialog through real windows, mouse moves and clicks, and checks
 * which contract code it reports and whether a run ends in 1 or 0. The fixture holds one dialog at
 * a time and finds cells in it by strike text. Modal runs are answered by a hook scope set up
 * beforehand, whose handler runs while the dialog is up; the tests that use open() click the
 * buttons themselves. The last two tests start from the widgets that open the dialog and check the
 * event their host receives.
 */
#include "marketviews/TBoardManagerDialog.h"

#include "foundation/UiEventId.h"
#include "marketviews/QuotesTitleWidget.h"
#include "orderentry/GridQuickOrderWidget.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardPanel.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/MediumNormalButton.h"
#include "dialog/DialogTestHook.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace wntest;
using WN::CTBoardManagerDialog;

namespace {

class TBoardDialog : public ::testing::Test
{
protected:
    // The dialog goes first, so settle() runs with no dialog left and while data still exists.
    void TearDown() override
    {
        dialog.reset();
        settle();
    }

    // Each call replaces the fixture's dialog, so a pointer from an earlier call dangles. The
    // fixture keeps ownership; callers only borrow the result.
    CTBoardManagerDialog* make(gqservice::EKvTraderType traderType)
    {
        dialog = std::make_unique<CTBoardManagerDialog>();
        dialog->initInferface(traderType);
        return dialog.get();
    }
    WN::CTBoardManagerTable* table() const { return tableOf(dialog.get()); }
    // The map's key is the table row and its value carries the strike text, so the search goes by
    // value and the key then addresses the cell. An unknown strike gives nullptr, which callers
    // must check.
    WN::CTBoardQuickCellWidget* cellOf(const QString& strikeText, int column) const
    {
        const auto rows = table()->strikeRows();
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
            if (it->strikeText == strikeText)
                return table()->cellAt({it.key(), column});
        return nullptr;
    }
    // The pointer moved through the dialog's window onto a cell, as a user
    // moves it: the window's first move only enters the window.
    void hover(QWidget* cell)
    {
        // Showing comes first because windowHandle() is null until the native window exists.
        showAndWait(dialog.get());
        const QPoint p = cell->mapTo(dialog.get(), cell->rect().center());
        QTest::mouseMove(dialog->windowHandle(), QPoint(5, 5));
        // Stopping two pixels short makes the last move a real change of position.
        QTest::mouseMove(dialog->windowHandle(), p - QPoint(2, 0));
        QTest::mouseMove(dialog->windowHandle(), p);
        QApplication::processEvents();
    }

    // A dialog test answer: the T-board dialog's contract set to code, then
    // the button; every dialog run lands in shown.
    static QY::CDialogTestHook::FHandler picker(QVector<QDialog*>& shown, const QString& code, int button)
    {
        // shown is captured by reference and must outlive the hook scope that holds this handler;
        // code and button are copied.
        return [&shown, code, button](QDialog* d, const QY::STModalRecord&) {
            shown << d;
            // A dialog of another kind is still recorded in shown, then dismissed, so an
            // unexpected one shows up in the callers' size check.
            auto* pick = dynamic_cast<CTBoardManagerDialog*>(d);
            if (!pick)
                return QY::CModalAnswer::dismiss();
            pick->setStockCode(code);
            return QY::CModalAnswer::button(button);
        };
    }

    // Declared before dialog, so it is built earlier and destroyed later.
    CTBoardPanelData data;
    std::unique_ptr<CTBoardManagerDialog> dialog;
};

} // namespace

TEST_F(TBoardDialog, BeforeInitInferfaceThereIsNoCodeAndSetStockCodeDoesNothing)
{
    // A local dialog is used because make() would already call initInferface.
    CTBoardManagerDialog bare;
    EXPECT_EQ(bare.title(), QStringLiteral("T型管理"));
    EXPECT_FALSE(bare.windowFlags() & Qt::WindowContextHelpButtonHint);
    bare.setStockCode(QStringLiteral("SO10000001"));
    EXPECT_EQ(bare.getTableSelectedContractCode(), QString());
    EXPECT_FALSE(bare.panel());
}

TEST_F(TBoardDialog, TheTraderTypeSizesTheDialog)
{
    struct Case {
        const char* what;
        gqservice::EKvTraderType traderType;
        QSize size;
    } cases[] = {
        {"stock options", gqservice::KvTraderStockOption, {800, 590}},
        {"futures options", gqservice::KvTraderFutureOption, {1060, 780}},
        {"futures", gqservice::KvTraderFuture, {1060, 780}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // make() also stores the new dialog in the fixture, so the checks below look at this
        // case's dialog.
        EXPECT_EQ(make(c.traderType)->size(), c.size);
        EXPECT_EQ(dialog->minimumSize(), QSize(400, 500));
        EXPECT_TRUE(dialog->panel()->isPickMode());
        EXPECT_EQ(dialog->panel()->interfaceType(), WN::InferfaceTypePopup);
    }
    // Another type keeps the base size, at least the minimum.
    CTBoardManagerDialog other;
    // expandedTo takes the larger value in each direction: a base of 300 by 600 would become 400
    // by 600.
    const QSize before = other.size().expandedTo(QSize(400, 500));
    other.initInferface(gqservice::KvTraderStock);
    EXPECT_EQ(other.size(), before);
}

TEST_F(TBoardDialog, HoverThenOkGivesTheCellsCode)
{
    make(gqservice::KvTraderStockOption);
    QString hovered;
    const QY::CDialogTestHook::CScope scope([&](QDialog*, const QY::STModalRecord&) {
        WN::CTBoardQuickCellWidget* cell = cellOf(QStringLiteral("2.9500"), 3);
        // Dismissing leaves hovered empty, so a missing cell fails the comparison below instead of
        // crashing in hover().
        if (!cell)
            return QY::CModalAnswer::dismiss();
        hover(cell);
        // Read before the button answer, which shows that hovering alone already sets the code.
        hovered = dialog->getTableSelectedContractCode();
        return QY::CModalAnswer::button(QY::DialogButtonAccept);
    });
    EXPECT_EQ(dialog->exec(), 1);
    EXPECT_EQ(hovered, QStringLiteral("SO10000004"));
    EXPECT_EQ(dialog->getTableSelectedContractCode(), QStringLiteral("SO10000004"));
    // Taken before the second exec(), so it describes the accepted run.
    const QY::STModalRecord record = QY::CDialogTestHook::lastRecord();
    EXPECT_EQ(record.strTitle, QStringLiteral("T型管理"));
    EXPECT_TRUE(record.lstButtonTexts.contains(QStringLiteral("清空")));

    // The next opening keeps the choice; cancel gives 0.
    const QY::CDialogTestHook::CScope cancel(QY::CModalAnswer::button(QY::DialogButtonCancel));
    EXPECT_EQ(dialog->exec(), 0);
    EXPECT_EQ(dialog->getTableSelectedContractCode(), QStringLiteral("SO10000004"));
}

TEST_F(TBoardDialog, SetStockCodeThenOkGivesThatCode)
{
    make(gqservice::KvTraderStockOption);
    dialog->setStockCode(QStringLiteral("SO10000013"));
    const QY::CDialogTestHook::CScope scope(QY::CModalAnswer::button(QY::DialogButtonAccept));
    EXPECT_EQ(dialog->exec(), 1);
    EXPECT_EQ(dialog->getTableSelectedContractCode(), QStringLiteral("SO10000013"));
}

TEST_F(TBoardDialog, ClearChangesNothingAndTheCloseIdRejects)
{
    make(gqservice::KvTraderStockOption);
    dialog->setStockCode(QStringLiteral("SO10000001"));
    // open() returns at once, unlike exec(), so the test can click the dialog's own buttons
    // without a hook.
    dialog->open();
    showAndWait(dialog.get());
    QY::CPushButton* clear = buttonOf(dialog.get(), CTBoardManagerDialog::kClearButtonId);
    ASSERT_TRUE(clear);
    ASSERT_EQ(clear->text(), QStringLiteral("清空"));
    click(clear);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getTableSelectedContractCode(), QStringLiteral("SO10000001"));

    click(dialog->closeButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(TBoardDialog, EachShowingRefillsTheAccounts)
{
    make(gqservice::KvTraderStockOption);
    QY::CComboBox* combo = accountComboOf(dialog.get());
    ASSERT_TRUE(combo);
    combo->setCurrentIndex(1);
    // Emptied before opening, so the entries counted below must come from the showing itself.
    combo->clear();
    dialog->open();
    showAndWait(dialog.get());
    EXPECT_EQ(combo->itemText(0), QStringLiteral("全部账号"));
    EXPECT_EQ(combo->count(), 6);
    dialog->reject();
}

TEST_F(TBoardDialog, AnUnderlyingChangeGivesThePopupLook)
{
    make(gqservice::KvTraderQuickTrade);
    EXPECT_EQ(dialog->panel()->popupStyle(), 1);
    // The code is chosen from the other underlying, so the call is a real change whichever one the
    // dialog starts with: from DCm2409 it goes to SO10000001, otherwise to DCm2409-C-3500.
    const bool bFutures = pickerOf(dialog.get())->getCurrUnCode() == QStringLiteral("DCm2409");
    dialog->setStockCode(bFutures ? QStringLiteral("SO10000001") : QStringLiteral("DCm2409-C-3500"));
    EXPECT_EQ(accountComboOf(dialog.get())->popupStyle(), 1);
}

// The openers: the title's T-board button, for real, runs the dialog; "确定"
// with a contract makes it the title's code and tells the host (1098, a the
// title's id), a cancel changes nothing. The dialog is made once.
TEST_F(TBoardDialog, TheQuoteTitleTakesThePickedContract)
{
    CRecordingHost host;
    host.resize(320, 60);
    // The host is the parent and deletes the title. The id 7 is what the event must carry back in
    // a.
    auto* title = new WN::CQuotesTitleWidget(WN::EOpParamWidgetID(7), &host);
    title->setGeometry(0, 0, 300, WN::CQuotesTitleWidget::kHeight);
    title->setTradeType(gqservice::KvTraderStockOption);
    title->setQuotesFocus();
    showAndWait(&host);
    ASSERT_FALSE(title->tBoardButton()->isHidden());

    QVector<QDialog*> shown;
    const auto pickWith = [&shown](const QString& code, int button) { return picker(shown, code, button); };
    {
        // The handler sets the code even in this run, so the zero count below shows that the
        // button decides, not the code. The block ends this scope before the accepting one starts.
        const QY::CDialogTestHook::CScope cancel(pickWith(QStringLiteral("SO10000013"), QY::DialogButtonCancel));
        click(title->tBoardButton());
    }
    EXPECT_EQ(host.count(EventCodeChanged), 0);
    {
        const QY::CDialogTestHook::CScope ok(pickWith(QStringLiteral("SO10000013"), QY::DialogButtonAccept));
        click(title->tBoardButton());
    }
    ASSERT_EQ(host.count(EventCodeChanged), 1);
    EXPECT_EQ(host.last(EventCodeChanged)->a, 7);
    EXPECT_EQ(host.last(EventCodeChanged)->text, QStringLiteral("SO10000013"));
    EXPECT_EQ(title->getStockCode(), QStringLiteral("SO10000013"));
    ASSERT_EQ(shown.size(), 2);
    // Equal pointers mean both clicks ran the same dialog object.
    EXPECT_EQ(shown[0], shown[1]);
    // Centred on the title's screen, inside its area.
    const QRect area = title->screen()->availableGeometry();
    const QRect frame(shown[0]->pos(), shown[0]->size());
    // With an area starting at 0 and 1920 wide, a frame 800 wide sits at (1920 - 800) / 2 = 560.
    // On an area 600 wide the sum gives -100, and max holds the frame at the left edge.
    EXPECT_EQ(frame.left(), std::max(area.left(), area.left() + (area.width() - frame.width()) / 2));
    EXPECT_GE(frame.top(), area.top());
}

TEST_F(TBoardDialog, TheGridPanelTakesThePickedContract)
{
    CRecordingHost host;
    host.resize(420, 700);
    auto* panel = new WN::CGridQuickOrderWidget(gqservice::KvTraderFutureOption, &host);
    panel->setGeometry(0, 0, 400, 680);
    showAndWait(&host);
    QY::CPushButton* button = nullptr;
    // The button is found by its id, 14, among all descendants; with no match the pointer stays
    // null and the assertion stops the test before the click.
    for (QY::CPushButton* b : panel->findChildren<QY::CPushButton*>())
        if (b->id() == 14)
            button = b;
    ASSERT_NE(button, nullptr);

    QVector<QDialog*> shown;
    {
        const QY::CDialogTestHook::CScope cancel(picker(shown, QStringLiteral("DCm2409-C-3500"), QY::DialogButtonCancel));
        click(button);
    }
    EXPECT_EQ(host.count(EventCodeChanged), 0);
    {
        const QY::CDialogTestHook::CScope ok(picker(shown, QStringLiteral("DCm2409-C-3500"), QY::DialogButtonAccept));
        click(button);
    }
    ASSERT_EQ(host.count(EventCodeChanged), 1);
    // The grid panel's event carries 0 in a, where the title's carries its own id.
    EXPECT_EQ(host.last(EventCodeChanged)->a, 0);
    EXPECT_EQ(host.last(EventCodeChanged)->text, QStringLiteral("DCm2409-C-3500"));
    EXPECT_EQ(panel->getStockCode(), QStringLiteral("DCm2409-C-3500"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]);
}
