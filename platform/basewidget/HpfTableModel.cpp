#include "basewidget/HpfTableModel.h"

#include "basewidget/BaseTableFilter.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableStatModel.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace QY {

namespace {

int signOf(int r)
{
    return (r > 0) - (r < 0);
}

// The no-value rule of the default compare: a missing cell ends last once
// the sort has applied its order.
template <class T>
int compareWithMarker(T a, T b, T marker, int order)
{
    const bool aMissing = a == marker;
    const bool bMissing = b == marker;
    if (aMissing || bMissing) {
        if (aMissing && bMissing)
            return 0;
        const int missingLast = order == 0 ? 1 : -1;
        return aMissing ? missingLast : -missingLast;
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

namespace hpf_detail {
// What a sort orders by: the column and its order, the custom sort, and
// whether the column's compare is the plain comparison of its values.
struct STSortSetup {
    CHpfTableModelCompareTraits* pColumnTraits = nullptr;
    CHpfTableModelCompareTraits* pCustomTraits = nullptr;
    int column = -1;
    int order = 0;
    bool bCustom = false;
    bool bValues = false;
    QVariant::Type valueType = QVariant::Invalid;
    double tick = 0.00001;
};
} // namespace hpf_detail

namespace {
using hpf_detail::STSortSetup;

// Orders positions of a row array by the sort column, the custom sort and
// the key; keys are taken from a row only when a tie needs them. With plain
// value comparison the column's values are read once per row first, so that
// comparing touches one array instead of two rows.
class CRowOrder
{
public:
    CRowOrder(const std::vector<HpfRowPtr>& rows, const STSortSetup& setup)
        : m_rows(rows)
        , m_setup(setup)
        , m_keys(rows.size())
        , m_bHaveKey(rows.size(), 0)
    {
    }

    void readValues()
    {
        if (!m_setup.bValues || m_setup.column < 0)
            return;
        const int column = m_setup.column;
        switch (m_setup.valueType) {
        case QVariant::Bool:
        case QVariant::Int:
        case QVariant::UInt:
        case QVariant::LongLong:
        case QVariant::ULongLong: {
            const bool b64 = m_setup.valueType == QVariant::LongLong || m_setup.valueType == QVariant::ULongLong;
            m_vecWhole.reserve(m_rows.size());
            for (const HpfRowPtr& row : m_rows) {
                if (b64) {
                    m_vecWhole.push_back(row->getLongLong(column));
                } else {
                    const int value = row->getInt(column);
                    m_vecWhole.push_back(value == INT_MAX ? LLONG_MAX : value);
                }
            }
            m_eValues = ValuesWhole;
            break;
        }
        case QVariant::Double:
            m_vecReal.reserve(m_rows.size());
            for (const HpfRowPtr& row : m_rows)
                m_vecReal.push_back(row->getDouble(column));
            m_eValues = ValuesReal;
            break;
        default:
            m_vecText.reserve(m_rows.size());
            for (const HpfRowPtr& row : m_rows)
                m_vecText.push_back(row->getQString(column));
            m_eValues = ValuesText;
            break;
        }
    }

    bool operator()(std::size_t a, std::size_t b) { return compare(a, b) < 0; }

private:
    enum EValues { ValuesNone, ValuesWhole, ValuesReal, ValuesText };

    std::string& keyOf(std::size_t i)
    {
        if (!m_bHaveKey[i]) {
            m_keys[i] = m_rows[i]->key();
            m_bHaveKey[i] = 1;
        }
        return m_keys[i];
    }
    // The default compare on the values read (see IBaseHpfTableModel::compare).
    int compareValues(std::size_t a, std::size_t b) const
    {
        switch (m_eValues) {
        case ValuesWhole:
            return compareWithMarker(m_vecWhole[a], m_vecWhole[b], LLONG_MAX, m_setup.order);
        case ValuesReal: {
            const double x = m_vecReal[a];
            const double y = m_vecReal[b];
            if (x == DBL_MAX || y == DBL_MAX)
                return compareWithMarker(x, y, DBL_MAX, m_setup.order);
            return y - x > m_setup.tick ? -1 : (x - y > m_setup.tick ? 1 : 0);
        }
        default:
            return signOf(m_vecText[a].compare(m_vecText[b]));
        }
    }
    int compare(std::size_t a, std::size_t b)
    {
        int r = 0;
        if (m_setup.column >= 0) {
            r = m_eValues != ValuesNone
                    ? compareValues(a, b)
                    : signOf(m_setup.pColumnTraits->compare(m_rows[a], m_rows[b], m_setup.column, m_setup.order));
            if (m_setup.order != 0)
                r = -r;
        }
        if (r == 0 && m_setup.bCustom)
            r = signOf(m_setup.pCustomTraits->compare(m_rows[a], m_rows[b], -1, 0));
        if (r == 0)
            r = signOf(m_setup.pColumnTraits->compareKey(m_rows[a], keyOf(a), m_rows[b], keyOf(b)));
        return r;
    }

    const std::vector<HpfRowPtr>& m_rows;
    const STSortSetup& m_setup;
    std::vector<std::string> m_keys;
    std::vector<char> m_bHaveKey;
    EValues m_eValues = ValuesNone;
    std::vector<long long> m_vecWhole;
    std::vector<double> m_vecReal;
    std::vector<QString> m_vecText;
};

// "low~high" with either bound left out.
bool isWholeType(QVariant::Type type)
{
    return type == QVariant::Int || type == QVariant::UInt || type == QVariant::LongLong
           || type == QVariant::ULongLong || type == QVariant::Bool;
}

} // namespace

CHpfTableModelCompareTraits::CHpfTableModelCompareTraits(IBaseHpfTableModel* pModel)
    : m_pModel(pModel)
{
}

CHpfTableModelCompareTraits::~CHpfTableModelCompareTraits() = default;

int CHpfTableModelCompareTraits::compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const
{
    if (!m_pModel)
        return 0;
    return column >= 0 ? m_pModel->compare(left, right, column, order) : m_pModel->customSort(left, right);
}

int CHpfTableModelCompareTraits::compareKey(const HpfRowPtr&, std::string& leftKey, const HpfRowPtr&,
                                            std::string& rightKey) const
{
    return signOf(leftKey.compare(rightKey));
}

IBaseHpfTableModel::IBaseHpfTableModel(bool bStatistics)
    : m_bStatistics(bStatistics)
    , m_pShown(boost::make_shared<const std::vector<HpfRowPtr>>())
    , m_pStatModel(std::make_unique<CHpfTableStatModel>(this))
{
    m_pTraits[0] = std::make_unique<CHpfTableModelCompareTraits>(this);
    m_pTraits[1] = std::make_unique<CHpfTableModelCompareTraits>(this);
}

IBaseHpfTableModel::~IBaseHpfTableModel() = default;

int IBaseHpfTableModel::columnCount()
{
    return 0;
}

QString IBaseHpfTableModel::columnHeader(int)
{
    return {};
}

QVariant::Type IBaseHpfTableModel::columnType(int)
{
    return QVariant::String;
}

QString IBaseHpfTableModel::getStatDispalyQString(int column)
{
    if (!columnStatEnable(column))
        return {};
    const EHpfTableStatType type = m_pStatModel->columnStatType(column);
    const bool bWhole = isWholeType(columnType(column));
    if (type == HpfStatCount || (bWhole && type != HpfStatAverage && !isOpenPrecFactorAttibute(column))) {
        const long long whole = getStatColumnLongLong(column);
        return whole == LLONG_MAX ? QString() : QString::number(whole);
    }
    const double value = getStatColumnDouble(column);
    if (value == DBL_MAX)
        return {};
    int decimals = m_pStatModel->columnStatDecimals(column);
    if (isOpenPrecFactorAttibute(column))
        decimals = getStatColumnPrecFactor(column);
    else if (decimals < 0)
        decimals = 2;
    return QString::number(value, 'f', std::min(decimals, 15));
}

bool IBaseHpfTableModel::columnFlashChange(int)
{
    return false;
}

const QColor* IBaseHpfTableModel::getBackgroundColor(int)
{
    return nullptr;
}

CFlags<utils::EFormatNumberFlag> IBaseHpfTableModel::columnFlag(int)
{
    return {};
}

double IBaseHpfTableModel::getCompareTick(int)
{
    return 0.00001;
}

bool IBaseHpfTableModel::onfilterColumn(const HpfRowPtr& row, int column, const HpfFilter& filter)
{
    if (!row || filter.second.isEmpty())
        return true;
    if (filter.first != FilterRange)
        return textPassesFilter(filter, row->getFilterQString(column));
    bool bOk = false;
    const double value = row->getRangeFilterQString(column).trimmed().toDouble(&bOk);
    return bOk && valuePassesRangeFilter(filter, value);
}

int IBaseHpfTableModel::compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const
{
    if (!left || !right)
        return !left ? (right ? -1 : 0) : 1;
    auto* self = const_cast<IBaseHpfTableModel*>(this);
    switch (self->columnType(column)) {
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
        return compareWithMarker(left->getInt(column), right->getInt(column), INT_MAX, order);
    case QVariant::LongLong:
    case QVariant::ULongLong:
        return compareWithMarker(left->getLongLong(column), right->getLongLong(column), LLONG_MAX, order);
    case QVariant::Double: {
        const double a = left->getDouble(column);
        const double b = right->getDouble(column);
        if (a == DBL_MAX || b == DBL_MAX)
            return compareWithMarker(a, b, DBL_MAX, order);
        const double tick = self->getCompareTick(column);
        if (b - a > tick)
            return -1;
        if (a - b > tick)
            return 1;
        return 0;
    }
    default:
        return signOf(left->getQString(column).compare(right->getQString(column)));
    }
}

bool IBaseHpfTableModel::isReverseSortAfterInit()
{
    return false;
}

bool IBaseHpfTableModel::isValueCompare(int)
{
    return false;
}

bool IBaseHpfTableModel::removeDataByKey(const std::string& key)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        auto it = m_mapKeySeq.find(key);
        if (it == m_mapKeySeq.end())
            return false;
        const auto index = static_cast<std::size_t>(it->second - m_iFrontSeq);
        if (!m_bFullRebuild)
            m_vecGone.push_back(m_dqRows[index]);
        m_dqRows[index].reset();
        m_mapKeySeq.erase(it);
        ++m_iRemoved;
        markChangedLocked();
        if (m_iRemoved > 64 && m_iRemoved > static_cast<int>(m_mapKeySeq.size()))
            compactLocked();
    }
    setUpdated(true);
    return true;
}

HpfRowPtr IBaseHpfTableModel::getDataByKey(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return findLocked(key);
}

HpfRowPtr IBaseHpfTableModel::getDataByKey(const QString& key)
{
    return getDataByKey(key.toStdString());
}

void IBaseHpfTableModel::clear()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_dqRows.clear();
        m_mapKeySeq.clear();
        m_iFrontSeq = 0;
        m_iRemoved = 0;
        m_vecStored.clear();
        m_vecGone.clear();
        m_bFullRebuild = true;
        markChangedLocked();
    }
    setUpdated(true);
}

void IBaseHpfTableModel::sortByColumnID(int column, int order)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_iSortColumn = column < 0 ? -1 : column;
        m_iSortOrder = order;
        m_bFullRebuild = true;
        markChangedLocked();
    }
    setUpdated(true);
}

int IBaseHpfTableModel::customSort(HpfRowPtr, HpfRowPtr) const
{
    return 0;
}

void IBaseHpfTableModel::_addData(const HpfRowPtr& row)
{
    _doAddData(row);
}

void IBaseHpfTableModel::_doAddData(const HpfRowPtr& row)
{
    if (!row)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storeLocked(row, keyOfLocked(row));
}

void IBaseHpfTableModel::_updateData(const HpfRowPtr& row)
{
    if (!row)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storeLocked(row, keyOfLocked(row));
}

std::string IBaseHpfTableModel::keyOfLocked(const HpfRowPtr& row) const
{
    return row.get() == m_pKeyedRow && m_pKeyedKey ? *m_pKeyedKey : row->key();
}

void IBaseHpfTableModel::_updateDelegateData(const std::string&) {}

QMap<int, HpfExtraData> IBaseHpfTableModel::_getDelegateData(const std::string&)
{
    return {};
}

HpfRowPtr IBaseHpfTableModel::findLocked(const std::string& key) const
{
    auto it = m_mapKeySeq.find(key);
    if (it == m_mapKeySeq.end())
        return {};
    return m_dqRows[static_cast<std::size_t>(it->second - m_iFrontSeq)];
}

// Adds the row of a new key, or puts it in the place of its key's row.
bool IBaseHpfTableModel::storeLocked(const HpfRowPtr& row, const std::string& key)
{
    auto it = m_mapKeySeq.find(key);
    const bool bNew = it == m_mapKeySeq.end();
    if (bNew) {
        if (m_bAppendSeq || m_dqRows.empty()) {
            m_mapKeySeq.emplace(key, m_iFrontSeq + static_cast<long long>(m_dqRows.size()));
            m_dqRows.push_back(row);
        } else {
            --m_iFrontSeq;
            m_mapKeySeq.emplace(key, m_iFrontSeq);
            m_dqRows.push_front(row);
        }
    } else {
        HpfRowPtr& slot = m_dqRows[static_cast<std::size_t>(it->second - m_iFrontSeq)];
        if (!m_bFullRebuild)
            m_vecGone.push_back(slot);
        slot = row;
    }
    if (!m_bFullRebuild)
        m_vecStored.push_back(row);
    markChangedLocked();
    return bNew;
}

void IBaseHpfTableModel::markChangedLocked()
{
    m_bShownDirty = true;
    // Past a quarter of the rows a full rebuild is cheaper than a merge.
    const std::size_t limit = std::max<std::size_t>(4096, m_pShown->size() / 4);
    if (!m_bFullRebuild && m_vecStored.size() + m_vecGone.size() > limit) {
        m_bFullRebuild = true;
        m_vecStored.clear();
        m_vecGone.clear();
    }
}

void IBaseHpfTableModel::compactLocked()
{
    std::deque<HpfRowPtr> rows;
    m_mapKeySeq.clear();
    for (HpfRowPtr& row : m_dqRows) {
        if (!row)
            continue;
        m_mapKeySeq.emplace(row->key(), static_cast<long long>(rows.size()));
        rows.push_back(std::move(row));
    }
    m_dqRows.swap(rows);
    m_iFrontSeq = 0;
    m_iRemoved = 0;
}

// One row through the store hooks; true when its key was new.
bool IBaseHpfTableModel::storeRowLocked(const HpfRowPtr& row)
{
    const std::string key = row->key();
    m_pKeyedRow = row.get();
    m_pKeyedKey = &key;
    const bool bNew = !m_mapKeySeq.count(key);
    if (bNew)
        _addData(row);
    else
        _updateData(row);
    m_pKeyedRow = nullptr;
    _updateDelegateData(key);
    return bNew;
}

bool IBaseHpfTableModel::addData(const HpfRowPtr& row)
{
    if (!row)
        return false;
    bool bNew = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        bNew = storeRowLocked(row);
    }
    setUpdated(true);
    return bNew;
}

bool IBaseHpfTableModel::updateData(const HpfRowPtr& row)
{
    if (!row)
        return false;
    return !addData(row);
}

void IBaseHpfTableModel::updateDatas(const QVector<HpfRowPtr>& rows)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (const HpfRowPtr& row : rows) {
            if (row)
                storeRowLocked(row);
        }
    }
    setUpdated(true);
}

bool IBaseHpfTableModel::containData(const std::string& key) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapKeySeq.count(key) != 0;
}

HpfRowPtr IBaseHpfTableModel::getData(int index)
{
    const auto shown = shownRows();
    if (index < 0 || static_cast<std::size_t>(index) >= shown->size())
        return {};
    return (*shown)[static_cast<std::size_t>(index)];
}

QVector<HpfRowPtr> IBaseHpfTableModel::getDatas()
{
    const auto shown = shownRows();
    return QVector<HpfRowPtr>(shown->begin(), shown->end());
}

QVector<HpfRowPtr> IBaseHpfTableModel::getAllDatas() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    QVector<HpfRowPtr> rows;
    rows.reserve(static_cast<int>(m_mapKeySeq.size()));
    for (const HpfRowPtr& row : m_dqRows) {
        if (row)
            rows.push_back(row);
    }
    return rows;
}

int IBaseHpfTableModel::size() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return static_cast<int>(m_mapKeySeq.size());
}

int IBaseHpfTableModel::shownSize()
{
    return static_cast<int>(shownRows()->size());
}

boost::shared_ptr<const std::vector<HpfRowPtr>> IBaseHpfTableModel::shownRows()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    rebuildShownLocked();
    return m_pShown;
}

void IBaseHpfTableModel::setAppendSeq(bool bAppend)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_bAppendSeq = bAppend;
}

bool IBaseHpfTableModel::appendSeq() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bAppendSeq;
}

bool IBaseHpfTableModel::passFiltersLocked(const HpfRowPtr& row)
{
    for (auto it = m_mapFilters.constBegin(); it != m_mapFilters.constEnd(); ++it) {
        if (!onfilterColumn(row, it.key(), it.value()))
            return false;
    }
    return true;
}

hpf_detail::STSortSetup IBaseHpfTableModel::sortSetupLocked()
{
    STSortSetup setup;
    setup.pColumnTraits = m_pTraits[0].get();
    setup.pCustomTraits = m_pTraits[1].get();
    setup.column = m_iSortColumn;
    setup.order = m_iSortOrder;
    setup.bCustom = !m_lstCustomSort.isEmpty();
    if (m_iSortColumn >= 0 && isValueCompare(m_iSortColumn)) {
        setup.bValues = true;
        setup.valueType = columnType(m_iSortColumn);
        setup.tick = getCompareTick(m_iSortColumn);
    }
    return setup;
}

void IBaseHpfTableModel::sortLocked(std::vector<HpfRowPtr>& rows)
{
    const STSortSetup setup = sortSetupLocked();
    if (rows.size() < 2 || (setup.column < 0 && !setup.bCustom))
        return;
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    CRowOrder less(rows, setup);
    less.readValues();
    // A stable sort never leaves its range, even under a comparison that is
    // not a strict order (a subclass's compare of NaNs, say).
    std::stable_sort(order.begin(), order.end(), [&less](std::size_t a, std::size_t b) { return less(a, b); });
    std::vector<HpfRowPtr> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}

// The shown rows without the changed ones keep their order; the changed
// rows still stored are sorted among themselves and each is put in its
// place by a binary search, so a batch of k rows costs k log n comparisons.
std::vector<HpfRowPtr> IBaseHpfTableModel::mergeChangesLocked()
{
    std::unordered_set<const IBaseHpfTableData*> touched;
    for (const HpfRowPtr& row : m_vecGone)
        touched.insert(row.get());
    for (const HpfRowPtr& row : m_vecStored)
        touched.insert(row.get());

    std::vector<HpfRowPtr> added;
    std::unordered_set<const IBaseHpfTableData*> seen;
    for (const HpfRowPtr& row : m_vecStored) {
        if (seen.insert(row.get()).second && findLocked(row->key()) == row && passFiltersLocked(row))
            added.push_back(row);
    }
    sortLocked(added);

    std::vector<HpfRowPtr> all;
    all.reserve(m_pShown->size() + added.size());
    for (const HpfRowPtr& row : *m_pShown) {
        if (!touched.count(row.get()))
            all.push_back(row);
    }
    const std::size_t kept = all.size();
    all.insert(all.end(), added.begin(), added.end());

    STSortSetup setup = sortSetupLocked();
    setup.bValues = false;
    CRowOrder less(all, setup);
    std::vector<HpfRowPtr> result;
    result.reserve(all.size());
    std::size_t next = 0;
    for (std::size_t a = kept; a < all.size(); ++a) {
        // The first kept row that orders after the added one.
        std::size_t low = next;
        std::size_t high = kept;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (less(a, mid))
                high = mid;
            else
                low = mid + 1;
        }
        for (; next < low; ++next)
            result.push_back(all[next]);
        result.push_back(all[a]);
    }
    for (; next < kept; ++next)
        result.push_back(all[next]);
    return result;
}

void IBaseHpfTableModel::rebuildShownLocked()
{
    if (!m_bShownDirty)
        return;
    const bool bSorted = m_iSortColumn >= 0 || !m_lstCustomSort.isEmpty();
    std::vector<HpfRowPtr> result;
    if (!m_bFullRebuild && bSorted) {
        result = mergeChangesLocked();
    } else {
        result.reserve(m_mapKeySeq.size());
        for (const HpfRowPtr& row : m_dqRows) {
            if (row && passFiltersLocked(row))
                result.push_back(row);
        }
        sortLocked(result);
    }
    m_pShown = boost::make_shared<const std::vector<HpfRowPtr>>(std::move(result));
    // The statistics follow the shown rows.
    m_pStatModel->resetStatMap();
    m_bShownDirty = false;
    m_bFullRebuild = false;
    m_vecStored.clear();
    m_vecGone.clear();
}

long long IBaseHpfTableModel::columnsRevision() const
{
    return m_iColumnsRevision.load();
}

void IBaseHpfTableModel::markColumnsChanged()
{
    ++m_iColumnsRevision;
}

bool IBaseHpfTableModel::tryUpdated()
{
    return m_bUpdated.exchange(false);
}

void IBaseHpfTableModel::setUpdated(bool bUpdated)
{
    m_bUpdated.store(bUpdated);
}

void IBaseHpfTableModel::setColumnStatEnable(int column, bool bOn, EHpfTableStatType type, int decimals,
                                             const HpfStatPredicate& predicate)
{
    if (!m_bStatistics)
        return;
    m_pStatModel->setColumnStatEnable(column, bOn, type, decimals, predicate);
}

bool IBaseHpfTableModel::columnStatEnable(int column) const
{
    return m_bStatistics && m_pStatModel->columnStatEnable(column);
}

void IBaseHpfTableModel::setColumnStatType(int column, EHpfTableStatType type)
{
    m_pStatModel->setColumnStatType(column, type);
}

double IBaseHpfTableModel::getStatColumnDouble(int column)
{
    return m_bStatistics ? m_pStatModel->getStatValueByColumn(column) : DBL_MAX;
}

long long IBaseHpfTableModel::getStatColumnLongLong(int column)
{
    return m_bStatistics ? m_pStatModel->getStatLongLongByColumn(column) : LLONG_MAX;
}

bool IBaseHpfTableModel::isOpenPrecFactorAttibute(int column)
{
    return m_bStatistics && m_pStatModel->isPrecFactor(column);
}

int IBaseHpfTableModel::getStatColumnPrecFactor(int column)
{
    return m_bStatistics ? m_pStatModel->precFactor(column) : 0;
}

CHpfTableStatModel* IBaseHpfTableModel::getStatModel()
{
    return m_pStatModel.get();
}

void IBaseHpfTableModel::refreshStatistics()
{
    if (!m_bStatistics)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    rebuildShownLocked();
    if (!m_pStatModel->isDirty())
        return;
    CHpfTableStatModel::CPass pass = m_pStatModel->beginPass();
    for (const HpfRowPtr& row : *m_pShown)
        pass.addRow(row);
    m_pStatModel->endPass(pass);
}

void IBaseHpfTableModel::_clearStatMap()
{
    m_pStatModel->clearStatMap();
}

void IBaseHpfTableModel::_resetStatMap()
{
    m_pStatModel->resetStatMap();
}

void IBaseHpfTableModel::_updateStatColumnData(const HpfRowPtr&, const std::string&)
{
    // The statistics are worked out from the shown rows at the next
    // question, which counts this row when it is shown.
    m_pStatModel->resetStatMap();
}

void IBaseHpfTableModel::filterColumn(int column, const HpfFilter& filter)
{
    if (column < 0)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (filter.second.isEmpty())
            m_mapFilters.remove(column);
        else
            m_mapFilters.insert(column, filter);
        m_bFullRebuild = true;
        markChangedLocked();
    }
    setUpdated(true);
}

void IBaseHpfTableModel::clearFilter()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_mapFilters.isEmpty())
            return;
        m_mapFilters.clear();
        m_bFullRebuild = true;
        markChangedLocked();
    }
    setUpdated(true);
}

QMap<int, HpfFilter> IBaseHpfTableModel::columnFilters() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapFilters;
}

int IBaseHpfTableModel::sortColumn() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_iSortColumn;
}

int IBaseHpfTableModel::sortOrder() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_iSortOrder;
}

void IBaseHpfTableModel::setCustomSortList(const QList<QPair<int, int>>& list)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_lstCustomSort = list;
        m_bFullRebuild = true;
        markChangedLocked();
    }
    setUpdated(true);
}

QList<QPair<int, int>> IBaseHpfTableModel::getCustomSortList() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_lstCustomSort;
}

void IBaseHpfTableModel::setCompareTraits(int place, CHpfTableModelCompareTraits* pTraits)
{
    std::unique_ptr<CHpfTableModelCompareTraits> owned(pTraits);
    if (!owned || place < 0 || place > 1)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_pTraits[place] = std::move(owned);
    m_bFullRebuild = true;
    markChangedLocked();
}

CHpfTableModelCompareTraits* IBaseHpfTableModel::compareTraits(int place) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return place < 0 || place > 1 ? nullptr : m_pTraits[place].get();
}

} // namespace QY
