#pragma once
// A row or a column of widgets, one after another from the start. Each widget
// is added at its own length along the list (its size hint, or its fixed
// size) or stretched; the anchor places it across the list. Room that no
// stretch takes stays at the end: widgets are never spread apart. Spacing
// (4 px unless set) goes between two widgets; fixed and stretch spaces come
// on top of it. A list may paint a background image under its widgets.

#include "basewidget/BaseWidget.h"
#include "utils/WnPlatformExport.h"

class QBoxLayout;

namespace QY {

enum EWidgetAnchor {
    AnchorStart = 0,  // top of a row, left of a column
    AnchorCenter = 1,
    AnchorEnd = 2,    // bottom of a row, right of a column
    AnchorFill = 3,   // the whole height of a row, the whole width of a column
};

class WNPLATFORM_EXPORT CWidgetList : public CBaseWidget
{
    Q_OBJECT
public:
    explicit CWidgetList(Qt::Orientation orientation, QWidget* parent = nullptr);
    // With the image of bgImageKey stretched over the whole list as a nine-grid:
    // the four ints are the grid's cut lines in the image's own pixels (at UI
    // scale 1), left and right x, then top and bottom y. The parts outside
    // the cuts (the corners, and the edges across) keep their size, the rest
    // stretches; a list smaller than the corners shrinks them alike. Cuts
    // beyond the image count as its edge. An image the theme lacks paints
    // nothing.
    CWidgetList(Qt::Orientation orientation, const QString& bgImageKey, int leftX, int rightX, int topY, int bottomY,
                QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_eOrientation; }
    void setMargin(int left, int top, int right, int bottom);
    void setSpacing(int spacing);

    // bKeepSpace: while w is hidden the list keeps its place free.
    void addFixedWidget(QWidget* w, EWidgetAnchor anchor, bool bKeepSpace);
    void addStretchWidget(QWidget* w, int stretch, EWidgetAnchor anchor, bool bKeepSpace);
    void addStretchSpace(int stretch = 1);
    // A gap of this many pixels along the list (none when not positive).
    void addFixedSpace(int length);
    // Asks every widget's length again and applies the lengths at once, not
    // at the next turn of the event loop.
    void updateWidgetLength();
    // updateWidgetLength, and then a list that no layout places (the widget
    // of a scroll area, a free list) takes its size hint, keeping a fixed
    // width or height.
    void updateList();
    // Shows or hides w, which the list holds, and lays the list out again at
    // once (updateList); nothing for a widget the list does not hold.
    void setWidgetVisible(QWidget* w, bool bVisible);
    // Takes w out of the list (it stays a child and is not deleted); false
    // when the list does not hold it.
    bool removeWidget(QWidget* w);

    const QString& backgroundImageKey() const { return m_strBgImageKey; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void add(QWidget* w, int stretch, EWidgetAnchor anchor, bool bKeepSpace);
    // Where the next item goes: before the spacer that ends the list.
    int tailIndex() const;

    Qt::Orientation m_eOrientation;
    QBoxLayout* m_pLayout;
    QString m_strBgImageKey;
    // The nine-grid's cut lines: left x, right x, top y, bottom y.
    int m_aBgCuts[4] = {0, 0, 0, 0};
};

} // namespace QY
