#include "basewidget/StandardHpfTable.h"

#include "basewidget/HpfTableModel.h"
#include "uievent/BaseEventId.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

namespace QY {

CStandardHpfTable::CStandardHpfTable(int id, QWidget* parent, CBaseTableMenuFlags menuFlags)
    : CBaseHighPerformanceTable(id, parent)
    , m_menuFlags(menuFlags)
{
}

CStandardHpfTable::~CStandardHpfTable() = default;

QMenu* CStandardHpfTable::createContextMenu(int row, int column)
{
    auto* menu = new QMenu(this);
    auto add = [&](EBaseTableMenuFlag flag, EBaseTableMenuAction action, const QString& text, bool bEnabled) {
        if (!(m_menuFlags & flag))
            return;
        QAction* entry = menu->addAction(text);
        entry->setData(static_cast<int>(action));
        entry->setEnabled(bEnabled);
    };
    add(MenuCopyCell, MenuActionCopyCell, QStringLiteral("复制单元格"), row >= 0 && column >= 0);
    add(MenuCopyRow, MenuActionCopyRow, QStringLiteral("复制行"), row >= 0);
    add(MenuCopyAll, MenuActionCopyAll, QStringLiteral("复制全部"), rowCount() > 0);
    add(MenuFitColumns, MenuActionFitColumns, QStringLiteral("自适应列宽"), true);
    if (m_menuFlags & MenuColumnList) {
        QMenu* list = menu->addMenu(QStringLiteral("显示列"));
        for (int i = 0; i < columnCount(); ++i) {
            const int id = columnID(i);
            if (!colListVisible(id))
                continue;
            QAction* entry = list->addAction(columnHeader(id));
            entry->setCheckable(true);
            entry->setChecked(columnVisible(id));
            entry->setData(static_cast<int>(MenuActionColumnList));
            entry->setProperty("column", id);
        }
    }
    add(MenuResetSort, MenuActionResetSort, QStringLiteral("取消排序"), getModel() && getModel()->sortColumn() >= 0);
    add(MenuClearFilter, MenuActionClearFilter, QStringLiteral("清除筛选"), !columnFilters().isEmpty());
    return menu;
}

void CStandardHpfTable::onContextMenu(int row, int column, const QPoint& globalPos)
{
    QMenu* menu = createContextMenu(row, column);
    QPointer<CStandardHpfTable> alive(this);
    QAction* chosen = menu->exec(globalPos);
    if (!alive)
        return;
    if (chosen) {
        const int action = chosen->data().toInt();
        const int target = action == MenuActionColumnList ? chosen->property("column").toInt() : column;
        triggerMenuAction(action, row, target);
    }
    delete menu;
}

QString CStandardHpfTable::rowText(int row) const
{
    QStringList cells;
    for (int i = 0; i < columnCount(); ++i) {
        const int id = columnID(i);
        if (columnVisible(id))
            cells << cellText(row, id);
    }
    return cells.join(QLatin1Char('\t'));
}

void CStandardHpfTable::triggerMenuAction(int action, int row, int column)
{
    switch (action) {
    case MenuActionCopyCell:
        QGuiApplication::clipboard()->setText(cellText(row, column));
        break;
    case MenuActionCopyRow:
        QGuiApplication::clipboard()->setText(rowText(row));
        break;
    case MenuActionCopyAll: {
        QStringList lines;
        QStringList headers;
        for (int i = 0; i < columnCount(); ++i) {
            if (columnVisible(columnID(i)))
                headers << columnHeader(columnID(i));
        }
        lines << headers.join(QLatin1Char('\t'));
        for (int r = 0; r < rowCount(); ++r)
            lines << rowText(r);
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        break;
    }
    case MenuActionFitColumns:
        adjustColumnWidth();
        break;
    case MenuActionColumnList:
        if (column >= 0 && column < columnCount())
            setColumnVisible(column, !columnVisible(column));
        break;
    case MenuActionResetSort:
        sortByColumn(-1, 0);
        break;
    case MenuActionClearFilter:
        clearFilter();
        break;
    default:
        break;
    }
    deliverEvent(BaseEventTableMenuAction, action, row);
}

} // namespace QY
