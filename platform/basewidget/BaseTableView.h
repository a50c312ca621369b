#pragma once
// What every table widget of the base widget library shares, whatever holds
// its rows (CBaseHighPerformanceTable over a model of the framework,
// CBaseNormalTable over cells of its own):
// - a Qt table view that asks only for the cells it paints, under the
//   themed header (CBaseTableHeaderView) and over the statistics row
//   (CBaseTableStatRow), in the table look of BaseTableLook.h, fetched again
//   on a theme or scale switch, with a one-pixel frame;
// - the flag word (EBaseTableFlag): the same bits on every table;
// - the columns by column id (index = the place from the left): header
//   texts set at the table, widths (kept for hidden columns), visibility,
//   the column list of the menu, the default alignment, the bold font, the
//   filter switch, the statistics row's looks, minimum widths, and the
//   fitting of widths to the texts;
// - column delegates (owned), painted over their cells and handed the mouse
//   with the key of the row under it;
// - the column filters chosen at the table, and the filter pop-up that the
//   header button of a filterable column opens (TableFlagColumnFilter);
// - the context menu of the standard tables: its entries are the bits of
//   the menu flags (EBaseTableMenuFlag, none unless a standard table sets
//   them); a right click opens it while TableFlagContextMenu is set.
//
// Rows are named here by their place in the view ("visual rows"); each table
// says how its own operations name them.
//
// Events, with a = the table's id: EventRowHovered (43, b = the row's event
// value: the framework table's visual row, the ordinary table's row id)
// when the pointer comes over another row, also over an item widget;
// EventTableEvent16 (16, b likewise) on a press on a row. The table raises
// both to its own handleEvent first and delivers them to its parent only
// when that answers false. EventTableMenuAction (50, a = the entry's id
// EBaseTableMenuAction, b = the visual row the menu was opened on) after an
// entry's work. The table consumes EventColumnRepaint (58) from its
// delegates and EventScrollBarMoved (15) from its own scroll bars
// (CStandScrollBar ids 0 vertical, 1 horizontal). A receiver may delete the
// table: it stops at once.

#include "basewidget/BaseTable.h"
#include "basewidget/BaseWidget.h"
#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <string>

class QMenu;
class QMouseEvent;
class QScrollBar;
class QTableView;

namespace QY {

class CBaseTableCellPainter;
class CBaseTableColumnFilterWidget;
class CBaseTableColumnWidgetDelegate;
class CBaseTableHeaderView;
class CBaseTableItemView;
class CBaseTableStatRow;
class CTableCellFlash;

class WNPLATFORM_EXPORT CBaseTableView : public CBaseWidget, public IBaseTable
{
    Q_OBJECT
public:
    CBaseTableView(int id, QWidget* parent, CBaseTableMenuFlags menuFlags);
    ~CBaseTableView() override;

    int id() const override { return m_iId; }
    int flag() const override { return m_iFlags; }
    // EBaseTableFlag bits; the table applies them at once.
    void setFlag(int flags) override;

    // Rows as the view shows them.
    virtual int rowCount() const = 0;
    // The text a cell of a visual row shows; "" outside the rows.
    virtual QString cellText(int row, int column) const = 0;
    // The text of the cell of the row with this key; "" for an unknown key.
    virtual QString cellText(const std::string& key, int column) const = 0;
    // The key of a visual row as the delegates know it; "" outside the rows.
    virtual std::string rowKeyAt(int row) const = 0;
    // Calls fn with the key of a visual row ("" outside the rows) while the
    // delegates are handed that row; a table may keep the row in hand
    // meanwhile, so that their cellText(key) needs no look up by key.
    virtual void withRowOfDelegates(int row, const std::function<void(const std::string& key)>& fn) const;
    // What a cell shows: the text of the column's delegate where it draws
    // its own (getText), else cellText. Copies and width fitting read it.
    QString shownText(int row, int column) const;

    // Columns.
    int columnCount() const override;
    int columnID(int index) const override;
    // The place of a column from the left; -1 for none.
    int columnIndex(int column) const;
    QList<int> columnOrder() const;
    void setColumnOrder(const QList<int>& columns) override;
    // The text set at the table, else the table's own default.
    QString columnHeader(int column) const override;
    void setColumnHeader(int column, const QString& text) override;
    void setColumnWidth(int column, int width) override;
    int columnWidth(int column) const override;
    void setColumnVisible(int column, bool bVisible) override;
    bool columnVisible(int column) const override;
    void setColListVisible(int column, bool bVisible) override;
    bool colListVisible(int column) const override;
    // Qt alignment bits for the column's cells (a cell's or row's own wins).
    void setItemTextAlignment(int column, int alignment, bool bUpdate = true);
    int itemTextAlignment(int column) const;
    void setColumnBoldFont(int column, bool bBold);
    bool columnBoldFont(int column) const;
    // A column offers its filter only while TableFlagColumnFilter is set.
    void setColumnFilterable(int column, bool bFilterable) override;
    bool columnFilterable(int column) const override;
    // The statistics row's look per column: Qt alignment bits, a colour key
    // (empty for the row's own), bold.
    void setStatTextAlignment(int column, int alignment, bool bUpdate = true);
    int statTextAlignment(int column) const;
    void setStatColorKey(int column, const QString& key);
    QString statColorKey(int column) const;
    void setStatColumnBoldFont(int column, bool bBold);
    // The delegate of a column (owned; a null removes and deletes it).
    void setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* pDelegate);
    CBaseTableColumnWidgetDelegate* columnDelegate(int column) const;
    // Moves the column at place from to place to (places from the left).
    void moveColumn(int from, int to);
    // Locks the columns: the user can neither drag them to another place nor
    // change their widths (the host still can).
    void onLockColume(bool bLock);
    bool isColumnLocked() const { return m_bColumnsLocked; }
    // Fits the widths to the header and the rows in sight (or the first rows
    // when none is in sight), to the delegates' widths and the minimums.
    void adjustVisibleRowsColumnWidth() override;
    // The same over the first thousand shown rows.
    void adjustColumnWidth() override;

    // The statistics row: its texts per column; its first shown cell shows
    // the first text when one is set, in the first text's colour key.
    QString statText(int column) const;
    void setStat1Text(const QString& text) override;
    QString stat1Text() const;
    // Empty: the statistics row's own text colour.
    void setStat1Color(const QString& key) override;
    QString stat1ColorKey() const;
    bool isStatRowShown() const;

    // Column filters chosen at the table: an empty set drops the column's
    // filter. The table stores the choice, then applies its filters again
    // (filterColumn).
    void onFilterTrigger(int column, int kind, QSet<QString>& texts) override;
    QMap<int, HpfFilter> columnFilters() const { return m_mapColumnFilters; }
    // The filter pop-up; null while TableFlagColumnFilter is clear.
    CBaseTableColumnFilterWidget* filterWidget();

    // Drops the header texts set at the table: the table's own show.
    void switchColumnHeader() override;

    // The context menu for a visual row (-1 below the rows) and a column, as
    // the menu flags give it (the caller owns it); each action's data is its
    // entry id, and the column list's actions carry their column in the
    // property "column".
    QMenu* createContextMenu(int row, int column);
    // Does an entry's work and raises its event; for the column list, column
    // is the column shown or hidden.
    void triggerMenuAction(int action, int row, int column);
    CBaseTableMenuFlags menuFlags() const { return m_menuFlags; }
    void setMenuFlags(CBaseTableMenuFlags flags) { m_menuFlags = flags; }

    QTableView* tableView() const;
    CBaseTableHeaderView* header() const { return m_pHeader; }
    QScrollBar* horizontalScrollBar() const;
    QScrollBar* verticalScrollBar() const;
    // The visual row under the pointer, -1 for none.
    int hoveredRow() const { return m_iHoverRow; }

    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void themeChanged() override;
    void scaleChanged() override;

protected:
    // What a table supplies beside its rows.
    // The header of a column without a text set at the table.
    virtual QString defaultColumnHeader(int column) const;
    // The alignment of a column without one set (left, vertically centred).
    virtual int defaultTextAlignment(int column) const;
    // b of EventRowHovered and EventTableEvent16 for a visual row.
    virtual int rowEventValue(int row) const;
    // Fills the statistics row and shows it when TableFlagStatRow is set and
    // it has a text (the base: shows what was set).
    virtual void updateStatRow();
    // Whether a header click sorts by the column (with TableFlagHeaderSort).
    virtual bool columnSortable(int column) const;
    // The order of the first sort by a column (0 ascending).
    virtual int firstSortOrder(int column) const;
    // The texts the filter pop-up offers for a column: the distinct non-empty
    // texts of the column's cells, also of rows the filters hide (the base:
    // of the shown rows), in row order.
    virtual QList<QString> filterValues(int column) const;
    // Appends text to values unless empty or already there (seen holds them).
    static void addFilterValue(QList<QString>& values, QSet<QString>& seen, const QString& text);
    // Opens the filter pop-up for a column under the header section rect (in
    // global coordinates), in contains mode, with the column's filter
    // ticked; a confirmed choice comes back as onFilterTrigger. Nothing
    // without the flag or for a column that is not filterable.
    virtual void showFilterMenu(int column, QRect rect);
    // A right press over a visual row (-1 below the rows): the context menu.
    virtual void onContextMenu(int row, int column, const QPoint& globalPos);
    // The look after a theme or scale switch (and at construction).
    virtual void applyLook();

    // Raises one of the table's own events (a = the table's id): to its own
    // handleEvent first, then, unless consumed, upward. False when the table
    // is gone.
    bool raiseTableEvent(int id, int b, const QString& text = QString(), void* data = nullptr);
    // Forgets what the table kept per column (the columns were rebuilt):
    // header texts, visibility, column list, alignment, bold, filter
    // switches and stored filters, statistics looks, minimum widths, flashes
    // and the layout's values.
    void resetColumnState();
    // The view's columns started afresh: hides the hidden columns again (the
    // widths they had are gone).
    void applyColumnVisibility();
    void setCellPainter(CBaseTableCellPainter* pPainter);
    CBaseTableItemView* itemView() const { return m_pView; }
    CTableCellFlash* flash() const { return m_pFlash; }
    CBaseTableStatRow* statRow() const { return m_pStatRow; }
    // A cell of a visual row in viewport coordinates; null outside the rows.
    QRect cellRect(int row, int column) const;
    int selectedVisualRow() const;
    void selectVisualRow(int row);
    void fitWidths(int firstRow, int lastRow);
    // The first and last visual rows in sight (-1, -1 without rows).
    QPair<int, int> rowsInSight() const;
    // The pointer is over a visual row now (-1: over none): tints it with
    // TableFlagHoverRow and raises EventRowHovered when the row changed.
    void hoverRow(int row);

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QMap<int, HpfFilter> m_mapColumnFilters;

private:
    void applyFlags();
    void onHeaderClicked(int column);
    void forwardMouse(QMouseEvent* event, int type);

    int m_iId;
    int m_iFlags = kDefaultTableFlags;
    CBaseTableMenuFlags m_menuFlags;
    CBaseTableItemView* m_pView = nullptr;
    CBaseTableHeaderView* m_pHeader = nullptr;
    CBaseTableCellPainter* m_pPainter = nullptr;
    CBaseTableStatRow* m_pStatRow = nullptr;
    CTableCellFlash* m_pFlash = nullptr;
    QPointer<CBaseTableColumnFilterWidget> m_pFilterWidget;

    QMap<int, QString> m_mapHeaders;
    QMap<int, int> m_mapAlignments;
    QSet<int> m_setBold;
    QSet<int> m_setHidden;
    // Widths of hidden columns, for when they show again.
    QMap<int, int> m_mapHiddenWidths;
    QSet<int> m_setColListHidden;
    QSet<int> m_setFilterable;
    QMap<int, CBaseTableColumnWidgetDelegate*> m_mapDelegates;

    int m_iHoverRow = -1;
    int m_iPressColumn = -1;
    bool m_bColumnsLocked = false;
};

} // namespace QY
