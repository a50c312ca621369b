#include "basewidget/HpfItemModel.h"

#include "basewidget/BaseHighPerformanceTable.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/TableCellFlash.h"
#include "uiresource/UiResource.h"

#include <boost/make_shared.hpp>

#include <map>
#include <string>

namespace QY {

CHpfItemModel::CHpfItemModel(CBaseHighPerformanceTable* pTable)
    : CBaseTableItemModel(pTable)
    , m_pTable(pTable)
    , m_pRows(boost::make_shared<const std::vector<HpfRowPtr>>())
{
}

HpfRowPtr CHpfItemModel::rowAt(int row) const
{
    if (row < 0 || row >= m_iRowCount || static_cast<std::size_t>(row) >= m_pRows->size())
        return {};
    return (*m_pRows)[static_cast<std::size_t>(row)];
}

QString CHpfItemModel::cellText(IBaseHpfTableData& row, int column)
{
    return row.getDisplayQString(column) + row.getDisplayUnit(column);
}

QVariant CHpfItemModel::data(const QModelIndex& index, int role) const
{
    const HpfRowPtr row = rowAt(index.row());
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

void CHpfItemModel::setRows(const boost::shared_ptr<const std::vector<HpfRowPtr>>& rows, int columns, bool bReset)
{
    const boost::shared_ptr<const std::vector<HpfRowPtr>> next =
        rows ? rows : boost::make_shared<const std::vector<HpfRowPtr>>();
    const int count = static_cast<int>(next->size());
    if (bReset) {
        beginResetModel();
        m_pRows = next;
        m_iRowCount = count;
        m_iColumnCount = columns;
        endResetModel();
        return;
    }
    const boost::shared_ptr<const std::vector<HpfRowPtr>> old = m_pRows;
    // Each old row is looked for once: at its place, then by address (a row
    // that moved), then by key (a row replaced by a new one of its key).
    std::map<int, int> moved;
    auto newRowOf = [&](int row) {
        auto known = moved.find(row);
        if (known != moved.end())
            return known->second;
        int found = -1;
        if (row >= 0 && static_cast<std::size_t>(row) < old->size()) {
            const HpfRowPtr& data = (*old)[static_cast<std::size_t>(row)];
            if (static_cast<std::size_t>(row) < next->size() && (*next)[static_cast<std::size_t>(row)] == data) {
                found = row;
            } else {
                for (std::size_t i = 0; i < next->size() && found < 0; ++i) {
                    if ((*next)[i] == data)
                        found = static_cast<int>(i);
                }
                if (found < 0) {
                    const std::string key = data->key();
                    for (std::size_t i = 0; i < next->size() && found < 0; ++i) {
                        if ((*next)[i]->key() == key)
                            found = static_cast<int>(i);
                    }
                }
            }
        }
        moved.emplace(row, found);
        return found;
    };
    replaceRows(count, columns, [&]() { m_pRows = next; }, newRowOf);
}

} // namespace QY
