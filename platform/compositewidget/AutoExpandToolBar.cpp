/*
 * Configures the base widget list as a horizontal row; a spacing or margin of 0 is applied, and
 * only negative values leave the base's setting alone.
 */
#include "compositewidget/AutoExpandToolBar.h"

namespace QY {

CAutoExpandToolBar::CAutoExpandToolBar(const QString& bgImageKey, int leftX, int rightX, int topY, int bottomY,
                                       int iSpacing, int iMargin, QWidget* parent)
    : CWidgetList(Qt::Horizontal, bgImageKey, leftX, rightX, topY, bottomY, parent)
{
    if (iSpacing >= 0)
        setSpacing(iSpacing);
    if (iMargin >= 0)
        setMargin(iMargin, 0, iMargin, 0);
}

CAutoExpandToolBar::~CAutoExpandToolBar() = default;

} // namespace QY
