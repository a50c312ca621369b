/*
 * Measures and paints a button in the medium font, which both steps fetch through textFont();
 * background, focus frame and text colour come from the base class.
 */
#include "basewidget/MediumNormalButton.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kTextPadding = 16;

const char* const kMediumFontKey = "fnt_btn_medium";
} // namespace

CMediumNormalButton::CMediumNormalButton(int id, bool bTakeFocus, QWidget* parent)
    : CSmallNormalButton(id, bTakeFocus, NormalButtonPrimary, parent)
{
}

QSize CMediumNormalButton::expectedSize() const
{
    CUiResource* store = CUiResource::instance();
    QFont font = textFont(QLatin1String(kMediumFontKey));
    // Measured in bold when hovering can turn the text bold, so the button is already wide enough
    // when that happens.
    font.setBold(font.bold() || isBoldOnHover());
    const QFontMetrics fm(font);
    // A text 100 px wide needs 100 + 2 * 16 = 132 px; the resource width applies only when it is
    // larger.
    return QSize(std::max(store->getSize(QStringLiteral("siz_medium_normal_button_width")),
                          fm.horizontalAdvance(text()) + 2 * kTextPadding),
                 std::max(store->getSize(QStringLiteral("siz_medium_normal_button_height")), fm.height()));
}

void CMediumNormalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBackground(painter);
    drawFocus(painter);
    painter.setFont(textFont(QLatin1String(kMediumFontKey)));
    painter.setPen(*CUiResource::instance()->getColor(textColorKey()));
    painter.drawText(contentRect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text());
}

} // namespace QY
