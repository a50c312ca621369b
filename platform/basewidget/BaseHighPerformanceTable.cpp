#include "basewidget/BaseHighPerformanceTable.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/BaseTableStatRow.h"
#include "basewidget/HpfItemModel.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/HpfTableStatModel.h"
#include "basewidget/StandScrollBar.h"
#include "basewidget/TableCellFlash.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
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
constexpr int kFitRowLimit = 1000;
enum EScrollBarId { ScrollBarVertical = 0, ScrollBarHorizontal = 1 };
} // namespace

CBaseHighPerformanceTable::CBaseHighPerformanceTable(int id, QWidget* parent)
    : CBaseWidget(QStringLiteral("CBaseHighPerformanceTable"), false, parent)
    , m_iId(id)
{
    m_pView = new QTableView(this);
    m_pItemModel = new CHpfItemModel(this);
    m_pPainter = new CHpfCellPainter(this);
    m_pFlash = new CTableCellFlash(this);
    m_pHeader = new CBaseTableHeaderView(Qt::Horizontal, m_pView);
    m_pView->setHorizontalHeader(m_pHeader);
    m_pView->setVerticalScrollBar(new CStandScrollBar(ScrollBarVertical, Qt::Vertical, m_pView));
    m_pView->setHorizontalScrollBar(new CStandScrollBar(ScrollBarHorizontal, Qt::Horizontal, m_pView));
    m_pView->setModel(m_pItemModel);
    m_pView->setItemDelegate(m_pPainter);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setAlternatingRowColors(true);
    m_pView->setWordWrap(false);
    m_pView->setShowGrid(false);
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pView->verticalHeader()->hide();
    m_pView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pHeader->setHighlightSections(false);
    m_pHeader->setSectionsClickable(true);
    m_pHeader->setDefaultAlignment(Qt::AlignCenter);
    m_pView->viewport()->setMouseTracking(true);
    m_pView->viewport()->installEventFilter(this);

    m_pStatRow = new CBaseTableStatRow(m_pView, this);
    m_pStatRow->hide();

    // One pixel of frame (paintEvent) around the header, rows and statistics.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_pView, 1);
    layout->addWidget(m_pStatRow);

    connect(m_pHeader, &QHeaderView::sectionClicked, this, [this](int column) { onHeaderClicked(column); });
    connect(m_pFlash, &CTableCellFlash::sigFlashEnded, m_pView->viewport(), [this]() { m_pView->viewport()->update(); });
    // Rows that come into sight are tracked from then on, so that their next
    // change flashes.
    connect(m_pView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() { trackFlashes(); });

    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(100);
    connect(m_pRefreshTimer, &QTimer::timeout, this, [this]() {
        if (isVisible())
            updateTable();
    });
    applyLook();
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
    m_pHeader->setSectionsMovable(m_iFlags & TableFlagMovableColumns);
    m_pView->setSelectionMode((m_iFlags & TableFlagRowSelect) ? QAbstractItemView::SingleSelection
                                                               : QAbstractItemView::NoSelection);
    updateStatRow();
}

void CBaseHighPerformanceTable::applyLook()
{
    applyTableLook(m_pView);
    m_pView->verticalHeader()->setDefaultSectionSize(tableRowHeight());
    m_pHeader->applyLook();
    m_pStatRow->applyLook();
    m_pView->viewport()->update();
}

void CBaseHighPerformanceTable::themeChanged()
{
    applyLook();
    CBaseWidget::themeChanged();
}

void CBaseHighPerformanceTable::scaleChanged()
{
    applyLook();
    CBaseWidget::scaleChanged();
}

bool CBaseHighPerformanceTable::STColumnSignature::isExtendedBy(const STColumnSignature& next) const
{
    const int count = headers.size();
    return revision == next.revision && next.headers.size() >= count && next.headers.mid(0, count) == headers
           && next.types.mid(0, count) == types;
}

CBaseHighPerformanceTable::STColumnSignature CBaseHighPerformanceTable::columnSignature(IBaseHpfTableModel* pModel)
{
    STColumnSignature signature;
    if (!pModel)
        return signature;
    signature.revision = pModel->columnsRevision();
    const int count = std::max(0, pModel->columnCount());
    signature.headers.reserve(count);
    signature.types.reserve(count);
    for (int column = 0; column < count; ++column) {
        signature.headers.append(pModel->columnHeader(column));
        signature.types.append(pModel->columnType(column));
    }
    return signature;
}

void CBaseHighPerformanceTable::resetColumnState(bool bSameModel)
{
    if (bSameModel) {
        for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it)
            m_pModel->filterColumn(it.key(), HpfFilter());
    }
    m_mapColumnFilters.clear();
    m_mapHeaders.clear();
    m_mapAlignments.clear();
    m_setBold.clear();
    m_setHidden.clear();
    m_mapHiddenWidths.clear();
    m_setColListHidden.clear();
    m_setFilterable.clear();
    m_mapMinColumnWidth.clear();
    m_pStatRow->resetColumns();
    m_pFlash->clear();
    resetLayoutColumns();
    m_bResetView = true;
}

void CBaseHighPerformanceTable::setDataModel(IBaseHpfTableModel* pModel)
{
    STColumnSignature signature = columnSignature(pModel);
    if (m_pModel && (pModel != m_pModel || !m_columnSignature.isExtendedBy(signature)))
        resetColumnState(pModel == m_pModel);
    m_columnSignature = std::move(signature);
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
    const int columns = m_pModel ? std::max(0, m_pModel->columnCount()) : 0;
    const bool bColumnsChanged = columns != m_iColumnCount || m_bResetView;
    // The model hands its rows as one list that stays as it is; the view
    // repaints for the change of order it reports, so no other repaint.
    m_pItemModel->setRows(m_pModel ? m_pModel->shownRows() : boost::shared_ptr<const CHpfShownRows>(), columns,
                          m_bResetView,
                          [this](const boost::shared_ptr<const CHpfShownRows>& rows, const std::string& key) {
                              return indexOfKey(rows, key);
                          });
    m_bResetView = false;
    m_iColumnCount = columns;
    if (bColumnsChanged)
        applyColumnSettings();

    const int sortColumn = m_pModel ? m_pModel->sortColumn() : -1;
    m_pHeader->setSortIndicatorShown(sortColumn >= 0);
    if (sortColumn >= 0)
        m_pHeader->setSortIndicator(sortColumn, m_pModel->sortOrder() == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    updateStatRow();
    trackFlashes();
    if (bColumnsChanged)
        deliverEvent(BaseEventColumnsChanged, m_iId, columns);
}

int CBaseHighPerformanceTable::indexOfKey(const boost::shared_ptr<const CHpfShownRows>& rows,
                                          const std::string& key) const
{
    if (!rows)
        return -1;
    return m_pModel ? m_pModel->shownIndexOf(rows, key) : rows->indexOfKey(key);
}

CBaseHighPerformanceTable::CRowInHand::CRowInHand(const CBaseHighPerformanceTable* pTable, IBaseHpfTableData* pRow,
                                                  const std::string& key)
    : m_pTable(const_cast<CBaseHighPerformanceTable*>(pTable))
    , m_pOldRow(pTable->m_pRowInHand)
    , m_pOldKey(pTable->m_pKeyInHand)
{
    m_pTable->m_pRowInHand = pRow;
    m_pTable->m_pKeyInHand = pRow ? &key : nullptr;
}

CBaseHighPerformanceTable::CRowInHand::~CRowInHand()
{
    // A delegate's event may have ended the table.
    if (!m_pTable)
        return;
    m_pTable->m_pRowInHand = m_pOldRow;
    m_pTable->m_pKeyInHand = m_pOldKey;
}

void CBaseHighPerformanceTable::trackFlashes()
{
    m_pFlash->beginPass();
    QVector<int> columns;
    if (m_pModel && isVisible()) {
        for (int column = 0; column < columnCount(); ++column) {
            if (!m_pView->isColumnHidden(column) && m_pModel->columnFlashChange(column))
                columns.append(column);
        }
    }
    if (!columns.isEmpty() && rowCount() > 0) {
        int first = m_pView->rowAt(0);
        int last = m_pView->rowAt(m_pView->viewport()->height() - 1);
        if (first < 0)
            first = 0;
        if (last < 0)
            last = rowCount() - 1;
        for (int row = first; row <= last; ++row) {
            IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
            if (!data)
                continue;
            const std::string key = data->key();
            for (int column : columns)
                m_pFlash->track(key, column, CHpfItemModel::cellText(*data, column));
        }
    }
    m_pFlash->endPass();
}

void CBaseHighPerformanceTable::applyColumnSettings()
{
    // The view's columns started afresh: widths of hidden columns are gone.
    m_mapHiddenWidths.clear();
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
    return m_pHeader->logicalIndex(index);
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
    QHeaderView* header = m_pHeader;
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
    if (column < 0 || column >= columnCount())
        return;
    width = std::max(0, width);
    if (m_pView->isColumnHidden(column))
        m_mapHiddenWidths[column] = width;
    m_pView->setColumnWidth(column, width);
}

int CBaseHighPerformanceTable::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    if (m_pView->isColumnHidden(column))
        return m_mapHiddenWidths.value(column, m_pHeader->defaultSectionSize());
    return m_pView->columnWidth(column);
}

void CBaseHighPerformanceTable::setColumnVisible(int column, bool bVisible)
{
    setMember(m_setHidden, column, !bVisible);
    if (column >= 0 && column < columnCount()) {
        const bool bHidden = m_pView->isColumnHidden(column);
        if (!bVisible && !bHidden)
            m_mapHiddenWidths[column] = m_pView->columnWidth(column);
        else if (bVisible && bHidden)
            m_mapHiddenWidths.remove(column);
        m_pView->setColumnHidden(column, !bVisible);
    }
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
    m_pStatRow->setAlignment(column, alignment);
}

int CBaseHighPerformanceTable::statTextAlignment(int column) const
{
    return m_pStatRow->alignment(column);
}

void CBaseHighPerformanceTable::setStatColorKey(int column, const QString& key)
{
    m_pStatRow->setColorKey(column, key);
}

QString CBaseHighPerformanceTable::statColorKey(int column) const
{
    return m_pStatRow->colorKey(column);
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
    const QFontMetrics headerMetrics(m_pHeader->font());
    // A text and the cell padding at both sides, and a pixel to spare.
    const int cellRoom = 2 * tableCellPadding() + 1;
    for (int column = 0; column < columnCount(); ++column) {
        if (m_pView->isColumnHidden(column))
            continue;
        const QFontMetrics& metrics = columnBoldFont(column) ? bold : plain;
        // Room for the padding and the sort arrow.
        int width = headerMetrics.horizontalAdvance(columnHeader(column)) + 24;
        for (int row = std::max(0, firstRow); row <= lastRow; ++row)
            width = std::max(width, metrics.horizontalAdvance(cellText(row, column)) + cellRoom);
        // The statistics text fits too (the first text may run on over its neighbours).
        if (isStatRowShown())
            width = std::max(width,
                             (m_pStatRow->bold(column) ? bold : plain).horizontalAdvance(statText(column)) + cellRoom);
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
    return indexOfKey(m_pItemModel->rows(), key);
}

QString CBaseHighPerformanceTable::cellText(int row, int column) const
{
    IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
    return data ? CHpfItemModel::cellText(*data, column) : QString();
}

QString CBaseHighPerformanceTable::cellText(const std::string& key, int column) const
{
    IBaseHpfTableData* data = m_pRowInHand && *m_pKeyInHand == key ? m_pRowInHand : m_pItemModel->rawRowAt(rowOfKey(key));
    return data ? data->getDisplayQString(column) : QString();
}

int CBaseHighPerformanceTable::selectedRow() const
{
    const QModelIndexList rows = m_pView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool CBaseHighPerformanceTable::isCellFlashing(int row, int column) const
{
    IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
    return data && !m_pFlash->isEmpty() && m_pFlash->isFlashing(data->key(), column);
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

int CBaseHighPerformanceTable::sortColumn() const
{
    return m_pModel ? m_pModel->sortColumn() : -1;
}

int CBaseHighPerformanceTable::sortOrder() const
{
    return m_pModel ? m_pModel->sortOrder() : 0;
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
    return m_pStatRow->text(column);
}

void CBaseHighPerformanceTable::setStat1Text(const QString& text)
{
    m_pStatRow->setFirstText(text);
    updateStatRow();
}

QString CBaseHighPerformanceTable::stat1Text() const
{
    return m_pStatRow->firstText();
}

void CBaseHighPerformanceTable::setStat1Color(const QString& key)
{
    m_pStatRow->setFirstColorKey(key);
}

QString CBaseHighPerformanceTable::stat1ColorKey() const
{
    return m_pStatRow->firstColorKey();
}

bool CBaseHighPerformanceTable::isStatRowShown() const
{
    return !m_pStatRow->isHidden();
}

void CBaseHighPerformanceTable::updateStatRow()
{
    QVector<QString> texts(columnCount());
    bool bAny = false;
    if (m_pModel && (m_iFlags & TableFlagStatRow)) {
        // The sums of the rows just pulled, not of rows a worker added since.
        const IBaseHpfTableModel::CFreeze freeze;
        m_pModel->refreshStatistics();
        bAny = !m_pModel->getStatModel()->statColumns().isEmpty();
        for (int column = 0; column < columnCount(); ++column)
            texts[column] = m_pModel->getStatDispalyQString(column);
    }
    m_pStatRow->setTexts(texts);
    m_pStatRow->setVisible((m_iFlags & TableFlagStatRow) && (bAny || m_pStatRow->hasText()));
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

void CBaseHighPerformanceTable::updateUiData()
{
    if (columnCount() > 0)
        emit m_pItemModel->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    pullModel();
}

void CBaseHighPerformanceTable::switchColumnHeader()
{
    m_mapHeaders.clear();
    if (columnCount() > 0)
        emit m_pItemModel->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool CBaseHighPerformanceTable::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case BaseEventColumnRepaint:
        m_pView->viewport()->update();
        return true;
    case BaseEventScrollBarMoved:
        // Only the table's own bars are inside it; scrolling is its own affair.
        return true;
    default:
        return CBaseWidget::handleEvent(id, a, b, text, data);
    }
}

void CBaseHighPerformanceTable::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    trackFlashes();
    if (m_pRefreshTimer->interval() > 0)
        m_pRefreshTimer->start();
}

void CBaseHighPerformanceTable::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    trackFlashes();
}

void CBaseHighPerformanceTable::hideEvent(QHideEvent* event)
{
    m_pRefreshTimer->stop();
    CBaseWidget::hideEvent(event);
}

void CBaseHighPerformanceTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(CUiResource::instance()->color(tablekey::kBorder));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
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
    const CRowInHand inHand(this, data.get(), key);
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
        return CBaseWidget::eventFilter(watched, event);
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
    return CBaseWidget::eventFilter(watched, event);
}

} // namespace QY
