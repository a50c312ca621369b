/*
 * Paints one line of texts under a table view, lined up with the view's columns. Texts and
 * per-column marks are held by logical column number, and the setters store a value and ask for a
 * repaint. No geometry is kept: paintEvent() reads the header afresh, and the constructor's
 * connections repaint the row when sections are resized, moved, added or removed, or the view
 * scrolls sideways. The view's header and horizontal scroll bar must therefore be in place before
 * the row is built.
 */
#include "basewidget/BaseTableStatRow.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace QY {

CBaseTableStatRow::CBaseTableStatRow(QTableView* view, QWidget* parent)
    : QWidget(parent)
    , m_pView(view)
{
    Q_ASSERT(view);
    QHeaderView* header = view->horizontalHeader();
    auto repaint = [this]() { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    applyLook();
}

QString CBaseTableStatRow::text(int column) const
{
    return column >= 0 && column < m_vecTexts.size() ? m_vecTexts[column] : QString();
}

void CBaseTableStatRow::setTexts(const QVector<QString>& texts)
{
    if (texts == m_vecTexts)
        return;
    m_vecTexts = texts;
    update();
}

void CBaseTableStatRow::setText(int column, const QString& text)
{
    if (column < 0)
        return;
    // Growing the list fills the gap with empty texts: with three texts held, setting column 5
    // makes six, and columns 3 and 4 show nothing.
    if (column >= m_vecTexts.size())
        m_vecTexts.resize(column + 1);
    m_vecTexts[column] = text;
    update();
}

bool CBaseTableStatRow::hasText() const
{
    // The first text alone is enough; the table keeps the row hidden while this method returns
    // false.
    if (!m_strFirstText.isEmpty())
        return true;
    for (const QString& text : m_vecTexts) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

void CBaseTableStatRow::setFirstText(const QString& text)
{
    m_strFirstText = text;
    update();
}

void CBaseTableStatRow::setFirstColorKey(const QString& key)
{
    m_strFirstColorKey = key;
    update();
}

int CBaseTableStatRow::alignment(int column) const
{
    return m_mapAlignments.value(column, Qt::AlignRight | Qt::AlignVCenter);
}

void CBaseTableStatRow::setAlignment(int column, int alignment)
{
    m_mapAlignments[column] = alignment;
    update();
}

QString CBaseTableStatRow::colorKey(int column) const
{
    return m_mapColorKeys.value(column);
}

void CBaseTableStatRow::setColorKey(int column, const QString& key)
{
    // An empty key is removed, not stored, so colorKey() comes back empty and paintEvent() falls
    // back to the row's own colour.
    if (key.isEmpty())
        m_mapColorKeys.remove(column);
    else
        m_mapColorKeys[column] = key;
    update();
}

bool CBaseTableStatRow::bold(int column) const
{
    return m_setBold.contains(column);
}

void CBaseTableStatRow::setBold(int column, bool bBold)
{
    if (bBold)
        m_setBold.insert(column);
    else
        m_setBold.remove(column);
    update();
}

QString CBaseTableStatRow::fontKey(int column) const
{
    return m_mapFontKeys.value(column);
}

void CBaseTableStatRow::setFontKey(int column, const QString& key)
{
    if (key.isEmpty())
        m_mapFontKeys.remove(column);
    else
        m_mapFontKeys[column] = key;
    update();
}

void CBaseTableStatRow::resetColumns()
{
    // These are keyed by column number, so entries kept after a rebuild would land on whatever
    // columns took over those numbers.
    m_mapFontKeys.clear();
    m_vecTexts.clear();
    m_mapAlignments.clear();
    m_mapColorKeys.clear();
    m_setBold.clear();
    update();
}

void CBaseTableStatRow::applyLook()
{
    setFixedHeight(tableRowHeight());
    update();
}

void CBaseTableStatRow::paintEvent(QPaintEvent*)
{
    const CUiResource* resource = CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), resource->color(tablekey::kStatBackground));
    painter.setPen(resource->color(tablekey::kBorder));
    painter.drawLine(rect().topLeft(), rect().topRight());
    if (!m_pView)
        return;

    QHeaderView* header = m_pView->horizontalHeader();
    QWidget* viewport = m_pView->viewport();
    // Both widgets are mapped to their common window, so the difference is the viewport's left
    // edge in this row's coordinates; it takes in the width of a visible row number header.
    const int offset = viewport->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    // Without the clip, a column scrolled partly out to the left would paint into the strip below
    // the row numbers.
    painter.setClipRect(QRect(offset, 0, viewport->width(), height()));
    const QColor ownText = resource->color(tablekey::kStatText);
    const QFont plain = m_pView->font();

    struct STCell {
        int column;
        QRect rect;
        QString text;
        QString key;
        int flags;
    };
    QVector<STCell> cells;
    const int padding = tableCellPadding();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        // The list is empty only until the first section that is not hidden, so the first text
        // follows whichever column is leftmost and takes the place of that column's own text.
        const bool bFirst = cells.isEmpty() && !m_strFirstText.isEmpty();
        // With offset 30, section position 100, section width 80 and padding 6, the cell starts at
        // 136 and is 68 wide.
        const QRect cell(offset + header->sectionViewportPosition(column) + padding, 0,
                         header->sectionSize(column) - 2 * padding, height());
        // The first text reads from the left, whatever the column's own alignment.
        cells.push_back({column, cell, bFirst ? m_strFirstText : text(column),
                         bFirst ? m_strFirstColorKey : colorKey(column),
                         bFirst ? static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter) : alignment(column)});
    }
    // The first text may run on over the cells after it that show nothing.
    if (!cells.isEmpty() && !m_strFirstText.isEmpty()) {
        int right = offset + viewport->width() - padding;
        for (int i = 1; i < cells.size(); ++i) {
            if (!cells[i].text.isEmpty()) {
                // A cell's rectangle starts one padding inside its section, so stepping back two
                // ends the first text one padding before that section: a left edge of 236 with
                // padding 6 gives 224, the section starting at 230.
                right = cells[i].rect.left() - 2 * padding;
                break;
            }
        }
        cells[0].rect.setRight(std::max(cells[0].rect.right(), right));
    }
    for (const STCell& cell : cells) {
        if (cell.text.isEmpty() || cell.rect.right() < offset || cell.rect.left() > offset + viewport->width())
            continue;
        painter.setPen(cell.key.isEmpty() ? ownText : resource->color(cell.key));
        const QString ownFont = fontKey(cell.column);
        QFont font = ownFont.isEmpty() ? plain : resource->font(ownFont);
        if (bold(cell.column))
            font.setBold(true);
        painter.setFont(font);
        painter.drawText(cell.rect, cell.flags,
                         painter.fontMetrics().elidedText(cell.text, Qt::ElideRight, cell.rect.width()));
    }
}

} // namespace QY
