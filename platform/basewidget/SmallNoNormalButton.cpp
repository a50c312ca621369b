/*
 * Paints a flat button: a background only while hovered or pressed, then an optional image and the
 * text. expectedSize() and paintEvent() add up the same image width, gap and text width, so at its
 * expected width the content sits centred with the padding on both sides.
 */
#include "basewidget/SmallNoNormalButton.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kHeight = 20;
const int kTextPadding = 6;
const int kImageGap = 4; // between an image and the text
} // namespace

CSmallNoNormalButton::CSmallNoNormalButton(int id, bool bTakeFocus, const QString& text, QWidget* parent)
    : CPushButton(QString(), id, parent)
{
    // paintEvent() compares with this key: only a button that still has it changes its text colour
    // under the pointer.
    m_strTextColorKey = QStringLiteral("ic_clr_btn_no_normal_text");
    setFocusPolicy(bTakeFocus ? Qt::TabFocus : Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The text must be set before the resize, which measures it.
    setText(text);
    resize(expectedSize());
}

QSize CSmallNoNormalButton::expectedSize() const
{
    const QFontMetrics fm(buttonFont());
    int width = fm.horizontalAdvance(text()) + 2 * kTextPadding;
    // A 40 px text alone gives 40 + 12 = 52; a 16 px image makes it 52 + 16 + 4 = 72.
    if (m_pImage && !m_pImage->isNull())
        width += m_pImage->size().width() + kImageGap;
    return QSize(width, kHeight);
}

void CSmallNoNormalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUiResource* store = CUiResource::instance();
    if (isEnabled() && (isDown() || isHovered()))
        painter.fillRect(rect(), *store->getColor(isDown() ? QStringLiteral("ic_clr_btn_no_normal_background_pressed")
                                                           : QStringLiteral("ic_clr_btn_no_normal_background_hover")));
    painter.setFont(buttonFont());
    QString colorKey = m_strTextColorKey;
    if (!isEnabled())
        colorKey = QStringLiteral("ic_clr_btn_text_disabled");
    else if (isHovered() && colorKey == QLatin1String("ic_clr_btn_no_normal_text"))
        colorKey = QStringLiteral("ic_clr_btn_no_normal_text_hover");
    // An image leads the text, the two centred together.
    QRect area = rect();
    // In that 72 px button the content is 16 + 4 + 40 = 60 wide, so the image starts at 6 and the
    // text at 26.
    if (m_pImage && !m_pImage->isNull()) {
        const int image = m_pImage->size().width();
        const int content = image + kImageGap + QFontMetrics(buttonFont()).horizontalAdvance(text());
        const int left = (width() - content) / 2;
        m_pImage->draw(painter, QRect(left, 0, image, height()), isEnabled());
        area.setLeft(left + image + kImageGap);
        // Must follow setLeft(), which keeps the right edge and so changes the width.
        area.setWidth(content - image - kImageGap);
    }
    painter.setPen(*store->getColor(colorKey));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    drawFocus(painter);
}

} // namespace QY
