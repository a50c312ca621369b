#pragma once
// Two panes side by side (horizontal) or one above the other (vertical),
// parted by a bar that the user drags to resize the fixed pane and whose
// arrow buttons close and re-open either pane.
//
// The state is a short text for the host to store and give back:
// "<first pane fixed 1|0>*<first side open 1|0>*<fixed length>", e.g.
// "1*1*240". A fixed length that the container cannot show (negative, or
// longer than the container less the line) is kept as given, so the text
// round-trips, and bounded only where the layout uses it.
//
// Events that the panes raise climb on to the host as usual: the container
// consumes only its bar's own events.
//
// The panes stay the host's: a pane (or the bar) that the host deletes is
// simply gone, and the container lays out what is left.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

#include <QPointer>
#include <QString>

namespace WN {

class CWidgetSplitter;

// The look of the bar's arrow buttons: 1 the plain arrows, any other value
// the blue ones.
enum tagSplitButtonStyle {
    SplitButtonStyleBlue = 0,
    SplitButtonStylePlain = 1,
};

class WNCONTROLS_EXPORT CSplitButtonContainer : public QY::CBaseWidget
{
public:
    // arrowFlags: bit 0 the first arrow button may show, bit 1 the second.
    // The fourth argument has no effect.
    CSplitButtonContainer(Qt::Orientation orientation, tagSplitButtonStyle style, int arrowFlags, int,
                          QWidget* parent = nullptr);

    // Makes both panes (when not null) children of the container, placed at once.
    void addChildWidget(QWidget* first, QWidget* second, bool firstFixed, int fixedLength);
    void setFixedLength(int length);
    int getFixedLength() const;
    // Limits of the fixed length while bOn, applied at once.
    void setMaxinumLength(bool bOn, int maximum, int minimum);
    // Added to the x of a fixed right pane, which moves at once.
    void setAfterLeftMargin(int margin);
    void setDraggable(bool bDraggable);
    void setSplitterInfo(int lineWidth, QString colorKey);
    void setSplitterVisible(bool bVisible);
    void openAndClose(bool bFirst, bool bOpen);
    bool isOpen(bool bFirst) const;

    QString param() const;
    // Three parts or nothing changes; a part that is no number counts as 0.
    void setParam(const QString& text);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    virtual void resetLayout(QSize size);

private:
    void applyLimits();

    int m_iOrientation;
    int m_iStyle;
    bool m_bDraggable = true;
    bool m_bFirstFixed = true;
    int m_iFixedLength = 0;
    bool m_bLimitsOn = false;
    int m_iMaxLength = 0;
    int m_iMinLength = 0;
    QPointer<QWidget> m_pFirst;
    QPointer<QWidget> m_pSecond;
    QPointer<CWidgetSplitter> m_pSplitter;
    int m_iAfterLeftMargin = 0;
};

} // namespace WN
