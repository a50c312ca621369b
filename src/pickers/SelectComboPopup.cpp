/*
 * Does the shared work of the multi-select pop-ups: it builds the search row and the table, fills
 * and ticks the check rows, places the table and closes or releases the window. The boxes' states
 * sit in the column-0 delegate under the rows' keys, and each tick is passed to the derived class
 * through a note callback, which keeps the owner's set in step. Showing, resizing, the
 * single-select switch and the event filter all lead to pinTable, so one rule decides where the
 * table lies.
 */
#include "SelectComboPopup.h"

#include "foundation/UiEventId.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/LineEdit.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/WidgetList.h"

#include <QCursor>
#include <QEvent>

#include <algorithm>

namespace WN {
namespace {

const int kPopupWidth = 485;
const int kPopupHeight = 270;
const int kTopRowHeight = 30;
const int kLinkGap = 5;

} // namespace

CSelectComboPopup::CSelectComboPopup(bool bSearchRow, QWidget* parent)
    : QY::CFloatWidget(false, parent)
{
    setFixedSize(kPopupWidth, kPopupHeight);

    m_pMainList = new QY::CWidgetList(Qt::Vertical, this);
    m_pMainList->setMargin(15, 10, 0, 0);
    if (!bSearchRow) {
        setDefaultWidget(m_pMainList);
        m_iTopOffset = 0;
        return;
    }

    m_pTopRow = new QY::CWidgetList(Qt::Horizontal, m_pMainList);
    m_pTopRow->setMargin(3, 5, 0, 0);
    m_pTopRow->setFixedHeight(kTopRowHeight);

    m_pSearchEdit = new QY::CLineEdit(SearchEditId, m_pTopRow);
    m_pSearchEdit->setEmptyHintText(QStringLiteral("输入关键字查询"));
    m_pSearchEdit->setEmptyHintColorKey(QStringLiteral("clr_lineedit_empty_hint"));
    // The edit takes the keyboard focus by a click, not by the Tab key.
    m_pSearchEdit->setFocusPolicy(Qt::ClickFocus);
    m_pSearchEdit->setFixedSize(200, 25);
    m_pSearchEdit->setSearchMode(true);

    m_pSelectAll = new QY::CSimpleTextWidget(true, LinkSelectAll, QStringLiteral("全选"), m_pTopRow);
    m_pSelectAll->setColorKey(QStringLiteral("clr_lineedit_btn_text_normal"));
    m_pSelectNone = new QY::CSimpleTextWidget(true, LinkSelectNone, QStringLiteral("全不选"), m_pTopRow);
    m_pSelectNone->setColorKey(QStringLiteral("clr_lineedit_btn_text_normal"));

    m_pTopRow->addFixedWidget(m_pSearchEdit, QY::AnchorFill, false);
    m_pTopRow->addFixedSpace(kLinkGap);
    m_pTopRow->addFixedWidget(m_pSelectAll, QY::AnchorFill, false);
    m_pTopRow->addFixedSpace(kLinkGap);
    m_pTopRow->addFixedWidget(m_pSelectNone, QY::AnchorFill, false);
    m_pTopRow->addStretchSpace(1);

    m_pMainList->addFixedWidget(m_pTopRow, QY::AnchorFill, false);
    setDefaultWidget(m_pMainList);
    m_iTopOffset = m_pTopRow->height();
}

CSelectComboPopup::~CSelectComboPopup()
{
    // The table reads the model, which a derived pop-up owns: it goes first.
    delete m_pMainList;
}

QY::CStandardHpfTable* CSelectComboPopup::makeTable(QY::IBaseHpfTableModel* pModel, QWidget* parent)
{
    auto* table = new QY::CStandardHpfTable(TableId, parent, QY::MenuAll);
    // Set first: the table raises its events (34) while it takes the model.
    setPlacedTable(table);
    // Takes out just these two flags and leaves the table's others as they were.
    table->setFlag(table->flag() & ~(QY::TableFlagHeaderSort | QY::TableFlagStatRow));
    table->setDataModel(pModel);
    table->setColumnDelegate(0, new QY::CBaseTableColumnCheckBoxDelegate(0, table));
    return table;
}

void CSelectComboPopup::setPlacedTable(QY::CStandardHpfTable* pTable)
{
    // A pop-up places one table, set once; a second call would leave the first table's filter
    // installed.
    Q_ASSERT(!m_pTable && pTable);
    m_pTable = pTable;
    m_pTable->installEventFilter(this);
}

QY::CBaseTableColumnCheckBoxDelegate* CSelectComboPopup::checkDelegate() const
{
    if (!m_pTable)
        return nullptr;
    // Null when column 0 has another kind of delegate; the tick methods then do nothing.
    return dynamic_cast<QY::CBaseTableColumnCheckBoxDelegate*>(m_pTable->columnDelegate(0));
}

void CSelectComboPopup::clearSearch()
{
    if (m_pSearchEdit)
        m_pSearchEdit->clear();
}

void CSelectComboPopup::search(QY::IBaseHpfTableModel* pModel)
{
    Q_ASSERT(m_pSearchEdit);
    const QString text = m_pSearchEdit->text();
    if (text.isEmpty())
        pModel->clearFilter();
    else
        pModel->filterColumn(1, QY::HpfFilter(QY::FilterContain, QSet<QString>{text}));
    m_pTable->updateTable();
}

void CSelectComboPopup::fillCheckRows(QY::IBaseHpfTableModel& model,
                                      const std::vector<std::pair<QY::HpfRowPtr, bool>>& rows)
{
    model.clear();
    if (QY::CBaseTableColumnCheckBoxDelegate* delegate = checkDelegate()) {
        // The states are held by key, so an old tick could otherwise show up on a new row with the
        // same key.
        delegate->clear();
        for (const auto& [row, bTicked] : rows) {
            model.addData(row);
            const std::string key = row->key();
            delegate->setItemVisible(key, true, true);
            delegate->setItemChecked(key, bTicked, true, true);
        }
    }
    m_pTable->updateTable();
    m_pTable->adjustColumnWidth();
}

void CSelectComboPopup::tickRow(const QY::IBaseHpfTableModel& model, bool bTicked, const QString& rowKey,
                                const FNoteTick& note)
{
    QY::CBaseTableColumnCheckBoxDelegate* delegate = checkDelegate();
    if (!delegate)
        return;
    const std::string key = rowKey.toStdString();
    // Goes over all rows, those hidden by the search too, so single select also unticks a row that
    // is out of sight.
    for (const QY::HpfRowPtr& row : model.getAllDatas()) {
        const std::string thisKey = row->key();
        if (thisKey == key) {
            // The box of this row has already changed, so only the caller's set has to follow. In
            // single select, ticking c while b is ticked notes c as ticked, then unticks and notes
            // the others.
            note(row, bTicked);
        } else if (isSingleSelect()) {
            delegate->setItemChecked(thisKey, false, true, true);
            note(row, false);
        }
    }
}

void CSelectComboPopup::tickAllRows(const QY::IBaseHpfTableModel& model, bool bTicked, const FNoteTick& note)
{
    QY::CBaseTableColumnCheckBoxDelegate* delegate = checkDelegate();
    if (!delegate)
        return;
    for (const QY::HpfRowPtr& row : model.getAllDatas()) {
        delegate->setItemChecked(row->key(), bTicked, true, true);
        note(row, bTicked);
    }
}

void CSelectComboPopup::fitColumnsFromMenu()
{
    m_pTable->adjustColumnWidth();
    // Only an active window gets the deactivation on which event() closes it, so the activation is
    // taken back after the menu.
    activateWindow();
}

void CSelectComboPopup::setSingleSelect(bool bOn)
{
    m_bSingleSelect = bOn;
    // The links exist only in pop-ups built with the search row.
    if (m_pSelectAll) {
        m_pSelectAll->setVisible(!bOn);
        m_pSelectNone->setVisible(!bOn);
    }
    m_iTopOffset = 0;
    // The list is laid out first, then the table is placed over the result.
    m_pMainList->updateWidgetLength();
    layoutTable();
}

QRect CSelectComboPopup::tableRuleRect() const
{
    const int t = titleBarHeight();
    const int b = borderWidth();
    const int o = m_iTopOffset;
    // With a title band of 20, a border of 1 and an offset of 30, the 485 × 270 window gives x 1,
    // y 51, width 483 and height 218.
    return QRect(b, t + o + b, width() - 2 * b, height() - 2 * b - t - o);
}

void CSelectComboPopup::layoutTable()
{
    // Resizes can come before a table has been made.
    if (!m_pTable)
        return;
    pinTable();
}

void CSelectComboPopup::pinTable()
{
    QRect target = tableRuleRect();
    // In the parent's coordinates, and not before its corner: a table in a
    // row of the main list would otherwise lose its left columns to the clip.
    const QPoint topLeft = m_pTable->parentWidget()->mapFrom(this, target.topLeft());
    // With the parent's corner at (15, 40), the spot (1, 51) maps to (-14, 11) and becomes (0,
    // 11).
    target.moveTopLeft(QPoint(std::max(0, topLeft.x()), std::max(0, topLeft.y())));
    // A table of fixed size has equal minimum and maximum, so the clamp returns that size.
    target.setWidth(std::clamp(target.width(), m_pTable->minimumWidth(), m_pTable->maximumWidth()));
    target.setHeight(std::clamp(target.height(), m_pTable->minimumHeight(), m_pTable->maximumHeight()));
    // A table already in place is left alone, so no new move or resize events arise.
    if (m_pTable->geometry() == target)
        return;
    // setGeometry can send its events back into eventFilter before it returns; the flag stops that
    // from pinning again.
    m_bPinning = true;
    m_pTable->setGeometry(target);
    m_bPinning = false;
}

bool CSelectComboPopup::eventFilter(QObject* watched, QEvent* event)
{
    // A layout pass of the main list moved the table: the rule holds over it.
    if (watched == m_pTable && !m_bPinning && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QRect before = m_pTable->geometry();
        pinTable();
        // The table has been moved on, so this event tells of a place it no longer has and is
        // dropped; when nothing moved, the event goes through.
        if (m_pTable->geometry() != before)
            return true;
    }
    return QY::CFloatWidget::eventFilter(watched, event);
}

bool CSelectComboPopup::event(QEvent* event)
{
    // Something opened over the pop-up, such as a menu, deactivates it as well; the pointer test
    // then keeps it open.
    if (event->type() == QEvent::WindowDeactivate && !rect().contains(mapFromGlobal(QCursor::pos())))
        close();
    const bool bResult = QY::CFloatWidget::event(event);
    // Placed after the base class has handled the show, so the rule has the last word.
    if (event->type() == QEvent::Show)
        layoutTable();
    return bResult;
}

void CSelectComboPopup::resizeEvent(QResizeEvent* event)
{
    QY::CFloatWidget::resizeEvent(event);
    layoutTable();
}

void CSelectComboPopup::hideEvent(QHideEvent* event)
{
    QY::CFloatWidget::hideEvent(event);
    // Closing the window hides it too, so listeners hear of both ways here.
    emit sigHidden();
}

void CSelectComboPopup::releasePopup(QPointer<CSelectComboPopup> popup)
{
    // The pop-up may be gone already, deleted with its parent; the QPointer is null then.
    if (!popup)
        return;
    // Comes before both ways out, so nothing that hiding or deleting sets off can reach the
    // owner's data.
    popup->forgetOwner();
    if (!popup->isHandlingEvent()) {
        delete popup.data();
        return;
    }
    // Deleting now would destroy the object whose handler is still on the call stack; deleteLater
    // leaves it to the event loop.
    popup->hide();
    popup->deleteLater();
}

} // namespace WN
