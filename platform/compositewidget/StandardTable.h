#pragma once
// The standard ordinary table of the composite widget library: the
// ordinary table (basewidget/BaseNormalTable.h) with the context menu of
// the standard tables. menuFlags picks the entries (EBaseTableMenuFlag bits;
// other bits are ignored). Events it does not consume climb on to its
// parent, so a subclass hands them to CStandardTable::handleEvent.

#include "basewidget/BaseNormalTable.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CStandardTable : public CBaseNormalTable
{
    Q_OBJECT
public:
    CStandardTable(int id, QWidget* parent = nullptr, int menuFlags = MenuAll);
    ~CStandardTable() override;
};

} // namespace QY
