#include "basewidget/SmallNoNormalButton.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kHeight = 20;
const int kTextPadding = 6;
} // namespace

CSmallNoNormalButton::CSmallNoNormalButton(int id, bool bTakeFocus, const QString& text, QWidget* parent)
    : CPushButton(QString(), id, parent)
{
    m_strTextColorKey = QStringLiteral("ic_clr_btn_no_normal_text");
    setFocusPolicy(bTakeFocus ? Qt::TabFocus : Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setText(text);
    resize(expectedSize());
}

QSize CSmallNoNormalButton::expectedSize() const
{
    const QFontMetrics fm(buttonFont());
    return QSize(fm.horizontalAdvance(text()) + 2 * kTextPadding, kHeight);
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
    painter.setPen(*store->getColor(colorKey));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    drawFocus(painter);
}

} // namespace QY
