#pragma once
// The high-performance table of the base widget library: a Qt table view
// over a model of the framework (IBaseHpfTableModel, not owned), showing the
// rows the model had at the last pull.
//
// updateTable() pulls only when the model reports a change (tryUpdated); the
// pull itself (pullModel) takes the model's shown rows as one list whatever
// the flag says, so a subclass that asks tryUpdated() itself pulls with
// pullModel() (the base's updateTable() would find the flag consumed). A
// pull keeps the selection on its row (by key), works out the statistics
// row and starts the flash of changed cells. The view paints only the rows
// in sight, once per pull, from the rows of the pull: cells, delegates and
// the statistics row all show the same rows while a worker goes on writing.
// While shown, the table pulls on its own at its refresh interval (100 ms;
// 0 stops it), so rows a worker adds appear without the host asking.
//
// Columns are the model's column ids; the table keeps per column its header
// text (the model's unless set), width, place, visibility, alignment, bold
// font, filter switch, statistics alignment and colour, and delegate. When
// setDataModel meets other columns than before (another model, or the same
// model after it built its columns again, told by its columns revision or
// by a column gone or of another header or type; columns added after the
// others change nothing) it drops everything it kept per column except the
// delegates: headers, visibility, column list, alignment, bold, filter
// switches and the stored filters, statistics looks, minimum widths, the
// layout's values, widths and order. A header click sorts (order 0
// ascending, then toggling).
//
// Columns whose model answers columnFlashChange() flash a changed cell: a
// short background of "ic_clr_table_flash_background" (TableCellFlash.h)
// that ends by itself.
//
// Events to the parent: row hovered (43, b = row), row clicked (16), columns
// rebuilt (34); the table takes EventColumnRepaint (58) from its delegates
// and EventScrollBarMoved (15) from its own scroll bars (CStandScrollBar, ids
// 0 vertical and 1 horizontal).
//
// Looks: the table look of BaseTableLook.h (rows, selection, header,
// statistics row with its colour keys, the theme's row and header heights),
// fetched again on a theme or scale switch; a model's or a row's colours win
// where they give one.

#include "basewidget/BaseTable.h"
#include "basewidget/BaseWidget.h"
#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

#include <string>

class QTableView;
class QTimer;
class QMouseEvent;

namespace QY {

class CBaseTableColumnWidgetDelegate;
class CHpfShownRows;
class CBaseTableHeaderView;
class CBaseTableStatRow;
class CHpfCellPainter;
class CHpfItemModel;
class CStandScrollBar;
class CTableCellFlash;
class IBaseHpfTableModel;

class WNPLATFORM_EXPORT CBaseHighPerformanceTable : public CBaseWidget, public IBaseTable
{
    Q_OBJECT
public:
    explicit CBaseHighPerformanceTable(int id, QWidget* parent = nullptr);
    ~CBaseHighPerformanceTable() override;

    int id() const override { return m_iId; }
    int flag() const override { return m_iFlags; }
    // EBaseTableFlag bits.
    void setFlag(int flags) override;

    // The model shown (not owned; it must outlive the table or be replaced
    // first). The table pulls it at once.
    virtual void setDataModel(IBaseHpfTableModel* pModel);
    IBaseHpfTableModel* getModel() const { return m_pModel; }
    // Pulls the model when it reports a change since the last pull.
    virtual void updateTable();
    // Drops the model's rows and shows the empty table.
    virtual void clear();
    void setRefreshInterval(int msec);
    int refreshInterval() const;

    // Columns, by column id; index is the place from the left.
    int columnCount() const override;
    int columnID(int index) const override;
    QList<int> columnOrder() const;
    void setColumnOrder(const QList<int>& columns) override;
    QString columnHeader(int column) const override;
    void setColumnHeader(int column, const QString& text) override;
    void setColumnWidth(int column, int width) override;
    int columnWidth(int column) const override;
    void setColumnVisible(int column, bool bVisible) override;
    bool columnVisible(int column) const override;
    void setColListVisible(int column, bool bVisible) override;
    bool colListVisible(int column) const override;
    // Qt alignment bits for the column's cells (a row's own alignment wins).
    void setItemTextAlignment(int column, int alignment, bool bUpdate = true);
    int itemTextAlignment(int column) const;
    void setColumnBoldFont(int column, bool bBold);
    bool columnBoldFont(int column) const;
    void setColumnFilterable(int column, bool bFilterable) override;
    bool columnFilterable(int column) const override;
    void setStatTextAlignment(int column, int alignment);
    int statTextAlignment(int column) const;
    // The colour key of a column's statistics text; empty for the row's own.
    void setStatColorKey(int column, const QString& key);
    QString statColorKey(int column) const;
    // The delegate of a column (owned; a null removes and deletes it).
    void setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* pDelegate);
    CBaseTableColumnWidgetDelegate* columnDelegate(int column) const;
    // Fits the widths to the header and the rows in sight (or the first rows
    // when none is in sight), to the delegates' widths and the minimums.
    void adjustVisibleRowsColumnWidth() override;
    // The same over the first thousand shown rows.
    void adjustColumnWidth() override;

    // Rows as the view shows them (since the last pull).
    int rowCount() const;
    HpfRowPtr rowAt(int row) const;
    // The shown row of a key, -1 for none.
    int rowOfKey(const std::string& key) const;
    QString cellText(int row, int column) const;
    // The display text of a key's cell, from the row of that key the table
    // shows ("" for a key it does not show).
    QString cellText(const std::string& key, int column) const;
    int selectedRow() const;
    void selectRow(int row);
    // Whether a cell of a shown row is flashing after a change.
    bool isCellFlashing(int row, int column) const;

    // Sorts the model and pulls; the model's sort (-1 without a model).
    void sortByColumn(int column, int order) override;
    int sortColumn() const override;
    int sortOrder() const override;

    // The statistics row: the model's text per column as of the last pull;
    // its first shown cell shows the first text when one is set, in the
    // colour of the first text's key.
    QString statText(int column) const;
    void setStat1Text(const QString& text) override;
    QString stat1Text() const;
    // Empty: the statistics row's own text colour.
    void setStat1Color(const QString& key) override;
    QString stat1ColorKey() const;
    bool isStatRowShown() const;

    // Column filters chosen at the table: stored, then handed to the model.
    void onFilterTrigger(int column, int kind, QSet<QString>& texts) override;
    // Hands the stored filters to the model again and pulls.
    void filterColumn() override;
    // Drops the stored filters (the model's own filters are the model's).
    void clearFilter() override;
    QMap<int, HpfFilter> columnFilters() const { return m_mapColumnFilters; }

    // Headers, statistics and cells from the model again, whatever its
    // updated flag says.
    void updateUiData() override;
    // Drops the header texts set at the table: the model's headers show.
    void switchColumnHeader() override;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void themeChanged() override;
    void scaleChanged() override;

    QTableView* tableView() const { return m_pView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right press over the rows (row -1 below them); the standard table
    // opens its menu.
    virtual void onContextMenu(int row, int column, const QPoint& globalPos);
    // Takes the model's shown rows whatever the updated flag says.
    void pullModel();

private:
    friend class CHpfItemModel;
    friend class CHpfCellPainter;

    // The row a delegate is called for, while it is: its cells need no look
    // up by key.
    class CRowInHand
    {
    public:
        CRowInHand(const CBaseHighPerformanceTable* pTable, IBaseHpfTableData* pRow, const std::string& key);
        ~CRowInHand();
        CRowInHand(const CRowInHand&) = delete;
        CRowInHand& operator=(const CRowInHand&) = delete;

    private:
        QPointer<CBaseHighPerformanceTable> m_pTable;
        IBaseHpfTableData* m_pOldRow;
        const std::string* m_pOldKey;
    };

    // What tells two column sets apart.
    struct STColumnSignature {
        long long revision = 0;
        QVector<QString> headers;
        QVector<int> types;
        // Whether next holds these columns, maybe with more after them.
        bool isExtendedBy(const STColumnSignature& next) const;
    };
    static STColumnSignature columnSignature(IBaseHpfTableModel* pModel);
    // Where a key's row is in a list the model handed out, -1 for none.
    int indexOfKey(const boost::shared_ptr<const CHpfShownRows>& rows, const std::string& key) const;
    // Forgets what the table kept per column (see the header comment).
    void resetColumnState(bool bSameModel);

    void applyFlags();
    void applyLook();
    void applyColumnSettings();
    void onHeaderClicked(int column);
    void fitWidths(int firstRow, int lastRow);
    void forwardMouse(QMouseEvent* event, int type);
    QRect cellRect(int row, int column) const;
    void updateStatRow();
    void trackFlashes();

    int m_iId;
    int m_iFlags = kDefaultTableFlags;
    IBaseHpfTableModel* m_pModel = nullptr;
    STColumnSignature m_columnSignature;
    QTableView* m_pView = nullptr;
    CBaseTableHeaderView* m_pHeader = nullptr;
    CHpfItemModel* m_pItemModel = nullptr;
    CHpfCellPainter* m_pPainter = nullptr;
    CBaseTableStatRow* m_pStatRow = nullptr;
    CTableCellFlash* m_pFlash = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    int m_iColumnCount = 0;
    // The next pull resets the view's columns (another column set).
    bool m_bResetView = false;

    QMap<int, QString> m_mapHeaders;
    QMap<int, int> m_mapAlignments;
    QSet<int> m_setBold;
    QSet<int> m_setHidden;
    // Widths of hidden columns, for when they show again.
    QMap<int, int> m_mapHiddenWidths;
    QSet<int> m_setColListHidden;
    QSet<int> m_setFilterable;
    QMap<int, CBaseTableColumnWidgetDelegate*> m_mapDelegates;
    QMap<int, HpfFilter> m_mapColumnFilters;

    int m_iHoverRow = -1;
    int m_iPressColumn = -1;
    mutable IBaseHpfTableData* m_pRowInHand = nullptr;
    mutable const std::string* m_pKeyInHand = nullptr;
};

} // namespace QY
