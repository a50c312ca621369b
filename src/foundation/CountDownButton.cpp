/*
 * Draws a button whose caption is followed by a running count, such as "(9s)", and keeps it
 * disabled until the count ends. setTimeInterval() stores the count and starts the timer,
 * slotTimeout() takes one off at each tick, and paintEvent() draws whatever m_iSeconds then holds.
 * Set the caption before the interval, because the width reserved for the count builds on the
 * caption width measured in setButtonText().
 */
#include "foundation/CountDownButton.h"

#include "foundation/CountDownTick.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

namespace WN {

int CCountDownButton::s_iMinWidth = 0;

CCountDownButton::CCountDownButton(int id, QWidget* parent)
    : QY::CSmallNormalButton(id, true, QY::NormalButtonPrimary, parent)
    , m_pTimer(std::make_unique<QTimer>())
{
    // Shared by all buttons and written again by each new one; widthFor() relies on it, so it is
    // fetched before any width is set.
    s_iMinWidth = QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_account_btn_width_small"));
    connect(m_pTimer.get(), &QTimer::timeout, this, &CCountDownButton::slotTimeout);
}

CCountDownButton::~CCountDownButton() = default;

QString CCountDownButton::suffixOf(int seconds)
{
    return QStringLiteral("(%1s)").arg(seconds);
}

int CCountDownButton::suffixWidth(int seconds) const
{
    return QFontMetrics(buttonFont()).horizontalAdvance(suffixOf(seconds));
}

// The content's width with the padding at both ends, so that neither the
// text nor the count touches the button's edge; at least the minimum.
int CCountDownButton::widthFor(int contentWidth)
{
    const int padding = QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_count_down_padding"));
    return std::max(s_iMinWidth, contentWidth + 2 * padding);
}

void CCountDownButton::setButtonText(QString text)
{
    m_strText = std::move(text);
    setText(m_strText);
    m_iTextWidth = QFontMetrics(buttonFont()).horizontalAdvance(m_strText) + 4;
    setFixedWidth(widthFor(m_iTextWidth));
}

void CCountDownButton::setTimeInterval(int seconds)
{
    m_iSeconds = seconds;
    // Sized for the starting count and not again per tick, so the button keeps its width when
    // "(10s)" becomes "(9s)".
    setFixedWidth(widthFor(suffixWidth(seconds) + m_iTextWidth));
    if (seconds >= 1) {
        setEnabled(false);
        // The period is read only here, so a later change of the tick does not reach a running
        // count. Starting a running timer restarts it, which gives a new count a full first
        // period.
        m_pTimer->start(CCountDownTick::intervalMs());
    }
    // The count shown changes even when the width and the state do not.
    update();
}

void CCountDownButton::slotTimeout()
{
    // Saturating: a count set below 0 ends here without wrapping around.
    m_iSeconds = m_iSeconds > 0 ? m_iSeconds - 1 : 0;
    if (m_iSeconds <= 0) {
        m_pTimer->stop();
        setEnabled(true);
    }
    update();
}

void CCountDownButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBackground(painter);
    drawFocus(painter);

    const bool bCounting = m_pTimer->isActive() && m_iSeconds >= 1;
    const int suffix = bCounting ? suffixWidth(m_iSeconds) : 0;
    const QRect area = contentRect();
    // Centres caption and count as one block: in an area 100 wide from 0, a caption of 44 and a
    // count of 26 start at 15 and 59.
    const int left = area.left() + (area.width() - (m_iTextWidth + suffix)) / 2;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    QY::CUiResource* store = QY::CUiResource::instance();

    painter.setFont(buttonFont());
    painter.setPen(*store->getColor(textColorKey()));
    painter.drawText(QRect(left, area.top(), m_iTextWidth, area.height()), flags, m_strText);
    if (bCounting) {
        painter.setPen(*store->getColor(QStringLiteral("clr_up_color")));
        painter.drawText(QRect(left + m_iTextWidth, area.top(), suffix, area.height()), flags, suffixOf(m_iSeconds));
    }
}

} // namespace WN
