/*
 * Hands the caller's menu flags, cut down to the bits of MenuAll, to the base table.
 */
#include "basewidget/StandardHpfTable.h"

namespace QY {

CStandardHpfTable::CStandardHpfTable(int id, QWidget* parent, int menuFlags)
    : CBaseHighPerformanceTable(id, parent, CBaseTableMenuFlags(QFlag(menuFlags & MenuAll)))
{
}

CStandardHpfTable::~CStandardHpfTable() = default;

} // namespace QY
