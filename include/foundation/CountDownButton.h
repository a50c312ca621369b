#pragma once
// A small normal button that, once given a count of seconds, disables itself
// and shows the seconds left after its text ("获取(59s)") until the count
// runs out. A click delivers EventButtonClicked with a = its id.

#include "foundation/WnExport.h"

#include "basewidget/SmallNormalButton.h"

#include <memory>

class QTimer;

namespace WN {

class WNCONTROLS_EXPORT CCountDownButton : public QY::CSmallNormalButton
{
    Q_OBJECT
public:
    CCountDownButton(int id, QWidget* parent);
    ~CCountDownButton() override;

    // The text; the button is as wide as the text and the padding
    // ("wn_siz_count_down_padding") at both ends, and at least the minimum.
    void setButtonText(QString text);
    // Counts down from seconds (>= 1), restarting any count in progress; a
    // value below 1 only sets the width, or ends a running count at the next
    // tick.
    void setTimeInterval(int seconds);

protected slots:
    void slotTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QString suffixOf(int seconds);
    static int widthFor(int contentWidth);
    int suffixWidth(int seconds) const;

    int m_iSeconds = 10;
    int m_iTextWidth = 4; // the empty text's
    QString m_strText;
    std::unique_ptr<QTimer> m_pTimer;

    // Shared by every count-down button; each constructor reads it again.
    static int s_iMinWidth;
};

} // namespace WN
