/*
 * Keeps a running sum, count, maximum and minimum for chosen table columns and answers questions
 * about them. A question about a value first asks the owner to refresh, then reads the result
 * under the mutex. Changes of rows go through a CPass, a private copy of the columns: beginPass
 * hands it out, addRow and removeRow shift its values, beginRescan, rescanRow and endRescan renew
 * an extreme that left, and endPass stores the copy back. Settings and values share one map. A
 * change of settings marks it dirty and raises a generation number, by which endPass recognises a
 * round that began too early.
 */
#include "basewidget/HpfTableStatModel.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace QY {

namespace {

bool isWholeType(QVariant::Type type)
{
    return type == QVariant::Int || type == QVariant::LongLong || type == QVariant::UInt || type == QVariant::Bool
           || type == QVariant::ULongLong;
}

// Neumaier's summation: the error of each step is kept apart.
void addCompensated(double& sum, double& error, double value)
{
    // With sum 1 and value 1e100, next is 1e100 and the lost 1 goes into error. Adding -1e100 then
    // brings sum to 0, and sum + error still gives 1.
    const double next = sum + value;
    if (std::fabs(sum) >= std::fabs(value))
        error += (sum - next) + value;
    else
        error += (value - next) + sum;
    sum = next;
}

// A row's value in one column, as the statistics count it.
struct STCell {
    double value = 0;
    long long whole = 0;
    bool bWhole = false;
    int precFactor = -1; // -1: not scaled
};

// Returns false when the cell holds no value: INT_MAX, LLONG_MAX, DBL_MAX, an infinity or a NaN,
// depending on the column type. The caller must then leave the row out of this column altogether,
// the count included.
bool cellOf(IBaseHpfTableData& row, int column, QVariant::Type type, bool bRowPrecFactor, STCell& cell)
{
    switch (type) {
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::Bool: {
        const int v = row.getInt(column);
        if (v == INT_MAX)
            return false;
        cell.whole = v;
        cell.bWhole = true;
        break;
    }
    case QVariant::LongLong:
    case QVariant::ULongLong: {
        const long long v = row.getLongLong(column);
        if (v == LLONG_MAX)
            return false;
        cell.whole = v;
        cell.bWhole = true;
        break;
    }
    default:
        cell.value = row.getDouble(column);
        if (cell.value == DBL_MAX || !std::isfinite(cell.value))
            return false;
        break;
    }
    // The extremes compare doubles, so a whole cell needs its value in both forms. A double is
    // exact only up to 2^53, which is why the sum also takes the integer.
    if (cell.bWhole)
        cell.value = static_cast<double>(cell.whole);
    if (bRowPrecFactor && row.isPrecFactorColumn(column)) {
        // A raw 2500000 counts as 2.5. The integer form stays unscaled, so the whole sum may be
        // used only while no counted row was scaled.
        cell.value *= 0.000001;
        cell.precFactor = row.getPrecFactor();
    }
    return true;
}

} // namespace

bool CHpfTableStatModel::STColumn::isWhole() const
{
    return isWholeType(columnType);
}

CHpfTableStatModel::CHpfTableStatModel(IBaseHpfTableModel* pOwner)
    : m_pOwner(pOwner)
{
}

// The caller holds m_mutex. The raised generation makes endPass drop a round already under way,
// and the atomic flag lets hasStatColumns answer without the mutex.
void CHpfTableStatModel::changedLocked()
{
    ++m_iGeneration;
    m_bDirty = true;
    m_bHasColumns.store(!m_mapColumns.isEmpty(), std::memory_order_release);
}

void CHpfTableStatModel::setColumnStatEnable(int column, bool bOn, EHpfTableStatType type, int decimals,
                                             const HpfStatPredicate& predicate)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!bOn) {
        m_mapColumns.remove(column);
    } else {
        // A column that already has a statistic keeps its old values here; the dirty mark has them
        // replaced by the next fresh round.
        STColumn& entry = m_mapColumns[column];
        entry.type = type;
        entry.decimals = decimals;
        entry.predicate = predicate;
    }
    changedLocked();
}

bool CHpfTableStatModel::columnStatEnable(int column) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapColumns.contains(column);
}

void CHpfTableStatModel::setColumnStatType(int column, EHpfTableStatType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_mapColumns.find(column);
    if (it == m_mapColumns.end())
        return;
    it->type = type;
    // The values cannot simply be kept: an extreme that left is read again only while the type
    // shows it, so a former sum column may hold an outdated maximum.
    changedLocked();
}

EHpfTableStatType CHpfTableStatModel::columnStatType(int column) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A column without a statistic answers with the defaults, here HpfStatSum, so only
    // columnStatEnable tells the two cases apart.
    return m_mapColumns.value(column).type;
}

int CHpfTableStatModel::columnStatDecimals(int column) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapColumns.value(column).decimals;
}

QList<int> CHpfTableStatModel::statColumns() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapColumns.keys();
}

void CHpfTableStatModel::refresh()
{
    // The owner takes in its changes first, which moves the values; it takes
    // its own lock before ours, so ask it without ours.
    if (m_pOwner)
        m_pOwner->refreshStatistics();
}

double CHpfTableStatModel::getStatValueByColumn(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_mapColumns.constFind(column);
    if (it == m_mapColumns.constEnd())
        return DBL_MAX;
    // Integer cells sum exactly unless a precision factor scaled some.
    const bool bExact = it->isWhole() && it->precFactors.empty();
    // The 128-bit sum is rounded just once, at this conversion. A scaled column has to use the
    // compensated double sum, because its whole sum holds raw values.
    const double sum = bExact ? static_cast<double>(it->wholeSum) : it->total();
    switch (it->type) {
    case HpfStatAverage:
        return it->count ? sum / static_cast<double>(it->count) : DBL_MAX;
    case HpfStatMax:
        return it->count ? it->maximum : DBL_MAX;
    case HpfStatMin:
        return it->count ? it->minimum : DBL_MAX;
    case HpfStatCount:
        return static_cast<double>(it->count);
    default:
        // A sum over no rows is 0, unlike the average and the extremes, which answer DBL_MAX.
        return sum;
    }
}

long long CHpfTableStatModel::getStatLongLongByColumn(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_mapColumns.constFind(column);
    if (it == m_mapColumns.constEnd())
        return LLONG_MAX;
    double value = 0;
    switch (it->type) {
    case HpfStatCount:
        return it->count;
    case HpfStatSum:
        if (it->isWhole() && it->precFactors.empty()) {
            // LLONG_MAX itself is shut out because it is the answer for "none"; LLONG_MIN is still
            // an ordinary sum.
            const bool bFits = it->wholeSum < static_cast<Whole128>(LLONG_MAX)
                               && it->wholeSum >= static_cast<Whole128>(LLONG_MIN);
            return bFits ? static_cast<long long>(it->wholeSum) : LLONG_MAX;
        }
        value = it->total();
        break;
    case HpfStatAverage:
        if (!it->count)
            return LLONG_MAX;
        value = (it->isWhole() && it->precFactors.empty() ? static_cast<double>(it->wholeSum) : it->total())
                / static_cast<double>(it->count);
        break;
    case HpfStatMax:
    case HpfStatMin:
        if (!it->count)
            return LLONG_MAX;
        value = it->type == HpfStatMax ? it->maximum : it->minimum;
        break;
    }
    // Only whole parts that fit the 64-bit range convert.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return LLONG_MAX;
    // The bound above lies just under 2^63, so the cast cannot overflow. The fraction is cut
    // towards zero: an average of 7 over 2 rows is 3.5 and gives 3, and -3.5 gives -3.
    return static_cast<long long>(std::trunc(value));
}

bool CHpfTableStatModel::isPrecFactor(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_mapColumns.constFind(column);
    // apply erases a factor when its last row goes, so a map that is not empty means a scaled row
    // is still counted.
    return it != m_mapColumns.constEnd() && !it->precFactors.empty();
}

int CHpfTableStatModel::precFactor(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_mapColumns.constFind(column);
    // The map is ordered by factor, so its last entry is the largest: rows with 2, 2 and 4 give 4,
    // and 2 once the row with 4 is removed.
    return it == m_mapColumns.constEnd() || it->precFactors.empty() ? 0 : it->precFactors.rbegin()->first;
}

void CHpfTableStatModel::resetStatMap()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The old numbers stay in the map; the dirty mark alone keeps further rounds from building on
    // them.
    changedLocked();
}

void CHpfTableStatModel::clearStatMap()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_mapColumns.clear();
    changedLocked();
}

bool CHpfTableStatModel::isDirty() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bDirty;
}

CHpfTableStatModel::CPass CHpfTableStatModel::beginPass(bool bAfresh)
{
    CPass pass;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        pass.m_iGeneration = m_iGeneration;
        // Adding and removing rows only makes sense on top of correct values, so while they are
        // dirty only a fresh round is valid.
        pass.m_bValid = bAfresh || !m_bDirty;
        if (!pass.m_bValid)
            return pass;
        // The round works on its own copy, so rows can be read without the mutex and readers see
        // the old values until endPass.
        pass.m_mapColumns = m_mapColumns;
    }
    if (!bAfresh)
        return pass;
    // Column types come from the owner, which may take locks of its own.
    for (auto it = pass.m_mapColumns.begin(); it != pass.m_mapColumns.end(); ++it) {
        STColumn& c = it.value();
        const STColumn settings = c;
        // Clears every total, tally and flag, then puts back the settings alone. The column type
        // is asked for once here and holds for later rounds too, until the next fresh one.
        c = STColumn();
        c.type = settings.type;
        c.decimals = settings.decimals;
        c.predicate = settings.predicate;
        c.columnType = m_pOwner ? m_pOwner->columnType(it.key()) : QVariant::Double;
    }
    return pass;
}

void CHpfTableStatModel::endPass(CPass& pass)
{
    if (!pass.m_bValid)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // If the settings changed after beginPass, the round is dropped and the dirty mark stays.
    // Finished rounds do not raise the generation, so two rounds must not overlap: the later
    // endPass would overwrite the other's rows.
    if (pass.m_iGeneration != m_iGeneration)
        return;
    // The map is moved out, so the pass must not be used afterwards.
    m_mapColumns = std::move(pass.m_mapColumns);
    m_bDirty = false;
}

void CHpfTableStatModel::CPass::addRow(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner)
{
    apply(pRow, owner, 1);
}

void CHpfTableStatModel::CPass::removeRow(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner)
{
    apply(pRow, owner, -1);
}

// Shared by adding (sign 1) and removing (sign -1). A removed row must still give the cell values,
// precision factor and predicate answer it had when added, or the totals no longer match the shown
// rows.
void CHpfTableStatModel::CPass::apply(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner, int sign)
{
    if (!m_bValid || m_mapColumns.isEmpty() || !pRow || pRow->isIgnoreSummary())
        return;
    const bool bRowPrecFactor = pRow->isPrecFactorAtttibute();
    HpfRowPtr shared;
    for (auto it = m_mapColumns.begin(); it != m_mapColumns.end(); ++it) {
        STColumn& c = it.value();
        if (c.predicate) {
            if (!shared)
                shared = HpfRowPtr(owner, pRow);
            if (!c.predicate(shared))
                continue;
        }
        STCell cell;
        if (!cellOf(*pRow, it.key(), c.columnType, bRowPrecFactor, cell))
            continue;
        if (cell.precFactor >= 0) {
            long long& rows = c.precFactors[cell.precFactor];
            rows += sign;
            if (rows == 0)
                c.precFactors.erase(cell.precFactor);
        }
        if (cell.bWhole)
            c.wholeSum += sign * static_cast<Whole128>(cell.whole);
        addCompensated(c.sum, c.sumError, sign * cell.value);
        c.count += sign;
        // With the last row gone, any rounding residue in the sums is wiped. The old extremes may
        // stay, since the next row arrives with count 1 and replaces them.
        if (c.count == 0) {
            c.sum = c.sumError = 0;
            c.maxCount = c.minCount = 0;
            c.bMaxLeft = c.bMinLeft = false;
            continue;
        }
        if (sign > 0) {
            // After the maximum left, its old value remains as an upper bound for the other rows.
            // With 9 and 7, removing 9 sets the flag: adding 8 proves nothing and the flag stays,
            // but adding 9 or more is surely the new maximum and spares the rescan.
            if (c.count == 1 || cell.value > c.maximum || (c.bMaxLeft && cell.value >= c.maximum)) {
                c.maximum = cell.value;
                c.maxCount = 1;
                c.bMaxLeft = false;
            } else if (cell.value == c.maximum) {
                ++c.maxCount;
            }
            if (c.count == 1 || cell.value < c.minimum || (c.bMinLeft && cell.value <= c.minimum)) {
                c.minimum = cell.value;
                c.minCount = 1;
                c.bMinLeft = false;
            } else if (cell.value == c.minimum) {
                ++c.minCount;
            }
        } else {
            // Equal rows are counted, so the maximum leaves only with the last of them: from 9, 9
            // and 7, removing one 9 leaves maxCount at 1 and no flag.
            if (cell.value == c.maximum && --c.maxCount <= 0)
                c.bMaxLeft = true;
            if (cell.value == c.minimum && --c.minCount <= 0)
                c.bMinLeft = true;
        }
    }
}

bool CHpfTableStatModel::CPass::needsRescan() const
{
    for (const STColumn& c : m_mapColumns) {
        if (c.extremeLeft())
            return true;
    }
    return false;
}

// Call it after all rows of the round are added and removed, since the rescan has to see the final
// set. The fresh entries take over only the predicate and the column type; sums and counts in the
// round stay untouched.
void CHpfTableStatModel::CPass::beginRescan()
{
    m_mapRescan.clear();
    for (auto it = m_mapColumns.constBegin(); it != m_mapColumns.constEnd(); ++it) {
        if (!it->extremeLeft())
            continue;
        STColumn c;
        c.predicate = it->predicate;
        c.columnType = it->columnType;
        m_mapRescan.insert(it.key(), c);
    }
}

void CHpfTableStatModel::CPass::rescanRow(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner)
{
    // The tests here and below must pick the same rows as apply, otherwise the new extreme could
    // come from a row that is not counted.
    if (m_mapRescan.isEmpty() || !pRow || pRow->isIgnoreSummary())
        return;
    const bool bRowPrecFactor = pRow->isPrecFactorAtttibute();
    HpfRowPtr shared;
    for (auto it = m_mapRescan.begin(); it != m_mapRescan.end(); ++it) {
        STColumn& c = it.value();
        if (c.predicate) {
            if (!shared)
                shared = HpfRowPtr(owner, pRow);
            if (!c.predicate(shared))
                continue;
        }
        STCell cell;
        if (!cellOf(*pRow, it.key(), c.columnType, bRowPrecFactor, cell))
            continue;
        // The count only serves to spot the first row, which sets both extremes. It is raised
        // here, before the minimum's test below relies on it.
        if (++c.count == 1 || cell.value > c.maximum) {
            c.maximum = cell.value;
            c.maxCount = 1;
        } else if (cell.value == c.maximum) {
            ++c.maxCount;
        }
        if (c.count == 1 || cell.value < c.minimum) {
            c.minimum = cell.value;
            c.minCount = 1;
        } else if (cell.value == c.minimum) {
            ++c.minCount;
        }
    }
}

void CHpfTableStatModel::CPass::endRescan()
{
    for (auto it = m_mapRescan.constBegin(); it != m_mapRescan.constEnd(); ++it) {
        // Takes over just the flagged extremes. The rescan worked out both, so a flagged one that
        // the type does not show is renewed as well.
        STColumn& c = m_mapColumns[it.key()];
        if (c.bMaxLeft) {
            c.maximum = it->maximum;
            c.maxCount = it->maxCount;
            c.bMaxLeft = false;
        }
        if (c.bMinLeft) {
            c.minimum = it->minimum;
            c.minCount = it->minCount;
            c.bMinLeft = false;
        }
    }
    m_mapRescan.clear();
}

} // namespace QY
