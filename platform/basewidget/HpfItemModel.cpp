/*
 * Answers the view's questions about cells from a list of shown rows that stays the same between
 * two calls of setRows(). data() finds its row through a cursor kept from one call to the next;
 * setRows() either resets the model or hands replaceRows() the swap of the list and a way to find
 * where an old row has gone.
 */
#include "basewidget/HpfItemModel.h"

#include "basewidget/BaseHighPerformanceTable.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/TableCellFlash.h"
#include "uiresource/UiResource.h"

#include <map>
#include <string>

namespace QY {

CHpfItemModel::CHpfItemModel(CBaseHighPerformanceTable* pTable)
    : CBaseTableItemModel(pTable)
    , m_pTable(pTable)
{
}

// The pointer shares ownership of the list, so it outlives the next setRows(); the one from
// rawRowAt() is good only while the list is held.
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
        // The first colour found wins: flash, then the model's colour for the row, then hover.
        // Asking isEmpty() first spares each painted cell the key lookup while nothing flashes.
        const CTableCellFlash* flash = m_pTable->flash();
        if (!flash->isEmpty() && flash->isFlashing(row->key(), column))
            return CUiResource::instance()->color(tablekey::kFlashBackground);
        IBaseHpfTableModel* model = m_pTable->getModel();
        if (const QColor* color = model ? model->getBackgroundColor(index.row()) : nullptr)
            return *color;
        if ((m_pTable->flag() & TableFlagHoverRow) && m_pTable->hoveredRow() == index.row())
            return CUiResource::instance()->color(tablekey::kHoverBackground);
        return {};
    }
    case Qt::TextAlignmentRole: {
        const int own = static_cast<int>(row->alignFlag(column));
        // -1 means the row has no alignment of its own.
        return own != -1 ? own : m_pTable->itemTextAlignment(column);
    }
    case Qt::FontRole:
        return columnFont(column);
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

void CHpfItemModel::setRows(const boost::shared_ptr<const CHpfShownRows>& rows, int columns, bool bReset,
                            const FnIndexOfKey& indexOfKey)
{
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // The first list resets as well, since there are no old rows to follow. A null list counts as
    // 0 rows.
    if (bReset || !m_pRows) {
        beginResetModel();
        m_pRows = rows;
        // The cursor points into a leaf of the old list, which may be gone now.
        m_cursor.reset();
        m_iRowCount = count;
        m_iColumnCount = columns;
        endResetModel();
        return;
    }
    // Keeps the old list alive: newRowOf may still read its keys after m_pRows has been replaced.
    const boost::shared_ptr<const CHpfShownRows> old = m_pRows;
    // Each old row is looked for once, by its key.
    std::map<int, int> moved;
    auto newRowOf = [&](int row) {
        auto known = moved.find(row);
        if (known != moved.end())
            return known->second;
        int found = -1;
        if (row >= 0 && static_cast<std::size_t>(row) < old->size())
            found = indexOfKey(rows, old->rowAt(static_cast<std::size_t>(row))->key());
        moved.emplace(row, found);
        return found;
    };
    replaceRows(
        count, columns,
        [&]() {
            m_pRows = rows;
            m_cursor.reset();
        },
        newRowOf);
}

} // namespace QY
