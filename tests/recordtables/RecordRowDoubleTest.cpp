// The per-field formatter's doubles through the rows of real models: money
// of the Hong Kong connect and global lines in the user's currency, the
// decimals of prices and money, the special edition's cap, the colours and
// the zero base, the business cases and the failing number formatter.
#include "RecordRowTestSupport.h"
#include "support/LogCapture.h"

#include "commonhelper/NumberFormat.h"
#include "traderservice/TraderCenter.h"
#include "uiresource/UiResource.h"

#include <QDateTime>

#include <fmt/format.h>

#include <cfloat>
#include <string>
#include <utility>
#include <vector>

using namespace wntest;

namespace {

using gqservice::KvEntrustBuy;
using gqservice::KvEntrustSell;
constexpr int kYuan = WN::DisplayCurrencyCny;
constexpr int kHkd = WN::DisplayCurrencyHkd;
// The broker type tradeRecord gives its account unless a case names another one; -1 there means no
// account.
constexpr int kHgtAccountType = gqservice::KvBrokerHGT;

// Rates with round quotients: Shanghai connect sells at 0.80, buys at 0.90
// and settles at 0.85; Shenzhen one cent above; a US dollar is 7 yuan.
const char* const kRoundRates = R"({
  "currencies": [{"currency": "HKD", "rate": 0.85}, {"currency": "USD", "rate": 7.0}],
  "connect": [{"market": "HG", "sell": 0.80, "buy": 0.90, "settle": 0.85},
              {"market": "SG", "sell": 0.81, "buy": 0.91, "settle": 0.86}]
})";

// One rate centre serves the whole process, so rates loaded by one test stay until they are reset.
gqservice::CExchangeRateCenter* rates()
{
    return gqservice::TraderCenter::instance()->getExchangeRateCenter();
}

// Adds the round exchange rates to the base fixture, so that a converted amount can be checked by
// hand.
class RecordRowDouble : public CRecordModelTest
{
protected:
    void SetUp() override
    {
        CRecordModelTest::SetUp();
        // A failure here keeps the test body from running, so no case is judged against other
        // rates.
        ASSERT_TRUE(rates()->loadData(kRoundRates));
    }
    void TearDown() override
    {
        // Clears a fault that a test may have left installed when it ended early; otherwise later
        // tests would format with it.
        QY::setDoubleFormatFault(nullptr);
        // The base fixture resets switches, user, environment and trading day but not the rates,
        // so they are put back here.
        rates()->resetToDefaults();
        CRecordModelTest::TearDown();
    }
    // Gives the user the accounts that some statistics look up. The assertion ends only this
    // helper, not the calling test.
    static void loadSampleUser()
    {
        ASSERT_TRUE(WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource)));
    }
    // Returns the pointer held by the resource, so comparing it with a row's colour compares
    // addresses and not colour values.
    static const QColor* color(const char* key) { return QY::CUiResource::instance()->getColor(QString::fromLatin1(key)); }
};

// The row's formatter called for one field, as the row calls it: for a field
// that is no column of the model.
class CFormatProbe : public WN::CHpfData
{
public:
    using CHpfData::CHpfData;
    // Starts from the default colour key and empty outputs, and returns only the text; the colour,
    // unit and raw value are dropped.
    std::string format(const boost::shared_ptr<gqservice::IData>& record, int fieldId) const
    {
        QString text;
        QString colorKey = QStringLiteral("clr_text_default");
        QString unit;
        OriginData raw;
        getDataFieldDisplayString(record, gqservice::TypeManager::instance()->getFieldDes(fieldId), fieldId, text,
                                  colorKey, unit, raw, record->getBaseId(), -1);
        return text.toStdString();
    }
};

// Maps a record kind to the ids of the fields the money rules read, so that one builder can fill
// records of different kinds. An id of -1 means that the kind lacks the field.
struct STFields {
    int iAccount;
    int iMarket;
    int iCode;
    int iDirection; // -1 for none
    int iKey;       // a key field of its own, -1 for none
};

// tradeRecord writes the market and the code without testing their ids, so a kind passed to it
// needs an entry here. Kinds that fall to the default are built with makeRecord or
// createTraderData instead.
STFields fieldsOf(int kind)
{
    switch (kind) {
    case gqservice::KindOrderDetail:
        return {54201, 54202, 54206, 54213, 54204};
    case gqservice::KindDealDetail:
        return {54401, 54402, 54406, 54412, 54404};
    case gqservice::KindDealStatics:
        return {54601, 54602, 54604, 54607, -1};
    case gqservice::KindPositionStatics:
        return {54701, 54702, 54705, -1, -1};
    case gqservice::KindOrderSummary:
        return {86501, 86502, 86504, 86505, -1};
    // No account field, here or for the stock deal statistics below, so their connect rate has to
    // come from an account of the user.
    case gqservice::KindPositionSumStatics:
        return {-1, 86701, 86702, -1, -1};
    case gqservice::KindRemarkDealStatics:
        return {87401, 87402, 87404, 87405, 87410};
    case gqservice::KindStockDealStatics:
        return {-1, 1633601, 1633603, 1633604, -1};
    default:
        return {-1, -1, -1, -1, -1};
    }
}

// A record of a kind of the money rules: an account of the Shanghai connect
// (none when brokerType is -1) where the kind has one, a market, a code and
// a direction where it has one.
boost::shared_ptr<gqservice::IData> tradeRecord(int kind, const std::string& market, const std::string& code,
                                                int direction, int brokerType = kHgtAccountType)
{
    auto record = gqservice::createTraderData(kind);
    const STFields fields = fieldsOf(kind);
    // Leaving the account out is a case of its own: an order or deal then has nothing that tells
    // which connect line it belongs to.
    if (fields.iAccount > 0 && brokerType >= 0)
        record->setData(fields.iAccount, asData(makeAccount("7_0010023456", brokerType)));
    record->setData(fields.iMarket, market);
    record->setData(fields.iCode, code);
    // Positions and position sums have no direction field, so the direction a caller passes for
    // them is ignored, whether it is -1 or a side.
    if (fields.iDirection > 0)
        record->setData(fields.iDirection, direction);
    // The same key each time is enough, because a test shows one record at a time.
    if (fields.iKey > 0)
        record->setData(fields.iKey, "K1");
    return record;
}

// ---------------------------------------------------------------------------
// Money

TEST_F(RecordRowDouble, ConnectAmountsShowInTheUsersCurrency)
{
    // The stock deal statistics and position sums below convert only when the user has a connect
    // account.
    loadSampleUser();
    // Every case stores 900. Yuan shown in Hong Kong dollars is divided by the rate of the side: a
    // buy gives 900 / 0.90 = 1000.00, a sell 900 / 0.80 = 1125.00, a Shenzhen buy 900 / 0.91 =
    // 989.01. Hong Kong dollars shown in yuan are multiplied: 900 * 0.90 = 810.00 for a buy and
    // 900 * 0.80 = 720.00 for a sell. Position sums use the settlement rate: 900 / 0.85 = 1058.82,
    // or 900 * 0.85 = 765.000.
    const struct {
        const char* what;
        int kind;
        const char* market;
        int direction;
        int traderType;
        int fieldId;
        int currency;
        const char* expected;
        // Chooses whether position values are divided (0) or multiplied (1) by the rate. A field
        // that fits only the other setting stays at 900.
        int rateConversion = 0;
        int brokerType = kHgtAccountType;
    } cases[] = {
        // A settled amount in yuan shown in Hong Kong dollars at the rate of its side.
        {"deal amount in HKD, a buy", 544, "HG", KvEntrustBuy, 128, 54418, kHkd, "1000.00"},
        {"deal amount in HKD, a sell", 544, "HG", KvEntrustSell, 128, 54418, kHkd, "1125.00"},
        {"deal amount, yuan shown", 544, "HG", KvEntrustBuy, 128, 54418, kYuan, "900.00"},
        {"deal amount, shenzhen line", 544, "SG", KvEntrustBuy, 16384, 54418, kHkd, "989.01"},
        {"deal amount, no account", 544, "HG", KvEntrustBuy, 128, 54418, kHkd, "900.00", 0, -1},
        // Prices and fees in Hong Kong dollars shown in yuan, in the basket line only.
        {"deal fee in yuan, basket line", 544, "HG", KvEntrustBuy, 4, 54419, kYuan, "810.00"},
        {"deal fee, the connect line keeps it", 544, "HG", KvEntrustBuy, 128, 54419, kYuan, "900.00"},
        {"deal fee, basket line on a stock market", 544, "SH", KvEntrustBuy, 4, 54419, kYuan, "900.00"},
        {"order deal amount in yuan", 542, "HG", KvEntrustBuy, 128, 54230, kYuan, "810.00"},
        {"order frozen amount in HKD", 542, "HG", KvEntrustSell, 128, 54225, kHkd, "1125.00"},
        {"order fee in HKD, classified by its market", 542, "SG", KvEntrustBuy, 1, 54226, kHkd, "989.01"},
        {"order summary amount in yuan", 865, "HG", KvEntrustSell, 128, 86509, kYuan, "720.00"},
        // Deal and remark statistics convert at the Shanghai connect's rates.
        {"deal statistics amount in HKD", 546, "HG", KvEntrustSell, 128, 54611, kHkd, "1125.00"},
        {"deal statistics fee in yuan", 546, "HG", KvEntrustBuy, 128, 54612, kYuan, "810.00"},
        {"deal statistics of shenzhen, shanghai rates", 546, "SG", KvEntrustBuy, 16384, 54612, kYuan, "810.00"},
        {"remark statistics amount in HKD", 874, "HG", KvEntrustBuy, 128, 87411, kHkd, "1000.00"},
        {"remark statistics fee in yuan", 874, "HG", KvEntrustSell, 128, 87412, kYuan, "720.00"},
        // Stock deal statistics take the user's account of the connect line.
        {"stock deal statistics in HKD", 16336, "HG", KvEntrustBuy, 128, 1633610, kHkd, "1000.00"},
        {"stock deal statistics in yuan", 16336, "HG", KvEntrustSell, 128, 1633611, kYuan, "720.00"},
        {"stock deal statistics of shenzhen", 16336, "SG", KvEntrustBuy, 1, 1633611, kYuan, "819.00"},
        // Positions divide or multiply by their own rate (0.9 here).
        {"position value divided", 547, "HG", -1, 128, 54712, kYuan, "1000.00"},
        {"position value, multiplying setting", 547, "HG", -1, 128, 54712, kYuan, "900.00", 1},
        {"position HKD value multiplied", 547, "HG", -1, 128, 54734, kYuan, "810.00", 1},
        {"position HKD value, dividing setting", 547, "HG", -1, 128, 54734, kYuan, "900.00"},
        {"position of a classifying line", 547, "HG", -1, 4, 54712, kYuan, "900.00"},
        // Position sums at the settlement rate of the user's connect account.
        {"position sum value divided", 867, "HG", -1, 128, 86707, kYuan, "1058.82"},
        {"position sum price multiplied", 867, "HG", -1, 128, 86705, kYuan, "765.000", 1},
        {"position sum price, dividing setting", 867, "HG", -1, 128, 86705, kYuan, "900.000"},
        {"a stock line on a stock market", 544, "SH", KvEntrustBuy, 1, 54418, kHkd, "900.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written on every turn, because the user configuration outlives the
        // turn and would carry the last case's choice over.
        WN::getUserConfig()->m_iDisplayCurrency = c.currency;
        WN::getUserConfig()->m_iRateConversion = c.rateConversion;
        auto record = tradeRecord(c.kind, c.market, "00700", c.direction, c.brokerType);
        record->setData(c.fieldId, 900.0);
        // Positions carry a rate of their own, while the other kinds take theirs from the rate
        // centre.
        if (c.kind == gqservice::KindPositionStatics)
            record->setData(gqservice::CPositionStatics::FieldExchangeRate, 0.9);
        EXPECT_EQ(STRow(c.kind, c.traderType, record).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowDouble, StatisticsWithoutTheUsersConnectAccountStayInTheirCurrency)
{
    // The default user has no account at all.
    WN::getUserConfig()->m_iDisplayCurrency = kHkd;
    // With the sample user the same record shows 1000.00. Here no account supplies a rate, so 900
    // is shown unconverted and not as an error.
    auto deals = tradeRecord(16336, "HG", "00700", KvEntrustBuy);
    deals->setData(1633610, 900.0);
    EXPECT_EQ(STRow(16336, 128, deals).text(1633610), "900.00");
    auto sum = tradeRecord(867, "HG", "00700", -1);
    sum->setData(86707, 900.0);
    EXPECT_EQ(STRow(867, 128, sum).text(86707), "900.00");
}

TEST_F(RecordRowDouble, PositionRateFallsBackToTheDisplayRateAndCountsOnlyWhenUsable)
{
    // The flag picks the line: false sets the Shanghai display rate, true the Shenzhen one. The
    // two differ so that a mix-up shows in the result.
    WN::getUserConfig()->setDisplayExchangeRate(false, 0.75);
    WN::getUserConfig()->setDisplayExchangeRate(true, 0.6);
    // DBL_MAX as positionRate means that no rate is stored. The Shanghai display rate then gives
    // 900 / 0.75 = 1200.00 and the Shenzhen one 900 / 0.6 = 1500.00. A rate that is zero, negative
    // or below 1e-5 is not used for the amount, yet the rate field still shows it, and it does not
    // trigger the fallback.
    const struct {
        const char* what;
        const char* market;
        double positionRate;
        const char* value;
        const char* rate;
    } cases[] = {
        {"the position's rate", "HG", 0.9, "1000.00", "0.900000"},
        {"no rate of its own: shanghai display rate", "HG", DBL_MAX, "1200.00", "0.750000"},
        {"no rate of its own: shenzhen display rate", "SG", DBL_MAX, "1500.00", "0.600000"},
        {"a rate of 0", "HG", 0, "900.00", "0.000000"},
        {"a rate below 1e-5", "HG", 0.000001, "900.00", "0.000001"},
        {"a negative rate", "HG", -0.9, "900.00", "-0.900000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto position = tradeRecord(547, c.market, "00700", -1);
        position->setData(54712, 900.0);
        // Writing DBL_MAX as a value is avoided; the field is left unset, as in a position that
        // came without a rate.
        if (c.positionRate != DBL_MAX)
            position->setData(gqservice::CPositionStatics::FieldExchangeRate, c.positionRate);
        const STRow r(547, 128, position);
        EXPECT_EQ(r.text(54712), c.value);
        // The rate column is not shown by default; it shows the rate in use.
        const CFormatProbe probe(position, r.model->fieldColumnMap(), r.model);
        EXPECT_EQ(probe.format(position, gqservice::CPositionStatics::FieldExchangeRate), c.rate);
    }
    // Without any rate both stay as they are.
    WN::getUserConfig()->setDisplayExchangeRate(false, DBL_MAX);
    // Only the Shanghai display rate was cleared, which is enough because this position is in
    // market HG. The amount stays at 900 while the rate itself shows the invalid text.
    auto position = tradeRecord(547, "HG", "00700", -1);
    position->setData(54712, 900.0);
    const STRow r(547, 128, position);
    EXPECT_EQ(r.text(54712), "900.00");
    const CFormatProbe probe(position, r.model->fieldColumnMap(), r.model);
    EXPECT_EQ(probe.format(position, gqservice::CPositionStatics::FieldExchangeRate), "非法值");
}

// A missing amount is never multiplied or converted: it shows the invalid
// text and sums see no value.
TEST_F(RecordRowDouble, MissingAmountsStayMissing)
{
    loadSampleUser();
    // Both currency settings ask for a conversion, so an amount would be converted here if it were
    // there.
    WN::getUserConfig()->m_iDisplayCurrency = kHkd;
    WN::getUserConfig()->m_iGlobalCurrency = 1;
    // Gives ES2409 a currency that has a rate, so that the global position sum reaches its
    // conversion as well.
    const CInstrumentsScope instruments(R"({"instruments": [
        {"kind": "outerFuture", "market": "CM", "stockCode": "ES2409", "instrumentName": "E-mini标普500 2409",
         "currency": "USD"}
    ]})");
    ASSERT_TRUE(instruments.loaded());
    const struct {
        const char* what;
        int kind;
        const char* market;
        const char* code;
        int traderType;
        int fieldId;
    } cases[] = {
        {"position value", 547, "HG", "00700", 128, 54712},
        {"deal amount", 544, "HG", "00700", 128, 54418},
        {"stock deal statistics", 16336, "HG", "00700", 128, 1633610},
        {"position sum", 867, "HG", "00700", 128, 86707},
        {"global position sum", 867, "CM", "ES2409", 64, 86707},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The field under test is left unset on purpose; only what the conversion needs is filled
        // in.
        auto record = tradeRecord(c.kind, c.market, c.code, KvEntrustBuy);
        if (c.kind == gqservice::KindPositionStatics)
            record->setData(gqservice::CPositionStatics::FieldExchangeRate, 0.9);
        const STRow r(c.kind, c.traderType, record);
        EXPECT_EQ(r.text(c.fieldId), "非法值");
        // DBL_MAX marks a missing number, and exact equality proves that no arithmetic touched it:
        // divided by 0.9 it would overflow to infinity, and multiplied by 0.9 it would pass for a
        // real amount.
        EXPECT_EQ(r.row->getDouble(r.column(c.fieldId)), DBL_MAX);
    }

    // Product type 205 shows this yield times 100, so the case checks that the percent step also
    // leaves a missing value alone.
    auto fund = makeRecord(30095, 3009500);
    fund->setData(3009515, 205);
    EXPECT_EQ(STRow(30095, gqservice::KvTraderOtc, fund).text(3009520), "非法值");
}

TEST_F(RecordRowDouble, GlobalPositionSumsShowInYuanWhenTheUserAsks)
{
    // The first instrument is in US dollars, which have a rate of 7.0. The second is in euros, for
    // which the loaded rates have no entry.
    const CInstrumentsScope instruments(R"({"instruments": [
        {"kind": "outerFuture", "market": "CM", "stockCode": "ES2409", "instrumentName": "E-mini标普500 2409",
         "currency": "USD"},
        {"kind": "stock", "market": "US", "stockCode": "AAPL", "instrumentName": "苹果", "currency": "EUR"}
    ]})");
    ASSERT_TRUE(instruments.loaded());
    // With a rate, 100 becomes 100 * 7.0 = 700. The cost price is not converted, and neither is
    // anything when the user's setting is 0, in the special edition, for a currency without a rate
    // or for an instrument that is not in the list.
    const struct {
        const char* what;
        const char* market;
        const char* code;
        int globalCurrency;
        bool bSpecialEdition;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"value in yuan", "CM", "ES2409", 1, false, 86707, "700.00"},
        {"last price in yuan", "CM", "ES2409", 1, false, 86705, "700.000"},
        {"floating profit in yuan", "CM", "ES2409", 1, false, 86708, "700.00"},
        {"cost price stays", "CM", "ES2409", 1, false, 86723, "100.000"},
        {"the user keeps the currency", "CM", "ES2409", 0, false, 86707, "100.00"},
        {"the special edition keeps it", "CM", "ES2409", 1, true, 86707, "100.00"},
        {"a currency without a rate", "US", "AAPL", 1, false, 86707, "100.00"},
        {"an unknown instrument", "CM", "NQ2409", 1, false, 86707, "100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getUserConfig()->m_iGlobalCurrency = c.globalCurrency;
        WN::getConfig()->setVeskClient(c.bSpecialEdition);
        auto sum = tradeRecord(867, c.market, c.code, -1);
        sum->setData(c.fieldId, 100.0);
        EXPECT_EQ(STRow(867, gqservice::KvTraderGlobal, sum).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowDouble, CoinPricesAreStoredInMillionthsAndShowTheCoinsDecimals)
{
    // The two decimal settings differ, so "65432.10" shows that the price took its own 2 decimals
    // and not the 4 of the quantity.
    const CInstrumentsScope instruments(R"({"instruments": [
        {"kind": "stock", "market": "DG", "stockCode": "BTCUSDT", "instrumentName": "比特币",
         "coinQuantityDecimals": 4, "coinPriceDecimals": 2}
    ]})");
    ASSERT_TRUE(instruments.loaded());
    // 65432100000 / 1000000 = 65432.10. The division needs both a coin account and trader type 64;
    // with only one of them the stored number is shown as it is, with the field's three decimals.
    const struct {
        const char* what;
        int traderType;
        int brokerType;
        const char* expected;
    } cases[] = {
        {"coin account", 64, gqservice::KvBrokerDigicoin, "65432.10"},
        {"global account", 64, gqservice::KvBrokerGlobal, "65432100000.000"},
        {"coin account in another line", 1, gqservice::KvBrokerDigicoin, "65432100000.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = makeVolumeOrder("DG", "BTCUSDT", 100, c.brokerType);
        order->setData(54231, 65432100000.0);
        EXPECT_EQ(STRow(542, c.traderType, order).text(54231), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Decimals

TEST_F(RecordRowDouble, PricesShowTheDecimalsOfTheirInstrument)
{
    // 7.125 is exact in binary, so it is a true half: "7.13" shows that halves round away from
    // zero, where rounding to even would give "7.12". The same price of a rebar contract shows no
    // decimals as an order, four as a deal and three as a cost price. The connect statistics are
    // converted before they are formatted: 370.2 * 0.90 = 333.180.
    const struct {
        const char* what;
        int kind;
        int traderType;
        const char* market;
        const char* code;
        int fieldId;
        double price;
        const char* expected;
    } cases[] = {
        {"A share order", 542, 1, "SH", "600000", 54215, 7.125, "7.13"},
        {"rebar order", 542, 2, "SF", "rb2410", 54215, 3612, "3612"},
        {"ETF order", 542, 1, "SH", "510050", 54215, 2.456, "2.456"},
        {"option order", 542, 32, "SO", "10007101", 54215, 0.0748, "0.0748"},
        {"index future order", 542, 2, "CF", "IF2406", 54215, 3531.2, "3531.2"},
        {"an unknown instrument", 542, 1, "SH", "999999", 54215, 7.125, "7.13"},
        // A futures line shows its deals' prices with four decimals.
        {"rebar deal", 544, 2, "SF", "rb2410", 54414, 3612, "3612.0000"},
        {"rebar deal of the basket line", 544, 4, "SF", "rb2410", 54414, 3612, "3612.0000"},
        {"A share deal", 544, 1, "SH", "600000", 54414, 7.125, "7.13"},
        // Average prices of stock deals show a tenth of a cent.
        {"stock deal statistics", 546, 1, "SH", "600000", 54609, 7.125, "7.125"},
        {"stock deal statistics, shared kind", 16336, 1, "SZ", "000001", 1633608, 7.125, "7.125"},
        {"futures deal statistics of quick trading", 546, 16777216, "SF", "rb2410", 54609, 3612, "3612.0000"},
        {"option deal statistics of quick trading", 16336, 16777216, "SO", "10007101", 1633608, 0.0748,
         "0.0748"},
        // The Hong Kong dollar price, shown in yuan at the buy rate.
        {"connect deal statistics of quick trading", 546, 16777216, "HG", "00700", 54609, 370.2, "333.180"},
        {"futures deal statistics of the futures line", 546, 2, "SF", "rb2410", 54609, 3612, "3612.0000"},
        // Cost prices of futures and connect positions keep the field's decimals.
        {"stock cost price", 547, 1, "SH", "600519", 54713, 1650.2, "1650.20"},
        {"connect cost price", 547, 4, "HG", "00700", 54713, 352.6, "352.600"},
        {"connect cost price of the connect line", 547, 128, "HG", "00700", 54713, 352.6, "352.600"},
        {"futures cost price", 547, 2, "SF", "rb2410", 54713, 3655, "3655.000"},
        {"futures last price", 547, 2, "SF", "rb2410", 54716, 3612, "3612"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Where a kind has an account field it holds a stock account in every case, so the
        // differences come from the kind, the line and the instrument.
        auto record = tradeRecord(c.kind, c.market, c.code, KvEntrustBuy, gqservice::KvBrokerStock);
        record->setData(c.fieldId, c.price);
        EXPECT_EQ(STRow(c.kind, c.traderType, record).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowDouble, OrderPricesOfBondOperationsWithoutOrderInformationShowFourDecimals)
{
    // Operations 195 and 207 give an order four decimals as long as no order information is
    // attached; with it the instrument's two decimals return. Among deals only 195 does so, which
    // is why both kinds are tried with both numbers.
    const struct {
        const char* what;
        int kind;
        int operation;
        bool bOrderInfo;
        const char* expected;
    } cases[] = {
        {"order of operation 195", 542, 195, false, "7.1250"},
        {"order of operation 207", 542, 207, false, "7.1250"},
        {"order of operation 18", 542, 18, false, "7.13"},
        {"order of operation 195 with its order information", 542, 195, true, "7.13"},
        {"deal of operation 195", 544, 195, false, "7.1250"},
        {"deal of operation 207", 544, 207, false, "7.13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = tradeRecord(c.kind, "SH", "600000", KvEntrustBuy, gqservice::KvBrokerStock);
        const bool bOrder = c.kind == gqservice::KindOrderDetail;
        // The same property has another id in each kind. The casts bring the enumerators of two
        // classes to one type for the conditional.
        const int operationField = bOrder ? int(gqservice::COrderDetail::FieldOperationType)
                                          : int(gqservice::CDealDetail::FieldOperationType);
        record->setData(operationField, c.operation);
        if (c.bOrderInfo) {
            // The attached information repeats the record's operation, so its mere presence is
            // what changes the decimals.
            auto info = makeRecord(gqservice::KindOrderInfo, gqservice::COrderInfo::FieldOrderNo, "Z1");
            info->setData(gqservice::COrderInfo::FieldOperationType, c.operation);
            record->setData(gqservice::COrderDetail::FieldOrderInfo, info);
        }
        const int field = bOrder ? 54215 : 54414;
        record->setData(field, 7.125);
        EXPECT_EQ(STRow(c.kind, gqservice::KvTraderStock, record).text(field), c.expected);
    }
}

TEST_F(RecordRowDouble, MoneyPrecisionSettingRulesTheFieldsThatFollowIt)
{
    // The cases take 0, 4 and 6 as decimals, while -1 and 7 count as no setting and leave the
    // default two. 1234.5678 therefore shows as 1235 with 0 and as 1234.567800 with 6. The frozen
    // amount keeps two decimals with the setting at 4.
    const struct {
        const char* what;
        int moneyPrecision;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"deal amount, no setting", -1, 54230, "1234.57"},
        {"deal amount, 4 decimals", 4, 54230, "1234.5678"},
        {"deal amount, none", 0, 54230, "1235"},
        {"deal amount, 6 decimals", 6, 54230, "1234.567800"},
        {"deal amount, 7 is no setting", 7, 54230, "1234.57"},
        {"price, no setting", -1, 54215, "1234.57"},
        {"price, 4 decimals", 4, 54215, "1234.5678"},
        {"price, 7 is no setting", 7, 54215, "1234.57"},
        {"frozen amount does not follow it", 4, 54225, "1234.57"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getConfig()->m_iMoneyPrecision = c.moneyPrecision;
        auto order = tradeRecord(542, "SH", "600000", KvEntrustBuy, gqservice::KvBrokerStock);
        order->setData(c.fieldId, 1234.5678);
        EXPECT_EQ(STRow(542, gqservice::KvTraderStock, order).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowDouble, MoneyFieldsFollowTheUsersPrecision)
{
    // The same number goes into two fields: the fee takes the user's three decimals, while the
    // deal amount keeps two.
    WN::getUserConfig()->setPrecisionFormatFlag(3);
    auto deal = tradeRecord(544, "SH", "600000", KvEntrustBuy, gqservice::KvBrokerStock);
    deal->setData(54419, 12.3456);
    deal->setData(54418, 12.3456);
    const STRow r(544, gqservice::KvTraderStock, deal);
    EXPECT_EQ(r.text(54419), "12.346");
    EXPECT_EQ(r.text(54418), "12.35");
}

// The special edition never shows more than eight decimals; its deal
// statistics always show eight.
TEST_F(RecordRowDouble, SpecialEditionDecimals)
{
    // Set to 3 so that the money field case can tell the editions apart: 12.346 follows the user,
    // 12.35 does not.
    WN::getUserConfig()->setPrecisionFormatFlag(3);
    // The cap rounds and does not cut: 1.123456789012 shows as 1.1234567890 with ten decimals and
    // as 1.12345679 with eight. For order summaries and option position sums the two editions
    // differ by one decimal, while an option's order price is the same in both.
    const struct {
        const char* what;
        int kind;
        int traderType;
        const char* market;
        const char* code;
        int fieldId;
        double value;
        const char* plain;
        const char* special;
    } cases[] = {
        {"ten decimals of the field", 991, 1, "SH", "600000", 99123, 1.123456789012, "1.1234567890", "1.12345679"},
        {"the field of eight decimals", 636, 1, "", "", 63611, 1.123456789012, "1.12", "1.12345679"},
        {"another field of that kind", 636, 1, "", "", 63612, 1.123456789012, "1.12", "1.12"},
        {"money field: the user's decimals, or the field's", 544, 1, "SH", "600000", 54419, 12.3456, "12.346", "12.35"},
        {"stock deal statistics", 16336, 1, "SH", "600000", 1633608, 10.5, "10.500", "10.50000000"},
        {"deal statistics", 546, 1, "SH", "600000", 54609, 10.5, "10.500", "10.50000000"},
        {"order summary: the instrument's decimals", 865, 1, "SH", "600000", 86508, 2.4567, "2.457", "2.46"},
        {"option price of a position sum", 867, 32, "SO", "10007101", 86705, 0.07486, "0.0749", "0.075"},
        {"option order price", 542, 32, "SO", "10007101", 54215, 0.07486, "0.0749", "0.0749"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<gqservice::IData> record;
        // These two kinds have no entry in fieldsOf, so they are built from their key field alone.
        if (c.kind == 991) {
            record = makeRecord(991, 99100);
        } else if (c.kind == 636) {
            record = makeRecord(636, 63600);
        } else {
            record = tradeRecord(c.kind, c.market, c.code, KvEntrustBuy, gqservice::KvBrokerStock);
        }
        record->setData(c.fieldId, c.value);
        // One record is shown twice, and a new row and model are made after each switch of the
        // edition, so nothing is carried over from the first text.
        for (const bool bSpecial : {false, true}) {
            SCOPED_TRACE(bSpecial ? "special edition" : "standard edition");
            WN::getConfig()->setVeskClient(bSpecial);
            EXPECT_EQ(STRow(c.kind, c.traderType, record).text(c.fieldId), bSpecial ? c.special : c.plain);
        }
    }
}

// ---------------------------------------------------------------------------
// Rules and properties of the field

TEST_F(RecordRowDouble, ZeroBaseShowsADashAndTheColoursStillFollowTheValue)
{
    // All cases keep their base in field 99111, and DBL_MAX means that none is stored. Field 99110
    // turns into a dash on a zero base, and 0.000004 already counts as zero, but its colour still
    // tells rise from fall. Field 99112 is coloured against the base: 5 falls below 7, equals 5
    // and rises above 3. The last three fields lack a usable path, so the rule is off and the
    // plain value or default colour stays.
    const struct {
        const char* what;
        int fieldId;
        double value;
        double base;
        const char* text;
        const char* color;
    } cases[] = {
        {"zero base, rise", 99110, 5, 0, "-", "clr_global_rise"},
        {"zero base, fall", 99110, -5, 0.000004, "-", "clr_global_fall"},
        {"base, rise", 99110, 5, 3, "5.00", "clr_global_rise"},
        {"no base", 99110, 5, DBL_MAX, "5.00", "clr_global_rise"},
        {"below the base", 99112, 5, 7, "5.00", "clr_global_fall"},
        {"at the base", 99112, 5, 5, "5.00", "clr_global_equal"},
        {"above the base", 99112, 5, 3, "5.00", "clr_global_rise"},
        {"zero base of an empty path", 99113, 5, 0, "5.00", "clr_text_default"},
        {"zero base without paths", 99114, 5, 0, "5.00", "clr_text_default"},
        {"colour of an empty path", 99115, 5, 7, "5.00", "clr_text_default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(991, 99100);
        record->setData(c.fieldId, c.value);
        if (c.base != DBL_MAX)
            record->setData(99111, c.base);
        const STRow r(991, gqservice::KvTraderStock, record);
        EXPECT_EQ(r.text(c.fieldId), c.text);
        EXPECT_EQ(r.row->getColor(r.column(c.fieldId)), color(c.color));
    }
    // The dash hides the value, not the raw value.
    auto record = makeRecord(991, 99100);
    record->setData(99110, 5.0);
    record->setData(99111, 0.0);
    const STRow r(991, gqservice::KvTraderStock, record);
    // A dash is only text: code that reads the number of this cell still gets 5.
    EXPECT_DOUBLE_EQ(r.row->getDouble(r.column(99110)), 5);
}

TEST_F(RecordRowDouble, InstrumentDecimalsNeedThreePathsWithTheirFirstFields)
{
    // 5.125 separates the two sources: the instrument's two decimals give 5.13, the field's own
    // three give 5.125. With fewer than three paths, or with the first or third one empty, the
    // field's decimals are used and no error is shown.
    const struct {
        const char* what;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"three paths: the option's 2 decimals", 99118, "5.13"},
        {"two paths: the field's 3", 99116, "5.125"},
        {"an empty third path", 99117, "5.125"},
        {"an empty first path", 99119, "5.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(991, 99100);
        // Market and code are filled in every case, so only the paths of the field decide the
        // outcome.
        record->setData(99101, "SH");
        record->setData(99102, "600000");
        record->setData(c.fieldId, 5.125);
        EXPECT_EQ(STRow(991, gqservice::KvTraderStock, record).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowDouble, TimeInSecondsShowsAsADateAndTime)
{
    // Built from local time, so the expected text does not depend on the time zone of the machine
    // that runs the test.
    const double moment = static_cast<double>(QDateTime(QDate(2024, 6, 18), QTime(9, 30, 15)).toSecsSinceEpoch());
    const struct {
        const char* what;
        double value;
        const char* expected;
    } cases[] = {
        {"a moment", moment, "2024年06月18日 09:30:15"},
        {"zero", 0, ""},
        {"negative", -5, ""},
        {"no value", DBL_MAX, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(991, 99100);
        // The field stays unset for this case. Unlike a missing amount, a missing time shows
        // nothing instead of the invalid text.
        if (c.value != DBL_MAX)
            record->setData(99120, c.value);
        EXPECT_EQ(STRow(991, gqservice::KvTraderStock, record).text(99120), c.expected);
    }
}

TEST_F(RecordRowDouble, SpacedAmountsGroupAsTheUserGroupsAndClampedOnesShowNoNegative)
{
    auto record = makeRecord(991, 99100);
    record->setData(99121, 1234567.891);
    record->setData(99122, -5.0);
    EXPECT_EQ(STRow(991, 1, record).text(99121), "1 234 567.89");
    // Turns the user's digit grouping off; the same record then shows the same two decimals
    // without spaces.
    WN::getUserConfig()->setSegmentedFormat(false);
    EXPECT_EQ(STRow(991, 1, record).text(99121), "1234567.89");
    const STRow r(991, 1, record);
    EXPECT_EQ(r.text(99122), "0.00");
    // The clamp reaches the raw value as well, unlike the dash of a zero base, so a reader of the
    // number sees 0 and not -5.
    EXPECT_DOUBLE_EQ(r.row->getDouble(r.column(99122)), 0);
}

// ---------------------------------------------------------------------------
// Business cases

TEST_F(RecordRowDouble, DoubleCasesOfTheBusinessLines)
{
    // Holds one case of a line's special rule: the record's kind and key, the line that shows it,
    // and the values to store. It has a name because the vector below needs one for its element
    // type.
    struct STCase {
        const char* what;
        int kind;
        int keyField;
        int traderType;
        int fieldId;
        // Doubles and ints are kept in separate lists so that each value reaches setData in the
        // type it was written in.
        std::vector<std::pair<int, double>> doubles;
        std::vector<std::pair<int, int>> ints;
        const char* expected;
    };
    // Rules are paired with a near miss that changes one input. A yield of 0.0345 becomes 3.45 for
    // product 205 and stays 0.03 for 201; 12.345 becomes 1 234.50, grouped. The fund state in
    // 3009509 hides each field at other values: redemption is a dash at 3 and shown at 2,
    // subscription is a dash at 5 and shown at 4, earnings are a dash at 0 and shown at 6.
    // Operations 150 and 163 print the price as a percentage, 164 does not.
    const std::vector<STCase> cases = {
        {"accrued interest of a clean bond", 22906, 2290600, 32768, 2290618, {{2290618, 5}}, {{2290626, 1}}, "-"},
        {"accrued interest", 22906, 2290600, 32768, 2290618, {{2290618, 5}}, {{2290626, 0}}, "5.00"},
        {"accrued interest, other line", 22906, 2290600, 1, 2290618, {{2290618, 5}}, {{2290626, 1}}, "5.00"},
        {"credit debt, rectifying switch off", 13902, 1390200, 8, 1390217, {{1390217, 5}}, {{1390215, 49}}, "5.00"},
        // A fund's yield, held as a fraction, shows in percent, spaced.
        {"fund yield", 30095, 3009500, 512, 3009520, {{3009520, 0.0345}}, {{3009515, 205}}, "3.45"},
        {"large fund yield", 30095, 3009500, 65536, 3009520, {{3009520, 12.345}}, {{3009515, 206}}, "1 234.50"},
        {"yield of another product", 30095, 3009500, 512, 3009520, {{3009520, 0.0345}}, {{3009515, 201}}, "0.03"},
        {"yield while the fund is being set up", 30095, 3009500, 512, 3009520, {{3009520, 0.0345}},
         {{3009515, 205}, {3009509, 2}}, "-"},
        {"redemption while the fund is closed", 30095, 3009500, 512, 3009517, {{3009517, 1}}, {{3009509, 3}}, "-"},
        {"redemption while the fund is open", 30095, 3009500, 512, 3009517, {{3009517, 1}}, {{3009509, 2}}, "1.00"},
        {"subscription while the fund has ended", 30095, 3009500, 512, 3009516, {{3009516, 1}}, {{3009509, 5}}, "-"},
        {"subscription while the fund is closed", 30095, 3009500, 512, 3009516, {{3009516, 1}}, {{3009509, 4}},
         "1.00"},
        {"earnings in any state", 30095, 3009500, 512, 3009521, {{3009521, 1}}, {{3009509, 0}}, "-"},
        {"earnings, state out of range", 30095, 3009500, 512, 3009521, {{3009521, 1}}, {{3009509, 6}}, "1.00"},
        // Repurchase prices are rates.
        {"repurchase order price", 542, 54204, 1, 54215, {{54215, 2.35}}, {{54211, 150}}, "2.350%"},
        {"repurchase deal price", 544, 54404, 65536, 54414, {{54414, 2.35}}, {{54422, 163}}, "2.350%"},
        {"order price of operation 164", 542, 54204, 1, 54215, {{54215, 2.35}}, {{54211, 164}}, "2.35"},
        {"bond repurchase rate", 806, 80601, 1048576, 80612, {{80612, 2.5}}, {}, "2.500%"},
        {"bond repurchase rate, other line", 806, 80601, 2, 80612, {{80612, 2.5}}, {}, "2.50"},
        // Interbank quotes and deals withdrawn or cancelled hide their terms.
        {"withdrawn quote's price", 22916, 2291600, 32768, 2291611, {{2291611, 101.5}}, {{2291608, 1123}}, "-"},
        {"cancelled quote's price", 22916, 2291600, 32768, 2291611, {{2291611, 101.5}}, {{2291608, 1119}},
         "101.5000"},
        {"cancelled quote's yield", 22916, 2291600, 810495, 2291613, {{2291613, 2.1}}, {{2291608, 1120}}, "-"},
        {"withdrawn deal's amount", 22905, 2290500, 524288, 2290513, {{2290513, 100}}, {{2290522, 1123}}, "-"},
        {"cancelled deal's amount", 22905, 2290500, 524288, 2290513, {{2290513, 100}}, {{2290522, 1121}}, "100.00"},
        {"cancelled deal's price", 22905, 2290500, 65536, 2290512, {{2290512, 99.8}}, {{2290522, 1122}}, "-"},
        {"withdrawn deal, other line", 22905, 2290500, 1, 2290512, {{2290512, 99.8}}, {{2290522, 1123}}, "99.8000"},
    };
    // The interbank cases depend on a status code. For quotes 1123 and 1120 give a dash and 1119
    // does not; for deals 1123 and 1122 do and 1121 does not. On trader type 1 even 1123 leaves
    // the price visible.
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(c.kind, c.keyField);
        for (const auto& v : c.doubles)
            record->setData(v.first, v.second);
        for (const auto& v : c.ints)
            record->setData(v.first, v.second);
        EXPECT_EQ(STRow(c.kind, c.traderType, record).text(c.fieldId), c.expected);
    }

    // A debt being rectified hides what is left of it.
    switches()->setModule("mdl_order", "mdl_order_debt_compact_rectify_content", true);
    // The case with the switch off is in the table above and has to run before the switch is
    // turned on. The fixture loads the default switches again afterwards.
    auto debt = makeRecord(13902, 1390200);
    debt->setData(1390215, 49);
    debt->setData(1390217, 5.0);
    debt->setData(1390223, 5.0);
    EXPECT_EQ(STRow(13902, 8, debt).text(1390217), "-");
    EXPECT_EQ(STRow(13902, 8, debt).text(1390223), "-");
    EXPECT_EQ(STRow(13902, 1, debt).text(1390223), "5.00");
}

TEST_F(RecordRowDouble, ConnectPositionsHideTheirPriceAndProfits)
{
    const struct {
        const char* what;
        int traderType;
        const char* market;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"last price, connect", 4, "HG", 54716, "-"},
        {"profit ratio, shenzhen connect", 65536, "SG", 54718, "-"},
        {"day profit, portfolio line", 524288, "HG", 54720, "-"},
        // Shown with the decimals of the instrument's tick.
        {"last price, stock", 4, "SH", 54716, "12.30"},
        {"last price, stock line", 1, "HG", 54716, "12.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The conversion to std::string makes this a comparison of text; two char pointers would
        // compare by address. Each market gets a code that belongs to it.
        auto position = tradeRecord(547, c.market, std::string(c.market) == "SH" ? "600000" : "00700", -1);
        position->setData(c.fieldId, 12.3);
        EXPECT_EQ(STRow(547, c.traderType, position).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowDouble, OrderAtTheAfterHoursFixedPriceSaysSo)
{
    auto info = makeRecord(gqservice::KindOrderInfo, gqservice::COrderInfo::FieldOrderNo, "Z1");
    info->setData(gqservice::COrderInfo::FieldMarket, "SZ");
    info->setData(gqservice::COrderInfo::FieldCode, "300750");
    info->setData(gqservice::COrderInfo::FieldPrice, 186.2);
    // Checked before the price type is set, to show that the text below comes from the type and
    // not from the market, code or price.
    EXPECT_EQ(STRow(539, 1, info).text(gqservice::COrderInfo::FieldPrice), "186.20");
    // Price type 117 replaces the number with a text, although the price of 186.2 is still stored
    // in the record.
    info->setData(gqservice::COrderInfo::FieldPriceType, 117);
    EXPECT_EQ(STRow(539, 1, info).text(gqservice::COrderInfo::FieldPrice), "盘后定价");
}

TEST_F(RecordRowDouble, OptionAccountsShowTheirOptionValueForTheirFunds)
{
    const struct {
        const char* what;
        int traderType;
        int brokerType;
        const char* expected;
    } cases[] = {
        {"option account, basket line", 4, gqservice::KvBrokerStockOption, "1234.5678"},
        {"option account, line 65536", 65536, gqservice::KvBrokerStockOption, "1234.5678"},
        {"stock account", 4, gqservice::KvBrokerStock, "100.00"},
        {"option account, stock line", 1, gqservice::KvBrokerStockOption, "100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto funds = gqservice::createTraderData(543);
        funds->setData(54301, asData(makeAccount("6_9000012345", c.brokerType)));
        // Both amounts are stored in every case, so the text tells which of the two fields was
        // chosen.
        funds->setData(54306, 100.0);
        funds->setData(54354, 1234.5678);
        const STRow r(543, c.traderType, funds);
        EXPECT_EQ(r.text(54306), c.expected);
    }
}

TEST_F(RecordRowDouble, EmptyAmountsOfTheSpecialEditionShowTwoDashes)
{
    const struct {
        const char* what;
        bool bSpecialEdition;
        int userType;
        int kind;
        int traderType;
        int fieldId;
        double value;
        const char* expected;
    } cases[] = {
        {"zero deal amount", true, 0, 544, 64, 54418, 0, "--"},
        {"zero deal amount, electronic line", true, 0, 544, 2048, 54418, 0, "--"},
        {"deal amount", true, 0, 544, 64, 54418, 12, "12.00"},
        {"zero deal amount, standard edition", false, 0, 544, 64, 54418, 0, "0.00"},
        {"zero deal amount, stock line", true, 0, 544, 1, 54418, 0, "0.00"},
        {"zero position fee", true, 0, 547, 64, 54719, 0, "--"},
        {"zero fee of the user type", false, 1, 543, 64, 54311, 0, "--"},
        {"frozen funds without a fee", false, 1, 543, 64, 54305, 5, "--"},
        {"zero fee of another user type", false, 0, 543, 64, 54311, 0, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The edition and the user type are both written for each case, so a dash can be traced to
        // the one the case turns on.
        WN::getConfig()->setVeskClient(c.bSpecialEdition);
        WN::getUserConfig()->setVeskUserType(c.userType);
        boost::shared_ptr<gqservice::IData> record;
        // The funds kind has no entry in fieldsOf, so its account is put into field 54301 by hand.
        if (c.kind == 543) {
            record = gqservice::createTraderData(543);
            record->setData(54301, asData(makeAccount("16_8800100", gqservice::KvBrokerGlobal)));
        } else {
            record = tradeRecord(c.kind, "US", "AAPL", KvEntrustBuy, gqservice::KvBrokerGlobal);
        }
        // Only the field under test is set. The frozen funds case therefore shows two dashes for a
        // value of 5, because its record has no fee.
        record->setData(c.fieldId, c.value);
        const STRow r(c.kind, c.traderType, record);
        EXPECT_EQ(r.text(c.fieldId), c.expected);
    }

    // A transfer's average price shows nothing.
    WN::getConfig()->setVeskClient(true);
    // The edition had to be switched on again, since the last case of the table leaves the
    // standard one. With code "TRANSFER" the stored 12 is not shown at all.
    auto transfer = tradeRecord(865, "US", "TRANSFER", KvEntrustBuy, gqservice::KvBrokerGlobal);
    transfer->setData(86513, 12.0);
    EXPECT_EQ(STRow(865, 64, transfer).text(86513), "");
}

// ---------------------------------------------------------------------------
// A failing number formatter

TEST_F(RecordRowDouble, FailingFormatterLeavesTheTextEmptyAndLogsOneError)
{
    // The two fields take different paths to the formatter, one with the field's three decimals
    // and one with the instrument's two, and each path logs a message of its own. The last column
    // is the text expected once the fault is gone: 12.346 or 12.35.
    const struct {
        const char* what;
        int fieldId;
        const char* message;
        const char* text;
    } cases[] = {
        {"decimals of the field", 99116, "dValue = 12.35, m_dPrecision= 3, m_iFlag = 0", "12.346"},
        {"decimals of the instrument", 99118, "dValue = 12.35, pre= 2, m_iFlag = 0", "12.35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(991, 99100);
        record->setData(99101, "SH");
        record->setData(99102, "600000");
        record->setData(c.fieldId, 12.3456);
        // One row serves both halves of the case, first with the fault and then without it, which
        // shows that an empty text is not kept.
        const STRow r(991, gqservice::KvTraderStock, record);
        // Fails for this one number only. Exact comparison works because the record holds the same
        // literal.
        QY::setDoubleFormatFault([](double value) { return value == 12.3456; });
        const CLogCapture log;
        EXPECT_EQ(r.text(c.fieldId), "");
        // Removed before the expectations below, so that the second call to text formats normally.
        QY::setDoubleFormatFault(nullptr);
        std::vector<std::string> errors;
        for (const auto& line : log.lines()) {
            // Entries of other levels are left out, so the comparison below demands exactly one
            // error and nothing about the rest of the log.
            if (line.first == utils::LogError)
                errors.push_back(line.second);
        }
        // The message starts with the address of the row that failed. The cast is needed because
        // fmt prints only void pointers.
        EXPECT_EQ(errors, std::vector<std::string>{fmt::format("[{}] [WN::CHpfData::getDataFieldDisplayString] {}",
                                                               static_cast<const void*>(r.row.get()), c.message)});
        // The next paint formats again.
        EXPECT_EQ(r.text(c.fieldId), c.text);
    }
}

} // namespace
