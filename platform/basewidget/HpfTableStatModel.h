#pragma once
// The statistics of a high-performance table model: which columns have a
// statistic (its type, its decimals and an optional predicate that picks the
// rows it counts) and the values over the model's shown rows.
//
// Rows that isIgnoreSummary(), that fail the predicate or whose cell holds
// the no-value marker are not counted. The owning model keeps the values
// in step with its shown rows: a change of rows moves a sum, a count or an
// average by the old and the new rows' values, and a maximum or minimum
// by them too unless the extreme itself leaves (then the column is read
// again). Everything is worked out afresh after a change of the settings
// or resetStatMap(), when the values are next asked for. Safe to use from
// any thread.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <map>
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
    bool hasStatColumns() const { return m_bHasColumns.load(std::memory_order_acquire); }

    // The statistic of a column; the largest double for a column without one
    // and for an average, maximum or minimum over no rows.
    double getStatValueByColumn(int column);
    // The same as a 64-bit integer (integer columns sum exactly); LLONG_MAX
    // for none and when the sum leaves the 64-bit range.
    long long getStatLongLongByColumn(int column);
    // Whether a counted row scaled the column by its precision factor, and
    // the largest factor of the counted rows.
    bool isPrecFactor(int column);
    int precFactor(int column);

    // Drops the values; they are worked out again at the next question.
    void resetStatMap();
    // Drops every column's statistic.
    void clearStatMap();

    // Whether the values are to be worked out afresh.
    bool isDirty() const;

private:
    __extension__ typedef __int128 Whole128;
    struct STColumn {
        EHpfTableStatType type = HpfStatSum;
        int decimals = -1;
        HpfStatPredicate predicate;
        QVariant::Type columnType = QVariant::Invalid;
        long long count = 0;
        // A compensated sum, so that adding and taking away values over a
        // long day does not drift.
        double sum = 0;
        double sumError = 0;
        Whole128 wholeSum = 0;
        double maximum = 0;
        double minimum = 0;
        long long maxCount = 0;
        long long minCount = 0;
        bool bMaxLeft = false;
        bool bMinLeft = false;
        // Counted rows whose precision factor scaled the column, by factor.
        std::map<int, long long> precFactors;

        double total() const { return sum + sumError; }
        // The extreme the statistic shows left: the shown rows are read
        // again (a sum or a count has no need of it; a change of type works
        // everything out afresh).
        bool extremeLeft() const { return (type == HpfStatMax && bMaxLeft) || (type == HpfStatMin && bMinLeft); }
        bool isWhole() const;
    };

public:
    // One round of changes, run by the owning model under its lock of the
    // shown rows but outside this model's lock: rows read their cells under
    // their own locks, which may ask this model whether a column has a
    // statistic. A row pointer for the predicate is made from the row and
    // the owner that keeps it alive, only when a column has a predicate.
    class CPass
    {
    public:
        void addRow(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner);
        void removeRow(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner);
        // Whether a maximum or minimum left: the owner reads every shown
        // row again through rescanRow, between beginRescan and endRescan.
        bool needsRescan() const;
        void beginRescan();
        void rescanRow(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner);
        void endRescan();
        bool isValid() const { return m_bValid; }

    private:
        friend class CHpfTableStatModel;
        void apply(IBaseHpfTableData* pRow, const boost::shared_ptr<const void>& owner, int sign);

        QMap<int, STColumn> m_mapColumns;
        QMap<int, STColumn> m_mapRescan;
        long long m_iGeneration = 0;
        bool m_bValid = false;
    };
    // A round that starts from nothing (bAfresh) or from the values as they
    // are; the latter is invalid while the values are to be worked out
    // afresh, and the owner then leaves them for the next question.
    CPass beginPass(bool bAfresh);
    // Keeps the round's values unless the settings changed meanwhile.
    void endPass(CPass& pass);

private:
    void refresh();
    void changedLocked();

    IBaseHpfTableModel* m_pOwner;
    long long m_iGeneration = 0;
    mutable std::recursive_mutex m_mutex;
    QMap<int, STColumn> m_mapColumns;
    bool m_bDirty = true;
    std::atomic<bool> m_bHasColumns{false};
};

} // namespace QY
