/*
 * Stores a fixed number of texts per row key and paints them side by side. Writers go through
 * texts, which creates a row, while the readers look it up without creating one; a row's presence
 * in the map also decides whether it is painted. handlePaint splits the cell with subCellRect and
 * calls the virtual paintSubCell for each part, so a derived class can change the look of a
 * sub-cell and reuse the face and text helpers.
 */
#include "basewidget/BaseTableColumnMultiCellBaseDelegate.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace QY {

namespace {
// Between a face and its sub-cell's edges.
constexpr int kFaceInset = 2;
} // namespace

// At least one sub-cell is kept because subCellRect divides by the count.
CBaseTableColumnMultiCellBaseDelegate::CBaseTableColumnMultiCellBaseDelegate(int column, int cells,
                                                                             CEventDeliverer* pOwner)
    : CBaseTableColumnWidgetDelegate(column, pOwner)
    , m_iCells(std::max(1, cells))
    , m_pAlive(std::make_shared<bool>(true))
{
}

CBaseTableColumnMultiCellBaseDelegate::~CBaseTableColumnMultiCellBaseDelegate()
{
    *m_pAlive = false;
}

// Asking for an unknown row adds it, after which hasItem is true and the row is painted. The
// reference holds until the row is removed or the map cleared.
QVector<QString>& CBaseTableColumnMultiCellBaseDelegate::texts(const std::string& key)
{
    QVector<QString>& row = m_mapTexts[key];
    if (row.size() != m_iCells)
        row.resize(m_iCells);
    return row;
}

void CBaseTableColumnMultiCellBaseDelegate::changed(bool bUpdate)
{
    if (bUpdate)
        requestColumnRepaint();
}

bool CBaseTableColumnMultiCellBaseDelegate::deliverChecked(int id, int a, int b, const QString& text, void* data)
{
    // The local copy keeps the flag readable after the delegate is gone. On false the caller must
    // return without touching any member.
    const std::shared_ptr<bool> alive = m_pAlive;
    deliverEvent(id, a, b, text, data);
    return *alive;
}

void CBaseTableColumnMultiCellBaseDelegate::setItemText(const std::string& key, const QString& text, int cell,
                                                        bool bUpdate)
{
    // Checked before texts is called, so that a bad index does not create a row.
    if (!validCell(cell))
        return;
    texts(key)[cell] = text;
    changed(bUpdate);
}

void CBaseTableColumnMultiCellBaseDelegate::itemText(const std::string& key, QVector<QString>& out)
{
    const auto it = m_mapTexts.find(key);
    out = it != m_mapTexts.end() ? it->second : QVector<QString>(m_iCells);
}

QString CBaseTableColumnMultiCellBaseDelegate::subCellText(const std::string& key, int cell) const
{
    const auto it = m_mapTexts.find(key);
    if (it == m_mapTexts.end() || !validCell(cell))
        return {};
    return it->second.value(cell);
}

bool CBaseTableColumnMultiCellBaseDelegate::hasItem(const std::string& key) const
{
    return m_mapTexts.find(key) != m_mapTexts.end();
}

// Like clear, this asks for no repaint; the caller sees to that.
void CBaseTableColumnMultiCellBaseDelegate::removeItem(const std::string& key)
{
    m_mapTexts.erase(key);
}

QRect CBaseTableColumnMultiCellBaseDelegate::subCellRect(const QRect& cell, int index) const
{
    if (!validCell(index))
        return {};
    const int width = cell.width() / m_iCells;
    const int left = cell.left() + index * width;
    // A cell 100 wide with three sub-cells gives widths 33, 33 and 34: the last takes the cell's
    // own right edge. QRect's right edge is inclusive, hence the minus one for the others.
    const int right = index == m_iCells - 1 ? cell.right() : left + width - 1;
    return QRect(QPoint(left, cell.top()), QPoint(right, cell.bottom()));
}

int CBaseTableColumnMultiCellBaseDelegate::subCellAt(const QRect& cell, const QPoint& pos) const
{
    for (int index = 0; index < m_iCells; ++index) {
        if (subCellRect(cell, index).contains(pos))
            return index;
    }
    // Reached for a position outside the cell, since the sub-cells together cover its whole width.
    return -1;
}

void CBaseTableColumnMultiCellBaseDelegate::clear()
{
    m_mapTexts.clear();
}

QString CBaseTableColumnMultiCellBaseDelegate::getText(const std::string& key)
{
    const auto it = m_mapTexts.find(key);
    if (it == m_mapTexts.end())
        return {};
    QStringList parts;
    // Unwritten sub-cells take part too: "a", "" and "c" give "a", two blanks and "c".
    for (const QString& text : it->second)
        parts << text;
    return parts.join(QLatin1Char(' '));
}

int CBaseTableColumnMultiCellBaseDelegate::getAdjustedWidth()
{
    const QFontMetrics metrics(CUiResource::instance()->font(tablekey::kFont));
    int widest = 0;
    for (const auto& entry : m_mapTexts) {
        for (const QString& text : entry.second)
            widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // Room for a combo's arrow or an edit's frame too.
    return m_iCells * (widest + 6 * kSubCellPadding);
}

void CBaseTableColumnMultiCellBaseDelegate::handlePaint(const std::string& key, QRect rect, QPainter* pPainter,
                                                        bool bSelected)
{
    if (!pPainter || !hasItem(key))
        return;
    for (int index = 0; index < m_iCells; ++index)
        paintSubCell(pPainter, subCellRect(rect, index), key, index, bSelected);
}

void CBaseTableColumnMultiCellBaseDelegate::paintSubCell(QPainter* pPainter, const QRect& rect,
                                                         const std::string& key, int cell, bool bSelected)
{
    const CUiResource* resource = CUiResource::instance();
    // The line runs along the left edge of each sub-cell but the first, so none appears at the
    // cell's outer edges. It stops 3 pixels short of top and bottom.
    if (cell > 0) {
        pPainter->setPen(resource->color(tablekey::kGrid));
        pPainter->drawLine(rect.topLeft() + QPoint(0, 3), rect.bottomLeft() - QPoint(0, 3));
    }
    paintText(pPainter, rect.adjusted(kSubCellPadding, 0, -kSubCellPadding, 0),
              bSelected ? tablekey::kSelectedText : tablekey::kText, subCellText(key, cell), Qt::AlignCenter);
}

QRect CBaseTableColumnMultiCellBaseDelegate::faceRect(const QRect& subCell)
{
    return subCell.adjusted(kFaceInset, kFaceInset, -kFaceInset, -kFaceInset);
}

QRect CBaseTableColumnMultiCellBaseDelegate::paintFace(QPainter* pPainter, const QRect& rect, const QString& borderKey,
                                                       const QString& faceKey)
{
    const CUiResource* resource = CUiResource::instance();
    const QRect face = faceRect(rect);
    pPainter->setPen(resource->color(borderKey));
    pPainter->setBrush(resource->color(faceKey));
    // Shrunk by one because the pen's right and bottom edges fall outside the rectangle. The
    // returned face includes the frame.
    pPainter->drawRect(face.adjusted(0, 0, -1, -1));
    return face;
}

void CBaseTableColumnMultiCellBaseDelegate::paintText(QPainter* pPainter, const QRect& textRect,
                                                      const QString& colorKey, const QString& text,
                                                      Qt::Alignment alignment)
{
    const CUiResource* resource = CUiResource::instance();
    pPainter->setPen(resource->color(colorKey));
    // The font must be set before the text is elided, since fontMetrics measures with the
    // painter's current font.
    pPainter->setFont(resource->font(tablekey::kFont));
    pPainter->drawText(textRect, static_cast<int>(alignment),
                       pPainter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

bool CBaseTableColumnMultiCellBaseDelegate::isDrawTextSelf()
{
    return true;
}

} // namespace QY
