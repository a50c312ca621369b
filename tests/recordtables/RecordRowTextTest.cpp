// Texts and enumerations through the rows of real models: the forms of a
// text (times, bar-separated parts, account texts, another field's text),
// the business rules that rename or hide texts and item names, and the
// colour and raw flag of enumerations.
#include "RecordRowTestSupport.h"

#include "uiresource/UiResource.h"
#include "user/UserConfig.h"

#include <QByteArray>

#include <string>
#include <vector>

using namespace wntest;

namespace {

// Held as a plain int because the case tables keep the line in an int member beside bare literals;
// STRow casts it back to EKvTraderType when it builds the model.
constexpr int kCreditSet = gqservice::KvTraderCreditSet;

// Adds one switch to the shared model fixture. The tests below have a common shape: fill a record,
// wrap it in an STRow of a meta ID and a line, and compare the text the row gives for one field.
// The line passed to STRow picks the rules, so the same record may read differently on another
// line.
class RecordRowText : public CRecordModelTest
{
protected:
    // Writes straight into the shared user config, so the value holds for rows read later as well,
    // until it is set again. A case that depends on it has to set it before it reads its text.
    static void setFullText(bool bOn) { WN::getUserConfig()->m_bFullText = bOn; }
};

// A record of the text kind with one field set.
boost::shared_ptr<gqservice::IData> textRecord(int fieldId, const std::string& text)
{
    // The field read by a test must differ from 99500, which makeRecord fills with the key "1".
    // Kind 995 is also the meta ID the callers pass to STRow, so the field IDs of the record and
    // of the model's columns match.
    auto record = makeRecord(995, 99500);
    record->setData(fieldId, text);
    return record;
}

TEST_F(RecordRowText, TextsShowByTheFirstFormThatApplies)
{
    // Fields 99501 to 99504 each carry a different form, and 99503 carries two, which is why its
    // colon time comes out empty while its plain digits are still formatted. Missing digits count
    // as leading zeros: "93000" reads as 093000 and gives 09:30:00, and an empty text reads as
    // 000000. Extra digits are dropped at the end, so "0930001" gives the same time.
    const struct {
        const char* what;
        int fieldId;
        const char* text;
        bool bFullText;
        const char* expected;
    } cases[] = {
        {"a time gets its colons", 99501, "93000", false, "09:30:00"},
        {"a full time", 99501, "145959", false, "14:59:59"},
        {"an empty time is midnight", 99501, "", false, "00:00:00"},
        {"digits beyond the sixth are not shown", 99501, "0930001", false, "09:30:00"},
        {"a time with colons shows unchanged", 99501, "9:30", false, "9:30"},
        {"a colon time stays with the full text on", 99501, "09:30:00", true, "09:30:00"},
        // A colon time of a field that also shows bar-separated parts is cut as they are.
        {"colon time with parts", 99503, "09:30:00", false, ""},
        {"colon time with parts, full text", 99503, "09:30:00", true, "09:30:00"},
        {"digits of a time with parts", 99503, "93000", false, "09:30:00"},
        {"parts 0, 1 and 5, the sixth trimmed", 99502, "a|b|c|d|e| f |g", false, "a|b|f"},
        {"the part after the last bar is never shown", 99502, "a|b", false, "a"},
        {"no bar shows nothing", 99502, "abc", false, ""},
        {"an empty first part keeps its bar", 99502, "|b|c", false, "|b"},
        {"the full text shows whole", 99502, "a|b|c|d|e| f |g", true, "a|b|c|d|e| f |g"},
        {"no account unit", 99504, "", false, "账号"},
        {"an account unit", 99504, "U01", false, "账号单元"},
        {"a rule without a path is absent", 99507, "本名", false, "本名"},
    };
    // The trace puts the case's description into a failure message; without it a mismatch in this
    // loop would name the line but not the row of the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each case, on or off, because the table mixes both; otherwise a true left by one
        // row would carry over into the next and show its bar-separated text whole.
        setFullText(c.bFullText);
        const STRow r(995, gqservice::KvTraderStock, textRecord(c.fieldId, c.text));
        // A field that is no column reads as "<no column>", so the cases that expect an empty text
        // cannot pass merely because the column is absent.
        EXPECT_EQ(r.text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowText, TextShowsAnotherFieldWhileThatHasText)
{
    // The two cases differ just in the other field: 99505 holds "ZL001" in both, and 99506 decides
    // whether that text is seen.
    const struct {
        const char* what;
        const char* own;
        const char* other;
        const char* expected;
    } cases[] = {
        {"the other text", "ZL001", "期货套利一组", "期货套利一组"},
        {"its own while the other is empty", "ZL001", "", "ZL001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = textRecord(99505, c.own);
        // The other field is set even when its text is empty, so the second case covers a field
        // that is present but blank, not one that was left out.
        record->setData(99506, c.other);
        EXPECT_EQ(STRow(995, gqservice::KvTraderStock, record).text(99505), c.expected);
    }
}

TEST_F(RecordRowText, NationalEquitiesLineNamesTheLayerAndTheFullName)
{
    const struct {
        const char* what;
        int traderType;
        const char* market;
        const char* code;
        const char* marketText;
        const char* nameText;
    } cases[] = {
        {"an innovation-layer stock", 256, "NQ", "430017", "股转创新层", "北京星昊医药股份有限公司"},
        {"the long market name", 256, "NEEQ", "430017", "股转创新层", "北京星昊医药股份有限公司"},
        {"a stock the exchange client does not list", 256, "NQ", "430099", "股转系统", "星昊医药"},
        {"a Shanghai stock keeps its texts", 256, "SH", "600000", "SH", "星昊医药"},
        {"another line keeps the texts", 1, "NQ", "430017", "NQ", "星昊医药"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = makeVolumeOrder(c.market, c.code, 100);
        // The short name sent is different from the full name expected for 430017, so a replaced
        // text can be told from one that was kept.
        order->setData(gqservice::COrderDetail::FieldName, "星昊医药");
        const STRow r(542, c.traderType, order);
        EXPECT_EQ(r.text(gqservice::COrderDetail::FieldMarket), c.marketText);
        EXPECT_EQ(r.text(gqservice::COrderDetail::FieldName), c.nameText);
    }
}

TEST_F(RecordRowText, InstructionProductShowsTheStrategyOrTheProduct)
{
    // The operation chooses the source of the text: 1090 and 1091 read the strategy, the others
    // here read the product of the instrument. The option order with operation 32 also carries
    // strategy 1 and still shows its product, so a strategy alone is not enough.
    const struct {
        const char* what;
        int operation;
        int strategy;
        const char* market;
        const char* code;
        const char* expected;
    } cases[] = {
        {"a combination built", 1090, 1, "SO", "10007101", "认购牛市价差策略"},
        {"a combination released", 1091, 5, "SO", "10007101", "跨式空头策略"},
        {"an unknown strategy", 1090, 99, "SO", "10007101", ""},
        {"an option order shows its product", 32, 1, "SO", "10007101", "50ETF期权"},
        {"a future shows its product", 32, 1, "CF", "IF2409", "沪深300股指"},
        {"an unknown instrument keeps the text", 32, 1, "SO", "10009999", "自选产品"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = makeRecord(gqservice::KindOrderInfo, gqservice::COrderInfo::FieldOrderNo);
        info->setData(gqservice::COrderInfo::FieldOperationType, c.operation);
        info->setData(gqservice::COrderInfo::FieldStrategyType, c.strategy);
        info->setData(gqservice::COrderInfo::FieldMarket, c.market);
        info->setData(gqservice::COrderInfo::FieldCode, c.code);
        // The record has a text of its own in each case. For strategy 99 the expected text is
        // empty, so that path does not fall back to it, while the unknown instrument 10009999
        // under operation 32 does.
        info->setData(53929, "自选产品");
        EXPECT_EQ(STRow(539, gqservice::KvTraderStockOption, info).text(53929), c.expected);
    }
}

TEST_F(RecordRowText, PositionsShowTheShortNameTheUserGaveTheAccount)
{
    // The second account leaves out the trailing short name, which therefore stays at its default
    // and gives the case of a known account without one. The assertion ends the test at once on
    // failure, since the case that expects the user's name would have nothing to find.
    ASSERT_TRUE(WN::getUserConfig()->setAccounts(
        {{"2_0010012345", QStringLiteral("0010012345"), QStringLiteral("稳健增长1号-普通"), gqservice::KvBrokerStock, "",
          false, QStringLiteral("稳健1号")},
         {"2_0010023456", QStringLiteral("0010023456"), QStringLiteral("价值精选2号-普通"), gqservice::KvBrokerStock, ""}},
        {}, {}));
    // The order of preference is the short name on the record, then the user's own, then an empty
    // text. The first two cases share one account, so the sent text "普通户" is what makes the second
    // differ.
    const struct {
        const char* what;
        const char* key;
        const char* sent;
        const char* expected;
    } cases[] = {
        {"the user's short name", "2_0010012345", "", "稳健1号"},
        {"the service's own short name", "2_0010012345", "普通户", "普通户"},
        {"an account the user gave no short name", "2_0010023456", "", ""},
        {"an account the user does not have", "2_0099999999", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // makePosition attaches an account with the key "0010012345", which is not one of the keys
        // stored above. It has to be replaced below, or the lookup by key would not test the
        // case's account.
        auto position = makePosition("SH", "600000");
        auto account = makeAccount(c.key, gqservice::KvBrokerStock);
        account->setData(gqservice::CAccountInfo::FieldShortName, c.sent);
        // asData turns the pointer into one to the IData base, the form in which the support
        // header also stores accounts in records. The short name is set on the account before this
        // point.
        position->setData(gqservice::CPositionStatics::FieldAccount, asData(account));
        // The field ID belongs to the account, not to the position: the row has to reach through
        // the position's account to find the text.
        EXPECT_EQ(STRow(547, gqservice::KvTraderStock, position).text(gqservice::CAccountInfo::FieldShortName),
                  c.expected);
    }
}

TEST_F(RecordRowText, PositionsFillTheirEmptyTexts)
{
    // The two texts come from different sources. The expiry needs the instrument, so 609999 has
    // none; the name needs just the market, so the same unknown code still shows "上交所". In the
    // second case the sent expiry 20240919 differs by a day from the contract's 20240920, which
    // proves that a sent text wins.
    const struct {
        const char* what;
        const char* market;
        const char* code;
        const char* expiry;
        const char* name;
        const char* expectedExpiry;
        const char* expectedName;
    } cases[] = {
        {"the contract's expiry and the market's name", "CF", "IF2409", "", "", "20240920", "中金所"},
        {"texts of their own stay", "CF", "IF2409", "20240919", "沪深300股指2409", "20240919", "沪深300股指2409"},
        {"an instrument without expiry", "SH", "600000", "", "", "", "上交所"},
        {"an unknown instrument", "SH", "609999", "", "", "", "上交所"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto position = makePosition(c.market, c.code);
        position->setData(54735, c.expiry);
        position->setData(gqservice::CPositionStatics::FieldName, c.name);
        const STRow r(547, gqservice::KvTraderStock, position);
        EXPECT_EQ(r.text(54735), c.expectedExpiry);
        EXPECT_EQ(r.text(gqservice::CPositionStatics::FieldName), c.expectedName);
    }
}

TEST_F(RecordRowText, SummariesNameTheirMarkets)
{
    auto byMarket = makeRecord(864, 86402, "430017");
    byMarket->setData(86401, "NQ");
    EXPECT_EQ(STRow(864, gqservice::KvTraderStock, byMarket).text(86401), "股转创新层");

    // The field read, 86740, is never set on the record: its text is derived from the market in
    // 86701. The deals below work alike, with 87603 read and 87602 set.
    auto sum = makeRecord(867, 86702, "IF2409");
    sum->setData(86701, "CF");
    EXPECT_EQ(STRow(867, gqservice::KvTraderFuture, sum).text(86740), "中金所");

    auto deals = makeRecord(876, 87605, "rb2410");
    deals->setData(87602, "SF");
    EXPECT_EQ(STRow(876, gqservice::KvTraderFuture, deals).text(87603), "上期所");
}

TEST_F(RecordRowText, GlobalLinesShowTheExchangeAsTheInstrumentNamesIt)
{
    // Replaces the shared exchange client until the end of the test. The destructor puts the
    // shipped one back even when the assertion below leaves early, so later tests do not see these
    // two instruments. The second entry has no marketDisplayText on purpose of the case that falls
    // back to the market code.
    CInstrumentsScope instruments(R"({"instruments": [
      {"kind": "stock", "market": "US", "stockCode": "AAPL", "instrumentName": "苹果", "marketDisplayText": "纳斯达克"},
      {"kind": "stock", "market": "HK", "stockCode": "00700", "instrumentName": "腾讯控股"}
    ]})");
    // If the text failed to load, no instrument would be found and the three cases that expect the
    // plain market code would still pass, for the wrong reason.
    ASSERT_TRUE(instruments.loaded());
    const struct {
        const char* what;
        int traderType;
        const char* market;
        const char* code;
        const char* expected;
    } cases[] = {
        {"global line", gqservice::KvTraderGlobal, "US", "AAPL", "纳斯达克"},
        {"electronic line", gqservice::KvTraderElectronic, "US", "AAPL", "纳斯达克"},
        {"no display text", gqservice::KvTraderGlobal, "HK", "00700", "HK"},
        {"an unknown instrument", gqservice::KvTraderGlobal, "US", "MSFT", "US"},
        {"another line", gqservice::KvTraderStock, "US", "AAPL", "US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The order's account is of the global broker type and the position's, made by
        // makePosition, of the stock type. Both must show the same exchange, so the line given to
        // the model decides, not the account.
        const STRow order(542, c.traderType, makeVolumeOrder(c.market, c.code, 10, gqservice::KvBrokerGlobal));
        EXPECT_EQ(order.text(gqservice::COrderDetail::FieldMarket), c.expected);
        const STRow position(547, c.traderType, makePosition(c.market, c.code));
        EXPECT_EQ(position.text(gqservice::CPositionStatics::FieldMarket), c.expected);
    }
}

// The dash and renaming rules of the interbank, off-exchange and
// fixed-income lines, texts and enumerations alike.
TEST_F(RecordRowText, BusinessLinesHideWhatAnOperationHasNot)
{
    // Most rows come in pairs that differ in one input, so that each dash has a counterpart where
    // the value shows. For the fund, state 5 hides the fee item 3009539 and state 4 does not; for
    // the quote, operation 1085 hides 2291629 and 1087 does not.
    const struct {
        const char* what;
        int traderType;
        int kind;
        int keyField;
        // Pairs of field ID and value. They hold the operation or state that a rule looks at and,
        // for an enumeration, the item to be shown or hidden.
        std::vector<std::pair<int, int>> ints;
        // One text field and its value; the field ID 0 means that the case sets no text. It need
        // not be the field read: the repurchase case sets the code "R001" in 2290604 and expects
        // the dash in 2290612.
        std::pair<int, const char*> text;
        int fieldId;
        const char* expected;
    } cases[] = {
        {"quote, text, withdrawn", 32768, 22916, 2291600, {{2291608, 1123}}, {2291605, "中信证券"}, 2291605, "-"},
        {"quote, text, another operation", 32768, 22916, 2291600, {{2291608, 1015}}, {2291605, "中信证券"}, 2291605,
         "中信证券"},
        {"quote, text, first leg", 65536, 22916, 2291600, {{2291608, 1016}}, {2291628, "T+1"}, 2291628, "-"},
        {"quote, text, maturity", 524288, 22916, 2291600, {{2291608, 1058}}, {2291638, "T+0"}, 2291638, "-"},
        {"quote, text, another line", 1, 22916, 2291600, {{2291608, 1123}}, {2291605, "中信证券"}, 2291605, "中信证券"},
        {"quote, enum, rejected", 32768, 22916, 2291600, {{2291608, 1015}, {2291614, 57}}, {0, ""}, 2291614, "已驳回"},
        {"quote, enum, not rejected", 32768, 22916, 2291600, {{2291608, 1015}, {2291614, 1}}, {0, ""}, 2291614, "是"},
        {"quote, enum, range of operations", 32768, 22916, 2291600, {{2291608, 1085}, {2291629, 1}}, {0, ""}, 2291629,
         "-"},
        {"quote, enum, outside the range", 32768, 22916, 2291600, {{2291608, 1087}, {2291629, 1}}, {0, ""}, 2291629,
         "是"},
        {"quote, enum, withdrawn", kCreditSet, 22916, 2291600, {{2291608, 1123}, {2291624, 0}}, {0, ""}, 2291624, "-"},
        {"deal, text, term", 32768, 22905, 2290500, {{2290522, 1121}}, {2290549, "7D"}, 2290549, "-"},
        {"deal, text, term kept", 32768, 22905, 2290500, {{2290522, 1058}}, {2290549, "7D"}, 2290549, "7D"},
        {"deal, text, first leg", 32768, 22905, 2290500, {{2290522, 1058}}, {2290554, "T+1"}, 2290554, "-"},
        {"deal, enum", 32768, 22905, 2290500, {{2290522, 1118}, {2290523, 1}}, {0, ""}, 2290523, "-"},
        {"holding, repurchase code, text", 32768, 22906, 2290600, {}, {2290604, "R001"}, 2290612, "-"},
        {"holding, lending code, enum", 32768, 22906, 2290600, {{2290615, 1}}, {2290604, "IBO001"}, 2290615, "-"},
        {"holding, bond code", 32768, 22906, 2290600, {{2290615, 1}}, {2290604, "240001"}, 2290615, "是"},
        {"fund, text, open state", 512, 30095, 3009500, {{3009509, 3}}, {3009507, "20240618"}, 3009507, "-"},
        {"fund, text, later state", 512, 30095, 3009500, {{3009509, 6}}, {3009507, "20240618"}, 3009507,
         "20240618"},
        {"fund, enum, open state", 512, 30095, 3009500, {{3009509, 5}, {3009526, 1}}, {0, ""}, 3009526, "-"},
        {"fund, fee enum, state 4", 512, 30095, 3009500, {{3009509, 4}, {3009539, 1}}, {0, ""}, 3009539, "是"},
        {"fund, fee enum, state 5", 512, 30095, 3009500, {{3009509, 5}, {3009539, 1}}, {0, ""}, 3009539, "-"},
        {"product, another category", 512, 30035, 3003500, {{3003503, 2}, {3003532, 1}}, {0, ""}, 3003532, "-"},
        {"product, category 1", 512, 30035, 3003500, {{3003503, 1}, {3003532, 1}}, {0, ""}, 3003532, "是"},
        {"matched trade, ticked", 1048576, 16902, 1690200, {}, {1690218, "1"}, 1690218, "勾单成功"},
        {"matched trade, not ticked", 65536, 16902, 1690200, {}, {1690218, "0"}, 1690218, "未勾单"},
        {"matched trade, another line", 1, 16902, 1690200, {}, {1690218, "1"}, 1690218, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(c.kind, c.keyField);
        for (const auto& value : c.ints)
            record->setData(value.first, value.second);
        if (c.text.first != 0)
            record->setData(c.text.first, c.text.second);
        // The kind serves twice, as the kind of the record and as the meta ID of the model, so a
        // new case needs a kind for which both exist.
        EXPECT_EQ(STRow(c.kind, c.traderType, record).text(c.fieldId), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Enumerations

TEST_F(RecordRowText, FuturesCloseShowsPlainCloseWhereTodayIsNotTold)
{
    // Value 51 is renamed from "平今" to "平仓" for DC but not for SF, nor for the stock market SH.
    // Field 99511 repeats the DC case with a rule that does not take effect, and keeps "平今".
    const struct {
        const char* what;
        int fieldId;
        const char* market;
        int value;
        const char* expected;
    } cases[] = {
        {"a market that tells today apart", 99510, "SF", 51, "平今"},
        {"a market that does not", 99510, "DC", 51, "平仓"},
        {"another value", 99510, "DC", 49, "平仓"},
        {"open", 99510, "CF", 48, "开仓"},
        {"a stock market", 99510, "SH", 51, "平今"},
        {"a rule without a path is absent", 99511, "DC", 51, "平今"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The market goes into a separate field, 99508, and the value into the field under test;
        // the renaming depends on both being in the same record.
        auto record = textRecord(99508, c.market);
        record->setData(c.fieldId, c.value);
        EXPECT_EQ(STRow(995, gqservice::KvTraderFuture, record).text(c.fieldId), c.expected);
    }
}

TEST_F(RecordRowText, EnumerationsColourByDirectionAndFlagTheirValue)
{
    // Colour and flag are independent: 99513 with 48 keeps the default text colour and still has
    // its flag set, while 0 in 99512 has neither.
    const struct {
        const char* what;
        int fieldId;
        int value;
        const char* colorKey;
        bool bRaw;
    } cases[] = {
        {"a buy rises", 99512, 48, "clr_global_rise", true},
        {"a sell falls", 99512, 49, "clr_global_fall", true},
        {"another value", 99512, 0, "clr_text_default", false},
        {"no direction rule", 99513, 48, "clr_text_default", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = makeRecord(995, 99500);
        record->setData(c.fieldId, c.value);
        const STRow r(995, gqservice::KvTraderStock, record);
        // The expected colour is looked up by key in the same resource the application uses, so
        // the test does not fix any colour value.
        EXPECT_EQ(r.row->getColor(r.column(c.fieldId)), QY::CUiResource::instance()->getColor(c.colorKey));
        // The integer of the cell is a flag of 1 or 0, not the enumeration's value: 48 and 49 both
        // give 1.
        EXPECT_EQ(r.row->getInt(r.column(c.fieldId)), c.bRaw ? 1 : 0);
    }
}

// Tables of several lines name an item as the line of the record's account
// kind reads it.
TEST_F(RecordRowText, ItemsAreNamedForTheLineOfTheAccountKind)
{
    const struct {
        const char* what;
        int traderType;
        int accountType;
        const char* expected;
    } cases[] = {
        {"stock account", 4, 2, "股票名"},
        {"credit account", 65536, 3, "股票名"},
        {"neeq account", kCreditSet, 10, "股票名"},
        {"futures account", 4, 1, "期货名"},
        {"gold account", 4, 4, "期货名"},
        {"futures option account", 16777216, 5, "期货名"},
        {"stock option account", 524288, 6, "期权名"},
        {"connect account", 4, 7, "港股通名"},
        {"shenzhen connect account", 4, 11, "港股通名"},
        {"an unmapped kind keeps the line's name", 4, 13, "默认名"},
        {"another line reads no account kind", 2, 6, "期货名"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sum = makeRecord(867, 86702, "IF2409");
        sum->setData(86701, "CF");
        sum->setData(gqservice::CPositionSumStatics::FieldAccountType, c.accountType);
        // The item's value is 1 throughout, so a difference in the text can come just from the
        // line and the account kind.
        sum->setData(86751, 1);
        EXPECT_EQ(STRow(867, c.traderType, sum).text(86751), c.expected);
    }
}

TEST_F(RecordRowText, FuturesOnlyItemsHideOutsideFuturesMarkets)
{
    const struct {
        const char* what;
        int traderType;
        const char* market;
        const char* offset;
        const char* hedge;
    } cases[] = {
        {"a futures market", kCreditSet, "SF", "开仓", "投机"},
        {"a stock market", kCreditSet, "SH", "-", "-"},
        {"a futures line shows them", gqservice::KvTraderFuture, "SH", "开仓", "投机"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The code stays "600000" even for the futures market, and the account keeps the default
        // stock type, so the market alone separates the first two cases.
        auto order = makeVolumeOrder(c.market, "600000", 100);
        // Offset and hedge hold real values in each case; a dash therefore means that the item is
        // hidden, not that the record lacks it.
        order->setData(54212, 48);
        order->setData(54214, 49);
        const STRow r(542, c.traderType, order);
        EXPECT_EQ(r.text(54212), c.offset);
        EXPECT_EQ(r.text(54214), c.hedge);
    }
}

TEST_F(RecordRowText, StockDealSumsNameTheOffsetByTheirMarket)
{
    // The value is 51 throughout. The option line has no separate name for it and shows "平仓",
    // whereas the futures line and the table's own items both show "平今".
    const struct {
        const char* what;
        const char* market;
        const char* expected;
    } cases[] = {
        {"an option market reads the option line", "SO", "平仓"},
        {"a futures market reads the futures line", "SF", "平今"},
        {"a gold market reads the futures line", "GE", "平今"},
        {"a stock market keeps the table's", "SH", "平今"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sum = makeRecord(16336, 1633603, "10007101");
        sum->setData(1633601, c.market);
        sum->setData(1633606, 51);
        EXPECT_EQ(STRow(16336, 4, sum).text(1633606), c.expected);
    }
}

TEST_F(RecordRowText, InstructionFlagsShowOnlyOnTheirLines)
{
    // The same two fields and the same value 49 are read on their own line and then on the credit
    // set line, so the dash comes from the line and not from the data.
    const struct {
        const char* what;
        int traderType;
        int fieldId;
        int value;
        const char* expected;
    } cases[] = {
        {"covered flag on the option line", gqservice::KvTraderStockOption, 53933, 49, "备兑"},
        {"credit trade type on the credit line", gqservice::KvTraderCredit, 53927, 49, "融资买入"},
        // A line whose table lists them anyway shows "-".
        {"covered flag elsewhere", kCreditSet, 53933, 49, "-"},
        {"credit trade type elsewhere", kCreditSet, 53927, 49, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = makeRecord(gqservice::KindOrderInfo, gqservice::COrderInfo::FieldOrderNo);
        info->setData(c.fieldId, c.value);
        EXPECT_EQ(STRow(539, c.traderType, info).text(c.fieldId), c.expected);
    }
}

// A bond pledge deal of a stock or a bond reads its direction the other way
// round: a buy shows "卖出", a sell "买入".
TEST_F(RecordRowText, BondPledgeDealsShowTheirDirectionReversed)
{
    // Three conditions must hold together: operation 81, a volume other than zero, and an
    // instrument that is a stock or a bond. The last four cases break one each and read the plain
    // direction, where 48 is "买入"; with the conditions met, 48 gives "卖出" and 49 gives "买入".
    const struct {
        const char* what;
        const char* market;
        const char* code;
        int operation;
        int volume;
        int direction;
        const char* expected;
    } cases[] = {
        {"a stock, buy", "SH", "600000", 81, 100, 48, "卖出"},
        {"a stock, sell", "SH", "600000", 81, 100, 49, "买入"},
        {"a bond, buy", "SH", "137801", 81, 10, 48, "卖出"},
        {"a Shenzhen bond, sell", "SZ", "128001", 81, 10, 49, "买入"},
        {"another operation", "SH", "600000", 18, 100, 48, "买入"},
        {"no volume", "SH", "600000", 81, 0, 48, "买入"},
        {"a fund", "SH", "510050", 81, 100, 48, "买入"},
        {"a repurchase is no bond", "SH", "204001", 81, 100, 48, "买入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto deal = makeDeal(c.market, c.code, c.direction, gqservice::KvBrokerStock);
        deal->setData(gqservice::CDealDetail::FieldOperationType, c.operation);
        deal->setData(54415, c.volume);
        EXPECT_EQ(STRow(544, gqservice::KvTraderStock, deal).text(gqservice::CDealDetail::FieldDirection),
                  c.expected);
    }
}

TEST_F(RecordRowText, CombinationOrdersNameWhatTheCombinationDoes)
{
    // The wording of the combination text picks the result. A build names the offset "构建", a
    // release or split names it "解除", and other combinations hide it; the direction is hidden in
    // these cases. An exercise is the exception: though it starts with "组合", it reads like an
    // order without a combination.
    const struct {
        const char* what;
        const char* combination;
        const char* direction;
        const char* offset;
    } cases[] = {
        {"built", "构建认购牛市价差", "-", "构建"},
        {"released", "解除认购牛市价差", "-", "解除"},
        {"split", "拆分跨式空头", "-", "解除"},
        {"a combination", "组合保证金", "-", "-"},
        {"a combination exercised", "组合行权", "买入", "开仓"},
        {"no combination", "", "买入", "开仓"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = makeVolumeOrder("SO", "10007101", 1, gqservice::KvBrokerStockOption);
        order->setData(gqservice::COrderDetail::FieldDirection, 48);
        order->setData(54212, 48);
        order->setData(54232, c.combination);
        const STRow orders(542, gqservice::KvTraderStockOption, order);
        EXPECT_EQ(orders.text(gqservice::COrderDetail::FieldDirection), c.direction);
        EXPECT_EQ(orders.text(54212), c.offset);

        // The deal repeats the order's cases with its own fields: offset in 54411 instead of 54212
        // and combination text in 54423 instead of 54232. Both tables must agree, so a change to
        // the rule has to cover both.
        auto deal = makeDeal("SO", "10007101", 48, gqservice::KvBrokerStockOption);
        deal->setData(54411, 48);
        deal->setData(54423, c.combination);
        const STRow deals(544, gqservice::KvTraderStockOption, deal);
        EXPECT_EQ(deals.text(gqservice::CDealDetail::FieldDirection), c.direction);
        EXPECT_EQ(deals.text(54411), c.offset);
    }
}

TEST_F(RecordRowText, CombinationInstructionsShowNoOffset)
{
    const struct {
        const char* what;
        int operation;
        const char* expected;
    } cases[] = {
        {"exercised", 1089, "-"},
        {"built", 1090, "-"},
        {"released", 1091, "-"},
        {"an open", 32, "开仓"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = makeRecord(gqservice::KindOrderInfo, gqservice::COrderInfo::FieldOrderNo);
        info->setData(gqservice::COrderInfo::FieldOperationType, c.operation);
        // The offset is always an open, so the dash for 1089 to 1091 is caused by the operation;
        // 32 shows the same value as "开仓".
        info->setData(53909, 48);
        EXPECT_EQ(STRow(539, gqservice::KvTraderStockOption, info).text(53909), c.expected);
    }
}

TEST_F(RecordRowText, GoldDeliveriesShowNoDirection)
{
    const struct {
        const char* what;
        int operation;
        const char* expected;
        // Placed last with a default so that rows can leave it out. The one row that gives it uses
        // -1, which shows a dash even under operation 18, an operation that otherwise shows its
        // direction.
        int direction = 49;
    } cases[] = {
        {"a delivery", 113, "-"},
        {"a neutral delivery", 114, "-"},
        {"no direction", 18, "-", -1},
        {"a trade", 18, "卖出"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = makeVolumeOrder("GE", "Au(T+D)", 1, gqservice::KvBrokerGold);
        order->setData(gqservice::COrderDetail::FieldDirection, c.direction);
        order->setData(gqservice::COrderDetail::FieldOperationType, c.operation);
        EXPECT_EQ(STRow(542, gqservice::KvTraderGold, order).text(gqservice::COrderDetail::FieldDirection),
                  c.expected);
    }
}

// A futures table names a deal's direction, and a deal sum's direction or
// offset, by what it does to the position.
TEST_F(RecordRowText, FuturesDealsShowOpenAndClose)
{
    // One table serves the deal and the deal sum, which must name the direction alike. The deal's
    // account is of the futures type in each case, so the stock line's "买入" shows that the line,
    // not the account, selects the wording.
    const struct {
        const char* what;
        int traderType;
        int value;
        const char* expected;
    } cases[] = {
        {"a buy opens", gqservice::KvTraderFuture, 48, "开"},
        {"a sell closes", gqservice::KvTraderFuture, 49, "平"},
        {"another line reads the direction", gqservice::KvTraderStock, 48, "买入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const STRow deal(544, c.traderType, makeDeal("SF", "rb2410", c.value));
        EXPECT_EQ(deal.text(gqservice::CDealDetail::FieldDirection), c.expected);

        // The sum is keyed by its code, and its market is set separately; direction is the value
        // under test, as for the deal above.
        auto dealSum = makeRecord(gqservice::KindDealStatics, gqservice::CDealStatics::FieldCode, "rb2410");
        dealSum->setData(gqservice::CDealStatics::FieldMarket, "SF");
        dealSum->setData(gqservice::CDealStatics::FieldDirection, c.value);
        EXPECT_EQ(STRow(546, c.traderType, dealSum).text(gqservice::CDealStatics::FieldDirection), c.expected);
    }
    // The offset of a deal sum: its own items beyond open and close stay.
    const struct {
        const char* what;
        int value;
        const char* expected;
    } offsets[] = {
        {"open", 48, "开"},
        {"close", 49, "平"},
        {"close yesterday", 52, "平昨"},
    };
    // Here the offset is read instead of the direction. 48 and 49 take the short names, while 52
    // keeps "平昨", so the renaming must not replace the whole list of items.
    for (const auto& c : offsets) {
        SCOPED_TRACE(c.what);
        auto sum = makeRecord(16336, 1633603, "rb2410");
        sum->setData(1633601, "SF");
        sum->setData(gqservice::CStockDealStatics::FieldOffset, c.value);
        EXPECT_EQ(STRow(16336, gqservice::KvTraderFuture, sum).text(gqservice::CStockDealStatics::FieldOffset),
                  c.expected);
    }
}

} // namespace
