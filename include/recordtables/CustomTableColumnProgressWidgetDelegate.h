#pragma once
// A table-column delegate that paints the progress of an execution per row:
// a strip, a bar of done over total along it (bounded to the strip) and a
// centred text, done/total or, for EExecutionProgressTypePercent, the
// percentage (0.00% while the total is not above 0). The values are the
// items of the base delegate, which the host fills per row key; a row
// without a visible item stays blank. With the base's state-colour switch
// on, the bar tells the item's failure flag.

#include "foundation/WnExport.h"

#include "basewidget/BaseTableColumnProgressWidgetDelegate.h"

namespace WN {

enum EExecutionProgressType {
    EExecutionProgressTypeAmount = 0,  // done/total
    EExecutionProgressTypePercent = 1, // done / total as a percentage
};

class WNCONTROLS_EXPORT CCustomTableColumnProgressWidgetDelegate : public QY::CBaseTableColumnProgressWidgetDelegate
{
public:
    CCustomTableColumnProgressWidgetDelegate(int column, QY::CEventDeliverer* pOwner);
    CCustomTableColumnProgressWidgetDelegate(const CCustomTableColumnProgressWidgetDelegate& other);
    CCustomTableColumnProgressWidgetDelegate& operator=(const CCustomTableColumnProgressWidgetDelegate& other);
    ~CCustomTableColumnProgressWidgetDelegate() override;

    // Any value but EExecutionProgressTypePercent shows done/total; the next
    // paint uses it.
    void setValueType(EExecutionProgressType type);
    EExecutionProgressType getValueType() const { return m_eValueType; }

    void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected) override;

protected:
    // The text an item shows in the current value type.
    QString displayText(const STProgressItem& item) const;

private:
    EExecutionProgressType m_eValueType = EExecutionProgressTypeAmount;
};

} // namespace WN
