#pragma once
// An expand / collapse button: a blue square with a white minus (expanded)
// or plus (collapsed), followed by a text. A press of any mouse button
// toggles it and delivers EventExpandToggled.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

namespace WN {

class WNCONTROLS_EXPORT CExpandButton : public QY::CBaseWidget
{
public:
    CExpandButton(int id, QString text, QWidget* parent);

    // Raises no event.
    void setExpanded(bool bExpanded);
    bool isExpanded() const { return m_bExpanded; }
    // Size of the square (negative counts as 0); the button's width follows.
    void setSize(int width, int height);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_iId;
    QString m_strText;
    bool m_bExpanded = true;
    int m_iSquareHeight = 12;
    int m_iSquareWidth = 12;
};

} // namespace WN
