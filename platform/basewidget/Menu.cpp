/*
 * Builds one style sheet from the theme's resources and sets it on the menu. The constructor
 * applies it once; the theme and scale handlers run the same applyLook(), which reads each
 * resource afresh.
 */
#include "basewidget/Menu.h"

#include "uiresource/UiResource.h"

namespace QY {

CMenu::CMenu(QWidget* parent)
    : QMenu(parent)
{
    applyLook();
}

void CMenu::applyLook()
{
    const CUiResource* store = CUiResource::instance();
    // The unchecked image's size sets the indicator box for both check states.
    const QSize indicator = store->getPixmap(QStringLiteral("img_checkbox_unchecked")).size();
    // Each arg() call fills the lowest markers left: the six strings take %1 to %6, the indicator
    // size %7 and %8, the images %9 and %10, so the argument order must follow the numbering. The
    // new sheet replaces the menu's previous one, so a sheet set from outside is lost at the next
    // switch.
    setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; padding: 4px 0px; %3 }"
                                 "QMenu::item { color: %4; padding: 5px 24px 5px 8px; background: transparent; }"
                                 "QMenu::item:selected { background: %5; }"
                                 "QMenu::item:disabled { color: %6; }"
                                 "QMenu::indicator { width: %7px; height: %8px; padding-left: 8px; }"
                                 "QMenu::indicator:non-exclusive:checked { %9; }"
                                 "QMenu::indicator:non-exclusive:unchecked { %10; }")
                      .arg(store->getColorSheetByKey(QStringLiteral("ic_clr_menu_background")),
                           store->getColorSheetByKey(QStringLiteral("ic_clr_menu_border")),
                           store->getFontFragment(QStringLiteral("fnt_default_normal")),
                           store->getColorSheetByKey(QStringLiteral("ic_clr_menu_text")),
                           store->getColorSheetByKey(QStringLiteral("ic_clr_menu_item_hover")),
                           store->getColorSheetByKey(QStringLiteral("ic_clr_menu_text_disabled")))
                      .arg(indicator.width())
                      .arg(indicator.height())
                      .arg(store->getImageSheet(QStringLiteral("img_checkbox_checked")),
                           store->getImageSheet(QStringLiteral("img_checkbox_unchecked"))));
}

} // namespace QY
