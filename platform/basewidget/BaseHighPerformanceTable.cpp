#include "basewidget/BaseHighPerformanceTable.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/HpfItemModel.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/HpfTableStatModel.h"
#include "uievent/BaseEventId.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace QY {

namespace {
enum EMouseForward { ForwardMove, ForwardPress, ForwardRelease };

void setMember(QSet<int>& set, int column, bool bIn)
{
    if (bIn)
        set.insert(column);
    else
        set.remove(column);
}
constexpr int kRowHeight = 24;
constexpr int kFitRowLimit = 1000;
} // namespace

CBaseHighPerformanceTable::CBaseHighPerformanceTable(int id, QWidget* parent)
    : QWidget(parent)
    , m_iId(id)
{
    m_pView = new QTableView(this);
    m_pItemModel = new CHpfItemModel(this);
    m_pPainter = new CHpfCellPainter(this);
    m_pView->setModel(m_pItemModel);
    m_pView->setItemDelegate(m_pPainter);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setAlternatingRowColors(true);
    m_pView->setWordWrap(false);
    m_pView->setShowGrid(false);
    m_pView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pView->verticalHeader()->hide();
    m_pView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* header = m_pView->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignCenter);
    m_pView->viewport()->setMouseTracking(true);
    m_pView->viewport()->installEventFilter(this);

    m_pStatRow = new CHpfStatRow(this);
    m_pStatRow->setFixedHeight(kRowHeight);
    m_pStatRow->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pView, 1);
    layout->addWidget(m_pStatRow);

    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { onHeaderClicked(column); });
    auto repaintStats = [this]() { m_pStatRow->update(); };
    connect(header, &QHeaderView::sectionResized, m_pStatRow, repaintStats);
    connect(header, &QHeaderView::sectionMoved, m_pStatRow, repaintStats);
    connect(m_pView->horizontalScrollBar(), &QScrollBar::valueChanged, m_pStatRow, repaintStats);

    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(100);
    connect(m_pRefreshTimer, &QTimer::timeout, this, [this]() {
        if (isVisible())
            updateTable();
    });
    applyFlags();
}

CBaseHighPerformanceTable::~CBaseHighPerformanceTable()
{
    m_pView->viewport()->removeEventFilter(this);
    qDeleteAll(m_mapDelegates);
    m_mapDelegates.clear();
}

void CBaseHighPerformanceTable::setFlag(int flags)
{
    m_iFlags = flags;
    applyFlags();
}

void CBaseHighPerformanceTable::applyFlags()
{
    m_pView->horizontalHeader()->setSectionsMovable(m_iFlags & TableFlagMovableColumns);
    m_pView->setSelectionMode((m_iFlags & TableFlagRowSelect) ? QAbstractItemView::SingleSelection
                                                               : QAbstractItemView::NoSelection);
    updateStatRow();
}

void CBaseHighPerformanceTable::setDataModel(IBaseHpfTableModel* pModel)
{
    if (pModel != m_pModel) {
        m_mapHeaders.clear();
        m_iColumnCount = -1;
    }
    m_pModel = pModel;
    if (m_pModel)
        m_pModel->tryUpdated();
    pullModel();
}

void CBaseHighPerformanceTable::updateTable()
{
    if (!m_pModel || !m_pModel->tryUpdated())
        return;
    pullModel();
}

void CBaseHighPerformanceTable::pullModel()
{
    const int selected = selectedRow();
    const HpfRowPtr selectedRowPtr = rowAt(selected);
    const std::string selectedKey = selectedRowPtr ? selectedRowPtr->key() : std::string();

    const int columns = m_pModel ? std::max(0, m_pModel->columnCount()) : 0;
    const bool bColumnsChanged = columns != m_iColumnCount;
    m_pItemModel->setRows(m_pModel ? m_pModel->shownRows() : boost::shared_ptr<const std::vector<HpfRowPtr>>(),
                          columns);
    m_iColumnCount = columns;
    if (bColumnsChanged)
        applyColumnSettings();

    // The selection follows its row's key.
    if (!selectedKey.empty()) {
        const HpfRowPtr same = rowAt(selected);
        const int row = same && same->key() == selectedKey ? selected : rowOfKey(selectedKey);
        if (row >= 0)
            selectRow(row);
        else
            m_pView->clearSelection();
    }

    QHeaderView* header = m_pView->horizontalHeader();
    const int sortColumn = m_pModel ? m_pModel->sortColumn() : -1;
    header->setSortIndicatorShown(sortColumn >= 0);
    if (sortColumn >= 0)
        header->setSortIndicator(sortColumn, m_pModel->sortOrder() == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    updateStatRow();
    m_pView->viewport()->update();
    if (bColumnsChanged)
        deliverEvent(BaseEventColumnsChanged, m_iId, columns);
}

void CBaseHighPerformanceTable::applyColumnSettings()
{
    for (int column = 0; column < m_iColumnCount; ++column)
        m_pView->setColumnHidden(column, m_setHidden.contains(column));
}

void CBaseHighPerformanceTable::clear()
{
    if (m_pModel)
        m_pModel->clear();
    updateTable();
}

void CBaseHighPerformanceTable::setRefreshInterval(int msec)
{
    if (msec <= 0) {
        m_pRefreshTimer->stop();
        m_pRefreshTimer->setInterval(0);
        return;
    }
    m_pRefreshTimer->setInterval(msec);
    if (isVisible())
        m_pRefreshTimer->start();
}

int CBaseHighPerformanceTable::refreshInterval() const
{
    return m_pRefreshTimer->interval();
}

int CBaseHighPerformanceTable::columnCount() const
{
    return std::max(0, m_iColumnCount);
}

int CBaseHighPerformanceTable::columnID(int index) const
{
    if (index < 0 || index >= columnCount())
        return -1;
    return m_pView->horizontalHeader()->logicalIndex(index);
}

QList<int> CBaseHighPerformanceTable::columnOrder() const
{
    QList<int> order;
    for (int i = 0; i < columnCount(); ++i)
        order << columnID(i);
    return order;
}

void CBaseHighPerformanceTable::setColumnOrder(const QList<int>& columns)
{
    QHeaderView* header = m_pView->horizontalHeader();
    int place = 0;
    for (int column : columns) {
        if (column < 0 || column >= columnCount() || header->visualIndex(column) < place)
            continue;
        header->moveSection(header->visualIndex(column), place++);
    }
}

QString CBaseHighPerformanceTable::columnHeader(int column) const
{
    auto it = m_mapHeaders.constFind(column);
    if (it != m_mapHeaders.constEnd())
        return it.value();
    return m_pModel ? m_pModel->columnHeader(column) : QString();
}

void CBaseHighPerformanceTable::setColumnHeader(int column, const QString& text)
{
    m_mapHeaders[column] = text;
    if (column >= 0 && column < columnCount())
        emit m_pItemModel->headerDataChanged(Qt::Horizontal, column, column);
}

void CBaseHighPerformanceTable::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < columnCount())
        m_pView->setColumnWidth(column, std::max(0, width));
}

int CBaseHighPerformanceTable::columnWidth(int column) const
{
    return column >= 0 && column < columnCount() ? m_pView->columnWidth(column) : 0;
}

void CBaseHighPerformanceTable::setColumnVisible(int column, bool bVisible)
{
    setMember(m_setHidden, column, !bVisible);
    if (column >= 0 && column < columnCount())
        m_pView->setColumnHidden(column, !bVisible);
    m_pStatRow->update();
}

bool CBaseHighPerformanceTable::columnVisible(int column) const
{
    return !m_setHidden.contains(column);
}

void CBaseHighPerformanceTable::setColListVisible(int column, bool bVisible)
{
    setMember(m_setColListHidden, column, !bVisible);
}

bool CBaseHighPerformanceTable::colListVisible(int column) const
{
    return !m_setColListHidden.contains(column);
}

void CBaseHighPerformanceTable::setItemTextAlignment(int column, int alignment, bool bUpdate)
{
    m_mapAlignments[column] = alignment;
    if (bUpdate)
        m_pView->viewport()->update();
}

int CBaseHighPerformanceTable::itemTextAlignment(int column) const
{
    auto it = m_mapAlignments.constFind(column);
    if (it != m_mapAlignments.constEnd())
        return it.value();
    switch (m_pModel ? m_pModel->columnType(column) : QVariant::String) {
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void CBaseHighPerformanceTable::setColumnBoldFont(int column, bool bBold)
{
    setMember(m_setBold, column, bBold);
    m_pView->viewport()->update();
}

bool CBaseHighPerformanceTable::columnBoldFont(int column) const
{
    return m_setBold.contains(column);
}

void CBaseHighPerformanceTable::setColumnFilterable(int column, bool bFilterable)
{
    setMember(m_setFilterable, column, bFilterable);
}

bool CBaseHighPerformanceTable::columnFilterable(int column) const
{
    return (m_iFlags & TableFlagColumnFilter) && m_setFilterable.contains(column);
}

void CBaseHighPerformanceTable::setStatTextAlignment(int column, int alignment)
{
    m_mapStatAlignments[column] = alignment;
    m_pStatRow->update();
}

int CBaseHighPerformanceTable::statTextAlignment(int column) const
{
    return m_mapStatAlignments.value(column, Qt::AlignRight | Qt::AlignVCenter);
}

void CBaseHighPerformanceTable::setColumnDelegate(int column, CBaseTableColumnWidgetDelegate* pDelegate)
{
    CBaseTableColumnWidgetDelegate* old = m_mapDelegates.take(column);
    if (old != pDelegate)
        delete old;
    if (pDelegate) {
        pDelegate->setTable(this);
        m_mapDelegates.insert(column, pDelegate);
    }
    m_pView->viewport()->update();
}

CBaseTableColumnWidgetDelegate* CBaseHighPerformanceTable::columnDelegate(int column) const
{
    return m_mapDelegates.value(column, nullptr);
}

void CBaseHighPerformanceTable::adjustVisibleRowsColumnWidth()
{
    const int count = rowCount();
    int first = m_pView->rowAt(0);
    int last = m_pView->rowAt(m_pView->viewport()->height() - 1);
    if (first < 0) {
        first = 0;
        last = std::min(count, 100) - 1;
    } else if (last < 0) {
        last = count - 1;
    }
    fitWidths(first, last);
}

void CBaseHighPerformanceTable::adjustColumnWidth()
{
    fitWidths(0, std::min(rowCount(), kFitRowLimit) - 1);
}

void CBaseHighPerformanceTable::fitWidths(int firstRow, int lastRow)
{
    const QFontMetrics plain(m_pView->font());
    QFont boldFont = m_pView->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics headerMetrics(m_pView->horizontalHeader()->font());
    // A text and the cell padding at both sides, and a pixel to spare.
    const int cellRoom = 2 * CHpfCellPainter::cellPadding() + 1;
    for (int column = 0; column < columnCount(); ++column) {
        if (m_pView->isColumnHidden(column))
            continue;
        const QFontMetrics& metrics = columnBoldFont(column) ? bold : plain;
        // Room for the padding and the sort arrow.
        int width = headerMetrics.horizontalAdvance(columnHeader(column)) + 24;
        for (int row = std::max(0, firstRow); row <= lastRow; ++row)
            width = std::max(width, metrics.horizontalAdvance(cellText(row, column)) + cellRoom);
        if (CBaseTableColumnWidgetDelegate* delegate = columnDelegate(column))
            width = std::max(width, delegate->getAdjustedWidth());
        width = std::max(width, m_mapMinColumnWidth.value(column, 0));
        m_pView->setColumnWidth(column, width);
    }
    m_pStatRow->update();
}

int CBaseHighPerformanceTable::rowCount() const
{
    return m_pItemModel->rowCount();
}

HpfRowPtr CBaseHighPerformanceTable::rowAt(int row) const
{
    return m_pItemModel->rowAt(row);
}

int CBaseHighPerformanceTable::rowOfKey(const std::string& key) const
{
    const auto& rows = *m_pItemModel->rows();
    const int count = rowCount();
    for (int i = 0; i < count && static_cast<std::size_t>(i) < rows.size(); ++i) {
        if (rows[static_cast<std::size_t>(i)]->key() == key)
            return i;
    }
    return -1;
}

QString CBaseHighPerformanceTable::cellText(int row, int column) const
{
    const HpfRowPtr data = rowAt(row);
    return data ? CHpfItemModel::cellText(*data, column) : QString();
}

QString CBaseHighPerformanceTable::cellText(const std::string& key, int column) const
{
    const HpfRowPtr data = m_pModel ? m_pModel->getDataByKey(key) : HpfRowPtr();
    return data ? data->getDisplayQString(column) : QString();
}

int CBaseHighPerformanceTable::selectedRow() const
{
    const QModelIndexList rows = m_pView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CBaseHighPerformanceTable::selectRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        m_pView->clearSelection();
        return;
    }
    m_pView->selectionModel()->setCurrentIndex(m_pItemModel->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CBaseHighPerformanceTable::sortByColumn(int column, int order)
{
    if (!m_pModel)
        return;
    m_pModel->sortByColumnID(column, order);
    updateTable();
}

void CBaseHighPerformanceTable::onHeaderClicked(int column)
{
    if (!(m_iFlags & TableFlagHeaderSort) || !m_pModel)
        return;
    int order = m_pModel->isReverseSortAfterInit() ? 1 : 0;
    if (m_pModel->sortColumn() == column)
        order = m_pModel->sortOrder() == 0 ? 1 : 0;
    sortByColumn(column, order);
}

QString CBaseHighPerformanceTable::statText(int column) const
{
    return column >= 0 && column < m_vecStatTexts.size() ? m_vecStatTexts[column] : QString();
}

void CBaseHighPerformanceTable::setStat1Text(const QString& text)
{
    m_strStat1Text = text;
    updateStatRow();
}

void CBaseHighPerformanceTable::setStat1Color(const QString& key)
{
    m_strStat1ColorKey = key;
    m_pStatRow->update();
}

bool CBaseHighPerformanceTable::isStatRowShown() const
{
    return !m_pStatRow->isHidden();
}

void CBaseHighPerformanceTable::updateStatRow()
{
    m_vecStatTexts.fill(QString(), columnCount());
    bool bAny = !m_strStat1Text.isEmpty();
    if (m_pModel && (m_iFlags & TableFlagStatRow)) {
        m_pModel->refreshStatistics();
        bAny = bAny || !m_pModel->getStatModel()->statColumns().isEmpty();
        for (int column = 0; column < columnCount(); ++column) {
            m_vecStatTexts[column] = m_pModel->getStatDispalyQString(column);
            bAny = bAny || !m_vecStatTexts[column].isEmpty();
        }
    }
    m_pStatRow->setVisible((m_iFlags & TableFlagStatRow) && bAny);
    m_pStatRow->update();
}

void CBaseHighPerformanceTable::onFilterTrigger(int column, int kind, QSet<QString>& texts)
{
    if (texts.isEmpty())
        m_mapColumnFilters.remove(column);
    else
        m_mapColumnFilters[column] = HpfFilter(static_cast<EFilterType>(kind), texts);
    if (m_pModel && texts.isEmpty())
        m_pModel->filterColumn(column, HpfFilter());
    filterColumn();
}

void CBaseHighPerformanceTable::filterColumn()
{
    if (!m_pModel)
        return;
    for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it)
        m_pModel->filterColumn(it.key(), it.value());
    updateTable();
}

void CBaseHighPerformanceTable::clearFilter()
{
    if (m_pModel) {
        for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it)
            m_pModel->filterColumn(it.key(), HpfFilter());
    }
    m_mapColumnFilters.clear();
    updateTable();
}

bool CBaseHighPerformanceTable::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == BaseEventColumnRepaint) {
        m_pView->viewport()->update();
        return true;
    }
    return CEventDeliverer::handleEvent(id, a, b, text, data);
}

void CBaseHighPerformanceTable::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_pRefreshTimer->interval() > 0)
        m_pRefreshTimer->start();
}

void CBaseHighPerformanceTable::hideEvent(QHideEvent* event)
{
    m_pRefreshTimer->stop();
    QWidget::hideEvent(event);
}

void CBaseHighPerformanceTable::onContextMenu(int, int, const QPoint&) {}

QRect CBaseHighPerformanceTable::cellRect(int row, int column) const
{
    if (row < 0)
        return {};
    return m_pView->visualRect(m_pItemModel->index(row, column));
}

void CBaseHighPerformanceTable::forwardMouse(QMouseEvent* event, int type)
{
    const QModelIndex index = m_pView->indexAt(event->pos());
    const int row = index.isValid() ? index.row() : -1;
    const HpfRowPtr data = rowAt(row);
    const std::string key = data ? data->key() : std::string();
    // A delegate's event may change the delegates or end the table: walk a
    // copy, and stop once the table or the delegate is gone.
    const QMap<int, CBaseTableColumnWidgetDelegate*> delegates = m_mapDelegates;
    const QPointer<CBaseHighPerformanceTable> alive(this);
    switch (type) {
    case ForwardMove:
        for (auto it = delegates.constBegin(); it != delegates.constEnd() && alive; ++it) {
            if (m_mapDelegates.value(it.key(), nullptr) == it.value())
                it.value()->handleMouseMove(key, cellRect(row, it.key()), event, row);
        }
        break;
    case ForwardPress:
        if (CBaseTableColumnWidgetDelegate* delegate = delegates.value(index.column(), nullptr))
            delegate->handlePress(key, cellRect(row, index.column()), event, row);
        break;
    default: {
        QList<int> columns{index.column()};
        if (m_iPressColumn != index.column())
            columns << m_iPressColumn;
        for (int column : columns) {
            if (!alive)
                break;
            if (CBaseTableColumnWidgetDelegate* delegate = m_mapDelegates.value(column, nullptr))
                delegate->handleRelease(key, cellRect(row, column), event, row);
        }
        break;
    }
    }
}

bool CBaseHighPerformanceTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pView->viewport())
        return QWidget::eventFilter(watched, event);
    // A receiver of the events raised below may delete the table.
    const QPointer<CBaseHighPerformanceTable> alive(this);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_pView->indexAt(mouse->pos());
        const int row = index.isValid() ? index.row() : -1;
        if (row != m_iHoverRow) {
            m_iHoverRow = row;
            if (row >= 0)
                deliverEvent(BaseEventRowHovered, m_iId, row);
            if (!alive)
                return true;
        }
        forwardMouse(mouse, ForwardMove);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_pView->indexAt(mouse->pos());
        if (mouse->button() == Qt::RightButton) {
            onContextMenu(index.isValid() ? index.row() : -1, index.column(), mouse->globalPos());
            return true;
        }
        m_iPressColumn = index.column();
        forwardMouse(mouse, ForwardPress);
        if (alive && index.isValid())
            deliverEvent(BaseEventRowClicked, m_iId, index.row());
        break;
    }
    case QEvent::MouseButtonRelease:
        forwardMouse(static_cast<QMouseEvent*>(event), ForwardRelease);
        if (alive)
            m_iPressColumn = -1;
        break;
    case QEvent::Leave:
        m_iHoverRow = -1;
        for (CBaseTableColumnWidgetDelegate* delegate : m_mapDelegates)
            delegate->handleLeave();
        break;
    default:
        break;
    }
    if (!alive)
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace QY
