#pragma once
// The extra-column store of a record model: the description of every column
// a host fills itself and the host's cells, a value and a colour per row key
// and column.
//
// A cell is first stored pending (addData) and shows only through the
// delegate getters; updateDelegateData(key) commits the key's pending cells,
// and from then on the plain getters, the colour and the comparison see them.
// Row keys are hashed with utils::hash; keys that hash alike share cells.
// Cells outlive their rows until removeData(key) or clearColumn().
//
// Threads: hosts write cells from their own threads while rows built on a
// worker and the GUI thread read them; one recursive mutex guards the
// descriptions and both cell maps, and an operation may call another while
// holding it. The statistics accumulator is the record model's, set once
// before the store is shared.
//
// Made with boost::make_shared and held by its record model.

#include "foundation/WnExport.h"
#include "recordtables/ExtraColumnInfo.h"

#include "basewidget/HpfTableTypes.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace QY {
class CHpfSortKey;
class CHpfTableStatModel;
class IBaseHpfTableData;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CHpfExtraDataModel
{
public:
    using CellMap = QMap<int, QY::HpfExtraData>;

    CHpfExtraDataModel();
    CHpfExtraDataModel(const CHpfExtraDataModel&) = delete;
    CHpfExtraDataModel& operator=(const CHpfExtraDataModel&) = delete;

    // Stores or replaces the description of a column.
    void addColumn(int column, const CExtraColumnInfo& info);
    bool exist(int column) const;
    // Copies the description into out; false (out unchanged) without one.
    bool getColumnInfo(int column, CExtraColumnInfo& out) const;

    // A pending cell. A value whose text is the column's default text,
    // given with the default text colour itself, is not stored, so that it
    // never hides an earlier value of the key. A null colour stores the
    // default text colour.
    void addData(const std::string& key, int column, const QVariant& value, const QColor* colour);
    // Commits the key's pending cells over its committed ones.
    void updateDelegateData(const std::string& key);
    // The key's pending cells when it has any, else its committed cells.
    CellMap getDelegateData(const std::string& key) const;

    // The committed value of a cell; false without one.
    bool getData(const std::string& key, int column, QVariant& out) const;
    bool getData(const quint64& hash, int column, QVariant& out) const;
    // The display text of the committed cell (the default text without one).
    QString getString(const std::string& key, int column) const;
    // The same over the cells getDelegateData gives.
    QString getDelegateString(const std::string& key, int column) const;
    // The committed value as a number; the no-value marker without a cell.
    double getDouble(const std::string& key, int column) const;
    int getInt(const std::string& key, int column) const;
    long long getLonglong(const std::string& key, int column) const;
    // The committed cell's colour, else the default text colour.
    const QColor* getColor(const std::string& key, int column) const;

    // Drops the key's committed cells; its pending cells stay.
    void removeData(const std::string& key);
    // Drops every description and cell and resets the statistics values.
    void clearColumn();
    // Cells are dropped only by removeData and clearColumn.
    void clear();

    // The record model's statistics accumulator (not owned).
    void setStatModel(QY::CHpfTableStatModel* pStatModel);
    // The accumulator's value of the column; the largest double without one.
    double getStatData(int column) const;
    // Handed to the accumulator; nothing without one.
    void setColumnStatEnable(int column, bool bOn, QY::EHpfTableStatType type, int decimals,
                             const boost::function<bool(const boost::shared_ptr<QY::IBaseHpfTableData>&)>& predicate);

    // Orders two row hashes by their committed cells of a column: negative,
    // 0 or positive as the left orders before, with or after the right.
    virtual int compare(const quint64& leftHash, const quint64& rightHash, int column);
    // The sort key of a row's committed cell of a column, ordering as
    // compare does between cells of one value type, for a sort whose doubles
    // are equal within tick; false when the row has no cell (compare then
    // orders it by texts) or tick is not compare's.
    bool sortKey(const quint64& hash, int column, double tick, QY::CHpfSortKey& key) const;

    // The committed cells of one column, taken in one step under the lock
    // for a sort that reads the keys of every row: key() gives what sortKey
    // gives for them, without the lock and a look-up through the maps. Taken
    // again while no cell or description changed, they stay as they are.
    class WNCONTROLS_EXPORT CColumnKeys
    {
    public:
        bool key(quint64 hash, QY::CHpfSortKey& key) const;

    private:
        friend class CHpfExtraDataModel;
        // An open-addressing table by row hash; the kinds apart, so that a
        // search mostly finds them in the cache.
        enum EKind : quint8 { KindNone, KindReal, KindOther };
        struct STSlot {
            quint64 hash = 0;
            union {
                double real = 0; // KindReal
                std::size_t other; // KindOther: the value in m_vecOthers
            };
        };
        std::vector<STSlot> m_vecSlots;
        std::vector<quint8> m_vecKinds;
        std::vector<QVariant> m_vecOthers;
        const CHpfExtraDataModel* m_pFrom = nullptr;
        int m_iColumn = -1;
        quint64 m_uRevision = 0;
        double m_dTick = 0;
        // The no-value marker's key is a whole (see sortKey).
        bool m_bMarkerWhole = false;
    };
    void takeColumnKeys(int column, double tick, CColumnKeys& out) const;

private:
    // Everything below needs m_mutex held.
    const CExtraColumnInfo* infoLocked(int column) const;
    QString cellTextLocked(const CExtraColumnInfo* pInfo, const QY::HpfExtraData* pCell) const;

    mutable boost::recursive_mutex m_mutex;
    QMap<int, CExtraColumnInfo> m_mapColumnInfo;
    // By row hash: looked up, never walked in order (a sort looks up every
    // row, which a tree pays for with a cache miss a level).
    QHash<quint64, CellMap> m_mapData;
    QHash<quint64, CellMap> m_mapPendingData;
    // Counts the changes of the committed cells and the descriptions.
    quint64 m_uRevision = 0;
    std::atomic<QY::CHpfTableStatModel*> m_pStatModel{nullptr};
};

} // namespace WN
