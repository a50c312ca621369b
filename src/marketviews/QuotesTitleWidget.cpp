/*
 * Holds the state behind a quote title row and hands the drawing to CQuotesTitlePainter. A code
 * set by the host or picked in the T-board dialog is resolved to an instrument, which fixes the
 * price tick, the snapshots that are accepted and the key of the status changes that cause a
 * repaint. Status changes arrive from the exchange client through a small mutex-guarded record
 * shared with the handler, so the handler never depends on the title's lifetime. The code label,
 * code entry and button exist only until setQuotesTitleMode is called, so methods that use them
 * check for null. Tags and the status text are worked out from the current instrument and snapshot
 * whenever they are asked for.
 */
#include "marketviews/QuotesTitleWidget.h"

#include "foundation/GuiHop.h"
#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"
#include "marketviews/OpSelectCodeWidget.h"
#include "marketviews/QuoteValues.h"
#include "marketviews/QuotesTitlePainter.h"
#include "marketviews/TBoardManagerDialog.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "commonhelper/StringConvert.h"
#include "exchangeclient/ExchangeClient.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "traderservice/ConfigCollector.h"
#include "traderservice/DataHelper.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderHelpers.h"
#include "traderservice/TraderTypes.h"
#include "uiutility/SimpleText.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>

#include <atomic>
#include <cfloat>
#include <climits>
#include <mutex>

namespace WN {

namespace {

// The tick while no instrument is known; setStockCode falls back to it before each lookup.
constexpr double kDefaultTick = 0.01;
constexpr int kChildHeight = 24;
constexpr int kButtonHeight = 15;
// Closes the value list of each isValueIn call in this code; a new value has to go in front of it.
constexpr int kEnd = INT_MAX;
// The snapshot's stockStatus of a product whose trading a volatility break
// interrupted.
constexpr int kVolatilityBreak = 6;
// The product key of a pledge-style repurchase's status.
const char* const kPledgeRepoProduct = "1171";
// Dates are kept as eight-digit text, so comparing the strings orders them by time: "20250712" is
// less than "20250713".
const char* const kDefaultTechStockDate = "20250713";
const char* const kUnknownListingDate = "19700101";
// The connects of hkConnectFlags.
constexpr int kHgtBit = 0x1;
constexpr int kSgtBit = 0x4;

CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<CExchangeClient>::instance();
}

bool readGrowthSwitch()
{
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(
        luawrapper::LuaModuleAuthCatalogAuth, "mdl_auth_kcb_growing");
}

// The STAR growth-tier switch, read once for the life of the process.
std::atomic<bool>& growthSwitch()
{
    // A function-local static is initialised at the first call, and the language makes that
    // initialisation thread-safe. Later calls return the same atomic, which
    // rereadQuotesTitleGrowthSwitch can overwrite.
    static std::atomic<bool> s_bGrowth(readGrowthSwitch());
    return s_bGrowth;
}

CQuotesTitleWidget::Tag tag(const char* image, const QString& tip)
{
    return CQuotesTitleWidget::Tag(QLatin1String(image), tip);
}

} // namespace

void rereadQuotesTitleGrowthSwitch()
{
    // Titles are not repainted from here; the new value takes effect the next time securityTags
    // runs.
    growthSwitch().store(readGrowthSwitch());
}

// What the status handler on the exchange client's thread reads: the key
// of the title's instrument and the title itself, both under the mutex; the
// title is null once its destructor has begun.
struct CQuotesTitleWidget::STStatusWatch {
    // Guards both fields below. The record is held by shared_ptr from the title and from the
    // connected handler, so the mutex still exists when a handler runs after the title is gone.
    std::mutex mutex;
    CQuotesTitleWidget* pTitle = nullptr;
    // Empty when the title has no instrument; the handler then ignores each status change.
    std::string strKey;
};

CQuotesTitleWidget::CQuotesTitleWidget(EOpParamWidgetID id, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("quote_title_widget"), false, parent)
    , m_eWidgetId(id)
    , m_pStatusWatch(std::make_shared<STStatusWatch>())
{
    setFixedHeight(kHeight);
    // Tag tips follow the pointer without a pressed button.
    setMouseTracking(true);

    // All three children must exist before layoutChildren is called, since it returns at once if
    // one is missing. The button starts hidden and is placed only when setTradeType shows it.
    m_pCodeEntry = new COpSelectCodeWidget(id, this);
    m_pCodeLabel = new QY::CSimpleTextWidget(QStringLiteral("证券代码"), this);
    m_pTBoardButton = new QY::CPushButton(QStringLiteral("wn_img_btn_add_T"), kTBoardButtonId, this);
    m_pTBoardButton->hide();
    layoutChildren(QSize(width(), kHeight));

    // Set before the handler is connected, so even the first notification finds the title.
    m_pStatusWatch->pTitle = this;
    const std::shared_ptr<STStatusWatch> watch = m_pStatusWatch;
    // The handler captures the shared record and not this: it may start after destruction, when
    // only the record can still be read.
    m_statusConnection = exchangeClient()->sigExchangeStatusChanged.connect([watch](const std::string& key) {
        const std::lock_guard<std::mutex> lock(watch->mutex);
        // Emitting only posts the repaint to the GUI thread; the destructor
        // cannot pass the lock meanwhile, so the title is still whole.
        if (watch->pTitle && !watch->strKey.empty() && watch->strKey == key) {
            [[maybe_unused]] const CQtPostScope scope;
            emit watch->pTitle->sigExchangeStatus();
        }
    });
    // With Qt's default connection type the choice is made at emit time: a signal from a thread
    // other than the title's is queued to the title's thread. The emitter holds the watch mutex,
    // so the slot must not take that mutex itself; it only calls update().
    connect(this, &CQuotesTitleWidget::sigExchangeStatus, this, &CQuotesTitleWidget::slotExchangeStatus);
}

CQuotesTitleWidget::~CQuotesTitleWidget()
{
    {
        // A handler already running finishes before this; later ones find
        // no title. Disconnecting alone would not wait for a running one.
        const std::lock_guard<std::mutex> lock(m_pStatusWatch->mutex);
        // Has to happen under the lock and before any member is destroyed. A handler that gets the
        // lock afterwards sees null and does nothing.
        m_pStatusWatch->pTitle = nullptr;
    }
    m_statusConnection.disconnect();
}

// Switches the title to another instrument. Tick, snapshot, status key and code entry all follow
// from the lookup, so they are brought up to date here together. The host is not notified;
// openTBoardDialog does that itself after calling this.
void CQuotesTitleWidget::setStockCode(const QString& code)
{
    // Taken before m_pInstrument is replaced, because it decides below whether the snapshot still
    // belongs. Setting the same instrument again keeps the price on show; a code without an
    // instrument drops it.
    const std::string previousKey = m_pInstrument ? snapshotKey(*m_pInstrument) : std::string();
    m_strCode = code;
    m_dPriceTick = kDefaultTick;
    m_pInstrument = exchangeClient()->getInstrument(code);
    if (m_pInstrument) {
        // No price is known at this point, so the tick is asked for by instrument alone. For the
        // Hong Kong markets setPriceData replaces it once a last price arrives.
        gqservice::TickParameter parameter;
        parameter.m_strMarket = m_pInstrument->market;
        parameter.m_strCode = m_pInstrument->stockCode;
        parameter.m_iOperationType = -1;
        parameter.m_dValue = DBL_MAX;
        parameter.m_pInstrument = m_pInstrument;
        parameter.m_iKind = '1';
        m_dPriceTick = gqservice::getValueTickByOpt(parameter);
    }
    // The old instrument's price must not show under the new name.
    if (!m_pInstrument || snapshotKey(*m_pInstrument) != previousKey)
        m_pSnapshot.reset();
    // Must follow the lookup, since the key is built from the new m_pInstrument. Until it is
    // published, the handler still filters by the former instrument's key.
    publishStatusKey();
    if (m_pCodeEntry)
        m_pCodeEntry->setStockCode(code);
    update();
}

QString CQuotesTitleWidget::getStockCode() const
{
    // While the entry exists its own code is returned, which can differ from the code last passed
    // to setStockCode; without it the stored code answers.
    return m_pCodeEntry ? m_pCodeEntry->getStockCode() : m_strCode;
}

void CQuotesTitleWidget::setPriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    // A snapshot of another instrument (one still under way when the code
    // changed) is not the title's.
    if (snapshot && (!m_pInstrument || snapshot->getKey() != snapshotKey(*m_pInstrument)))
        return;
    // A null snapshot gets past the check above and clears the price on show.
    m_pSnapshot = snapshot;
    // In these markets the tick is looked up by price, so it is refreshed with each valid last
    // price. An invalid price leaves the previous tick in place.
    if (snapshot && (isHGTMarket(snapshot->market) || isSGTMarket(snapshot->market) || isHKMarket(snapshot->market))
        && !isInvalidDouble(snapshot->lastPrice)) {
        m_dPriceTick = gqservice::TraderCenter::instance()->getDataCenter()->getTickByCode(
            snapshot->market, snapshot->stockCode, snapshot->lastPrice);
    }
    update();
}

void CQuotesTitleWidget::setTradeType(int tradeType)
{
    using namespace gqservice;
    // Stored even when the children are gone, while the rest of the method only adjusts those that
    // still exist.
    m_iTradeType = tradeType;
    if (m_pCodeLabel
        && isValueIn(tradeType, KvTraderFutureOption, KvTraderFuture, KvTraderStockOption, KvTraderGlobal,
                     KvTraderElectronic, kEnd))
        m_pCodeLabel->setText(QStringLiteral("合约"), QWIDGETSIZE_MAX);
    if (m_pCodeEntry) {
        m_pCodeEntry->setTradeType(static_cast<EKvTraderType>(tradeType));
        if (isValueIn(tradeType, KvTraderFuture, KvTraderGold, KvTraderStockOption, KvTraderHGT, KvTraderSGT,
                      KvTraderFutureOption, kEnd))
            m_pCodeEntry->setFixFont();
        if (isValueIn(tradeType, KvTraderFutureOption, KvTraderStockOption, kEnd))
            m_pCodeEntry->setEmptyHintText(QStringLiteral("可输入行权价"));
    }
    if (m_pTBoardButton) {
        const bool bOptions = isValueIn(tradeType, KvTraderFutureOption, KvTraderFuture, KvTraderStockOption, kEnd);
        // The button needs both conditions: a futures or options trade type, and the broker module
        // not switched on.
        const bool bPbBroker =
            utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule({"mdl_auth", "mdl_auth_pb_broker"});
        m_pTBoardButton->setVisible(bOptions && !bPbBroker);
        // The button's place depends on whether it shows.
        layoutChildren(size());
    }
}

// Selects the look and removes the child widgets for good. A second call finds only null pointers
// and changes nothing but the mode.
void CQuotesTitleWidget::setQuotesTitleMode(EQuotesTitleMode mode)
{
    m_iTitleMode = mode;
    // Whatever the mode: the children never come back.
    for (QWidget* child : {static_cast<QWidget*>(m_pCodeLabel), static_cast<QWidget*>(m_pCodeEntry),
                           static_cast<QWidget*>(m_pTBoardButton)}) {
        if (child) {
            // deleteLater waits for the event loop, so the child is hidden now to vanish at once.
            // The delay also lets this be called from within one of the child's own events.
            child->hide();
            child->deleteLater();
        }
    }
    // Cleared right away, though the objects live a little longer, so that no later call reaches a
    // widget awaiting deletion. The checks for null elsewhere rely on this.
    m_pCodeLabel = nullptr;
    m_pCodeEntry = nullptr;
    m_pTBoardButton = nullptr;
    layoutChildren(size());
    update();
}

void CQuotesTitleWidget::setDrawTop(bool bDrawTop)
{
    m_bDrawTop = bDrawTop;
    update();
}

void CQuotesTitleWidget::setCustomStatusText(const QString& text)
{
    m_strCustomStatus = text;
    update();
}

void CQuotesTitleWidget::setCustomStatusTextEnable(bool bEnable)
{
    m_bCustomStatus = bEnable;
    update();
}

void CQuotesTitleWidget::setCodeFixFont(bool bFixFont)
{
    m_bFixFont = bFixFont;
    update();
}

void CQuotesTitleWidget::setUiStyle(int uiStyle)
{
    m_iUiStyle = uiStyle;
    update();
}

COpSelectCodeWidget* CQuotesTitleWidget::getSelectCodeWidget() const
{
    // Null after setQuotesTitleMode, as is tBoardButton(); callers must check and should not keep
    // the pointer across a mode change.
    return m_pCodeEntry;
}

QY::CPushButton* CQuotesTitleWidget::tBoardButton() const
{
    return m_pTBoardButton;
}

void CQuotesTitleWidget::inputStockCodeChar(const QString& text)
{
    if (!m_pCodeEntry)
        return;
    // The entry is shown and focused before it gets the text, so further typing goes to it
    // directly. Without an entry the text is dropped.
    m_pCodeEntry->show();
    m_pCodeEntry->setFocus(Qt::OtherFocusReason);
    m_pCodeEntry->inputStockCodeChar(text);
}

void CQuotesTitleWidget::setQuotesFocus()
{
    if (!m_pCodeEntry)
        return;
    m_pCodeEntry->show();
    m_pCodeEntry->setFocus(Qt::OtherFocusReason);
}

// Picks the status text from the first source that applies: the custom text if enabled, then the
// snapshot's trading status for a stock market, and last the exchange client's market status.
QString CQuotesTitleWidget::getExchangeStatus() const
{
    if (m_bCustomStatus)
        return m_strCustomStatus;
    const std::string market = m_pInstrument ? m_pInstrument->market : std::string();
    // The instrument's own product id is used only outside the stock markets. Within them it is
    // replaced, so that a pledge-style repurchase is asked for under its own key and other
    // securities under the market alone.
    std::string product = m_pInstrument ? m_pInstrument->productId : std::string();
    if (isStockMarket(market))
        product = isLoanRepurchaseImpawn(market, m_pInstrument->stockCode) ? kPledgeRepoProduct : "";
    // The snapshot carries the status as a double. It is used only when it is valid and the
    // truncation to a 32-bit integer succeeds; otherwise the client is asked below.
    double whole = 0.0;
    if (m_pSnapshot && isStockMarket(m_pSnapshot->market) && !isInvalidDouble(m_pSnapshot->tradingStatus)
        && wn_detail::truncateToInt32(m_pSnapshot->tradingStatus, whole))
        return marketStatusText(static_cast<int>(whole));
    // If the query leaves it untouched, INT_MAX is what goes to the text lookup.
    int status = INT_MAX;
    exchangeClient()->getMarketStatus(market, product, status, true);
    return QY::sToQs(gqservice::exchangeStatusToStringV2(status));
}

int CQuotesTitleWidget::titleHeight() const
{
    // Without an instrument a "0" stands in, so that both lines are still measured at the height
    // of their fonts.
    const QString name = m_pInstrument ? QY::sToQs(m_pInstrument->instrumentName) : QStringLiteral("0");
    const QString code = m_pInstrument ? QY::sToQs(m_pInstrument->stockCode) : QStringLiteral("0");
    // The two lines plus 10 px of spacing: a name 20 px and a code 14 px high need 20 + 10 + 14 =
    // 44 px. The result never falls below kHeight.
    const int height = QY::CSimpleText::getSize(name, QStringLiteral("fnt_quote_stockname")).height() + 10
                       + QY::CSimpleText::getSize(code, QStringLiteral("fnt_default_normal")).height();
    return qMax(height, static_cast<int>(kHeight));
}

// Collects the tags in the order they are to be drawn: board, connect or exchange, registration,
// delisting, growth tier. The groups are independent, so one security can carry tags from several
// of them. No instrument gives an empty list.
QList<CQuotesTitleWidget::Tag> CQuotesTitleWidget::securityTags() const
{
    QList<Tag> tags;
    if (!m_pInstrument)
        return tags;
    const gqservice::CInstrumentDetail& d = *m_pInstrument;
    const std::string& market = d.market;
    const std::string& code = d.stockCode;
    // Loaded once, so the wording of the unprofitable tag and the growth-tier check agree even if
    // the switch is changed meanwhile.
    const bool bGrowth = growthSwitch().load();

    // The board (at most one tag).
    if (isNew3BoardMarket(market) || isBJMarket(market)) {
        // Any other layer value adds no board tag.
        if (d.neeqLayer == 1)
            tags << tag("img_neeq_innovate_icon", QStringLiteral("创新层股票"));
        else if (d.neeqLayer == 2)
            tags << tag("img_neeq_basics_icon", QStringLiteral("基础层股票"));
        else if (d.neeqLayer == 3)
            tags << tag("img_neeq_selects_icon", QStringLiteral("北交所股票"));
    } else if (isStockMarket(market)) {
        // The first match wins, so the order of the tests is a ranking: a depositary receipt on
        // the STAR board gets that board's receipt tag before the general receipt test is reached.
        if (d.bondInvestorFlag == 1)
            tags << tag("img_bond_qualified_investor_icon", QStringLiteral("此品种仅面向债券专业投资者"));
        else if (isShenzhenGemBoard(market, code))
            tags << tag("img_code_gem_icon", QStringLiteral("创业板"));
        else if (gqservice::isTechBoardCDRCode(market, code))
            tags << tag("img_code_kcb_cdr_icon", QStringLiteral("科创板存托凭证"));
        else if (gqservice::isCDRCode(market, code))
            tags << tag("img_code_cdr_icon", QStringLiteral("存托凭证"));
        else if (gqservice::isTypedStock(market, code, d.instrumentName, gqservice::TypedStockStar)
                 || gqservice::isTypedStock(market, code, d.instrumentName, gqservice::TypedStockStarGrowth))
            tags << tag("img_code_kcb_icon", QStringLiteral("科创板"));
        else if (gqservice::isInnovateCode(market, code))
            tags << tag("img_code_innovate_icon", QStringLiteral("创新企业股票"));
        else if (gqservice::DataHelper::isNewRuleMainBoard(m_pInstrument) && securityFlag21(gqservice::genSecu(d)))
            tags << tag("img_code_gem_ipo_icon", QStringLiteral("上市初期，涨跌幅不限"));
    }

    // The connect or the exchange.
    const Tag shanghai = tag("img_code_shanghai_market_icon", QStringLiteral("沪港通"));
    const Tag shenzhen = tag("img_code_shenzhen_market_icon", QStringLiteral("深港通"));
    // In this style the market of the instrument decides, so at most one connect tag appears and
    // the user's own permissions are not consulted.
    if (m_iUiStyle == TradeUiWithoutApprover) {
        if (isHGTMarket(market) && (d.hkConnectFlags & kHgtBit))
            tags << shanghai;
        else if (isSGTMarket(market) && (d.hkConnectFlags & kSgtBit))
            tags << shenzhen;
    } else if (isHGTMarket(market) || isSGTMarket(market)) {
        // Here the two tests are independent of which connect the market is. Flags of 0x5 contain
        // both 0x1 and 0x4, so a user with both permissions sees both tags.
        const CUserConfig* user = getUserConfig();
        if (user->isHgtFlag(d.hkConnectFlags) && (d.hkConnectFlags & kHgtBit))
            tags << shanghai;
        if (user->isSgtFlag(d.hkConnectFlags) && (d.hkConnectFlags & kSgtBit))
            tags << shenzhen;
    } else if (isStockOptionMarket(market)) {
        // Added ahead of the exchange tag, and only if a snapshot is there to report the
        // interruption.
        if (m_pSnapshot && m_pSnapshot->stockStatus == kVolatilityBreak)
            tags << tag("img_code_volatility_disruption_icon", QStringLiteral("品种熔断"));
        tags << tag(isShanghaiStockOption(market) ? "img_code_shanghai_market_icon" : "img_code_shenzhen_market_icon",
                    QString());
    }

    // The registration rules.
    const std::uint64_t word = gqservice::genSecu(d);
    // Flag 19 is required in all cases. Securities of kind 1 also need the registration rules
    // turned on in the configuration; for other kinds the flag is enough.
    const bool bRegistered =
        securityFlag19(word)
        && (!isSecurityKind1(word) || gqservice::ConfigCollector::instance()->useRegistRules());
    if (bRegistered) {
        // The tag appears when the bit is clear, the reverse of the two tests that follow. The
        // growth-tier check further down reads the same bit in the same sense.
        if (!securityLowBit1(word))
            tags << tag("img_code_unprofitable_icon",
                        bGrowth ? QStringLiteral("上市时尚未盈利") : QStringLiteral("未盈利"));
        if (securityFlag20(word))
            tags << tag("img_code_protocol_control_architecture_icon", QStringLiteral("具有协议控制架构"));
        if (securityLowBit4(word))
            tags << tag("img_code_difference_in_voting_rights_icon", QStringLiteral("表决权存在差异"));
    }

    if (gqservice::isTypedStock(market, code, d.instrumentName, gqservice::TypedStockDelisting))
        tags << tag("img_code_delisting_finishing_icon", QStringLiteral("退市整理股票"));

    // The STAR growth tier: stocks listed before the date are the existing
    // tier, later and unknown listings the newly registered one.
    if (bGrowth && isSecurityKind5(word) && isSecuritySubKind2(word) && !securityLowBit1(word)) {
        // The configured date takes precedence; the built-in one is used only when the
        // configuration gives none.
        std::string date = gqservice::ConfigCollector::instance()->getTechStockDate();
        if (date.empty())
            date = kDefaultTechStockDate;
        const Tag fresh = tag("img_code_kcb_new_growing", QStringLiteral("新注册科创成长层股票"));
        // Must be tested before the comparison: as text "19700101" sorts before the date and would
        // be taken for an existing listing. With the default date, a listing on "20250712" is
        // existing and one on "20250713" itself is newly registered.
        if (d.listingDate == kUnknownListingDate)
            tags << fresh;
        else if (d.listingDate < date)
            tags << tag("img_code_kcb_inventory_growing", QStringLiteral("存量科创成长层股票"));
        else
            tags << fresh;
    }
    return tags;
}

// Places the children from the given size and does nothing once they are removed. It has to run
// again whenever the width or the button's visibility changes.
void CQuotesTitleWidget::layoutChildren(const QSize& size)
{
    if (!m_pCodeLabel || !m_pCodeEntry || !m_pTBoardButton)
        return;
    m_pCodeLabel->setFixedHeight(kChildHeight);
    m_pCodeLabel->move(2, 2);
    // The whole text: this label's minimum would let it elide to nothing.
    const int labelWidth = m_pCodeLabel->sizeHint().width();
    m_pCodeLabel->resize(labelWidth, kChildHeight);
    m_pCodeEntry->setFixedHeight(kChildHeight);
    // The entry fills the rest of the row up to 3 px from the right edge. With a title 200 px wide
    // and a label of 50 px it starts at 54, is 200 - 50 - 7 = 143 px wide and ends at 197.
    m_pCodeEntry->setGeometry(labelWidth + 4, 2, size.width() - labelWidth - 7, kChildHeight);
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the title is not yet on screen, and the button would then be left unplaced.
    if (!m_pTBoardButton->isHidden()) {
        m_pTBoardButton->setFixedHeight(kButtonHeight);
        m_pTBoardButton->move(size.width() - m_pTBoardButton->width() - 3,
                              size.height() - m_pTBoardButton->height() - 2);
    }
}

bool CQuotesTitleWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventButtonClicked) {
        if (a == kTBoardButtonId)
            openTBoardDialog();
        // Button clicks end here whichever button sent them; other events go on to the base class.
        return true;
    }
    return QY::CBaseWidget::handleEvent(id, a, b, text, data);
}

void CQuotesTitleWidget::slotExchangeStatus()
{
    update();
}

void CQuotesTitleWidget::publishStatusKey()
{
    // Worked out before the lock is taken, so that no call into the exchange client is made while
    // holding the mutex that the status handler needs.
    const std::string key =
        m_pInstrument ? exchangeClient()->getExchangeStatusKey(m_pInstrument->market, m_pInstrument->productId,
                                                               std::string(), false)
                      : std::string();
    const std::lock_guard<std::mutex> lock(m_pStatusWatch->mutex);
    m_pStatusWatch->strKey = key;
}

void CQuotesTitleWidget::openTBoardDialog()
{
    // Created at the first click and kept for later ones.
    if (!m_pTBoardDialog) {
        m_pTBoardDialog = new CTBoardManagerDialog(this);
        m_pTBoardDialog->initInferface(static_cast<gqservice::EKvTraderType>(m_iTradeType));
    }
    // Becomes null if the title is destroyed during the modal loop. It must be tested before any
    // member is touched, which is why it stands first in the condition below.
    const QPointer<CQuotesTitleWidget> alive(this);
    const QString code = m_pTBoardDialog->pickContract(this);
    // The modal loop may have let the host close the title.
    if (!alive || code.isEmpty() || !m_pCodeEntry || m_pCodeEntry->isHidden())
        return;
    // The title is switched before the event goes out, so a host that queries it while handling
    // EventCodeChanged finds the new instrument.
    setStockCode(code);
    deliverEvent(EventCodeChanged, m_eWidgetId, 0, code, nullptr);
}

void CQuotesTitleWidget::mousePressEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mousePressEvent(event);
    if (!m_pCodeEntry)
        return;
    m_pCodeEntry->show();
    m_pCodeEntry->setFocus(Qt::OtherFocusReason);
    layoutChildren(size());
}

// Shows the tip for whatever lies under the pointer: the name, or one of the tags. Without an
// instrument no tip is shown.
void CQuotesTitleWidget::mouseMoveEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mouseMoveEvent(event);
    if (!m_pInstrument)
        return;
    const QString name = QY::sToQs(m_pInstrument->instrumentName);
    const QSize nameSize = QY::CSimpleText::getSize(
        name, m_bFixFont ? QStringLiteral("fnt_quote_stockname_fix") : QStringLiteral("fnt_quote_stockname"));
    const int codeHeight =
        QY::CSimpleText::getSize(QY::sToQs(m_pInstrument->stockCode),
                                 m_bFixFont ? QStringLiteral("fnt_default_normal_fix") : QStringLiteral("fnt_default_normal"))
            .height();
    // The name's place is recomputed from the font sizes, so it has to match where the name is
    // drawn. The name, a 5 px gap and the code are centred as a block: at height 60 with a name of
    // 20 and a code of 14 the top is (60 - 14 - 20 - 5) / 2 = 10, rounded down.
    const QRect nameRect(8, (height() - codeHeight - nameSize.height() - 5) / 2, nameSize.width(), nameSize.height());
    if (nameRect.contains(event->pos())) {
        const std::uint64_t word = gqservice::genSecu(*m_pInstrument);
        QToolTip::showText(event->globalPos(),
                           isSecuritySubKind3(word) ? name : QY::sToQs(m_pInstrument->longName), this);
    }
    // The map goes from tip text to the tag's area and is rebuilt at each paint, so the hit test
    // uses the positions of the last paint.
    for (auto it = m_mapTagTips.cbegin(); it != m_mapTagTips.cend(); ++it) {
        if (it.value().contains(event->pos()))
            QToolTip::showText(event->globalPos(), it.key(), this);
    }
}

void CQuotesTitleWidget::leaveEvent(QEvent* event)
{
    QY::CBaseWidget::leaveEvent(event);
    QToolTip::hideText();
}

void CQuotesTitleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    CQuotesTitlePainter(*this, painter).paint();
}

void CQuotesTitleWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    // Uses the size carried by the event, so the children follow the width of this very resize.
    layoutChildren(event->size());
}

} // namespace WN
