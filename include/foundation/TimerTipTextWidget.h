#pragma once
// A tip that shows "text(Ns后关闭)" with the seconds left, counts down once a
// second and hides itself when the count runs out.

#include "foundation/WnExport.h"

#include "basewidget/SimpleTextWidget.h"

class QTimer;

namespace WN {

class WNCONTROLS_EXPORT CTimerTipTextWidget : public QY::CSimpleTextWidget
{
    Q_OBJECT
public:
    explicit CTimerTipTextWidget(QWidget* parent = nullptr);

    // Shows the tip and (re)starts the count. The first tick runs at once, so
    // a tip of 5 seconds shows 4 at first; 1 or less hides it at once.
    void setTipText(const QString& text, int seconds);

protected slots:
    void slotTimeout();

private:
    QTimer* m_pTimer;
    QString m_strTipText;
    int m_iSeconds = 5;
};

} // namespace WN
