#pragma once
// The standard high-performance table: the base table with its context
// menu. The menu flags (EBaseTableMenuFlag) pick the entries; choosing one
// does its work (copy a cell, a row or every shown row to the clipboard, fit
// the column widths, show or hide a column, drop the sort, drop the table's
// filters), then raises EventTableMenuAction with a = the entry's id
// (EBaseTableMenuAction) and b = the row the menu was opened on.

#include "basewidget/BaseHighPerformanceTable.h"
#include "utils/WnPlatformExport.h"

class QMenu;

namespace QY {

class WNPLATFORM_EXPORT CStandardHpfTable : public CBaseHighPerformanceTable
{
    Q_OBJECT
public:
    CStandardHpfTable(int id, QWidget* parent = nullptr, CBaseTableMenuFlags menuFlags = MenuAll);
    ~CStandardHpfTable() override;

    CBaseTableMenuFlags menuFlags() const { return m_menuFlags; }
    void setMenuFlags(CBaseTableMenuFlags flags) { m_menuFlags = flags; }

    // The menu for a row and column (the caller owns it); each action's data
    // is its entry id, and the column list's actions carry their column in
    // the property "column".
    QMenu* createContextMenu(int row, int column);
    // Does an entry's work and raises its event; for the column list, column
    // is the column shown or hidden.
    void triggerMenuAction(int action, int row, int column);

protected:
    void onContextMenu(int row, int column, const QPoint& globalPos) override;

private:
    QString rowText(int row) const;

    CBaseTableMenuFlags m_menuFlags;
};

} // namespace QY
