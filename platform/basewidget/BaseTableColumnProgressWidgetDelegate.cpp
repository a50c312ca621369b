/*
 * Keeps a progress record per row and paints it as a groove, a bar and a text. The setters create
 * a missing record and ask for a repaint of the whole column, while painting and getText only look
 * records up and never add one. Bar length and text are both derived from done and total at paint
 * time, so nothing computed is stored.
 */
#include "basewidget/BaseTableColumnProgressWidgetDelegate.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"
#include "utils/Crc64.h"

#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace QY {

namespace {
constexpr int kAdjustedWidth = 100;
// Taken off each side of the cell, so a cell 6 pixels wide or high has no groove left and paints
// nothing.
constexpr int kInset = 3;
} // namespace

// 30 of 120 gives 0.25, 150 of 120 gives 1 and -5 of 120 gives 0. The finite checks are needed
// because NaN compares false with everything and would pass the <= tests.
double progressFraction(double done, double total)
{
    // The largest double is the no-value marker.
    if (!std::isfinite(done) || !std::isfinite(total) || done == DBL_MAX || total == DBL_MAX || total <= 0 || done <= 0)
        return 0;
    return done >= total ? 1.0 : done / total;
}

CBaseTableColumnProgressWidgetDelegate::CBaseTableColumnProgressWidgetDelegate(int column, CEventDeliverer* pOwner)
    : CBaseTableColumnWidgetDelegate(column, pOwner)
{
}

CBaseTableColumnProgressWidgetDelegate::~CBaseTableColumnProgressWidgetDelegate() = default;

CBaseTableColumnProgressWidgetDelegate::STProgressItem&
CBaseTableColumnProgressWidgetDelegate::itemOf(const std::string& key)
{
    // The map holds the hash and not the key, so row keys cannot be read back from it.
    return m_mapItems[utils::hash(key)];
}

void CBaseTableColumnProgressWidgetDelegate::changed()
{
    requestColumnRepaint();
}

void CBaseTableColumnProgressWidgetDelegate::setItem(const std::string& key, const STProgressItem& item)
{
    // Replaces the whole record, flags and decimals included. The other setters change their own
    // part only: a row marked failed stays failed through setProgress.
    itemOf(key) = item;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::setProgress(const std::string& key, const QVariant& done,
                                                         const QVariant& total)
{
    STProgressItem& entry = itemOf(key);
    entry.done = done;
    entry.total = total;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::setItemVisible(const std::string& key, bool bVisible)
{
    // Hiding a row that has no item creates one, which itemCount then counts.
    itemOf(key).bVisible = bVisible;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::setItemFinished(const std::string& key, bool bFinished)
{
    itemOf(key).bFinished = bFinished;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::setItemFailed(const std::string& key, bool bFailed)
{
    itemOf(key).bFailed = bFailed;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::setItemDecimals(const std::string& key, int decimals)
{
    itemOf(key).iDecimals = decimals;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::removeItem(const std::string& key)
{
    // erase returns the number removed, so an unknown key costs no repaint.
    if (m_mapItems.erase(utils::hash(key)))
        changed();
}

const CBaseTableColumnProgressWidgetDelegate::STProgressItem*
CBaseTableColumnProgressWidgetDelegate::item(const std::string& key) const
{
    return findItem(utils::hash(key));
}

// The pointer refers into the map and is valid until that item is removed or the map cleared;
// adding other items does not move it.
const CBaseTableColumnProgressWidgetDelegate::STProgressItem*
CBaseTableColumnProgressWidgetDelegate::findItem(std::uint64_t keyHash) const
{
    auto it = m_mapItems.find(keyHash);
    return it == m_mapItems.end() ? nullptr : &it->second;
}

void CBaseTableColumnProgressWidgetDelegate::setStateColor(bool bOn)
{
    m_bStateColor = bOn;
    changed();
}

void CBaseTableColumnProgressWidgetDelegate::clear()
{
    m_mapItems.clear();
    changed();
}

QString CBaseTableColumnProgressWidgetDelegate::progressText(const STProgressItem& item)
{
    // Doubles 1.5 and 4.0 with 2 decimals give 1.50/4.00. If just one of them is a double, both go
    // through toInt: the integer 1 with 4.0 gives 1/4.
    if (item.done.type() == QVariant::Double && item.total.type() == QVariant::Double) {
        // QString::number takes no negative precision.
        const int decimals = std::max(0, item.iDecimals);
        return QString::number(item.done.toDouble(), 'f', decimals) + QLatin1Char('/')
               + QString::number(item.total.toDouble(), 'f', decimals);
    }
    return QString::number(item.done.toInt()) + QLatin1Char('/') + QString::number(item.total.toInt());
}

QString CBaseTableColumnProgressWidgetDelegate::barColorKey(const STProgressItem& item) const
{
    if (!m_bStateColor)
        return QStringLiteral("clr_task_progress_background");
    // There is no third state: an item that is still running and has not failed takes the
    // succeeded key.
    return item.bFailed ? QStringLiteral("ic_clr_progress_failed") : QStringLiteral("ic_clr_progress_succeeded");
}

QString CBaseTableColumnProgressWidgetDelegate::getText(const std::string& key)
{
    const STProgressItem* entry = item(key);
    return entry && entry->bVisible ? progressText(*entry) : QString();
}

int CBaseTableColumnProgressWidgetDelegate::getAdjustedWidth()
{
    return kAdjustedWidth;
}

void CBaseTableColumnProgressWidgetDelegate::handlePaint(const std::string& key, QRect rect, QPainter* pPainter,
                                                         bool bSelected)
{
    const STProgressItem* entry = item(key);
    if (!entry || !entry->bVisible)
        return;
    const CUiResource* resource = CUiResource::instance();
    const QRect groove = rect.adjusted(kInset, kInset, -kInset, -kInset);
    if (groove.isEmpty())
        return;
    pPainter->fillRect(groove, resource->color(QStringLiteral("ic_clr_progress_groove")));
    const double fraction = progressFraction(entry->done.toDouble(), entry->total.toDouble());
    // Cut down to whole pixels. A cell 100 wide has a groove of 94: one half gives 47, 99 percent
    // gives 93, and 1 percent gives 0, so no bar is drawn.
    const int width = static_cast<int>(groove.width() * fraction);
    if (width > 0)
        pPainter->fillRect(QRect(groove.left(), groove.top(), width, groove.height()),
                           resource->color(barColorKey(*entry)));
    pPainter->setPen(resource->color(bSelected ? tablekey::kSelectedText : tablekey::kText));
    pPainter->setFont(resource->font(tablekey::kFont));
    // Drawn last, as the bar would otherwise cover the text.
    pPainter->drawText(groove, Qt::AlignCenter, progressText(*entry));
}

bool CBaseTableColumnProgressWidgetDelegate::isDrawTextSelf()
{
    // With false the table would paint its own text in the cell as well, beneath the groove.
    return true;
}

} // namespace QY
