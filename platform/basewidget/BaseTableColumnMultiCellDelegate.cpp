/*
 * Hands its arguments to the multi-cell base, whose storage, text painting and width fitting it
 * uses unchanged.
 */
#include "basewidget/BaseTableColumnMultiCellDelegate.h"

namespace QY {

CBaseTableColumnMultiCellDelegate::CBaseTableColumnMultiCellDelegate(int column, int cells, CEventDeliverer* pOwner)
    : CBaseTableColumnMultiCellBaseDelegate(column, cells, pOwner)
{
}

CBaseTableColumnMultiCellDelegate::~CBaseTableColumnMultiCellDelegate() = default;

} // namespace QY
