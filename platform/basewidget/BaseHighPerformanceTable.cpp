/*
 * Shows a data model's rows by exchanging the whole list on show at a pull instead of editing
 * single rows. Timer ticks, sorting, filtering and a change of model all lead to pullModel, which
 * gives the list to the item model and then brings the sort indicator, the statistics row and the
 * flash tracking into line with it. Timed pulls may work in slices and hold a list back for a
 * later turn of the event loop; direct pulls show theirs at once and drop the held one. Filters
 * and sorting are carried out by the data model, and this class passes them on.
 */
#include "basewidget/BaseHighPerformanceTable.h"

#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/BaseTableItemView.h"
#include "basewidget/BaseTableStatRow.h"
#include "basewidget/HpfItemModel.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/HpfTableStatModel.h"
#include "basewidget/TableCellFlash.h"
#include "uievent/BaseEventId.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace QY {

CBaseHighPerformanceTable::CBaseHighPerformanceTable(int id, QWidget* parent, CBaseTableMenuFlags menuFlags)
    : CBaseTableView(id, parent, menuFlags)
{
    setObjectName(QStringLiteral("CBaseHighPerformanceTable"));
    m_pItemModel = new CHpfItemModel(this);
    itemView()->setModel(m_pItemModel);
    itemView()->setAlternatingRowColors(true);
    // Rows that come into sight are tracked from then on, so that their next
    // change flashes.
    connect(itemView()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this]() { trackFlashes(); });

    // Only set up here: showEvent starts the timer, so the handler below cannot run before
    // m_pSliceTimer exists.
    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(100);
    connect(m_pRefreshTimer, &QTimer::timeout, this, [this]() {
        // A slice due at this turn pulls instead: one pull per turn.
        if (!m_pSliceTimer->isActive())
            timedPull();
    });
    m_pSliceTimer = new QTimer(this);
    m_pSliceTimer->setSingleShot(true);
    // A zero interval fires on the next turn of the event loop, so input and painting get their
    // chance between two slices.
    m_pSliceTimer->setInterval(0);
    connect(m_pSliceTimer, &QTimer::timeout, this, &CBaseHighPerformanceTable::timedPull);
}

CBaseHighPerformanceTable::~CBaseHighPerformanceTable() = default;

// True when next has the same revision and begins with these same columns. Headers {A, B} are
// extended by {A, B, C} when the first two types match too, but not by {A, C}, {B, A} or {A}.
// Equal signatures also count as extended.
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
    // m_pModel is still the old pointer here. It is called only when the same model was set again,
    // to lift filters it would otherwise keep; a model being replaced is not called.
    if (bSameModel) {
        for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it)
            m_pModel->filterColumn(it.key(), HpfFilter());
    }
    CBaseTableView::resetColumnState();
    // Stays set until a pull really hands rows to the item model; a timed pull that only holds its
    // list leaves it pending.
    m_bResetView = true;
}

// The signature is compared before m_pModel and m_columnSignature are overwritten. Setting the
// same model again with columns added on the right keeps the column state; another model, or
// columns changed in any other way, resets it.
void CBaseHighPerformanceTable::setDataModel(IBaseHpfTableModel* pModel)
{
    STColumnSignature signature = columnSignature(pModel);
    if (m_pModel && (pModel != m_pModel || !m_columnSignature.isExtendedBy(signature)))
        resetColumnState(pModel == m_pModel);
    m_columnSignature = std::move(signature);
    m_pModel = pModel;
    // The answer is not needed, as the pull below runs either way.
    if (m_pModel)
        m_pModel->tryUpdated();
    pullModel();
}

// Pulls only when the model reports an update. This is why pullModel calls setUpdated(true) before
// it starts the slice timer: without that mark the next slice could end here.
void CBaseHighPerformanceTable::updateTable()
{
    if (!m_pModel || !m_pModel->tryUpdated())
        return;
    pullModel();
}

void CBaseHighPerformanceTable::timedPull()
{
    if (!isVisible())
        return;
    // Set only around this call, so that updateTable called from sorting, filtering or clear takes
    // the whole list at once.
    m_bPullInSlices = true;
    updateTable();
    m_bPullInSlices = false;
}

// Either shows a list and refreshes all that depends on it, or, for a timed pull with work left,
// stores the list and returns early. After an early return the table still shows the old rows,
// header and statistics together, so they stay consistent with each other.
void CBaseHighPerformanceTable::pullModel()
{
    const int columns = m_pModel ? std::max(0, m_pModel->columnCount()) : 0;
    const bool bColumnsChanged = columns != columnCount() || m_bResetView;
    // The model hands its rows as one list that stays as it is; the view
    // repaints for the change of order it reports, so no other repaint. The
    // list shown before goes back to the model, to be freed on its worker.
    boost::shared_ptr<const CHpfShownRows> previous = m_pItemModel->rows();
    boost::shared_ptr<const CHpfShownRows> shown;
    if (m_pModel && m_bPullInSlices) {
        // A timed pull places the changes in slices, a turn of the event
        // loop each, and shows the list at a turn of its own once whole:
        // no turn both places many changes and paints. Changes that never
        // stop coming still show at every refresh interval: the list held
        // then is shown at a turn that places nothing.
        const int mostHeldMs = std::max(m_pRefreshTimer->interval(), 1);
        // The clock is read only while a list is held, since it is invalid otherwise. With an
        // interval of 100, a list first held at 0 ms is replaced by newer ones from further slices
        // and the latest is shown at the first turn from 100 ms on.
        if (m_pHeldRows && m_holding.elapsed() >= mostHeldMs) {
            shown = std::move(m_pHeldRows);
            m_holding.invalidate();
            // The held list was taken with changes left over, so the model is marked again and
            // another slice follows to fetch them.
            if (m_bHeldMore) {
                m_pModel->setUpdated(true);
                m_pSliceTimer->start();
            }
        } else {
            QElapsedTimer clock;
            clock.start();
            bool bMore = false;
            shown = m_pModel->shownRowsInSlices(bMore);
            constexpr qint64 kPaintAlongNs = 2000000;
            // The limit is 2 ms. A complete list that took 0.5 ms is shown in this turn; one that
            // took 3 ms is held, and the next turn asks the model again.
            if (bMore || clock.nsecsElapsed() > kPaintAlongNs) {
                // Started for the first held list only. Restarting it with every slice would let a
                // steady stream of changes put off the display for good.
                if (!m_pHeldRows)
                    m_holding.start();
                m_pHeldRows = std::move(shown);
                m_bHeldMore = bMore;
                m_pModel->setUpdated(true);
                m_pSliceTimer->start();
                return;
            }
            m_pHeldRows.reset();
            m_holding.invalidate();
        }
    } else {
        // Whatever a timed pull held is older than this.
        m_pHeldRows.reset();
        m_holding.invalidate();
        if (m_pModel)
            shown = m_pModel->shownRows();
    }
    // Must come before the steps below: the column visibility, the statistics row and the flash
    // tracking all work on the columns and rows set here.
    m_pItemModel->setRows(shown, columns, m_bResetView,
                          [this](const boost::shared_ptr<const CHpfShownRows>& rows, const std::string& key) {
                              return indexOfKey(rows, key);
                          });
    // Handed back only if another list has taken its place, as the same list may still be on show.
    // The move leaves no reference behind in this function, which could otherwise be the last and
    // free the rows on this thread.
    if (m_pModel && previous != m_pItemModel->rows())
        m_pModel->letGoOfShownRows(std::move(previous));
    m_bResetView = false;
    if (bColumnsChanged)
        applyColumnVisibility();

    const int sort = m_pModel ? m_pModel->sortColumn() : -1;
    header()->setSortIndicatorShown(sort >= 0);
    if (sort >= 0)
        header()->setSortIndicator(sort, m_pModel->sortOrder() == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    updateStatRow();
    trackFlashes();
    // Sent last, so that a receiver finds rows, header and statistics already matching the new
    // columns.
    if (bColumnsChanged)
        deliverEvent(BaseEventColumnsChanged, id(), columns);
}

int CBaseHighPerformanceTable::indexOfKey(const boost::shared_ptr<const CHpfShownRows>& rows,
                                          const std::string& key) const
{
    if (!rows)
        return -1;
    return m_pModel ? m_pModel->shownIndexOf(rows, key) : rows->indexOfKey(key);
}

// Makes one row and its key the row in hand for the life of this object and puts the former pair
// back afterwards, so uses can nest. Only the key's address is kept, so the key has to outlive the
// guard. Row and key are null together, which lets cellText read the key once it has seen a row.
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

// Runs one pass over the cells in sight whose columns flash: 30 rows and 4 such columns make 120
// calls of track. While the table is hidden or has no model the pass holds no cells, but it is
// still begun and ended.
void CBaseHighPerformanceTable::trackFlashes()
{
    CTableCellFlash* cellFlash = flash();
    cellFlash->beginPass();
    QVector<int> columns;
    if (m_pModel && isVisible()) {
        for (int column = 0; column < columnCount(); ++column) {
            if (!itemView()->isColumnHidden(column) && m_pModel->columnFlashChange(column))
                columns.append(column);
        }
    }
    const QPair<int, int> sight = rowsInSight();
    if (!columns.isEmpty() && sight.first >= 0) {
        // The second row of the pair is itself in sight, so the loop includes it.
        for (int row = sight.first; row <= sight.second; ++row) {
            IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
            if (!data)
                continue;
            const std::string key = data->key();
            for (int column : columns)
                cellFlash->track(key, column, CHpfItemModel::cellText(*data, column));
        }
    }
    cellFlash->endPass();
}

void CBaseHighPerformanceTable::clear()
{
    if (m_pModel)
        m_pModel->clear();
    updateTable();
}

// Zero or less stops the timer and stores 0, which showEvent takes as the sign not to start it.
// For a hidden table a positive interval is only stored, and the timer starts when the table is
// shown.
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

QString CBaseHighPerformanceTable::defaultColumnHeader(int column) const
{
    return m_pModel ? m_pModel->columnHeader(column) : QString();
}

int CBaseHighPerformanceTable::defaultTextAlignment(int column) const
{
    // Without a model the column counts as text and is aligned left.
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
    // For the row in hand this saves the search by key, which would otherwise be repeated for
    // every cell asked for. Any other key is looked up in the list on show.
    IBaseHpfTableData* data = m_pRowInHand && *m_pKeyInHand == key ? m_pRowInHand : m_pItemModel->rawRowAt(rowOfKey(key));
    return data ? data->getDisplayQString(column) : QString();
}

std::string CBaseHighPerformanceTable::rowKeyAt(int row) const
{
    IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
    return data ? data->key() : std::string();
}

// Calls fn with the row's key while that row is in hand, so cellText by key answers straight from
// it. A row without data still gets its call, with an empty key and no row in hand.
void CBaseHighPerformanceTable::withRowOfDelegates(int row, const std::function<void(const std::string&)>& fn) const
{
    // The list held keeps the row alive should a delegate's event pull the
    // table.
    const boost::shared_ptr<const CHpfShownRows> rows = m_pItemModel->rows();
    IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
    const std::string key = data ? data->key() : std::string();
    const CRowInHand inHand(this, data, key);
    fn(key);
}

bool CBaseHighPerformanceTable::isCellFlashing(int row, int column) const
{
    IBaseHpfTableData* data = m_pItemModel->rawRowAt(row);
    // The test for an empty flash store comes before key(), which builds a string, so the usual
    // case stays cheap.
    return data && !flash()->isEmpty() && flash()->isFlashing(data->key(), column);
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

int CBaseHighPerformanceTable::firstSortOrder(int) const
{
    // 1 stands for descending, matching pullModel, which shows order 0 as ascending.
    return m_pModel && m_pModel->isReverseSortAfterInit() ? 1 : 0;
}

QList<QString> CBaseHighPerformanceTable::filterValues(int column) const
{
    QList<QString> values;
    QSet<QString> seen;
    if (m_pModel) {
        for (const HpfRowPtr& row : m_pModel->getAllDatas())
            addFilterValue(values, seen, CHpfItemModel::cellText(*row, column));
    }
    return values;
}

void CBaseHighPerformanceTable::updateStatRow()
{
    // Starts with an empty text for every column, so switching the flag off or losing the model
    // also overwrites the old sums.
    QVector<QString> texts(columnCount());
    bool bAny = false;
    if (m_pModel && (flag() & TableFlagStatRow)) {
        // The sums of the rows just pulled, not of rows a worker added since.
        const IBaseHpfTableModel::CFreeze freeze;
        m_pModel->refreshStatistics();
        bAny = !m_pModel->getStatModel()->statColumns().isEmpty();
        for (int column = 0; column < columnCount(); ++column)
            texts[column] = m_pModel->getStatDispalyQString(column);
    }
    statRow()->setTexts(texts);
    statRow()->setVisible((flag() & TableFlagStatRow) && (bAny || statRow()->hasText()));
}

void CBaseHighPerformanceTable::onFilterTrigger(int column, int kind, QSet<QString>& texts)
{
    // filterColumn sends only the columns found in m_mapColumnFilters. A column no longer in the
    // map would keep its old filter in the model, so an empty choice is lifted here directly.
    if (m_pModel && texts.isEmpty())
        m_pModel->filterColumn(column, HpfFilter());
    CBaseTableView::onFilterTrigger(column, kind, texts);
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
        // The map names the columns to lift, so it is cleared only after this loop.
        for (auto it = m_mapColumnFilters.constBegin(); it != m_mapColumnFilters.constEnd(); ++it)
            m_pModel->filterColumn(it.key(), HpfFilter());
    }
    m_mapColumnFilters.clear();
    updateTable();
}

// Pulls without asking tryUpdated, so the table is refreshed even when the model has nothing new.
void CBaseHighPerformanceTable::updateUiData()
{
    // Without columns the last section would be -1, an invalid range for the signal.
    if (columnCount() > 0)
        emit m_pItemModel->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    pullModel();
}

void CBaseHighPerformanceTable::showEvent(QShowEvent* event)
{
    CBaseTableView::showEvent(event);
    // Passes made while hidden held no cells, so the rows now in sight are tracked here, ready for
    // their next change.
    trackFlashes();
    if (m_pRefreshTimer->interval() > 0)
        m_pRefreshTimer->start();
}

void CBaseHighPerformanceTable::resizeEvent(QResizeEvent* event)
{
    CBaseTableView::resizeEvent(event);
    trackFlashes();
}

void CBaseHighPerformanceTable::hideEvent(QHideEvent* event)
{
    // Stops the slices too, so a hidden table does no timed pull; showEvent restarts only the
    // refresh timer.
    m_pRefreshTimer->stop();
    m_pSliceTimer->stop();
    CBaseTableView::hideEvent(event);
}

} // namespace QY
