/*
 * A standard table that turns on the view's alternating row colours and reports whether it is on
 * screen.
 */
#include "compositewidget/OddEvenRowTable.h"

#include <QTableView>

namespace QY {

COddEvenRowTable::COddEvenRowTable(int id, QWidget* parent, int menuFlags)
    : CStandardTable(id, parent, menuFlags)
{
    setObjectName(QStringLiteral("COddEvenRowTable"));
    tableView()->setAlternatingRowColors(true);
}

COddEvenRowTable::~COddEvenRowTable() = default;

bool COddEvenRowTable::isTableReady() const
{
    // isVisible is also false while a parent is hidden, so a table on a hidden page is not ready.
    return isVisible() && tableView() && tableView()->isVisible();
}

} // namespace QY
