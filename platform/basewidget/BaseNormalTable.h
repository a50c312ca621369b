#pragma once
// The ordinary (cell-based) table of the base widget library: a table that
// holds rows of cells of its own, written by the host cell by cell, on the
// base every table shares (BaseTableView.h: the view, header, statistics
// row, look, flags, column state, delegates, filter pop-up and menu). The
// view asks only for the cells it paints.
//
// Rows are named by row id everywhere here, except rowID(index), which turns
// a place among the shown rows into an id. A row keeps its id for its life,
// wherever it moves. Ids count up from 0 and start again at 0 once the table
// holds no row (clear, clearColumns, setRowCount(0), removing the last row):
// a host keeps no id across that.
// - addRowBegin() makes a row and returns its id; it is not shown yet, but
//   its cells can be written. addRowEnd(bSort) shows it: at its place by the
//   sort when bSort is true and the table is sorted, else after the others
//   (a later relocateRow or resort places it). appendRow() is both at once.
// - setRowCount(n) adds rows after the others and returns their ids in
//   order, or removes the rows made last until n rows remain (and returns
//   nothing).
// - rowCount() counts the shown rows: not the rows hidden by the table's
//   column filters, nor a row begun and not ended; rowID(index) walks them
//   in their order, -1 outside them.
// - relocateRow(row) places one row again by the sort and the column
//   filters (after its cells changed); resort() does it for all rows. A cell
//   write by itself moves or hides no row.
// - removeRow(row), clear() (the rows; the columns stay), clearColumns()
//   (the columns and the rows; delegates stay with their column ids).
// Unsorted rows show in the order they were made.
//
// Columns have the ids 0 to n-1 (setColumnCount; addColumn appends the next
// id). A write to an absent row or column (column -1 included) does nothing.
//
// Cells. Every writer takes bUpdate last: true repaints the cell now, false
// leaves the new content to the next repaint.
// - setItemText (QString, or a std::string of UTF-8 bytes);
// - setItemInt, setItemLonglong, setItemDouble: the text the common helpers
//   make of the value (NumberFormat.h: decimals, flags, "非法值" for a
//   missing value), and the value as the cell's number;
// - setCompareData: the number alone (the cell sorts by it, its text stays);
// - setItemTextColorKey, setItemBackgroundColorKey (an empty key: the
//   table's), setItemTextAlignment (Qt bits; -1: the column's);
// - setItemTextSpecialTagImg: an image drawn before the text, its tip shown
//   over the cell (an empty key drops it);
// - setItemWidget: see below.
// itemText and itemDouble read a cell back. itemDouble is the cell's number,
// else its text read as a number (parseDoubleNumber), else the no-value
// marker DBL_MAX; a number that is a missing marker (INT_MAX, LLONG_MAX)
// also reads DBL_MAX.
// A column marked with setColumnFlashChange flashes a shown cell whose text
// a write with bUpdate changes (TableCellFlash.h).
//
// Sorting (sortByColumn; a header click with TableFlagHeaderSort on a column
// that is sortable, as every column is unless setColumnSortable says no):
// two cells compare by their numbers when both have one, else by their
// texts; a cell without a number orders after those with one whatever the
// order; equal cells keep the order their rows were made in. A negative
// column drops the sort.
//
// Column filters (the filter pop-up, onFilterTrigger, filterColumn): a row
// is shown while every filtered column's cell passes (BaseTableFilter.h; a
// range filter reads itemDouble). clearFilter() drops them and shows every
// row again; it applies nothing else (a subclass's filterColumn() is not
// asked). A subclass may pick its rows itself instead
// (setRowsFilteredByCells(false)).
//
// Item widgets. setItemWidget(row, column, widget, alignment, bUpdate)
// hands the table a widget for a cell; the table owns it from then on and
// reparents it into its view (the widget's events still climb to the
// table): onto the view's rows while its row is in sight, else into a
// hidden holder inside the view, so that scrolling and painting walk only
// the widgets in sight. Replacing it, removing its row or column, clear(), clearColumns()
// and a shrinking setRowCount delete it, with deleteLater, so that a widget
// may go from inside its own event (it is hidden at once). Only the widgets
// of the rows in sight are placed and shown; the others stay hidden and are
// not touched, so that thousands of them cost what the rows in sight cost.
// alignment: EAlign bits (AlignFill, AlignFillWidth, AlignFillHeight stretch
// it over the cell; otherwise its size hint, placed by the other bits;
// AlignOpaque: it paints all of its area). A cell with a widget paints only
// its background, and under a shown AlignOpaque widget that covers it (but
// its split lines) only its split lines. The pointer over a widget
// is over its row (EventRowHovered).
//
// In-place edit: with TableFlagCellEdit, a double click on a cell of an
// editable column (every column unless setColumnEditable says no; not a
// cell with a widget or a delegate) opens a line edit over it with the
// cell's text. Enter, or the editor losing the focus, writes a changed text
// into the cell and delivers EventCellEdited (48) with a = the table's id,
// b = the row id, text = the new text and data -> an STCellEdit (row = the
// row id); Escape closes it unchanged. The event is the last thing the edit
// does: the receiver may rebuild the table. The table's own handleEvent sees
// it first, as it sees its row events.
//
// Cells written on demand: a subclass may mark a row's cells stale
// (markRowStale) instead of writing them; the table then asks
// fillStaleCells for the stale cells it reads, paints, sorts or filters by
// (a painted row: all of them at once), and they count as written from the
// call on. A write to a stale cell fills it first. A stale cell keeps what
// it held until it is filled, so that what a fill leaves out stays as the
// last fill left it.
//
// Delegates know a row by the decimal text of its id (std::to_string).
// The statistics row shows what the host writes into it (setStatText and
// the looks of BaseTableView.h); the table computes no statistic itself.
// Events: those of BaseTableView.h, with b = the row id.

#include "basewidget/BaseTableView.h"
#include "commonhelper/NumberFormat.h"
#include "utils/WnPlatformExport.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace QY {

class CNormalItemModel;
class CTableCellEditor;
class CNormalCellPainter;

class WNPLATFORM_EXPORT CBaseNormalTable : public CBaseTableView
{
    Q_OBJECT
public:
    CBaseNormalTable(int id, QWidget* parent = nullptr, CBaseTableMenuFlags menuFlags = CBaseTableMenuFlags());
    ~CBaseNormalTable() override;

    // Columns.
    virtual void setColumnCount(int count);
    // Appends a column; its id.
    virtual int addColumn();
    // Removes every column and every row.
    virtual void clearColumns();
    void setColumnSortable(int column, bool bSortable);
    bool isColumnSortable(int column) const;
    void setColumnFlashChange(int column, bool bFlash);
    bool columnFlashChange(int column) const;
    // Whether the column's cells take the tint of the row under the pointer
    // (TableFlagHoverRow).
    void setColumnDrawFocusEnterBkwhenSorted(int column, bool bDraw);
    // Whether the column's cells take the selected row's background.
    void setColumnDrawFocusSelectRow(int column, bool bDraw);
    void setColumnEditable(int column, bool bEditable);
    bool columnEditable(int column) const;

    // Rows.
    int addRowBegin();
    void addRowEnd(bool bSort = true);
    int appendRow();
    QVector<int> setRowCount(int count);
    int rowCount() const override;
    // Every row made and ended, shown or hidden by the column filters.
    int totalRowCount() const;
    int rowID(int index) const;
    // The place of a shown row; -1 when it is not shown.
    int rowIndex(int row) const;
    bool hasRow(int row) const;
    void relocateRow(int row);
    void resort();
    virtual void removeRow(int row);
    virtual void clear();

    // Cells.
    void setItemText(int row, int column, const QString& text, bool bUpdate = true);
    void setItemText(int row, int column, const std::string& text, bool bUpdate = true);
    // UTF-8 text.
    void setItemText(int row, int column, const char* text, bool bUpdate = true);
    // The text, then its alignment (Qt bits).
    void setItemText(int row, int column, const QString& text, int alignment, bool bUpdate = true);
    void setItemInt(int row, int column, int value, CNumberFormatFlags flags, bool bUpdate = true);
    void setItemLonglong(int row, int column, long long value, CNumberFormatFlags flags, bool bUpdate = true);
    void setItemDouble(int row, int column, double value, int decimals, CNumberFormatFlags flags,
                       bool bUpdate = true);
    void setCompareData(int row, int column, double value);
    void setItemTextColorKey(int row, int column, const QString& key, bool bUpdate = true);
    void setItemBackgroundColorKey(int row, int column, const QString& key, bool bUpdate = true);
    using CBaseTableView::setItemTextAlignment;
    void setItemTextAlignment(int row, int column, int alignment, bool bUpdate);
    void setItemTextSpecialTagImg(int row, int column, const QString& imageKey, const QString& tip,
                                  bool bUpdate = true);
    void setItemWidget(int row, int column, QWidget* widget, int alignment, bool bUpdate = true);
    // The cell's widget; null for none.
    QWidget* itemWidget(int row, int column) const;
    QString itemText(int row, int column) const;
    virtual double itemDouble(int row, int column) const;
    QString itemTextColorKey(int row, int column) const;
    QString itemBackgroundColorKey(int row, int column) const;
    int itemTextAlignmentOf(int row, int column) const;
    QString itemTagImage(int row, int column) const;
    // Whether a shown cell is flashing after a change.
    bool isCellFlashing(int row, int column) const;

    // Statistics row, per column.
    void setStatText(int column, const QString& text, bool bUpdate = true);
    void setStatTextColorKey(int column, const QString& key) { setStatColorKey(column, key); }
    void setStatTextFontKey(int column, const QString& key);
    // The first cell's text (the statistics row's first text).
    void setStatInfoText(const QString& text) { setStat1Text(text); }

    // Looks.
    // Row height in pixels; 0 or less: the theme's.
    void setItemHeight(int height);
    int itemHeight() const;
    void setHeaderHeight(int height);
    void setHeaderTextInfo(const QString& colorKey, const QString& fontKey);
    // Lines drawn while TableFlagSplitLine is set, in the colour of colorKey:
    // horizontalWidth pixels under each row (or only under the rows listed,
    // by id) and verticalWidth pixels right of each column (or only of the
    // columns listed); a width of 0 draws none. The lists are copied.
    void setSplitLine(const QString& colorKey, int horizontalWidth, int verticalWidth,
                      const QList<int>* pRows = nullptr, const QList<int>* pColumns = nullptr);

    // Selection (TableFlagRowSelect), by row id; -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    // Selects the row and scrolls it to the middle of the view.
    void setSelectedRowMove(int row);

    void setFlag(int flags) override;

    // Sort.
    void sortByColumn(int column, int order) override;
    int sortColumn() const override { return m_iSortColumn; }
    int sortOrder() const override { return m_iSortOrder; }

    // Column filters: re-tests every row.
    void filterColumn() override;
    void clearFilter() override;

    void updateUiData() override;

    QString cellText(int row, int column) const override;
    QString cellText(const std::string& key, int column) const override;
    std::string rowKeyAt(int row) const override;

protected:
    // Off: the column filters hide no row here; a subclass that picks its
    // rows itself (rebuilding them in filterColumn) tests them. On by default.
    void setRowsFilteredByCells(bool bOn);
    // Marks every cell of the row stale (bUpdate: repaint the row if shown).
    void markRowStale(int row, bool bUpdate);
    // Writes the row's cells whose columns are flagged (one char per column,
    // as many as the table has); the table has already counted them as
    // written. Writes nothing here.
    virtual void fillStaleCells(int row, const std::vector<char>& columns);

    int rowEventValue(int row) const override;
    bool columnSortable(int column) const override;
    // Every row's text, in the order the rows were made.
    QList<QString> filterValues(int column) const override;
    void applyLook() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CNormalItemModel;
    friend class CNormalCellPainter;

    struct STCell {
        QString strText;
        // The cell's number; DBL_MAX for none.
        double dNumber;
        short iAlignment = -1;
        unsigned short iColorKey = 0;
        unsigned short iBackgroundKey = 0;
        // Waiting for fillStaleCells.
        bool bStale = false;
        STCell();
    };
    // What few cells have.
    struct STCellExtra {
        QString strTagImage;
        QString strTagTip;
        QPointer<QWidget> pWidget;
        int iWidgetAlignment = 0;
    };
    struct STRow {
        int iId = -1;
        std::vector<STCell> vecCells;
        std::unique_ptr<std::map<int, STCellExtra>> pExtras;
        // The place among the shown rows, while the table's places are valid.
        int iPlace = -1;
        bool bEnded = false;
        bool bShown = false;
        // Some cells may be stale, also those past vecCells.
        bool bStale = false;
    };

    STRow* row(int id) const;
    // Fills the row's stale cell of the column (-1: all its stale cells).
    void fillStale(STRow* pRow, int column) const;
    STCell* cell(int id, int column);
    const STCell* cell(int id, int column) const;
    STCellExtra* extra(int id, int column, bool bCreate);
    const STCellExtra* extra(int id, int column) const;
    unsigned short keyId(const QString& key);
    QString keyText(unsigned short id) const;
    // The places of the shown rows, worked out again when stale.
    int placeOf(const STRow* pRow) const;
    void invalidatePlaces() { m_bPlacesValid = false; }
    bool lessThan(const STRow* left, const STRow* right) const;
    // Sorts rows by the sort (nothing without one).
    void sortRows(std::vector<STRow*>& rows) const;
    bool passesFilters(const STRow* pRow) const;
    // Where a row goes among the shown rows by the sort (or by id unsorted).
    int sortedPlace(const STRow* pRow) const;
    void showRow(STRow* pRow, bool bSort);
    void hideRow(STRow* pRow);
    void destroyRow(STRow* pRow);
    // The shown rows again from every row (filters and sort).
    void rebuildShown();
    void cellChanged(int id, int column, bool bUpdate, bool bTextChanged);
    QWidget* parkedWidgets();
    void dropWidget(QWidget* widget);
    void updateSortIndicator();

    void requestWidgetLayout();
    void layoutItemWidgets();
    void openEditor(int place, int column);
    void closeEditor(bool bCommit);

    CNormalItemModel* m_pItemModel = nullptr;
    std::vector<std::unique_ptr<STRow>> m_vecRowsById;
    // The emptied rows of the last clear(), taken before new ones are made.
    std::vector<std::unique_ptr<STRow>> m_vecSpareRows;
    int m_iRowTotal = 0;
    std::vector<STRow*> m_vecShown;
    mutable bool m_bPlacesValid = true;
    int m_iColumnCount = 0;
    int m_iSortColumn = -1;
    int m_iSortOrder = 0;
    bool m_bRowsFilteredByCells = true;

    QVector<QString> m_vecKeys;
    QHash<QString, unsigned short> m_mapKeyIds;

    QSet<int> m_setUnsortable;
    QSet<int> m_setFlash;
    QSet<int> m_setNoEnterTint;
    QSet<int> m_setNoSelectTint;
    QSet<int> m_setUneditable;

    QString m_strSplitKey;
    int m_iSplitHorizontal = 0;
    int m_iSplitVertical = 0;
    bool m_bSplitAllRows = true;
    bool m_bSplitAllColumns = true;
    QSet<int> m_setSplitRows;
    QSet<int> m_setSplitColumns;
    int m_iItemHeight = 0;

    int m_iWidgetCount = 0;
    // The hidden holder of the item widgets out of sight (made at the first).
    QWidget* m_pParked = nullptr;
    QVector<QPointer<QWidget>> m_vecPlaced;
    bool m_bLayoutPending = false;

    std::unique_ptr<CTableCellEditor> m_pEditor;
    int m_iEditRow = -1;
    int m_iEditColumn = -1;
};

} // namespace QY
