/*
 * Gives the tables their Qt view, the base of their models and their cell painting. The model base
 * keeps its own row and column counts and reports a new list as inserts, a layout change and
 * removals, after which the view asks for the cells again. The painter draws each cell and lets
 * the column's delegate paint over it. The model copes with a detached table, but the painter uses
 * its table pointer unchecked and must not paint once the table's parts are gone.
 */
#include "basewidget/BaseTableItemView.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/BaseTableView.h"
#include "basewidget/TableCellText.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace QY {

CBaseTableItemView::CBaseTableItemView(QWidget* parent)
    : QTableView(parent)
{
}

void CBaseTableItemView::setOwnScroll(bool bOn, std::function<void()> fnScrolled)
{
    // Switching off drops the hook but leaves the per-pixel scroll modes as they are. Since
    // ownScroll() only looks at the hook, switching on with an empty function still reads as off.
    m_fnScrolled = bOn ? std::move(fnScrolled) : std::function<void()>();
    if (bOn) {
        setVerticalScrollMode(ScrollPerPixel);
        setHorizontalScrollMode(ScrollPerPixel);
    }
}

void CBaseTableItemView::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first, so the hook finds items at their new positions.
    QTableView::scrollContentsBy(dx, dy);
    if (m_fnScrolled)
        m_fnScrolled();
}

int CBaseTableItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iRowCount;
}

int CBaseTableItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iColumnCount;
}

CBaseTableItemModel::CBaseTableItemModel(CBaseTableView* pTable)
    : QAbstractTableModel(pTable)
    , m_pBaseTable(pTable)
{
}

Qt::ItemFlags CBaseTableItemModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but not edited, since ItemIsEditable is left out.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant CBaseTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return QString::number(section + 1);
    // Row numbers above need no table, but column headers do; after detachTable() they are simply
    // empty.
    if (role == Qt::DisplayRole)
        return m_pBaseTable ? QVariant(m_pBaseTable->columnHeader(section)) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

QVariant CBaseTableItemModel::columnFont(int column) const
{
    if (!m_pBaseTable || !m_pBaseTable->columnBoldFont(column))
        return {};
    // Starts from the view's current font, so that bold cells keep its family and size.
    QFont font = m_pBaseTable->tableView()->font();
    font.setBold(true);
    return font;
}

void CBaseTableItemModel::replaceRows(int count, int columns, const std::function<void()>& swap,
                                      const std::function<int(int)>& newRowOf)
{
    // A reset drops persistent indexes by itself, so newRowOf is not called here. The swap and
    // both counts change inside the reset, where views do not read the model.
    if (columns != m_iColumnCount) {
        beginResetModel();
        swap();
        m_iRowCount = count;
        m_iColumnCount = columns;
        endResetModel();
        return;
    }
    // New rows read as empty until the swap.
    if (count > m_iRowCount) {
        // Going from 3 rows to 5 inserts 3 to 4 here, before the swap. Going from 5 to 3 skips
        // this and removes 3 to 4 at the end.
        beginInsertRows(QModelIndex(), m_iRowCount, count - 1);
        m_iRowCount = count;
        endInsertRows();
    }
    // Only rows move: the column header keeps its sections as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal above, because selection models and views make their persistent
    // indexes in answer to it. Taken earlier, the list would lack those and the selection would
    // stay on the old row numbers.
    const QModelIndexList persistent = persistentIndexList();
    swap();
    if (!persistent.isEmpty()) {
        QModelIndexList to;
        to.reserve(persistent.size());
        for (const QModelIndex& from : persistent) {
            // Runs after the swap, so newRowOf must still know the old rows by then. It is asked
            // once per persistent index, which can mean several times for one row.
            const int row = newRowOf(from.row());
            to.append(row >= 0 && row < count ? index(row, from.column()) : QModelIndex());
        }
        changePersistentIndexList(persistent, to);
    }
    // When the list shrinks, rowCount() still gives the old number while this signal is handled,
    // so a derived model must answer for rows past the end of its new list.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (count < m_iRowCount) {
        beginRemoveRows(QModelIndex(), count, m_iRowCount - 1);
        m_iRowCount = count;
        endRemoveRows();
    }
}

CBaseTableCellPainter::CBaseTableCellPainter(CBaseTableView* pTable)
    : QStyledItemDelegate(pTable)
    , m_pTable(pTable)
    , m_pCellText(std::make_unique<CTableCellText>())
{
}

// Defined here because the header only declares CTableCellText, and unique_ptr needs the full type
// to delete it.
CBaseTableCellPainter::~CBaseTableCellPainter() = default;

void CBaseTableCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    CBaseTableColumnWidgetDelegate* delegate = m_pTable->columnDelegate(index.column());
    drawCell(painter, option, index, !delegate || !delegate->isDrawTextSelf());
    paintDelegate(painter, option, index);
}

void CBaseTableCellPainter::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                     bool bText) const
{
    // The style paints the cell without its text (background, selection, a
    // tag image; rows are selected whole, so no cell shows a focus frame);
    // the text keeps the table's cell padding from both edges.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus;
    const QString text = cell.text;
    cell.text.clear();
    if (!bText)
        cell.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!bText || text.isEmpty())
        return;
    const int padding = tableCellPadding();
    QRect area = cell.rect.adjusted(padding, 0, -padding, 0);
    // The icon is measured on the same option without text that the style painted, so both agree
    // on its place. With its last pixel at 20 and a padding of 6 the text starts at 27.
    if (!cell.icon.isNull())
        area.setLeft(std::max(area.left(),
                              style->subElementRect(QStyle::SE_ItemViewItemDecoration, &cell, widget).right() + 1 +
                                  padding));
    // The style no longer draws the text, so its colour for disabled and selected cells is chosen
    // here.
    const QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    m_pCellText->draw(painter, area, static_cast<int>(cell.displayAlignment), text, cell.font, cell.textElideMode);
    painter->restore();
}

void CBaseTableCellPainter::paintDelegate(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    CBaseTableColumnWidgetDelegate* delegate = m_pTable->columnDelegate(index.column());
    if (!delegate)
        return;
    // The delegate reads the cells of the row painted, not a newer row of
    // its key.
    m_pTable->withRowOfDelegates(index.row(), [&](const std::string& key) {
        if (key.empty())
            return;
        painter->save();
        delegate->handlePaint(key, option.rect, painter, option.state & QStyle::State_Selected);
        painter->restore();
    });
}

} // namespace QY
