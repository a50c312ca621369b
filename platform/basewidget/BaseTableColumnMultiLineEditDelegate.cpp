/*
 * Paints one framed text per sub-cell and lays a line editor over the one pressed. A single editor
 * serves the whole column, so a press first commits what it holds and then opens it on the new
 * sub-cell. The callback given to open is the path by which an edited text reaches the stored
 * texts and the owner.
 */
#include "basewidget/BaseTableColumnMultiLineEditDelegate.h"

#include "basewidget/BaseTableView.h"
#include "basewidget/HpfTableTypes.h"
#include "uievent/BaseEventId.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace QY {

namespace {
const QString kBorder = QStringLiteral("clr_lineedit_border");
const QString kFace = QStringLiteral("clr_lineedit_background");
const QString kText = QStringLiteral("clr_lineedit_text");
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
    // Closed without committing, since a pending text would belong to a row that is about to be
    // dropped.
    m_editor.close(false);
    CBaseTableColumnMultiCellBaseDelegate::clear();
}

void CBaseTableColumnMultiLineEditDelegate::handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent,
                                                        int row)
{
    // Runs before the button and position checks, so a right press or one outside the sub-cells
    // also ends the running edit. It also precedes subCellText, which then reads the committed
    // text.
    m_editor.close(true);
    const int cell = subCellAt(rect, pEvent->pos());
    CBaseTableView* owner = table();
    if (pEvent->button() != Qt::LeftButton || key.empty() || cell < 0 || !owner)
        return;
    const QRect area = faceRect(subCellRect(rect, cell));
    m_editor.open(owner->tableView()->viewport(), area, subCellText(key, cell),
                  [this, key, row, cell](const QString& text) {
                      // The text is stored before the events, so a receiver that reads the
                      // sub-cell finds the new one. Key, row and cell are copies from the time of
                      // the press, as the callback runs after handlePress has returned.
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
    const QRect face = paintFace(pPainter, rect, kBorder, kFace);
    paintText(pPainter, face.adjusted(kSubCellPadding, 0, -kSubCellPadding, 0), kText, subCellText(key, cell),
              Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace QY
