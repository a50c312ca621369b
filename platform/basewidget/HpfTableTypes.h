#pragma once
// Shared types of the tables of the base widget library (the framework
// table and the ordinary tables).

#include <QColor>
#include <QFlags>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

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
    // For a widget placed in a cell (setItemWidget): it takes the cell's
    // whole width, height or both; otherwise it keeps its size hint, placed
    // by the other bits.
    AlignFillWidth = 0x1000,
    AlignFillHeight = 0x2000,
    AlignFill = AlignFillWidth | AlignFillHeight,
    // The widget paints every pixel of its area at every paint: while it is
    // shown over the whole cell, the cell paints only its split lines.
    AlignOpaque = 0x4000,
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

// Behaviour bits of a table's flag word, the same on every table of the base
// widget library. The bits that no table here acts on are kept for hosts
// that pass them (a table stores the word as given).
enum EBaseTableFlag {
    TableFlagRowNumber = 0x1,         // the row-number column left of the rows, with its header button
    TableFlagHeaderSort = 0x2,        // a header click sorts by the column
    TableFlagMovableColumns = 0x4,    // columns can be dragged to another place
    TableFlagStatRow = 0x8,           // the statistics row under the rows
    TableFlagRowSelect = 0x10,        // a click selects the row
    TableFlagHoverRow = 0x20,         // the row under the pointer is tinted
    TableFlagColumnFilter = 0x200,    // filterable columns offer the filter pop-up in their header
    TableFlagCellEdit = 0x400,        // editable cells (the record tables' in-place edit)
    TableFlagSplitLine = 0x800,       // the split lines of setSplitLine are drawn
    TableFlagContextMenu = 0x200000,  // a right click opens the table's context menu
    TableFlagStat1Refresh = 0x20000000, // a pull refreshes the statistics row's first text
};
constexpr int kDefaultTableFlags = TableFlagHeaderSort | TableFlagMovableColumns | TableFlagStatRow |
                                   TableFlagRowSelect | TableFlagColumnFilter | TableFlagContextMenu;

// What EventCellEdited points at (valid while the event is handled): the
// edited cell's row key, row (the visual row of a framework table, the row
// id of an ordinary table), column, new text and, in a column of sub-cells,
// the sub-cell (-1 for a whole cell).
struct STCellEdit {
    std::string strKey;
    int iRow = -1;
    int iColumn = -1;
    QString strText;
    int iCell = -1;
};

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
