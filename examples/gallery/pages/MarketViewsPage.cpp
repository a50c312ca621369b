// Market views: the code entries with their direction buttons, the
// add-instrument strip beside a watch list, the option underlying pickers,
// and the quote price ladders fed by the quote client's simulated market.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "marketviews/OpSelectCodeWidget.h"
#include "marketviews/OpTypeButton.h"
#include "marketviews/OptionUnCodeSelectWidget.h"
#include "marketviews/QuotesAddInstrumentWidget.h"
#include "marketviews/QuotesGraphWidget.h"

#include "basewidget/SmallNormalButton.h"
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/StockCodeLineEdit.h"
#include "quoteclient/QuoteClient.h"
#include "quoteclient/SimulatedInstrument.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <boost/shared_ptr.hpp>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <vector>

namespace {

// The host panels the entries stand for.
const int kFuturesPanel = 1; // open/close and long/short
const int kOptionsPanel = 3; // "开" / "平"
const int kWatchListId = 8;
const int kLadderPanel = 2;
const long long kRecentRounds = 12;
// The page's own switches, as a host panel's.
enum ESwitchId { IdClosing = 101, IdTwoKey = 102, IdLocked = 103 };

QString instrumentName(const QString& code)
{
    const auto detail = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(code);
    return detail ? QString::fromStdString(detail->instrumentName) : QString();
}

class CMarketViewsPage : public gallery::CGalleryPage
{
public:
    CMarketViewsPage()
    {
        buildCodeEntries();
        buildAddInstrument();
        buildUnderlyingPickers();
        buildLadders();
    }

    // Acts as the host panels would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventButtonClicked && a >= IdClosing && a <= IdLocked)
            toggle(a);
        else if (id == EventCodeChanged)
            showChosen(a, text);
        else if (id == EventFocusNavigate)
            moveFocus(static_cast<WN::COpSelectCodeWidget*>(data), b == 1);
        else if (id == EventAddInstrument)
            addToWatchList(text);
        else if (id == EventUnderlyingChanged || id == EventOptionExpiryChosen)
            showPickedUnderlyings();
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        gallery::clickWidget(m_pFutures->getOpTypeButton());
        m_pAddStrip->setCurCode(QStringLiteral("SH601318"));
        gallery::clickWidget(m_pAddStrip->findChild<QY::CPushButton*>());
        m_lstPickers.back().pPicker->setCurrUnCode(QStringLiteral("DCm2501"));
    }

private:
    WN::COpSelectCodeWidget* addEntry(QGridLayout* grid, int row, int widgetId, const QString& caption,
                                      gqservice::EKvTraderType tradeType, const QString& code)
    {
        QWidget* area = grid->parentWidget();
        grid->addWidget(new QLabel(caption, area), row, 0);
        auto* entry = new WN::COpSelectCodeWidget(static_cast<WN::EOpParamWidgetID>(widgetId), area);
        entry->setTradeType(tradeType);
        entry->setStockCode(code);
        entry->setFixedWidth(218);
        grid->addWidget(entry, row, 1);
        auto* chosen = new QLabel(instrumentName(code), area);
        chosen->setMinimumWidth(120);
        grid->addWidget(chosen, row, 2);
        m_lstEntries.push_back({entry, chosen});
        return entry;
    }

    void buildCodeEntries()
    {
        QWidget* area = addSection(
            QStringLiteral("COpSelectCodeWidget 代码输入与方向按钮"),
            QStringLiteral("输入代码回车或在弹出框中选择，发出 EventCodeChanged；点击方向按钮切换并发出 "
                           "EventDirectionChanged；Tab 由宿主切换到下一个输入框。"),
            true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        grid->setColumnStretch(3, 1);
        column->addLayout(grid);
        m_pFutures = addEntry(grid, 0, kFuturesPanel, QStringLiteral("期货下单（编号 1）"), gqservice::KvTraderFuture,
                              QStringLiteral("CFIF2406"));
        m_pOptions = addEntry(grid, 1, kOptionsPanel, QStringLiteral("期权下单（编号 3）"),
                              gqservice::KvTraderStockOption, QStringLiteral("SO10007101"));
        addEntry(grid, 2, WN::OpParamWidgetGrid, QStringLiteral("网格下单（编号 0）"), gqservice::KvTraderStock,
                 QStringLiteral("SH600519"));

        auto* switches = new QHBoxLayout;
        switches->setSpacing(10);
        for (int id : {IdClosing, IdTwoKey, IdLocked}) {
            auto* button = new QY::CSmallNormalButton(id, true, QY::NormalButtonSecondary, area);
            m_mapSwitches[id] = button;
            switches->addWidget(button);
        }
        switches->addStretch();
        showSwitches();
        column->addLayout(switches);
    }

    void buildAddInstrument()
    {
        QWidget* area = addSection(QStringLiteral("CQuotesAddInstrumentWidget 添加合约"),
                                   QStringLiteral("输入代码选择或点击“+”，发出 EventAddInstrument，宿主把合约加入自选列表。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pAddStrip = new WN::CQuotesAddInstrumentWidget(kWatchListId, area);
        m_pAddStrip->getStockCodeLineEdit()->setEmptyHintText(QStringLiteral("代码/名称"));
        column->addWidget(m_pAddStrip);
        m_pWatchList = new QListWidget(area);
        m_pWatchList->setFixedSize(220, 110);
        column->addWidget(m_pWatchList);
        for (const char* code : {"SH600519", "SZ000001", "CFIF2406"})
            addToWatchList(QString::fromLatin1(code));
    }

    struct STLadderSample {
        const char* code;
        int tradeType;
        WN::EQuoteType quoteType;
        int operationType;
        WN::ETradeUi uiStyle;
        int row;
        int column;
    };

    void buildLadders()
    {
        QWidget* area = addSection(
            QStringLiteral("CQuotesGraphWidget 报价档位"),
            QStringLiteral("行情客户端模拟行情推送：股票五档（买入方向底色）、期货合成深度（远档渐淡）、港股通一档补齐价位、"
                           "美债期货 32 进制报价、十档竖排与十档横排。"),
            true);
        // The Hong Kong connect ladder fills its missing levels.
        WN::getUserConfig()->m_bFillHkPriceSteps.store(true);
        auto* grid = new QGridLayout(area);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(12);
        const STLadderSample samples[] = {
            {"SH600519", gqservice::KvTraderStock, WN::QuoteTypeStandard, gqservice::KvOpBuy,
             WN::TradeUiDirectionColour, 0, 0},
            {"CFIF2406", gqservice::KvTraderFuture, WN::QuoteTypeStandard, gqservice::KvOpSell, WN::TradeUiNormal, 0,
             1},
            {"HG00700", gqservice::KvTraderHGT, WN::QuoteTypeStandard, gqservice::KvOpBuy, WN::TradeUiNormal, 0, 2},
            {"CMZF2409", gqservice::KvTraderGlobal, WN::QuoteTypeStandard, gqservice::KvOpBuy, WN::TradeUiNormal, 0, 3},
            {"SH601318", gqservice::KvTraderStock, WN::QuoteTypeLevel2Vertical, gqservice::KvOpBuy, WN::TradeUiNormal,
             1, 0},
            {"SZ000858", gqservice::KvTraderStock, WN::QuoteTypeLevel2Horizontal, gqservice::KvOpBuy, WN::TradeUiNormal,
             1, 1},
        };
        for (const STLadderSample& sample : samples) {
            const QString code = QString::fromLatin1(sample.code);
            auto* ladder = new WN::CQuotesGraphWidget(static_cast<WN::EOpParamWidgetID>(kLadderPanel), area);
            ladder->setTradeType(sample.tradeType);
            ladder->setOperationType(sample.operationType);
            ladder->setUiStyle(sample.uiStyle);
            ladder->setQuoteGraphType(sample.quoteType);
            ladder->setStockCode(code);
            showRecentRounds(code, ladder);
            ladder->setFixedSize(ladderSize(sample.quoteType));
            auto* cell = new QVBoxLayout;
            cell->setSpacing(4);
            cell->addWidget(new QLabel(code + QStringLiteral("  ") + instrumentName(code), area));
            cell->addWidget(ladder);
            cell->addStretch();
            grid->addLayout(cell, sample.row, sample.column, Qt::AlignLeft | Qt::AlignTop);
            follow(code, ladder);
        }
        grid->setColumnStretch(4, 1);
    }

    // Room for every row of a layout, as the quote panel gives it.
    static QSize ladderSize(WN::EQuoteType quoteType)
    {
        const int h = QFontMetrics(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_name"))).height();
        const int standard = std::min(h, 12);
        switch (quoteType) {
        case WN::QuoteTypeLevel2Vertical:
            return QSize(196, (10 * (h + 5) + h) * 2 + 28);
        case WN::QuoteTypeLevel2Horizontal:
            return QSize(252, 11 * h + 100);
        case WN::QuoteTypeStandard:
            break;
        }
        return QSize(196, (5 * (standard + 5) + standard) * 2 + 36);
    }

    // The rounds a ladder open for a while would have seen, so that the
    // futures depth holds the earlier levels still in the book.
    static void showRecentRounds(const QString& code, WN::CQuotesGraphWidget* ladder)
    {
        const WN::CExchangeClient* exchange = utils::CManualSingletonT<WN::CExchangeClient>::instance();
        const WN::CSimulatedInstrument walk(quotes()->seed(), exchange->getInstrument(code),
                                            exchange->getInstrumentKind(code));
        const long long round = quotes()->round();
        for (long long earlier = std::max(0LL, round - kRecentRounds); earlier < round; ++earlier)
            ladder->setPriceData(walk.snapshot(earlier, DBL_MAX));
        ladder->setPriceData(quotes()->getStockPrice(code));
    }

    // Snapshots reach the ladder on the GUI thread, whichever thread plays
    // the round; the request ends with the page.
    void follow(const QString& code, WN::CQuotesGraphWidget* ladder)
    {
        const QPointer<WN::CQuotesGraphWidget> target(ladder);
        m_lstRequests.push_back(WN::CQuoteRequest::makeRequest(
            code, [this, target](const boost::shared_ptr<WN::CPriceData>& snapshot) {
                QMetaObject::invokeMethod(
                    this,
                    [target, snapshot] {
                        if (target)
                            target->setPriceData(snapshot);
                    },
                    Qt::QueuedConnection);
            }));
    }

    static WN::CQuoteClient* quotes() { return utils::CManualSingletonT<WN::CQuoteClient>::instance(); }

    void buildUnderlyingPickers()
    {
        QWidget* area = addSection(
            QStringLiteral("COptionUnCodeSelectWidget 期权标的选择"),
            QStringLiteral("选择品种与到期月份，发出 EventUnderlyingChanged（标的代码）和 EventOptionExpiryChosen"
                           "（到期日）；交易所合约列表变化时自动重新加载。"),
            true);
        auto* grid = new QGridLayout(area);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        grid->setColumnStretch(3, 1);
        const struct {
            WN::EShowOptionUnCodeType type;
            const char* caption;
        } rows[] = {
            {WN::ShowOptionUnCodeStock, "个股期权（类型 1）"},
            {WN::ShowOptionUnCodeFuture, "期货与股指期权（类型 2）"},
            {WN::ShowOptionUnCodeAll, "全部期权（类型 3）"},
        };
        for (const auto& row : rows) {
            const int r = static_cast<int>(m_lstPickers.size());
            grid->addWidget(new QLabel(QString::fromUtf8(row.caption), area), r, 0);
            auto* picker = new WN::COptionUnCodeSelectWidget(row.type, area);
            picker->setFixedSize(300, 24);
            grid->addWidget(picker, r, 1);
            auto* picked = new QLabel(area);
            picked->setMinimumWidth(160);
            grid->addWidget(picked, r, 2);
            m_lstPickers.push_back({picker, picked});
        }
        showPickedUnderlyings();
    }

    void showPickedUnderlyings()
    {
        for (const STPicker& p : m_lstPickers)
            p.pPicked->setText(QStringLiteral("标的 %1，%2 个期权")
                                   .arg(p.pPicker->getCurrUnCode())
                                   .arg(p.pPicker->getCurrOptCodes().size()));
    }

    void toggle(int switchId)
    {
        if (switchId == IdClosing) {
            m_bClosing = !m_bClosing;
            m_pFutures->setExtraDirection(!m_bClosing);
            m_pOptions->setExtraDirection(!m_bClosing);
        } else if (switchId == IdTwoKey) {
            m_pFutures->setTwoKeyMode(!m_pFutures->isTwoKeyMode());
        } else {
            m_bLocked = !m_bLocked;
            for (const STEntry& e : m_lstEntries)
                e.pEntry->setLocked(m_bLocked);
        }
        showSwitches();
    }

    void showSwitches()
    {
        m_mapSwitches[IdClosing]->setText(m_bClosing ? QStringLiteral("改为开仓") : QStringLiteral("改为平仓"));
        m_mapSwitches[IdTwoKey]->setText(m_pFutures->isTwoKeyMode() ? QStringLiteral("改为开平两向")
                                                                   : QStringLiteral("改为买卖两键"));
        m_mapSwitches[IdLocked]->setText(m_bLocked ? QStringLiteral("解锁方向") : QStringLiteral("锁定方向"));
    }

    void showChosen(int widgetId, const QString& code)
    {
        for (const STEntry& e : m_lstEntries)
            if (e.pEntry->widgetId() == widgetId)
                e.pChosen->setText(instrumentName(code));
    }

    void moveFocus(WN::COpSelectCodeWidget* from, bool bForward)
    {
        const int n = static_cast<int>(m_lstEntries.size());
        for (int i = 0; i < n; ++i)
            if (m_lstEntries[i].pEntry == from)
                m_lstEntries[(i + (bForward ? 1 : n - 1)) % n].pEntry->setFocus(Qt::TabFocusReason);
    }

    void addToWatchList(const QString& code)
    {
        if (code.isEmpty() || !m_pWatchList->findItems(code, Qt::MatchStartsWith).isEmpty())
            return;
        m_pWatchList->addItem(code + QStringLiteral("  ") + instrumentName(code));
    }

    struct STEntry {
        WN::COpSelectCodeWidget* pEntry;
        QLabel* pChosen;
    };
    std::vector<STEntry> m_lstEntries;
    WN::COpSelectCodeWidget* m_pFutures = nullptr;
    WN::COpSelectCodeWidget* m_pOptions = nullptr;
    QMap<int, QY::CSmallNormalButton*> m_mapSwitches;
    bool m_bClosing = false;
    bool m_bLocked = false;
    WN::CQuotesAddInstrumentWidget* m_pAddStrip = nullptr;
    struct STPicker {
        WN::COptionUnCodeSelectWidget* pPicker;
        QLabel* pPicked;
    };
    std::vector<STPicker> m_lstPickers;
    QListWidget* m_pWatchList = nullptr;
    std::vector<boost::shared_ptr<WN::CQuoteRequest>> m_lstRequests;
};

const bool s_bMarketViewsRegistered = gallery::registerPage(
    {40, QStringLiteral("marketviews"), QStringLiteral("行情视图"), [] { return new CMarketViewsPage; }});

} // namespace
