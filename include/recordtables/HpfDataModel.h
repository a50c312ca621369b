#pragma once
// The model behind every record table.
//
// From the field metadata of one record kind (its meta ID) and the user's
// trader type it builds the table's columns: header, value type, alignment,
// statistics, volume, bold and visibility flags. It keeps the maps between
// record fields and columns that rows use to fill their cells, and the field
// descriptors that formatting and comparison read. The columns that come
// from the metadata carry the ids 0 to n-1 in the registry's field order; a
// column added later with addColumn takes the next id and no field mapping.
// Host-supplied columns and their cells live in the extra-column store.
//
// Threads: the GUI thread constructs the model and changes it; rows built on
// a worker read fieldColumnMap, getFieldDesID, getColumnIdByFileId,
// columnType, columnStatEnable, tradeType, getDisplayAllowMinus and
// getExtraDataModel while the GUI thread may rebuild. One reader/writer lock
// guards the four column structures; a rebuild works outside it and puts
// the new columns in place under one exclusive lock, so a reader sees the
// old columns or the new ones, never a part. Readers copy under one shared
// lock and never take it twice.
//
// Made with boost::make_shared and held by boost::shared_ptr: the record
// table holds it, and so does work posted for it; its rows (WN::CHpfData)
// hold it weakly, so that the model and its rows go together.

#include "foundation/WnExport.h"
#include "recordtables/HpfDataColumnProperty.h"
#include "recordtables/HpfExtraDataModel.h"

#include "basewidget/HpfTableModel.h"
#include "dynamicrecord/DataType.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace gqservice {
class FieldDes;
class IData;
} // namespace gqservice

namespace WN {

class WNCONTROLS_EXPORT CHpfDataModel : public QY::IBaseHpfTableModel,
                                        public boost::enable_shared_from_this<CHpfDataModel>
{
public:
    // Builds the columns at once unless metaId is -1.
    explicit CHpfDataModel(int metaId = -1, gqservice::EKvTraderType traderType = gqservice::KvTraderStock);
    ~CHpfDataModel() override;

    // A changed meta ID drops the rows and builds the columns again; the
    // extra columns stay.
    void setMetaID(int metaId);
    int getMetaID() const;
    // A changed trader type drops the rows and the extra columns and builds
    // the columns again.
    void setTradeType(gqservice::EKvTraderType traderType);
    gqservice::EKvTraderType tradeType() const;

    int columnCount() override;
    // The header as shown: of two "-"-separated variants the first while
    // volumes show in shares, the second while they show in lots.
    QString columnHeader(int column) override;
    // Volume columns are doubles while volumes show in lots; every column is
    // a double in the off-exchange fund edition.
    QVariant::Type columnType(int column) override;
    bool columnFlashChange(int column) override;
    // Alternating row backgrounds from the UI resources.
    const QColor* getBackgroundColor(int row) override;
    CFlags<utils::EFormatNumberFlag> columnFlag(int column) override;
    // The statistics-row text of a column: the column's sum (or the
    // accumulator's value of an extra column) formatted with the field's
    // precision and flags; empty where the column shows none.
    QString getStatDispalyQString(int column) override;
    // Rows by the records' fields (order 0 ascending): rows that are not
    // record rows first, then rows without a record, then rows whose record
    // lacks the field; the no-value markers after every value for order 0
    // and before them for another order; futures trade times by session
    // (the night before midnight, after midnight, the day), a few code
    // fields by their upper-cased texts, doubles equal within
    // getCompareTick; ties go to the text of getDefaultSortFieldID (never
    // for field 50407). Extra columns order by the store's cells, ties by
    // the default sort field's column.
    int compare(const QY::HpfRowPtr& left, const QY::HpfRowPtr& right, int column, int order) const override;
    // Orders by the base model's custom sort list: keys below 1001 through
    // customFieldSort, others as field ids of the records (no-value cells
    // greatest); a pair with a non-zero order reverses its key.
    int customSort(QY::HpfRowPtr left, QY::HpfRowPtr right) const override;
    // compare()'s order as a key per row, read once per sort (the framework
    // then orders the keys without calling compare): the value first, so
    // that number columns take the framework's radix pass, and the records'
    // key order for the last ties through the compare traits' tie keys
    // (gqservice::IData::keyOrderBytes). False, so that the
    // framework sorts the column through compare(), for an extra column
    // whose cell the row lacks and for a trade time of a record of another
    // class: compare ties those with every row, which no key can.
    bool sortKey(const QY::HpfRowPtr& row, int column, QY::CHpfSortKey& key) override;
    // An extra column's cells are taken in one step for a sort's keys.
    void readingSortKeys(int column, bool bStart) override;
    // Drops the rows; columns and extra columns stay.
    void clear() override;
    // The framework's hooks, forwarded to the extra-column store.
    void _updateDelegateData(const std::string& key) override;
    QMap<int, QY::HpfExtraData> _getDelegateData(const std::string& key) override;

    virtual void setInfo(double value);
    // The first statistics cell's text and colour key.
    virtual QString getStat1QString();
    virtual QString getStat1ColorKey();
    // The field whose text breaks ties between rows; -1 for none.
    virtual int getDefaultSortFieldID() const;

    // An extra column's statistic is the store's (its accumulator), any
    // other column's the base model's.
    void setColumnStatEnable(int column, bool bOn, QY::EHpfTableStatType type, int decimals,
                             const QY::HpfStatPredicate& predicate);
    // Recomputes the statistics from the rows, each record row working its
    // values out again from its record first.
    void resetStatData();

    // Adds a column under the next id and returns it; with bExtra the
    // extra-column store describes it {no flag, 2 decimals, text}. The field
    // maps are not touched.
    int addColumn(const CHpfDataColumnProperty& property, const QString& text, bool bExtra);
    // Copies taken under the shared lock.
    QMap<int, int> fieldColumnMap() const;
    QMap<int, CHpfDataColumnProperty> columnPropertyMap() const;
    // The column of a field; -1 when none.
    int getColumnIdByFileId(int fieldId) const;
    bool getColumnProperty(const int& column, CHpfDataColumnProperty& out) const;
    // The descriptor of a metadata column; false (out unchanged) for none.
    bool getFieldDesID(int column, gqservice::FieldDes*& out) const;
    boost::shared_ptr<CHpfExtraDataModel> getExtraDataModel() const;
    void setDisplayAllowMinus(bool bAllow);
    bool getDisplayAllowMinus() const;
    // Takes the registry's names again for the Hong Kong money columns (with
    // the currency tag of the user's display currency).
    void resetColumnHeader();

protected:
    // The meta IDs whose fields make the columns.
    std::vector<int> getMetaIDs(int metaId, gqservice::EKvTraderType traderType) const;
    virtual void initColumns(const std::vector<int>& metaIds);
    // Orders two records by a sort key below 1001 (0 here).
    virtual int customFieldSort(boost::shared_ptr<gqservice::IData> left, boost::shared_ptr<gqservice::IData> right,
                                int key) const;
    static QVariant::Type dataTypeToQtType(gqservice::EKV_DATA_TYPE type);
    // Rebuilds the descriptor vector from the descriptor map.
    void columnMapToVector();

private:
    void columnMapToVectorLocked();
    // The key parts of a record's field; false where compare() has no key.
    bool fieldSortKey(const gqservice::IData& record, const gqservice::FieldDes& des, QY::CHpfSortKey& key) const;
    int compareField(const gqservice::IData& left, const gqservice::IData& right, const gqservice::FieldDes& des,
                     int column, int order) const;
    // The property's fields a caller needs, under one shared lock.
    bool readColumn(int column, CHpfDataColumnProperty* pProperty, gqservice::FieldDes** ppDes) const;

    mutable boost::shared_mutex m_mutexColumns;
    QMap<int, int> m_mapFieldColumn;
    QMap<int, CHpfDataColumnProperty> m_mapColumnProperty;
    QMap<int, gqservice::FieldDes*> m_mapFieldDes;
    QVector<gqservice::FieldDes*> m_vecFieldDes;

    boost::shared_ptr<CHpfExtraDataModel> m_pExtraDataModel;
    // What the keys of a column need of the model, found once for a sort
    // that reads every row's key (readingSortKeys) rather than per row.
    struct STKeyColumn {
        int column = -1;
        bool bExtra = false;
        double tick = 0;
        gqservice::FieldDes* pDes = nullptr;
        int tieField = -1;
        // An extra column's tie column (a record field's), -1 for none.
        int tieColumn = -1;
    };
    STKeyColumn keyColumn(int column) const;
    bool sortKeyOf(const QY::HpfRowPtr& row, const STKeyColumn& plan, QY::CHpfSortKey& key);

    // The column of the sort reading its keys now, with an extra column's
    // cells, for the thread that sorts (sorts of one model never overlap).
    STKeyColumn m_keysColumn;
    CHpfExtraDataModel::CColumnKeys m_columnKeys;
    std::atomic<int> m_iMetaId{-1};
    std::atomic<int> m_iTradeType{gqservice::KvTraderStock};
    std::atomic<bool> m_bAllowMinus{false};
};

} // namespace WN
