/*
 * Draws a small square with a plus or minus sign and a text beside it, and reports each press as a
 * toggle. A press flips m_bExpanded, repaints and sends the new state, while setExpanded() changes
 * the state without sending an event. The square's size comes from setSize() and feeds both
 * sizeHint() and the centring in paintEvent().
 */
#include "foundation/ExpandButton.h"

#include "foundation/UiEventId.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace WN {
namespace {
const int kHeight = 22;
const int kSquareLeft = 4;
const int kTextLeft = 20;
const int kBarLength = 8;
const int kBarThickness = 2;
const QColor kSquareColor(14, 122, 239);
} // namespace

CExpandButton::CExpandButton(int id, QString text, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("vantile_expand_widget"), false, parent)
    , m_iId(id)
    , m_strText(std::move(text))
{
    setFixedHeight(kHeight);
}

void CExpandButton::setExpanded(bool bExpanded)
{
    m_bExpanded = bExpanded;
    update();
}

void CExpandButton::setSize(int width, int height)
{
    // Negative sizes count as 0, so that the hint and the drawn rectangle never get a negative
    // extent.
    m_iSquareWidth = std::max(0, width);
    m_iSquareHeight = std::max(0, height);
    // The width follows the square.
    updateGeometry();
    update();
}

QSize CExpandButton::sizeHint() const
{
    const QFontMetrics fm(*QY::CUiResource::instance()->getFont(QStringLiteral("fnt_default_normal")));
    const int textWidth = m_strText.isEmpty() ? 0 : fm.horizontalAdvance(m_strText) + 4;
    // The part before the text is at least 20 wide: a square of 12 needs 4 + 12 + 4 = 20, to which
    // the text's width is added. The 4 pixels of spare room after the text are left out when it is
    // empty.
    return QSize(std::max(kTextLeft, kSquareLeft + m_iSquareWidth + 4) + textWidth, kHeight);
}

void CExpandButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps Qt from passing it on to the parent widget.
    event->accept();
    m_bExpanded = !m_bExpanded;
    update();
    // Last: the receiver may delete this button.
    deliverEvent(EventExpandToggled, m_iId, m_bExpanded ? 1 : 0, QString(), nullptr);
}

void CExpandButton::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QY::CBaseWidget::mouseMoveEvent(event);
}

void CExpandButton::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QY::CBaseWidget::enterEvent(event);
}

void CExpandButton::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QY::CBaseWidget::leaveEvent(event);
}

void CExpandButton::paintEvent(QPaintEvent*)
{
    QY::CUiResource* store = QY::CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), *store->getColor(QStringLiteral("clr_graph_back")));

    const int top = (height() - m_iSquareHeight) / 2;
    painter.fillRect(QRect(kSquareLeft, top, m_iSquareWidth, m_iSquareHeight), kSquareColor);
    // The bar is centred in the square: in a height of 22, a 12 by 12 square has its top at 5, and
    // the bar starts at x = 6, y = 10.
    painter.fillRect(QRect((m_iSquareWidth - kBarLength) / 2 + kSquareLeft, top + (m_iSquareHeight - kBarThickness) / 2,
                           kBarLength, kBarThickness),
                     Qt::white);
    // The upright bar turns the minus into a plus, so the plus stands for the collapsed state.
    if (!m_bExpanded)
        painter.fillRect(QRect((m_iSquareWidth - kBarThickness) / 2 + kSquareLeft,
                               top + (m_iSquareHeight - kBarLength) / 2, kBarThickness, kBarLength),
                         Qt::white);

    painter.setFont(*store->getFont(QStringLiteral("fnt_default_normal")));
    painter.setPen(*store->getColor(QStringLiteral("clr_text_default")));
    painter.drawText(QRect(kTextLeft, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_strText);
}

} // namespace WN
