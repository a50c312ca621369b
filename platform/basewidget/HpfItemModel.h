#pragma once
// The view side of a high-performance table (internal to the table): a thin
// Qt item model over the list of shown rows that the table took at its last
// pull. The view asks only for the cells it paints, so a hundred thousand
// rows cost no more to show than a hundred.

#include "basewidget/BaseTableItemView.h"
#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace QY {

class CBaseHighPerformanceTable;
class IBaseHpfTableData;

class WNPLATFORM_EXPORT CHpfItemModel : public CBaseTableItemModel
{
    Q_OBJECT
public:
    explicit CHpfItemModel(CBaseHighPerformanceTable* pTable);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Takes a new list of shown rows. Rows beyond the old count are inserted
    // or removed at the end and the rest reported as a new row order, so
    // that the header keeps its widths and order; every persistent index
    // (the selection, the current cell) follows its row by key, and loses
    // it when the key is gone. A new column count, or bReset, resets all.
    void setRows(const boost::shared_ptr<const std::vector<HpfRowPtr>>& rows, int columns, bool bReset = false);
    HpfRowPtr rowAt(int row) const;
    const boost::shared_ptr<const std::vector<HpfRowPtr>>& rows() const { return m_pRows; }
    // The text a cell shows: its display text and its unit.
    static QString cellText(IBaseHpfTableData& row, int column);

private:
    CBaseHighPerformanceTable* m_pTable;
    boost::shared_ptr<const std::vector<HpfRowPtr>> m_pRows;
};

} // namespace QY
