// Quote panels: the title row, the bid and ask ladder, the cancel strip and
// the limit-price label, fed by the quote client's simulated market as a
// host's order window feeds them (snapshots on the quote thread, applied on
// the panel's 100 ms tick).
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "marketviews/QuotesPricesList.h"

#include "quoteclient/QuoteClient.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace {

// The host panels the quotes stand in: a stock order window (its code entry
// has no direction button) and a futures one (open long / short).
const int kStockOrderPanel = 5;
const int kFuturesOrderPanel = 1;

struct STPanel {
    int panelId;
    const char* code;
    gqservice::EKvTraderType tradeType;
    WN::EQuoteType layout;
    const char* caption;
};

class CQuotePanelPage : public gallery::CGalleryPage
{
public:
    CQuotePanelPage()
    {
        // Hong Kong connect volumes in board lots, the price steps filled.
        WN::CUserConfig* user = WN::getUserConfig();
        user->m_bHkConnectVolumeInLots = true;
        user->m_bFillHkPriceSteps = true;

        QWidget* stocks = addSection(
            QStringLiteral("CQuotesPricesList 股票报价"),
            QStringLiteral("五档带撤单条与涨跌停标签、十档竖排、十档横排；点击价格、数量或撤买/撤卖，事件交给宿主"), true);
        auto* stockRow = row(stocks);
        m_pMoutai = addPanel(stockRow, {kStockOrderPanel, "SH600519", gqservice::KvTraderStock,
                                        WN::QuoteTypeStandard, "五档 · 撤单条"});
        m_pMoutai->setShowCancelOrder(true);
        m_pMoutai->setShowLimitPrice(true);
        // The strip cancels the orders of the panel's code, given after it.
        m_pMoutai->setStockCode(QStringLiteral("SH600519"));
        m_pMoutai->setOrderNum(3, 1);
        m_pMoutai->setLimitPrice(QStringLiteral("涨停 1613.70  跌停 1320.30"));
        addPanel(stockRow,
                 {kStockOrderPanel, "SH601318", gqservice::KvTraderStock, WN::QuoteTypeLevel2Vertical, "十档竖排"});
        WN::CQuotesPricesList* horizontal = addPanel(stockRow, {kStockOrderPanel, "SH600000", gqservice::KvTraderStock,
                                                                WN::QuoteTypeLevel2Horizontal, "十档横排 · 撤单条"});
        horizontal->setOperationType(gqservice::KvOpSell);
        horizontal->setShowCancelOrder(true);
        horizontal->setStockCode(QStringLiteral("SH600000"));
        horizontal->setOrderNum(0, 2);
        stockRow->addStretch();

        QWidget* others = addSection(
            QStringLiteral("CQuotesPricesList 期货、港股通与美债期货"),
            QStringLiteral("期货五档保留已成交档位并渐隐；港股通按手数显示并补足价位；美债期货以 32 分之一报价"),
            true);
        auto* otherRow = row(others);
        addPanel(otherRow, {kFuturesOrderPanel, "CFIF2406", gqservice::KvTraderFuture, WN::QuoteTypeStandard, "股指期货"});
        addPanel(otherRow, {kStockOrderPanel, "HG00700", gqservice::KvTraderHGT, WN::QuoteTypeStandard, "港股通 · 手"});
        addPanel(otherRow, {kFuturesOrderPanel, "CMZN2409", gqservice::KvTraderGlobal, WN::QuoteTypeStandard,
                            "10年期美债 · 32 分"});
        m_pResult = new QLabel(QStringLiteral("点击价格、数量或撤单按钮"), others);
        m_pResult->setWordWrap(true);
        m_pResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_pResult->setMinimumWidth(160);
        otherRow->addWidget(m_pResult, 1);
    }

    ~CQuotePanelPage() override
    {
        // No snapshot reaches a panel once the page starts to go.
        m_lstRequests.clear();
    }

    // "撤买" on the strip, as a user clicks it once the panel's tick showed
    // the open orders: its place in the panel is fixed, 8 px in and 16 px
    // high above the 24 px label.
    void playDemo() override
    {
        QTimer::singleShot(2 * WN::CQuotesPricesList::kTickMs, this, [this] {
            const QPoint at(20, m_pMoutai->height() - 24 - 8);
            if (QWidget* button = m_pMoutai->childAt(at))
                gallery::clickWidget(button, button->mapFrom(m_pMoutai, at));
        });
    }

    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventQuotePriceClicked)
            m_pResult->setText(QStringLiteral("委托价格填入 %1").arg(text));
        else if (id == EventQuoteVolumeClicked)
            m_pResult->setText(QStringLiteral("委托数量填入 %1").arg(text));
        else if (id == EventCancelOrders)
            m_pResult->setText(QStringLiteral("%1 %2 笔%3委托").arg(text).arg(b).arg(
                a == gqservice::KvOpBuy ? QStringLiteral("买入") : QStringLiteral("卖出")));
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

private:
    static QHBoxLayout* row(QWidget* card)
    {
        auto* layout = new QHBoxLayout(card);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        return layout;
    }

    WN::CQuotesPricesList* addPanel(QHBoxLayout* layout, const STPanel& entry)
    {
        QWidget* card = layout->parentWidget();
        auto* column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(new QLabel(QString::fromUtf8(entry.caption), card));
        auto* panel = new WN::CQuotesPricesList(static_cast<WN::EOpParamWidgetID>(entry.panelId), card, false, true);
        panel->setTradeType(entry.tradeType);
        panel->setQuoteGraphType(entry.layout);
        const QString code = QString::fromLatin1(entry.code);
        panel->setStockCode(code);
        column->addWidget(panel);
        column->addStretch();
        layout->addLayout(column);

        WN::CQuoteClient* quotes = utils::CManualSingletonT<WN::CQuoteClient>::instance();
        // The snapshots come on the quote thread: the panel takes them there.
        m_lstRequests.push_back(quotes->request(
            code, [panel](const boost::shared_ptr<WN::CPriceData>& snapshot) { panel->onPriceData(snapshot); }));
        panel->setPriceData(quotes->getStockPrice(code));
        return panel;
    }

    WN::CQuotesPricesList* m_pMoutai = nullptr;
    QLabel* m_pResult = nullptr;
    std::vector<boost::shared_ptr<WN::CQuoteRequest>> m_lstRequests;
};

const bool s_bQuotePanelRegistered = gallery::registerPage(
    {42, QStringLiteral("quotepanel"), QStringLiteral("报价面板"), [] { return new CQuotePanelPage; }});

} // namespace
