#include "basewidget/SimpleTextWidget.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <climits>

namespace QY {
namespace {
const int kPadding = 2; // on each side of the text
const int kDefaultFlag = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
} // namespace

CSimpleTextWidget::CSimpleTextWidget(const QString& text, QWidget* parent)
    : CSimpleTextWidget(false, 0, text, parent)
{
}

CSimpleTextWidget::CSimpleTextWidget(bool bLink, int id, const QString& text, QWidget* parent)
    : CBaseWidget(QStringLiteral("simple_text_widget"), false, parent)
    , m_iId(id)
    , m_bLink(bLink)
    , m_strText(text)
    , m_strFontKey(QStringLiteral("fnt_default_normal"))
    , m_iFlag(kDefaultFlag)
{
    if (m_bLink)
        setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    textChanged();
}

void CSimpleTextWidget::setText(const QString& text, int iMaxWidth)
{
    m_strText = text;
    m_iMaxWidth = iMaxWidth < 0 ? 0 : iMaxWidth;
    textChanged();
}

void CSimpleTextWidget::textChanged()
{
    updateGeometry();
    if (!isPlacedByLayout(this))
        resize(sizeHint());
    update();
}

void CSimpleTextWidget::setColorKey(const QString& key)
{
    m_strColorKey = key;
    update();
}

void CSimpleTextWidget::setFontKey(const QString& key)
{
    m_strFontKey = key;
    textChanged();
}

void CSimpleTextWidget::setTextAttribute(int iAttribute)
{
    m_iTextAttribute = iAttribute;
    textChanged();
}

void CSimpleTextWidget::setFlag(int iFlag)
{
    m_iFlag = iFlag;
    textChanged();
}

void CSimpleTextWidget::setMouseEventRule(int iRule)
{
    m_iMouseEventRule = iRule == MouseEventsPassThrough ? MouseEventsPassThrough : MouseEventsHandled;
    setAttribute(Qt::WA_TransparentForMouseEvents, m_iMouseEventRule == MouseEventsPassThrough);
}

QFont CSimpleTextWidget::currentFont() const
{
    QFont font = *CUiResource::instance()->getFont(m_strFontKey);
    if (m_iTextAttribute & TextAttributeBold)
        font.setBold(true);
    if (m_iTextAttribute & TextAttributeItalic)
        font.setItalic(true);
    font.setUnderline(m_bLink && m_bHovered && isEnabled());
    return font;
}

QString CSimpleTextWidget::currentColorKey() const
{
    if (!m_strColorKey.isEmpty())
        return m_strColorKey;
    if (!m_bLink)
        return QStringLiteral("clr_text_default");
    if (!isEnabled())
        return QStringLiteral("ic_clr_link_text_disabled");
    return m_bHovered ? QStringLiteral("ic_clr_link_text_hover") : QStringLiteral("ic_clr_link_text");
}

bool CSimpleTextWidget::wraps() const
{
    return (m_iFlag & Qt::TextWordWrap) != 0;
}

QSize CSimpleTextWidget::sizeHint() const
{
    if (m_strText.isEmpty())
        return QSize(0, 0);
    const QFontMetrics fm(currentFont());
    const int width = std::min(fm.horizontalAdvance(m_strText), m_iMaxWidth);
    if (!wraps())
        return QSize(width + 2 * kPadding, fm.height());
    return QSize(width + 2 * kPadding, heightForWidth(width + 2 * kPadding));
}

QSize CSimpleTextWidget::minimumSizeHint() const
{
    return wraps() ? QSize(0, 0) : QSize(0, sizeHint().height());
}

bool CSimpleTextWidget::hasHeightForWidth() const
{
    return wraps();
}

int CSimpleTextWidget::heightForWidth(int width) const
{
    if (m_strText.isEmpty())
        return 0;
    const QFontMetrics fm(currentFont());
    if (!wraps())
        return fm.height();
    const QRect bounds = fm.boundingRect(QRect(0, 0, std::max(1, width - 2 * kPadding), INT_MAX / 2), m_iFlag,
                                         m_strText);
    return bounds.height();
}

void CSimpleTextWidget::paintEvent(QPaintEvent*)
{
    if (m_strText.isEmpty())
        return;
    QPainter painter(this);
    const QFont font = currentFont();
    painter.setFont(font);
    painter.setPen(*CUiResource::instance()->getColor(currentColorKey()));
    const QRect area = rect().adjusted(kPadding, 0, -kPadding, 0);
    QString shown = m_strText;
    const QFontMetrics fm(font);
    // Compared in whole pixels, as the size hint measures: a text given its
    // own width is never elided.
    if (!wraps() && fm.horizontalAdvance(m_strText) > area.width())
        shown = fm.elidedText(m_strText, Qt::ElideRight, area.width());
    painter.drawText(area, m_iFlag, shown);
}

void CSimpleTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bLink && event->button() == Qt::LeftButton) {
        m_bPressed = true;
        event->accept();
        return;
    }
    CBaseWidget::mousePressEvent(event);
}

void CSimpleTextWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bLink || event->button() != Qt::LeftButton) {
        CBaseWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool bClicked = m_bPressed && rect().contains(event->pos());
    m_bPressed = false;
    // Last: the receiver may delete this widget.
    if (bClicked)
        deliverEvent(BaseEventLinkClicked, m_iId, 0, QString(), nullptr);
}

void CSimpleTextWidget::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    CBaseWidget::enterEvent(event);
}

void CSimpleTextWidget::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    CBaseWidget::leaveEvent(event);
}

} // namespace QY
