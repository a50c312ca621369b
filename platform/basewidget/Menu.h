#pragma once
// A pop-up menu of the base widget library whose look follows the theme. Its
// style sheet is made from resource keys: the colours "ic_clr_menu_background",
// "ic_clr_menu_border", "ic_clr_menu_text", "ic_clr_menu_text_disabled",
// "ic_clr_menu_item_hover", the font "fnt_default_normal" and, for checkable
// items, the check-box images "img_checkbox_checked" / "img_checkbox_unchecked";
// a theme or scale switch makes it again. Otherwise it is a plain QMenu: how
// it opens (popup or exec) and what its items do is the owner's.

#include "uiresource/UiResourceChangeHandler.h"
#include "utils/WnPlatformExport.h"

#include <QMenu>

namespace QY {

class WNPLATFORM_EXPORT CMenu : public QMenu, public CUiResourceChangeHandler
{
    Q_OBJECT
public:
    explicit CMenu(QWidget* parent = nullptr);

    void themeChanged() override { applyLook(); }
    void scaleChanged() override { applyLook(); }

private:
    void applyLook();
};

} // namespace QY
