#pragma once
// What every table of the base widget library is, whatever holds its rows:
// columns by column id (index = the place from the left), headers, widths,
// visibility, the column list of the menu, the sort, column filters, the
// statistics row's first text, and the saved layout (BaseTableSetting.h)
// built on those. The framework table (CBaseHighPerformanceTable) and the
// ordinary tables implement the column operations; the layout is worked out
// here once for all of them.

#include "basewidget/BaseTableSetting.h"
#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace QY {

class WNPLATFORM_EXPORT IBaseTable
{
public:
    IBaseTable();
    virtual ~IBaseTable();
    IBaseTable(const IBaseTable&) = delete;
    IBaseTable& operator=(const IBaseTable&) = delete;

    virtual int id() const = 0;
    // EBaseTableFlag bits.
    virtual int flag() const = 0;
    virtual void setFlag(int flags) = 0;

    // Columns.
    virtual int columnCount() const = 0;
    // The column id at a place; -1 outside the columns.
    virtual int columnID(int index) const = 0;
    // Puts the listed columns first, in that order; unknown ids are skipped.
    virtual void setColumnOrder(const QList<int>& columns) = 0;
    virtual QString columnHeader(int column) const = 0;
    virtual void setColumnHeader(int column, const QString& text) = 0;
    // The width a column has, or has when shown again if it is hidden.
    virtual int columnWidth(int column) const = 0;
    virtual void setColumnWidth(int column, int width) = 0;
    virtual bool columnVisible(int column) const = 0;
    virtual void setColumnVisible(int column, bool bVisible) = 0;
    // Whether the column is offered in the menu's column list.
    virtual bool colListVisible(int column) const = 0;
    virtual void setColListVisible(int column, bool bVisible) = 0;
    virtual void adjustColumnWidth() = 0;
    virtual void adjustVisibleRowsColumnWidth() = 0;

    // Sort: column -1 for none, order 0 ascending.
    virtual int sortColumn() const = 0;
    virtual int sortOrder() const = 0;
    virtual void sortByColumn(int column, int order) = 0;

    // Column filters chosen at the table.
    virtual bool columnFilterable(int column) const = 0;
    virtual void setColumnFilterable(int column, bool bFilterable) = 0;
    virtual void onFilterTrigger(int column, int kind, QSet<QString>& texts) = 0;
    virtual void filterColumn() = 0;
    virtual void clearFilter() = 0;

    // The statistics row's first text and its colour key.
    virtual void setStat1Text(const QString& text) = 0;
    virtual void setStat1Color(const QString& key) = 0;

    // Shows what the rows' source says again: headers, statistics, cells.
    virtual void updateUiData() = 0;
    // The same, as the tables' owners call it.
    void updateUi() { updateUiData(); }
    // Headers back to the source's own texts.
    virtual void switchColumnHeader() = 0;

    // The layout: part 0 as the columns stand (in order, with hidden columns,
    // their widths when shown, the host's values and the headers) and the
    // sort; part 1 the default layout given to setTableSetting, or part 0
    // again when none was given.
    virtual CBaseTableSettingParam getTableSetting();
    // Keeps part 1 as the default (when it names columns) and applies part 0:
    // the named columns first in their order, then the others as they were;
    // visibility (except for columns off the column list), widths above 0;
    // the sort when its column exists (a layout without a sort leaves the
    // sort as it is). References of columns the table does not have are
    // skipped, and a column named twice counts once. An empty part 0 changes
    // nothing.
    virtual void setTableSetting(const CBaseTableSettingParam& setting);
    // Applies the default layout kept by setTableSetting; false without one.
    bool restoreDefaultSetting();

protected:
    // Minimum widths by column id, honoured by the width fitting.
    QMap<int, int> m_mapMinColumnWidth;

    // Forgets what the layout kept per column (the columns were rebuilt).
    void resetLayoutColumns();

private:
    void applyLayout(const CBaseTableFrameSetting& frame, const QList<CBaseTableColumnSetting>& columns);

    CBaseTableFrameSetting m_defaultFrame;
    QList<CBaseTableColumnSetting> m_lstDefaultColumns;
    QMap<int, int> m_mapUserData;
};

} // namespace QY
