#include "basewidget/HpfItemModel.h"

#include "basewidget/BaseHighPerformanceTable.h"
#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include <boost/make_shared.hpp>

namespace QY {

CHpfItemModel::CHpfItemModel(CBaseHighPerformanceTable* pTable)
    : QAbstractTableModel(pTable)
    , m_pTable(pTable)
    , m_pRows(boost::make_shared<const std::vector<HpfRowPtr>>())
{
}

int CHpfItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iRowCount;
}

int CHpfItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iColumnCount;
}

HpfRowPtr CHpfItemModel::rowAt(int row) const
{
    if (row < 0 || row >= m_iRowCount || static_cast<std::size_t>(row) >= m_pRows->size())
        return {};
    return (*m_pRows)[static_cast<std::size_t>(row)];
}

QString CHpfItemModel::cellText(IBaseHpfTableData& row, int column)
{
    return row.getDisplayQString(column) + row.getDisplayUnit(column);
}

QVariant CHpfItemModel::data(const QModelIndex& index, int role) const
{
    const HpfRowPtr row = rowAt(index.row());
    if (!row)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(*row, column);
    case Qt::ForegroundRole:
        if (const QColor* color = row->getColor(column))
            return *color;
        return {};
    case Qt::BackgroundRole: {
        IBaseHpfTableModel* model = m_pTable->getModel();
        if (const QColor* color = model ? model->getBackgroundColor(index.row()) : nullptr)
            return *color;
        return {};
    }
    case Qt::TextAlignmentRole: {
        const int own = static_cast<int>(row->alignFlag(column));
        return own != -1 ? own : m_pTable->itemTextAlignment(column);
    }
    case Qt::FontRole:
        if (m_pTable->columnBoldFont(column)) {
            QFont font = m_pTable->font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (row->isShowUnderTip(column))
            return row->getUnderTipText(column);
        if (!row->getItemIconTip(column).isEmpty())
            return row->getItemIconTip(column);
        return {};
    default:
        return {};
    }
}

QVariant CHpfItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_pTable->columnHeader(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags CHpfItemModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CHpfItemModel::setRows(const boost::shared_ptr<const std::vector<HpfRowPtr>>& rows, int columns)
{
    const boost::shared_ptr<const std::vector<HpfRowPtr>> next =
        rows ? rows : boost::make_shared<const std::vector<HpfRowPtr>>();
    const int count = static_cast<int>(next->size());
    if (columns != m_iColumnCount) {
        beginResetModel();
        m_pRows = next;
        m_iRowCount = count;
        m_iColumnCount = columns;
        endResetModel();
        return;
    }
    // Row counts change at the end, so that the header keeps its sections.
    if (count < m_iRowCount) {
        beginRemoveRows(QModelIndex(), count, m_iRowCount - 1);
        m_iRowCount = count;
        endRemoveRows();
    } else if (count > m_iRowCount) {
        beginInsertRows(QModelIndex(), m_iRowCount, count - 1);
        m_iRowCount = count;
        endInsertRows();
    }
    emit layoutAboutToBeChanged();
    m_pRows = next;
    emit layoutChanged();
}

CHpfCellPainter::CHpfCellPainter(CBaseHighPerformanceTable* pTable)
    : QStyledItemDelegate(pTable)
    , m_pTable(pTable)
{
}

void CHpfCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CBaseTableColumnWidgetDelegate* delegate = m_pTable->columnDelegate(index.column());
    // The style paints the cell without its text (background, selection,
    // focus); the text keeps the theme's padding from both edges, so that a
    // right-aligned number does not run into the next cell's text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    cell.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!delegate || !delegate->isDrawTextSelf())
        drawText(painter, cell, text);
    if (!delegate)
        return;
    const HpfRowPtr row = m_pTable->m_pItemModel->rowAt(index.row());
    if (!row)
        return;
    painter->save();
    delegate->handlePaint(row->key(), option.rect, painter, option.state & QStyle::State_Selected);
    painter->restore();
}

int CHpfCellPainter::cellPadding()
{
    return CUiResource::instance()->getSize(QStringLiteral("siz_table_cell_padding"));
}

void CHpfCellPainter::drawText(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text)
{
    if (text.isEmpty())
        return;
    const int padding = cellPadding();
    const QRect area = cell.rect.adjusted(padding, 0, -padding, 0);
    const QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    painter->drawText(area, static_cast<int>(cell.displayAlignment) | Qt::TextSingleLine,
                      QFontMetrics(cell.font).elidedText(text, cell.textElideMode, area.width()));
    painter->restore();
}

CHpfStatRow::CHpfStatRow(CBaseHighPerformanceTable* pTable)
    : QWidget(pTable)
    , m_pTable(pTable)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void CHpfStatRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    QTableView* view = m_pTable->m_pView;
    QHeaderView* header = view->horizontalHeader();
    const int offset = view->viewport()->mapTo(m_pTable, QPoint(0, 0)).x() - x();
    painter.setClipRect(QRect(offset, 0, view->viewport()->width(), height()));
    bool bFirst = true;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        QString text = m_pTable->statText(column);
        if (bFirst && !m_pTable->stat1Text().isEmpty())
            text = m_pTable->stat1Text();
        bFirst = false;
        if (text.isEmpty())
            continue;
        const int padding = CHpfCellPainter::cellPadding();
        const QRect cell(offset + header->sectionViewportPosition(column) + padding, 0,
                         header->sectionSize(column) - 2 * padding, height());
        painter.drawText(cell, m_pTable->statTextAlignment(column), text);
    }
}

} // namespace QY
