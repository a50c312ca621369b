#pragma once
// The standard ordinary table with alternating row backgrounds: even places
// in "ic_clr_table_background", odd places in
// "ic_clr_table_background_alternate" (the table look), under a cell's own
// background key. Everything else is CStandardTable's.
//
// What its users rely on, from the ordinary table (BaseNormalTable.h):
// - clearColumns() also drops the rows, so that a new load starts at row 0;
// - clear(), clearColumns() and a shrinking setRowCount() delete the item
//   widgets (setItemWidget), as QTableWidget does: a holder of such a widget
//   forgets it before those calls;
// - a write to an absent row or column does nothing.
// The operations the T-board grid calls are those of the ordinary table and
// of the shared base: onLockColume, setItemWidget, setItemBackgroundColorKey,
// the statistics row (setStatText, setStatInfoText, setStatTextFontKey;
// shown with flag 0x8), setSplitLine (drawn with flag 0x800), setItemHeight,
// setHeaderHeight, header()->numberButtonWidth() (the row-number column of
// flag 0x1), horizontalScrollBar(), verticalScrollBar() and
// IBaseTable::updateUi.

#include "compositewidget/StandardTable.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT COddEvenRowTable : public CStandardTable
{
    Q_OBJECT
public:
    COddEvenRowTable(int id = 0, QWidget* parent = nullptr, int menuFlags = MenuAll);
    ~COddEvenRowTable() override;

    // Whether the table can place and scroll to its rows: it is shown and its
    // row view exists. Centring on a row asks this first.
    bool isTableReady() const;
};

} // namespace QY
