#include "foundation/TimerTipTextWidget.h"

#include "foundation/CountDownTick.h"

#include <QTimer>

namespace WN {
namespace {
const int kUnboundedWidth = 100000;
} // namespace

CTimerTipTextWidget::CTimerTipTextWidget(QWidget* parent)
    : QY::CSimpleTextWidget(QString(), parent)
    , m_pTimer(new QTimer(this))
{
    setColorKey(QStringLiteral("clr_global_rise"));
    connect(m_pTimer, &QTimer::timeout, this, &CTimerTipTextWidget::slotTimeout);
}

void CTimerTipTextWidget::setTipText(const QString& text, int seconds)
{
    m_strTipText = text;
    setText(text, kUnboundedWidth);
    m_iSeconds = seconds;
    show();
    m_pTimer->start(CCountDownTick::intervalMs());
    slotTimeout();
}

void CTimerTipTextWidget::slotTimeout()
{
    // Saturating: a count set below 0 ends here without wrapping around.
    m_iSeconds = m_iSeconds > 0 ? m_iSeconds - 1 : 0;
    if (m_iSeconds > 0) {
        // One substitution pass, so that a "%" in the tip itself stays text.
        setText(QStringLiteral("%1(%2s后关闭)").arg(m_strTipText, QString::number(m_iSeconds)), kUnboundedWidth);
        return;
    }
    setText(QString(), kUnboundedWidth);
    hide();
    m_pTimer->stop();
}

} // namespace WN
