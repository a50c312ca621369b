/*
 * Checks the text that the statistics row of record table models shows for a column, depending on
 * field type, properties, precision, user settings and extra cells. The tests build records, wrap
 * them as rows of a model, add them and then ask the model for the text of a column, so the
 * expected strings cover both summing and formatting. Schema types live in the TypeManager
 * instance and display settings in the user configuration, both reached through global accessors
 * rather than passed in. A test therefore sets the precision or volume setting it depends on
 * before it reads the text.
 */
#include "RecordModelTestSupport.h"

#include "recordtables/HpfAlgoPerformModel.h"

#include "basewidget/HpfTableStatModel.h"
#include "dynamicrecord/DynamicData.h"

#include <boost/make_shared.hpp>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

using namespace wntest;

namespace {

// Kind 997: one statistics column of each kind the statistics row tells
// apart; kinds 20305 and 20306 hold the algorithm-performance fields that
// show the table's value.
const char* kStatsSchema = R"({
  "kinds": [
    {"kind": 997, "key": [99790], "fields": [
      {"id": 99701, "type": "int64", "name": "份额", "properties": [1]},
      {"id": 99702, "type": "int64", "name": "净份额", "properties": [1, 7]},
      {"id": 99703, "type": "int", "name": "笔数", "properties": [1]},
      {"id": 99704, "type": "double", "precision": 2, "name": "盈亏", "properties": [1, 7]},
      {"id": 99705, "type": "double", "precision": 2, "name": "金额", "properties": [1, 10]},
      {"id": 99706, "type": "double", "precision": 0, "name": "时间", "properties": [1, 5]},
      {"id": 99707, "type": "double", "precision": 3, "name": "费用", "properties": [1]},
      {"id": 99708, "type": "text", "name": "备注", "properties": [1]},
      {"id": 99790, "type": "text", "name": "编号"}
    ]},
    {"kind": 20305, "key": [2030590], "fields": [
      {"id": 2030512, "type": "double", "precision": 2, "name": "完成度", "properties": [1, 7]},
      {"id": 2030501, "type": "double", "precision": 2, "name": "成交金额", "properties": [1, 10]},
      {"id": 2030502, "type": "int64", "name": "成交数量", "properties": [1, 7]},
      {"id": 2030590, "type": "text", "name": "编号"}
    ]},
    {"kind": 20306, "key": [2030690], "fields": [
      {"id": 2030610, "type": "double", "precision": 3, "name": "滑点", "properties": [1]},
      {"id": 2030690, "type": "text", "name": "编号"}
    ]}
  ]
})";

// The fixture adds no data members; its helpers are static and the tests create their own models,
// so sums do not carry over from one test to the next.
class RecordModelStats : public CRecordModelTest
{
protected:
    void SetUp() override
    {
        CRecordModelTest::SetUp();
        // SetUp runs before every test, but a function-local static is initialized once per
        // process, so the schema is loaded on the first run and skipped afterwards.
        static const bool s_bLoaded = [] {
            gqservice::TypeManager::instance()->loadSchema(kStatsSchema, QStringLiteral("recordstats-test"));
            return true;
        }();
        (void)s_bLoaded;
    }

    // A record of the kind whose key field is key*100+90.
    static boost::shared_ptr<gqservice::IData> record(int kind, const std::string& key)
    {
        // The key field id follows from the kind: 997 gives 99790 and 20305 gives 2030590,
        // matching the key entries in kStatsSchema. A new kind in the schema has to keep this
        // numbering to work with the helper.
        auto data = boost::make_shared<gqservice::CDynamicData>(kind);
        data->setData(kind * 100 + 90, key);
        return data;
    }

    // Each inner list is one row of field id and value pairs; fields left out are not set. Keys
    // count up from "1" and restart with every call, so a second call on the same model would
    // reuse the keys of the first.
    template <class Model>
    static void addRecords(const boost::shared_ptr<Model>& model, int kind,
                           const std::vector<std::vector<std::pair<int, double>>>& rows)
    {
        int key = 0;
        for (const auto& values : rows) {
            auto data = record(kind, std::to_string(++key));
            for (const auto& value : values) {
                // Test values are all written as double, so the field's declared type picks the
                // setData overload. Everything that is not a double field, int included, is stored
                // as long long; a text field must not be listed here, as it would receive a
                // number.
                if (data->getFieldDes(value.first)->dataType() == gqservice::KV_DATA_DOUBLE)
                    data->setData(value.first, value.second);
                else
                    data->setData(value.first, static_cast<long long>(value.second));
            }
            model->addData(boost::make_shared<WN::CHpfData>(data, model->fieldColumnMap(), model));
        }
    }

    template <class Model>
    static std::string statText(const boost::shared_ptr<Model>& model, int fieldId)
    {
        return u8(model->getStatDispalyQString(model->getColumnIdByFileId(fieldId)));
    }
};

// The statistics row by column type and field properties.
TEST_F(RecordModelStats, TextsByTypeAndProperties)
{
    auto model = boost::make_shared<WN::CHpfDataModel>(997);
    const double kHalf = 4611686018427387904.0; // 2^62: two of them leave the 64-bit range
    // The sums are 2^63 for 99701, one more than the largest signed 64-bit value, then -5 for both
    // 99702 and 99703, -9.75 for 99704, 1234567.891 for 99705 and 0.75 for 99707. The equal sums
    // of 99702 and 99703 show that property 7, not the sign alone, turns the text into 0.
    addRecords(model, 997,
               {{{99701, kHalf}, {99702, -8}, {99703, 2}, {99704, -7.5}, {99705, 1234567.5}, {99706, 3600},
                 {99707, 1.25}},
                {{99701, kHalf}, {99702, 3}, {99703, -7}, {99704, -2.25}, {99705, 0.391}, {99706, 60},
                 {99707, -0.5}}});
    struct STCase {
        const char* what;
        int field;
        const char* text;
    };
    const std::vector<STCase> cases = {
        {"int64 sum beyond the 64-bit range", 99701, ""},
        {"negative int64 sum shows 0 with property 7", 99702, "0"},
        {"negative int sum", 99703, "-5"},
        {"negative double sum shows 0 with property 7", 99704, "0.00"},
        {"spaced double", 99705, "1 234 567.89"},
        {"time in seconds has no sum", 99706, ""},
        {"double with its precision", 99707, "0.750"},
        {"text column", 99708, ""},
    };
    for (const STCase& c : cases) {
        // The trace adds the case's description to a failure message, since all cases fail on the
        // same line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statText(model, c.field), c.text);
    }
    // A column the model does not have shows nothing.
    EXPECT_EQ(u8(model->getStatDispalyQString(model->columnCount() + 3)), "");
}

// A money field shows the user's precision; a volume column that shows lots
// is a double column of an int field, whose whole sum shows without
// decimals.
TEST_F(RecordModelStats, MoneyFieldsTakeTheUsersPrecisionAndVolumeSumsShowWhole)
{
    auto assets = boost::make_shared<WN::CHpfDataModel>(16347);
    const int money = assets->getColumnIdByFileId(1634718);
    // Summing is switched on before the record is added.
    assets->setColumnStatEnable(money, true, QY::HpfStatSum, -1, {});
    addRecords(assets, 16347, {{{1634718, 3.625}}});
    // The precision changes after the row is in, so the text has to follow the current setting:
    // 3.625 with four decimals is 3.6250.
    WN::getUserConfig()->setPrecisionFormatFlag(4);
    EXPECT_EQ(u8(assets->getStatDispalyQString(money)), "3.6250");

    struct STCase {
        const char* what;
        std::vector<int> volumes;
        bool bShares;
        const char* text;
    };
    // The expected texts are plain sums of the share volumes in both modes: 100 and 200 give 300
    // even when lots are shown, and 150 and 101 give 251 with no fraction.
    const std::vector<STCase> cases = {
        {"shares", {150, 100}, true, "250"},
        {"lots", {100, 200}, false, "300"},
        {"lots, odd shares", {150, 101}, false, "251"},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting comes before the model is created, so the columns and rows of a case are
        // built under its own value.
        WN::getUserConfig()->m_bVolumeInShares = c.bShares;
        auto orders = boost::make_shared<WN::CHpfDataModel>(542);
        int no = 0;
        for (int volume : c.volumes)
            orders->addData(makeRow(orders, makeOrder("0010012345", std::to_string(++no), "600000", 10, volume)));
        EXPECT_EQ(statText(orders, 54216), c.text);
    }
}

// An extra column's statistic comes from the accumulator through the store,
// with the description's precision and flag.
TEST_F(RecordModelStats, ExtraColumnsSumTheHostsCells)
{
    auto model = boost::make_shared<WN::CHpfDataModel>(542);
    WN::CHpfDataColumnProperty property;
    property.m_iType = QVariant::Double;
    const int fee = model->addColumn(property, QStringLiteral("--"), true);
    property.m_iType = QVariant::LongLong;
    const int count = model->addColumn(property, QStringLiteral("--"), true);
    model->setColumnStatEnable(fee, true, QY::HpfStatSum, -1, {});
    model->setColumnStatEnable(count, true, QY::HpfStatSum, -1, {});
    EXPECT_TRUE(model->getStatModel()->columnStatEnable(fee));
    int no = 0;
    for (double value : {1.5, 2.25}) {
        auto order = makeOrder("0010012345", std::to_string(++no), "600000", 10, 100);
        WN::CHpfExtraDataModel& store = *model->getExtraDataModel();
        // The cells are stored under the order's own key and passed on by updateDelegateData
        // before the row is added, so they are already in place when the model takes the row. The
        // totals are 1.5 + 2.25 = 3.75 and 10 + 20 = 30.
        store.addData(order->getKey(), fee, value, nullptr);
        store.addData(order->getKey(), count, QVariant(static_cast<qlonglong>(no * 10)), nullptr);
        store.updateDelegateData(order->getKey());
        model->addData(makeRow(model, order));
    }
    EXPECT_EQ(u8(model->getStatDispalyQString(fee)), "3.75");
    EXPECT_EQ(u8(model->getStatDispalyQString(count)), "30");

    // No row is added from here on, so only the formatting changes: with -1 as the description's
    // precision and 3 as the user's, the same 3.75 reads 3.750.
    model->getExtraDataModel()->addColumn(fee, WN::CExtraColumnInfo(QStringLiteral("--"), -1, utils::FormatNumberNone));
    WN::getUserConfig()->setPrecisionFormatFlag(3);
    EXPECT_EQ(u8(model->getStatDispalyQString(fee)), "3.750");
}

// resetStatData works every row's values out again from its record, so a
// record changed in place counts with its new values.
TEST_F(RecordModelStats, ResetStatDataReadsTheRecordsAgain)
{
    auto model = boost::make_shared<WN::CHpfDataModel>(997);
    auto first = record(997, "1");
    auto second = record(997, "2");
    first->setData(99707, 1.0);
    second->setData(99707, 2.0);
    for (const auto& data : {first, second})
        model->addData(boost::make_shared<WN::CHpfData>(data, model->fieldColumnMap(), model));
    EXPECT_EQ(statText(model, 99707), "3.000");

    // The row shares this record, yet writing to it does not touch the sum already built: it stays
    // 1 + 2 = 3 until the reset makes it 10 + 2 = 12.
    first->setData(99707, 10.0);
    EXPECT_EQ(statText(model, 99707), "3.000");
    model->resetStatData();
    EXPECT_EQ(statText(model, 99707), "12.000");
}

// The algorithm-performance model: two fields show the table's value, the
// others their sums, an added column nothing.
TEST_F(RecordModelStats, AlgoPerformanceModelShowsTheTablesValue)
{
    auto model = boost::make_shared<WN::CHpfAlgoPerformModel>();
    EXPECT_EQ(model->columnCount(), 0);
    // The model has no columns until the kind is set, so this must come before adding records,
    // whose rows use the model's field-to-column map.
    model->setMetaID(20305);
    addRecords(model, 20305,
               {{{2030512, 40}, {2030501, 1234567.5}, {2030502, -9}}, {{2030512, 2}, {2030501, 0.5}, {2030502, 4}}});
    const int added = model->addColumn(WN::CHpfDataColumnProperty(), QString(), false);

    // The rows sum to 42 here, but the field shows the table's value, still 0 before setInfo. The
    // next two are real sums: 1234568 with spaces, and -5 shown as 0 through property 7.
    EXPECT_EQ(statText(model, 2030512), "0.00");
    EXPECT_EQ(statText(model, 2030501), "1 234 568.00");
    EXPECT_EQ(statText(model, 2030502), "0");
    EXPECT_EQ(u8(model->getStatDispalyQString(added)), "");
    model->setInfo(12.345);
    EXPECT_EQ(statText(model, 2030512), "12.35");
    // A negative value shows as 0 under property 7.
    model->setInfo(-3.5);
    EXPECT_EQ(statText(model, 2030512), "0.00");

    auto other = boost::make_shared<WN::CHpfAlgoPerformModel>();
    other->setMetaID(20306);
    addRecords(other, 20306, {{{2030610, 7}}});
    // Field 2030610 lacks property 7, so the negative value keeps its sign, with the field's three
    // decimals; the row's own 7 does not appear.
    other->setInfo(-3.5);
    EXPECT_EQ(statText(other, 2030610), "-3.500");
}

} // namespace
