#include "basewidget/PushButton.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kImagePadding = 2;
const int kTextPadding = 8;
const int kMinTextHeight = 24;
} // namespace

CPushButton::CPushButton(const QString& imageKey, int id, QWidget* parent)
    : CEventWidgetT<QPushButton>(parent)
    , m_iId(id)
    , m_strImageKey(imageKey)
    , m_strTextColorKey(QStringLiteral("ic_clr_btn_text"))
{
    if (!m_strImageKey.isEmpty())
        m_pImage = std::make_unique<CImage>(m_strImageKey);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::clicked, this, &CPushButton::slotClicked);
}

CPushButton::CPushButton(const QString& imageKey, int id, int iBorderLeft, int iBorderTop, int iBorderRight,
                         int iBorderBottom, QWidget* parent)
    : CPushButton(imageKey, id, parent)
{
    m_bFace = true;
    m_faceBorders = QMargins(std::max(0, iBorderLeft), std::max(0, iBorderTop), std::max(0, iBorderRight),
                             std::max(0, iBorderBottom));
}

CPushButton::~CPushButton() = default;

void CPushButton::setImage(const QString& key, int iFitSize)
{
    if (key != m_strImageKey) {
        m_strImageKey = key;
        m_pImage = key.isEmpty() ? nullptr : std::make_unique<CImage>(key);
        updateGeometry();
        if (iFitSize != 0)
            resize(expectedSize());
    }
    update();
}

void CPushButton::setTextColorKey(const QString& key)
{
    m_strTextColorKey = key;
    update();
}

QFont CPushButton::buttonFont() const
{
    return *CUiResource::instance()->getFont(QStringLiteral("fnt_btn_default"));
}

QSize CPushButton::expectedSize() const
{
    if (m_bFace) {
        const double scale = CUiResource::instance()->scale();
        const QSize borders(qRound((m_faceBorders.left() + m_faceBorders.right()) * scale),
                            qRound((m_faceBorders.top() + m_faceBorders.bottom()) * scale));
        QSize text(0, 0);
        if (!this->text().isEmpty()) {
            const QFontMetrics fm(buttonFont());
            text = QSize(fm.horizontalAdvance(this->text()) + 2 * kTextPadding,
                         std::max(kMinTextHeight, fm.height() + 2 * kImagePadding));
        }
        return text.expandedTo(borders);
    }
    const QSize image = m_pImage ? m_pImage->size() : QSize();
    if (text().isEmpty())
        return image.isValid() ? image + QSize(2 * kImagePadding, 2 * kImagePadding) : QSize(0, 0);
    const QFontMetrics fm(buttonFont());
    int width = fm.horizontalAdvance(text()) + 2 * kTextPadding;
    int height = std::max(kMinTextHeight, fm.height() + 2 * kImagePadding);
    if (image.isValid()) {
        width += image.width() + kImagePadding;
        height = std::max(height, image.height() + 2 * kImagePadding);
    }
    return QSize(width, height);
}

void CPushButton::slotClicked(bool)
{
    deliverEvent(BaseEventButtonClicked, m_iId, 0, QString(), nullptr);
}

void CPushButton::drawFace(QPainter& painter) const
{
    CUiResource* store = CUiResource::instance();
    QString key = m_strImageKey;
    if (!isEnabled())
        key += QStringLiteral("_d");
    else if (isDown())
        key += QStringLiteral("_pressed");
    else if (m_bHovered)
        key += QStringLiteral("_hover");
    const bool bOwnLook = key != m_strImageKey && store->hasImage(key);
    const QPixmap face = store->getPixmap(bOwnLook ? key : m_strImageKey);
    if (face.isNull())
        return;
    const double scale = store->scale();
    // Borders wider than the image would leave no middle: keep them inside it.
    const QMargins borders(std::min(qRound(m_faceBorders.left() * scale), face.width() / 2),
                           std::min(qRound(m_faceBorders.top() * scale), face.height() / 2),
                           std::min(qRound(m_faceBorders.right() * scale), face.width() / 2),
                           std::min(qRound(m_faceBorders.bottom() * scale), face.height() / 2));
    const qreal opacity = painter.opacity();
    if (!isEnabled() && !bOwnLook)
        painter.setOpacity(opacity * 0.4);
    qDrawBorderPixmap(&painter, rect(), borders, face);
    painter.setOpacity(opacity);
}

void CPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUiResource* store = CUiResource::instance();
    if (m_bFace) {
        if (!m_strImageKey.isEmpty())
            drawFace(painter);
        if (!text().isEmpty()) {
            painter.setFont(buttonFont());
            painter.setPen(
                *store->getColor(isEnabled() ? m_strTextColorKey : QStringLiteral("ic_clr_btn_text_disabled")));
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        }
        drawFocus(painter);
        return;
    }
    if (isEnabled() && (isDown() || m_bHovered)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*store->getColor(isDown() ? QStringLiteral("ic_clr_btn_image_pressed")
                                                    : QStringLiteral("ic_clr_btn_image_hover")));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    QRect area = rect();
    if (m_pImage) {
        QRect imageArea = area;
        if (!text().isEmpty())
            imageArea.setWidth(m_pImage->size().width() + 2 * kImagePadding + kTextPadding);
        m_pImage->draw(painter, imageArea, isEnabled());
        if (!text().isEmpty())
            area.setLeft(imageArea.right() + 1 - kTextPadding);
    }
    if (!text().isEmpty()) {
        painter.setFont(buttonFont());
        painter.setPen(*store->getColor(isEnabled() ? m_strTextColorKey : QStringLiteral("ic_clr_btn_text_disabled")));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    drawFocus(painter);
}

void CPushButton::drawFocus(QPainter& painter) const
{
    if (!hasFocus())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(*CUiResource::instance()->getColor(QStringLiteral("ic_clr_btn_focus")), 1, Qt::DashLine));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
    painter.restore();
}

void CPushButton::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    CEventWidgetT<QPushButton>::enterEvent(event);
}

void CPushButton::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    CEventWidgetT<QPushButton>::leaveEvent(event);
}

} // namespace QY
