#pragma once
// The record table: trading-service records of one kind as rows of the
// high-performance table, over a record model (WN::CHpfDataModel) that the
// table makes for its meta ID and owns.
//
// The host pushes records (updateData and the batch forms); each becomes a
// record row (WN::CHpfData, or WN::CHpfSortTimeData for the sort-time
// forms) built on the calling thread, added, or put in place of the row
// with the same key. A refresh flag asks for updateTable() at the end;
// without it the rows show at the table's next pull. updateTable() repaints
// only when the model reports a change (tryUpdated): it takes the rows,
// refreshes the statistics row's first text and colour when the flag bit
// QY::TableFlagStat1Refresh is set, and fits the column widths once, at the
// first pull that finds rows in a visible table (again after clear()).
//
// Layouts (getTableSetting / setTableSetting / setTableMinSize) name a
// column by the field id it shows, so that a layout saved before the
// columns were built in another order (another trader type, another
// registry) restores each field's place and width. A column without a field
// (added with addColumn) is named by its column id. Entries naming a field
// the table no longer shows are dropped on the way in; columns a layout does
// not name are appended.
//
// A trader-type switch (setTradeType) builds the columns again in place:
// rows, filters, extra columns and column delegates are gone afterwards.
//
// Events: those of the standard table (QY::CStandardHpfTable): row hovered
// (43) and row pressed (16) with a = the table's id, menu entries (50),
// columns rebuilt (34). The only log line is the INFO line of a trader-type
// switch.
//
// Everything runs on the GUI thread. A threaded record model (its rows built
// on a worker) serves the table when a subclass installs it with
// installModel; the table then meets it only in updateTable().

#include "foundation/WnExport.h"
#include "recordtables/HpfDataColumnProperty.h"

#include "basewidget/BaseTableSetting.h"
#include "basewidget/HpfTableTypes.h"
#include "basewidget/StandardHpfTable.h"
#include "traderservice/TraderTypes.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <vector>

class QShowEvent;

namespace gqservice {
class IData;
} // namespace gqservice

namespace WN {

class CHpfDataModel;
class CHpfExtraDataModel;

class WNCONTROLS_EXPORT CHpfDataTable : public QY::CStandardHpfTable
{
public:
    using RecordPtr = boost::shared_ptr<gqservice::IData>;
    using ColoredRecords = QList<QPair<RecordPtr, QString>>;

    CHpfDataTable(int id, int metaId, QWidget* parent = nullptr,
                  QY::CBaseTableMenuFlags menuFlags = QY::CBaseTableMenuFlags(QY::MenuAll));
    ~CHpfDataTable() override;

    // The model, shared with the caller.
    boost::shared_ptr<CHpfDataModel> getDataModel() const;
    boost::shared_ptr<CHpfExtraDataModel> getExtraDataModel() const;
    // The base table shows pModel (not owned); the column looks (alignment,
    // filter switch, statistics alignment, bold, visibility) always come
    // from the table's own model.
    void setDataModel(QY::IBaseHpfTableModel* pModel) override;
    // 1 without a model.
    gqservice::EKvTraderType tradeType() const;
    // The number of rows held.
    int count() const;
    // New rows after the others (default) or before them.
    void setAppendSeq(bool bAppend);
    // -1 for a field the table does not show.
    int getColumnIdByFileId(int fieldId) const;

    // Rows.
    void updateData(const RecordPtr& record, bool bRefresh = true);
    // With bRefresh, one updateTable() at the end, also for an empty vector.
    void updateDatas(const QVector<RecordPtr>& records, bool bRefresh = true);
    // Replaces the row of the record's key; false, adding nothing, when the
    // table holds no such row. Never pulls.
    bool updateDataOnly(const RecordPtr& record);
    // Every cell of the row in the colour of one key.
    void updateDataFixColor(const RecordPtr& record, const QString& colorKey, bool bRefresh = true);
    // The batch in one step of the model, then the column filters again; an
    // empty batch does nothing.
    void updateDataFixColor(const ColoredRecords& records, bool bRefresh = true);
    void updateDataFixColorForSortTime(const RecordPtr& record, const QString& colorKey, bool bRefresh = true);
    // The batch in one step of the model; the filters are not applied again.
    void updateDataFixColorForSortTime(const ColoredRecords& records, bool bRefresh = true);
    void removeDataByKey(const std::string& key, bool bRefresh = true);
    void removeDatasByKey(const std::list<std::string>& keys, bool bRefresh = true);
    // Drops the rows and pulls; the next rows get their widths fitted again.
    void clear() override;
    // Records of the record rows, in the model's order (other rows skipped).
    QList<RecordPtr> getAllDatas() const;
    // The record of a shown row, or of a key's row; empty for none.
    RecordPtr getData(int row) const;
    RecordPtr getDataByKey(const std::string& key) const;
    RecordPtr getDataByKey(const QString& key) const;

    // Columns.
    // Adds a column under the next id (see CHpfDataModel::addColumn) and
    // returns it; -1 without a model.
    int addColumn(const CHpfDataColumnProperty& property, bool bRefresh = true, bool bExtra = false,
                  QString text = QString());
    void setTradeType(gqservice::EKvTraderType traderType);
    // Recomputes the statistics, takes the model's headers again (Hong Kong
    // money headers with their currency) and pulls.
    void updateUiData() override;
    void switchColumnHeader() override;
    // Field id to column id for the table's columns that show a field; of two
    // columns of one field the later one.
    void getFieldMaps(QMap<int, int>& out) const;

    // Statistics.
    void setColumnStatEnable(int column, bool bOn, QY::EHpfTableStatType type, int decimals,
                             const QY::HpfStatPredicate& predicate = QY::HpfStatPredicate());
    void setColumnStatType(int column, QY::EHpfTableStatType type);
    // Recomputes the statistics; the next pull repaints.
    void resetStatData();

    // Layout, by field ids (see above).
    QY::CBaseTableSettingParam getTableSetting() override;
    void setTableSetting(const QY::CBaseTableSettingParam& setting) override;
    // The minimum widths become the widths of part 0's entries (the others
    // are dropped).
    void setTableMinSize(const QY::CBaseTableSettingParam& setting);

    // The pull (see above).
    void updateTable() override;
    // Only the one-time fit of the column widths.
    void tryFirstAdjustVisibleWidth();
    // The model's filters, then the table's.
    void clearFilter() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Puts a model of a derived class (a threaded or an algorithm-performance
    // model) in the table's place, builds its columns for metaId and shows
    // it. The view moves to the new model before the old one is released.
    void installModel(const boost::shared_ptr<CHpfDataModel>& model, int metaId);
    // Turns a layout's field references into column ids (see above): frame's
    // sort reference and every entry of columns; drops entries of fields not
    // shown and appends the columns the list does not name.
    void resetTableColumnID(const QMap<int, int>& fieldToColumn, QY::CBaseTableFrameSetting& frame,
                            QList<QY::CBaseTableColumnSetting>& columns) const;

private:
    template <class TRow>
    void putRow(const RecordPtr& record, const QMap<int, int>& fields, const QString* pColorKey, bool bOnlyKnown,
                bool* pReplaced = nullptr);
    template <class TRow>
    void putBatch(const ColoredRecords& records, bool bFieldsOnce);
    // The column a layout reference names: a field's column, or a column
    // without a field by its id; -1 for none.
    int columnOfReference(const QMap<int, int>& fieldToColumn, int reference) const;
    // A shown column of the model's that shows no field.
    bool isFieldlessColumn(int column) const;
    // Those columns, in view order.
    std::vector<int> fieldlessColumns() const;
    // A column's layout reference: its field id, or its id without one.
    int referenceOfColumn(int column) const;

    boost::shared_ptr<CHpfDataModel> m_pModel;
    bool m_bFirstFitDone = false;
};

} // namespace WN
