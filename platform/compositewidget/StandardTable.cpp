/*
 * Builds the ordinary table after masking the menu flags with MenuAll, which drops bits outside
 * it.
 */
#include "compositewidget/StandardTable.h"

namespace QY {

CStandardTable::CStandardTable(int id, QWidget* parent, int menuFlags)
    : CBaseNormalTable(id, parent, CBaseTableMenuFlags(QFlag(menuFlags & MenuAll)))
{
    setObjectName(QStringLiteral("CStandardTable"));
}

CStandardTable::~CStandardTable() = default;

} // namespace QY
