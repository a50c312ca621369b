// The order confirmation box: rows and keys, the estimated amounts, the
// digital-coin display, and affirm() answered through the dialog test hook.
#include "orderentry/GeneralConfirmBox.h"
#include "orderentry/GeneralConfirmWidget.h"

#include "support/Input.h"

#include "basewidget/PushButton.h"
#include "basewidget/StandardHpfTable.h"
#include "dialog/CustomDialog.h"
#include "dialog/DialogTestHook.h"
#include "env/Config.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "uiresource/UiResource.h"
#include "user/Account.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cfloat>

using WN::CGeneralConfirmBox;
using WN::CGeneralConfirmTableData;
using WN::CGeneralConfirmWidget;

namespace {

// The instruments of these tests (no limit prices unless a snapshot is
// published with them).
const char* const kInstruments = R"({
    "tickTables": [{"id": 1, "bands": [{"upTo": 10, "tick": 0.01}, {"upTo": 20, "tick": 0.02}, {"tick": 0.05}]}],
    "instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "600000", "instrumentName": "浦发银行", "priceTick": 0.01, "basePrice": 10},
        {"kind": "stock", "market": "SH", "stockCode": "600009", "instrumentName": "上海机场", "priceTick": 0, "basePrice": 10},
        {"kind": "etf", "market": "SH", "stockCode": "510050", "instrumentName": "50ETF", "priceTick": 0.001, "basePrice": 2.5},
        {"kind": "hkConnect", "market": "HG", "stockCode": "00700", "instrumentName": "腾讯控股", "priceTick": 0.2,
         "priceTickTableId": 1, "basePrice": 10, "quoteDepth": 1},
        {"kind": "future", "market": "CF", "stockCode": "IF2409", "instrumentName": "沪深300股指2409", "priceTick": 0.2,
         "volumeMultiple": 300, "basePrice": 3500},
        {"kind": "outerFuture", "market": "CM", "stockCode": "MYM2409", "instrumentName": "微型道指2409", "priceTick": 1,
         "volumeMultiple": -50, "basePrice": 39150},
        {"kind": "outerFuture", "market": "CM", "stockCode": "ZC2409", "instrumentName": "玉米2409", "priceTick": 0.25,
         "volumeMultiple": 5000, "quoteUnitMultiple": 0.01, "basePrice": 412.5},
        {"kind": "interbank", "market": "IB", "stockCode": "240011", "instrumentName": "24附息国债11", "priceTick": 0.0001,
         "basePrice": 101.2365},
        {"kind": "bond", "market": "SH", "stockCode": "204001", "instrumentName": "GC001", "priceTick": 0.005, "basePrice": 1.85},
        {"kind": "digicoin", "market": "DG", "stockCode": "BTCUSDT", "instrumentName": "比特币/USDT", "priceTick": 0.01,
         "basePrice": 65000, "coinQuantityDecimals": 4, "coinQuoteUnit": "BTC"}
    ]})";

// The confirmation row's key and account column use the part after the underscore, 0010012345
// here.
constexpr const char* kStockAccount = "2_0010012345"; // product 稳健增长1号
constexpr const char* kCoinAccount = "17_DG700001";   // product 价值精选2号

// Looks the account up in the user configuration that SetUp loads, so it has to be called from
// within a test and not from a static initializer.
boost::shared_ptr<gqservice::CAccountInfo> account(const char* key)
{
    return WN::getUserConfig()->getAccountData(QString::fromLatin1(key));
}

// Fills a leg as order entry would hand it over. A null accountKey leaves the account pointer
// null, the case of a leg without an account; the instrument name is simply the code.
gqservice::CCodeOrderParam leg(const char* market, const char* code, int operation, double price, long long volume,
                               const char* accountKey = kStockAccount)
{
    gqservice::CCodeOrderParam p;
    if (accountKey)
        p.account = account(accountKey);
    p.stockInfo.market = market;
    p.stockInfo.stockCode = code;
    p.stockInfo.instrumentName = code;
    p.operationType = operation;
    p.price = price;
    p.volume = volume;
    p.priceType = 5; // 最新价: an order at a price of its own, within the day's limits
    return p;
}

// Kinds 1 and 3 work with value, kinds 0 and 2 with ratio. Once this object is set it takes the
// place of the plain overPrice field, except for a kind the box does not know.
void setOverPrice(gqservice::CCodeOrderParam& p, int kind, double value, double ratio = 0.0)
{
    p.overPriceParam = boost::make_shared<gqservice::COverPriceParam>();
    p.overPriceParam->kind = kind;
    p.overPriceParam->value = value;
    p.overPriceParam->ratio = ratio;
}

// Loads a row directly, without widget or table. The group is the caller's number, so the shared
// group counter does not move.
boost::shared_ptr<CGeneralConfirmTableData> rowOf(const gqservice::CCodeOrderParam& p, int group = 0)
{
    auto row = boost::make_shared<CGeneralConfirmTableData>();
    row->load(group, QStringLiteral("篮子交易"), p);
    return row;
}

// The confirmation widget inside a box the hook hands over.
CGeneralConfirmWidget* widgetOf(QDialog* dialog)
{
    return dialog->findChild<CGeneralConfirmWidget*>();
}

// What a box showed when its exec started.
struct STShown {
    // A guarded pointer: it turns null when the box is deleted, which is how the tests see whether
    // a box lived on.
    QPointer<QDialog> box;
    QStringList codes;      // column 6 of each row
    QStringList volumes;    // column 8
    QString priceHeader;    // column 9
    QString volumeStat;
    QString amountStat;
    // Starts as true so that a dialog of another class, for which it is not read, fails the check
    // that the close button is off.
    bool bCloseEnabled = true;
};

// Has to run inside the hook, while the box is open: affirm empties the table before it returns.
// The texts are therefore copied out and not read later through the pointer.
STShown readBox(QDialog* dialog)
{
    STShown shown;
    shown.box = dialog;
    CGeneralConfirmWidget* widget = widgetOf(dialog);
    // An ASSERT macro returns without a value and cannot stand in a function that returns one;
    // hence the expectation followed by a return by hand.
    EXPECT_TRUE(widget);
    if (!widget)
        return shown;
    QY::CStandardHpfTable* table = widget->table();
    for (int row = 0; row < table->rowCount(); ++row) {
        shown.codes << table->cellText(row, WN::ConfirmColumnCode);
        shown.volumes << table->cellText(row, WN::ConfirmColumnVolume);
    }
    shown.priceHeader = table->columnHeader(WN::ConfirmColumnPrice);
    shown.volumeStat = table->statText(WN::ConfirmColumnVolume);
    shown.amountStat = table->statText(WN::ConfirmColumnAmount);
    // A box without a close button counts as one that is not enabled.
    if (auto* box = qobject_cast<QY::CCustomDialog*>(dialog))
        shown.bCloseEnabled = box->closeButton() && box->closeButton()->isEnabled();
    return shown;
}

// Gives each test its own exchange client and quote client through the process-wide singletons,
// plus the sample user configuration that the account keys come from.
class GeneralConfirm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The exchange client comes first because the quote client is constructed with a pointer
        // to it.
        auto* exchange = new WN::CExchangeClient;
        ASSERT_TRUE(exchange->loadData(kInstruments));
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        utils::CManualSingletonT<WN::CQuoteClient>::setInstance(new WN::CQuoteClient(exchange));
        ASSERT_TRUE(WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource)));
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the quote client was given the exchange client and must go
        // before it.
        utils::CManualSingletonT<WN::CQuoteClient>::reset();
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
        // The flag is global. Resetting it here covers the test that sets it even when that test
        // stops early.
        WN::getConfig()->setVeskClient(false);
    }

    static WN::CQuoteClient* quotes() { return utils::CManualSingletonT<WN::CQuoteClient>::instance(); }

    // DBL_MAX means "none" for each number. A side without a price gets no level at all, and
    // limits left at DBL_MAX set no bound.
    static void publishBook(const char* market, const char* code, double bid, double ask,
                            double up = DBL_MAX, double down = DBL_MAX)
    {
        auto book = boost::make_shared<WN::CPriceData>();
        book->market = market;
        book->stockCode = code;
        // A middle needs both sides; averaging with DBL_MAX would publish an absurd last price.
        if (bid != DBL_MAX && ask != DBL_MAX)
            book->lastPrice = (bid + ask) / 2;
        if (bid != DBL_MAX) {
            book->bidPrices.push_back(bid);
            book->bidVolumes.push_back(100);
        }
        if (ask != DBL_MAX) {
            book->askPrices.push_back(ask);
            book->askVolumes.push_back(100);
        }
        book->upLimitPrice = up;
        book->downLimitPrice = down;
        quotes()->publish(book);
    }
};

// ---- the key and the group counter ----

TEST_F(GeneralConfirm, KeyRightAlignsTheGroupThenJoinsTheParts)
{
    // The group is padded with spaces to eight characters: seven before 3, six before 12. A space
    // sorts before a digit, so compared as text group 3 still comes ahead of group 12.
    const auto row = rowOf(leg("SH", "600000", 18, 10.0, 100), 3);
    EXPECT_EQ(row->key(), "       3_0010012345_SH_600000_18");
    EXPECT_EQ(row->key().substr(0, 9), std::string(7, ' ') + "3_");
    // Without an account the part is empty.
    EXPECT_EQ(rowOf(leg("SH", "600000", 19, 10.0, 100, nullptr), 12)->key(), "      12__SH_600000_19");
}

// Legs of one source share a group, so two buys of the same instrument on the same account have
// equal keys and the later one takes the row. The sell differs in the last part of the key and
// stays.
TEST_F(GeneralConfirm, ALegOfTheSameKeyReplacesTheFirst)
{
    CGeneralConfirmWidget widget;
    // Reading the counter does not use up a number. It is shared by all widgets, so tests compare
    // it with an earlier reading and not with a fixed value.
    const int group = CGeneralConfirmWidget::nextGroup();
    widget.loadParams({{"篮子交易",
                        {leg("SH", "600000", 18, 10.0, 100), leg("SH", "600000", 18, 10.0, 300),
                         leg("SH", "600000", 19, 10.0, 200)}}},
                      {});
    EXPECT_EQ(CGeneralConfirmWidget::nextGroup(), group + 1);
    QY::CStandardHpfTable* table = widget.table();
    ASSERT_EQ(table->rowCount(), 2); // the buy of 300 took the place of the buy of 100
    EXPECT_EQ(table->cellText(0, WN::ConfirmColumnVolume), QStringLiteral("300"));
    EXPECT_EQ(table->cellText(1, WN::ConfirmColumnVolume), QStringLiteral("200"));
    // 300 + 200, without the replaced 100. The amount follows in the same way: 10.0 * 500 = 5000.
    EXPECT_EQ(table->statText(WN::ConfirmColumnVolume), QStringLiteral("500"));
    EXPECT_EQ(table->statText(WN::ConfirmColumnAmount), QStringLiteral("5000.000"));
    // The same leg from another data source is a row of its own.
    widget.loadParams({{"算法交易", {leg("SH", "600000", 18, 10.0, 100)}}}, {});
    // A second load adds to the table and does not clear it. It also takes a new group, which is
    // why the key differs although the leg is the same.
    EXPECT_EQ(table->rowCount(), 3);
}

// The number is taken per source, not per row. The letters A and B put the empty source first, so
// the one row belongs to the second number.
TEST_F(GeneralConfirm, AnEmptyVectorStillTakesAGroup)
{
    CGeneralConfirmWidget widget;
    const int group = CGeneralConfirmWidget::nextGroup();
    widget.loadParams({{"A 空来源", {}}, {"B 篮子交易", {leg("SH", "600000", 18, 10.0, 100)}}}, {});
    EXPECT_EQ(CGeneralConfirmWidget::nextGroup(), group + 2);
    ASSERT_EQ(widget.table()->rowCount(), 1);
    // The table hands rows out by their base type; the cast gives access to group().
    const auto row = boost::dynamic_pointer_cast<CGeneralConfirmTableData>(widget.table()->rowAt(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->group(), group + 1);
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnSource), QStringLiteral("B 篮子交易"));
}

TEST_F(GeneralConfirm, AnEmptyMapOpensAnEmptyBoxAndTakesNoGroup)
{
    const int group = CGeneralConfirmWidget::nextGroup();
    STShown shown;
    QY::STModalRecord record;
    {
        // While the scope object lives, a dialog opened by affirm is passed to this callback, and
        // the returned answer stands in for the user. The inner block ends the hook before the
        // results are checked.
        const QY::CDialogTestHook::CScope hook([&](QDialog* dialog, const QY::STModalRecord& r) {
            shown = readBox(dialog);
            record = r;
            return QY::CModalAnswer::button(CGeneralConfirmBox::ButtonOk);
        });
        EXPECT_EQ(CGeneralConfirmBox::affirm({}), QDialog::Accepted);
    }
    EXPECT_TRUE(shown.codes.isEmpty());
    EXPECT_EQ(shown.volumeStat, QStringLiteral("0")); // a sum over no rows
    EXPECT_EQ(CGeneralConfirmWidget::nextGroup(), group);
    EXPECT_EQ(record.strTitle, QStringLiteral("参数确认"));
    EXPECT_EQ(record.lstButtonTexts, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    // With the help and close buttons out of use, the user leaves by one of the two buttons or by
    // Escape.
    EXPECT_TRUE(record.flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(record.flags.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(shown.bCloseEnabled);
}

// ---- the estimated amount ----

// Volume 100 of an instrument whose multiple is 1: the amount is 100 times
// the adjusted price.
TEST_F(GeneralConfirm, AdjustedPrices)
{
    // The spread here is 0.04, so kind 2 with a ratio of 0.5 adds 0.02 to a buy at 10.0.
    publishBook("SH", "600000", 9.98, 10.02);
    publishBook("SH", "510050", DBL_MAX, DBL_MAX); // a book without either side
    // Ticks of a stock or fund count at least 0.01: two on 510050, whose tick is 0.001, make 2.52.
    // On Hong Kong connect the tick comes from the table by price: 12.0 lies in the band up to 20,
    // so two ticks are 0.04, whatever the instrument's own 0.2. Offsets round up to the tick,
    // 0.013 to 0.02, but on Hong Kong connect to the nearest, 0.01. Rounding up needs a tolerance,
    // as binary division can put 0.07 / 0.01 a hair above 7 and yield 8.
    const struct Case {
        const char* what;
        const char* market;
        const char* code;
        int operation;
        double price;
        int kind;      // -1: no over-price setting, overPrice instead
        double value;  // kind 1 and 3, or overPrice
        double ratio;  // kind 0 and 2
        double adjusted;
    } cases[] = {
        {"buy, 2 ticks, tick 0.01", "SH", "600000", 18, 10.0, 3, 2, 0, 10.02},
        {"sell, 2 ticks, tick 0.01", "SH", "600000", 19, 10.0, 3, 2, 0, 9.98},
        {"buy, 2 ticks of a stock with tick 0.001 count in cents", "SH", "510050", 18, 2.5, 3, 2, 0, 2.52},
        {"sell, 2 ticks, tick 0.001", "SH", "510050", 19, 2.5, 3, 2, 0, 2.48},
        {"7 ticks of 0.01 are 0.07, not 0.08", "SH", "600000", 18, 10.0, 3, 7, 0, 10.07},
        {"14 ticks of 0.01", "SH", "600000", 18, 10.0, 3, 14, 0, 10.14},
        {"2 ticks of a future count in its own tick", "CF", "IF2409", 18, 3500.0, 3, 2, 0, 3500.4},
        {"2 ticks of an interbank bond count in its tick", "IB", "240011", 18, 101.2, 3, 2, 0, 101.2002},
        {"2 ticks on Hong Kong connect: the tick at the price", "HG", "00700", 18, 12.0, 3, 2, 0, 12.04},
        {"ticks without a count", "SH", "600000", 18, 10.0, 3, DBL_MAX, 0, 10.0},
        {"0.013 on an ordinary market goes up to 0.02", "SH", "600000", 18, 10.0, -1, 0.013, 0, 10.02},
        {"0.013 on Hong Kong connect goes to the nearest 0.01", "HG", "00700", 18, 10.0, -1, 0.013, 0, 10.01},
        {"0.013 with a tick of 0 is not rounded", "SH", "600009", 18, 10.0, -1, 0.013, 0, 10.013},
        {"no over-price", "SH", "600000", 18, 10.0, -1, DBL_MAX, 0, 10.0},
        {"kind 0: a ratio of the price", "SH", "600000", 18, 10.0, 0, 0, 0.001, 10.01},
        {"kind 0 on a sell", "SH", "600000", 19, 10.0, 0, 0, 0.001, 9.99},
        {"kind 1: price units, up to the tick", "SH", "600000", 18, 10.0, 1, 0.025, 0, 10.03},
        {"kind 1 without a value", "SH", "600000", 18, 10.0, 1, DBL_MAX, 0, 10.0},
        {"kind 2: half the spread of the book", "SH", "600000", 18, 10.0, 2, 0, 0.5, 10.02},
        {"kind 2 over a book without a side", "SH", "510050", 18, 2.5, 2, 0, 0.5, 2.5},
        {"a kind the box does not know keeps overPrice", "SH", "600000", 18, 10.0, 9, 0, 0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = leg(c.market, c.code, c.operation, c.price, 100);
        // A negative kind leaves overPriceParam null, so the plain overPrice applies; DBL_MAX
        // there means no offset.
        if (c.kind < 0)
            p.overPrice = c.value;
        else
            setOverPrice(p, c.kind, c.value, c.ratio);
        const auto row = rowOf(p);
        // The future is the one instrument in the table with a multiple. Two ticks of 0.2 give
        // 3500.4, times 100 lots, times 300.
        const double multiple = std::string(c.market) == "CF" ? 300 : 1;
        EXPECT_NEAR(row->estimatedAmount(), 100 * c.adjusted * multiple, 1e-6);
    }
}

// Nothing is published here, so the price comes from the feed. The expected value is computed from
// that same book and holds for whatever spread it has.
TEST_F(GeneralConfirm, KindTwoWithoutASnapshotOfItsOwnUsesTheFeedsBook)
{
    // The feed's own book of the code: the spread is what getSpreadPrice
    // makes of it, whatever it is.
    auto p = leg("SH", "600000", 18, 10.0, 100);
    // A ratio of 1.0 adds the whole spread.
    setOverPrice(p, 2, 0, 1.0);
    const auto book = quotes()->getStockPrice(QStringLiteral("SH600000"));
    ASSERT_TRUE(book);
    const double spread = book->askPrice(1) - book->bidPrice(1);
    // With no spread the offset would be 0 and the comparison below would prove nothing.
    ASSERT_GT(spread, 0.0);
    // Rounds up to whole cents, with a small allowance for binary error: a spread of 0.013 gives
    // 1.3 and so 0.02, while 0.03 gives about 3 and stays 0.03 even if the division lands slightly
    // above 3.
    const double over = std::ceil(spread / 0.01 - 1e-5) * 0.01;
    EXPECT_NEAR(rowOf(p)->estimatedAmount(), 100 * (10.0 + over), 1e-6);
}

TEST_F(GeneralConfirm, AmountsByOperation)
{
    // Sets a day's range of 9.0 to 11.0 for the clamping cases.
    publishBook("SH", "600000", 10.99, 11.0, 11.0, 9.0);
    // Price and volume would make 3200 here; the amount must come from repurchaseAmount in the
    // extra parameters instead, and without that field there is none.
    const auto repurchase = [](bson::BSONObj extra) {
        auto p = leg("SH", "600000", gqservice::KvOpAgreementRepurchaseFinancing, 3.2, 1000);
        p.extraParams = extra;
        return p;
    };
    // Takes the leg by value and returns the changed copy, so that calls can be nested inside the
    // case table. The same holds for priced below.
    const auto ticks = [](gqservice::CCodeOrderParam p, double n) {
        setOverPrice(p, 3, n);
        return p;
    };
    const auto priced = [](gqservice::CCodeOrderParam p, int orderType, int priceType) {
        p.orderType = orderType;
        p.priceType = priceType;
        return p;
    };
    // Clamping in numbers: a buy at 10.95 plus 10 ticks is 11.05, cut to the limit of 11.0, so 100
    // shares make 1100; unclamped they make 1105. A sell at 9.05 less 10 ticks is 8.95, raised to
    // 9.0. The foreign futures: 39150 * 2 * 0.5 = 39150, and 412.5 * 5000 * 0.01 = 20625. The
    // decimals of the text follow the price tick: none for a tick of 1, three for 0.005.
    const struct Case {
        const char* what;
        gqservice::CCodeOrderParam leg;
        double amount; // DBL_MAX: none
        QString text;  // column 10
    } cases[] = {
        {"26: the volume is the amount", leg("SH", "600000", 26, 1.0, 5000), 5000, "5000.00"},
        {"30: no amount", leg("SH", "600000", 30, 10.0, 100), DBL_MAX, "非法值"},
        {"31: no amount", leg("SH", "600000", 31, 10.0, 100), DBL_MAX, "非法值"},
        {"an agreed repurchase: its agreed amount", repurchase(BSON("repurchaseAmount" << 1500000.0)), 1500000,
         "1500000.00"},
        {"an agreed repurchase without terms: none", repurchase(bson::BSONObj()), DBL_MAX, "非法值"},
        {"a government-loan repurchase: 100 a unit, whatever the price", leg("SH", "204001", 19, 1.85, 10), 1000,
         "1000.000"},
        {"a foreign future with a negative multiple: -50 is 0.5", leg("CM", "MYM2409", 18, 39150, 2), 39150,
         "39150"},
        {"a foreign future quoted in cents", leg("CM", "ZC2409", 18, 412.5, 1), 20625, "20625.00"},
        {"a future: its multiple", leg("CF", "IF2409", 19, 3500.0, 2), 2100000, "2100000.0"},
        {"a limit order above the up limit is valued at it", ticks(leg("SH", "600000", 18, 10.95, 100), 10), 1100,
         "1100.00"},
        {"a limit order below the down limit is valued at it", ticks(leg("SH", "600000", 19, 9.05, 100), 10), 900,
         "900.00"},
        {"a market-price order is not clamped", priced(ticks(leg("SH", "600000", 18, 10.95, 100), 10), 0, 1), 1105,
         "1105.00"},
        {"price type 11 is not clamped", priced(ticks(leg("SH", "600000", 18, 10.95, 100), 10), 0, 11), 1105,
         "1105.00"},
        {"an algorithm of kind 1 is clamped", priced(ticks(leg("SH", "600000", 18, 10.95, 100), 10), 1, 5), 1100,
         "1100.00"},
        {"another algorithm is not", priced(ticks(leg("SH", "600000", 18, 10.95, 100), 10), 7, 5), 1105, "1105.00"},
        {"an instrument the exchange does not know", leg("SH", "999999", 18, 10.0, 100), DBL_MAX, "非法值"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = rowOf(c.leg);
        // DBL_MAX is a marker and not a result of arithmetic, so it is compared exactly. The
        // column shows it as "非法值".
        if (c.amount == DBL_MAX)
            EXPECT_EQ(row->estimatedAmount(), DBL_MAX);
        else
            EXPECT_NEAR(row->estimatedAmount(), c.amount, 1e-6);
        EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnAmount), c.text);
    }
}

// An instrument without data has no estimated amount, but its order must not vanish from the
// confirmation. The marker DBL_MAX has to stay out of the sum, which it would otherwise swamp; the
// volume still counts.
TEST_F(GeneralConfirm, UnknownInstrumentKeepsPrecisionTwoAndIsStillListed)
{
    CGeneralConfirmWidget widget;
    widget.loadParams({{"篮子交易", {leg("SH", "999999", 18, 10.0, 100)}}}, {});
    ASSERT_EQ(widget.table()->rowCount(), 1);
    EXPECT_EQ(widget.table()->cellText(0, WN::ConfirmColumnPrice), QStringLiteral("10.00"));
    EXPECT_EQ(widget.table()->statText(WN::ConfirmColumnAmount), QStringLiteral("0.000")); // no amount counted
    EXPECT_EQ(widget.table()->statText(WN::ConfirmColumnVolume), QStringLiteral("100"));
}

// The account name column joins the product and the kind of account with a hyphen, and the account
// column drops the prefix of the account key.
TEST_F(GeneralConfirm, RowShowsTheLegsAccountProductAndTexts)
{
    const auto row = rowOf(leg("SH", "600000", 19, 10.0, 100));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnAccount), QStringLiteral("0010012345"));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnAccountName), QStringLiteral("稳健增长1号-普通"));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnProduct), QStringLiteral("稳健增长1号"));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnOrderType), QStringLiteral("普通"));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnOperation), QStringLiteral("卖出"));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnPrice), QStringLiteral("10.00"));
    EXPECT_EQ(row->getDisplayQString(WN::ConfirmColumnAmount), QStringLiteral("1000.00"));
    // The typed getters return the raw numbers behind the texts: 19 where the display says "卖出".
    EXPECT_EQ(row->getInt(WN::ConfirmColumnOperation), 19);
    EXPECT_EQ(row->getLongLong(WN::ConfirmColumnVolume), 100);
    // The operation column alone is tinted by direction among the columns checked here: fall
    // colour for a sell, rise colour for a buy, default text colour for the code.
    EXPECT_EQ(row->getColor(WN::ConfirmColumnOperation), QY::CUiResource::instance()->getColor("clr_global_fall"));
    EXPECT_EQ(rowOf(leg("SH", "600000", 18, 10.0, 100))->getColor(WN::ConfirmColumnOperation),
              QY::CUiResource::instance()->getColor("clr_global_rise"));
    EXPECT_EQ(row->getColor(WN::ConfirmColumnCode), QY::CUiResource::instance()->getColor("clr_text_default"));
    // No account: empty account texts, no product.
    const auto bare = rowOf(leg("SH", "600000", 19, 10.0, 100, nullptr));
    EXPECT_EQ(bare->getDisplayQString(WN::ConfirmColumnAccount), QString());
    EXPECT_EQ(bare->getDisplayQString(WN::ConfirmColumnAccountName), QString());
    EXPECT_EQ(bare->getDisplayQString(WN::ConfirmColumnProduct), QString());
}

// The header is looked up at each call, so a model that already exists changes its text as soon as
// the flag is set.
TEST_F(GeneralConfirm, OneFirmsEditionNamesThePriceColumnOtherwise)
{
    WN::CGeneralConfirmModel model;
    EXPECT_EQ(model.columnCount(), 11);
    EXPECT_EQ(model.columnHeader(WN::ConfirmColumnPrice), QStringLiteral("基准价"));
    WN::getConfig()->setVeskClient(true);
    EXPECT_EQ(model.columnHeader(WN::ConfirmColumnPrice), QStringLiteral("委托价"));
    // ConfirmColumnCount is one past the last column; asking for it gives an empty text.
    EXPECT_EQ(model.columnHeader(WN::ConfirmColumnCount), QString());
    EXPECT_EQ(model.getStatDispalyQString(WN::ConfirmColumnPrice), QString()); // a column without statistics
}

// ---- digital coins ----

TEST_F(GeneralConfirm, ACoinRowAndItsStatisticsShowUnits)
{
    // A coin volume is stored in millionths: 1500000 is 1.5 coins, shown with the four decimals
    // the instrument sets. The amount uses coins too, 1.5 * 65000 = 97500.
    CGeneralConfirmWidget widget;
    widget.loadParams({{"数字货币", {leg("DG", "BTCUSDT", 18, 65000.0, 1500000, kCoinAccount),
                                     leg("DG", "BTCUSDT", 19, 65000.0, 250000, kCoinAccount)}}},
                      {});
    QY::CStandardHpfTable* table = widget.table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cellText(0, WN::ConfirmColumnVolume), QStringLiteral("1.5000"));
    EXPECT_EQ(table->cellText(0, WN::ConfirmColumnAmount), QStringLiteral("97500.00"));
    EXPECT_EQ(table->cellText(0, WN::ConfirmColumnProduct), QStringLiteral("价值精选2号"));
    // The statistics add what the rows show, not the millionths.
    EXPECT_EQ(table->statText(WN::ConfirmColumnVolume), QStringLiteral("1.7500"));
    // 97500 for the buy plus 0.25 * 65000 = 16250 for the sell.
    EXPECT_EQ(table->statText(WN::ConfirmColumnAmount), QStringLiteral("113750.000"));
}

// ---- affirm ----

TEST_F(GeneralConfirm, EveryAnswerEmptiesTheTableAndTheNextCallShowsOnlyItsRows)
{
    // The ways out of the box must leave the same state behind. The last case differs from the
    // third in that a real key event passes through the running dialog, where the third only
    // returns the answer.
    const struct Case {
        const char* what;
        bool bEscapeKey; // a real Escape in the live modal loop
        QY::CModalAnswer answer;
        int result;
    } cases[] = {
        {"确定", false, QY::CModalAnswer::button(CGeneralConfirmBox::ButtonOk), QDialog::Accepted},
        {"取消", false, QY::CModalAnswer::button(CGeneralConfirmBox::ButtonCancel), QDialog::Rejected},
        {"Escape through the hook", false, QY::CModalAnswer::dismiss(), QDialog::Rejected},
        {"Escape pressed", true, QY::CModalAnswer::live(5000), QDialog::Rejected},
    };
    // Another instrument for each round, so a row left over from the round before would show up in
    // the codes.
    const char* codes[] = {"600000", "510050", "IF2409", "00700"};
    QPointer<QDialog> shared;
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        STShown shown;
        // Installed anew in each round, because the callback captures that round's case and
        // result.
        const QY::CDialogTestHook::CScope hook([&](QDialog* dialog, const QY::STModalRecord&) {
            shown = readBox(dialog);
            // The timer fires once the dialog's event loop is running. A key sent directly from
            // the callback would arrive before there is a loop to end.
            if (c.bEscapeKey)
                QTimer::singleShot(0, dialog, [dialog] { wntest::key(dialog, Qt::Key_Escape); });
            return c.answer;
        });
        const char* code = codes[i++];
        const char* market = std::string(code) == "IF2409" ? "CF" : std::string(code) == "00700" ? "HG" : "SH";
        EXPECT_EQ(CGeneralConfirmBox::affirm({{"篮子交易", {leg(market, code, 18, 10.0, 100)}}}), c.result);
        // Exactly one code: the row of this call and none from earlier ones.
        EXPECT_EQ(shown.codes, QStringList{QString::fromLatin1(code)});
        ASSERT_TRUE(shown.box);
        // The first round records the box; the later rounds must get the same one.
        if (!shared)
            shared = shown.box;
        EXPECT_EQ(shown.box, shared); // one shared box
        // Checked after affirm has returned: both the table and the model behind it are empty,
        // also after a cancel.
        EXPECT_EQ(widgetOf(shared)->table()->rowCount(), 0);
        EXPECT_EQ(widgetOf(shared)->model()->size(), 0);
    }
}

// Changed headers would stick to the shared box, so a call with overrides gets a separate box, and
// that box must not outlive the call for long.
TEST_F(GeneralConfirm, HeaderOverridesGetABoxOfTheirOwnThatIsFreedAfterwards)
{
    const CGeneralConfirmBox::Params params{{"篮子交易", {leg("SH", "600000", 18, 10.0, 100)}}};
    STShown shared;
    STShown own;
    {
        const QY::CDialogTestHook::CScope hook([&](QDialog* dialog, const QY::STModalRecord&) {
            shared = readBox(dialog);
            return QY::CModalAnswer::button(CGeneralConfirmBox::ButtonCancel);
        });
        EXPECT_EQ(CGeneralConfirmBox::affirm(params), QDialog::Rejected);
    }
    {
        const QY::CDialogTestHook::CScope hook([&](QDialog* dialog, const QY::STModalRecord&) {
            own = readBox(dialog);
            // The box does not delete itself on closing, so it is still valid when exec returns
            // and is released afterwards.
            EXPECT_FALSE(dialog->testAttribute(Qt::WA_DeleteOnClose));
            return QY::CModalAnswer::button(CGeneralConfirmBox::ButtonOk);
        });
        EXPECT_EQ(CGeneralConfirmBox::affirm(params, {{WN::ConfirmColumnPrice, QStringLiteral("委托价格")}}),
                  QDialog::Accepted);
    }
    EXPECT_EQ(own.priceHeader, QStringLiteral("委托价格"));
    EXPECT_EQ(own.codes, QStringList{QStringLiteral("600000")});
    EXPECT_NE(own.box, shared.box);
    // An object given to deleteLater dies when an event loop handles the deferred deletion. No
    // loop is running at this point of the test, so those events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(own.box); // no box left behind
    // Still alive after the deletions were handled, so they did not reach the shared box.
    ASSERT_TRUE(shared.box);

    // The shared box lived on and is used again, with its own header.
    STShown again;
    {
        const QY::CDialogTestHook::CScope hook([&](QDialog* dialog, const QY::STModalRecord&) {
            again = readBox(dialog);
            return QY::CModalAnswer::button(CGeneralConfirmBox::ButtonOk);
        });
        EXPECT_EQ(CGeneralConfirmBox::affirm(params), QDialog::Accepted);
    }
    EXPECT_EQ(again.box, shared.box);
    // The default header: the "委托价格" of the separate box has not carried over.
    EXPECT_EQ(again.priceHeader, QStringLiteral("基准价"));
}

// The shared box can be destroyed from outside, for example with its parent window. The next
// affirm has to notice this and build a new one, not use a dangling pointer.
TEST_F(GeneralConfirm, ASharedBoxThatDiedIsMadeAgainInTheActiveWindow)
{
    const CGeneralConfirmBox::Params params{{"篮子交易", {leg("SH", "600000", 18, 10.0, 100)}}};
    // Runs one accepted confirmation and returns a guarded pointer to the box that was used, so
    // the caller can compare boxes and see them die.
    const auto affirmed = [&params] {
        QPointer<QDialog> box;
        const QY::CDialogTestHook::CScope hook([&box](QDialog* dialog, const QY::STModalRecord&) {
            box = dialog;
            return QY::CModalAnswer::button(CGeneralConfirmBox::ButtonOk);
        });
        EXPECT_EQ(CGeneralConfirmBox::affirm(params), QDialog::Accepted);
        return box;
    };
    // Whatever box earlier calls left goes, as when its parent dies.
    QPointer<QDialog> first = affirmed();
    ASSERT_TRUE(first);
    delete first.data();

    auto* window = new QWidget;
    // The window must be active when affirm runs, as the new box takes the active window as its
    // parent.
    wntest::focusIn(window);
    const QPointer<QDialog> second = affirmed();
    ASSERT_TRUE(second);
    // Some platforms do not grant activation to a test window; the box then has no parent, and
    // both outcomes are accepted.
    EXPECT_EQ(second->parentWidget(), QApplication::activeWindow() == window ? window : nullptr);
    EXPECT_EQ(affirmed(), second); // reused
    // Deletes the box as well if it is a child of the window, and the guarded pointer is then
    // null.
    delete window;
    // Reached when the box had no parent and survived the window; it has to go too, so that the
    // third call starts without a box.
    if (second)
        delete second.data(); // a box without a parent
    const QPointer<QDialog> third = affirmed();
    EXPECT_TRUE(third);
    EXPECT_NE(third, second);
}

// Goes through the real button and the live modal loop instead of returning an answer from the
// hook, so it also covers the wiring from the click to the accepted result.
TEST_F(GeneralConfirm, TheOkButtonClickedByTheUserAccepts)
{
    STShown shown;
    const QY::CDialogTestHook::CScope hook([&](QDialog* dialog, const QY::STModalRecord&) {
        shown = readBox(dialog);
        // Delayed until the dialog's loop runs, as a click before that could not end it. With the
        // dialog as context object, the call is dropped if the dialog is gone by then.
        QTimer::singleShot(0, dialog, [dialog] {
            // The dialog holds other push buttons too, so the id and the text must both match
            // before one is clicked.
            for (QY::CPushButton* button : dialog->findChildren<QY::CPushButton*>())
                if (button->id() == CGeneralConfirmBox::ButtonOk && button->text() == QStringLiteral("确定"))
                    wntest::click(button);
        });
        return QY::CModalAnswer::live(5000);
    });
    EXPECT_EQ(CGeneralConfirmBox::affirm({{"篮子交易", {leg("SH", "600000", 18, 10.0, 100)}}}), QDialog::Accepted);
    EXPECT_EQ(shown.codes, QStringList{QStringLiteral("600000")});
    ASSERT_TRUE(shown.box);
    EXPECT_EQ(widgetOf(shown.box)->table()->rowCount(), 0);
}

} // namespace
