/*
 * Translates between a table's live columns and a saved layout, working through the column
 * operations that subclasses implement. Reading a layout walks the columns by place; setting one
 * and restoring the default both end in applyLayout. User values and the default layout are kept
 * here, since the column operations have no place for them, and resetLayoutColumns drops both.
 */
#include "basewidget/BaseTable.h"

namespace QY {

IBaseTable::IBaseTable() = default;

IBaseTable::~IBaseTable() = default;

CBaseTableSettingParam IBaseTable::getTableSetting()
{
    CBaseTableSettingParam setting;
    CBaseTableFrameSetting& frame = setting.m_frame[CBaseTableSettingParam::PartCurrent];
    frame.m_iSortColumn = sortColumn();
    // Without a sort column the order is stored as 0, whatever sortOrder() returns.
    frame.m_iSortOrder = frame.m_iSortColumn >= 0 ? sortOrder() : 0;
    QList<CBaseTableColumnSetting>& columns = setting.m_columns[CBaseTableSettingParam::PartCurrent];
    const int count = columnCount();
    columns.reserve(count);
    for (int place = 0; place < count; ++place) {
        const int column = columnID(place);
        // The layout stores a hidden flag, so visibility is inverted; a column that no layout has
        // given a user value gets 0.
        columns.append(CBaseTableColumnSetting(column, columnVisible(column) ? 0 : 1, m_mapUserData.value(column, 0),
                                               columnWidth(column), columnHeader(column)));
    }
    if (m_lstDefaultColumns.isEmpty()) {
        setting.m_frame[CBaseTableSettingParam::PartDefault] = frame;
        setting.m_columns[CBaseTableSettingParam::PartDefault] = columns;
    } else {
        setting.m_frame[CBaseTableSettingParam::PartDefault] = m_defaultFrame;
        setting.m_columns[CBaseTableSettingParam::PartDefault] = m_lstDefaultColumns;
    }
    return setting;
}

void IBaseTable::setTableSetting(const CBaseTableSettingParam& setting)
{
    // An empty default part leaves the earlier default in place, so a current layout can be
    // applied alone.
    if (!setting.isEmpty(CBaseTableSettingParam::PartDefault)) {
        m_defaultFrame = setting.m_frame[CBaseTableSettingParam::PartDefault];
        m_lstDefaultColumns = setting.m_columns[CBaseTableSettingParam::PartDefault];
    }
    applyLayout(setting.m_frame[CBaseTableSettingParam::PartCurrent],
                setting.m_columns[CBaseTableSettingParam::PartCurrent]);
}

bool IBaseTable::restoreDefaultSetting()
{
    if (m_lstDefaultColumns.isEmpty())
        return false;
    // Applying may call back into a subclass; work on copies.
    const CBaseTableFrameSetting frame = m_defaultFrame;
    const QList<CBaseTableColumnSetting> columns = m_lstDefaultColumns;
    applyLayout(frame, columns);
    return true;
}

void IBaseTable::resetLayoutColumns()
{
    // User values are keyed by column id, so after a rebuild they would attach to different
    // columns.
    m_mapUserData.clear();
    m_defaultFrame = CBaseTableFrameSetting();
    m_lstDefaultColumns.clear();
}

void IBaseTable::applyLayout(const CBaseTableFrameSetting& frame, const QList<CBaseTableColumnSetting>& columns)
{
    if (columns.isEmpty())
        return;
    const int count = columnCount();
    QList<int> order;
    QSet<int> seen;
    for (const CBaseTableColumnSetting& entry : columns) {
        const int column = entry.m_iColumn;
        // Ids must lie in 0 to count - 1. With 4 columns, entries 2, 7, 2, 0 give the order 2, 0;
        // the second 2 is skipped whole, so the first one's width and user value stand.
        if (column < 0 || column >= count || seen.contains(column))
            continue;
        seen.insert(column);
        order << column;
        if (colListVisible(column))
            setColumnVisible(column, entry.m_iHidden == 0);
        if (entry.m_iWidth > 0)
            setColumnWidth(column, entry.m_iWidth);
        m_mapUserData[column] = entry.m_iUserData;
    }
    setColumnOrder(order);
    // Any order other than 0 is passed on as 1.
    if (frame.m_iSortColumn >= 0 && frame.m_iSortColumn < count)
        sortByColumn(frame.m_iSortColumn, frame.m_iSortOrder == 0 ? 0 : 1);
}

} // namespace QY
