#pragma once
// A combo box that shows keyboard focus by its own frame colour
// ("ic_clr_combox_border_focus") instead of the style's focus rectangle, and
// takes focus by click and tab only (a wheel turn over it never moves the
// focus). Events as CComboBox.

#include "basewidget/ComboBox.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CCustomFocusComboBox : public CComboBox
{
public:
    explicit CCustomFocusComboBox(int id, QWidget* parent = nullptr);

protected:
    QString lookSheet() const override;
};

} // namespace QY
