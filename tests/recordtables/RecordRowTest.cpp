// The record row: its raw values, units and colours, nested records, keys,
// alignment, the rows left out of the statistics, the digital-coin precision
// factor and its hold on the model.
#include "RecordRowTestSupport.h"

#include "env/Config.h"
#include "uiresource/UiResource.h"
#include "utils/Crc64.h"

#include <QVariant>

#include <boost/weak_ptr.hpp>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

using namespace wntest;
using WN::CHpfData;

namespace {

// Builds single record rows with STRow and checks what they answer for a column: raw values, text,
// unit, colour, alignment, key and precision factor. Many tests change the record, the user
// settings or the row-wide colour after the build, which separates what a row reads afresh from
// what it settled when built. Raw statistic values are settled at the build and stay until
// updateData, while display texts and keys follow the current record. A few tests put rows into a
// CHpfDataModel of their own to check its statistics and lifetime.
class RecordRow : public CRecordModelTest
{
protected:
    // Colours are compared by address, so an expectation holds when the row hands out the very
    // object that the resource keeps for the key.
    static const QColor* color(const char* key) { return QY::CUiResource::instance()->getColor(QString::fromLatin1(key)); }
};

// A marker is the largest value of its type and stands for "no value". Converting turns one type's
// marker into the other's, so DBL_MAX reads as INT_MAX and LLONG_MAX, not as a large number.
TEST(RecordRowOriginData, RemembersItsTypeAndConvertsWithTheMarkers)
{
    // Fractions are cut towards zero, so -2.75 gives -2. A value too large for int saturates: 5e9
    // gives INT_MAX but stays exact as 5000000000 in 64 bits.
    const struct {
        const char* what;
        CHpfData::OriginData value;
        double d;
        int i;
        long long ll;
        bool b;
    } cases[] = {
        {"new", {}, 0, 0, 0, false},
        {"double", [] { CHpfData::OriginData v; v.setDouble(2.75); return v; }(), 2.75, 2, 2, true},
        {"negative double", [] { CHpfData::OriginData v; v.setDouble(-2.75); return v; }(), -2.75, -2, -2, true},
        {"double marker", [] { CHpfData::OriginData v; v.setDouble(DBL_MAX); return v; }(), DBL_MAX, INT_MAX, LLONG_MAX,
         false},
        {"double beyond int", [] { CHpfData::OriginData v; v.setDouble(5e9); return v; }(), 5e9, INT_MAX, 5000000000LL,
         true},
        {"int", [] { CHpfData::OriginData v; v.setInt(-7); return v; }(), -7, -7, -7, true},
        {"int marker", [] { CHpfData::OriginData v; v.setInt(INT_MAX); return v; }(), DBL_MAX, INT_MAX, LLONG_MAX, false},
        {"64-bit", [] { CHpfData::OriginData v; v.setLongLong(200); return v; }(), 200, 200, 200, true},
        {"64-bit beyond int", [] { CHpfData::OriginData v; v.setLongLong(1LL << 40); return v; }(),
         static_cast<double>(1LL << 40), INT_MAX, 1LL << 40, true},
        {"64-bit marker", [] { CHpfData::OriginData v; v.setLongLong(LLONG_MAX); return v; }(), DBL_MAX, INT_MAX,
         LLONG_MAX, false},
        {"flag", [] { CHpfData::OriginData v; v.setBool(true); return v; }(), 1, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exact comparison is fine for these doubles: 2.75, 5e9 and 2 to the 40th all have exact
        // binary forms.
        EXPECT_EQ(c.value.toDouble(), c.d);
        EXPECT_EQ(c.value.toInt(), c.i);
        EXPECT_EQ(c.value.toLongLong(), c.ll);
        // A marker is false although it isn't zero. 5e9 is true even though its int reading equals
        // the int marker, so the flag can't be derived from toInt().
        EXPECT_EQ(c.value.toBool(), c.b);
    }
}

// A volume column is a column of doubles while volumes show in lots and of
// ints while they show in shares: a row built under one setting answers
// under the other with the same amount.
TEST_F(RecordRow, RawVolumeAnswersWhenTheVolumeSwitchChangesTheColumnType)
{
    // The setting must stand before the row is built, because the build fixes the raw amount: 200
    // shares are kept as 2 lots.
    WN::getUserConfig()->m_bVolumeInShares = false;
    const STRow r(542, gqservice::KvTraderStock, makeVolumeOrder("SH", "600000", 200));
    const int column = r.column(54216);
    EXPECT_EQ(r.model->columnType(column), QVariant::Double);
    WN::getUserConfig()->m_bVolumeInShares = true;
    // The model answers the column type from the current setting, so it now disagrees with the
    // double that the row still holds.
    EXPECT_EQ(r.model->columnType(column), QVariant::Int);
    // Still 2, the lots from the build: the stored double is converted to the type asked for, not
    // recalculated into shares.
    EXPECT_EQ(r.row->getInt(column), 2);
    EXPECT_EQ(r.row->getLongLong(column), 2);
    EXPECT_DOUBLE_EQ(r.row->getDouble(column), 2.0);
    // Made again, the row follows the switch.
    r.row->updateData(r.row->getIData(), r.model->fieldColumnMap(), false);
    EXPECT_EQ(r.row->getInt(column), 200);
    EXPECT_EQ(r.text(54216), "200");
}

// A column's own colour comes first, then the row's colour, then the default text colour.
TEST_F(RecordRow, RowColourGivesWayOnlyToColumnsColouredOnTheirOwn)
{
    STRow r(542, gqservice::KvTraderStock, makeVolumeOrder("SH", "600000", 200));
    const int volume = r.column(54216);
    const int code = r.column(gqservice::COrderDetail::FieldCode);
    EXPECT_EQ(r.row->getColor(volume), color("clr_text_default"));

    r.row->setAllColorKey(QStringLiteral("clr_global_rise"));
    // The code column gets its own key on top of the row's, so the two columns must now differ.
    r.row->setColorKey(code, QStringLiteral("clr_global_fall"));
    EXPECT_EQ(r.row->getColor(volume), color("clr_global_rise"));
    EXPECT_EQ(r.row->getColor(code), color("clr_global_fall"));

    // Kept colours stay as they are.
    r.row->updateData(r.row->getIData(), r.model->fieldColumnMap(), true);
    // The last argument of updateData decides this: true keeps the column's own key through the
    // rebuild, false drops it.
    EXPECT_EQ(r.row->getColor(code), color("clr_global_fall"));
    // A new build colours the columns it colours itself; the others show
    // the row's colour again, not the default text colour.
    r.row->updateData(r.row->getIData(), r.model->fieldColumnMap(), false);
    EXPECT_EQ(r.row->getColor(volume), color("clr_global_rise"));
    EXPECT_EQ(r.row->getColor(code), color("clr_global_rise"));

    // An empty key (a batch pair without a colour) is the default text
    // colour, not the theme's fallback for an unknown key.
    r.row->setAllColorKey(QString());
    EXPECT_EQ(r.row->getColor(volume), color("clr_text_default"));
    EXPECT_EQ(r.row->getColor(code), color("clr_text_default"));
}

// When the new record lacks a column's field, the rebuild passes over that column's raw value and
// colour, but the unit is emptied and the text, read from the new record, is empty too.
TEST_F(RecordRow, ColumnWhoseFieldGoesKeepsItsValueAndColourButNotItsUnit)
{
    STRow r(542, gqservice::KvTraderStock, makeVolumeOrder("SH", "600000", 200));
    const int volume = r.column(54216);
    r.row->setColorKey(volume, QStringLiteral("clr_global_fall"));
    EXPECT_EQ(r.unit(54216), "股");

    // A record of another kind holds none of the order's fields.
    r.row->updateData(makeDeal("SH", "600000", gqservice::KvEntrustBuy), r.model->fieldColumnMap(), false);
    // 200 is left over from the order. Code that reads raw values after a change of record kind
    // can't take them as proof that the field exists.
    EXPECT_EQ(r.row->getInt(volume), 200);
    // The colour survives although updateData was called with false, which drops the colours of
    // columns whose field is present.
    EXPECT_EQ(r.row->getColor(volume), color("clr_global_fall"));
    EXPECT_EQ(r.unit(54216), "");
    EXPECT_EQ(r.row->getDisplayQString(volume), "");
}

TEST_F(RecordRow, TextColumnWithAStatisticKeepsNoRawValueAndConvertsItsText)
{
    // The whole text must parse as the type asked for: "7.5" is 7.5 as a double but 0 as an int,
    // not 7. Text that is no number, or is empty, gives 0 and not a marker.
    const struct {
        const char* what;
        const char* text;
        int value;
        double dValue;
    } cases[] = {
        {"a number", "12", 12, 12},
        {"a decimal number", "7.5", 0, 7.5},
        {"no number", "abc", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(996, 99600);
        record->setData(99630, c.text);
        const STRow r(996, gqservice::KvTraderStock, record);
        // Precondition of the case: the column takes part in the statistics and still has no
        // stored raw value, unlike the int column 98102 in the nesting test.
        ASSERT_TRUE(r.model->columnStatEnable(r.column(99630)));
        EXPECT_EQ(r.row->getInt(r.column(99630)), c.value);
        EXPECT_DOUBLE_EQ(r.row->getDouble(r.column(99630)), c.dValue);
        EXPECT_EQ(r.row->getLongLong(r.column(99630)), c.value);
        // Converted from the current record, not kept.
        record->setData(99630, "40");
        EXPECT_EQ(r.row->getInt(r.column(99630)), 40);
    }
}

// Columns 98102 and 98103 belong to the innermost kind and reach the outer table through its
// moreColumns, so the row has to walk outer, middle, inner to find them.
TEST_F(RecordRow, FieldsTwoNestingLevelsDeepAreFormattedAndKept)
{
    auto inner = makeRecord(981, 98100, "I1");
    inner->setData(98102, 300);
    inner->setData(98103, "备注甲");
    auto middle = makeRecord(982, 98200, "M1");
    middle->setData(98201, inner);
    auto outer = makeRecord(983, 98300, "O1");
    outer->setData(98301, middle);

    const STRow r(983, gqservice::KvTraderStock, outer);
    EXPECT_EQ(r.text(98102), "300");
    EXPECT_EQ(r.text(98103), "备注甲");
    EXPECT_EQ(r.row->getQString(r.column(98103)), "备注甲");
    // getFieldIDataPtr returns the record that directly holds the field: the inner one for 98102,
    // the outer one itself for 98300. An unknown field or a null record gives null.
    EXPECT_EQ(CHpfData::getFieldIDataPtr(outer, 98102), inner);
    EXPECT_EQ(CHpfData::getFieldIDataPtr(outer, 98300), outer);
    EXPECT_FALSE(CHpfData::getFieldIDataPtr(outer, 54216));
    EXPECT_FALSE(CHpfData::getFieldIDataPtr(boost::shared_ptr<gqservice::IData>(), 98102));
    // The statistic's raw value was found at the build.
    inner->setData(98102, 1);
    // The two answers part here: the raw value is still 300 from the build, while the text is
    // formatted from the record as it is now.
    EXPECT_EQ(r.row->getInt(r.column(98102)), 300);
    EXPECT_EQ(r.text(98102), "1");
}

// The key of a record is made of its nested records' keys: a change deep
// inside reaches the row's key and hash, which the extra columns' cells are
// stored under.
TEST_F(RecordRow, NestedKeyChangeReachesTheRowsKeyAndHash)
{
    auto inner = makeRecord(981, 98100, "I1");
    auto middle = makeRecord(982, 98200, "M1");
    middle->setData(98201, inner);
    auto outer = makeRecord(983, 98300, "O1");
    outer->setData(98301, middle);
    const STRow r(983, gqservice::KvTraderStock, outer);
    // Kind 983 lists its nested record before its own number, which gives "I1|O1". M1 is missing
    // because the key of kind 982 is made of its nested record alone.
    EXPECT_EQ(r.row->key(), "I1|O1");
    EXPECT_EQ(r.row->hashKey(), utils::hash(std::string("I1|O1")));

    inner->setData(98100, "I2");
    EXPECT_EQ(r.row->key(), "I2|O1");
    EXPECT_EQ(r.row->hashKey(), utils::hash(std::string("I2|O1")));
    // The record and the row must agree on the hash, or a lookup made through one would miss what
    // was stored through the other.
    EXPECT_EQ(outer->getHashKey(0), utils::hash(std::string("I2|O1")));

    // Another inner record in place of the first, of an older key.
    auto other = makeRecord(981, 98100, "I0");
    middle->setData(98201, other);
    EXPECT_EQ(r.row->key(), "I0|O1");
    // The first inner record is no longer part of the chain, so changing it must leave the row's
    // key alone.
    inner->setData(98100, "I3");
    EXPECT_EQ(r.row->key(), "I0|O1");

    // A row without a record must answer, not crash: empty key and text, hash 0, and 0 as the raw
    // int instead of the INT_MAX marker.
    CHpfData empty(boost::shared_ptr<gqservice::IData>(), r.model->fieldColumnMap(), r.model);
    EXPECT_EQ(empty.key(), "");
    EXPECT_EQ(empty.hashKey(), 0u);
    EXPECT_EQ(empty.getDisplayQString(0), "");
    EXPECT_EQ(empty.getInt(0), 0);
}

TEST_F(RecordRow, FuturesOpenCloseColumnsAlignBySide)
{
    // Vertical centring is part of the expected flags, so a column that returned the horizontal
    // flag alone would fail.
    const QY::CAlignFlags left = QY::AlignLeft | QY::AlignVCenter;
    const QY::CAlignFlags right = QY::AlignRight | QY::AlignVCenter;
    // Both the trader type and the direction count. The same buy is left-aligned in the futures
    // line but has no alignment of its own in the futures options and stock lines.
    const struct {
        const char* what;
        int traderType;
        int direction;
        QY::CAlignFlags expected;
    } cases[] = {
        {"futures, open", gqservice::KvTraderFuture, gqservice::KvEntrustBuy, left},
        {"futures, close", gqservice::KvTraderFuture, gqservice::KvEntrustSell, right},
        {"futures options: deals take their line's alignment", gqservice::KvTraderFutureOption,
         gqservice::KvEntrustBuy, QY::noAlign()},
        {"stock line", gqservice::KvTraderStock, gqservice::KvEntrustBuy, QY::noAlign()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const STRow r(544, c.traderType, makeDeal("CF", "IF2406", c.direction));
        EXPECT_EQ(r.row->alignFlag(r.column(gqservice::CDealDetail::FieldDirection)), c.expected);
        // The side moves the direction column and leaves the code column without an alignment of
        // its own, in every case.
        EXPECT_EQ(r.row->alignFlag(r.column(gqservice::CDealDetail::FieldCode)), QY::noAlign());
    }

    // Futures deal sums align in all four lines.
    for (int t : {gqservice::KvTraderFuture, gqservice::KvTraderFutureOption, gqservice::KvTraderQuickTrade,
                  gqservice::KvTraderPortfolio}) {
        SCOPED_TRACE(t);
        auto sum = makeRecord(876, 87605, "IF2406");
        sum->setData(87607, 48);
        // Unlike single deals, sums are left-aligned in the futures options line as well.
        const STRow r(876, t, sum);
        EXPECT_EQ(r.row->alignFlag(r.column(87607)), left);
    }
}

TEST_F(RecordRow, TransfersOfTheSpecialEditionStayOutOfTheStatistics)
{
    // The operation type sits in a nested order information record, so the row must look one level
    // down to recognise a transfer.
    const auto orderWith = [](int operation) {
        auto order = makeVolumeOrder("SH", "600000", 100);
        auto info = boost::make_shared<gqservice::COrderInfo>();
        info->setData(gqservice::COrderInfo::FieldOrderNo, "Z1");
        info->setData(gqservice::COrderInfo::FieldOperationType, operation);
        order->setData(gqservice::COrderDetail::FieldOrderInfo, asData(info));
        return asData(order);
    };
    const auto summaryOf = [](const char* code) {
        auto summary = boost::make_shared<gqservice::COrderSummary>();
        summary->setData(gqservice::COrderSummary::FieldCode, code);
        return asData(summary);
    };
    // An order is left out when the edition flag is on and its operation type is 1156 or 1157; a
    // summary when the flag is on and its code is exactly TRANSFER. TRANSFER1 shows that a
    // matching prefix isn't enough.
    const struct {
        const char* what;
        bool bVesk;
        int kind;
        boost::shared_ptr<gqservice::IData> record;
        bool expected;
    } cases[] = {
        {"transfer in", true, 542, orderWith(1156), true},
        {"transfer out", true, 542, orderWith(1157), true},
        {"a buy", true, 542, orderWith(18), false},
        {"an order without order information", true, 542, asData(makeVolumeOrder("SH", "600000", 100)), false},
        {"transfer in, ordinary edition", false, 542, orderWith(1156), false},
        {"summary of transfers", true, 865, summaryOf("TRANSFER"), true},
        {"summary of another code", true, 865, summaryOf("TRANSFER1"), false},
        {"summary of transfers, ordinary edition", false, 865, summaryOf("TRANSFER"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The edition is set before the row is made, so the row sees the same setting at its build
        // and when it is asked.
        WN::getConfig()->setVeskClient(c.bVesk);
        EXPECT_EQ(STRow(c.kind, gqservice::KvTraderStock, c.record).row->isIgnoreSummary(), c.expected);
    }

    // The statistics leave the transfer out.
    WN::getConfig()->setVeskClient(true);
    auto model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderStock);
    auto transfer = orderWith(1156);
    // The order number is part of the row's key, so different numbers keep the two orders apart in
    // the model.
    transfer->setData(gqservice::COrderDetail::FieldOrderNo, "1");
    auto buy = orderWith(18);
    buy->setData(gqservice::COrderDetail::FieldOrderNo, "2");
    model->addData(makeRow(model, transfer));
    model->addData(makeRow(model, buy));
    model->refreshStatistics();
    // Each order has a volume of 100. A total of 200 would mean that the transfer was counted.
    EXPECT_DOUBLE_EQ(model->getStatColumnDouble(model->getColumnIdByFileId(54216)), 100);
}

TEST_F(RecordRow, DigitalCoinOrdersOfTheGlobalLineCarryTheQuantityPrecision)
{
    // ETHUSDT is left out on purpose of the list, which gives the cases a coin with no known
    // precision or unit.
    const CInstrumentsScope instruments(R"({"instruments": [
        {"kind": "stock", "market": "DG", "stockCode": "BTCUSDT", "instrumentName": "比特币", "coinQuantityDecimals": 4,
         "coinQuoteUnit": "BTC"},
        {"kind": "stock", "market": "US", "stockCode": "AAPL", "instrumentName": "苹果", "currency": "USD"},
        {"kind": "stock", "market": "HK", "stockCode": "00700", "instrumentName": "腾讯控股", "currency": "HKD"}
    ]})");
    ASSERT_TRUE(instruments.loaded());
    // The factor needs both trader type 64 and a coin account. The quantity is then divided by
    // 1,000,000 and rounded to the factor's decimals: 12345678 becomes 12.345678 and shows as
    // 12.3457 with 4, or as 12 with 0. The unit follows another rule: a coin account in another
    // line has no factor but still shows BTC.
    const struct {
        const char* what;
        int traderType;
        int brokerType;
        const char* market;
        const char* code;
        bool bFactor;
        int factor;
        const char* text;
        const char* unit;
    } cases[] = {
        {"coin account", 64, gqservice::KvBrokerDigicoin, "DG", "BTCUSDT", true, 4, "12.3457", "BTC"},
        {"coin account, unknown coin", 64, gqservice::KvBrokerDigicoin, "DG", "ETHUSDT", true, 0, "12", ""},
        {"global account, US stock", 64, gqservice::KvBrokerGlobal, "US", "AAPL", false, 0, "12345678", "股"},
        {"global account, Hong Kong stock", 64, gqservice::KvBrokerGlobal, "HK", "00700", false, 0, "12345678", "股"},
        {"coin account in another line", 1, gqservice::KvBrokerDigicoin, "DG", "BTCUSDT", false, 0, "12345678", "BTC"},
        {"stock account", 64, gqservice::KvBrokerStock, "DG", "BTCUSDT", false, 0, "12345678", "股"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const STRow r(542, c.traderType, makeVolumeOrder(c.market, c.code, 12345678, c.brokerType));
        EXPECT_EQ(r.row->isPrecFactorAtttibute(), c.bFactor);
        EXPECT_EQ(r.row->getPrecFactor(), c.factor);
        // This is a property of the column, true even for rows without a factor. Callers have to
        // check the row's own attribute as well.
        EXPECT_EQ(r.row->isPrecFactorColumn(r.column(54216)), true);
        EXPECT_EQ(r.row->isPrecFactorColumn(r.column(gqservice::COrderDetail::FieldCode)), false);
        EXPECT_EQ(r.text(54216), c.text);
        EXPECT_EQ(r.unit(54216), c.unit);
    }
}

// Rows hold their model weakly: the model, holding the rows, is freed with
// them when its last outside reference goes.
TEST_F(RecordRow, ModelIsFreedWithItsRows)
{
    auto model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderStock);
    const boost::weak_ptr<WN::CHpfDataModel> weakModel = model;
    std::vector<boost::weak_ptr<CHpfData>> weakRows;
    for (const char* no : {"1", "2", "3"}) {
        auto order = makeVolumeOrder("SH", "600000", 100);
        order->setData(gqservice::COrderDetail::FieldOrderNo, no);
        auto row = makeRow(model, order);
        // Just a weak reference is noted. The local shared pointer ends with each pass, which
        // leaves the model as the owner of the row.
        weakRows.push_back(row);
        model->addData(row);
    }
    // A row the host keeps outlives the model and shows nothing more.
    const boost::shared_ptr<CHpfData> kept = weakRows.front().lock();
    // The column has to be looked up while the model lives, since the kept row is asked for it
    // afterwards.
    const int volume = model->getColumnIdByFileId(54216);
    model.reset();
    EXPECT_TRUE(weakModel.expired());
    EXPECT_TRUE(weakRows[1].expired());
    EXPECT_TRUE(weakRows[2].expired());
    // Key and raw value come from what the row itself holds, so they outlast the model. Text and
    // colour need the model and fall back to empty and to the default text colour.
    EXPECT_EQ(kept->key(), "0010012345|1");
    EXPECT_EQ(kept->getDisplayQString(volume), "");
    EXPECT_EQ(kept->getInt(volume), 100);
    EXPECT_EQ(kept->getColor(volume), color("clr_text_default"));
}

TEST_F(RecordRow, ExtraColumnsAnswerFromTheStore)
{
    STRow r(542, gqservice::KvTraderStock, makeVolumeOrder("SH", "600000", 100));
    WN::CHpfDataColumnProperty property;
    property.m_iType = QVariant::Double;
    // The "--" given here is what the cell shows until the store has a value for it; the raw
    // double is then the DBL_MAX marker.
    const int fee = r.model->addColumn(property, QStringLiteral("--"), true);
    const std::string key = r.row->key();
    EXPECT_EQ(r.row->getDisplayQString(fee), "--");
    EXPECT_EQ(r.row->getDouble(fee), DBL_MAX);
    // The cell is filed under the row's key and the column. The tests read it after
    // updateDelegateData has run for that key, and 5.5 then shows with two decimals as 5.50.
    r.model->getExtraDataModel()->addData(key, fee, 5.5, color("clr_global_rise"));
    r.model->getExtraDataModel()->updateDelegateData(key);
    EXPECT_EQ(r.row->getDisplayQString(fee), "5.50");
    EXPECT_EQ(r.row->getQString(fee), "5.50");
    EXPECT_DOUBLE_EQ(r.row->getDouble(fee), 5.5);
    EXPECT_EQ(r.row->getColor(fee), color("clr_global_rise"));
    EXPECT_FALSE(r.row->isPrecFactorColumn(fee));
}

TEST_F(RecordRow, EmptyDisplayTextsShowTheUsersEmptyValue)
{
    // The substitute belongs to display alone: the empty name shows as "--", while getQString
    // still returns the empty string, so code that compares or exports raw text doesn't meet the
    // placeholder.
    WN::getUserConfig()->setEmptyValueText(QStringLiteral("--"));
    auto order = makeVolumeOrder("SH", "600000", 100);
    const STRow r(542, gqservice::KvTraderStock, order);
    EXPECT_EQ(r.text(gqservice::COrderDetail::FieldName), "--");
    EXPECT_EQ(r.text(gqservice::COrderDetail::FieldCode), "600000");
    EXPECT_EQ(u8(r.row->getQString(r.column(gqservice::COrderDetail::FieldName))), "");
}

} // namespace
