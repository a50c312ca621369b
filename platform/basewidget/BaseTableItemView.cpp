#include "basewidget/BaseTableItemView.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace QY {

CBaseTableItemView::CBaseTableItemView(QWidget* parent)
    : QTableView(parent)
{
}

void CBaseTableItemView::setOwnScroll(bool bOn, std::function<void()> fnScrolled)
{
    m_fnScrolled = bOn ? std::move(fnScrolled) : std::function<void()>();
    if (bOn) {
        setVerticalScrollMode(ScrollPerPixel);
        setHorizontalScrollMode(ScrollPerPixel);
    }
}

void CBaseTableItemView::scrollContentsBy(int dx, int dy)
{
    if (!m_fnScrolled) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    // Per pixel, a header's offset is its scroll bar's value.
    if (dx)
        horizontalHeader()->setOffset(horizontalScrollBar()->value());
    if (dy)
        verticalHeader()->setOffset(verticalScrollBar()->value());
    // Only what shows moves along (an open editor, the item widgets in
    // sight, which the hook then places exactly).
    const QPoint delta(dx, dy);
    for (QObject* child : viewport()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->isHidden())
            widget->move(widget->pos() + delta);
    }
    viewport()->update();
    m_fnScrolled();
}

int CBaseTableItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iRowCount;
}

int CBaseTableItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iColumnCount;
}

Qt::ItemFlags CBaseTableItemModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant CBaseTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Vertical)
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(section + 1);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

void CBaseTableItemModel::replaceRows(int count, int columns, const std::function<void()>& swap,
                                      const std::function<int(int)>& newRowOf)
{
    if (columns != m_iColumnCount) {
        beginResetModel();
        swap();
        m_iRowCount = count;
        m_iColumnCount = columns;
        endResetModel();
        return;
    }
    // New rows read as empty until the swap.
    if (count > m_iRowCount) {
        beginInsertRows(QModelIndex(), m_iRowCount, count - 1);
        m_iRowCount = count;
        endInsertRows();
    }
    // Only rows move: the column header keeps its sections as they are.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    swap();
    if (!persistent.isEmpty()) {
        QModelIndexList to;
        to.reserve(persistent.size());
        for (const QModelIndex& from : persistent) {
            const int row = newRowOf(from.row());
            to.append(row >= 0 && row < count ? index(row, from.column()) : QModelIndex());
        }
        changePersistentIndexList(persistent, to);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (count < m_iRowCount) {
        beginRemoveRows(QModelIndex(), count, m_iRowCount - 1);
        m_iRowCount = count;
        endRemoveRows();
    }
}

CBaseTableCellPainter::CBaseTableCellPainter(CBaseTableView* pTable)
    : QStyledItemDelegate(pTable)
    , m_pTable(pTable)
{
}

void CBaseTableCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    CBaseTableColumnWidgetDelegate* delegate = m_pTable->columnDelegate(index.column());
    drawCell(painter, option, index, !delegate || !delegate->isDrawTextSelf());
    paintDelegate(painter, option, index);
}

void CBaseTableCellPainter::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                     bool bText) const
{
    // Rows are selected whole: no cell shows a focus frame.
    QStyleOptionViewItem own = option;
    own.state &= ~QStyle::State_HasFocus;
    if (bText) {
        QStyledItemDelegate::paint(painter, own, index);
        return;
    }
    QStyleOptionViewItem background = own;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
}

void CBaseTableCellPainter::paintDelegate(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    CBaseTableColumnWidgetDelegate* delegate = m_pTable->columnDelegate(index.column());
    if (!delegate)
        return;
    const std::string key = m_pTable->rowKeyAt(index.row());
    if (key.empty())
        return;
    painter->save();
    delegate->handlePaint(key, option.rect, painter, option.state & QStyle::State_Selected);
    painter->restore();
}

} // namespace QY
