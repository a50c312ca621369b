#include "basewidget/HpfItemModel.h"

#include "basewidget/BaseHighPerformanceTable.h"
#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/TableCellFlash.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <boost/make_shared.hpp>

#include <map>
#include <string>

namespace QY {

CHpfItemModel::CHpfItemModel(CBaseHighPerformanceTable* pTable)
    : QAbstractTableModel(pTable)
    , m_pTable(pTable)
{
}

int CHpfItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iRowCount;
}

int CHpfItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iColumnCount;
}

HpfRowPtr CHpfItemModel::rowAt(int row) const
{
    if (!m_pRows || row < 0 || row >= m_iRowCount)
        return {};
    return m_pRows->at(static_cast<std::size_t>(row));
}

IBaseHpfTableData* CHpfItemModel::rawRowAt(int row) const
{
    if (!m_pRows || row < 0 || row >= m_iRowCount)
        return nullptr;
    return m_pRows->rowAt(static_cast<std::size_t>(row), m_cursor);
}

QString CHpfItemModel::cellText(IBaseHpfTableData& row, int column)
{
    return row.getDisplayQString(column) + row.getDisplayUnit(column);
}

QVariant CHpfItemModel::data(const QModelIndex& index, int role) const
{
    IBaseHpfTableData* row = rawRowAt(index.row());
    if (!row)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(*row, column);
    case Qt::ForegroundRole:
        if (const QColor* color = row->getColor(column))
            return *color;
        return {};
    case Qt::BackgroundRole: {
        const CTableCellFlash* flash = m_pTable->m_pFlash;
        if (!flash->isEmpty() && flash->isFlashing(row->key(), column))
            return CUiResource::instance()->color(tablekey::kFlashBackground);
        IBaseHpfTableModel* model = m_pTable->getModel();
        if (const QColor* color = model ? model->getBackgroundColor(index.row()) : nullptr)
            return *color;
        return {};
    }
    case Qt::TextAlignmentRole: {
        const int own = static_cast<int>(row->alignFlag(column));
        return own != -1 ? own : m_pTable->itemTextAlignment(column);
    }
    case Qt::FontRole:
        if (m_pTable->columnBoldFont(column)) {
            QFont font = m_pTable->font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (row->isShowUnderTip(column))
            return row->getUnderTipText(column);
        if (!row->getItemIconTip(column).isEmpty())
            return row->getItemIconTip(column);
        return {};
    default:
        return {};
    }
}

QVariant CHpfItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_pTable->columnHeader(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags CHpfItemModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CHpfItemModel::setRows(const boost::shared_ptr<const CHpfShownRows>& rows, int columns, bool bReset,
                            const FnIndexOfKey& indexOfKey)
{
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    if (bReset || columns != m_iColumnCount || !m_pRows) {
        beginResetModel();
        m_pRows = rows;
        m_cursor.reset();
        m_iRowCount = count;
        m_iColumnCount = columns;
        endResetModel();
        return;
    }
    // Row counts change at the end, around one change of order, so that the
    // header keeps its sections. New rows read as empty until the swap.
    if (count > m_iRowCount) {
        beginInsertRows(QModelIndex(), m_iRowCount, count - 1);
        m_iRowCount = count;
        endInsertRows();
    }
    // Only rows move: the column header keeps its sections as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    const boost::shared_ptr<const CHpfShownRows> old = m_pRows;
    m_pRows = rows;
    m_cursor.reset();
    if (!persistent.isEmpty())
        changePersistentIndexList(persistent, followRows(persistent, *old, rows, indexOfKey));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (count < m_iRowCount) {
        beginRemoveRows(QModelIndex(), count, m_iRowCount - 1);
        m_iRowCount = count;
        endRemoveRows();
    }
}

QModelIndexList CHpfItemModel::followRows(const QModelIndexList& persistent, const CHpfShownRows& old,
                                          const boost::shared_ptr<const CHpfShownRows>& next,
                                          const FnIndexOfKey& indexOfKey) const
{
    // Each old row is looked for once, by its key.
    std::map<int, int> moved;
    auto newRowOf = [&](int row) {
        auto known = moved.find(row);
        if (known != moved.end())
            return known->second;
        int found = -1;
        if (row >= 0 && static_cast<std::size_t>(row) < old.size())
            found = indexOfKey(next, old.rowAt(static_cast<std::size_t>(row))->key());
        moved.emplace(row, found);
        return found;
    };
    QModelIndexList to;
    to.reserve(persistent.size());
    for (const QModelIndex& from : persistent) {
        const int row = newRowOf(from.row());
        to.append(row >= 0 ? index(row, from.column()) : QModelIndex());
    }
    return to;
}

CHpfCellPainter::CHpfCellPainter(CBaseHighPerformanceTable* pTable)
    : QStyledItemDelegate(pTable)
    , m_pTable(pTable)
{
}

void CHpfCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CBaseTableColumnWidgetDelegate* delegate = m_pTable->columnDelegate(index.column());
    // The style paints the cell without its text (background, selection,
    // focus); the text keeps the table's cell padding from both edges.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    cell.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!delegate || !delegate->isDrawTextSelf())
        drawText(painter, cell, text);
    if (!delegate)
        return;
    IBaseHpfTableData* row = m_pTable->m_pItemModel->rawRowAt(index.row());
    if (!row)
        return;
    // The delegate reads the cells of the row painted, not the model's
    // newer row of its key.
    const std::string key = row->key();
    const CBaseHighPerformanceTable::CRowInHand inHand(m_pTable, row, key);
    painter->save();
    delegate->handlePaint(key, option.rect, painter, option.state & QStyle::State_Selected);
    painter->restore();
}

void CHpfCellPainter::drawText(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text)
{
    if (text.isEmpty())
        return;
    const int padding = tableCellPadding();
    const QRect area = cell.rect.adjusted(padding, 0, -padding, 0);
    const QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    painter->drawText(area, static_cast<int>(cell.displayAlignment) | Qt::TextSingleLine,
                      QFontMetrics(cell.font).elidedText(text, cell.textElideMode, area.width()));
    painter->restore();
}

} // namespace QY
