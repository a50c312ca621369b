#pragma once
// The statistics of a high-performance table model: which columns have a
// statistic (its type, its decimals and an optional predicate that picks the
// rows it counts) and the values over the model's shown rows.
//
// Values are computed from the rows when they are asked for after a change;
// rows that isIgnoreSummary(), that fail the predicate or whose cell holds
// the no-value marker are not counted. Safe to use from any thread.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <mutex>

namespace QY {

class IBaseHpfTableModel;

class WNPLATFORM_EXPORT CHpfTableStatModel
{
public:
    explicit CHpfTableStatModel(IBaseHpfTableModel* pOwner = nullptr);
    CHpfTableStatModel(const CHpfTableStatModel&) = delete;
    CHpfTableStatModel& operator=(const CHpfTableStatModel&) = delete;

    // decimals: the precision of the model's default statistics text, -1
    // for 0 on integer columns and 2 on others.
    void setColumnStatEnable(int column, bool bOn, EHpfTableStatType type, int decimals,
                             const HpfStatPredicate& predicate);
    bool columnStatEnable(int column) const;
    void setColumnStatType(int column, EHpfTableStatType type);
    EHpfTableStatType columnStatType(int column) const;
    int columnStatDecimals(int column) const;
    QList<int> statColumns() const;

    // The statistic of a column; the largest double for a column without one
    // and for an average, maximum or minimum over no rows.
    double getStatValueByColumn(int column);
    // The same as a 64-bit integer (integer columns sum exactly); LLONG_MAX
    // for none and when the sum leaves the 64-bit range.
    long long getStatLongLongByColumn(int column);
    // Whether a counted row scaled the column by its precision factor, and
    // the largest factor seen.
    bool isPrecFactor(int column);
    int precFactor(int column);

    // Drops the values; they are computed again at the next question.
    void resetStatMap();
    // Drops every column's statistic.
    void clearStatMap();

    bool isDirty() const;

private:
    struct STColumn {
        EHpfTableStatType type = HpfStatSum;
        int decimals = -1;
        HpfStatPredicate predicate;
        QVariant::Type columnType = QVariant::Invalid;
        long long count = 0;
        double sum = 0;
        long long wholeSum = 0;
        bool bWholeExact = true;
        double maximum = 0;
        double minimum = 0;
        bool bPrecFactor = false;
        int precFactor = 0;
    };

public:
    // One computation over the rows, run by the owning model under its row
    // lock but outside this model's lock: rows read their cells under their
    // own locks, which may ask this model whether a column has a statistic.
    class CPass
    {
    public:
        void addRow(const HpfRowPtr& row);

    private:
        friend class CHpfTableStatModel;
        QMap<int, STColumn> m_mapColumns;
        long long m_iGeneration = 0;
    };
    CPass beginPass();
    // Keeps the pass's values unless the settings changed meanwhile.
    void endPass(CPass& pass);

private:
    void refresh();

    IBaseHpfTableModel* m_pOwner;
    long long m_iGeneration = 0;
    mutable std::recursive_mutex m_mutex;
    QMap<int, STColumn> m_mapColumns;
    bool m_bDirty = true;
};

} // namespace QY
