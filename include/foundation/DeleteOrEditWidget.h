#pragma once
// The "删除" / "编辑" links of a table row, side by side in the middle of the
// widget. A click on a link delivers EventRowDeleteClicked or
// EventRowEditClicked with a = the widget's id.

#include "foundation/WnExport.h"

#include "basewidget/WidgetList.h"

namespace QY {
class CSimpleTextWidget;
}

namespace WN {

class WNCONTROLS_EXPORT CDeleteOrEditWidget : public QY::CWidgetList
{
public:
    // bEdit shows the edit link, bDelete the delete link.
    CDeleteOrEditWidget(int id, bool bEdit, bool bDelete, QWidget* parent);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    int m_iId;
    QY::CSimpleTextWidget* m_pDeleteLink = nullptr;
    QY::CSimpleTextWidget* m_pEditLink = nullptr;
};

} // namespace WN
