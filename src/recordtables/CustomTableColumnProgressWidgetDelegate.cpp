/*
 * Paints a progress cell: a background strip, a bar over it whose length follows done divided by
 * total, and a centred text on top. The item to paint is looked up by the hash of the row's key,
 * and a row without a visible item is left unpainted. The value type chosen with setValueType
 * decides whether the text is a percentage or the base class's progress text; it does not affect
 * the bar.
 */
#include "recordtables/CustomTableColumnProgressWidgetDelegate.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"
#include "utils/Crc64.h"

#include <QFontMetrics>
#include <QPainter>

namespace WN {

namespace {
// The strip keeps 2 pixels free on the left and 3 above and below.
constexpr int kLeftInset = 2;
constexpr int kVerticalInset = 3;
const QString kNumberFont = QStringLiteral("fnt_table_num_text_default");
const QString kStripColor = QStringLiteral("ic_clr_progress_groove");
} // namespace

CCustomTableColumnProgressWidgetDelegate::CCustomTableColumnProgressWidgetDelegate(int column,
                                                                                   QY::CEventDeliverer* pOwner)
    : QY::CBaseTableColumnProgressWidgetDelegate(column, pOwner)
{
}

CCustomTableColumnProgressWidgetDelegate::CCustomTableColumnProgressWidgetDelegate(
    const CCustomTableColumnProgressWidgetDelegate& other) = default;

CCustomTableColumnProgressWidgetDelegate&
CCustomTableColumnProgressWidgetDelegate::operator=(const CCustomTableColumnProgressWidgetDelegate& other) = default;

CCustomTableColumnProgressWidgetDelegate::~CCustomTableColumnProgressWidgetDelegate() = default;

void CCustomTableColumnProgressWidgetDelegate::setValueType(EExecutionProgressType type)
{
    m_eValueType = type;
    requestColumnRepaint();
}

QString CCustomTableColumnProgressWidgetDelegate::displayText(const STProgressItem& item) const
{
    if (m_eValueType != EExecutionProgressTypePercent)
        return progressText(item);
    // 0.00% rather than inf% or nan% while there is no total.
    const double total = item.total.toDouble();
    // The percentage is not bounded as the bar is: 150 done of 100 reads 150.00% beside a full
    // bar.
    return QString::number(total > 0 ? item.done.toDouble() / total * 100.0 : 0.0, 'f', 2) + QLatin1Char('%');
}

void CCustomTableColumnProgressWidgetDelegate::handlePaint(const std::string& key, QRect rect, QPainter* pPainter,
                                                           bool)
{
    const STProgressItem* pItem = findItem(utils::hash(key));
    if (!pItem || !pItem->bVisible)
        return;
    const STProgressItem item = *pItem;
    // Bounded to [0, 1], so the bar stays inside its strip.
    const double fraction = QY::progressFraction(item.done.toDouble(), item.total.toDouble());

    const QString text = displayText(item);

    const QY::CUiResource* resource = QY::CUiResource::instance();
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    // Both corners belong to a QRect. A cell with left 10, top 0, width 100 and height 20 has
    // right 109 and bottom 19, so the strip runs from 12 to 109 across and from 3 to 16 down.
    const QRect strip(QPoint(x1 + kLeftInset, y1 + kVerticalInset), QPoint(x2, y2 - kVerticalInset));
    if (strip.isValid())
        pPainter->fillRect(strip, resource->color(kStripColor));

    // The length is measured from the cell's left edge, not from the inset. In a cell 100 wide at
    // 10, half done gives n = 50 and a bar from 12 to 59; 2% gives n = 2 and a right edge of 11,
    // left of the start, so nothing is drawn. A full bar ends at 109, level with the strip.
    const int n = static_cast<int>(rect.width() * fraction);
    const QRect bar(QPoint(x1 + kLeftInset, y1 + kVerticalInset), QPoint(x1 + n - 1, y2 - kVerticalInset));
    // No bar where it would have no width.
    if (bar.isValid())
        pPainter->fillRect(bar, resource->color(barColorKey(item)));

    // Set before save(), so the font stays on the painter after restore(); the clip and the pen
    // are undone.
    pPainter->setFont(resource->font(kNumberFont));
    pPainter->save();
    // A text wider than a narrow cell stays inside it.
    pPainter->setClipRect(rect, Qt::IntersectClip);
    pPainter->setPen(resource->color(QY::tablekey::kText));
    const QFontMetrics metrics(pPainter->font());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    // Centred by hand: a text 40 wide in a cell 100 wide starts 30 pixels in. For a text wider
    // than the cell the offset is negative, and the clip cuts it on both sides.
    const QRect textRect(x1 + (rect.width() - textWidth) / 2, y1 + (rect.height() - textHeight) / 2, textWidth,
                         textHeight);
    pPainter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, text);
    pPainter->restore();
}

} // namespace WN
