#pragma once
// The terminal's framed dialog: a frameless window with a border of
// getBorderMargin() pixels, a title bar of getTitleHeight() pixels under it
// (the title, and a close control with id DialogButtonClose at its right),
// and one inner widget below the title bar.
//
// Keys: "siz_dialog_border_margin", "siz_dialog_title_height",
// "clr_dialog_background", "clr_dialog_border", "clr_dialog_title_background",
// "clr_dialog_title_text", "fnt_dialog_title", "img_dialog_close".
//
// The title bar moves the window when dragged. The close control's click
// rejects the dialog (CBaseDialog); it can be disabled or hidden. The first
// showing centres the dialog over its parent's window (CDialogHelper) and
// sets the shown flag; a dialog that clears the flag is centred again on its
// next showing.

#include "dialog/BaseDialog.h"
#include "utils/WnPlatformExport.h"

#include <QMargins>
#include <QPointer>

namespace QY {

class CPushButton;

class WNPLATFORM_EXPORT CCustomDialog : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CCustomDialog(QWidget* parent = nullptr);
    ~CCustomDialog() override;

    // The text of the title bar (and the window title).
    void setTitle(const QString& title);
    QString title() const { return windowTitle(); }
    // w (reparented here) fills the dialog below the title bar, inside the
    // border. A second call replaces the first widget, which is not deleted.
    void setInnerWidget(QWidget* w);
    // w (reparented here) fills the dialog inside these margins, counted from
    // the dialog's edges (so they include the border and the title bar).
    void setInnerStretchWidget(QWidget* w, int left, int top, int right, int bottom);
    QWidget* innerWidget() const { return m_pInner; }
    QMargins innerMargins() const { return m_innerMargins; }

    int getBorderMargin() const;
    int getTitleHeight() const;
    // The area below the title bar inside the border, where the inner widget
    // sits; a dialog that paints its content background fills this.
    QRect getMaskRect() const;

    void setCloseButtonEnabled(bool bEnabled);
    void setCloseButtonVisible(bool bVisible);
    CPushButton* closeButton() const { return m_pCloseButton; }

    bool isShownFlag() const { return m_bShown; }
    void clearShownFlag() { m_bShown = false; }

    void themeChanged() override;
    void scaleChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QRect titleBarRect() const;

private:
    void placeChildren();

    CPushButton* m_pCloseButton;
    QPointer<QWidget> m_pInner;
    QMargins m_innerMargins;
    bool m_bShown = false;
    bool m_bDragging = false;
    QPoint m_ptDragOffset;
};

class WNPLATFORM_EXPORT CDialogHelper
{
public:
    // Moves the window w to the centre of its parent's window, or of the
    // available area of the screen it is on when it has no parent.
    static void fixCenter(QWidget* w);
};

} // namespace QY
