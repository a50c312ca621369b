#pragma once
// The view side of a high-performance table (internal to the table): a thin
// Qt item model over the list of shown rows that the table took at its last
// pull. The view asks only for the cells it paints, so a hundred thousand
// rows cost no more to show than a hundred; a pull tells the view of one
// change of row order, whatever number of rows changed.

#include "basewidget/BaseTableItemView.h"
#include "basewidget/HpfShownRows.h"
#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

namespace QY {

class CBaseHighPerformanceTable;
class IBaseHpfTableData;

class WNPLATFORM_EXPORT CHpfItemModel : public CBaseTableItemModel
{
    Q_OBJECT
public:
    explicit CHpfItemModel(CBaseHighPerformanceTable* pTable);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Where a key's row is in a list, -1 for none.
    using FnIndexOfKey = std::function<int(const boost::shared_ptr<const CHpfShownRows>&, const std::string&)>;
    // Takes a new list of shown rows. Rows beyond the old count are inserted
    // or removed at the end and the rest reported as a new row order, so
    // that the header keeps its widths and order; every persistent index
    // (the selection, the current cell) follows its row by key, and loses
    // it when the key is gone. A new column count, or bReset, resets all.
    void setRows(const boost::shared_ptr<const CHpfShownRows>& rows, int columns, bool bReset,
                 const FnIndexOfKey& indexOfKey);
    HpfRowPtr rowAt(int row) const;
    // The same without a row pointer of its own, for the paint.
    IBaseHpfTableData* rawRowAt(int row) const;
    const boost::shared_ptr<const CHpfShownRows>& rows() const { return m_pRows; }
    // The text a cell shows: its display text and its unit.
    static QString cellText(IBaseHpfTableData& row, int column);

private:
    CBaseHighPerformanceTable* m_pTable;
    boost::shared_ptr<const CHpfShownRows> m_pRows;
    mutable CHpfShownRows::CCursor m_cursor;
};

} // namespace QY
