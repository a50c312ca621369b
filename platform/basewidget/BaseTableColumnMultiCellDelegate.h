#pragma once
// A column of several texts per row (BaseTableColumnMultiCellBaseDelegate.h):
// the host writes each sub-cell's text; the delegate draws them centred,
// with a thin line between the sub-cells. It takes no input.

#include "basewidget/BaseTableColumnMultiCellBaseDelegate.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnMultiCellDelegate : public CBaseTableColumnMultiCellBaseDelegate
{
public:
    CBaseTableColumnMultiCellDelegate(int column, int cells, CEventDeliverer* pOwner);
    ~CBaseTableColumnMultiCellDelegate() override;
};

} // namespace QY
