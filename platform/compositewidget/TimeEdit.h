#pragma once
// The terminal's time edit: a QTimeEdit that delivers events upward like
// every base widget and takes the line edits' look from the theme (colours
// "clr_lineedit_*", font "fnt_default_normal"), framed in
// "clr_control_border_grey" ("clr_lineedit_border_focus" with the focus). The
// selected section shows in the application palette's selection colours
// ("clr_palette_highlight", "clr_palette_highlighted_text"), as in line edits.

#include "basewidget/EventWidget.h"
#include "utils/WnPlatformExport.h"

#include <QTimeEdit>

namespace QY {

class WNPLATFORM_EXPORT CTimeEdit : public CEventWidgetT<QTimeEdit>
{
    Q_OBJECT
public:
    CTimeEdit(int id, QWidget* parent = nullptr, const QString& format = QStringLiteral("hh:mm:ss"));

    int id() const { return m_iId; }

    void themeChanged() override;
    void scaleChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    int m_iId;
};

} // namespace QY
