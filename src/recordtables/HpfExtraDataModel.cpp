/*
 * Stores extra cell values by row-key hash and column, and turns them into text, colours and sort
 * keys. New values wait in a pending store until updateDelegateData() moves a row's cells to the
 * committed store, which the plain getters, compare() and the sort keys read. One recursive mutex
 * guards the column infos, both stores and a revision number that rises when column infos or
 * committed cells change. Sorting can take a snapshot of a column and reuse it while that revision
 * stands. Statistics are passed to an accumulator set from outside, which may be absent.
 */
#include "recordtables/HpfExtraDataModel.h"

#include "recordtables/RecordCompare.h"

#include "basewidget/HpfSortKey.h"
#include "basewidget/HpfTableStatModel.h"
#include "commonhelper/NumberFormat.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "utils/Crc64.h"

#include <boost/thread/lock_guard.hpp>

#include <cfloat>
#include <climits>
#include <cmath>

namespace WN {

namespace {

using Lock = boost::lock_guard<boost::recursive_mutex>;

// The tolerance compare() uses for doubles, and the one tick for which a sort key is made from a
// double.
constexpr double kEpsilon = 1e-5;

// addData() compares this pointer by address, so another QColor of the same shade does not count
// as the default.
const QColor* defaultTextColor()
{
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_text_default"));
}

// Rows are told apart by this number alone; the key text is not kept in the store.
quint64 hashOf(const std::string& key)
{
    return utils::hash(key);
}

// Reduces the result to -1, 0 or 1: for r = 5 it is 1 - 0 = 1, for r = -3 it is 0 - 1 = -1.
int textOrder(const QString& a, const QString& b)
{
    const int r = a.compare(b, Qt::CaseSensitive);
    return (r > 0) - (r < 0);
}

// The sort key of a committed double cell (see sortKey); markerWhole()
// tells whether the column's no-value marker takes a whole.
template <class FnMarkerWhole>
bool realSortKey(double d, double tick, FnMarkerWhole markerWhole, QY::CHpfSortKey& key)
{
    // The test is exact, so the caller must pass the very same value. On false nothing has been
    // added to the key.
    if (tick != kEpsilon)
        return false;
    // compare() ties NaN with every value, which no key can.
    if (std::isnan(d))
        return false;
    // DBL_MAX marks a cell without a value; getDouble() returns the same number for a missing
    // cell.
    if (d != DBL_MAX) {
        key.addReal(d);
    } else {
        // The marker is greatest, or least from ten decimals on, in either
        // order: kinds before and after every real stand for it.
        if (markerWhole())
            key.addWhole(0);
        else
            key.addText(QString());
    }
    return true;
}

// The same for a committed cell of any type.
template <class FnMarkerWhole>
bool cellSortKey(const QVariant& value, double tick, FnMarkerWhole markerWhole, QY::CHpfSortKey& key)
{
    // The stored type picks the kind of key: both integer widths become wholes, and types not
    // listed become text. Only a double can fail.
    switch (value.type()) {
    case QVariant::Double:
        return realSortKey(value.toDouble(), tick, markerWhole, key);
    case QVariant::Int:
        key.addWhole(value.toInt());
        return true;
    case QVariant::LongLong:
        key.addWhole(value.toLongLong());
        return true;
    default:
        key.addText(value.toString());
        return true;
    }
}

// A precision of ten or more decimals puts the no-value marker first.
bool markerFirst(const CExtraColumnInfo* pInfo)
{
    // Integer division does the test: 9 / 10 is 0 and gives false, 10 / 10 is 1 and gives true.
    // The value -1, which stands for the user's setting, also gives 0.
    return pInfo && pInfo->m_iPrecision / 10 != 0;
}

// Where a row hash starts its search in a table of a power-of-two size.
std::size_t slotOf(quint64 hash, std::size_t size)
{
    // The mask works only for a power of two: with size 8 it is 7 and yields slots 0 to 7. Another
    // size would leave some slots out of reach.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

int effectiveFlag(const CExtraColumnInfo* pInfo)
{
    if (!pInfo)
        return utils::FormatNumberNone;
    const int flag = pInfo->m_eFormatFlag;
    // The user's flag replaces the column's flag as a whole; other bits set beside
    // FormatNumberUserSegmented are dropped. It is read on every call, so a changed setting shows
    // in the next text.
    return (flag & utils::FormatNumberUserSegmented) ? getUserConfig()->getSegmentedFormatFlag() : flag;
}

// Only doubles get a text for invalid values. Types not listed ignore precision and flag.
QString formatValue(const QVariant& value, int precision, int flag)
{
    switch (value.type()) {
    case QVariant::Double:
        return QY::formatDoubleNumber(value.toDouble(), precision, flag, false, QY::defaultInvalidText());
    case QVariant::Int:
        return QY::formatIntNumber(value.toInt(), precision, flag);
    case QVariant::LongLong:
        return QY::formatLonglongNumber(value.toLongLong(), precision, flag);
    default:
        return value.toString();
    }
}

} // namespace

CHpfExtraDataModel::CHpfExtraDataModel() = default;

// The caller must hold m_mutex. The pointer leads into the map, so it must not be used after the
// lock is released or the map changes.
const CExtraColumnInfo* CHpfExtraDataModel::infoLocked(int column) const
{
    auto it = m_mapColumnInfo.constFind(column);
    return it == m_mapColumnInfo.cend() ? nullptr : &it.value();
}

QString CHpfExtraDataModel::cellTextLocked(const CExtraColumnInfo* pInfo, const QY::HpfExtraData* pCell) const
{
    // A missing cell shows the column's default text, or nothing if the column is unknown.
    if (!pCell)
        return pInfo ? pInfo->m_qsDefaultText : QString();
    const int precision =
        pInfo && pInfo->m_iPrecision != -1 ? pInfo->m_iPrecision : getUserConfig()->getPrecisionFormatFlag();
    return formatValue(pCell->m_varValue, precision, effectiveFlag(pInfo));
}

void CHpfExtraDataModel::addColumn(int column, const CExtraColumnInfo& info)
{
    Lock lock(m_mutex);
    m_mapColumnInfo.insert(column, info);
    // Snapshots remember where the no-value marker sorts, which depends on the column's precision,
    // so a new info must make them stale.
    ++m_uRevision;
}

bool CHpfExtraDataModel::exist(int column) const
{
    Lock lock(m_mutex);
    return m_mapColumnInfo.contains(column);
}

// Copies the info, so the caller needs no lock to read it. On false, out is unchanged.
bool CHpfExtraDataModel::getColumnInfo(int column, CExtraColumnInfo& out) const
{
    Lock lock(m_mutex);
    const CExtraColumnInfo* pInfo = infoLocked(column);
    if (!pInfo)
        return false;
    out = *pInfo;
    return true;
}

void CHpfExtraDataModel::addData(const std::string& key, int column, const QVariant& value, const QColor* colour)
{
    const QColor* pDefault = defaultTextColor();
    Lock lock(m_mutex);
    const CExtraColumnInfo* pInfo = infoLocked(column);
    // Such a value need not be stored, because a missing cell is shown with the same text and
    // colour.
    if (pInfo && colour == pDefault && value.toString() == pInfo->m_qsDefaultText)
        return;
    // Goes to the pending store, so the revision stays as it is: snapshots hold committed cells.
    QY::HpfExtraData& cell = m_mapPendingData[hashOf(key)][column];
    cell.m_varValue = value;
    cell.m_pColor = colour ? colour : pDefault;
}

void CHpfExtraDataModel::updateDelegateData(const std::string& key)
{
    const quint64 hash = hashOf(key);
    Lock lock(m_mutex);
    auto pending = m_mapPendingData.find(hash);
    // With nothing pending the revision does not move, and snapshots stay usable.
    if (pending == m_mapPendingData.end())
        return;
    // Pending cells are merged over the committed ones. With columns 1 and 2 committed and a new
    // value pending for 2, column 1 keeps its value and 2 is overwritten.
    CellMap& committed = m_mapData[hash];
    for (auto it = pending->cbegin(); it != pending->cend(); ++it)
        committed.insert(it.key(), it.value());
    m_mapPendingData.erase(pending);
    ++m_uRevision;
}

// Returns a row's pending cells if it has any, otherwise its committed ones. The two are not
// merged, so committed cells of other columns are absent while something is pending. The result is
// a copy and needs no lock.
CHpfExtraDataModel::CellMap CHpfExtraDataModel::getDelegateData(const std::string& key) const
{
    const quint64 hash = hashOf(key);
    Lock lock(m_mutex);
    auto pending = m_mapPendingData.constFind(hash);
    if (pending != m_mapPendingData.cend() && !pending->isEmpty())
        return pending.value();
    return m_mapData.value(hash);
}

bool CHpfExtraDataModel::getData(const std::string& key, int column, QVariant& out) const
{
    return getData(hashOf(key), column, out);
}

// Reads committed cells only, and leaves out unchanged when it returns false.
bool CHpfExtraDataModel::getData(const quint64& hash, int column, QVariant& out) const
{
    Lock lock(m_mutex);
    auto row = m_mapData.constFind(hash);
    if (row == m_mapData.cend())
        return false;
    auto cell = row->constFind(column);
    if (cell == row->cend())
        return false;
    out = cell->m_varValue;
    return true;
}

QString CHpfExtraDataModel::getString(const std::string& key, int column) const
{
    const quint64 hash = hashOf(key);
    Lock lock(m_mutex);
    const QY::HpfExtraData* pCell = nullptr;
    auto row = m_mapData.constFind(hash);
    if (row != m_mapData.cend()) {
        auto cell = row->constFind(column);
        if (cell != row->cend())
            pCell = &cell.value();
    }
    // Still under the lock, because the cell and the column info are both pointers into the maps.
    return cellTextLocked(infoLocked(column), pCell);
}

QString CHpfExtraDataModel::getDelegateString(const std::string& key, int column) const
{
    // getDelegateData() locks the same mutex again, which works because it is recursive. The outer
    // lock keeps cells and column info from the same state.
    Lock lock(m_mutex);
    const CellMap cells = getDelegateData(key);
    auto cell = cells.constFind(column);
    return cellTextLocked(infoLocked(column), cell == cells.cend() ? nullptr : &cell.value());
}

// A missing cell gives DBL_MAX, the no-value marker. A cell whose value does not convert gives 0,
// as QVariant does.
double CHpfExtraDataModel::getDouble(const std::string& key, int column) const
{
    QVariant value;
    return getData(key, column, value) ? value.toDouble() : DBL_MAX;
}

// INT_MAX stands for a missing cell, so a stored INT_MAX cannot be told from it.
int CHpfExtraDataModel::getInt(const std::string& key, int column) const
{
    QVariant value;
    return getData(key, column, value) ? value.toInt() : INT_MAX;
}

long long CHpfExtraDataModel::getLonglong(const std::string& key, int column) const
{
    QVariant value;
    return getData(key, column, value) ? value.toLongLong() : LLONG_MAX;
}

const QColor* CHpfExtraDataModel::getColor(const std::string& key, int column) const
{
    const quint64 hash = hashOf(key);
    {
        Lock lock(m_mutex);
        auto row = m_mapData.constFind(hash);
        if (row != m_mapData.cend()) {
            auto cell = row->constFind(column);
            // A cell without a colour falls through to the default, which is fetched after the
            // lock is released.
            if (cell != row->cend() && cell->m_pColor)
                return cell->m_pColor;
        }
    }
    return defaultTextColor();
}

// Removes committed cells; those still pending for the key stay and can be committed later. The
// revision moves only if something was removed.
void CHpfExtraDataModel::removeData(const std::string& key)
{
    const quint64 hash = hashOf(key);
    Lock lock(m_mutex);
    if (m_mapData.remove(hash) != 0)
        ++m_uRevision;
}

// Drops the column infos together with the cells of both stores, then resets the statistics.
void CHpfExtraDataModel::clearColumn()
{
    {
        Lock lock(m_mutex);
        m_mapColumnInfo.clear();
        m_mapData.clear();
        m_mapPendingData.clear();
        ++m_uRevision;
    }
    // Outside the store's lock: the accumulator's lock is never taken inside it.
    if (QY::CHpfTableStatModel* pStat = m_pStatModel.load())
        pStat->resetStatMap();
}

// Does nothing, so cells and column infos survive it; clearColumn() is what empties the store.
void CHpfExtraDataModel::clear() {}

// Only the pointer is kept. The accumulator must outlive its use here, or be replaced by nullptr
// first, which the callers check for.
void CHpfExtraDataModel::setStatModel(QY::CHpfTableStatModel* pStatModel)
{
    m_pStatModel.store(pStatModel);
}

double CHpfExtraDataModel::getStatData(int column) const
{
    QY::CHpfTableStatModel* pStat = m_pStatModel.load();
    return pStat ? pStat->getStatValueByColumn(column) : DBL_MAX;
}

void CHpfExtraDataModel::setColumnStatEnable(
    int column, bool bOn, QY::EHpfTableStatType type, int decimals,
    const boost::function<bool(const boost::shared_ptr<QY::IBaseHpfTableData>&)>& predicate)
{
    // Without an accumulator the setting is dropped and not kept for one that is set later.
    if (QY::CHpfTableStatModel* pStat = m_pStatModel.load())
        pStat->setColumnStatEnable(column, bOn, type, decimals, predicate);
}

// Compares committed cells, giving a negative, zero or positive result for ascending order. Two
// missing cells are equal.
int CHpfExtraDataModel::compare(const quint64& leftHash, const quint64& rightHash, int column)
{
    Lock lock(m_mutex);
    const QY::HpfExtraData* pLeft = nullptr;
    const QY::HpfExtraData* pRight = nullptr;
    auto left = m_mapData.constFind(leftHash);
    if (left != m_mapData.cend()) {
        auto cell = left->constFind(column);
        if (cell != left->cend())
            pLeft = &cell.value();
    }
    auto right = m_mapData.constFind(rightHash);
    if (right != m_mapData.cend()) {
        auto cell = right->constFind(column);
        if (cell != right->cend())
            pRight = &cell.value();
    }
    if (!pLeft && !pRight)
        return 0;
    const CExtraColumnInfo* pInfo = infoLocked(column);

    if (pLeft && pRight) {
        const QVariant& a = pLeft->m_varValue;
        const QVariant& b = pRight->m_varValue;
        // The left cell's type decides, and the right value is converted to it: an Int 5 against
        // the text "7" compares 5 with 7.
        switch (a.type()) {
        case QVariant::Double:
            return record_compare::compareWithInvalidDouble(a.toDouble(), b.toDouble(), markerFirst(pInfo) ? 1 : 0,
                                                            kEpsilon);
        case QVariant::Int:
            return record_compare::compareWithInvalidInt(a.toInt(), b.toInt(), 0);
        case QVariant::LongLong:
            return record_compare::compareWithInvalidInt64(a.toLongLong(), b.toLongLong(), 0);
        default:
            return textOrder(a.toString(), b.toString());
        }
    }

    // One side only: its text against the default text the other side shows.
    if (!pInfo)
        return 0;
    const QY::HpfExtraData* pPresent = pLeft ? pLeft : pRight;
    // If the left cell is missing, its default text is "--" and the right one reads "1.50", then
    // "--" is compared with "1.50" and the left row comes first, as '-' sorts before '1'.
    const QString text = formatValue(pPresent->m_varValue, pInfo->m_iPrecision, effectiveFlag(pInfo));
    return pLeft ? textOrder(text, pInfo->m_qsDefaultText) : textOrder(pInfo->m_qsDefaultText, text);
}

// Returns false if the cell is missing or realSortKey() refuses it; compare() can still order such
// rows.
bool CHpfExtraDataModel::sortKey(const quint64& hash, int column, double tick, QY::CHpfSortKey& key) const
{
    Lock lock(m_mutex);
    auto cells = m_mapData.constFind(hash);
    if (cells == m_mapData.cend())
        return false;
    auto cell = cells->constFind(column);
    if (cell == cells->cend())
        return false;
    // The column info is looked up inside the lambda, so that cost arises only for a cell holding
    // the no-value marker.
    return cellSortKey(cell->m_varValue, tick, [&] { return markerFirst(infoLocked(column)); }, key);
}

// Copies a column's committed cells into a hash table in out, which key() then reads without
// taking the store's lock.
void CHpfExtraDataModel::takeColumnKeys(int column, double tick, CColumnKeys& out) const
{
    Lock lock(m_mutex);
    // Taken before and nothing changed since: the cells stand.
    if (out.m_pFrom == this && out.m_iColumn == column && out.m_dTick == tick && out.m_uRevision == m_uRevision
        && !out.m_vecSlots.empty())
        return;
    out.m_pFrom = this;
    out.m_iColumn = column;
    out.m_uRevision = m_uRevision;
    // Filled to at most four fifths: small, since a sort looks up every row
    // at random.
    std::size_t size = 2;
    // For 5 rows the limit is 25: 2 * 4 and 4 * 4 fall short, 8 * 4 = 32 does not, so there are 8
    // slots. Some slot stays empty, and the probe loops here and in key() rely on that to end.
    while (size * 4 < 5 * static_cast<std::size_t>(m_mapData.size()))
        size *= 2;
    // out may hold an earlier snapshot, so every slot is reset.
    out.m_vecSlots.assign(size, CColumnKeys::STSlot());
    out.m_vecKinds.assign(size, CColumnKeys::KindNone);
    out.m_vecOthers.clear();
    out.m_dTick = tick;
    out.m_bMarkerWhole = markerFirst(infoLocked(column));
    for (auto cells = m_mapData.cbegin(); cells != m_mapData.cend(); ++cells) {
        auto cell = cells->constFind(column);
        if (cell == cells->cend())
            continue;
        std::size_t i = slotOf(cells.key(), size);
        // A taken slot sends the search to the next one, wrapping at the end: with 8 slots, 7 is
        // followed by (7 + 1) & 7 = 0.
        while (out.m_vecKinds[i] != CColumnKeys::KindNone)
            i = (i + 1) & (size - 1);
        const QVariant& value = cell->m_varValue;
        CColumnKeys::STSlot& slot = out.m_vecSlots[i];
        slot.hash = cells.key();
        if (value.type() == QVariant::Double) {
            out.m_vecKinds[i] = CColumnKeys::KindReal;
            slot.real = value.toDouble();
        } else {
            out.m_vecKinds[i] = CColumnKeys::KindOther;
            // The index is taken before the push, so it points at the value about to be appended.
            // Doubles sit in the slot itself and need no second lookup.
            slot.other = out.m_vecOthers.size();
            out.m_vecOthers.push_back(value);
        }
    }
}

bool CHpfExtraDataModel::CColumnKeys::key(quint64 hash, QY::CHpfSortKey& key) const
{
    const std::size_t size = m_vecSlots.size();
    // A snapshot that was never filled has no slots, and the mask below needs at least one.
    if (size == 0)
        return false;
    for (std::size_t i = slotOf(hash, size);; i = (i + 1) & (size - 1)) {
        const quint8 kind = m_vecKinds[i];
        // An empty slot ends the search: filling would have used it for this hash, and slots are
        // not freed one by one.
        if (kind == KindNone)
            return false;
        const STSlot& slot = m_vecSlots[i];
        // A slot taken by another row that was met while probing; the search moves on.
        if (slot.hash != hash)
            continue;
        const auto markerWhole = [this] { return m_bMarkerWhole; };
        if (kind == KindReal)
            return realSortKey(slot.real, m_dTick, markerWhole, key);
        return cellSortKey(m_vecOthers[slot.other], m_dTick, markerWhole, key);
    }
}

} // namespace WN
