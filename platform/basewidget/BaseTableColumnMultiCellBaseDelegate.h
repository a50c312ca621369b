#pragma once
// The base of the column delegates whose cells hold several sub-cells per
// row, side by side in equal widths (the last takes what the division
// leaves): texts, combo boxes or line edits, as many per row as the cell
// count given at construction.
//
// Every row keeps one text per sub-cell, by the row key as the table hands
// it. A sub-cell index the delegate does not have (below 0 or from the cell
// count on) is ignored by every operation: nothing is stored and nothing
// grows. itemText fills out with the cell-count texts of a row (an empty
// text for a sub-cell never written, also for an unknown row). bUpdate of
// the setters asks the table to repaint the column (EventColumnRepaint).
//
// The table paints only the cell's background: the delegate draws its
// sub-cells (isDrawTextSelf), each by its kind (paintSubCell). getText gives
// the sub-cells' texts joined by a blank, for copying and width fitting.

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "utils/WnPlatformExport.h"

#include <QString>
#include <QVector>

#include <memory>
#include <string>
#include <unordered_map>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnMultiCellBaseDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    // cells below 1 counts as 1.
    CBaseTableColumnMultiCellBaseDelegate(int column, int cells, CEventDeliverer* pOwner);
    ~CBaseTableColumnMultiCellBaseDelegate() override;

    int cellCount() const { return m_iCells; }
    virtual void setItemText(const std::string& key, const QString& text, int cell, bool bUpdate = true);
    virtual void itemText(const std::string& key, QVector<QString>& out);
    bool hasItem(const std::string& key) const;
    void removeItem(const std::string& key);

    // Where sub-cell index lies in a cell; the sub-cell under pos (-1 none).
    QRect subCellRect(const QRect& cell, int index) const;
    int subCellAt(const QRect& cell, const QPoint& pos) const;

    // Forgets every row.
    void clear() override;
    QString getText(const std::string& key) override;
    int getAdjustedWidth() override;
    void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected) override;
    bool isDrawTextSelf() override;

protected:
    // Draws one sub-cell; the base draws its text centred in the table's
    // text colour (or the selected text colour) with a line between the
    // sub-cells.
    virtual void paintSubCell(QPainter* pPainter, const QRect& rect, const std::string& key, int cell, bool bSelected);
    // The room between a sub-cell's text and the edges of its sub-cell or face.
    static constexpr int kSubCellPadding = 4;
    // Where an edit's or combo's face lies in a sub-cell: a little inset.
    static QRect faceRect(const QRect& subCell);
    // Paints that face, framed in borderKey and filled in faceKey; returns it.
    static QRect paintFace(QPainter* pPainter, const QRect& rect, const QString& borderKey, const QString& faceKey);
    // A sub-cell's text in colorKey and the table font, elided to textRect.
    static void paintText(QPainter* pPainter, const QRect& textRect, const QString& colorKey, const QString& text,
                          Qt::Alignment alignment);
    // The sub-cell's text ("" when never written).
    QString subCellText(const std::string& key, int cell) const;
    bool validCell(int cell) const { return cell >= 0 && cell < m_iCells; }
    // The row's texts, made when asked for.
    QVector<QString>& texts(const std::string& key);
    void changed(bool bUpdate);
    // Delivers an event from the delegate; false when a receiver dropped it.
    bool deliverChecked(int id, int a, int b, const QString& text, void* data);

private:
    int m_iCells;
    std::unordered_map<std::string, QVector<QString>> m_mapTexts;
    // Cleared by the destructor, so that a delivery can tell it outlived us.
    std::shared_ptr<bool> m_pAlive;
};

} // namespace QY
