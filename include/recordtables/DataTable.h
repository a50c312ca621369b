#pragma once
// A field-driven table of trading-service records: the columns are the
// registry's fields of a metadata id for the table's trader type (Chinese
// headers, in the field set's order), and each record pushed fills one row,
// every field in the column of its field id (the fields of nested records
// too). The table keeps the records itself, under their keys, also those
// that its filters keep out of the rows; a filter change rebuilds every row
// from that store, in key order, so row ids kept from before a rebuild name
// nothing or another record.
//
// A row's cells are written from its record when they are first painted or
// read (texts, numbers for the sort, the statistics and the filters), and
// kept until the record comes again; the rows in sight of a shown table are
// written at once, as they repaint and flash. A filter change reads each
// record's display text once and keeps it until the record is stored,
// refreshed or edited again (or the trader type or the number settings
// change).
//
// Records and rows:
// - updateData / updateDatas / updateDataField store the record and show it
//   when it passes the filters: a known key refreshes its row, a new key
//   gets a row. A record that fails the filters stays stored, gets no row,
//   and an earlier row of its key keeps its older cells; the call gives -1.
//   In one batch two records with one key give one row, the later record.
// - removeData / removeDataByKey / removeDataByID remove a shown record and
//   give its row id; a stored record without a row stays stored (-1) and
//   comes back at the next rebuild.
// - A missing record, key, row or column gives -1 or an empty result.
//
// Filters: external ones fed by radio-button groups and combo push buttons
// (each under a key a subclass gives meaning in passFilter; the table itself
// lets every record pass), and the column filters of the header's filter
// pop-up, which compare a field's plain display string (getDataByFieldID):
// "equal" one of the chosen texts, or "contains" one of them ignoring case.
// The callbacks handed to the controls do nothing once the table is gone.
//
// Statistics: updateStatData sums the statistic columns over the shown rows
// when the host asks; cells without a value (the no-value markers) are left
// out.
//
// In-place edit (double click, EventCellEdited): the text is read as the
// cell shows values (digit groups, "是"/"否" as well as 1/0) and written
// into the record that holds the field (a nested record too); the cell then
// shows the record's value again. A text that does not read as the field's
// type, an enumeration cell and a field no record level accepts leave the
// record unchanged, and the cell is redrawn from it. The event then climbs
// on to the parent.
//
// GUI thread only; no lock; nothing throws, nothing is logged.

#include "foundation/WnExport.h"

#include "compositewidget/OddEvenRowTable.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gqservice {
class FieldDes;
class IData;
} // namespace gqservice

namespace QY {
class CComboPushButton;
class CRadioButtonGroup;
} // namespace QY

namespace WN {

namespace data_table {
struct STColumnPass;
struct STFieldContext;
struct STFilterPass;
struct STRecordFacts;
} // namespace data_table

class WNCONTROLS_EXPORT CDataTable : public QY::COddEvenRowTable
{
    Q_OBJECT
public:
    using DataPtr = boost::shared_ptr<gqservice::IData>;
    using DataMap = QMap<std::string, DataPtr>;

    // Context-menu flags 255, in-place edit on, trader type 1.
    CDataTable(int id, int metaId, QWidget* parent);
    ~CDataTable() override;

    // Columns.
    // Rebuilds the columns for the type (also the current one) after
    // dropping the column filters and the rows; records and external filters
    // stay, and the records get rows again when the host refreshes
    // (refreshDatas) or a filter rebuilds.
    void setTradeType(gqservice::EKvTraderType type);
    gqservice::EKvTraderType getTradeType() const { return m_eTraderType; }
    int getMetaID() const { return m_iMetaId; }
    // Rewords the money headers for the Hong Kong connect currency.
    void updateGgtHeader();
    // Appends a column; a field that has a column already keeps showing there.
    int addExtraColumn(int fieldId, const QString& header, bool bold);
    int fieldID2columnID(int fieldId) const;
    // The first field, by id, shown in the column; -1 for none.
    int columnID2fieldID(int column) const;
    bool isColBoldFont(int column) const;

    // Records.
    int updateData(const DataPtr& record, bool refresh);
    // The ids of the rows added, in the order of their records.
    QVector<int> updateDatas(const QVector<DataPtr>& records);
    int updateDataField(const DataPtr& record, int fieldId, bool refresh);
    int refreshData(const DataPtr& record, bool refresh);
    void refreshDatas();
    int removeData(const DataPtr& record);
    int removeDataByKey(const std::string& key);
    int removeDataByID(int row);
    int keyToRowID(const std::string& key) const;
    DataPtr getData(int row);
    DataPtr getDataConst(int row) const;
    DataPtr getDataByKey(const std::string& key);
    DataMap getAllDatas() const;
    // Stored records, shown or not.
    int dataSize() const { return static_cast<int>(m_mapStore.size()); }

    // Cells: the text is also kept for the filters' fallback.
    void setItemText(int row, int column, const QString& text, bool update);
    void setItemText(int row, int column, std::string text, bool update);
    void setImmediateUpdate(bool bImmediate) { m_bImmediateUpdate = bImmediate; }
    // Forgets every record and row (columns, external filters and the trader
    // type stay).
    void clear() override;
    // Fits the column widths once in the table's life, the first time it is
    // visible with records.
    void tryFirstAdjustVisibleWidth();

    // Layouts name columns by field id, a column without a field by its id;
    // entries naming nothing shown or a column named already are dropped on
    // the way in, and the columns not named are appended.
    QY::CBaseTableSettingParam getTableSetting() override;
    void setTableSetting(const QY::CBaseTableSettingParam& setting) override;
    // The minimum widths of the current part's columns.
    void setTableMinSize(const QY::CBaseTableSettingParam& setting);

    // External filters under a key; a null control is ignored.
    void addRadioButtonGroup(int key, QY::CRadioButtonGroup* group);
    void addComboPushButton(int key, QY::CComboPushButton* button);

    // Whether the record passes one column filter; asked for every stored
    // record at a filter change (the record is the stored one, so the text
    // kept for it serves).
    virtual bool passFilterByCol(const DataPtr& record, int column,
                                 const QPair<QY::EFilterType, QSet<QString>>& filter) const;
    void filterColumn() override;
    void onFilterTrigger(int column, int kind, QSet<QString>& texts) override;

    // Field id -> descriptor, as gqservice::IData::getFieldDes gives them.
    void updateStatData(const std::map<int, gqservice::FieldDes*>& fields);

protected:
    std::vector<int> getMetaIDs(int metaId, gqservice::EKvTraderType type) const;
    void initColumns(const std::vector<int>& metaIds);
    static bool isPriceVolField(int fieldId);

    virtual void showData(const DataPtr& record, int row, int depth);
    void showDataField(bool noStyle, const DataPtr& record, int row, int fieldId, int unused = 0);
    // Writes one field into its cell: visibility, value, colour, alignment
    // and the security tag of price records (DataTableDisplay.cpp).
    virtual void showDataFieldImpl(bool noStyle, const DataPtr& record, int row, int column,
                                   const gqservice::FieldDes* descriptor, int fieldId, int depth);

    void resetTableColumnID(const QMap<int, int>& fieldToColumn, QY::CBaseTableFrameSetting& frame,
                            QList<QY::CBaseTableColumnSetting>& columns);

    void onFilter(int key, int value, QString text);
    virtual bool passFilter(const DataPtr& record, int key, int value, QString text) const;
    bool passData(const DataPtr& record) const;
    void reFilterDatas();
    bool testShowData(const DataPtr& record);
    // The plain text of a field's value in the record or its nested records;
    // else the text last written into the record's cell. False for none.
    bool getDataByFieldID(const DataPtr& record, int fieldId, QString& text) const;
    void showFilterMenu(int column, QRect rect) override;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    friend struct data_table::STFilterPass;

    // A stored record: the row showing it (-1: none), and its place in the
    // key order (-1: none yet).
    struct STStored {
        DataPtr record;
        int iRow = -1;
        int iOrder = -1;
    };
    // Node-based: rows point at their entries.
    using Store = std::map<std::string, STStored>;
    // By row id: the record the row's cells show (those still to be written
    // too), and the entry of its key.
    struct STShownRow {
        DataPtr record;
        Store::value_type* pStored = nullptr;
    };

    // The display text of the field a column filter read last for a stored
    // record, kept until the record is stored or refreshed again or edited,
    // or the settings behind the texts change. Short texts are kept in place,
    // so that a filter change reads the kept texts in one sweep.
    struct STKeptText {
        static constexpr int kInline = 12;
        static constexpr unsigned char kLong = 0xFF;
        int iField = -1;
        unsigned uGeneration = 0;
        // Every code unit of the text folds to itself.
        bool bPlain = false;
        // The length of the text in place; kLong: in strLong.
        unsigned char iInline = 0;
        std::array<char16_t, kInline> arrInline{};
        QString strLong;

        void keep(int fieldId, unsigned generation, const QString& text, bool plain);
        QStringView view() const;
    };
    // An entry in key order with its kept text.
    struct STOrdered {
        Store::value_type* pEntry = nullptr;
        STKeptText kept;
    };

    // Stores the record under its key; the entry.
    Store::value_type& store(const std::string& key, const DataPtr& record);
    // The entries in key order; kept texts move along when keys come or go.
    std::vector<STOrdered>& keyOrder();
    // The entry's kept text is read again when next needed.
    void forgetText(Store::value_type& entry);
    void mapField(int fieldId, int column);
    // The row of a shown record: store it and tie the row to its key.
    void rememberRow(const DataPtr& record, int row);
    void tieRow(Store::value_type& entry, int row);
    // No record has a row any more.
    void untieRows();
    // Shows the record in its row (pStored: its entry, when known): the
    // cells in sight now, the others as they are first read
    // (fillStaleCells).
    void showRecord(const DataPtr& record, int row, Store::value_type* pStored = nullptr);
    void fillStaleCells(int row, const std::vector<char>& columns) override;
    // The fields of the record level (nested ones too), only those of the
    // columns flagged when columns is given.
    void showFields(const DataPtr& record, int row, int depth, const std::vector<char>* columns);
    STShownRow& shownRow(int row);
    const Store::value_type* storedOfRow(int row) const;
    // getDataByFieldID; fromCell tells the text came from the cell.
    bool displayText(const DataPtr& record, int fieldId, QString& text, bool& fromCell) const;
    // getDataByFieldID through the text kept for the record being filtered:
    // found is that text, else text; false for none. plain: every code unit
    // of it folds to itself.
    bool filterText(const DataPtr& record, int fieldId, QString& text, QStringView& found, bool& plain) const;
    // A column filter's match on the record's display text of the field
    // (pass: the filter as a filter change worked it out, if any).
    bool matchText(const DataPtr& record, int fieldId, const QPair<QY::EFilterType, QSet<QString>>& filter,
                   const data_table::STColumnPass* pass) const;
    // The last field shown in the column; -1 for none.
    int lastFieldOfColumn(int column) const;
    // The columns that show no field (added by the base's addColumn).
    std::vector<int> fieldlessColumns() const;
    // The value text of one field of this record level; false for none.
    bool fieldValueText(const DataPtr& record, const gqservice::FieldDes& descriptor, int fieldId,
                        QString& text) const;
    // Writes an edited text into the record level that holds the field;
    // false when the text does not read as its type or nothing took it.
    bool writeEditedText(const DataPtr& record, int fieldId, const QString& text) const;
    // Redraws one cell from the record (the level that holds the field).
    void redrawCell(const DataPtr& record, int row, int column, int fieldId);
    // The value steps of doubles (false where a text replaced the value, so
    // that no colour follows) and texts, the connect amounts in the user's
    // currency, and the security tag of a price record's cell.
    bool showDouble(const data_table::STFieldContext& context, int row, int column, double& value);
    void convertConnectMoney(const data_table::STFieldContext& context, double& value) const;
    void showText(const data_table::STFieldContext& context, int row, int column);
    void showTag(const data_table::STRecordFacts& price, int row, int column);

    QMap<int, QPair<int, QString>> m_mapExternalFilters;
    std::set<int> m_setBoldColumns;
    bool m_bImmediateUpdate = true;
    QMap<int, int> m_mapFieldToColumn;
    Store m_mapStore;
    // Worked out again (m_bKeyOrderStale) when a key comes or goes; a gone
    // key's place names no entry.
    std::vector<STOrdered> m_vecKeyOrder;
    bool m_bKeyOrderStale = true;
    // By column: the last field (by id) shown there, -1 for none.
    std::vector<int> m_vecLastFields;
    gqservice::EKvTraderType m_eTraderType;
    QMap<int, QMap<int, QString>> m_mapCellTexts;
    int m_iMetaId;
    bool m_bFirstFitDone = false;
    // The facts of the record whose row is being written; null between
    // rows, so that a record changed later is read afresh.
    const data_table::STRecordFacts* m_pFacts = nullptr;
    std::vector<STShownRow> m_vecShownRows;
    // The stored record a filter change is testing; the generation of the
    // kept texts and the settings they were read under.
    mutable STOrdered* m_pFiltered = nullptr;
    std::unique_ptr<data_table::STFilterPass> m_pPass;
    unsigned m_uTextGeneration = 1;
    std::array<int, 4> m_arrTextSettings{};
};

} // namespace WN
