#pragma once
// A warning strip: a line of warning text on a light red face inside a red
// frame, kept "wn_siz_warning_text_padding" from its ends.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

namespace QY {
class CSimpleTextWidget;
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CWarningTextWidget : public QY::CBaseWidget
{
public:
    // An empty text still keeps one line's height.
    CWarningTextWidget(QString text, QWidget* parent);

    void setText(QString text);
    // Kept for the host; the strip has nothing it could show or hide.
    void setVisual(bool bVisual);

    void scaleChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyPadding();

    QString m_strText;
    QY::CWidgetList* m_pList;
    QY::CSimpleTextWidget* m_pTextWidget;
};

} // namespace WN
