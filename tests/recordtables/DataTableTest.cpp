// The field-driven data table: columns from the registry per trader type,
// the record store and its rows, layouts by field id, what each field shows,
// the filters, the statistics row and the in-place edit with real keys.
#include "recordtables/DataTable.h"

#include "RecordRowTestSupport.h"

#include "basewidget/BaseTableColumnFilterWidget.h"
#include "basewidget/LineEdit.h"
#include "commonhelper/NumberFormat.h"
#include "compositewidget/RadioButtonGroup.h"
#include "dynamicrecord/DynamicData.h"
#include "dynamicrecord/TypeManager.h"
#include "env/Config.h"
#include "env/MarketText.h"
#include "exchangeclient/ExchangeClient.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/RecordingHost.h"
#include "traderservice/TraderData.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <functional>
#include <set>

using namespace wntest;

namespace {

// Kind 971: a field of each form the table shows, and an account record.
const char* kDataTableSchema = R"({
  "kinds": [
    {"kind": 971, "key": [97100], "fields": [
      {"id": 97100, "type": "text", "name": "编号", "properties": [2]},
      {"id": 97101, "type": "bool", "name": "启用"},
      {"id": 97102, "type": "int", "name": "数量", "properties": [1]},
      {"id": 97103, "type": "int64", "name": "总量", "properties": [1]},
      {"id": 97104, "type": "double", "precision": 2, "name": "价格", "properties": [1, 11], "rules": {"4": []}},
      {"id": 97105, "type": "int", "name": "委托时间", "properties": [0]},
      {"id": 97106, "type": "text", "name": "时刻", "properties": [0]},
      {"id": 97107, "type": "text", "name": "摘要", "properties": [9]},
      {"id": 97108, "type": "enum", "enum": "gqservice::EEntrustBS", "name": "方向", "rules": {"11": []}},
      {"id": 97109, "type": "int", "name": "余量", "properties": [7]},
      {"id": 97110, "type": "record", "kind": 504, "name": "资金账号"},
      {"id": 97111, "type": "text", "name": "港股备注", "visible": [4, 128, 65536], "rules": {"14": [[97110, 50401]]}},
      {"id": 97112, "type": "text", "name": "信用备注", "visible": [4, 8], "rules": {"14": [[97110, 50401]]}},
      {"id": 97113, "type": "text", "name": "市场"},
      {"id": 97114, "type": "text", "name": "股票备注", "visible": [1, 65536], "rules": {"2": [[97113]]}},
      {"id": 97115, "type": "enum", "enum": "gqservice::EOffsetFlag", "name": "开平", "rules": {"8": [[97113], [97113]]}},
      {"id": 97116, "type": "double", "precision": 2, "name": "市值", "properties": [1, 10]}
    ]}
  ]
})";

// The static local runs the load once per process and keeps its result, so each later fixture gets
// the same answer without registering kind 971 again. A failed load is remembered as well and
// fails each fixture's EXPECT_TRUE.
bool loadSchema()
{
    static const bool s_bLoaded =
        gqservice::TypeManager::instance()->loadSchema(kDataTableSchema, QStringLiteral("datatable-test"));
    return s_bLoaded;
}

using DataPtr = boost::shared_ptr<gqservice::IData>;

// Kind 971 has to be in the registry first, so a test builds its STTable before it asks for a
// record. Field 97100 is the kind's key, which makes the given key the one the table stores and
// finds the record under.
DataPtr testRecord(const std::string& key)
{
    auto record = gqservice::createTraderData(971);
    record->setData(97100, key);
    return record;
}

boost::shared_ptr<gqservice::CAccountInfo> accountOf(const std::string& key, int broker)
{
    auto account = boost::make_shared<gqservice::CAccountInfo>();
    account->setData(gqservice::CAccountInfo::FieldAccountKey, key);
    account->setData(gqservice::CAccountInfo::FieldBrokerType, broker);
    return account;
}

// The account's key and broker type sit in a nested record and not in the detail itself. The table
// has to go through FieldAccount to learn the account's kind, which decides what some amounts
// show.
DataPtr accountDetail(const std::string& key, int broker)
{
    auto detail = boost::make_shared<gqservice::CAccountDetail>();
    detail->setData(gqservice::CAccountDetail::FieldAccount, DataPtr(accountOf(key, broker)));
    return detail;
}

DataPtr priceRecord(const std::string& market, const std::string& code, const std::string& name)
{
    auto price = boost::make_shared<gqservice::CPriceData>();
    price->setData(gqservice::CPriceData::FieldMarket, market);
    price->setData(gqservice::CPriceData::FieldCode, code);
    price->setData(gqservice::CPriceData::FieldName, name);
    return price;
}

// Opens the protected interface, and lets records through external filter 3
// only when the filter's value is their quantity.
class CTestDataTable : public WN::CDataTable
{
public:
    using WN::CDataTable::CDataTable;
    using WN::CDataTable::getDataByFieldID;
    using WN::CDataTable::handleEvent;
    using WN::CDataTable::showFilterMenu;

protected:
    // Filter 3 compares the checked button's id with the record's quantity: with id 2 a record of
    // quantity 2 stays and one of quantity 1 goes. Other keys keep the base class's answer. The
    // record must not be null here.
    bool passFilter(const DataPtr& record, int key, int value, QString text) const override
    {
        if (key == 3)
            return record->getInt(97102) == value;
        return WN::CDataTable::passFilter(record, key, value, text);
    }
};

struct STTable {
    explicit STTable(int metaId = 971, gqservice::EKvTraderType type = gqservice::KvTraderStock)
        : bSchema(loadSchema())
        , table(new CTestDataTable(7, metaId, &host))
    {
        EXPECT_TRUE(bSchema);
        // Numbers without digit groups unless a test asks for them.
        m_bWasSegmented = WN::getUserConfig()->getSegmentedFormatFlag() != utils::FormatNumberNone;
        WN::getUserConfig()->setSegmentedFormat(false);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(900, 300);
        if (type != gqservice::KvTraderStock)
            table->setTradeType(type);
    }
    // Only the number format is remembered from before; the currency and the enumeration switch go
    // back to fixed values, yuan and off. The body runs before the members are destroyed, so the
    // table still exists while the settings change.
    ~STTable()
    {
        WN::getUserConfig()->setSegmentedFormat(m_bWasSegmented);
        WN::getUserConfig()->m_iDisplayCurrency.store(WN::DisplayCurrencyCny);
        WN::getConfig()->m_bEnumByStock.store(false);
    }
    // A field without a column gives -1 as the column, and itemText then answers with an empty
    // text.
    QString text(int row, int fieldId) const { return table->itemText(row, table->fieldID2columnID(fieldId)); }
    // Looks the row up by key at each call. Row ids need not outlast a rebuild, so a test that
    // changes filters or the trader type asks by record and not by a row id it kept.
    QString text(const DataPtr& record, int fieldId) const { return text(table->keyToRowID(record->getKey()), fieldId); }
    QWidget* viewport() const { return table->tableView()->viewport(); }
    // The view's model counts rows by their place on screen and columns by their id, so the row id
    // goes through rowIndex first while the column id is used as it is. The rectangle is in
    // viewport coordinates.
    QRect cell(int row, int fieldId) const
    {
        QTableView* view = table->tableView();
        return view->visualRect(view->model()->index(table->rowIndex(row), table->fieldID2columnID(fieldId)));
    }
    // Cells get a place to click only once the window is shown and the pending events have run.
    // Clearing the host last drops what was recorded on the way, so a later count sees the test's
    // own events.
    void show()
    {
        showAndWait(&host);
        QApplication::processEvents();
        host.clear();
    }

    // Before the table, which takes its columns from the registry.
    bool bSchema;
    bool m_bWasSegmented = false;
    CRecordingHost host;
    CTestDataTable* table;
};

QStringList headersOf(const WN::CDataTable& table)
{
    QStringList headers;
    for (int i = 0; i < table.columnCount(); ++i)
        headers << table.columnHeader(table.columnID(i));
    return headers;
}

} // namespace

// ---------------------------------------------------------------------------
// Columns

TEST(DataTableColumns, ColumnsFollowTheMetadataAndTheTraderType)
{
    struct STCase {
        const char* what;
        gqservice::EKvTraderType type;
        std::vector<int> present;
        std::vector<int> absent;
        std::vector<std::pair<int, QString>> headers;
    };
    // present and absent hold field ids of kind 543, and headers pins the texts that change with
    // the type: 54310 reads 证券可用资金 for stock and credit but 可用资金 for futures.
    const STCase cases[] = {
        {"stock: no Hong Kong columns, securities funds", gqservice::KvTraderStock, {54302, 54310, 54341}, {54319, 54330, 1390302, 710202},
         {{54310, "证券可用资金"}, {54328, "证券可取资金"}, {54340, "港股市值[港币]"}}},
        {"credit adds the credit assets", gqservice::KvTraderCredit, {1390302, 1390303}, {54319, 54330, 710202}, {{54310, "证券可用资金"}}},
        {"futures add the futures funds", gqservice::KvTraderFuture, {710202, 54330, 54319}, {1390302},
         {{54346, "今日账号盈亏[结]"}, {54310, "可用资金"}}},
        {"futures options too", gqservice::KvTraderFutureOption, {710202}, {1390302}, {}},
        {"the credit set adds the credit assets", gqservice::KvTraderCreditSet, {1390302, 54319}, {710202}, {}},
        {"ETF: no financing debt", gqservice::KvTraderEtf, {54302, 54319}, {54341}, {}},
        {"stock options: real-time margin", gqservice::KvTraderStockOption, {54353}, {}, {{54353, "实时保证金"}}},
        {"connect: the RMB header stays, money reworded", gqservice::KvTraderHGT, {54319, 54304}, {},
         {{54319, "港股市值[人民币]"},
          {54340, "港股市值[港币]"},
          {54304, WN::changeMoneyTypeString("资金余额", gqservice::KvTraderHGT)}}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        STTable f(543, c.type);
        for (const int field : c.present)
            EXPECT_GE(f.table->fieldID2columnID(field), 0) << field;
        for (const int field : c.absent)
            EXPECT_EQ(f.table->fieldID2columnID(field), -1) << field;
        for (const auto& header : c.headers)
            EXPECT_EQ(f.table->columnHeader(f.table->fieldID2columnID(header.first)), header.second) << header.first;
    }
}

TEST(DataTableColumns, ColumnsCountFromZeroInFieldSetOrderAndMapBothWays)
{
    STTable f;
    EXPECT_EQ(f.table->getMetaID(), 971);
    EXPECT_EQ(f.table->getTradeType(), gqservice::KvTraderStock);
    EXPECT_EQ(f.table->fieldID2columnID(97100), 0);
    EXPECT_EQ(f.table->fieldID2columnID(97101), 1);
    EXPECT_EQ(f.table->columnID2fieldID(1), 97101);
    EXPECT_EQ(f.table->columnID2fieldID(-1), -1);
    EXPECT_EQ(f.table->columnID2fieldID(999), -1);
    EXPECT_EQ(headersOf(*f.table).front(), "编号");
    EXPECT_TRUE(f.table->isColBoldFont(f.table->fieldID2columnID(97104)));
    EXPECT_FALSE(f.table->isColBoldFont(0));
    EXPECT_TRUE(f.table->columnFilterable(0));

    // An extra column for a field that has one already: a new column, the old mapping.
    const int extra = f.table->addExtraColumn(97101, "再启用", true);
    EXPECT_EQ(extra, f.table->columnCount() - 1);
    EXPECT_EQ(f.table->fieldID2columnID(97101), 1);
    EXPECT_EQ(f.table->columnHeader(extra), "再启用");
    EXPECT_TRUE(f.table->isColBoldFont(extra));
    EXPECT_FALSE(f.table->columnFilterable(extra));
    // 50402 has no column before this, so here the new column does take over the mapping, unlike
    // the second column for 97101.
    const int fresh = f.table->addExtraColumn(50402, "账户名", false);
    EXPECT_EQ(f.table->fieldID2columnID(50402), fresh);
}

TEST(DataTableColumns, ASwitchOfTraderTypeRebuildsColumnsKeepsRecordsAndDropsColumnFilters)
{
    STTable f(543);
    const DataPtr detail = accountDetail("A1", gqservice::KvBrokerStock);
    detail->setData(54302, 1000.0);
    ASSERT_EQ(f.table->updateData(detail, true), 0);
    QSet<QString> texts{"no such"};
    // No record shows this text, so the only row goes while the record stays in the store. The
    // switch below thus starts with a stored record, no row and an active filter.
    f.table->onFilterTrigger(f.table->fieldID2columnID(54302), QY::FilterEqual, texts);
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.table->dataSize(), 1);

    f.table->setTradeType(gqservice::KvTraderFuture);
    // A column filter is given by column id, and the ids can mean other fields once the columns
    // are rebuilt. Keeping the filter could let it act on the wrong column, and would leave the
    // row hidden here.
    EXPECT_TRUE(f.table->columnFilters().isEmpty());
    EXPECT_GE(f.table->fieldID2columnID(710202), 0);
    EXPECT_EQ(f.table->dataSize(), 1);
    f.table->refreshDatas();
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.text(detail, 54302), "1000.00");
    // The same type again still rebuilds; a shown record gets a row again.
    f.table->setTradeType(gqservice::KvTraderFuture);
    EXPECT_GE(f.table->fieldID2columnID(710202), 0);
    // A rebuild leaves the record stored but without a row. Until refreshDatas runs, its key gives
    // -1, so callers must refresh before they ask for rows again.
    EXPECT_EQ(f.table->keyToRowID(detail->getKey()), -1);
    f.table->refreshDatas();
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.text(detail, 54302), "1000.00");
}

TEST(DataTableColumns, ALayoutNamesFieldsAndComesBackAfterTheColumnsMoved)
{
    STTable f(543, gqservice::KvTraderFuture);
    f.table->setColumnWidth(f.table->fieldID2columnID(54310), 140);
    f.table->sortByColumn(f.table->fieldID2columnID(54302), 1);
    const QY::CBaseTableSettingParam saved = f.table->getTableSetting();
    bool named = false;
    for (const QY::CBaseTableColumnSetting& entry : saved.m_columns[0]) {
        if (entry.m_iColumn == 54310) {
            named = true;
            EXPECT_EQ(entry.m_qsHeader, "可用资金");
        }
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(saved.m_frame[0].m_iSortColumn, 54302);

    // Stock columns: 54310 moves, the futures funds go, 54319 and 54330 go.
    f.table->setTradeType(gqservice::KvTraderStock);
    // Each saved field id is turned into the column it has now. Saved fields that stock lacks are
    // passed over, and the count further down shows that no column was lost or doubled on the way.
    f.table->setTableSetting(saved);
    EXPECT_EQ(f.table->columnWidth(f.table->fieldID2columnID(54310)), 140);
    EXPECT_EQ(f.table->sortColumn(), f.table->fieldID2columnID(54302));
    EXPECT_EQ(f.table->sortOrder(), 1);
    EXPECT_EQ(f.table->columnCount(), f.table->getTableSetting().m_columns[0].size());

    f.table->setTableMinSize(saved);
}

TEST(DataTableColumns, ColumnsWithoutAFieldKeepTheirPlaceInALayout)
{
    STTable f(543, gqservice::KvTraderFuture);
    const int note = f.table->addColumn();
    const int fee = f.table->addColumn();
    f.table->setColumnHeader(note, "备注");
    f.table->setColumnHeader(fee, "费用");
    const int funds = f.table->fieldID2columnID(54310);
    const int balance = f.table->fieldID2columnID(54302);
    ASSERT_EQ(f.table->columnID2fieldID(note), -1);
    // The four columns are taken out and put back in front, so that columns with and without a
    // field alternate. A layout that kept only the fields, or put the others at the end, would
    // fail to restore this order.
    QList<int> order = f.table->columnOrder();
    order.removeAll(note);
    order.removeAll(fee);
    order.removeAll(funds);
    order.removeAll(balance);
    order = QList<int>{note, funds, fee, balance} + order;
    f.table->setColumnOrder(order);
    f.table->setColumnWidth(note, 70);
    f.table->setColumnWidth(fee, 90);
    f.table->sortByColumn(fee, 1);

    const QY::CBaseTableSettingParam saved = f.table->getTableSetting();
    const QList<QY::CBaseTableColumnSetting>& entries = saved.m_columns[QY::CBaseTableSettingParam::PartCurrent];
    ASSERT_GE(entries.size(), 4);
    // m_iColumn holds the field id where the column has a field and the column id where it has
    // none. The two do not collide here, as column ids count from zero and the field ids run to
    // five digits or more.
    EXPECT_EQ(entries[0].m_iColumn, note) << "a column without a field by its id";
    EXPECT_EQ(entries[1].m_iColumn, 54310) << "a field's column by the field id";
    EXPECT_EQ(entries[2].m_iColumn, fee);
    EXPECT_EQ(saved.m_frame[0].m_iSortColumn, fee);

    // Scrambled, then restored: both added columns come back, each once.
    QList<int> reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    f.table->setColumnOrder(reversed);
    f.table->setColumnWidth(note, 30);
    f.table->setColumnWidth(fee, 30);
    f.table->sortByColumn(balance, 0);
    f.table->setTableSetting(saved);
    EXPECT_EQ(f.table->columnOrder(), order);
    EXPECT_EQ(f.table->columnWidth(note), 70);
    EXPECT_EQ(f.table->columnWidth(fee), 90);
    EXPECT_EQ(f.table->sortColumn(), fee);
    EXPECT_EQ(f.table->sortOrder(), 1);

    // A layout naming a column twice, or a column the table lacks, places
    // every column once.
    QY::CBaseTableSettingParam doubled = saved;
    // A reference into doubled, so the appended entries become part of it. They repeat a column by
    // its field id, repeat one by its column id and name an id 5 past the end.
    QList<QY::CBaseTableColumnSetting>& list = doubled.m_columns[QY::CBaseTableSettingParam::PartCurrent];
    list.append(QY::CBaseTableColumnSetting(54310, 0, 0, 55, QString()));
    list.append(QY::CBaseTableColumnSetting(note, 0, 0, 55, QString()));
    list.append(QY::CBaseTableColumnSetting(f.table->columnCount() + 5, 0, 0, 55, QString()));
    f.table->setTableSetting(doubled);
    EXPECT_EQ(f.table->getTableSetting().m_columns[0].size(), f.table->columnCount());
    // The order stays as saved, so the first mention of a column decides its place and the later
    // ones do not move it to the end.
    EXPECT_EQ(f.table->columnOrder(), order);

    // Minimum widths reach an added column by its id.
    QY::CBaseTableSettingParam minimum;
    minimum.m_columns[0] = {QY::CBaseTableColumnSetting(note, 0, 0, 120, QString())};
    f.table->setTableMinSize(minimum);
    // The width is put below the minimum of 120 on purpose: adjustColumnWidth is the step that has
    // to raise it again.
    f.table->setColumnWidth(note, 20);
    f.table->adjustColumnWidth();
    EXPECT_GE(f.table->columnWidth(note), 120);
}

// ---------------------------------------------------------------------------
// Records and rows

TEST(DataTableRecords, KeysReplaceTheirRowAndRemovalFollowsTheKey)
{
    STTable f;
    DataPtr a = testRecord("a");
    a->setData(97102, 5);
    const int row = f.table->updateData(a, true);
    ASSERT_GE(row, 0);
    EXPECT_EQ(f.text(row, 97102), "5");
    EXPECT_EQ(f.table->keyToRowID("a"), row);
    EXPECT_EQ(f.table->getData(row), a);

    DataPtr a2 = testRecord("a");
    a2->setData(97102, 6);
    // The same key returns the same row id and the row count stays at 1. The record itself is
    // exchanged, not merged: getDataByKey hands out a2 from now on.
    EXPECT_EQ(f.table->updateData(a2, true), row);
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.text(row, 97102), "6");
    EXPECT_EQ(f.table->getDataByKey("a"), a2);

    // Null records, unknown keys and unknown row ids are answered with -1 or a null record and
    // leave the stored record alone, as the removal after them shows.
    EXPECT_EQ(f.table->updateData(DataPtr(), true), -1);
    EXPECT_EQ(f.table->getData(99), DataPtr());
    EXPECT_EQ(f.table->removeDataByKey("nothing"), -1);
    EXPECT_EQ(f.table->removeDataByID(99), -1);
    EXPECT_EQ(f.table->removeData(DataPtr()), -1);

    EXPECT_EQ(f.table->removeData(a2), row);
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.table->dataSize(), 0);
    EXPECT_EQ(f.table->keyToRowID("a"), -1);
}

TEST(DataTableRecords, ABatchAddsNewKeysOnceAndRefreshesKnownOnes)
{
    STTable f;
    DataPtr known = testRecord("k");
    known->setData(97102, 1);
    const int knownRow = f.table->updateData(known, true);

    DataPtr first = testRecord("n1");
    DataPtr twice = testRecord("n2");
    twice->setData(97102, 2);
    DataPtr twiceLater = testRecord("n2");
    twiceLater->setData(97102, 3);
    DataPtr knownAgain = testRecord("k");
    knownAgain->setData(97102, 9);
    // The result lists the new rows only, in the order their keys first appear: n1, then n2. The
    // null entry is skipped, k is refreshed in its old row, and the second n2 replaces the first
    // one's record in the same row. Five entries thus give two new ids and three rows in all.
    const QVector<int> rows = f.table->updateDatas({first, twice, DataPtr(), knownAgain, twiceLater});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(f.table->keyToRowID("n1"), rows[0]);
    EXPECT_EQ(f.table->keyToRowID("n2"), rows[1]);
    EXPECT_EQ(f.text(rows[1], 97102), "3");
    EXPECT_EQ(f.table->getData(rows[1]), twiceLater);
    EXPECT_EQ(f.text(knownRow, 97102), "9");
    EXPECT_EQ(f.table->rowCount(), 3);
    // A batch of known keys adds no row, so an empty result means nothing new and not a failure.
    EXPECT_TRUE(f.table->updateDatas({knownAgain}).isEmpty());

    // Each row can be removed; none is orphaned.
    for (const int row : rows)
        EXPECT_GE(f.table->removeDataByID(row), 0);
    EXPECT_EQ(f.table->rowCount(), 1);
}

TEST(DataTableRecords, ARecordFailingTheFiltersIsStoredWithoutARow)
{
    STTable f;
    DataPtr shown = testRecord("shown");
    shown->setData(97102, 1);
    const int row = f.table->updateData(shown, true);
    QSet<QString> only{"1"};
    f.table->onFilterTrigger(f.table->fieldID2columnID(97102), QY::FilterEqual, only);

    DataPtr hidden = testRecord("hidden");
    hidden->setData(97102, 2);
    // -1 here means no row, not a refusal: the record is in the store and can be found by its key.
    EXPECT_EQ(f.table->updateData(hidden, true), -1);
    EXPECT_EQ(f.table->dataSize(), 2);
    EXPECT_EQ(f.table->getDataByKey("hidden"), hidden);
    // Removal works on rows. A record that the filter hides has none, so it gets -1 and stays in
    // the store.
    EXPECT_EQ(f.table->removeDataByKey("hidden"), -1);
    EXPECT_EQ(f.table->dataSize(), 2);

    // A shown record that no longer passes keeps its older cells.
    DataPtr changed = testRecord("shown");
    changed->setData(97102, 7);
    // The new value 7 fails the filter for "1", so the refresh returns -1 and writes no cell. The
    // row itself is not taken away, and it goes on showing the 1.
    EXPECT_EQ(f.table->refreshData(changed, true), -1);
    EXPECT_EQ(f.text(f.table->keyToRowID("shown"), 97102), "1");
    Q_UNUSED(row)

    // Removing the last row keeps the hidden record and the bold marks.
    DataPtr last = testRecord("last");
    last->setData(97102, 1);
    f.table->updateData(last, true);
    EXPECT_GE(f.table->removeDataByKey("last"), 0);
    EXPECT_GE(f.table->removeDataByKey("shown"), 0);
    EXPECT_EQ(f.table->rowCount(), 0);
    // Taking away the last row must not be treated as a clear, which would drop the hidden record
    // and the bold marks with it.
    EXPECT_EQ(f.table->dataSize(), 1);
    EXPECT_TRUE(f.table->isColBoldFont(f.table->fieldID2columnID(97104)));

    // Dropping the filter brings the hidden one back.
    QSet<QString> none;
    // An empty set of texts removes the filter from the column; it does not mean that nothing
    // passes.
    f.table->onFilterTrigger(f.table->fieldID2columnID(97102), QY::FilterEqual, none);
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_GE(f.table->keyToRowID("hidden"), 0);
}

TEST(DataTableRecords, OneFieldFillsOnlyItsCellAndClearKeepsTheColumns)
{
    STTable f;
    DataPtr record = testRecord("f");
    record->setData(97102, 4);
    record->setData(97101, true);
    // The record holds true for 97101 as well, yet that cell stays blank, since only the named
    // field is written.
    const int row = f.table->updateDataField(record, 97102, true);
    ASSERT_GE(row, 0);
    EXPECT_EQ(f.text(row, 97102), "4");
    EXPECT_EQ(f.text(row, 97101), "");
    EXPECT_EQ(f.table->updateDataField(DataPtr(), 97102, true), -1);

    const int columns = f.table->columnCount();
    f.table->clear();
    EXPECT_EQ(f.table->dataSize(), 0);
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.table->columnCount(), columns);
    // clear drops the bold marks although it keeps the columns, unlike the removal of the last
    // row, which leaves the marks in place.
    EXPECT_FALSE(f.table->isColBoldFont(f.table->fieldID2columnID(97104)));
}

// ---------------------------------------------------------------------------
// What each field shows

TEST(DataTableDisplay, FieldsShowByTypeAndProperty)
{
    // The int times below are shown in local time, so the zone is fixed before a text is made.
    // Second 1 then reads 00:00:01 wherever the test runs.
    qputenv("TZ", "UTC");
    struct STCase {
        const char* what;
        int field;
        std::function<void(gqservice::IData&)> fill;
        QString text;
    };
    // The text follows the field's type and properties, not the raw value. "93000" is filled up to
    // six digits, 093000, before the colons go in; "9:30" already has one and is left alone.
    // "a|b|c" keeps its first two parts, and -3 is raised to 0.
    const STCase cases[] = {
        {"a bool", 97101, [](gqservice::IData& r) { r.setData(97101, true); }, "是"},
        {"an int time 0 is empty", 97105, [](gqservice::IData& r) { r.setData(97105, 0); }, ""},
        {"an int time 1", 97105, [](gqservice::IData& r) { r.setData(97105, 1); }, "1970年01月01日 00:00:01"},
        {"a six-digit time gets colons", 97106, [](gqservice::IData& r) { r.setData(97106, "93000"); }, "09:30:00"},
        {"a time with colons stays", 97106, [](gqservice::IData& r) { r.setData(97106, "9:30"); }, "9:30"},
        {"two bar parts", 97107, [](gqservice::IData& r) { r.setData(97107, "a|b|c"); }, "a|b"},
        {"no bar", 97107, [](gqservice::IData& r) { r.setData(97107, "abc"); }, "abc"},
        {"a negative clamped int", 97109, [](gqservice::IData& r) { r.setData(97109, -3); }, "0"},
        {"an enumeration", 97108, [](gqservice::IData& r) { r.setData(97108, 49); }, "卖出"},
        {"a double", 97104, [](gqservice::IData& r) { r.setData(97104, 1.5); }, "1.50"},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        STTable f;
        DataPtr record = testRecord("r");
        c.fill(*record);
        const int row = f.table->updateData(record, true);
        EXPECT_EQ(f.text(row, c.field), c.text);
    }
}

TEST(DataTableDisplay, ColoursAlignmentsAndNestedRecords)
{
    STTable f;
    DataPtr record = testRecord("r");
    record->setData(97104, -2.0);
    record->setData(97108, 48);
    auto account = accountOf("ACC", gqservice::KvBrokerStock);
    account->setData(50409, "12.5#x");
    record->setData(97110, DataPtr(account));
    const int row = f.table->updateData(record, true);
    const int price = f.table->fieldID2columnID(97104);
    const int side = f.table->fieldID2columnID(97108);
    // The two colours come from different rules: the price of -2.00 is coloured by its sign, the
    // side by its enumeration value, where 48 counts as rising and 50 further down gets the
    // default colour.
    EXPECT_EQ(f.table->itemTextColorKey(row, price), "clr_global_fall");
    EXPECT_EQ(f.table->itemTextColorKey(row, side), "clr_global_rise");
    EXPECT_EQ(f.table->itemTextAlignmentOf(row, price), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(f.table->itemTextAlignmentOf(row, 0), int(Qt::AlignLeft | Qt::AlignVCenter));

    record->setData(97108, 50);
    // The table shares the record, so setting 97108 on it changes the stored data at once. The
    // refresh is what brings the cell's colour in line.
    f.table->refreshData(record, true);
    EXPECT_EQ(f.table->itemTextColorKey(row, side), "clr_text_default");

    // A nested record's field lands in its own column; "#" gives the sort value.
    f.table->addExtraColumn(50409, "标签", false);
    // The column was added after the row had been filled, so the record is passed again to give
    // the new cell its text. The value comes from the account nested in 97110, as the record has
    // no field 50409 of its own.
    f.table->refreshData(record, true);
    EXPECT_EQ(f.text(row, 50409), "12.5#x");
    EXPECT_DOUBLE_EQ(f.table->itemDouble(row, f.table->fieldID2columnID(50409)), 12.5);
}

TEST(DataTableDisplay, VisibilityByAccountKindAndByMarket)
{
    struct STCase {
        const char* what;
        gqservice::EKvTraderType type;
        int broker;
        std::string market;
        int field;
        QString text;
    };
    const STCase cases[] = {
        {"connect account asks the connect line", gqservice::KvTraderBasket, gqservice::KvBrokerHGT, "", 97111, "港"},
        {"stock account asks the stock line", gqservice::KvTraderBasket, gqservice::KvBrokerStock, "", 97111, "-"},
        {"credit account: stock or credit", gqservice::KvTraderBasket, gqservice::KvBrokerCredit, "", 97112, "信"},
        {"another line ignores the account", gqservice::KvTraderHGT, gqservice::KvBrokerStock, "", 97111, "港"},
        {"a field the line does not see has no text", gqservice::KvTraderStock, gqservice::KvBrokerHGT, "", 97111, ""},
        {"a stock market asks line 1", gqservice::KvTraderLine10000, gqservice::KvBrokerStock, "SH", 97114, "股"},
        {"another market asks line 2", gqservice::KvTraderLine10000, gqservice::KvBrokerStock, "CF", 97114, "-"},
        {"an empty market asks line 2", gqservice::KvTraderLine10000, gqservice::KvBrokerStock, "", 97114, "-"},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        STTable f(971, c.type);
        DataPtr record = testRecord("v");
        record->setData(97110, DataPtr(accountOf("ACC", c.broker)));
        record->setData(97111, "港");
        record->setData(97112, "信");
        record->setData(97113, c.market);
        record->setData(97114, "股");
        const int row = f.table->updateData(record, true);
        EXPECT_EQ(f.text(row, c.field), c.text);
    }
}

TEST(DataTableDisplay, AccountAmountsByLineAndCurrency)
{
    using Money = std::function<double(double, gqservice::EMoneyRate, gqservice::EMoneyType)>;
    // Expected amounts go through the service's own conversion for account H1, so the test depends
    // on the choice of rate and currency and not on a rate's current value.
    const Money convert = [](double amount, gqservice::EMoneyRate rate, gqservice::EMoneyType type) {
        return gqservice::getMoneyByExchangeRate(amount, "H1", rate, type, false, "HGT");
    };
    auto money = [](double value) { return QY::formatDoubleNumber(value, WN::getUserConfig()->getPrecisionFormatFlag(), 0); };

    {
        SCOPED_TRACE("connect line in Hong Kong dollars");
        STTable f(543, gqservice::KvTraderHGT);
        // Set before the record goes in, because the currency decides how the amounts are
        // converted. The destructor returns it to yuan for the next fixture.
        WN::getUserConfig()->m_iDisplayCurrency.store('2');
        DataPtr detail = accountDetail("H1", gqservice::KvBrokerHGT);
        detail->setData(54304, 100.0);
        detail->setData(54311, 5.0);
        // 54336 takes the place of 54311 while it holds a value: 12 is shown as it is and the 5 is
        // ignored. Once 54336 is DBL_MAX, the marker for no value, the 5 is shown, converted at
        // the buying rate.
        detail->setData(54336, 12.0);
        detail->setData(54309, DBL_MAX);
        f.table->updateData(detail, true);
        EXPECT_EQ(f.text(detail, 54304), money(convert(100.0, gqservice::KvMoneyRateBuy, gqservice::KvMoneyHkd)));
        EXPECT_EQ(f.text(detail, 54311), money(12.0));
        // A missing amount is not converted.
        EXPECT_EQ(f.text(detail, 54309), money(DBL_MAX));
        detail->setData(54336, DBL_MAX);
        f.table->refreshData(detail, true);
        EXPECT_EQ(f.text(detail, 54311), money(convert(5.0, gqservice::KvMoneyRateBuy, gqservice::KvMoneyHkd)));
    }
    {
        SCOPED_TRACE("connect line in yuan: only the Hong Kong funds convert");
        STTable f(543, gqservice::KvTraderHGT);
        DataPtr detail = accountDetail("H1", gqservice::KvBrokerHGT);
        // Without a switch of currency the line shows yuan. 54304 stays at 100, and only 54330 is
        // converted, at the settlement rate and not the buying rate used above.
        detail->setData(54304, 100.0);
        detail->setData(54330, 100.0);
        f.table->updateData(detail, true);
        EXPECT_EQ(f.text(detail, 54304), money(100.0));
        EXPECT_EQ(f.text(detail, 54330), money(convert(100.0, gqservice::KvMoneyRateSettle, gqservice::KvMoneyCny)));
    }
    {
        SCOPED_TRACE("basket line: a connect account hides its totals, an option account shows its option value");
        STTable f(543, gqservice::KvTraderBasket);
        // The line has no Hong Kong funds column of its own.
        f.table->addExtraColumn(54330, "港股可用资金", false);
        // Both amounts are set to 100, and neither is shown: on the basket line the connect
        // account's 54302 becomes a dash and its 54330 reads 0.
        DataPtr connect = accountDetail("H1", gqservice::KvBrokerHGT);
        connect->setData(54302, 100.0);
        connect->setData(54330, 100.0);
        DataPtr option = accountDetail("O1", gqservice::KvBrokerStockOption);
        // 54306 holds 1, but for an option account its column shows 54354, rounded to four
        // decimals: 2.12346 gives 2.1235.
        option->setData(54306, 1.0);
        option->setData(54354, 2.12346);
        f.table->updateDatas({connect, option});
        EXPECT_EQ(f.text(connect, 54302), "-");
        EXPECT_EQ(f.text(connect, 54330), money(0.0));
        EXPECT_EQ(f.text(option, 54306), "2.1235");
    }
    {
        SCOPED_TRACE("interbank account: no available funds");
        STTable f(543, gqservice::KvTraderFuture);
        DataPtr bank = accountDetail("B1", gqservice::KvBrokerInterbank);
        // A set amount shows that the blank comes from the account's kind and not from a missing
        // value.
        bank->setData(54310, 100.0);
        f.table->updateData(bank, true);
        EXPECT_EQ(f.text(bank, 54310), "");
    }
}

TEST(DataTableDisplay, PriceRecordsShowMarketsTimesCoinsAndTags)
{
    qputenv("TZ", "UTC");
    STTable f(548);
    DataPtr gem = priceRecord("SZ", "300750", "宁德时代");
    // Seconds since midnight: 9 x 3600 + 30 x 60 = 34200. The value is written to 54872, but the
    // column of 54826 is the one that shows it, as 09:30:00.
    gem->setData(54872, 3600 * 9 + 60 * 30);
    gem->setData(54806, 190.0);
    gem->setData(54807, 186.5);
    const int row = f.table->updateData(gem, true);
    EXPECT_EQ(f.text(row, 54826), "09:30:00");
    EXPECT_EQ(f.text(row, 54803), QString::fromStdString(WN::kvMarketIdToString("SZ", nullptr)));
    EXPECT_EQ(f.table->itemTagImage(row, f.table->fieldID2columnID(54805)), "img_code_gem_icon");
    EXPECT_EQ(f.table->itemTextColorKey(row, f.table->fieldID2columnID(54806)), "clr_global_rise");

    DataPtr star = priceRecord("SH", "688981", "中芯国际");
    const int starRow = f.table->updateData(star, true);
    EXPECT_EQ(f.table->itemTagImage(starRow, f.table->fieldID2columnID(54805)), "img_code_kcb_icon");
    DataPtr bond = priceRecord("SH", "137801", "22招证G1");
    const int bondRow = f.table->updateData(bond, true);
    EXPECT_EQ(f.table->itemTagImage(bondRow, f.table->fieldID2columnID(54805)), "img_bond_qualified_investor_icon");

    // Another line shows no tag.
    STTable futures(548, gqservice::KvTraderFuture);
    // The same record goes into a second table, so only the trader type can account for the
    // missing tag.
    const int other = futures.table->updateData(gem, true);
    EXPECT_EQ(futures.table->itemTagImage(other, futures.table->fieldID2columnID(54805)), "");

    // The national equities line tags the code by layer.
    STTable neeq(548, gqservice::KvTraderNeeq);
    const int layered = neeq.table->updateData(priceRecord("NQ", "430017", "星昊医药"), true);
    // On this line the tag belongs to the code column, 54804, and not to the name column, 54805,
    // that carries it on the stock line.
    EXPECT_EQ(neeq.table->itemTagImage(layered, neeq.table->fieldID2columnID(54804)), "img_neeq_innovate_icon");
}

TEST(DataTableDisplay, ADelistingStockAndADigitalCoin)
{
    // Declared before the table so that the instruments are still there when the table is
    // destroyed. The records below name a market and a code; the marks, types and coin data that
    // choose the tags and decimals come from the instrument with the same market and code.
    const CInstrumentsScope instruments(R"({"instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "600001", "instrumentName": "退市样本", "priceTick": 0.01,
         "types": [1193]},
        {"kind": "stock", "market": "SH", "stockCode": "689009", "instrumentName": "九号公司", "priceTick": 0.01,
         "marks": ["techBoardCdr", "cdr"]},
        {"kind": "stock", "market": "SH", "stockCode": "600002", "instrumentName": "币样本", "priceTick": 0.01,
         "coinQuoteUnit": "USDT", "coinQuantityDecimals": 3}
    ]})");
    ASSERT_TRUE(instruments.loaded());
    STTable f(548);
    const int delisting = f.table->updateData(priceRecord("SH", "600001", "退市样本"), true);
    const int cdr = f.table->updateData(priceRecord("SH", "689009", "九号公司"), true);
    DataPtr coin = priceRecord("SH", "600002", "币样本");
    // Both fields get 12345, but only 54829 is taken as a coin quantity. With coinQuantityDecimals
    // of 3 it is divided by 1000 and shows 12.345; 54830 stays a whole number.
    coin->setData(54829, 12345);
    coin->setData(54830, 12345);
    const int coinRow = f.table->updateData(coin, true);
    const int name = f.table->fieldID2columnID(54805);
    EXPECT_EQ(f.table->itemTagImage(delisting, name), "img_code_delisting_finishing_icon");
    EXPECT_EQ(f.table->itemTagImage(cdr, name), "img_code_kcb_cdr_icon");
    EXPECT_EQ(f.text(coinRow, 54829), "12.345");
    EXPECT_EQ(f.text(coinRow, 54830), "12345");
}

TEST(DataTableDisplay, EnumerationsByStockWhenTheSwitchIsOn)
{
    STTable f(971, gqservice::KvTraderStockOption);
    DataPtr record = testRecord("e");
    record->setData(97115, 51);
    const int row = f.table->updateData(record, true);
    EXPECT_EQ(f.text(row, 97115), "平仓");
    // The record is refreshed after the switch is set, so that its text is made under the new
    // setting. Value 51 then has another name: 平今 in place of 平仓.
    WN::getConfig()->m_bEnumByStock.store(true);
    f.table->refreshData(record, true);
    EXPECT_EQ(f.text(row, 97115), "平今");
}

// ---------------------------------------------------------------------------
// Filters

TEST(DataTableFilters, ColumnFilterKinds)
{
    STTable f;
    DataPtr record = testRecord("xABy");
    record->setData(97104, 100.0);
    f.table->updateData(record, true);
    const int key = f.table->fieldID2columnID(97100);
    const int price = f.table->fieldID2columnID(97104);
    const int extra = f.table->addExtraColumn(88888, "额外", false);
    struct STCase {
        const char* what;
        int column;
        QY::EFilterType kind;
        QSet<QString> texts;
        bool passes;
    };
    // The filter compares against the text a cell shows, so 100 is found as "100.00" and not as
    // "100". A column that cannot be filtered passes whatever the texts are, and so does a set
    // without texts, while a set holding one empty entry matches nothing. A range is not resolved
    // here: "1~200" is not compared with 100 as numbers.
    const STCase cases[] = {
        {"contains ignores case", key, QY::FilterContain, {"ab"}, true},
        {"an empty entry never matches", key, QY::FilterContain, {""}, false},
        {"equal is exact", price, QY::FilterEqual, {"100"}, false},
        {"equal matches the display string", price, QY::FilterEqual, {"100.00"}, true},
        {"no texts pass", price, QY::FilterEqual, {}, true},
        {"a column that is not filterable passes", extra, QY::FilterEqual, {"zzz"}, true},
        {"a negative column passes", -1, QY::FilterEqual, {"zzz"}, true},
        {"a range is no text filter", price, QY::FilterRange, {"1~200"}, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.table->passFilterByCol(record, c.column, qMakePair(c.kind, c.texts)), c.passes);
    }
    // A null record fails even though the column is filterable; there is no text to compare.
    EXPECT_FALSE(f.table->passFilterByCol(DataPtr(), key, qMakePair(QY::FilterEqual, QSet<QString>{"a"})));
}

TEST(DataTableFilters, DisplayStringsReachNestedRecordsAndFallBackToTheCell)
{
    STTable f;
    DataPtr record = testRecord("d");
    auto account = accountOf("ACC", gqservice::KvBrokerStock);
    account->setData(gqservice::CAccountInfo::FieldAccountName, "张三");
    record->setData(97110, DataPtr(account));
    const int row = f.table->updateData(record, true);
    QString text;
    // The record has no name field of its own. The search goes down into the account held in 97110
    // and returns the text from there.
    EXPECT_TRUE(f.table->getDataByFieldID(record, gqservice::CAccountInfo::FieldAccountName, text));
    EXPECT_EQ(text, "张三");

    // A field no level holds: the text last written into its cell.
    const int extra = f.table->addExtraColumn(88888, "额外", false);
    text.clear();
    EXPECT_FALSE(f.table->getDataByFieldID(record, 88888, text));
    f.table->setItemText(row, extra, QStringLiteral("手写"), true);
    EXPECT_TRUE(f.table->getDataByFieldID(record, 88888, text));
    EXPECT_EQ(text, "手写");

    // A rebuild forgets the texts of the old rows.
    f.table->filterColumn();
    text.clear();
    // filterColumn builds the rows anew from the records. The text was written to the cell alone,
    // so no record can bring it back.
    EXPECT_FALSE(f.table->getDataByFieldID(record, 88888, text));
}

TEST(DataTableFilters, ThePopUpListsEveryStoredRecordsTextOnce)
{
    STTable f;
    for (const char* key : {"b", "a", "c"}) {
        DataPtr record = testRecord(key);
        record->setData(97102, key[0] == 'c' ? 2 : 1);
        f.table->updateData(record, true);
    }
    QSet<QString> one{"1"};
    // The filter on this same column hides c, whose quantity is 2. The list has to offer "2" all
    // the same, or the user could not choose it again.
    f.table->onFilterTrigger(f.table->fieldID2columnID(97102), QY::FilterEqual, one);
    EXPECT_EQ(f.table->rowCount(), 2);
    f.show();
    f.table->showFilterMenu(f.table->fieldID2columnID(97102), QRect(0, 0, 50, 20));
    QY::CBaseTableColumnFilterWidget* popup = f.table->filterWidget();
    ASSERT_TRUE(popup);
    QStringList listed;
    for (int i = 0; i < popup->valueList()->count(); ++i)
        listed << popup->valueList()->item(i)->text();
    EXPECT_TRUE(listed.contains("1"));
    EXPECT_TRUE(listed.contains("2"));
    EXPECT_EQ(listed.count("1"), 1);
}

TEST(DataTableFilters, ExternalFiltersRebuildAndOutliveNoTable)
{
    // Declared outside the inner block so that it outlives the table whose callback it holds.
    auto group = std::make_unique<QY::CRadioButtonGroup>();
    group->addButton("一", 1);
    group->addButton("二", 2);
    {
        STTable f;
        for (int i = 1; i <= 3; ++i) {
            DataPtr record = testRecord(std::to_string(i));
            record->setData(97102, i == 3 ? 2 : 1);
            f.table->updateData(record, true);
        }
        f.table->addRadioButtonGroup(3, group.get());
        f.table->addRadioButtonGroup(4, nullptr);
        // Checking a button calls back into the table, which rebuilds its rows through passFilter
        // with key 3 and the button's id. Id 2 leaves only record 3, id 1 leaves records 1 and 2.
        group->setCheckedByID(2);
        EXPECT_EQ(f.table->rowCount(), 1);
        EXPECT_GE(f.table->keyToRowID("3"), 0);
        group->setCheckedByID(1);
        EXPECT_EQ(f.table->rowCount(), 2);
    }
    // The table is gone; the group's callback does nothing.
    group->setCheckedByID(2);
    // Getting this far is the check: a callback that still reached for the deleted table would be
    // undefined behaviour.
    SUCCEED();
}

// ---------------------------------------------------------------------------
// Statistics

TEST(DataTableStatistics, SumsSkipMissingValues)
{
    STTable f;
    WN::getUserConfig()->setSegmentedFormat(true);
    // The middle row holds each type's largest value, which stands for a missing one. Adding it in
    // would overflow the int and swamp the doubles; left out, the sums are 3000, 12, 7.00 and
    // 2001.
    const struct {
        int quantity;
        long long total;
        double price;
        double value;
    } rows[] = {{1000, 5, 3.0, 1000.5}, {INT_MAX, LLONG_MAX, DBL_MAX, DBL_MAX}, {2000, 7, 4.0, 1000.5}};
    int i = 0;
    for (const auto& r : rows) {
        DataPtr record = testRecord(std::to_string(i++));
        record->setData(97102, r.quantity);
        record->setData(97103, r.total);
        record->setData(97104, r.price);
        record->setData(97116, r.value);
        f.table->updateData(record, true);
    }
    const auto fields = testRecord("x")->getFieldDes();
    f.table->updateStatData(fields);
    // Digit groups are switched on, yet the quantity's sum is written as 3000 without them; the
    // sum of 97116 does take them.
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97102)), "3000");
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97103)), "12");
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97104)), "7.00");
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97116)), QY::formatDoubleNumberSpace(2001.0, 2,
                                                                                               WN::getUserConfig()->getSegmentedFormatFlag()));
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97101)), "");
}

// ---------------------------------------------------------------------------
// In-place edit

namespace {

// Types a text into a cell's editor and confirms it with Enter.
void editCell(STTable& f, int row, int fieldId, const QString& text)
{
    // The editor is looked for only after the double click that opens it, among the viewport's
    // children. The window must be shown first, or the cell has no place on screen to click.
    doubleClick(f.viewport(), f.cell(row, fieldId).center());
    auto* editor = f.viewport()->findChild<QY::CLineEdit*>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    // Keys for ASCII; other texts arrive as an input method commits them.
    bool ascii = true;
    for (const QChar ch : text)
        ascii = ascii && ch.unicode() < 0x80;
    if (ascii)
        type(editor, text);
    else
        editor->insert(text);
    key(editor, Qt::Key_Return);
}

} // namespace

TEST(DataTableEdit, EditedTextsReachTheRecordOrLeaveItAsItWas)
{
    struct STCase {
        const char* what;
        int field;
        QString typed;
        std::function<bool(const gqservice::IData&)> check;
        QString shown;
    };
    // Each case starts from the values set in the loop, such as 1234 and 2.5. A text that does not
    // fit whole is refused: "12abc" does not become 12, and 99999999999, past the int maximum of
    // 2147483647, leaves 1234. Commas are accepted as digit groups. Of the bool texts, 0 and 否
    // clear the value, while 2 and yes leave it true.
    const STCase cases[] = {
        {"a number", 97102, "2345", [](const gqservice::IData& r) { return r.getInt(97102) == 2345; }, "2,345"},
        {"a grouped number", 97102, "3,456", [](const gqservice::IData& r) { return r.getInt(97102) == 3456; }, "3,456"},
        {"garbage in a number", 97102, "12abc", [](const gqservice::IData& r) { return r.getInt(97102) == 1234; }, "1,234"},
        {"a number past the int range", 97102, "99999999999", [](const gqservice::IData& r) { return r.getInt(97102) == 1234; }, "1,234"},
        {"a 64-bit number", 97103, "12,345,678,901", [](const gqservice::IData& r) { return r.getLong(97103) == 12345678901LL; }, "12,345,678,901"},
        {"a grouped double", 97104, "1,234.5", [](const gqservice::IData& r) { return r.getDouble(97104) == 1234.5; }, "1,234.50"},
        {"garbage in a double", 97104, "x", [](const gqservice::IData& r) { return r.getDouble(97104) == 2.5; }, "2.50"},
        {"bool 否", 97101, "否", [](const gqservice::IData& r) { return !r.getBool(97101); }, "否"},
        {"bool 0", 97101, "0", [](const gqservice::IData& r) { return !r.getBool(97101); }, "否"},
        {"bool 2 leaves it", 97101, "2", [](const gqservice::IData& r) { return r.getBool(97101); }, "是"},
        {"bool yes leaves it", 97101, "yes", [](const gqservice::IData& r) { return r.getBool(97101); }, "是"},
        {"a text", 97107, "新摘要", [](const gqservice::IData& r) { return r.getString(97107) == "新摘要"; }, "新摘要"},
        {"an enumeration is not written", 97108, "卖出", [](const gqservice::IData& r) { return r.getInt(97108) == 48; }, "买入"},
        {"a nested record's field", 50402, "李四",
         [](const gqservice::IData& r) { return r.getIData(97110)->getString(50402) == "李四"; }, "李四"},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        STTable f;
        WN::getUserConfig()->setSegmentedFormat(true);
        f.table->addExtraColumn(50402, "账户名", false);
        // The added column is made editable by hand; the edit then has to find its way into the
        // account nested in 97110, since 50402 is not a field of kind 971.
        f.table->setColumnEditable(f.table->fieldID2columnID(50402), true);
        DataPtr record = testRecord("e");
        record->setData(97101, true);
        record->setData(97102, 1234);
        record->setData(97103, 5LL);
        record->setData(97104, 2.5);
        record->setData(97107, "旧");
        record->setData(97108, 48);
        auto account = accountOf("ACC", gqservice::KvBrokerStock);
        account->setData(50402, "张三");
        record->setData(97110, DataPtr(account));
        const int row = f.table->updateData(record, true);
        f.show();
        editCell(f, row, c.field, c.typed);
        EXPECT_TRUE(c.check(*record));
        EXPECT_EQ(f.text(row, c.field), c.shown);
        // The edit climbs on to the host.
        EXPECT_EQ(f.host.count(EventCellEdited), 1);
    }
}

TEST(DataTableEdit, AnEditOfAColumnWithoutAFieldChangesNothing)
{
    STTable f;
    const int extra = f.table->addExtraColumn(88888, "额外", false);
    DataPtr record = testRecord("e");
    record->setData(97102, 3);
    const int row = f.table->updateData(record, true);
    QY::STCellEdit edit;
    edit.iRow = row;
    edit.iColumn = extra + 5;
    edit.strText = "9";
    // The event is handed over directly, with 7 as the table's own id, to bring in edits for
    // places that have no cell to click. Each of the three calls returns false, and the quantity
    // of 3 must survive them.
    EXPECT_FALSE(f.table->handleEvent(EventCellEdited, 7, row, edit.strText, &edit));
    EXPECT_FALSE(f.table->handleEvent(EventCellEdited, 7, row, edit.strText, nullptr));
    edit.iColumn = f.table->fieldID2columnID(97102);
    edit.iRow = row + 50;
    EXPECT_FALSE(f.table->handleEvent(EventCellEdited, 7, row, edit.strText, &edit));
    EXPECT_EQ(record->getInt(97102), 3);
}

// ---------------------------------------------------------------------------
// Cells written as they are read, and filter changes over kept texts

TEST(DataTableOnDemand, RowsScrolledIntoViewShowTheirRecords)
{
    STTable f;
    for (int i = 0; i < 300; ++i) {
        DataPtr record = testRecord(QString::asprintf("k%03d", i).toStdString());
        record->setData(97102, i);
        record->setData(97104, i + 0.5);
        record->setData(97113, "市场" + std::to_string(i));
        f.table->updateData(record, true);
    }
    f.show();
    QTableView* view = f.table->tableView();
    const int quantity = f.table->fieldID2columnID(97102);
    const int price = f.table->fieldID2columnID(97104);
    const int market = f.table->fieldID2columnID(97113);
    view->scrollToBottom();
    QApplication::processEvents();
    const int last = f.table->rowCount() - 1;
    ASSERT_EQ(last, 299);
    for (const int place : {last, last - 3}) {
        SCOPED_TRACE(place);
        // A place on screen is not a row id. The record behind the place is fetched first, and its
        // own quantity gives the texts that the cells have to show.
        const int row = f.table->rowID(place);
        const DataPtr record = f.table->getData(row);
        ASSERT_TRUE(record);
        const int i = record->getInt(97102);
        EXPECT_EQ(view->model()->index(place, quantity).data().toString(), QString::number(i));
        EXPECT_EQ(view->model()->index(place, price).data().toString(), QString::number(i + 0.5, 'f', 2));
        EXPECT_EQ(view->model()->index(place, market).data().toString(), QStringLiteral("市场%1").arg(i));
        EXPECT_EQ(view->model()->index(place, price).data(Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // A record changed out of sight shows its new values once asked, and
    // the rows sort by what their records hold.
    DataPtr changed = testRecord("k000");
    changed->setData(97102, 7000);
    changed->setData(97104, 0.25);
    // k000 is at the top while the view stands at the bottom, so its row is out of sight. Its old
    // price was 0.5 and the next one is 1.5; with 0.25 it has to come first in an ascending sort.
    f.table->updateData(changed, true);
    EXPECT_EQ(f.text(changed, 97102), "7000");
    f.table->sortByColumn(price, 0);
    EXPECT_EQ(f.table->getData(f.table->rowID(0)), changed);
    EXPECT_EQ(view->model()->index(0, price).data().toString(), "0.25");
}

TEST(DataTableOnDemand, AFilterChangeReadsEditedAndRefreshedValues)
{
    STTable f;
    const int market = f.table->fieldID2columnID(97113);
    for (const char* key : {"a", "b"}) {
        DataPtr record = testRecord(key);
        record->setData(97113, std::string("旧") + key);
        f.table->updateData(record, true);
    }
    QSet<QString> old{"旧"};
    f.table->onFilterTrigger(market, QY::FilterContain, old);
    ASSERT_EQ(f.table->rowCount(), 2);
    f.show();

    // An edit through the cell's editor.
    editCell(f, f.table->keyToRowID("a"), 97113, QStringLiteral("新甲"));
    EXPECT_EQ(f.table->getDataByKey("a")->getString(97113), "新甲");
    // The filter still asks for 旧, which a no longer holds after the edit, so applying it again
    // leaves only b.
    f.table->filterColumn();
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.table->keyToRowID("a"), -1);
    QSet<QString> fresh{"新"};
    f.table->onFilterTrigger(market, QY::FilterContain, fresh);
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.text(f.table->getDataByKey("a"), 97113), "新甲");

    // A record changed in place and refreshed, while the filter hides it.
    const DataPtr b = f.table->getDataByKey("b");
    b->setData(97113, std::string("新乙"));
    // b has no row at this point. Its new text passes the filter for 新, so the refresh gives it
    // one and returns the id, where a record that fails would get -1.
    const int row = f.table->refreshData(b, true);
    EXPECT_GE(row, 0);
    EXPECT_EQ(f.table->keyToRowID("b"), row);
    f.table->filterColumn();
    EXPECT_EQ(f.table->rowCount(), 2);
    EXPECT_EQ(f.text(b, 97113), "新乙");

    // A setting behind the texts changes between filter changes.
    DataPtr big = testRecord("c");
    big->setData(97116, 12345.0);
    // c has no market text, so the filter for 新 keeps it without a row until that filter is
    // emptied below.
    f.table->updateData(big, true);
    const int value = f.table->fieldID2columnID(97116);
    QSet<QString> grouped{QStringLiteral("12 345")};
    QSet<QString> plain{QStringLiteral("12345")};
    QSet<QString> nothing;
    f.table->onFilterTrigger(market, QY::FilterContain, nothing);
    f.table->onFilterTrigger(value, QY::FilterContain, plain);
    EXPECT_GE(f.table->keyToRowID("c"), 0);
    // Grouping turns the text from 12345.00 into one with a space, 12 345.00, though no record has
    // changed. The same filter as before now has to miss it, so texts read under the old setting
    // must not be used again.
    WN::getUserConfig()->setSegmentedFormat(true);
    f.table->onFilterTrigger(value, QY::FilterContain, plain);
    EXPECT_EQ(f.table->keyToRowID("c"), -1);
    f.table->onFilterTrigger(value, QY::FilterContain, grouped);
    EXPECT_GE(f.table->keyToRowID("c"), 0);
}

TEST(DataTableOnDemand, ARemovedRecordHiddenByAFilterComesBackWithItsTexts)
{
    STTable f;
    for (int i = 1; i <= 3; ++i) {
        DataPtr record = testRecord(std::to_string(i));
        record->setData(97102, i);
        record->setData(97104, i * 1.5);
        f.table->updateData(record, true);
    }
    const int quantity = f.table->fieldID2columnID(97102);
    QSet<QString> notTwo{"1", "3"};
    f.table->onFilterTrigger(quantity, QY::FilterEqual, notTwo);
    ASSERT_EQ(f.table->rowCount(), 2);
    // Record 2 is hidden and has no row, so this removes nothing. Record 3 is shown and does go,
    // which leaves 1 and 2 to come back.
    EXPECT_EQ(f.table->removeDataByKey("2"), -1);
    EXPECT_GE(f.table->removeDataByKey("3"), 0);
    QSet<QString> none;
    f.table->onFilterTrigger(quantity, QY::FilterEqual, none);
    ASSERT_EQ(f.table->rowCount(), 2);
    const int row = f.table->keyToRowID("2");
    ASSERT_GE(row, 0);
    EXPECT_EQ(f.text(row, 97102), "2");
    EXPECT_EQ(f.text(row, 97104), "3.00");
    EXPECT_EQ(f.table->keyToRowID("3"), -1);
    // Unsorted rows come back in key order.
    EXPECT_EQ(f.table->getData(f.table->rowID(0))->getString(97100), "1");
    EXPECT_EQ(f.table->getData(f.table->rowID(1))->getString(97100), "2");
}

TEST(DataTableOnDemand, KeptFilterTextsFollowTheirRecordsWhenKeysComeAndGo)
{
    STTable f;
    const int column = f.table->fieldID2columnID(97113);
    const auto put = [&](const std::string& key, const QString& text) {
        DataPtr record = testRecord(key);
        record->setData(97113, text.toStdString());
        f.table->updateData(record, true);
    };
    put("b", "TB-b");
    put("d", "td");
    put("f", "tf");
    put("h", QStringLiteral("长长长长长长长长长长长长长h"));
    // Every text is read and kept once.
    QSet<QString> all{"t", QStringLiteral("长")};
    // A record passes if one of the texts is found in it. "t" also finds TB-b, since case is
    // ignored, so all four stay.
    f.table->onFilterTrigger(column, QY::FilterContain, all);
    ASSERT_EQ(f.table->rowCount(), 4);
    // New keys before and between the kept ones, and a shown one removed.
    for (const char* key : {"a", "c", "e", "g"})
        put(key, QString("x") + key);
    // d was the second of b, d, f, h. After the new keys and this removal the order is a, b, c, e,
    // f, g, h, so f moves from third to fifth. Texts kept by place alone would now belong to other
    // records.
    EXPECT_GE(f.table->removeDataByKey("d"), 0);

    struct STCase {
        const char* what;
        QSet<QString> texts;
        QY::EFilterType kind;
        std::set<std::string> keys;
    };
    const STCase cases[] = {
        {"a kept text, ignoring case", {"tb"}, QY::FilterContain, {"b"}},
        {"a kept text after new keys before it", {"tf"}, QY::FilterContain, {"f"}},
        {"a long kept text", {QStringLiteral("长h")}, QY::FilterContain, {"h"}},
        {"a new key's text", {"xc"}, QY::FilterContain, {"c"}},
        {"a removed key's text matches nothing", {"td"}, QY::FilterContain, {}},
        {"equal on kept and new texts", {"tf", "xg", "td"}, QY::FilterEqual, {"f", "g"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        QSet<QString> texts = c.texts;
        f.table->onFilterTrigger(column, c.kind, texts);
        std::set<std::string> shown;
        for (int i = 0; i < f.table->rowCount(); ++i)
            shown.insert(f.table->getData(f.table->rowID(i))->getString(97100));
        EXPECT_EQ(shown, c.keys);
    }
}

TEST(DataTableOnDemand, StatisticsUnderAFilterSumTheShownRows)
{
    STTable f;
    const int values[] = {100, 20, 3};
    for (int i = 0; i < 3; ++i) {
        DataPtr record = testRecord(std::to_string(i));
        record->setData(97102, values[i]);
        record->setData(97104, values[i] / 10.0);
        record->setData(97113, i == 1 ? "深圳" : "上海");
        f.table->updateData(record, true);
    }
    const auto fields = testRecord("x")->getFieldDes();
    f.table->updateStatData(fields);
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97102)), "123");
    QSet<QString> shanghai{"上海"};
    f.table->onFilterTrigger(f.table->fieldID2columnID(97113), QY::FilterEqual, shanghai);
    // The sums are asked for again after the filter has changed the rows. The second row, 20 and
    // 2.0, is out, which leaves 100 + 3 and 10.0 + 0.3.
    f.table->updateStatData(fields);
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97102)), "103");
    EXPECT_EQ(f.table->statText(f.table->fieldID2columnID(97104)), "10.30");
}
