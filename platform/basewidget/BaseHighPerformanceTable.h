#pragma once
// The high-performance table of the base widget library: a Qt table view
// over a model of the framework (IBaseHpfTableModel, not owned), showing the
// rows the model had at the last pull.
//
// A pull (updateTable) happens only when the model reports a change
// (tryUpdated): the table then takes the model's shown rows as one list,
// keeps the selected row by key, and works out the statistics row. The view
// paints only the rows in sight. While shown, the table pulls on its own at
// its refresh interval (100 ms; 0 stops it), so rows a worker adds appear
// without the host asking.
//
// Columns are the model's column ids; the table keeps per column its header
// text (the model's unless set), width, place, visibility, alignment, bold
// font, filter switch, statistics alignment and delegate. A header click
// sorts (order 0 ascending, then toggling). Events to the parent: row hovered
// (43, b = row), row clicked (16), columns rebuilt (34); the table takes
// EventColumnRepaint (58) from its delegates.
//
// Colours: the palette of the widget for now (row backgrounds, text, the
// statistics row); a model's or a row's colours win where they give one.

#include "basewidget/HpfTableTypes.h"
#include "uievent/EventDeliverer.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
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
class CHpfCellPainter;
class CHpfItemModel;
class CHpfStatRow;
class IBaseHpfTableModel;

class WNPLATFORM_EXPORT CBaseHighPerformanceTable : public QWidget, public CEventDeliverer
{
    Q_OBJECT
public:
    explicit CBaseHighPerformanceTable(int id, QWidget* parent = nullptr);
    ~CBaseHighPerformanceTable() override;

    int id() const { return m_iId; }
    int flag() const { return m_iFlags; }
    // EBaseTableFlag bits.
    void setFlag(int flags);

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
    int columnCount() const;
    int columnID(int index) const;
    QList<int> columnOrder() const;
    // Puts the listed columns first, in that order; unknown ids are skipped.
    void setColumnOrder(const QList<int>& columns);
    QString columnHeader(int column) const;
    void setColumnHeader(int column, const QString& text);
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setColumnVisible(int column, bool bVisible);
    bool columnVisible(int column) const;
    // Whether the column is listed in the menu's column list.
    void setColListVisible(int column, bool bVisible);
    bool colListVisible(int column) const;
    // Qt alignment bits for the column's cells (a row's own alignment wins).
    void setItemTextAlignment(int column, int alignment, bool bUpdate = true);
    int itemTextAlignment(int column) const;
    void setColumnBoldFont(int column, bool bBold);
    bool columnBoldFont(int column) const;
    void setColumnFilterable(int column, bool bFilterable);
    bool columnFilterable(int column) const;
    void setStatTextAlignment(int column, int alignment);
    int statTextAlignment(int column) const;
    // The delegate of a column (owned; a null removes and deletes it).
    void setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* pDelegate);
    CBaseTableColumnWidgetDelegate* columnDelegate(int column) const;
    // Fits the widths to the header and the rows in sight (or the first rows
    // when none is in sight), to the delegates' widths and the minimums.
    void adjustVisibleRowsColumnWidth();
    // The same over the first thousand shown rows.
    void adjustColumnWidth();

    // Rows as the view shows them (since the last pull).
    int rowCount() const;
    HpfRowPtr rowAt(int row) const;
    // The shown row of a key, -1 for none.
    int rowOfKey(const std::string& key) const;
    QString cellText(int row, int column) const;
    // The display text of a key's cell from the model's row of that key.
    QString cellText(const std::string& key, int column) const;
    int selectedRow() const;
    void selectRow(int row);

    // Sorts the model and pulls.
    void sortByColumn(int column, int order);

    // The statistics row: the model's text per column as of the last pull;
    // its first shown cell shows the first text when one is set.
    QString statText(int column) const;
    void setStat1Text(const QString& text);
    QString stat1Text() const { return m_strStat1Text; }
    // The resource key of the first text's colour (drawn with the palette
    // until the resource store is linked in).
    void setStat1Color(const QString& key);
    QString stat1ColorKey() const { return m_strStat1ColorKey; }
    bool isStatRowShown() const;

    // Column filters chosen at the table: stored, then handed to the model.
    virtual void onFilterTrigger(int column, int kind, QSet<QString>& texts);
    // Hands the stored filters to the model again and pulls.
    virtual void filterColumn();
    // Drops the stored filters (the model's own filters are the model's).
    virtual void clearFilter();
    QMap<int, HpfFilter> columnFilters() const { return m_mapColumnFilters; }

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    QTableView* tableView() const { return m_pView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right press over the rows (row -1 below them); the standard table
    // opens its menu.
    virtual void onContextMenu(int row, int column, const QPoint& globalPos);
    // Takes the model's shown rows whatever the updated flag says.
    void pullModel();

    // Minimum widths by column id, honoured by the width fitting.
    QMap<int, int> m_mapMinColumnWidth;

private:
    friend class CHpfItemModel;
    friend class CHpfCellPainter;
    friend class CHpfStatRow;

    void applyFlags();
    void applyColumnSettings();
    void onHeaderClicked(int column);
    void fitWidths(int firstRow, int lastRow);
    void forwardMouse(QMouseEvent* event, int type);
    QRect cellRect(int row, int column) const;
    void updateStatRow();

    int m_iId;
    int m_iFlags = kDefaultTableFlags;
    IBaseHpfTableModel* m_pModel = nullptr;
    QTableView* m_pView = nullptr;
    CHpfItemModel* m_pItemModel = nullptr;
    CHpfCellPainter* m_pPainter = nullptr;
    CHpfStatRow* m_pStatRow = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    int m_iColumnCount = 0;

    QMap<int, QString> m_mapHeaders;
    QMap<int, int> m_mapAlignments;
    QSet<int> m_setBold;
    QSet<int> m_setHidden;
    QSet<int> m_setColListHidden;
    QSet<int> m_setFilterable;
    QMap<int, int> m_mapStatAlignments;
    QMap<int, CBaseTableColumnWidgetDelegate*> m_mapDelegates;
    QMap<int, HpfFilter> m_mapColumnFilters;
    QVector<QString> m_vecStatTexts;
    QString m_strStat1Text;
    QString m_strStat1ColorKey;

    int m_iHoverRow = -1;
    int m_iPressColumn = -1;
};

} // namespace QY
