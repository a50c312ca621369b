#include "basewidget/HpfTableStatModel.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace QY {

CHpfTableStatModel::CHpfTableStatModel(IBaseHpfTableModel* pOwner)
    : m_pOwner(pOwner)
{
}

void CHpfTableStatModel::setColumnStatEnable(int column, bool bOn, EHpfTableStatType type, int decimals,
                                             const HpfStatPredicate& predicate)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ++m_iGeneration;
    m_bDirty = true;
    if (!bOn) {
        m_mapColumns.remove(column);
        return;
    }
    STColumn& entry = m_mapColumns[column];
    entry.type = type;
    entry.decimals = decimals;
    entry.predicate = predicate;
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
    ++m_iGeneration;
    m_bDirty = true;
}

EHpfTableStatType CHpfTableStatModel::columnStatType(int column) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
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
    // The owner works out its shown rows first, which may make the values
    // stale; it takes its row lock before ours, so ask it without ours.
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
    switch (it->type) {
    case HpfStatAverage:
        return it->count ? it->sum / static_cast<double>(it->count) : DBL_MAX;
    case HpfStatMax:
        return it->count ? it->maximum : DBL_MAX;
    case HpfStatMin:
        return it->count ? it->minimum : DBL_MAX;
    case HpfStatCount:
        return static_cast<double>(it->count);
    default:
        return it->sum;
    }
}

long long CHpfTableStatModel::getStatLongLongByColumn(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_mapColumns.constFind(column);
    if (it == m_mapColumns.constEnd())
        return LLONG_MAX;
    const bool bWhole = it->columnType == QVariant::Int || it->columnType == QVariant::LongLong
                        || it->columnType == QVariant::UInt || it->columnType == QVariant::Bool;
    double value = 0;
    switch (it->type) {
    case HpfStatCount:
        return it->count;
    case HpfStatSum:
        if (bWhole && !it->bPrecFactor)
            return it->bWholeExact ? it->wholeSum : LLONG_MAX;
        value = it->sum;
        break;
    case HpfStatAverage:
        if (!it->count)
            return LLONG_MAX;
        value = it->sum / static_cast<double>(it->count);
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
    return static_cast<long long>(std::trunc(value));
}

bool CHpfTableStatModel::isPrecFactor(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapColumns.value(column).bPrecFactor;
}

int CHpfTableStatModel::precFactor(int column)
{
    refresh();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mapColumns.value(column).precFactor;
}

void CHpfTableStatModel::resetStatMap()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ++m_iGeneration;
    m_bDirty = true;
}

void CHpfTableStatModel::clearStatMap()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_mapColumns.clear();
    ++m_iGeneration;
    m_bDirty = true;
}

bool CHpfTableStatModel::isDirty() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bDirty;
}

CHpfTableStatModel::CPass CHpfTableStatModel::beginPass()
{
    CPass pass;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        pass.m_mapColumns = m_mapColumns;
        pass.m_iGeneration = m_iGeneration;
    }
    // Column types come from the owner, which may take locks of its own.
    for (auto it = pass.m_mapColumns.begin(); it != pass.m_mapColumns.end(); ++it) {
        STColumn& c = it.value();
        c.columnType = m_pOwner ? m_pOwner->columnType(it.key()) : QVariant::Double;
        c.count = 0;
        c.sum = 0;
        c.wholeSum = 0;
        c.bWholeExact = true;
        c.maximum = -DBL_MAX;
        c.minimum = DBL_MAX;
        c.bPrecFactor = false;
        c.precFactor = 0;
    }
    return pass;
}

void CHpfTableStatModel::endPass(CPass& pass)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (pass.m_iGeneration != m_iGeneration)
        return;
    m_mapColumns = std::move(pass.m_mapColumns);
    m_bDirty = false;
}

void CHpfTableStatModel::CPass::addRow(const HpfRowPtr& row)
{
    if (!row || row->isIgnoreSummary())
        return;
    const bool bRowPrecFactor = row->isPrecFactorAtttibute();
    for (auto it = m_mapColumns.begin(); it != m_mapColumns.end(); ++it) {
        STColumn& c = it.value();
        const int column = it.key();
        if (c.predicate && !c.predicate(row))
            continue;
        double value = 0;
        long long whole = 0;
        bool bWhole = false;
        switch (c.columnType) {
        case QVariant::Int:
        case QVariant::UInt:
        case QVariant::Bool: {
            const int v = row->getInt(column);
            if (v == INT_MAX)
                continue;
            whole = v;
            bWhole = true;
            break;
        }
        case QVariant::LongLong:
        case QVariant::ULongLong: {
            const long long v = row->getLongLong(column);
            if (v == LLONG_MAX)
                continue;
            whole = v;
            bWhole = true;
            break;
        }
        default: {
            value = row->getDouble(column);
            if (value == DBL_MAX || !std::isfinite(value))
                continue;
            break;
        }
        }
        if (bWhole) {
            value = static_cast<double>(whole);
            if (c.bWholeExact && __builtin_add_overflow(c.wholeSum, whole, &c.wholeSum))
                c.bWholeExact = false;
        }
        if (bRowPrecFactor && row->isPrecFactorColumn(column)) {
            value *= 0.000001;
            c.bPrecFactor = true;
            c.precFactor = std::max(c.precFactor, row->getPrecFactor());
        }
        ++c.count;
        c.sum += value;
        c.maximum = std::max(c.maximum, value);
        c.minimum = std::min(c.minimum, value);
    }
}

} // namespace QY
