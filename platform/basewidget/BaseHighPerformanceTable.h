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
// 0 stops it), so rows a worker adds appear without the host asking. Such a
// pull takes many changes in slices, one per turn of the event loop
// (IBaseHpfTableModel::shownRowsInSlices), and shows the list, whole, at a
// turn after the last: no turn both places many changes and paints. Every
// other pull takes all changes and shows them at once.
//
// Columns are the model's column ids; the table keeps per column what every
// table of the library keeps (BaseTableView.h: header text, the model's
// unless set, width, place, visibility, alignment, bold font, filter switch,
// statistics looks, delegate). When setDataModel meets other columns than
// before (another model, or the same model after it built its columns
// again, told by its columns revision or by a column gone or of another
// header or type; columns added after the others change nothing) it drops
// everything it kept per column except the delegates: headers, visibility,
// column list, alignment, bold, filter switches and the stored filters,
// statistics looks, minimum widths, the layout's values, widths and order.
// A header click sorts (order 0 ascending, or descending first when the
// model asks, then toggling).
//
// Columns whose model answers columnFlashChange() flash a changed cell: a
// short background of "ic_clr_table_flash_background" (TableCellFlash.h)
// that ends by itself.
//
// Events to the parent: those of BaseTableView.h (row hovered 43 and row
// clicked 16 with b = the visual row) and columns rebuilt (34).
//
// Looks: the table look of BaseTableLook.h, with alternating rows; a model's
// or a row's colours win where they give one.

#include "basewidget/BaseTableView.h"
#include "utils/WnPlatformExport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVector>

#include <string>

class QTimer;

namespace QY {

class CHpfShownRows;
class CHpfItemModel;
class IBaseHpfTableModel;

class WNPLATFORM_EXPORT CBaseHighPerformanceTable : public CBaseTableView
{
    Q_OBJECT
public:
    explicit CBaseHighPerformanceTable(int id, QWidget* parent = nullptr,
                                       CBaseTableMenuFlags menuFlags = CBaseTableMenuFlags());
    ~CBaseHighPerformanceTable() override;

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

    // Rows as the view shows them (since the last pull).
    int rowCount() const override;
    HpfRowPtr rowAt(int row) const;
    // The shown row of a key, -1 for none.
    int rowOfKey(const std::string& key) const;
    QString cellText(int row, int column) const override;
    // The display text of a key's cell, from the row of that key the table
    // shows ("" for a key it does not show).
    QString cellText(const std::string& key, int column) const override;
    std::string rowKeyAt(int row) const override;
    // Holds the row in hand while fn runs.
    void withRowOfDelegates(int row, const std::function<void(const std::string& key)>& fn) const override;
    int selectedRow() const { return selectedVisualRow(); }
    void selectRow(int row) { selectVisualRow(row); }
    // Whether a cell of a shown row is flashing after a change.
    bool isCellFlashing(int row, int column) const;

    // Sorts the model and pulls; the model's sort (-1 without a model).
    void sortByColumn(int column, int order) override;
    int sortColumn() const override;
    int sortOrder() const override;

    // Column filters chosen at the table: stored, then handed to the model.
    void onFilterTrigger(int column, int kind, QSet<QString>& texts) override;
    // Hands the stored filters to the model again and pulls.
    void filterColumn() override;
    // Drops the stored filters (the model's own filters are the model's).
    void clearFilter() override;

    // Headers, statistics and cells from the model again, whatever its
    // updated flag says.
    void updateUiData() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Takes the model's shown rows whatever the updated flag says.
    void pullModel();
    // Whether a timed pull holds rows it has not shown yet.
    bool holdsPulledRows() const { return m_pHeldRows != nullptr; }

    QString defaultColumnHeader(int column) const override;
    // Numbers right, other types left.
    int defaultTextAlignment(int column) const override;
    // The model's statistics texts as of the last pull.
    void updateStatRow() override;
    int firstSortOrder(int column) const override;
    // The display texts of every row of the model, in the model's own order.
    QList<QString> filterValues(int column) const override;

private:
    friend class CHpfItemModel;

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

    void trackFlashes();
    // The pull of the refresh interval, and of the slices after it.
    void timedPull();

    IBaseHpfTableModel* m_pModel = nullptr;
    STColumnSignature m_columnSignature;
    CHpfItemModel* m_pItemModel = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    // The next slice of a timed pull, or its showing, at the next turn of
    // the event loop.
    QTimer* m_pSliceTimer = nullptr;
    bool m_bPullInSlices = false;
    // The list a timed pull holds, not shown yet, since when, and whether
    // changes wait after it.
    boost::shared_ptr<const CHpfShownRows> m_pHeldRows;
    QElapsedTimer m_holding;
    bool m_bHeldMore = false;
    // The next pull resets the view's columns (another column set).
    bool m_bResetView = false;
    mutable IBaseHpfTableData* m_pRowInHand = nullptr;
    mutable const std::string* m_pKeyInHand = nullptr;
};

} // namespace QY
