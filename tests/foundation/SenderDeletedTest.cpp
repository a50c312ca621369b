// A host may delete the control that is delivering to it, from inside its
// handler. Each case ends an edit or makes a choice with real input (keys
// through the window, a click that moves the focus) while a recording host
// deletes the control on the event; the sanitizers catch any use of the
// freed control, in our code or in Qt's.

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/BaseTableColumnStockCodeEditDelegate.h"
#include "foundation/CompactSelectWidget.h"
#include "foundation/HighPerParamCell.h"
#include "foundation/ShortParameterCell.h"
#include "foundation/StandardRefreshButtonTabControl.h"
#include "foundation/UiEventId.h"

#include "basewidget/BaseTableColumnLineeditDelegate.h"
#include "basewidget/LineEdit.h"
#include "compositewidget/ParameterCell.h"
#include "records/HpfTableHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <functional>

using wntest::CRecordingHost;

namespace {

// How the user ends the edit.
enum EEnd {
    EndByEnter,
    EndByClickElsewhere,
};

// A window with a host that deletes its control, and another edit to click.
struct STDeletingWindow {
    STDeletingWindow()
        : other(new QLineEdit(&host))
    {
        host.resize(400, 120);
        other->setGeometry(10, 80, 120, 24);
    }
    // Ends the edit in one of two ways: Return sent to the edit's window, or a click that gives
    // the focus to the other edit. The control may be gone when this returns, so callers must not
    // touch it or its edit afterwards.
    void end(EEnd how, QWidget* edit)
    {
        if (how == EndByEnter)
            wntest::keyToWindow(edit, Qt::Key_Return);
        else
            wntest::click(other);
    }

    // Must stay declared before other: members are built in this order, and other takes the host
    // as its parent. The host then also frees it.
    CRecordingHost host;
    QLineEdit* other;
};

} // namespace

// Runs each kind of cell through both ways of ending an edit. The makers return the control to
// delete and the edit to type into, so one loop serves widgets that share no interface for this.
TEST(SenderDeleted, ParameterCellsEndingAnEditMayBeDeletedByTheirHost)
{
    struct STCell {
        QWidget* control; // what the host deletes
        QLineEdit* edit;  // where the user types
    };
    const std::function<STCell(QWidget*)> plainCell = [](QWidget* parent) {
        auto* cell = new QY::CParameterCell(4, "数量", "股", parent);
        return STCell{cell, cell->lineEdit()};
    };
    const std::function<STCell(QWidget*)> highPerCell = [](QWidget* parent) {
        auto* cell = new WN::CHighPerParamCell(4, "价格", "元", parent);
        return STCell{cell, cell->lineEdit()};
    };
    const std::function<STCell(QWidget*)> shortCell = [](QWidget* parent) {
        auto* cell = new WN::CShortParameterCell(4, "数量", "手", parent);
        return STCell{cell, cell->lineEdit()};
    };
    const std::function<STCell(QWidget*)> compact = [](QWidget* parent) {
        auto* widget = new WN::CCompactSelectWidget(parent);
        // findChild() gives null if there is no such edit; the loop asserts on that before using
        // it.
        return STCell{widget, widget->findChild<QY::CLineEdit*>()};
    };
    struct {
        const char* what;
        std::function<STCell(QWidget*)> make;
        int iDeleteOn;
        EEnd end;
    } cases[] = {
        {"a parameter cell, Enter", plainCell, EventParameterCellEdited, EndByEnter},
        {"a parameter cell, focus moved", plainCell, EventParameterCellEdited, EndByClickElsewhere},
        {"a range-hint cell, Enter", highPerCell, EventParameterCellEdited, EndByEnter},
        {"a range-hint cell, focus moved", highPerCell, EventParameterCellEdited, EndByClickElsewhere},
        {"a short cell, Enter", shortCell, EventParameterCellEdited, EndByEnter},
        {"a short cell, focus moved", shortCell, EventParameterCellEdited, EndByClickElsewhere},
        {"a contract-number entry, Enter", compact, EventCompactIdChanged, EndByEnter},
        {"a contract-number entry, focus moved", compact, EventCompactIdChanged, EndByClickElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STDeletingWindow w;
        const STCell cell = c.make(&w.host);
        cell.control->setGeometry(10, 10, 200, 24);
        ASSERT_NE(cell.edit, nullptr);
        // A QPointer turns null when its object is destroyed, which is how the deletion is seen.
        // The raw pointers in cell dangle from then on.
        QPointer<QWidget> control = cell.control;
        wntest::focusIn(cell.edit);
        // Without the focus, neither Return nor a click elsewhere would end an edit here, and the
        // case would test nothing.
        ASSERT_TRUE(cell.edit->hasFocus());
        wntest::type(cell.edit, "12");
        // Armed only after the typing, so an event raised by a keystroke cannot delete the control
        // before the edit is ended.
        w.host.deleteOn(c.iDeleteOn, cell.control);

        w.end(c.end, cell.edit);
        EXPECT_TRUE(control.isNull()) << "the host deleted it";
        // One report exactly: the focus leaving a control while it is being destroyed must not
        // report the same edit again.
        EXPECT_EQ(w.host.count(c.iDeleteOn), 1) << w.host.dump();
        // The window goes on working.
        wntest::click(w.other);
        wntest::type(w.other, "3");
        EXPECT_EQ(w.other->text(), "3");
    }
}

// Here the host deletes the table while the edit being reported belongs to one of its column
// delegates. Table and editor are watched separately, because the table must be gone at once and
// the editor only after deferred deletions have run.
TEST(SenderDeleted, ATableWhoseCellEditIsReportedMayBeDeletedByItsHost)
{
    using wntest::STTableHost;
    using Make = std::function<QY::CBaseTableColumnLineeditDelegate*(QY::CEventDeliverer*)>;
    const Make lineEdit = [](QY::CEventDeliverer* table) {
        return new QY::CBaseTableColumnLineeditDelegate(wntest::ColText, table);
    };
    const Make codeEdit = [](QY::CEventDeliverer* table) {
        return new WN::CBaseTableColumnStockCodeEditDelegate(wntest::ColText, gqservice::KvTraderStock, table);
    };
    struct {
        const char* what;
        Make make;
        EEnd end;
    } cases[] = {
        {"a line-edit column, focus moved", lineEdit, EndByClickElsewhere},
        {"a line-edit column, Enter", lineEdit, EndByEnter},
        {"a code column, focus moved", codeEdit, EndByClickElsewhere},
        {"a code column, Enter", codeEdit, EndByEnter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STTableHost f({{"r1", QStringLiteral("SH600000")}, {"r2", QStringLiteral("SZ000001")}});
        QY::CBaseTableColumnLineeditDelegate* delegate = c.make(f.table);
        f.table->setColumnDelegate(wntest::ColText, delegate);
        auto* other = new QLineEdit(&f.host);
        other->setGeometry(280, 200, 120, 24);
        // Puts this edit above its siblings, so the click that ends the edit lands on it even
        // where another child covers the same spot.
        other->raise();
        f.show();
        wntest::focusIn(f.viewport());
        QPointer<QWidget> table = f.table;
        QPointer<QY::CLineEdit> editor = delegate->getLineEdit();

        wntest::click(f.viewport(), f.cell(1, wntest::ColText).center());
        ASSERT_TRUE(editor->isVisible());
        ASSERT_TRUE(editor->hasFocus());
        // Typing then replaces the cell's text instead of adding to it, so the reported text is
        // exactly "zz".
        editor->selectAll();
        wntest::type(editor, "zz");
        // The cast gives null for the plain line-edit column, which skips this step. For the code
        // column the popup is put away before the edit is ended.
        if (auto* code = dynamic_cast<WN::CBaseTableColumnStockCodeEditDelegate*>(delegate))
            code->hideSmartKeyBoradWidget();
        f.host.deleteOn(EventCellEdited, f.table);

        if (c.end == EndByEnter)
            wntest::keyToWindow(editor, Qt::Key_Return);
        else
            wntest::click(other);
        EXPECT_TRUE(table.isNull()) << "the host deleted it";
        EXPECT_EQ(f.host.count(EventCellEdited), 1) << f.host.dump();
        EXPECT_EQ(f.host.last(EventCellEdited)->text, "zz");
        // The editor goes too, once Qt is done with it.
        QApplication::processEvents();
        // processEvents() alone does not carry out deleteLater() requests made at this loop level,
        // so they are flushed here; the null receiver covers all objects.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        wntest::click(other);
        wntest::type(other, "3");
        EXPECT_EQ(other->text(), "3");
    }
}

TEST(SenderDeleted, ATabControlMayBeDeletedByAHostConnectedToItsTabSignal)
{
    CRecordingHost host;
    auto* tabs = new WN::CStandardRefreshButtonTabControl(&host);
    tabs->addTab(new QWidget, "持仓");
    tabs->addTab(new QWidget, "委托");
    tabs->setGeometry(0, 0, 400, 150);
    QPointer<QWidget> alive = tabs;
    // Connected after both tabs were added, so an activation raised by adding them cannot delete
    // the control early. The lambda uses plain delete, not deleteLater(), so the control is
    // destroyed while its own signal is still being emitted.
    QObject::connect(tabs, &QY::CStandardTabControl::sigTabActivated, &host, [tabs] { delete tabs; });
    wntest::showAndWait(&host);
    // Read before the click, since tabs dangles after it. With a first tab 80 wide the click goes
    // to x 85, just past it and into the second tab, which makes the activation a change.
    const QVector<int> widths = tabs->tabPageWidths();
    wntest::clickThroughWindow(tabs, QPoint(widths[0] + 5, 10));
    EXPECT_TRUE(alive.isNull());
}
