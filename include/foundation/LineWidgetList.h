#pragma once
// A widget list framed by a one-pixel line along its edges: "clr_line" with
// the colour selector 1, "clr_combox_border" with any other value.

#include "foundation/WnExport.h"

#include "basewidget/WidgetList.h"

namespace WN {

class WNCONTROLS_EXPORT CLineWidgetList : public QY::CWidgetList
{
public:
    CLineWidgetList(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Used from the next paint on.
    void setColor(int selector);
    int color() const { return m_iColorSelector; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_iColorSelector = 0;
};

} // namespace WN
