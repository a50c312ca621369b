/*
 * Draws a row's text with its own alignment, colour and font, falling back to the table look for a
 * key left empty. handlePaint fetches the text through the virtual getText and passes it to
 * drawText, so a subclass can change the text or reuse the drawing alone. Each setter requests a
 * repaint of the column.
 */
#include "basewidget/BaseTableColumnSimpleTextDelegate.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"

#include <QPainter>

namespace QY {

namespace {
} // namespace

CBaseTableColumnSimpleTextDelegate::CBaseTableColumnSimpleTextDelegate(int column, CEventDeliverer* pOwner)
    : CBaseTableColumnWidgetDelegate(column, pOwner)
    , m_iAlignment(Qt::AlignCenter)
{
}

CBaseTableColumnSimpleTextDelegate::~CBaseTableColumnSimpleTextDelegate() = default;

void CBaseTableColumnSimpleTextDelegate::setTextAlignment(int alignment)
{
    m_iAlignment = alignment;
    requestColumnRepaint();
}

void CBaseTableColumnSimpleTextDelegate::setTextColorKey(const QString& key)
{
    m_strColorKey = key;
    requestColumnRepaint();
}

void CBaseTableColumnSimpleTextDelegate::setTextFontKey(const QString& key)
{
    m_strFontKey = key;
    requestColumnRepaint();
}

void CBaseTableColumnSimpleTextDelegate::handlePaint(const std::string& key, QRect rect, QPainter* pPainter,
                                                      bool bSelected)
{
    drawText(pPainter, rect.adjusted(tableCellPadding(), 0, -tableCellPadding(), 0), getText(key), bSelected);
}

bool CBaseTableColumnSimpleTextDelegate::isDrawTextSelf()
{
    return true;
}

void CBaseTableColumnSimpleTextDelegate::drawText(QPainter* pPainter, const QRect& rect, const QString& text,
                                                  bool bSelected) const
{
    // The padding can use up a narrow cell: 10 pixels less 6 on both sides leaves -2.
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const CUiResource* resource = CUiResource::instance();
    // A colour key set on the delegate wins on selected rows too, so such a text does not change
    // with the selection.
    const QString colorKey =
        !m_strColorKey.isEmpty() ? m_strColorKey : (bSelected ? tablekey::kSelectedText : tablekey::kText);
    // Pen and font are restored afterwards, so the caller's painter keeps its state.
    pPainter->save();
    pPainter->setPen(resource->color(colorKey));
    // Set before eliding, because fontMetrics measures with the painter's current font.
    pPainter->setFont(resource->font(m_strFontKey.isEmpty() ? tablekey::kFont : m_strFontKey));
    pPainter->drawText(rect, m_iAlignment, pPainter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
    pPainter->restore();
}

} // namespace QY
