#pragma once
// A name label followed by a combo box that takes the rest of the row; both
// carry the widget's id, so the combo box's events reach the host with it.

#include "foundation/WnExport.h"

#include "basewidget/WidgetList.h"

namespace QY {
class CComboBox;
class CSimpleTextWidget;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CComboxNameWidget : public QY::CWidgetList
{
public:
    CComboxNameWidget(int id, QWidget* parent = nullptr);

    void setName(const QString& name);
    QY::CComboBox* getCombobox();
    QY::CSimpleTextWidget* nameLabel() const { return m_pNameLabel; }

    void scaleChanged() override;

private:
    int m_iId;
    QY::CComboBox* m_pCombobox;
    QY::CSimpleTextWidget* m_pNameLabel;
};

} // namespace WN
