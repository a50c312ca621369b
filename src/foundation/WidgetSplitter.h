#pragma once
// The bar of the split container: a line across it, dragged to resize the
// fixed pane, and up to two arrow buttons (ids 0 and 1) that close and
// re-open the sides. It tells its container through events only:
// EventSplitterDragged (b = the pointer's offset from the press point along
// the split), EventSplitterFirstSideToggled and EventSplitterSecondSideToggled
// (b = 1 open, 0 close).

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

#include <QPoint>
#include <QString>

namespace QY {
class CPushButton;
}

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CWidgetSplitter : public QY::CBaseWidget
{
public:
    CWidgetSplitter(int orientation, int style, int arrowFlags, QWidget* parent = nullptr);

    void setSideOpen(bool bFirst, bool bOpen);
    bool isSideOpen(bool bFirst) const;
    int lineWidth() const { return m_iLineWidth; }
    // A width beyond what a widget can be is cut to that.
    void setLineInfo(int width, QString colorKey);
    void setDraggable(bool bDraggable) { m_bDraggable = bDraggable; }
    bool isDraggable() const { return m_bDraggable; }
    void updateCursor();
    void layoutButtons(QSize size);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void endDrag();
    void fitButtons();

    int m_iOrientation;
    int m_iStyle;
    bool m_bDraggable = true;
    int m_iLineWidth = 0;
    QString m_strLineColorKey;
    int m_iArrowFlags;
    QY::CPushButton* m_pFirstButton = nullptr;
    QY::CPushButton* m_pSecondButton = nullptr;
    bool m_bFirstOpen = true;
    bool m_bSecondOpen = true;
    bool m_bDragging = false;
    QPoint m_ptPress;
};

} // namespace WN
