#pragma once
// Shared types of the high-performance table framework.

#include <QColor>
#include <QFlags>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace QY {

class IBaseHpfTableData;

// Alignment bits of a cell text, Qt's values (129 left, 132 centred, 130
// right, each vertically centred).
enum EAlign {
    AlignLeft = 0x1,
    AlignRight = 0x2,
    AlignHCenter = 0x4,
    AlignTop = 0x20,
    AlignBottom = 0x40,
    AlignVCenter = 0x80,
    AlignCenter = AlignHCenter | AlignVCenter,
};
using CAlignFlags = QFlags<EAlign>;
// A row's answer when it has no alignment of its own for a cell.
inline CAlignFlags noAlign()
{
    return CAlignFlags(QFlag(-1));
}

// What a column's statistic computes over the shown rows.
enum EHpfTableStatType {
    HpfStatSum = 0,
    HpfStatAverage = 1,
    HpfStatMax = 2,
    HpfStatMin = 3,
    HpfStatCount = 4,
};

// How a column filter matches a row's filter text: equal to one of the
// texts; containing one of them (ignoring case); or, for the row's range
// filter text read as a number, inside one of the ranges "low~high" (either
// bound may be left out).
enum EFilterType {
    FilterEqual = 0,
    FilterContain = 1,
    FilterRange = 2,
};
using HpfFilter = QPair<EFilterType, QSet<QString>>;

// Entries of a standard table's context menu, as bits of its menu flags.
enum EBaseTableMenuFlag {
    MenuCopyCell = 0x1,
    MenuCopyRow = 0x2,
    MenuCopyAll = 0x4,
    MenuFitColumns = 0x8,
    MenuColumnList = 0x10,
    MenuResetSort = 0x20,
    MenuClearFilter = 0x40,
    MenuAll = 0xFF,
};
using CBaseTableMenuFlags = QFlags<EBaseTableMenuFlag>;
// The id a menu entry reports (a of EventTableMenuAction): its bit's index.
enum EBaseTableMenuAction {
    MenuActionCopyCell = 0,
    MenuActionCopyRow = 1,
    MenuActionCopyAll = 2,
    MenuActionFitColumns = 3,
    MenuActionColumnList = 4,
    MenuActionResetSort = 5,
    MenuActionClearFilter = 6,
};

// Behaviour bits of a table's flag word.
enum EBaseTableFlag {
    TableFlagHeaderSort = 0x1,      // a header click sorts by the column
    TableFlagStatRow = 0x2,         // the statistics row under the rows
    TableFlagMovableColumns = 0x4,  // columns can be dragged to another place
    TableFlagColumnFilter = 0x8,    // columns offer their filter
    TableFlagRowSelect = 0x10,      // a click selects the row
    TableFlagStat1Refresh = 0x20000000, // a pull refreshes the statistics row's first text
};
constexpr int kDefaultTableFlags =
    TableFlagHeaderSort | TableFlagStatRow | TableFlagMovableColumns | TableFlagColumnFilter | TableFlagRowSelect;

// A host-supplied cell: its value and its colour (from the UI resources;
// null for the table's default).
struct HpfExtraData {
    QVariant m_varValue;
    const QColor* m_pColor = nullptr;
};

using HpfRowPtr = boost::shared_ptr<IBaseHpfTableData>;
using HpfStatPredicate = boost::function<bool(const boost::shared_ptr<IBaseHpfTableData>&)>;

} // namespace QY

Q_DECLARE_OPERATORS_FOR_FLAGS(QY::CAlignFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(QY::CBaseTableMenuFlags)
