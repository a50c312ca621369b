#include "basewidget/BaseTableColumnMultiLineEditDelegate.h"

#include "basewidget/BaseTableLook.h"
#include "basewidget/BaseTableView.h"
#include "basewidget/HpfTableTypes.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace QY {

namespace {
const QString kBorder = QStringLiteral("clr_lineedit_border");
const QString kFace = QStringLiteral("clr_lineedit_background");
const QString kText = QStringLiteral("clr_lineedit_text");
constexpr int kInset = 2;
constexpr int kTextPadding = 4;
} // namespace

CBaseTableColumnMultiLineEditDelegate::CBaseTableColumnMultiLineEditDelegate(int column, int cells,
                                                                             CEventDeliverer* pOwner)
    : CBaseTableColumnMultiCellBaseDelegate(column, cells, pOwner)
    , m_editor(column, this)
{
}

CBaseTableColumnMultiLineEditDelegate::~CBaseTableColumnMultiLineEditDelegate() = default;

void CBaseTableColumnMultiLineEditDelegate::clear()
{
    m_editor.close(false);
    CBaseTableColumnMultiCellBaseDelegate::clear();
}

void CBaseTableColumnMultiLineEditDelegate::handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent,
                                                        int row)
{
    m_editor.close(true);
    const int cell = subCellAt(rect, pEvent->pos());
    CBaseTableView* owner = table();
    if (pEvent->button() != Qt::LeftButton || key.empty() || cell < 0 || !owner)
        return;
    const QRect area = subCellRect(rect, cell).adjusted(kInset, kInset, -kInset, -kInset);
    m_editor.open(owner->tableView()->viewport(), area, subCellText(key, cell),
                  [this, key, row, cell](const QString& text) {
                      texts(key)[cell] = text;
                      STCellEdit edit{key, row, column(), text, cell};
                      if (!deliverChecked(BaseEventColumnRepaint, column(), 0, QString(), nullptr))
                          return;
                      deliverEvent(BaseEventCellEdited, column(), row, text, &edit);
                  });
}

void CBaseTableColumnMultiLineEditDelegate::paintSubCell(QPainter* pPainter, const QRect& rect,
                                                         const std::string& key, int cell, bool)
{
    const CUiResource* resource = CUiResource::instance();
    const QRect face = rect.adjusted(kInset, kInset, -kInset, -kInset);
    pPainter->setPen(resource->color(kBorder));
    pPainter->setBrush(resource->color(kFace));
    pPainter->drawRect(face.adjusted(0, 0, -1, -1));
    pPainter->setPen(resource->color(kText));
    pPainter->setFont(resource->font(tablekey::kFont));
    const QRect textRect = face.adjusted(kTextPadding, 0, -kTextPadding, 0);
    pPainter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                       pPainter->fontMetrics().elidedText(subCellText(key, cell), Qt::ElideRight, textRect.width()));
}

} // namespace QY
