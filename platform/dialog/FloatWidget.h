#pragma once
// A floating pop-up window: frameless, a tool window of its Qt parent's
// window, painted as a plain panel with a border. Closing or hiding it keeps
// it (no Qt::WA_DeleteOnClose): whoever made it deletes it.
//
// Frame: a border of borderWidth() pixels ("siz_dialog_border_margin") and,
// inside it, a title band of titleBarHeight() pixels
// ("siz_float_widget_title_height") at the top. The band has no drawing of
// its own: the default widget (setDefaultWidget) fills the window inside the
// border, title band included, so its own top margin should cover the band.
// With bMovable, dragging the band with the left button moves the window.
// Keys: "clr_dialog_background", "clr_dialog_border".
//
// Events: a window stops an event's climb, so the widget reports to the
// nearest deliverer at or above its Qt parent (again after each change of
// parent), or, after reportTo(w), at or above w.

#include "dialog/BaseDialog.h"
#include "utils/WnPlatformExport.h"

#include <QPoint>

namespace QY {

class WNPLATFORM_EXPORT CFloatWidget : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CFloatWidget(bool bMovable, QWidget* parent = nullptr);
    ~CFloatWidget() override;

    bool isMovable() const { return m_bMovable; }
    // Events go from now on to the nearest deliverer at or above w (none for
    // a null w).
    void reportTo(QWidget* w);

protected:
    // The theme's values; virtual for a frame of other measures.
    virtual int titleBarHeight() const;
    virtual int borderWidth() const;

    QRect defaultWidgetRect() const override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const bool m_bMovable;
    bool m_bOwnReportTarget = false;
    bool m_bDragging = false;
    QPoint m_ptDragOffset;
};

} // namespace QY
