/*
 * Paints a progress cell from text of the form "done / total": the text itself, with a strip along
 * the bottom edge whose length is the ratio of both numbers. handlePaint() takes the cell's text
 * from the base class, parses it through cutStr() and draws both parts.
 */
#include "recordtables/HpfProgressDelegate.h"

#include "basewidget/BaseTableColumnProgressWidgetDelegate.h"
#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"

#include <QPainter>

#include <algorithm>

namespace WN {

namespace {
constexpr int kAdjustedWidth = 120;
// The strip along the cell's bottom edge, and its width when there is
// nothing to show.
constexpr int kStripHeight = 6;
constexpr int kEmptyStripWidth = 3;
// The spaces belong to the separator, so "3/10" is not split and handlePaint() draws nothing for
// it.
const QString kSeparator = QStringLiteral(" / ");
const QString kTenThousand = QStringLiteral("万");
} // namespace

CHpfProgressDelegate::CHpfProgressDelegate(int column, QY::CEventDeliverer* pOwner)
    : QY::CBaseTableColumnSimpleTextDelegate(column, pOwner)
{
}

CHpfProgressDelegate::~CHpfProgressDelegate() = default;

int CHpfProgressDelegate::getAdjustedWidth()
{
    return kAdjustedWidth;
}

QString CHpfProgressDelegate::getText(const std::string& key)
{
    return QY::CBaseTableColumnSimpleTextDelegate::getText(key);
}

bool CHpfProgressDelegate::isDrawTextSelf()
{
    return true;
}

QString CHpfProgressDelegate::cutStr(const QString& text)
{
    QString cut = text;
    cut.remove(kTenThousand);
    return cut;
}

void CHpfProgressDelegate::handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected)
{
    const QString text = getText(key);
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(kSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        return;
    const double done = cutStr(parts[0]).toDouble();
    const double total = cutStr(parts[1]).toDouble();

    // Follows the early returns, so every save() is matched by the restore() at the end.
    pPainter->save();
    // Bounded to [0, 1], so the strip never runs past the cell (and a huge
    // ratio never overflows the pixel count).
    int barWidth = static_cast<int>(rect.width() * QY::progressFraction(done, total));
    // Truncation also leads here: 120 px at a ratio of 0.005 gives 0.6, hence 0.
    if (barWidth == 0)
        barWidth = kEmptyStripWidth;
    // QRect::bottom() is the last row inside the cell. For a cell from 0 to 29 the strip starts at
    // 24 and fills six rows.
    const QRect bar =
        QRect(rect.left(), rect.bottom() - (kStripHeight - 1), barWidth, kStripHeight).intersected(rect);
    const QRect textRect(rect.left(), rect.top(), rect.width(), rect.height() - kStripHeight);
    drawText(pPainter, textRect.adjusted(QY::tableCellPadding(), 0, -QY::tableCellPadding(), 0), text, bSelected);
    if (!bar.isEmpty())
        pPainter->fillRect(bar, QY::CUiResource::instance()->color(QStringLiteral("clr_task_progress_background")));
    pPainter->restore();
}

} // namespace WN
