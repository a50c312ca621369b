#pragma once
// The saved layout of a table of the base widget library (the framework
// table and the ordinary tables alike): which columns show, in which order,
// how wide, and the sort.
//
// A layout has two parts, each a frame setting and a list of column
// settings. Part 0 is the layout the table applies (setTableSetting) and
// hands out as it stands (getTableSetting). Part 1 is the table's default
// layout: the table keeps what it was given there and hands it back, and
// restoreDefaultSetting() applies it, so that a host can offer "back to the
// default" without a layout of its own. A layout taken from a table that
// never got a default carries the current layout in both parts.
//
// A column setting names its column by a column reference: a column id as
// the table knows it (a record table swaps in field ids on the way out and
// back). The list order is the column order.
//
// toConfigStr() / loadConfigStr() give the text form a host stores (JSON);
// a text that is not a layout of this form leaves the setting unchanged.

#include "utils/WnPlatformExport.h"

#include <QList>
#include <QString>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnSetting
{
public:
    CBaseTableColumnSetting() = default;
    CBaseTableColumnSetting(int column, int hidden, int userData, int width, const QString& header)
        : m_iColumn(column)
        , m_iHidden(hidden)
        , m_iUserData(userData)
        , m_iWidth(width)
        , m_qsHeader(header)
    {
    }

    // The column reference.
    int m_iColumn = -1;
    // Non-zero: the column is hidden. A column the table keeps off its column
    // list is never shown by a layout: its visibility is the table's.
    int m_iHidden = 0;
    // A value the host keeps with the column; the table hands it back as given.
    int m_iUserData = 0;
    // Pixels; 0 or less keeps the column's width.
    int m_iWidth = -1;
    // The header when the layout was taken, for a host that lists the
    // columns of a layout; applying a layout renames no column.
    QString m_qsHeader;

    bool operator==(const CBaseTableColumnSetting& other) const;
    bool operator!=(const CBaseTableColumnSetting& other) const { return !(*this == other); }
};

class WNPLATFORM_EXPORT CBaseTableFrameSetting
{
public:
    // The column reference of the sort column, -1 for none.
    int m_iSortColumn = -1;
    // 0 ascending, 1 descending.
    int m_iSortOrder = 0;

    bool operator==(const CBaseTableFrameSetting& other) const;
    bool operator!=(const CBaseTableFrameSetting& other) const { return !(*this == other); }
};

class WNPLATFORM_EXPORT CBaseTableSettingParam
{
public:
    enum EPart { PartCurrent = 0, PartDefault = 1, PartCount = 2 };

    CBaseTableFrameSetting m_frame[PartCount];
    QList<CBaseTableColumnSetting> m_columns[PartCount];

    // Whether a part names no column (a table leaves its columns as they are).
    bool isEmpty(int part = PartCurrent) const;

    QString toConfigStr() const;
    // False, and the setting unchanged, for a text that is not a layout.
    bool loadConfigStr(const QString& text);

    bool operator==(const CBaseTableSettingParam& other) const;
    bool operator!=(const CBaseTableSettingParam& other) const { return !(*this == other); }
};

} // namespace QY
