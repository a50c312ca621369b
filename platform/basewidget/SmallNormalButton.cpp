/*
 * Paints a rounded, framed button whose colour keys are put together from its type and its state.
 * paintEvent() draws the face, the focus and the text in that order, with the font, colour and
 * rectangle taken from accessors that derived classes can use as well. States are tested from
 * strongest to weakest: disabled, then pressed, then hovered.
 */
#include "basewidget/SmallNormalButton.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kHeight = 24;
const int kTextPadding = 12;

// An unknown type shows the primary face.
ENormalButtonType knownType(ENormalButtonType type)
{
    return type == NormalButtonSecondary || type == NormalButtonAction ? type : NormalButtonPrimary;
}
} // namespace

CSmallNormalButton::CSmallNormalButton(int id, bool bTakeFocus, ENormalButtonType type, QWidget* parent)
    : CPushButton(QString(), id, parent)
    , m_eType(knownType(type))
{
    m_strTextColorKey.clear(); // the type's own text colour
    setFocusPolicy(bTakeFocus ? Qt::TabFocus : Qt::NoFocus);
}

void CSmallNormalButton::setNormalBtnType(ENormalButtonType type)
{
    m_eType = knownType(type);
    update();
}

void CSmallNormalButton::setTextFontKey(const QString& key)
{
    m_strFontKey = key;
    updateGeometry();
    update();
}

void CSmallNormalButton::setBoldOnHover(bool bBold)
{
    m_bBoldOnHover = bBold;
    // Bold text can be wider, so the expected size changes with this switch and a layout has to
    // ask again.
    updateGeometry();
    update();
}

QFont CSmallNormalButton::textFont(const QString& fallbackKey) const
{
    // The own key comes first, then the caller's fallback; with both empty the push button's font
    // is used.
    const QString& key = m_strFontKey.isEmpty() ? fallbackKey : m_strFontKey;
    QFont font = key.isEmpty() ? buttonFont() : *CUiResource::instance()->getFont(key);
    if (m_bBoldOnHover && isHovered())
        font.setBold(true);
    return font;
}

void CSmallNormalButton::enterEvent(QEvent* event)
{
    CPushButton::enterEvent(event);
    // Only a font that changes with the pointer needs this repaint.
    if (m_bBoldOnHover)
        update();
}

void CSmallNormalButton::leaveEvent(QEvent* event)
{
    CPushButton::leaveEvent(event);
    if (m_bBoldOnHover)
        update();
}

QString CSmallNormalButton::typeKey(const char* suffix) const
{
    // The action face is the primary one.
    return QString::fromLatin1(m_eType == NormalButtonSecondary ? "ic_clr_btn_secondary_" : "ic_clr_btn_primary_") +
           QString::fromLatin1(suffix);
}

QSize CSmallNormalButton::expectedSize() const
{
    // Measured bold when it turns bold, so that hovering never clips the text.
    QFont font = textFont();
    font.setBold(font.bold() || m_bBoldOnHover);
    const QFontMetrics fm(font);
    // A text measuring 50 px in that font gives 50 + 24 = 74 by 24.
    return QSize(fm.horizontalAdvance(text()) + 2 * kTextPadding, kHeight);
}

QMargins CSmallNormalButton::contentMargins()
{
    return QMargins(4, 2, 4, 2);
}

QRect CSmallNormalButton::contentRect() const
{
    // A 74 by 24 button leaves 66 by 20 at (4, 2). While pressed it moves to (4, 3) with its size
    // unchanged.
    QRect area = rect().marginsRemoved(contentMargins());
    if (isDown())
        area.translate(0, 1);
    return area;
}

QString CSmallNormalButton::textColorKey() const
{
    if (!isEnabled())
        return typeKey("text_disabled");
    // An own key hides the type's hover and pressed text colours, but not the disabled one.
    if (!m_strTextColorKey.isEmpty())
        return m_strTextColorKey;
    return isDown() || isHovered() ? typeKey("text_hover") : typeKey("text");
}

void CSmallNormalButton::drawBackground(QPainter& painter) const
{
    const char* face = "background";
    if (!isEnabled())
        face = "background_disabled";
    else if (isDown())
        face = "background_pressed";
    else if (isHovered())
        face = "background_hover";
    CUiResource* store = CUiResource::instance();
    // Keeps the antialiasing, brush and pen set here from reaching what the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(*store->getColor(typeKey(face)));
    // A disabled button draws its frame in the face's own colour, so no border stands out.
    painter.setPen(QPen(*store->getColor(typeKey(isEnabled() ? "border" : face)), 1));
    // The half pixel inset puts the one pixel pen on pixel centres, which keeps the straight edges
    // sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

void CSmallNormalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBackground(painter);
    drawFocus(painter);
    painter.setFont(textFont());
    painter.setPen(*CUiResource::instance()->getColor(textColorKey()));
    // A text wider than the margins allow may use them rather than lose its ends.
    painter.drawText(contentRect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text());
}

} // namespace QY
