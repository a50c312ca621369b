/*
 * Measures, paints and hit-tests a button made of an indicator image with text to its right, while
 * QRadioButton keeps the checked state. sizeHint() and paintEvent() build on the same gap and the
 * same textFont(), so the space asked for is the space the text needs. The height comes from the
 * virtual contentHeight(), which the derived class replaces with a fixed size from the resource
 * store.
 */
#include "basewidget/RadioButton.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kTextGap = 4; // between the indicator and the text
const int kRightPadding = 2;
} // namespace

CRadioButton::CRadioButton(const QString& text, int id, QWidget* parent)
    : CEventWidgetT<QRadioButton>(parent)
    , m_iId(id)
    , m_imgChecked(QStringLiteral("img_radio_button_checked"))
    , m_imgUnchecked(QStringLiteral("img_radio_button_unchecked"))
{
    setText(text);
    setFocusPolicy(Qt::TabFocus);
}

QFont CRadioButton::textFont() const
{
    return *CUiResource::instance()->getFont(QStringLiteral("fnt_default_normal"));
}

int CRadioButton::contentHeight() const
{
    return std::max(m_imgUnchecked.size().height(), QFontMetrics(textFont()).height());
}

QSize CRadioButton::sizeHint() const
{
    const QFontMetrics fm(textFont());
    int width = m_imgUnchecked.size().width();
    // Without a text neither gap nor padding is added. A 16 px image with a 50 px text gives 16 +
    // 4 + 50 + 2 = 72.
    if (!text().isEmpty())
        width += kTextGap + fm.horizontalAdvance(text()) + kRightPadding;
    return QSize(width, contentHeight());
}

QSize CRadioButton::minimumSizeHint() const
{
    return sizeHint();
}

bool CRadioButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CImage& image = isChecked() ? m_imgChecked : m_imgUnchecked;
    const QSize imageSize = image.size();
    image.draw(painter, QRect(0, 0, imageSize.width(), height()), isEnabled());
    if (text().isEmpty())
        return;
    CUiResource* store = CUiResource::instance();
    painter.setFont(textFont());
    painter.setPen(*store->getColor(isEnabled() ? QStringLiteral("clr_text_default")
                                                : QStringLiteral("ic_clr_radio_text_disabled")));
    // Starts where sizeHint() placed the text. At 72 px with a 16 px image, 52 px remain for a 50
    // px text, so nothing is elided.
    const QRect textArea(imageSize.width() + kTextGap, 0, width() - imageSize.width() - kTextGap, height());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(textFont()).elidedText(text(), Qt::ElideRight, textArea.width()));
    if (hasFocus()) {
        painter.setPen(QPen(*store->getColor(QStringLiteral("ic_clr_btn_focus")), 1, Qt::DashLine));
        // A one pixel pen draws its right and bottom edges just outside the rectangle's size, so
        // both are pulled in to stay visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

CStandardRadioButton::CStandardRadioButton(const QString& text, int id, QWidget* parent)
    : CRadioButton(text, id, parent)
{
}

int CStandardRadioButton::contentHeight() const
{
    return CUiResource::instance()->getSize(QStringLiteral("ic_siz_radio_button_height"));
}

} // namespace QY
