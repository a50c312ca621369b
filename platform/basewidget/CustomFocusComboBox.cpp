/*
 * Adds a focus rule to the base combo box's style sheet, coloured from the resource store.
 */
#include "basewidget/CustomFocusComboBox.h"

#include "uiresource/UiResource.h"

namespace QY {

CCustomFocusComboBox::CCustomFocusComboBox(int id, QWidget* parent)
    : CComboBox(id, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The base constructor cannot reach this class's lookSheet(), so the look is applied here.
    applyLook();
}

QString CCustomFocusComboBox::lookSheet() const
{
    return CComboBox::lookSheet() +
           QStringLiteral(" QComboBox:focus { border-color: %1; }")
               .arg(CUiResource::instance()->getColorSheetByKey(QStringLiteral("ic_clr_combox_border_focus")));
}

} // namespace QY
