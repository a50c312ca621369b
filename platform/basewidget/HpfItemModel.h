#pragma once
// The view side of a high-performance table (internal to the table): a thin
// Qt item model over the list of shown rows that the table took at its last
// pull, and the cell painter that hands columns to their delegates. The view
// asks only for the cells it paints, so a hundred thousand rows cost no more
// to show than a hundred; a pull tells the view of one change of row order,
// whatever number of rows changed.

#include "basewidget/HpfShownRows.h"
#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

namespace QY {

class CBaseHighPerformanceTable;
class IBaseHpfTableData;

class WNPLATFORM_EXPORT CHpfItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CHpfItemModel(CBaseHighPerformanceTable* pTable);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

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
    // Where each persistent index's row went in next.
    QModelIndexList followRows(const QModelIndexList& persistent, const CHpfShownRows& old,
                               const boost::shared_ptr<const CHpfShownRows>& next,
                               const FnIndexOfKey& indexOfKey) const;

    CBaseHighPerformanceTable* m_pTable;
    boost::shared_ptr<const CHpfShownRows> m_pRows;
    mutable CHpfShownRows::CCursor m_cursor;
    int m_iRowCount = 0;
    int m_iColumnCount = 0;
};

class WNPLATFORM_EXPORT CHpfCellPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CHpfCellPainter(CBaseHighPerformanceTable* pTable);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static void drawText(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text);

    CBaseHighPerformanceTable* m_pTable;
};

} // namespace QY
