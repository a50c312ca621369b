#include "basewidget/StandardHpfTable.h"

namespace QY {

CStandardHpfTable::CStandardHpfTable(int id, QWidget* parent, CBaseTableMenuFlags menuFlags)
    : CBaseHighPerformanceTable(id, parent, menuFlags)
{
}

CStandardHpfTable::~CStandardHpfTable() = default;

} // namespace QY
