// The per-field formatter through the rows of real models: visibility by
// account kind and market, the quick-trading line, volumes in shares and
// lots, the no-value markers and the business cases of bool, int and 64-bit
// fields.
#include "RecordRowTestSupport.h"

#include "commonhelper/NumberFormat.h"

#include <QVariant>

#include <cfloat>
#include <climits>
#include <string>
#include <utility>
#include <vector>

using namespace wntest;

namespace {

constexpr int kCreditSet = gqservice::KvTraderCreditSet;
constexpr int kNoAccount = -1;

// The tests put values into a record, wrap it in an STRow for a record kind and a trader type, and
// read the cell back as text, unit or raw number. The trader type is the line the model is shown
// on, and the same record can read differently under another one.
class RecordRowFormat : public CRecordModelTest
{
protected:
    static void setShares(bool bShares) { WN::getUserConfig()->m_bVolumeInShares = bShares; }
};

// A record of kind 996 whose int fields all hold 12, with an account of a
// broker type (none for kNoAccount) and a market.
boost::shared_ptr<gqservice::IData> visibilityRecord(int brokerType, const std::string& market)
{
    auto record = makeRecord(996, 99600);
    // Without an account the field 99601 stays unset, which is a different case from an account
    // whose kind has no mapping.
    if (brokerType != kNoAccount)
        record->setData(99601, asData(makeAccount("A1", brokerType)));
    record->setData(99602, market);
    // With the same 12 in these fields, the text tells just one thing: "12" means the field is
    // shown and "-" means it is hidden.
    for (int f : {99610, 99611, 99612, 99613, 99614, 99620, 99621, 99622, 99623, 99624})
        record->setData(f, 12);
    return record;
}

TEST_F(RecordRowFormat, AccountKindDecidesWhichLineTheFieldIsShownFor)
{
    // The broker type is turned into a line, and the field's rule is then asked about that line.
    // Broker type 1 asks 2, for which 99610 is not visible, so the text is "-"; under trader type
    // 128 the same account is not consulted and the 12 stays. A shown value alone can't prove a
    // mapping, since an unmapped kind keeps the field too. That is why the option account is tried
    // in the credit set with 99612, which is shown, and with 99610, which is hidden.
    const struct {
        const char* what;
        int traderType;
        int fieldId;
        int brokerType;
        const char* expected;
    } cases[] = {
        // 99610 is visible for Hong Kong connect (128) only among the lines asked.
        {"connect account asks 128", 4, 99610, 7, "12"},
        {"futures account asks 2", 4, 99610, 1, "-"},
        {"stock account asks 1", 4, 99610, 2, "-"},
        {"credit account asks 1 or 8", 4, 99610, 3, "-"},
        {"credit account, visible for 8", 4, 99611, 3, "12"},
        {"an unmapped kind keeps the field", 4, 99610, 13, "12"},
        {"no account keeps the field", 4, 99610, kNoAccount, "12"},
        {"another line reads no account kind", 128, 99610, 1, "12"},
        {"line 65536 reads it", 65536, 99610, 1, "-"},
        {"quick trading reads it", 16777216, 99610, 2, "-"},
        {"portfolio line reads it", 524288, 99610, 7, "12"},
        {"global account asks 64", 4, 99612, 16, "-"},
        {"foreign futures account asks 64", 4, 99612, 1001, "-"},
        {"interbank account asks 32768", 4, 99612, 15002, "-"},
        {"off-exchange account asks 512", 4, 99612, 15005, "-"},
        // The set of credit lines maps four more kinds, and no off-exchange one.
        {"credit set: option account asks 32", kCreditSet, 99612, 6, "12"},
        {"credit set: option account, not visible for 32", kCreditSet, 99610, 6, "-"},
        {"credit set: neeq account asks 256", kCreditSet, 99612, 10, "12"},
        {"credit set: gold account asks 16", kCreditSet, 99612, 4, "-"},
        {"credit set: all-business account asks 8192", kCreditSet, 99612, 12, "-"},
        {"credit set: off-exchange account unmapped", kCreditSet, 99612, 15005, "12"},
        {"option account unmapped elsewhere", 4, 99612, 6, "12"},
        {"neeq account unmapped elsewhere", 65536, 99612, 10, "12"},
        // A rule without a path counts as absent.
        {"rule with an empty first path", 4, 99613, 1, "12"},
        {"rule without paths", 4, 99614, 1, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const STRow r(996, c.traderType, visibilityRecord(c.brokerType, "SH"));
        EXPECT_EQ(r.text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowFormat, MarketDecidesWhichLineTheFieldIsShownFor)
{
    const struct {
        const char* what;
        int traderType;
        int fieldId;
        const char* market;
        const char* expected;
    } cases[] = {
        // 99620 is visible for futures (2), 99621 for the national equities line (256).
        {"futures market", 4, 99620, "CF", "12"},
        {"stock market asks 1 or 8", 4, 99620, "SH", "-"},
        {"connect market asks 128", 4, 99620, "HG", "-"},
        {"shenzhen connect asks 16384", 4, 99620, "SG", "-"},
        {"gold market asks 16", 4, 99620, "GE", "-"},
        {"option market asks 32", 4, 99620, "SO", "-"},
        {"an unknown market asks 2", 4, 99620, "XX", "12"},
        {"an empty market asks 2", 65536, 99620, "", "12"},
        {"an empty market, not visible for 2", 65536, 99621, "", "-"},
        {"neeq market asks 256", 4, 99621, "NQ", "12"},
        {"neeq field on a stock market", 4, 99621, "SZ", "-"},
        {"another line reads no market", 2, 99620, "SH", "12"},
        {"rule with an empty first path", 4, 99622, "SH", "12"},
        {"rule without paths", 4, 99623, "SH", "12"},
        // The market replaces what the account kind decided.
        {"market after a visible account kind", 4, 99624, "SH", "-"},
        {"both visible", 4, 99624, "HG", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Broker type 7 stays fixed so that the account rule of 99624 is met and the market alone
        // decides: "SH" hides the field although the account would show it, and "HG" leaves it
        // visible.
        const STRow r(996, c.traderType, visibilityRecord(7, c.market));
        EXPECT_EQ(r.text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowFormat, HiddenFieldShowsADashWhileItsValueStillSorts)
{
    const STRow r(996, 4, visibilityRecord(1, "SH"));
    EXPECT_EQ(r.text(99610), "-");
    // No statistic on the column: sorting converts the field itself.
    EXPECT_EQ(r.row->getInt(r.column(99610)), 12);
}

TEST_F(RecordRowFormat, KindOfTheRecordThatNeverReadsAnAccountKind)
{
    auto record = makeRecord(16373, 1637300);
    // A futures account under trader type 4 is the combination that hides 99610 in a record of
    // kind 996. Here the 5 stays visible, because this kind of record skips the account check.
    record->setData(1637301, asData(makeAccount("A1", gqservice::KvBrokerFuture)));
    record->setData(1637310, 5);
    EXPECT_EQ(STRow(16373, 4, record).text(1637310), "5");
}

TEST_F(RecordRowFormat, QuickTradingDealIsFormattedForTheLineOfItsAccount)
{
    // The model's trader type is the same in both cases, so the difference in the text comes from
    // the deal's account. With a futures account the direction is named as on the futures line;
    // without an account the name of the quick-trading line remains.
    const struct {
        const char* what;
        int brokerType;
        const char* expected;
    } cases[] = {
        {"futures account", gqservice::KvBrokerFuture, "期货线"},
        {"no account", kNoAccount, "快速线"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Direction item 90 is named by line.
        auto deal = makeDeal("CF", "IF2406", 90, c.brokerType);
        EXPECT_EQ(STRow(544, gqservice::KvTraderQuickTrade, deal).text(gqservice::CDealDetail::FieldDirection),
                  c.expected);
    }
}

// Volumes of stock orders and positions (100 shares a lot) and of others.
TEST_F(RecordRowFormat, VolumesShowInSharesOrInLotsWithTheirUnit)
{
    const struct {
        const char* what;
        bool bShares;
        int kind;
        const char* market;
        const char* code;
        int fieldId;
        long long volume;
        const char* text;
        const char* unit;
        // The number behind the cell is in the displayed unit, but it keeps its sign where the
        // text is clamped. For 54710 in lots, -150 shares give the text "0.00" and the raw value
        // -150 / 100 = -1.5. A part of a lot is written with two decimals, as in "1.50", and whole
        // lots without, as in "2".
        double raw;
    } cases[] = {
        {"shares", true, 542, "SH", "600000", 54216, 150, "150", "股", 150},
        {"lots, part of a lot", false, 542, "SH", "600000", 54216, 150, "1.50", "手", 1.5},
        {"lots, whole", false, 542, "SH", "600000", 54216, 200, "2", "手", 2},
        {"lots, negative part", false, 542, "SH", "600000", 54216, -150, "0.00", "手", -1.5},
        {"lots, negative whole", false, 542, "SH", "600000", 54216, -200, "-2", "手", -2},
        {"funds never count lots", false, 542, "SH", "510050", 54216, 250, "250", "份", 250},
        {"bonds never count lots", false, 542, "SH", "137801", 54216, 25, "25", "张", 25},
        {"connect stock", false, 542, "HG", "00700", 54216, 300, "3", "手", 3},
        // A connect code the exchange client does not list has no known lot.
        {"unknown connect code", false, 542, "HG", "99999", 54216, 150, "150", "", 150},
        {"futures never count lots", false, 542, "CF", "IF2406", 54216, 3, "3", "手", 3},
        {"64-bit, shares", true, 547, "SH", "600000", 54728, 12345, "12345", "股", 12345},
        {"64-bit, negative part", false, 547, "SH", "600000", 54728, -150, "-1.50", "手", -1.5},
        {"64-bit, clamped part", false, 547, "SH", "600000", 54710, -150, "0.00", "手", -1.5},
        {"64-bit, clamped whole", false, 547, "SH", "600000", 54710, -200, "0", "手", -2},
        {"64-bit, whole lots", false, 547, "SZ", "000001", 54710, 1200, "12", "手", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting lives in the user configuration and stays as the previous case left it, so
        // it is set again for each case before the row is built.
        setShares(c.bShares);
        boost::shared_ptr<gqservice::IData> record;
        // Orders hold their volume as an int, so the value is narrowed, and the volumes of the
        // order cases must fit one. Positions take it as a 64-bit value in the field under test.
        if (c.kind == 542) {
            record = makeVolumeOrder(c.market, c.code, static_cast<int>(c.volume));
        } else {
            record = makePosition(c.market, c.code);
            record->setData(c.fieldId, c.volume);
        }
        const STRow r(c.kind, gqservice::KvTraderStock, record);
        EXPECT_EQ(r.text(c.fieldId), c.text);
        EXPECT_EQ(r.unit(c.fieldId), c.unit);
        EXPECT_DOUBLE_EQ(r.row->getDouble(r.column(c.fieldId)), c.raw);
    }
}

TEST_F(RecordRowFormat, ClampedIntShowsNoNegative)
{
    const struct {
        const char* what;
        int value;
        const char* expected;
    } cases[] = {
        {"negative", -5, "0"},
        {"positive", 5, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(996, 99600);
        record->setData(99631, c.value);
        EXPECT_EQ(STRow(996, gqservice::KvTraderStock, record).text(99631), c.expected);
    }
}

TEST_F(RecordRowFormat, PositionShowsShortOnlyWhereTheModelAllowsIt)
{
    auto position = makePosition("CF", "IF2406");
    position->setData(54710, -3LL);
    STRow r(547, gqservice::KvTraderFuture, position);
    EXPECT_EQ(r.text(54710), "0");
    // The row is not rebuilt after the flag changes, yet its text goes from "0" to "-3". The
    // permission is thus looked up on the model when the text is made, not stored with the row.
    r.model->setDisplayAllowMinus(true);
    EXPECT_EQ(r.text(54710), "-3");
}

// A field without a value is never divided into lots or read as a time: the
// number formatter gets the marker and shows its invalid text, and sums and
// sorts see no value.
TEST_F(RecordRowFormat, NoValueMarkersReachTheNumberFormatterAsTheyAre)
{
    const QString invalid = QY::defaultInvalidText();
    // The round in lots matters most: dividing the marker INT_MAX by 100 would give 21474836.47,
    // which looks like an ordinary volume and no longer compares equal to the marker.
    for (bool bShares : {true, false}) {
        SCOPED_TRACE(bShares ? "shares" : "lots");
        setShares(bShares);
        const STRow order(542, gqservice::KvTraderStock, makeVolumeOrder("SH", "600000", INT_MAX));
        const STRow position(547, gqservice::KvTraderStock, makePosition("SH", "600000"));
        for (const auto& cell : {std::make_pair(&order, 54216), std::make_pair(&position, 54710)}) {
            SCOPED_TRACE(cell.second);
            const STRow& r = *cell.first;
            const int column = r.column(cell.second);
            EXPECT_EQ(r.row->getDisplayQString(column), invalid);
            EXPECT_EQ(r.unit(cell.second), "");
            // A marker is translated to the marker of the requested type, not converted as a
            // number. The order's INT_MAX must come back as LLONG_MAX from getLongLong, because a
            // plain widening to 2147483647 would pass for a real value. In the other direction,
            // the position's missing 64-bit value must come back as INT_MAX from getInt.
            EXPECT_EQ(r.row->getInt(column), INT_MAX);
            EXPECT_EQ(r.row->getLongLong(column), LLONG_MAX);
            EXPECT_EQ(r.row->getDouble(column), DBL_MAX);
        }
        // Summed with an order of 200 shares: the marker adds nothing.
        order.model->addData(order.row);
        auto other = makeVolumeOrder("SH", "600000", 200);
        // A different order number makes this a second order beside the one without a volume.
        other->setData(gqservice::COrderDetail::FieldOrderNo, "1002");
        order.model->addData(makeRow(order.model, other));
        order.model->refreshStatistics();
        // The total is in the displayed unit as well: the 200 shares count as 200, or as 200 / 100
        // = 2 lots.
        EXPECT_DOUBLE_EQ(order.model->getStatColumnDouble(order.column(54216)), bShares ? 200 : 2);
    }

    const struct {
        const char* what;
        int kind;
        int keyField;
        int traderType;
        int fieldId;
    } times[] = {
        {"time of day", 16772, 1677200, 1, 1677205},
        {"matched trade time", 16902, 1690200, 65536, 1690207},
        {"rate in ten-thousandths", 30097, 3009700, 1, 3009713},
    };
    // The records carry no value in the tested field, and that must give the invalid text. It
    // differs from a stored value that is no valid time, such as 256000 further down, which gives
    // an empty text.
    for (const auto& c : times) {
        SCOPED_TRACE(c.what);
        const STRow r(c.kind, c.traderType, makeRecord(c.kind, c.keyField));
        EXPECT_EQ(r.row->getDisplayQString(r.column(c.fieldId)), invalid);
    }
    auto fund = makeRecord(30095, 3009500);
    // The value 205 in 3009515 selects the form in days. The missing term has to be recognised
    // before that form is applied, or the marker would be shown as a huge number of days.
    fund->setData(3009515, 205);
    const STRow days(30095, gqservice::KvTraderOtc, fund);
    EXPECT_EQ(days.row->getDisplayQString(days.column(3009525)), invalid);
    EXPECT_EQ(days.row->getLongLong(days.column(3009525)), LLONG_MAX);
}

TEST_F(RecordRowFormat, OffExchangeOrdersShowTheirAmountInPlaceOfTheVolume)
{
    const struct {
        const char* what;
        const char* market;
        int operation;
        int direction;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"subscription by a sell", "OT", 202, gqservice::KvEntrustSell, 54216, "1234.56"},
        {"subscription by a buy", "OT", 202, gqservice::KvEntrustBuy, 54216, "100"},
        {"redemption", "OT", 203, gqservice::KvEntrustBuy, 54221, "88.80"},
        {"redemption, dealt volume", "OT", 203, gqservice::KvEntrustBuy, 54220, "100"},
        {"on an exchange", "SH", 203, gqservice::KvEntrustBuy, 54221, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = makeVolumeOrder(c.market, "000001", 100);
        // The volumes are all 100 and the two amounts differ, so the text reveals its source. A
        // sell with operation 202 shows 1234.56 from 54240 in place of 54216, and operation 203
        // shows 88.80 from 54243 in place of 54221. A buy with operation 202, the dealt volume
        // 54220 and an order on "SH" keep the 100.
        order->setData(54220, 100);
        order->setData(54221, 100);
        order->setData(54211, c.operation);
        order->setData(gqservice::COrderDetail::FieldDirection, c.direction);
        order->setData(54240, 1234.56);
        order->setData(54243, 88.8);
        EXPECT_EQ(STRow(542, gqservice::KvTraderOtc, order).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowFormat, IntCasesOfTheBusinessLines)
{
    struct STCase {
        const char* what;
        int kind;
        int keyField;
        int traderType;
        int fieldId;
        // Field ids with their values. Several are needed where another field steers the result:
        // 205 in 3009515 turns a term of 30 into "30天", while 201 leaves it "30", and adding 3 in
        // 3009509 hides it as "-".
        std::vector<std::pair<int, int>> values;
        const char* expected;
        bool bDayGrouping = false;
    };
    const std::vector<STCase> cases = {
        {"fund term in days", 30095, 3009500, 512, 3009525, {{3009515, 205}, {3009525, 30}}, "30天"},
        {"fund term, grouped", 30095, 3009500, 65536, 3009525, {{3009515, 206}, {3009525, 12000}}, "12,000天", true},
        {"fund term, ungrouped", 30095, 3009500, 65536, 3009525, {{3009515, 206}, {3009525, 12000}}, "12000天"},
        {"fund term zero", 30095, 3009500, 512, 3009525, {{3009515, 205}, {3009525, 0}}, ""},
        {"fund term of another product", 30095, 3009500, 512, 3009525, {{3009515, 201}, {3009525, 30}}, "30"},
        {"fund term while the fund is open", 30095, 3009500, 512, 3009525,
         {{3009515, 205}, {3009525, 30}, {3009509, 3}}, "-"},
        {"fund term, state out of range", 30095, 3009500, 512, 3009525,
         {{3009515, 205}, {3009525, 30}, {3009509, 6}}, "30天"},
        {"rate in ten-thousandths", 30097, 3009700, 1, 3009713, {{3009713, 12345}}, "1.2345"},
        {"bond trade kind", 16371, 1637100, 1, 1637103, {{1637103, 1}}, "现券买卖"},
        {"time of day", 16772, 1677200, 1, 1677205, {{1677205, 93015}}, "09:30:15"},
        {"no time of day", 16772, 1677200, 1, 1677205, {{1677205, 256000}}, ""},
        {"agreed repurchase that continues", 806, 80601, 1, 80620, {{80620, 1}}, "协议回购(到期续做)"},
        {"agreed repurchase, other value", 806, 80601, 1, 80620, {{80620, 5}}, "5"},
        {"withdrawn interbank quote", 22916, 2291600, 32768, 2291625, {{2291608, 1123}, {2291625, 7}}, "-"},
        {"interbank quote", 22916, 2291600, 32768, 2291631, {{2291608, 18}, {2291631, 7}}, "7"},
        {"withdrawn interbank deal", 22905, 2290500, 524288, 2290514, {{2290522, 1123}, {2290514, 7}}, "-"},
        {"withdrawn quote, other line", 22916, 2291600, 1, 2291625, {{2291608, 1123}, {2291625, 7}}, "7"},
        {"matched trade time", 16902, 1690200, 1048576, 1690227, {{1690227, 93000}}, "09:30:00"},
        {"matched trade time, other line", 16902, 1690200, 1, 1690227, {{1690227, 93000}}, "93000"},
        {"credit debt, rectifying switch off", 13902, 1390200, 8, 1390218, {{1390215, 48}, {1390218, 5}}, "5"},
        {"credit debt of another kind", 13902, 1390200, 8, 1390222, {{1390215, 49}, {1390222, 5}}, "5"},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned even when false, so that the grouped case does not carry over: the next one
        // expects "12000天" for the same fields that just gave "12,000天".
        WN::getUserConfig()->m_bDayCountSegmented = c.bDayGrouping;
        auto record = makeRecord(c.kind, c.keyField);
        for (const auto& v : c.values)
            record->setData(v.first, v.second);
        EXPECT_EQ(STRow(c.kind, c.traderType, record).text(c.fieldId), c.expected);
    }

    // A debt being rectified hides its volumes.
    switches()->setModule("mdl_order", "mdl_order_debt_compact_rectify_content", true);
    // These values gave "5" in the table above, where the switch was off. Hiding needs three
    // things together: the switch, 48 in 1390215 and trader type 8. With trader type 1 the 5 is
    // still shown.
    auto debt = makeRecord(13902, 1390200);
    debt->setData(1390215, 48);
    debt->setData(1390218, 5);
    debt->setData(1390222, 5);
    EXPECT_EQ(STRow(13902, 8, debt).text(1390218), "-");
    EXPECT_EQ(STRow(13902, 8, debt).text(1390222), "-");
    EXPECT_EQ(STRow(13902, 1, debt).text(1390222), "5");
}

TEST_F(RecordRowFormat, FundTermKeepsItsDaysAsTheRawValue)
{
    auto fund = makeRecord(30095, 3009500);
    fund->setData(3009515, 205);
    fund->setData(3009525, 30);
    const STRow r(30095, gqservice::KvTraderOtc, fund);
    // The unit is part of the text alone, so sorting and sums work with the plain 30.
    EXPECT_EQ(r.row->getInt(r.column(3009525)), 30);
    fund->setData(3009525, -4);
    // The row takes in the changed record here. A negative term is treated like zero: the text is
    // empty and the raw value becomes 0, not -4.
    r.row->updateData(fund, r.model->fieldColumnMap(), false);
    EXPECT_EQ(r.text(3009525), "");
    EXPECT_EQ(r.row->getInt(r.column(3009525)), 0);
}

TEST_F(RecordRowFormat, ConnectPositionsHideTheirStockOnlyFields)
{
    const struct {
        const char* what;
        int traderType;
        const char* market;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"days held, connect", 4, "HG", 54723, "-"},
        {"days held, shenzhen connect", 4, "SG", 54723, "-"},
        {"days held, stock", 4, "SH", 54723, "9"},
        {"days held, other line", 1, "HG", 54723, "9"},
        {"yesterday's holding, connect", 4, "SG", 54744, "-"},
        {"in transit, connect", 4, "HG", 54730, "-"},
        {"yesterday's holding, stock", 4, "SH", 54744, "900"},
        {"lendable, stock", 4, "SH", 54709, "-"},
        {"lendable, connect", 4, "HG", 54709, "-"},
        {"lendable, option", 4, "SO", 54709, "-"},
        {"lendable, futures", 4, "CF", 54709, "是"},
        {"lendable, other line", 8, "SH", 54709, "是"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The code is the same in each case, so the market and the trader type decide. Under
        // trader type 4, "HG" and "SG" hide the days held, but "SH" shows them. The flag 54709 is
        // hidden for "SH" and "SO" too and stays visible for "CF".
        auto position = makePosition(c.market, "600000");
        // The fields are filled in each case, so a "-" means that the field is hidden and not that
        // its value is missing.
        position->setData(54723, 9);
        position->setData(54744, 900LL);
        position->setData(54730, 900LL);
        position->setData(54709, true);
        EXPECT_EQ(STRow(547, c.traderType, position).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowFormat, BoolFieldsShowYesOrNo)
{
    auto swap = makeRecord(30007, 3000700);
    // A flag that was not set reads as no; it has no invalid text of its own as the numbers do.
    EXPECT_EQ(STRow(30007, 1, swap).text(3000732), "否");
    swap->setData(3000732, true);
    EXPECT_EQ(STRow(30007, 1, swap).text(3000732), "是");
    // A rate swap shows the early end only with its date.
    EXPECT_EQ(STRow(30007, gqservice::KvTraderRateSwap, swap).text(3000732), "");
    // The flag is already true at this point, and the date alone turns the empty text into a yes.
    // Trader type 1 showed the yes without a date.
    swap->setData(3000733, "20240630");
    EXPECT_EQ(STRow(30007, gqservice::KvTraderRateSwap, swap).text(3000732), "是");
    const STRow r(30007, 1, swap);
    EXPECT_EQ(r.row->getInt(r.column(3000732)), 1);
}

} // namespace
