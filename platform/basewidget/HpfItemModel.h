#pragma once
// The view side of a high-performance table (internal to the table): a thin
// Qt item model over the list of shown rows that the table took at its last
// pull, the cell painter that hands columns to their delegates, and the
// statistics row under the rows. The view asks only for the cells it
// paints, so a hundred thousand rows cost no more to show than a hundred.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <vector>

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

    // Takes a new list of shown rows: the rows beyond the old count are
    // inserted or removed, the rest reported as changed, so that the
    // header keeps its widths and order. A new column count resets all.
    void setRows(const boost::shared_ptr<const std::vector<HpfRowPtr>>& rows, int columns);
    HpfRowPtr rowAt(int row) const;
    const boost::shared_ptr<const std::vector<HpfRowPtr>>& rows() const { return m_pRows; }
    // The text a cell shows: its display text and its unit.
    static QString cellText(IBaseHpfTableData& row, int column);

private:
    CBaseHighPerformanceTable* m_pTable;
    boost::shared_ptr<const std::vector<HpfRowPtr>> m_pRows;
    int m_iRowCount = 0;
    int m_iColumnCount = 0;
};

class WNPLATFORM_EXPORT CHpfCellPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CHpfCellPainter(CBaseHighPerformanceTable* pTable);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The room kept between a cell's text and its left and right edges
    // ("siz_table_cell_padding"); the statistics row and the width fitting
    // keep it too.
    static int cellPadding();

private:
    static void drawText(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text);

    CBaseHighPerformanceTable* m_pTable;
};

class WNPLATFORM_EXPORT CHpfStatRow : public QWidget
{
    Q_OBJECT
public:
    explicit CHpfStatRow(CBaseHighPerformanceTable* pTable);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CBaseHighPerformanceTable* m_pTable;
};

} // namespace QY
