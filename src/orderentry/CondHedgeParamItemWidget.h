#pragma once
// One leg row of the conditional-hedge view: the row's letter, the leg's
// instrument key, direction, open/close text and volume, all disabled.

#include "foundation/WnExport.h"

#include "basewidget/WidgetList.h"
#include "traderstruct/CodeOrderParam.h"

namespace QY {
class CComboBox;
class CLineEdit;
} // namespace QY

namespace WN {

class CStockCodeLineEdit;

class WNCONTROLS_AUTOTEST_EXPORT CCondHedgeParamItemWidget : public QY::CWidgetList
{
    Q_OBJECT
public:
    // Editor ids: index plus these.
    enum EEditorId {
        OpenCloseEditBase = 100,
        VolumeEditBase = 200,
        DirectionComboBase = 300,
        CodeEditBase = 400,
    };

    CCondHedgeParamItemWidget(const QString& name, int index, QWidget* parent);

    // Fills the row from one leg, its own volume included.
    void setLegData(const gqservice::CCodeOrderParam& leg);
    // The merged volume of the row's legs, in 64 bits: a sum past 2^31 stays right.
    void setLegVolume(long long volume);

    CStockCodeLineEdit* codeEdit() const { return m_pCodeEdit; }
    QY::CComboBox* directionCombo() const { return m_pDirectionCombo; }
    QY::CLineEdit* openCloseEdit() const { return m_pOpenCloseEdit; }
    QY::CLineEdit* volumeEdit() const { return m_pVolumeEdit; }

private:
    CStockCodeLineEdit* m_pCodeEdit;
    QY::CComboBox* m_pDirectionCombo;
    QY::CLineEdit* m_pOpenCloseEdit;
    QY::CLineEdit* m_pVolumeEdit;
};

} // namespace WN
