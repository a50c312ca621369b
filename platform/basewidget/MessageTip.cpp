/*
 * Shows short texts in small frameless windows that a single-shot timer hides again. The static
 * showTip() reuses one shared window, held in s_pTip, while a control's own tip goes through the
 * member showTip(). Both first record the request in the file-wide s_lastTip and s_iTipCount, then
 * call present(), which measures, places and shows the window. hideTip() and currentTip() reach
 * only the shared tip.
 */
#include "basewidget/MessageTip.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace QY {
namespace {

const int kPaddingX = 10;
const int kPaddingY = 6;
const int kGap = 2;
const int kDefaultSeconds = 3;
const int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// A QPointer, so it turns null by itself when the tip is deleted along with its parent window.
QPointer<CMessageTip> s_pTip;
STTipRecord s_lastTip;
int s_iTipCount = 0;

QFont tipFont()
{
    return *CUiResource::instance()->getFont(QStringLiteral("fnt_default_normal"));
}

} // namespace

CMessageTip::CMessageTip(QWidget* window)
    : CBaseWidget(QStringLiteral("message_tip"), false, window)
    , m_pHideTimer(new QTimer(this))
{
    // A window of its own, owned by the anchor's window so it goes with it.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    // Keeps the tip from taking activation away from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    m_pHideTimer->setSingleShot(true);
    // The timer only hides the tip, so the same window can be shown again.
    connect(m_pHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

CMessageTip::CMessageTip(QWidget* anchor, int iSeconds, int iMaxWidth, bool bHideOnClick)
    : CMessageTip(anchor)
{
    m_iDefaultSeconds = iSeconds;
    m_iDefaultMaxWidth = iMaxWidth;
    m_bHideOnClick = bHideOnClick;
}

void CMessageTip::showTip(QWidget* anchor, int alignment, const QString& text, int iMilliseconds, int level,
                          int iMaxWidth, bool bHideOnClick)
{
    const int seconds = m_iDefaultSeconds > 0 ? m_iDefaultSeconds : kDefaultSeconds;
    const int milliseconds = iMilliseconds > 0 ? iMilliseconds : seconds * 1000;
    const int maxWidth = iMaxWidth > 0 ? iMaxWidth : m_iDefaultMaxWidth;
    // The record counts whole seconds, rounded up: 1500 ms gives (1500 + 999) / 1000 = 2. It holds
    // the resolved time and width but the level as passed.
    record(anchor, text, alignment, (milliseconds + 999) / 1000, level, maxWidth);
    // Replaces the choice made in the constructor, for this and later clicks.
    m_bHideOnClick = bHideOnClick;
    if (!anchor) {
        hide();
        return;
    }
    present(anchor, text, alignment, milliseconds, level, maxWidth);
}

void CMessageTip::record(QWidget* anchor, const QString& text, int alignment, int iSeconds, int level, int iMaxWidth)
{
    s_lastTip.strText = text;
    s_lastTip.pAnchor = anchor;
    s_lastTip.iAlignment = alignment;
    s_lastTip.iSeconds = iSeconds;
    s_lastTip.iLevel = level;
    s_lastTip.iMaxWidth = iMaxWidth;
    ++s_iTipCount;
}

void CMessageTip::showTip(QWidget* anchor, const QString& text, int alignment, int iSeconds, int level, int iMaxWidth)
{
    // Recorded as passed: a time of 0 is stored as 0 although the tip then shows for 3 seconds.
    record(anchor, text, alignment, iSeconds, level, iMaxWidth);
    if (!anchor) {
        hideTip();
        return;
    }
    QWidget* window = anchor->window();
    // The shared tip belongs to one window, so an anchor in another window needs a new tip.
    // Deleting it at once clears s_pTip, which makes the next test create the replacement.
    if (s_pTip && s_pTip->parentWidget() != window)
        delete s_pTip.data();
    if (!s_pTip)
        s_pTip = new CMessageTip(window);
    s_pTip->present(anchor, text, alignment, (iSeconds > 0 ? iSeconds : kDefaultSeconds) * 1000, level, iMaxWidth);
}

void CMessageTip::hideTip()
{
    if (s_pTip)
        s_pTip->hide();
}

CMessageTip* CMessageTip::currentTip()
{
    return s_pTip.data();
}

STTipRecord CMessageTip::lastTip()
{
    return s_lastTip;
}

int CMessageTip::tipCount()
{
    return s_iTipCount;
}

void CMessageTip::clearTipRecords()
{
    // Resets the records only; a tip on screen stays there.
    s_lastTip = STTipRecord();
    s_iTipCount = 0;
}

void CMessageTip::present(QWidget* anchor, const QString& text, int alignment, int iMilliseconds, int level,
                          int iMaxWidth)
{
    m_strText = text;
    // Clamped here because paintEvent() builds a colour key from the level.
    m_iLevel = level >= TipLevelInfo && level <= TipLevelError ? level : TipLevelInfo;

    const QFontMetrics fm(tipFont());
    // The limit covers the whole tip: with 200 the text wraps at 200 - 2 * 10 = 180 px. The large
    // number stands in for no limit.
    const int maxTextWidth = iMaxWidth > 0 ? std::max(1, iMaxWidth - 2 * kPaddingX) : 100000;
    const QRect textBounds = fm.boundingRect(QRect(0, 0, maxTextWidth, 100000), kTextFlags, text);
    // At least one line high, even for an empty text.
    const QSize size(textBounds.width() + 2 * kPaddingX, std::max(textBounds.height(), fm.height()) + 2 * kPaddingY);

    // QRect's right() and bottom() are the last pixels inside, hence the + 1 below. For an anchor
    // at (100, 100) of 80 x 24, a tip below starts at y = 123 + 1 + 2 = 126, and a right-aligned
    // tip 50 px wide at x = 179 + 1 - 50 = 130.
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    int x = anchorRect.center().x() - size.width() / 2;
    if (alignment & Qt::AlignLeft)
        x = anchorRect.left();
    else if (alignment & Qt::AlignRight)
        x = anchorRect.right() + 1 - size.width();
    int y = anchorRect.bottom() + 1 + kGap;
    if (alignment & Qt::AlignTop)
        y = anchorRect.top() - kGap - size.height();
    else if (alignment & Qt::AlignVCenter)
        y = anchorRect.center().y() - size.height() / 2;
    setGeometry(QRect(QPoint(x, y), size));

    // Starting a running timer restarts it, so a new text gets its full time.
    m_pHideTimer->start(iMilliseconds);
    QWidget::show();
    // A tip already visible is not repainted by show() alone, so the new text and level need this.
    update();
}

QRect CMessageTip::textRect() const
{
    // Takes off the padding that present() added around the measured text; the two must stay in
    // step, or the text wraps differently than measured.
    return rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
}

void CMessageTip::paintEvent(QPaintEvent*)
{
    CUiResource* store = CUiResource::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(*store->getColor(QStringLiteral("ic_clr_tip_level_%1").arg(m_iLevel)), 1));
    painter.setBrush(*store->getColor(QStringLiteral("ic_clr_tip_background")));
    // The half-pixel inset puts the 1 px frame on pixel centres, so it stays sharp and inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setFont(tipFont());
    painter.setPen(*store->getColor(QStringLiteral("ic_clr_tip_text")));
    painter.drawText(textRect(), kTextFlags, m_strText);
}

void CMessageTip::mousePressEvent(QMouseEvent* event)
{
    if (m_bHideOnClick)
        hide();
    event->accept();
}

} // namespace QY
