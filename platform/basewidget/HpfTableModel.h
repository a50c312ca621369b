#pragma once
// The model of the high-performance table framework: rows by key, the
// column description a subclass gives, sorting, column filters and the
// statistics of the shown rows.
//
// Rows are boost::shared_ptr<IBaseHpfTableData>, one per key: addData,
// updateData and updateDatas all add a row of a new key and replace the row
// of a known key in its place. A row's key must not change while the model
// holds it. The "shown rows" are the rows that pass the column filters, in
// sort order (the model's own order when no sort is set: rows in the order
// their keys arrived).
//
// What changes cost: the store notes each changed row; the next question
// about the shown rows (a table's pull, getDatas, a statistic) takes the
// noted rows out of the shown order and puts them back in their places, and
// moves the statistics by their old and new values, in O(k log n) for k
// changed rows of n. A sort, a filter or a change of most rows orders all
// rows afresh. Sorting reads each row's key once (sortKey, or the column's
// values when isValueCompare) and orders the keys, laid out together,
// without asking compare() (numbers, and the first parts of keys, by a
// radix sort); other models sort through compare(). Rows left tied go to
// the compare traits, through their tie keys where the traits give them.
// The model's keys (sortKey) are kept with the shown rows for as long as
// the order holds, so that a changed row is placed by asking the model for
// its replaced and its new row's keys alone. Text keys are not kept after a
// sort (they would cost memory per row): a changed row is placed by reading
// the texts of the O(log n) rows on its way.
//
// Threads: the store has a lock of its own, held only while rows are stored
// or taken out, so a worker may call addData, updateData, updateDatas and
// removeDataByKey while the GUI thread works out the shown rows, reads them
// and paints them: neither waits for the other's work. The updated flag
// that tells the table to pull is atomic. The store hooks (_addData,
// _doAddData, _updateData, _updateDelegateData) run under the store's lock
// and must not ask for the shown rows or statistics. The order hooks
// (compare, customSort, sortKey, onfilterColumn, the compare traits) run
// under the lock of the shown rows; both locks are recursive, so hooks may
// call back into the model.

#include "basewidget/HpfShownRows.h"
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
#include <memory>
#include <mutex>
#include <string>

namespace QY {

class CHpfTableStatModel;
class IBaseHpfTableModel;
class IBaseHpfTableData;
class CHpfSortKey;
namespace hpf_detail {
struct STStore;
struct STShownState;
} // namespace hpf_detail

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
    // A key whose order (ascending, see HpfSortKey.h) is compareKey's, for a
    // sort to read once per row it leaves tied instead of calling compareKey
    // for every pair; the key arrives empty. False (the default, and the
    // answer for a row compareKey orders in another way) sends the row's
    // pairs to compareKey. The framework keeps a row's tie key (or its lack
    // of one) for later sorts while the row stays stored and these traits
    // stay set, so it must follow from the row's key alone.
    virtual bool tieKey(const HpfRowPtr& row, CHpfSortKey& key) const;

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
    // compare tick are equal, NaN after every number), texts (getQString) by their characters. A cell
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
    // The sort-key hook: a model whose compare() of a column can be told by
    // a key per row hands the row's key here and answers true (the key
    // arrives empty; see HpfSortKey.h for how keys order). The framework
    // asks each row once per sort and keeps the keys; a changed row is
    // asked again (its replaced row once more, to find it), never the rows
    // on its way. It orders by the keys instead of calling compare(); rows
    // that tie still go to the custom sort and the key order of the compare
    // traits (their tie keys, see tieKey). A row changed in place keeps its
    // kept key until it is sent again (updateData, updateDatas). A model that
    // answers false for a row of a column (the default for every column)
    // sorts that column through compare(). Not asked for columns whose
    // isValueCompare() holds: the framework reads their values itself.
    virtual bool sortKey(const HpfRowPtr& row, int column, CHpfSortKey& key);
    // Around the reading of the keys of every row ordered afresh, on the
    // thread that sorts: bStart before the first sortKey of the column,
    // then !bStart after the last, so that a model can take what its keys
    // need in one step, and let it go. The default does nothing.
    virtual void readingSortKeys(int column, bool bStart);

    // Rows. A null row is refused (false).
    // True when the row was new, false when it replaced a row of its key.
    bool addData(const HpfRowPtr& row);
    // True when the row replaced a row of its key, false when it was new.
    bool updateData(const HpfRowPtr& row);
    // The whole batch in one step of the store; a key twice keeps the later
    // row. The rows' keys are taken before the step.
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
    // The shown rows as one list that stays as it is, for a view; the same
    // list again while nothing changed.
    boost::shared_ptr<const CHpfShownRows> shownRows();
    // The same for a view's timed pull: of many changes, it takes in only
    // as many as about a few milliseconds place (by the pace of the pulls
    // before), the first ones first; bMore tells that some wait for the next
    // pull (the model stays updated). Each list is whole: the rows after
    // those changes, in order.
    boost::shared_ptr<const CHpfShownRows> shownRowsInSlices(bool& bMore);
    // Hands back a list of shownRows() a view no longer shows. Its last
    // reference, and with it the nodes and the replaced rows only it still
    // holds, is let go by the next addData, updateData or updateDatas (on
    // the worker that stores rows) instead of here on the GUI thread; so
    // rows may die on that thread.
    void letGoOfShownRows(boost::shared_ptr<const CHpfShownRows> rows);
    // The index of a key's row in a list of shownRows(), -1 when the list
    // does not show it; O(log n) for the newest list, the list's own index
    // of keys for an older one.
    int shownIndexOf(const boost::shared_ptr<const CHpfShownRows>& rows, const std::string& key);
    // New rows go after the others (default) or before them.
    void setAppendSeq(bool bAppend);
    bool appendSeq() const;

    // While one lives on a thread, that thread's questions about the shown
    // rows and the statistics take no new changes in: they answer for the
    // rows as last worked out. A table fills its statistics row under one,
    // so that the row sums what the table shows.
    class CFreeze
    {
    public:
        CFreeze();
        ~CFreeze();
        CFreeze(const CFreeze&) = delete;
        CFreeze& operator=(const CFreeze&) = delete;
    };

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
    friend class CHpfTableModelCompareTraits;
    class CMerger;
    // The key of a row being stored: taken once by the public entry points
    // and reused by the store hooks.
    std::string keyOfLocked(const HpfRowPtr& row, std::uint64_t& hash) const;
    bool storeLocked(const HpfRowPtr& row, const std::string& key, std::uint64_t hash);
    bool storeRowLocked(const HpfRowPtr& row, const std::string& key, std::uint64_t hash);
    // Takes the store's changes into the shown rows (lock of the shown rows
    // held).
    void mergeLocked();
    // Marks the shown rows for ordering afresh (bRows: filtering afresh too).
    void orderAfreshLocked(bool bRows);

    const bool m_bStatistics;
    std::unique_ptr<hpf_detail::STStore> m_pStore;
    std::unique_ptr<hpf_detail::STShownState> m_pShown;
    std::unique_ptr<CHpfTableStatModel> m_pStatModel;
    std::atomic<bool> m_bUpdated{false};
    std::atomic<long long> m_iColumnsRevision{0};
};

} // namespace QY
