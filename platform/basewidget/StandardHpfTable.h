#pragma once
// The standard high-performance table: the base table with its context
// menu (BaseTableView.h). The menu flags (EBaseTableMenuFlag) pick the
// entries; choosing one does its work (copy a cell, a row or every shown row
// to the clipboard, fit the column widths, show or hide a column, drop the
// sort, drop the table's filters), then raises EventTableMenuAction with a =
// the entry's id (EBaseTableMenuAction) and b = the row the menu was opened
// on.

#include "basewidget/BaseHighPerformanceTable.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CStandardHpfTable : public CBaseHighPerformanceTable
{
    Q_OBJECT
public:
    CStandardHpfTable(int id, QWidget* parent = nullptr, int menuFlags = MenuAll);
    ~CStandardHpfTable() override;
};

} // namespace QY
