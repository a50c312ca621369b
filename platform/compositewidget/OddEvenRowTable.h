#pragma once
// The standard ordinary table with alternating row backgrounds: even places
// in "ic_clr_table_background", odd places in
// "ic_clr_table_background_alternate" (the table look), under a cell's own
// background key. Everything else is CStandardTable's.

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
