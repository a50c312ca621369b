#pragma once
// A tool bar: a row of widgets from the left over a background image drawn
// as a nine-grid, whose preferred width grows with what it holds. The four
// cut lines are those of CWidgetList's background (left x, right x, top y,
// bottom y, in the image's own pixels); iSpacing is the gap between two
// items and iMargin the margin left and right of them, -1 keeping the
// widget list's own (4 px spacing, no margin).

#include "basewidget/WidgetList.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CAutoExpandToolBar : public CWidgetList
{
    Q_OBJECT
public:
    CAutoExpandToolBar(const QString& bgImageKey, int leftX, int rightX, int topY, int bottomY, int iSpacing,
                       int iMargin, QWidget* parent = nullptr);
    ~CAutoExpandToolBar() override;
};

} // namespace QY
