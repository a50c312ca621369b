#pragma once
// The Qt side shared by the tables of the base widget library (internal to
// the tables): the view, the base of their item models and the cell painter
// that hands cells to the column delegates.

#include "utils/WnPlatformExport.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>

namespace QY {

class CBaseTableView;
class CTableCellText;

// The table view. It scrolls as Qt's does: the viewport's pixels and
// children move, and only what comes into sight is painted. With its own
// scroll on, it scrolls per pixel both ways and calls the scroll hook after
// every scroll (the ordinary table places its item widgets there; it keeps
// those out of sight out of the viewport's children, so that a table of
// thousands of them scrolls at the cost of the rows in sight).
class WNPLATFORM_EXPORT CBaseTableItemView : public QTableView
{
    Q_OBJECT
public:
    explicit CBaseTableItemView(QWidget* parent = nullptr);

    void setOwnScroll(bool bOn, std::function<void()> fnScrolled);
    bool ownScroll() const { return static_cast<bool>(m_fnScrolled); }

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    std::function<void()> m_fnScrolled;
};

// The base of the tables' item models: rows and columns as the view shows
// them, and the one way a whole new row list is announced without a model
// reset (which would make the header forget its widths and order).
class WNPLATFORM_EXPORT CBaseTableItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A child of the table, which it reads its column headers and fonts from.
    explicit CBaseTableItemModel(CBaseTableView* pTable);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Rows are numbered from 1 (the row-number column); columns show their
    // headers, centred.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Announces a new row list: rows beyond the old count are inserted or
    // removed at the end and the rest reported as a new row order, so that
    // the header keeps its sections. swap() puts the new list in place (it
    // runs between the two announcements); newRowOf(old row) tells where
    // each persistent index's row went (-1: gone). A new column count resets
    // the model.
    void replaceRows(int count, int columns, const std::function<void()>& swap,
                     const std::function<int(int)>& newRowOf);

    // The table is going: QWidget's destructor may still ask the header of
    // a shown table for its size after the table's own parts are gone.
    void detachTable() { m_pBaseTable = nullptr; }

protected:
    // The font of a column's cells: the view's in bold for a bold column,
    // else none (the view's own).
    QVariant columnFont(int column) const;

    int m_iRowCount = 0;
    int m_iColumnCount = 0;

private:
    CBaseTableView* m_pBaseTable;
};

// Paints a cell as Qt's styled delegate does, then hands it to the column's
// delegate (CBaseTableColumnWidgetDelegate) with the row key; a delegate that
// draws its text itself gets only the cell's background beneath it.
class WNPLATFORM_EXPORT CBaseTableCellPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CBaseTableCellPainter(CBaseTableView* pTable);
    ~CBaseTableCellPainter() override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The cell's background, selection and image as the style paints them,
    // and its text within the cell padding; neither text nor image when !bText.
    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  bool bText) const;
    // The column delegate's own paint over the cell, if the column has one.
    void paintDelegate(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    CBaseTableView* m_pTable;

private:
    // Kept from paint to paint: the measures of the texts painted.
    std::unique_ptr<CTableCellText> m_pCellText;
};

} // namespace QY
