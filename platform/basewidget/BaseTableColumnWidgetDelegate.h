#pragma once
// The base of a table-column delegate: an object that a table hands one of
// its columns to paint and to take the mouse in, row by row (by row key).
// It carries the column id and reports to its owner (normally the table) as
// a deliverer whose event parent is that owner.
//
// A table that is given a delegate (setColumnDelegate) owns it, tells it
// which table it serves, and calls it with the row key, the cell rectangle
// and the painter or mouse event. The row key is the framework row's key,
// or on an ordinary table the decimal text of the row id. Copies share the
// owner and the column.

#include "uievent/EventDeliverer.h"
#include "utils/WnPlatformExport.h"

#include <QRect>
#include <QString>

#include <string>

class QMouseEvent;
class QPainter;

namespace QY {

class CBaseTableView;

class WNPLATFORM_EXPORT CBaseTableColumnWidgetDelegate : public CEventDeliverer
{
public:
    CBaseTableColumnWidgetDelegate(int column, CEventDeliverer* pOwner);
    CBaseTableColumnWidgetDelegate(const CBaseTableColumnWidgetDelegate& other);
    CBaseTableColumnWidgetDelegate& operator=(const CBaseTableColumnWidgetDelegate& other);
    ~CBaseTableColumnWidgetDelegate() override;

    int column() const { return m_iColumn; }
    void setColumn(int column) { m_iColumn = column; }
    CEventDeliverer* owner() const { return eventParent(); }
    // The table the delegate serves (the framework table or an ordinary
    // one); set by the table, null before.
    CBaseTableView* table() const { return m_pTable; }
    void setTable(CBaseTableView* pTable) { m_pTable = pTable; }

    // Forgets every row's state.
    virtual void clear();
    // The text of the row's cell in this column: the table's display text,
    // "" outside a table or for an unknown row.
    virtual QString getText(const std::string& key);
    // The width the column should get when the table fits its widths; -1
    // to leave it to the texts.
    virtual int getAdjustedWidth();
    virtual void handlePaint(const std::string& key, QRect rect, QPainter* pPainter, bool bSelected);
    // Pointer moves over the table reach every delegate with the row under
    // the pointer and that row's cell of the delegate's column; a press
    // reaches the delegate of the column pressed; a release the delegate of
    // the column released over and that of the column pressed. row names the
    // row as the table does (a framework table's visual row, an ordinary
    // table's row id; -1 and an empty key below the rows).
    virtual void handleMouseMove(const std::string& key, QRect rect, QMouseEvent* pEvent, int row);
    virtual void handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int row);
    virtual void handleRelease(const std::string& key, QRect rect, QMouseEvent* pEvent, int row);
    // The pointer left the table.
    virtual void handleLeave();
    // True: the table paints only the cell's background and leaves the rest
    // to handlePaint; false: the table paints the text, then handlePaint.
    virtual bool isDrawTextSelf();

protected:
    // Asks the owning table to repaint the column (EventColumnRepaint).
    void requestColumnRepaint();

private:
    int m_iColumn;
    CBaseTableView* m_pTable = nullptr;
};

} // namespace QY
