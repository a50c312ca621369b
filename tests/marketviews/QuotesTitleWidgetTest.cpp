/*
 * Tests the title widget of a quote panel through its getters, its rendered pixels, its tool tips
 * and the events that reach its host. The fixture loads a made-up instrument list into a fresh
 * exchange client, puts the shared switches and settings back to known values and builds one title
 * in a recording host. A test then sets a trade type, mode or code, mostly followed by a snapshot,
 * since a code change drops the old one and a snapshot of another code is refused. Two tests stand
 * apart: one calls the painter's static text functions directly, the other writes pictures only on
 * request.
 */
#include "marketviews/QuotesTitlePainter.h"
#include "marketviews/QuotesTitleWidget.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "marketviews/OpSelectCodeWidget.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "exchangeclient/ExchangeClient.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "quoteclient/PriceData.h"
#include "traderservice/ConfigCollector.h"
#include "traderservice/TraderTypes.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <memory>

using namespace wntest;
using WN::CQuotesTitlePainter;
using WN::CQuotesTitleWidget;

namespace {

// classFlags: the security kind in bits 26-29, the sub-kind in bits 20-25.
constexpr int classFlags(int kind, int subKind)
{
    // classFlags(1, 0) is 1 << 26 = 67108864, the number written out in TagRulesFollowTheSettings;
    // classFlags(5, 2) is 335544320 + 2097152 = 337641472. A sub-kind of 64 or more would spill
    // into the bits of the kind.
    return (kind << 26) | (subKind << 20);
}
// These are bits of securityFlags, a field apart from classFlags, so bits 20 and 21 here do not
// clash with the sub-kind. A plain 2 in the JSON below is kProfitable alone.
constexpr int kProfitable = 1 << 1;
constexpr int kVoting = 1 << 4;
constexpr int kRegistered = 1 << 19;
constexpr int kProtocol = 1 << 20;
constexpr int kNoLimit = 1 << 21;

const QByteArray instrumentsJson()
{
    // Each arg() call fills every occurrence of the lowest-numbered marker left, so the calls
    // below must stay in the order %1 to %10. Qt reads two-digit markers, so %10 is not taken for
    // %1 followed by a zero. The values put in are plain numbers and bring no new markers.
    const QString json = QStringLiteral(R"({
    "statuses": [
        {"market": "SH", "product": "", "status": 13},
        {"market": "SH", "product": "1171", "status": 20},
        {"market": "CF", "product": "IF", "status": 14}
    ],
    "instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "600000", "instrumentName": "浦发银行",
         "longName": "上海浦东发展银行股份有限公司", "classFlags": %1, "securityFlags": 2},
        {"kind": "stock", "market": "SH", "stockCode": "688235", "instrumentName": "百济神州-U",
         "listingDate": "20240105", "classFlags": %2, "securityFlags": %3, "types": [1173]},
        {"kind": "stock", "market": "SH", "stockCode": "688808", "instrumentName": "芯联微-U",
         "classFlags": %2, "securityFlags": %4, "types": [1173]},
        {"kind": "stock", "market": "SH", "stockCode": "688809", "instrumentName": "晚成股份-U",
         "listingDate": "20250801", "classFlags": %2, "securityFlags": %4, "types": [1173]},
        {"kind": "stock", "market": "SH", "stockCode": "688326", "instrumentName": "经纬恒润-W",
         "classFlags": %5, "securityFlags": %6, "types": [1172]},
        {"kind": "stock", "market": "SH", "stockCode": "689009", "instrumentName": "九号公司-WD",
         "classFlags": %5, "securityFlags": %6, "types": [1172], "marks": ["techBoardCdr", "cdr"]},
        {"kind": "stock", "market": "SZ", "stockCode": "300750", "instrumentName": "宁德时代",
         "classFlags": %7, "securityFlags": %8},
        {"kind": "stock", "market": "SZ", "stockCode": "004001", "instrumentName": "深市存托",
         "classFlags": %1, "securityFlags": 2, "marks": ["cdr"]},
        {"kind": "stock", "market": "SZ", "stockCode": "000100", "instrumentName": "创新样本",
         "classFlags": %1, "securityFlags": 2, "marks": ["innovate"]},
        {"kind": "stock", "market": "SH", "stockCode": "603395", "instrumentName": "红四方",
         "classFlags": %1, "securityFlags": %9, "marks": ["newRuleMainBoard"]},
        {"kind": "stock", "market": "SH", "stockCode": "603396", "instrumentName": "新规无涨跌",
         "classFlags": %1, "securityFlags": 2, "marks": ["newRuleMainBoard"]},
        {"kind": "stock", "market": "SZ", "stockCode": "000023", "instrumentName": "深天退",
         "classFlags": %1, "securityFlags": 2, "types": [1193]},
        {"kind": "bond", "market": "SH", "stockCode": "137801", "instrumentName": "22招证G1", "bondInvestorFlag": 1},
        {"kind": "bond", "market": "SH", "stockCode": "204001", "instrumentName": "GC001", "productId": "1171"},
        {"kind": "neeq", "market": "NQ", "stockCode": "430017", "instrumentName": "星昊医药", "neeqLayer": 1},
        {"kind": "neeq", "market": "NQ", "stockCode": "870199", "instrumentName": "华信永道", "neeqLayer": 2},
        {"kind": "neeq", "market": "BJ", "stockCode": "920002", "instrumentName": "万达轴承", "neeqLayer": 3},
        {"kind": "hkConnect", "market": "HG", "stockCode": "00700", "instrumentName": "腾讯控股", "hkConnectFlags": 5,
         "priceTick": 0.2, "priceTickTableId": 1},
        {"kind": "hkConnect", "market": "SG", "stockCode": "01810", "instrumentName": "小米集团-W", "hkConnectFlags": 4},
        {"kind": "option", "market": "SO", "stockCode": "10007101", "instrumentName": "50ETF购6月2400",
         "productId": "510050", "priceTick": 0.0001, "classFlags": %10},
        {"kind": "future", "market": "CF", "stockCode": "IF2406", "instrumentName": "沪深300指数2406",
         "productId": "IF", "priceTick": 0.2},
        {"kind": "outerFuture", "market": "CM", "stockCode": "ZN2409", "instrumentName": "10年美债2409",
         "priceTick": 0.015625, "priceIn32nds": true},
        {"kind": "stock", "market": "DG", "stockCode": "BTC", "instrumentName": "比特币", "coinQuoteUnit": "USDT",
         "coinQuantityDecimals": 2},
        {"kind": "stock", "market": "SH", "stockCode": "000999", "instrumentName": "只显示标签", "types": [1606],
         "marks": ["innovate"]}
    ],
    "tickTables": [{"id": 1, "bands": [{"upTo": 10, "tick": 0.01}, {"upTo": 500, "tick": 0.2}, {"tick": 0.5}]}]
    })")
                             .arg(classFlags(1, 0))
                             .arg(classFlags(5, 2))
                             .arg(kRegistered | kProtocol)
                             .arg(kRegistered)
                             .arg(classFlags(5, 1))
                             .arg(kRegistered | kProfitable | kVoting)
                             .arg(classFlags(6, 0))
                             .arg(kRegistered | kProfitable)
                             .arg(kRegistered | kProfitable | kNoLimit)
                             .arg(classFlags(10, 3));
    // The names are Chinese, so the text is turned to UTF-8 explicitly for loadData().
    return json.toUtf8();
}

luawrapper::LuaModuleCtrl* switches()
{
    // One instance serves the whole test process, so a switch set in one test would carry over to
    // the next; SetUp and TearDown therefore load the defaults.
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
}

// A child of the title that raises events as its own children do.
class CChildSender : public QWidget, public QY::CEventDeliverer
{
public:
    using QWidget::QWidget;
    using QY::CEventDeliverer::deliverEvent;
};

boost::shared_ptr<WN::CPriceData> snapshot(const char* market, const char* code, double last = 10.0,
                                           double change = 0.1, double ratio = 1.0)
{
    // Fields not set here, such as tradingStatus and stockStatus, keep the values they are
    // constructed with. Tests that need them fill them in before handing the snapshot to the
    // title.
    auto p = boost::make_shared<WN::CPriceData>();
    p->market = market;
    p->stockCode = code;
    p->lastPrice = last;
    p->priceChange = change;
    p->changeRatio = ratio;
    return p;
}

QColor themeColour(const char* key)
{
    // The colour is looked up on each call, so it belongs to the theme in force at that moment,
    // the same one the title paints with.
    return QY::CUiResource::instance()->color(QLatin1String(key));
}

QFont themeFont(const char* key)
{
    return QY::CUiResource::instance()->font(QLatin1String(key));
}

} // namespace

// Gives each test a title of 300 by 45 pixels in a host that is not shown. The title belongs to
// the host, and the QPointer turns null when the host deletes it. Tests that need real mouse moves
// or tool tips show the host themselves.
class QuotesTitle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* client = new WN::CExchangeClient();
        ASSERT_TRUE(client->loadData(instrumentsJson()));
        // The client is installed before the title is built, so the title finds the test's
        // instruments from its first lookup on.
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(client);
        switches()->loadDefaults();
        // The growth switch is read once and then kept. Without this reread after loadDefaults(),
        // the value from an earlier test would stay in force.
        WN::rereadQuotesTitleGrowthSwitch();
        // These two settings are put back here rather than in TearDown, so a test may change them
        // freely: the next one starts again from false and an empty date.
        gqservice::ConfigCollector::instance()->setUseRegistRules(false);
        gqservice::ConfigCollector::instance()->setTechStockDate(std::string());
        // The trader types belong to the shared user configuration. They are saved here and put
        // back in TearDown, because several tests overwrite them.
        m_iTraderTypes = WN::getUserConfig()->getTraderTypeSet();
        host = std::make_unique<CRecordingHost>();
        host->resize(320, 60);
        title = new CQuotesTitleWidget(WN::EOpParamWidgetID(7), host.get());
        title->setGeometry(0, 0, 300, CQuotesTitleWidget::kHeight);
    }

    void TearDown() override
    {
        // The host goes first and takes the title with it, so no title is left when the exchange
        // client is dropped at the end.
        host.reset();
        WN::getUserConfig()->setTraderTypeSet(m_iTraderTypes);
        switches()->loadDefaults();
        WN::rereadQuotesTitleGrowthSwitch();
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
    }

    QImage render()
    {
        // grab() renders the widget without the host being on screen, so pixel tests can do
        // without showAndWait().
        return title->grab().toImage();
    }

    QStringList tips()
    {
        QStringList out;
        // Joins icon key and tip into one string such as "img_code_gem_icon|创业板", so that a whole
        // tag list, order included, is checked by one comparison. A tag with an empty tip ends in
        // the bar.
        for (const CQuotesTitleWidget::Tag& t : title->securityTags())
            out << t.first + QLatin1Char('|') + t.second;
        return out;
    }

    std::unique_ptr<CRecordingHost> host;
    QPointer<CQuotesTitleWidget> title;
    int m_iTraderTypes = 0;
};

TEST_F(QuotesTitle, BuildsItsChildrenAndAnyTitleModeRemovesThemForGood)
{
    EXPECT_EQ(title->objectName(), "quote_title_widget");
    EXPECT_EQ(title->minimumHeight(), 45);
    EXPECT_EQ(title->maximumHeight(), 45);
    showAndWait(host.get());
    // Kept as QPointers because they turn null when the widgets are really destroyed, which the
    // getters alone could not show.
    QPointer<WN::COpSelectCodeWidget> entry = title->getSelectCodeWidget();
    QPointer<QY::CPushButton> button = title->tBoardButton();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(entry->widgetId(), 7);
    EXPECT_EQ(entry->y(), 2);
    EXPECT_EQ(entry->height(), 24);
    // The entry ends 3 px before the title's right edge, at x = 297.
    EXPECT_EQ(entry->x() + entry->width(), 300 - 3);

    title->setTradeType(gqservice::KvTraderStock);
    title->setStockCode(QStringLiteral("SH600000"));
    EXPECT_EQ(title->getStockCode(), "SH600000");

    // 0 is the default mode, and still takes the children away.
    title->setQuotesTitleMode(WN::QuotesTitleModeDefault);
    // The getters are null at once, but the widgets themselves are gone only after the deferred
    // deletes below have run.
    EXPECT_EQ(title->getSelectCodeWidget(), nullptr);
    EXPECT_EQ(title->tBoardButton(), nullptr);
    // No event loop is running here and processEvents() would leave deferred deletes alone, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(entry);
    EXPECT_FALSE(button);

    // The code is still known; nothing brings the children back.
    EXPECT_EQ(title->getStockCode(), "SH600000");
    // With its children a title would show the T-board button for this trade type. This call and
    // the four after it must cope with the children being gone and must not create new ones.
    title->setTradeType(gqservice::KvTraderFutureOption);
    title->setQuotesTitleMode(WN::QuotesTitleModeLarge);
    title->inputStockCodeChar(QStringLiteral("6"));
    title->setQuotesFocus();
    click(title, QPoint(20, 10));
    EXPECT_EQ(title->getSelectCodeWidget(), nullptr);
    EXPECT_EQ(title->findChildren<QWidget*>().size(), 0);
}

TEST_F(QuotesTitle, TheTBoardButtonShowsForOptionsAndFuturesUnlessPbBroker)
{
    const struct {
        const char* what;
        int tradeType;
        bool bPbBroker;
        bool bShown;
    } cases[] = {
        {"futures options", gqservice::KvTraderFutureOption, false, true},
        {"futures options with the PB-broker switch on", gqservice::KvTraderFutureOption, true, false},
        {"futures", gqservice::KvTraderFuture, false, true},
        {"stock options", gqservice::KvTraderStockOption, false, true},
        {"stock options with the PB-broker switch on", gqservice::KvTraderStockOption, true, false},
        {"stocks", gqservice::KvTraderStock, false, false},
        {"global", gqservice::KvTraderGlobal, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The switch is set before the trade type, so that setTradeType() is the last call before
        // the check and meets the new value.
        switches()->setModule("mdl_auth", "mdl_auth_pb_broker", c.bPbBroker);
        title->setTradeType(c.tradeType);
        QY::CPushButton* button = title->tBoardButton();
        ASSERT_NE(button, nullptr);
        // The host is not shown in this test, so isVisible() would be false in every row.
        // isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!button->isHidden(), c.bShown);
        if (c.bShown) {
            // The bottom-right corner, with the code entry left as it was.
            EXPECT_EQ(button->height(), 15);
            // The button covers y = 28 to 42, just below the code entry, which ends at 2 + 24 =
            // 26.
            EXPECT_EQ(button->x() + button->width(), 300 - 3);
            EXPECT_EQ(button->y() + button->height(), 45 - 2);
        }
    }
}

TEST_F(QuotesTitle, TheCodeLabelTurnsToContractAndStaysSo)
{
    const auto label = [&] {
        // Only direct children are searched, so a text widget nested inside another child is not
        // taken for the label. If there is none, the empty string makes the comparison fail.
        const QList<QY::CSimpleTextWidget*> labels = title->findChildren<QY::CSimpleTextWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
        return labels.isEmpty() ? QString() : labels.front()->text();
    };
    title->setTradeType(gqservice::KvTraderStock);
    EXPECT_EQ(label(), "证券代码");
    title->setTradeType(gqservice::KvTraderElectronic);
    EXPECT_EQ(label(), "合约");
    title->setTradeType(gqservice::KvTraderStock);
    // The change goes one way: going back to stocks does not bring the first text back.
    EXPECT_EQ(label(), "合约");
}

TEST_F(QuotesTitle, TagRulesInTheirOrder)
{
    // Of the two connect markets the user trades only the Shanghai one. So HG00700 gets its tag
    // and SG01810 does not, until UI style 6 shows it regardless of the trader types.
    WN::getUserConfig()->setTraderTypeSet(gqservice::KvTraderStock | gqservice::KvTraderHGT);
    // The lists are compared in order. SH688235 shows how they build up: the board comes first,
    // then the unprofitable tag because kRegistered is set without kProfitable, then the one for
    // kProtocol, and last the growth tier, split by listing date. SH689009 carries both receipt
    // marks and the STAR kind yet gets a single board tag, so the first match wins there.
    const struct {
        const char* what;
        const char* code;
        int uiStyle;
        QStringList expected;
    } cases[] = {
        {"a plain main-board stock", "SH600000", 0, {}},
        {"an unknown code", "SH999999", 0, {}},
        {"a STAR growth-tier stock listed before the default date", "SH688235", 0,
         {"img_code_kcb_icon|科创板", "img_code_unprofitable_icon|上市时尚未盈利",
          "img_code_protocol_control_architecture_icon|具有协议控制架构",
          "img_code_kcb_inventory_growing|存量科创成长层股票"}},
        {"a STAR growth-tier stock of unknown listing", "SH688808", 0,
         {"img_code_kcb_icon|科创板", "img_code_unprofitable_icon|上市时尚未盈利",
          "img_code_kcb_new_growing|新注册科创成长层股票"}},
        {"a STAR growth-tier stock listed after the default date", "SH688809", 0,
         {"img_code_kcb_icon|科创板", "img_code_unprofitable_icon|上市时尚未盈利",
          "img_code_kcb_new_growing|新注册科创成长层股票"}},
        {"a profitable STAR stock with different voting rights", "SH688326", 0,
         {"img_code_kcb_icon|科创板", "img_code_difference_in_voting_rights_icon|表决权存在差异"}},
        {"a STAR depositary receipt comes before the STAR board", "SH689009", 0,
         {"img_code_kcb_cdr_icon|科创板存托凭证", "img_code_difference_in_voting_rights_icon|表决权存在差异"}},
        {"the growth-enterprise board", "SZ300750", 0, {"img_code_gem_icon|创业板"}},
        {"a depositary receipt", "SZ004001", 0, {"img_code_cdr_icon|存托凭证"}},
        {"an innovative enterprise", "SZ000100", 0, {"img_code_innovate_icon|创新企业股票"}},
        {"a new-rule main-board listing without price limits", "SH603395", 0,
         {"img_code_gem_ipo_icon|上市初期，涨跌幅不限"}},
        {"a new-rule main-board stock with price limits", "SH603396", 0, {}},
        {"a delisting-period stock", "SZ000023", 0, {"img_code_delisting_finishing_icon|退市整理股票"}},
        {"a bond for professional investors", "SH137801", 0,
         {"img_bond_qualified_investor_icon|此品种仅面向债券专业投资者"}},
        {"the innovation layer", "NQ430017", 0, {"img_neeq_innovate_icon|创新层股票"}},
        {"the basic layer", "NQ870199", 0, {"img_neeq_basics_icon|基础层股票"}},
        {"the Beijing exchange", "BJ920002", 0, {"img_neeq_selects_icon|北交所股票"}},
        {"a Shanghai connect stock the user trades", "HG00700", 0, {"img_code_shanghai_market_icon|沪港通"}},
        {"a Shenzhen connect stock the user does not trade", "SG01810", 0, {}},
        {"a Shenzhen connect stock on UI style 6", "SG01810", 6, {"img_code_shenzhen_market_icon|深港通"}},
        {"a Shanghai stock option", "SO10007101", 0, {"img_code_shanghai_market_icon|"}},
        {"a future", "CFIF2406", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one title, so the style is set every time; otherwise style 6 from the
        // Shenzhen row would reach the rows after it.
        title->setUiStyle(c.uiStyle);
        title->setStockCode(QString::fromLatin1(c.code));
        EXPECT_EQ(tips(), c.expected);
    }
}

TEST_F(QuotesTitle, TagRulesFollowTheSettings)
{
    // A configured date moves the growth tier's split.
    gqservice::ConfigCollector::instance()->setTechStockDate("20240101");
    // The stock was listed on 20240105. That lies after the date just configured, so it counts as
    // new, while the default date in TagRulesInTheirOrder made it an inventory stock.
    title->setStockCode(QStringLiteral("SH688235"));
    EXPECT_TRUE(tips().contains("img_code_kcb_new_growing|新注册科创成长层股票"));

    // A main-board registered stock counts only under the registration rules.
    const QByteArray json = R"({"instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "601000", "instrumentName": "注册主板", "classFlags": 67108864,
         "securityFlags": 524288}]})";
    // The flags in the JSON above are classFlags(1, 0) and kRegistered without kProfitable. This
    // client replaces the fixture's and knows only this stock.
    auto* client = new WN::CExchangeClient();
    ASSERT_TRUE(client->loadData(json));
    utils::CManualSingletonT<WN::CExchangeClient>::setInstance(client);
    title->setStockCode(QStringLiteral("SH601000"));
    EXPECT_EQ(tips(), QStringList());
    // The code is not set again after this change, so the tags must be worked out anew on each
    // call of securityTags().
    gqservice::ConfigCollector::instance()->setUseRegistRules(true);
    EXPECT_EQ(tips(), QStringList{"img_code_unprofitable_icon|上市时尚未盈利"});

    // With the growth switch off: "未盈利", and no growth-tier tag.
    switches()->setModule("mdl_auth", "mdl_auth_kcb_growing", false);
    // The reread makes the title see the switch just turned off. The tag itself stays for this
    // stock and only its tip gets shorter.
    WN::rereadQuotesTitleGrowthSwitch();
    EXPECT_EQ(tips(), QStringList{"img_code_unprofitable_icon|未盈利"});
    // The switch is read once: setting it again changes nothing until reread.
    switches()->setModule("mdl_auth", "mdl_auth_kcb_growing", true);
    EXPECT_EQ(tips(), QStringList{"img_code_unprofitable_icon|未盈利"});
}

TEST_F(QuotesTitle, AVolatilityBreakTagsAStockOption)
{
    title->setStockCode(QStringLiteral("SO10007101"));
    auto p = snapshot("SO", "10007101", 0.1234, 0.001, 0.8);
    // The status has to be in the snapshot before it is handed over. It adds a tag in front of the
    // exchange's own, which stays in the list.
    p->stockStatus = 6;
    title->setPriceData(p);
    EXPECT_EQ(tips(), (QStringList{"img_code_volatility_disruption_icon|品种熔断", "img_code_shanghai_market_icon|"}));
}

TEST_F(QuotesTitle, StatusFromTheSnapshotOrTheExchangeClient)
{
    // A stock-market snapshot's own status.
    title->setStockCode(QStringLiteral("SH600000"));
    auto p = snapshot("SH", "600000");
    p->tradingStatus = 12;
    title->setPriceData(p);
    // The leading space is part of the text expected for this status.
    EXPECT_EQ(title->getExchangeStatus(), " 集合竞价");
    p = snapshot("SH", "600000");
    p->tradingStatus = 13;
    title->setPriceData(p);
    // The snapshot's own 13 gives an empty text, although the market's 13 gives "连续竞价" further
    // down. The title must therefore not fall back to the market while the snapshot has a status.
    EXPECT_EQ(title->getExchangeStatus(), "");

    // Without one: the market's status.
    title->setPriceData(snapshot("SH", "600000"));
    // snapshot() leaves tradingStatus as constructed, which counts as no status. The answer comes
    // from the entry for SH with an empty product, status 13.
    EXPECT_EQ(title->getExchangeStatus(), "连续竞价");

    // A pledge repo asks its own product, "1171".
    title->setStockCode(QStringLiteral("SH204001"));
    // SH has two entries: 13 for the market as a whole and 20 for product "1171". The product's
    // own entry wins here.
    EXPECT_EQ(title->getExchangeStatus(), "闭市");

    // A future asks its product.
    title->setStockCode(QStringLiteral("CFIF2406"));
    EXPECT_EQ(title->getExchangeStatus(), "午间休市");
    // No status known at all: the text of 2147483647.
    title->setStockCode(QStringLiteral("CMZN2409"));
    // The instrument list has no status entry for CM, neither for the market nor for a product.
    EXPECT_EQ(title->getExchangeStatus(), "--");

    // A custom text wins while it is on.
    title->setCustomStatusText(QStringLiteral("自定义"));
    // Setting the text alone changes nothing; it shows only after it is enabled.
    EXPECT_EQ(title->getExchangeStatus(), "--");
    title->setCustomStatusTextEnable(true);
    EXPECT_EQ(title->getExchangeStatus(), "自定义");
}

TEST_F(QuotesTitle, ACodeChangeDropsTheOldPriceAndRefusesItsSnapshots)
{
    title->setStockCode(QStringLiteral("SH600000"));
    const auto old = snapshot("SH", "600000", 7.12, 0.05, 0.71);
    title->setPriceData(old);
    // Both sides are shared pointers, so this checks that the title holds the very same object and
    // not an equal copy.
    EXPECT_EQ(title->getPrice(), old);
    // The same code again keeps it.
    title->setStockCode(QStringLiteral("SH600000"));
    EXPECT_EQ(title->getPrice(), old);

    title->setStockCode(QStringLiteral("SZ300750"));
    EXPECT_EQ(title->getPrice(), nullptr);
    // A snapshot of the old code still under way is not the title's.
    title->setPriceData(old);
    // The title is on SZ300750 by now, and the snapshot still says SH and 600000. It is refused by
    // its own market and code, without any help from the sender.
    EXPECT_EQ(title->getPrice(), nullptr);
    const auto fresh = snapshot("SZ", "300750", 186.5, -1.2, -0.64);
    title->setPriceData(fresh);
    EXPECT_EQ(title->getPrice(), fresh);

    // The new name paints no price of the old one: the compact paint's price
    // area holds no rise colour once the old snapshot is gone.
    title->setStockCode(QStringLiteral("SH600000"));
    title->setPriceData(old);
    // Columns 4 to 143 and rows 26 to 44, the lower left part of the 45 px high title.
    const QRect priceArea(4, 26, 140, 19);
    // Shows first that a rising price does leave this colour in the area. Without it, the zero
    // after the code change would prove nothing.
    EXPECT_GT(countPixelsNear(render(), themeColour("clr_global_rise"), 40, priceArea), 0);
    // This code is not in the instrument list; what matters is only that it differs from the old
    // one and gets no snapshot.
    title->setStockCode(QStringLiteral("SH601318"));
    EXPECT_EQ(countPixelsNear(render(), themeColour("clr_global_rise"), 40, priceArea), 0);

    // An unknown code takes no snapshot at all.
    title->setStockCode(QStringLiteral("SH999999"));
    title->setPriceData(snapshot("SH", "999999"));
    EXPECT_EQ(title->getPrice(), nullptr);
    // With no instrument behind the code, the tick is 0.01.
    EXPECT_DOUBLE_EQ(title->getPriceTick(), 0.01);
}

TEST_F(QuotesTitle, TheTickOfAHongKongSnapshotFollowsItsPrice)
{
    title->setStockCode(QStringLiteral("HG00700"));
    // Without a snapshot the tick is the instrument's own priceTick.
    EXPECT_DOUBLE_EQ(title->getPriceTick(), 0.2);
    title->setPriceData(snapshot("HG", "00700", 8.5));
    // Tick table 1 has bands up to 10, up to 500 and above. A price of 8.5 falls in the first,
    // with tick 0.01, and 380.0 below in the second, with 0.2. Only the first differs from the
    // instrument's own tick, so it is the one that shows the table in use.
    EXPECT_DOUBLE_EQ(title->getPriceTick(), 0.01);
    title->setPriceData(snapshot("HG", "00700", 380.0));
    EXPECT_DOUBLE_EQ(title->getPriceTick(), 0.2);
}

TEST_F(QuotesTitle, TitleHeightMeasuresNameAndCode)
{
    const QFontMetrics name(themeFont("fnt_quote_stockname"));
    const QFontMetrics code(themeFont("fnt_default_normal"));
    // The height is that of both text lines plus 10 px, but at least 45. Line heights of 24 and 16
    // would give 50, while 18 and 14 would give 42 and so 45. Only font metrics count, so setting
    // a code below changes nothing.
    EXPECT_EQ(title->titleHeight(), qMax(45, name.height() + 10 + code.height()));
    title->setStockCode(QStringLiteral("SH600000"));
    EXPECT_EQ(title->titleHeight(), qMax(45, name.height() + 10 + code.height()));
}

TEST_F(QuotesTitle, EveryButtonClickStaysInside)
{
    // Being a child of the title, the sender delivers its events to it first, and the title
    // decides what goes on to the host.
    auto* child = new CChildSender(title);
    child->deliverEvent(EventButtonClicked, 5, 0, QString(), nullptr);
    child->deliverEvent(EventCodeChanged, 7, 0, QStringLiteral("SH600000"), nullptr);
    // The host has recorded exactly one event, the code change sent second. The click before it
    // went no further than the title.
    EXPECT_EQ(host->ids(), QVector<int>{EventCodeChanged});
}

TEST(QuotesTitleTexts, ChangeRatioAnd32nds)
{
    EXPECT_EQ(CQuotesTitlePainter::ratioText(5.0), "+5.00%");
    EXPECT_EQ(CQuotesTitlePainter::ratioText(-0.71), "-0.71%");
    EXPECT_EQ(CQuotesTitlePainter::ratioText(0.0), "0.00%");
    // DBL_MAX stands for a value that is not there and must give the text for an invalid value,
    // not a huge number.
    EXPECT_EQ(CQuotesTitlePainter::ratioText(DBL_MAX), "非法值");
    EXPECT_EQ(CQuotesTitlePainter::changeText(0.5, 0.01), "+0.50");
    EXPECT_EQ(CQuotesTitlePainter::changeText(-0.05, 0.01), "-0.05");
    // The tick sets the number of decimals: one for 0.2, two for 0.01.
    EXPECT_EQ(CQuotesTitlePainter::changeText(2.0, 0.2), "+2.0");
    EXPECT_EQ(CQuotesTitlePainter::changeText(DBL_MAX, 0.01), "非法值");

    // The text is the whole part, a dash and the 32nds in two digits: 110.5 is 110 and 16/32, so
    // "110-16". A half of a 32nd is written with halfMark: 110.515625 is 110 and 16.5/32. A
    // quarter goes into numerator and denominator: 110.5078125 is 110 and 16.25/32, so 1 and 4.
    // Both stay 0 when there is no fraction to draw.
    const struct {
        const char* what;
        double value;
        double tick;
        const char* halfMark;
        bool bSigned;
        const char* text;
        int numerator;
        int denominator;
    } cases[] = {
        {"a whole 32nd", 110.5, 1.0 / 64, " +", false, "110-16", 0, 0},
        {"a half in the large paint", 110.515625, 1.0 / 64, " +", false, "110-16 +", 0, 0},
        {"a half in the compact paint", 110.515625, 1.0 / 64, "+", false, "110-16+", 0, 0},
        {"a quarter is drawn as a fraction", 110.5078125, 1.0 / 128, "+", false, "110-16", 1, 4},
        {"a rise keeps its sign with a half", 1.015625, 1.0 / 64, " +", true, "+1-00 +", 0, 0},
        {"a small fall keeps its minus", -0.5, 1.0 / 64, " +", true, "-0-16", 0, 0},
        {"no value", DBL_MAX, 1.0 / 64, " +", false, "非法值", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For -0.5 the whole part is 0, which has no sign of its own, so the minus has to come
        // from the value itself to give "-0-16".
        const CQuotesTitlePainter::ST32nds out =
            CQuotesTitlePainter::split32nds(c.value, c.tick, QString::fromUtf8(c.halfMark), c.bSigned);
        EXPECT_EQ(out.text, QString::fromUtf8(c.text));
        EXPECT_EQ(out.numerator, c.numerator);
        EXPECT_EQ(out.denominator, c.denominator);
    }
}

// The columns of an image area that hold a colour.
namespace {
QVector<int> columnsWith(const QImage& image, const QColor& colour, const QRect& area)
{
    QVector<int> columns;
    // QRect::right() is the last column inside the area, hence the <= in the loop.
    for (int x = area.left(); x <= area.right(); ++x) {
        // Close enough to the colour that no grey of anti-aliased text passes.
        if (countPixelsNear(image, colour, 24, QRect(x, area.top(), 1, area.height())) > 0)
            columns << x;
    }
    return columns;
}
} // namespace

TEST_F(QuotesTitle, TheLargePaintShowsAFallEndingBeforeTheRatio)
{
    title->setQuotesTitleMode(WN::QuotesTitleModeLarge);
    title->setStockCode(QStringLiteral("SH600000"));
    title->setPriceData(snapshot("SH", "600000", 7.07, -0.05, -0.7));
    const QImage image = render();
    const QFont priceFont = themeFont("fnt_quote_title_price");
    const QFontMetrics metrics(priceFont);
    // Rebuilds the layout from the right edge: the ratio ends at 297, and the change ends 3 px
    // before the ratio starts. If the ratio were 50 px wide, ratioX would be 247 and changeEnd
    // 244.
    const int ratioX = 300 - 3 - metrics.horizontalAdvance(QStringLiteral("-0.70%"));
    const int changeEnd = ratioX - 3;
    const int changeX = changeEnd - metrics.horizontalAdvance(QStringLiteral("-0.05"));
    // The bottom line as the pixel checks see it: it runs from one ascent above row 42 down to row
    // 42 itself, which leaves the name further up out of the search.
    const QRect bottom(0, 45 - 3 - metrics.ascent(), 300, metrics.ascent() + 1);
    const QVector<int> fall = columnsWith(image, themeColour("clr_global_fall"), bottom);
    ASSERT_FALSE(fall.isEmpty());
    // Change and ratio in the fall colour; the change's ink lies inside its
    // advance, which ends 3 px before the ratio's.
    EXPECT_GE(fall.front(), changeX);
    EXPECT_LE(fall.back(), 300 - 3);
    // The ink of the last digit may stop a little short of its advance, so a hit in the five
    // columns before changeEnd is enough. The next check wants the 3 px gap itself free of the
    // colour.
    EXPECT_TRUE(std::any_of(fall.begin(), fall.end(), [&](int x) { return x < changeEnd && x > changeEnd - 6; }));
    EXPECT_FALSE(std::any_of(fall.begin(), fall.end(), [&](int x) { return x >= changeEnd && x < ratioX; }));
    // Nothing rises on the bottom line; the name is painted in the rise colour above it.
    EXPECT_EQ(columnsWith(image, themeColour("clr_global_rise"), bottom).size(), 0);
    EXPECT_GT(countPixelsNear(image, themeColour("clr_global_rise"), 60, QRect(0, 0, 300, 22)), 0);
}

TEST_F(QuotesTitle, WithoutALastPriceTheCompactPaintShowsNoPriceAndTheLargeStillTheChange)
{
    title->setStockCode(QStringLiteral("SH600000"));
    title->setPriceData(snapshot("SH", "600000", DBL_MAX, 0.5, 5.0));
    const QColor rise = themeColour("clr_global_rise");
    // DBL_MAX means that there is no last price. The compact paint then leaves out change and
    // ratio too, although the snapshot has both.
    EXPECT_EQ(countPixelsNear(render(), rise, 60), 0);
    title->setQuotesTitleMode(WN::QuotesTitleModeLarge);
    const QImage large = render();
    // The name and, on the bottom line, change and ratio.
    EXPECT_GT(countPixelsNear(large, rise, 60, QRect(150, 30, 150, 15)), 0);
    title->setPriceData(snapshot("SH", "600000", 7.62, 0.5, 5.0));
    // The same area at the top right fills once there is a last price, while change and ratio stay
    // as they were.
    EXPECT_GT(countPixelsNear(render(), rise, 60, QRect(150, 0, 150, 24)), 0);
}

TEST_F(QuotesTitle, CompactTagsEndLeftOfTheTBoardButtonAndTellTheirTips)
{
    WN::getUserConfig()->setTraderTypeSet(gqservice::KvTraderStock);
    // Stock options show the T-board button, which the tags then have to keep clear of.
    title->setTradeType(gqservice::KvTraderStockOption);
    QY::CPushButton* button = title->tBoardButton();
    ASSERT_FALSE(button->isHidden());
    title->setStockCode(QStringLiteral("SO10007101"));
    auto p = snapshot("SO", "10007101", 0.1234, 0.001, 0.8);
    p->stockStatus = 6;
    title->setPriceData(p);
    showAndWait(host.get());
    // The picture itself is not used. The call makes the title paint with the new snapshot before
    // the tag rectangles are read.
    render();
    // The map is keyed by tip text. The exchange tag has an empty tip and is therefore found under
    // the empty string.
    const QMap<QString, QRect>& rects = title->tagTips();
    ASSERT_EQ(rects.size(), 2);
    // Painted right to left: the last tag of the list stands nearest the button.
    const QRect exchangeTag = rects.value(QString());
    const QRect breakTag = rects.value(QStringLiteral("品种熔断"));
    // QRect::right() is the last column inside the rectangle, so right() + 1 is the edge. From
    // right to left there are 3 px between button and exchange tag, and 3 px more before the break
    // tag.
    EXPECT_EQ(exchangeTag.right() + 1, button->x() - 3);
    EXPECT_EQ(breakTag.right() + 1, exchangeTag.left() - 3);
    EXPECT_EQ(exchangeTag.bottom() + 1, 45 - 2);

    move(title, breakTag.center());
    // The tag's rectangle is in the title's own coordinates, so its centre can be used directly as
    // the mouse position.
    EXPECT_EQ(QToolTip::text(), "品种熔断");
    leave(title);
}

TEST_F(QuotesTitle, TheNameTipIsTheLongNameOrTheShortOneForSubKind3)
{
    title->setQuotesTitleMode(WN::QuotesTitleModeLarge);
    showAndWait(host.get());
    const struct {
        const char* what;
        const char* code;
        const char* tip;
    } cases[] = {
        {"a stock shows its long name", "SH600000", "上海浦东发展银行股份有限公司"},
        {"sub-kind 3 shows its name", "SO10007101", "50ETF购6月2400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        title->setStockCode(QString::fromLatin1(c.code));
        const QFontMetrics name(themeFont("fnt_quote_stockname_fix"));
        const QFontMetrics code(themeFont("fnt_default_normal_fix"));
        // Name, a gap of 5 px and code are centred as one block in the 45 px. With line heights of
        // 20 and 15 that gives y = (45 - 15 - 20 - 5) / 2 = 2. The move goes 2 px below that, into
        // the name and not the code.
        const int y = (45 - code.height() - name.height() - 5) / 2;
        QToolTip::hideText();
        move(title, QPoint(10, y + 2));
        // The two rows have different tips, so one left over from the row before cannot pass for
        // the next.
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
    }
}

TEST_F(QuotesTitle, ADigitalCoinWithoutBasePriceShowsNoChange)
{
    // The list gives this coin no basePrice. The snapshot below still carries a change and a
    // ratio, so their absence from the picture is the title's doing.
    title->setStockCode(QStringLiteral("DGBTC"));
    title->setPriceData(snapshot("DG", "BTC", 64000.0, 500.0, 0.8));
    const QImage compact = render();
    const QFontMetrics metrics(themeFont("fnt_default_normal"));
    // Where the price text ends: it starts within the first 8 px and is measured with two decimals
    // in the compact paint's font.
    const int priceEnd = 8 + metrics.horizontalAdvance(QStringLiteral("64000.00"));
    const QColor rise = themeColour("clr_global_rise");
    EXPECT_GT(countPixelsNear(compact, rise, 60, QRect(0, 26, priceEnd, 19)), 0);
    // The search starts 2 px past the price, so that a smoothed edge of its last digit is not
    // counted as a change.
    EXPECT_EQ(countPixelsNear(compact, rise, 60, QRect(priceEnd + 2, 26, 300 - priceEnd - 2, 19)), 0);
}

TEST_F(QuotesTitle, ShotsInBothThemesAndModes)
{
    // The test is skipped unless the variable names a directory, so ordinary runs write no files.
    const QByteArray dir = qgetenv("WN_TITLE_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "WN_TITLE_SHOTS=DIR writes the shots";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // Lets the HG00700 row show its connect tag. TearDown puts the user's own types back.
    WN::getUserConfig()->setTraderTypeSet(gqservice::KvTraderStock | gqservice::KvTraderHGT);
    // The theme is shared by the whole process and is put back after the loops, so later tests get
    // the colours they started with.
    const QString before = QY::CUiResource::instance()->currentTheme();
    const struct {
        const char* name;
        const char* code;
        double last;
        double change;
        double ratio;
        int tradeType;
    } rows[] = {
        {"star", "SH688235", 131.2, 2.35, 1.82, gqservice::KvTraderStock},
        {"fall", "SZ300750", 186.5, -1.2, -0.64, gqservice::KvTraderStock},
        {"option", "SO10007101", 0.1234, 0.0, 0.0, gqservice::KvTraderStockOption},
        {"bond32nds", "CMZN2409", 110.515625, -0.5, -0.45, gqservice::KvTraderGlobal},
        {"connect", "HG00700", 380.2, 4.6, 1.22, gqservice::KvTraderHGT},
    };
    for (const char* theme : {"light", "dark"}) {
        ASSERT_TRUE(QY::CUiResource::instance()->setTheme(QLatin1String(theme)));
        for (int mode = 0; mode <= 1; ++mode) {
            for (const auto& r : rows) {
                // Each picture gets a host and title of its own, since a title that was once in
                // large mode has lost its children for good. The title goes with its host at the
                // end of the round.
                CRecordingHost shotHost;
                auto* t = new CQuotesTitleWidget(WN::EOpParamWidgetID(7), &shotHost);
                t->setGeometry(0, 0, 260, CQuotesTitleWidget::kHeight);
                t->setTradeType(r.tradeType);
                // Called only for the large pictures: setting even the default mode would remove
                // the code entry and button that the default pictures are to show.
                if (mode == 1)
                    t->setQuotesTitleMode(WN::QuotesTitleModeLarge);
                t->setStockCode(QString::fromLatin1(r.code));
                const QString code = QString::fromLatin1(r.code);
                // The first two letters are the market and the rest is the code: "SH688235" gives
                // "SH" and "688235". The byte arrays behind both pointers live until the end of
                // this statement, so they hold while snapshot() runs.
                t->setPriceData(snapshot(code.left(2).toLatin1().constData(), code.mid(2).toLatin1().constData(),
                                         r.last, r.change, r.ratio));
                // Gives names such as title-light-large-star.png, one for each theme, mode and
                // row: 2 x 2 x 5 = 20 files.
                const QString file = QStringLiteral("%1/title-%2-%3-%4.png")
                                         .arg(QString::fromLocal8Bit(dir), QLatin1String(theme))
                                         .arg(mode == 1 ? QStringLiteral("large") : QStringLiteral("default"))
                                         .arg(QLatin1String(r.name));
                EXPECT_TRUE(t->grab().toImage().save(file));
            }
        }
    }
    QY::CUiResource::instance()->setTheme(before);
}
