#pragma once
// The model of the high-performance table framework: rows by key, the
// column description a subclass gives, sorting, column filters and the
// statistics of the shown rows.
//
// Rows are boost::shared_ptr<IBaseHpfTableData>, one per key: addData,
// updateData and updateDatas all add a row of a new key and replace the row
// of a known key in its place. The "shown rows" are the rows that pass the
// column filters, in sort order (the model's own order when no sort is set:
// rows in the order their keys arrived). They are worked out again only when
// asked for after a change, and a change the shown rows already contain
// costs only the changed rows (they are merged into the sorted list).
//
// Threads: the row store locks internally, so a worker may call addData,
// updateData, updateDatas and removeDataByKey while the GUI thread reads and
// its table paints; the updated flag that tells the table to pull is atomic.
// The subclass hooks (compare, filters, the _ hooks) run under the row lock,
// which is recursive, so they may call back into the model.

#include "basewidget/HpfTableTypes.h"
#include "utils/FormatNumberFlag.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace QY {

class CHpfTableStatModel;
class IBaseHpfTableModel;
class IBaseHpfTableData;
namespace hpf_detail {
struct STSortSetup;
}

// How the model orders two rows. The model owns two: the first orders rows
// by the sort column (its compare asks the model's compare), the second by
// the custom sort list (its compare, given column -1, asks the model's
// customSort); both break remaining ties with compareKey.
class WNPLATFORM_EXPORT CHpfTableModelCompareTraits
{
public:
    explicit CHpfTableModelCompareTraits(IBaseHpfTableModel* pModel);
    virtual ~CHpfTableModelCompareTraits();

    // column >= 0: the model's compare(left, right, column, order); a
    // negative column: the model's customSort(left, right).
    virtual int compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const;
    // The keys of the two rows, as the sort took them once per row; the
    // default compares them byte by byte.
    virtual int compareKey(const HpfRowPtr& left, std::string& leftKey, const HpfRowPtr& right,
                           std::string& rightKey) const;

protected:
    IBaseHpfTableModel* m_pModel;
};

class WNPLATFORM_EXPORT IBaseHpfTableModel
{
public:
    // bStatistics: the model keeps the statistics of its columns (without,
    // every statistic reads as none and a pull skips the statistics pass).
    explicit IBaseHpfTableModel(bool bStatistics = true);
    virtual ~IBaseHpfTableModel();
    IBaseHpfTableModel(const IBaseHpfTableModel&) = delete;
    IBaseHpfTableModel& operator=(const IBaseHpfTableModel&) = delete;

    // What the subclass describes (defaults: no columns, text columns).
    // A subclass that builds its columns again calls markColumnsChanged(),
    // so that a table shown on it starts its columns afresh.
    virtual int columnCount();
    virtual QString columnHeader(int column);
    virtual QVariant::Type columnType(int column);
    // The statistics-row text of a column: the statistic with its decimals,
    // "" without one.
    virtual QString getStatDispalyQString(int column);
    virtual bool columnFlashChange(int column);
    // The background of a shown row; null for the table's own.
    virtual const QColor* getBackgroundColor(int row);
    virtual CFlags<utils::EFormatNumberFlag> columnFlag(int column);
    // Two doubles closer than this compare equal (default 0.00001).
    virtual double getCompareTick(int column);
    // Whether a row passes one column's filter (see EFilterType).
    virtual bool onfilterColumn(const HpfRowPtr& row, int column, const HpfFilter& filter);
    // Negative, 0 or positive as left orders before, with or after right
    // ascending, by the column's type: numbers by value (doubles within the
    // compare tick are equal), texts (getQString) by their characters. A cell
    // without a value orders after every value for order 0 and before every
    // value for another order, so that it ends last either way: the sort
    // reverses the answer for a descending order.
    virtual int compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const;
    // Whether the first sort by a column after the model is set is descending.
    virtual bool isReverseSortAfterInit();
    virtual bool removeDataByKey(const std::string& key);
    virtual HpfRowPtr getDataByKey(const std::string& key);
    // The key's UTF-8 bytes.
    virtual HpfRowPtr getDataByKey(const QString& key);
    // Drops every row; columns, filters, sort and statistics settings stay.
    virtual void clear();
    // Sorts by a column (order 0 ascending, anything else descending); a
    // negative column sorts by the custom sort list, or not at all.
    virtual void sortByColumnID(int column, int order);
    // The custom sort: (key, order) pairs of the custom sort list that a
    // subclass reads; the default orders nothing (0).
    virtual int customSort(HpfRowPtr left, HpfRowPtr right) const;
    // Store hooks, under the row lock: a new key (_addData, which stores the
    // row through _doAddData), a known key (_updateData replaces the row),
    // then _updateDelegateData for the key of every stored row.
    virtual void _addData(const HpfRowPtr& row);
    virtual void _doAddData(const HpfRowPtr& row);
    virtual void _updateData(const HpfRowPtr& row);
    virtual void _updateDelegateData(const std::string& key);
    // Host-supplied cells of a key (default: none).
    virtual QMap<int, HpfExtraData> _getDelegateData(const std::string& key);
    // Whether compare() of a column is the default comparison above. The
    // default answer is false, so that a subclass's compare is always
    // asked; a model that keeps the default compare may answer true, and a
    // sort then reads each row's value once instead of at every comparison.
    virtual bool isValueCompare(int column);

    // Rows. A null row is refused (false).
    // True when the row was new, false when it replaced a row of its key.
    bool addData(const HpfRowPtr& row);
    // True when the row replaced a row of its key, false when it was new.
    bool updateData(const HpfRowPtr& row);
    // The whole batch under one lock; a key twice keeps the later row.
    void updateDatas(const QVector<HpfRowPtr>& rows);
    bool containData(const std::string& key) const;
    // The shown row at an index; null outside them.
    HpfRowPtr getData(int index);
    // The shown rows.
    QVector<HpfRowPtr> getDatas();
    // Every row, in the model's own order.
    QVector<HpfRowPtr> getAllDatas() const;
    // The number of rows held (shown or not).
    int size() const;
    int shownSize();
    // The shown rows as one shared list that stays as it is, for a view.
    boost::shared_ptr<const std::vector<HpfRowPtr>> shownRows();
    // New rows go after the others (default) or before them.
    void setAppendSeq(bool bAppend);
    bool appendSeq() const;

    // Counts the column sets the model has built (any thread).
    long long columnsRevision() const;

    // Whether the rows changed (or setUpdated(true) was called) since the
    // last call; the table pulls only then.
    bool tryUpdated();
    void setUpdated(bool bUpdated);

    // Statistics.
    void setColumnStatEnable(int column, bool bOn, EHpfTableStatType type, int decimals,
                             const HpfStatPredicate& predicate);
    bool columnStatEnable(int column) const;
    void setColumnStatType(int column, EHpfTableStatType type);
    double getStatColumnDouble(int column);
    long long getStatColumnLongLong(int column);
    bool isOpenPrecFactorAttibute(int column);
    int getStatColumnPrecFactor(int column);
    CHpfTableStatModel* getStatModel();
    // Computes the statistics from the shown rows when they changed.
    void refreshStatistics();
    void _clearStatMap();
    void _resetStatMap();
    void _updateStatColumnData(const HpfRowPtr& row, const std::string& key);

    // Column filters: an empty set removes the column's filter.
    void filterColumn(int column, const HpfFilter& filter);
    void clearFilter();
    QMap<int, HpfFilter> columnFilters() const;

    int sortColumn() const;
    int sortOrder() const;
    void setCustomSortList(const QList<QPair<int, int>>& list);
    QList<QPair<int, int>> getCustomSortList() const;

    // Replaces a compare-traits place (0 column order, 1 custom order). The
    // model owns every traits handed to it: one for a place that does not
    // exist is deleted, and a null one leaves the place as it is.
    void setCompareTraits(int place, CHpfTableModelCompareTraits* pTraits);
    CHpfTableModelCompareTraits* compareTraits(int place) const;

protected:
    // The columns were built again (or one was added).
    void markColumnsChanged();

    // The custom sort list: (sort key, order) pairs, order 0 ascending.
    QList<QPair<int, int>> m_lstCustomSort;

private:
    HpfRowPtr findLocked(const std::string& key) const;
    // The key of a row being stored: taken once by the public entry points
    // and reused by the store hooks.
    std::string keyOfLocked(const HpfRowPtr& row) const;
    bool storeLocked(const HpfRowPtr& row, const std::string& key);
    bool storeRowLocked(const HpfRowPtr& row);
    void markChangedLocked();
    void rebuildShownLocked();
    bool passFiltersLocked(const HpfRowPtr& row);
    hpf_detail::STSortSetup sortSetupLocked();
    void sortLocked(std::vector<HpfRowPtr>& rows);
    std::vector<HpfRowPtr> mergeChangesLocked();
    void compactLocked();

    const bool m_bStatistics;
    mutable std::recursive_mutex m_mutex;
    // Rows in the model's order; a removed row leaves a null until the store
    // is compacted. m_iFrontSeq is the sequence number of the first entry.
    std::deque<HpfRowPtr> m_dqRows;
    std::unordered_map<std::string, long long> m_mapKeySeq;
    long long m_iFrontSeq = 0;
    int m_iRemoved = 0;
    bool m_bAppendSeq = true;
    const IBaseHpfTableData* m_pKeyedRow = nullptr;
    const std::string* m_pKeyedKey = nullptr;

    boost::shared_ptr<const std::vector<HpfRowPtr>> m_pShown;
    bool m_bShownDirty = true;
    bool m_bFullRebuild = true;
    // Since the shown rows were last worked out: rows stored (new or
    // replacing) and rows replaced or removed (held so that their addresses
    // stay theirs).
    std::vector<HpfRowPtr> m_vecStored;
    std::vector<HpfRowPtr> m_vecGone;

    QMap<int, HpfFilter> m_mapFilters;
    int m_iSortColumn = -1;
    int m_iSortOrder = 0;
    std::unique_ptr<CHpfTableModelCompareTraits> m_pTraits[2];
    std::unique_ptr<CHpfTableStatModel> m_pStatModel;
    std::atomic<bool> m_bUpdated{false};
    std::atomic<long long> m_iColumnsRevision{0};
};

} // namespace QY
