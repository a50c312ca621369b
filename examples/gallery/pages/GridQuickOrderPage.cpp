// Grid quick order: the grid quick-order panel on the rebar future, fed by
// the quote client's simulated market as a host's order window feeds it,
// with the working orders of the sample account at two prices.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "orderentry/GridQuickOrderWidget.h"

#include "quoteclient/QuoteClient.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QHBoxLayout>
#include <QLabel>

#include <boost/shared_ptr.hpp>

namespace {

const char* const kCode = "SFrb2410";

class CGridQuickOrderPage : public gallery::CGalleryPage
{
public:
    CGridQuickOrderPage()
    {
        // The terminal loads the logged-in user's settings at login.
        WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        QWidget* card = addSection(QStringLiteral("网格快速下单"),
                                   QStringLiteral("螺纹钢 rb2410，行情由模拟行情推送；左键点委买/委卖列下单，"
                                                  "勾选“右键撤单”后右键撤单"),
                                   true);
        auto* row = new QHBoxLayout(card);
        m_pPanel = new WN::CGridQuickOrderWidget(gqservice::KvTraderFuture, card, true);
        m_pPanel->setMinimumSize(360, 760);
        m_pPanel->setParam(QStringLiteral("0'0'0'0'1'3'88-108-88-0-1-2'0'0'1'"));
        m_pPanel->setStockCode(QString::fromLatin1(kCode));
        m_pPanel->setOperationOrderNum(2);
        m_pPanel->setColumnEnabled(true, true);
        m_pPanel->setColumnEnabled(false, true);
        m_pPanel->doUpdatePanelUi();
        row->addWidget(m_pPanel);
        m_pResult = new QLabel(QStringLiteral("点击网格中的委买或委卖单元格下单"), card);
        m_pResult->setWordWrap(true);
        m_pResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(m_pResult, 1);

        WN::CQuoteClient* quotes = utils::CManualSingletonT<WN::CQuoteClient>::instance();
        // The snapshots come on the quote thread: the panel takes them there.
        WN::CGridQuickOrderWidget* target = m_pPanel;
        m_pRequest = quotes->request(QString::fromLatin1(kCode),
                                     [target](const boost::shared_ptr<WN::CPriceData>& snapshot) {
                                         target->updatePriceData(snapshot);
                                     });
        m_pPanel->updatePriceData(quotes->getStockPrice(QString::fromLatin1(kCode)));
        m_pPanel->updateParsePrice();
        showWorkingOrders(quotes->getStockPrice(QString::fromLatin1(kCode)));
    }

    ~CGridQuickOrderPage() override
    {
        // No snapshot reaches the panel once the page starts to go.
        m_pRequest.reset();
    }

    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        const QString side = b == gqservice::KvOpBuy ? QStringLiteral("买入") : QStringLiteral("卖出");
        if (id == EventPlaceOrderAtPrice && text.isEmpty())
            m_pResult->setText(QStringLiteral("%1 市价委托 2 手").arg(side));
        else if (id == EventPlaceOrderAtPrice)
            m_pResult->setText(QStringLiteral("%1 %2 委托 2 手").arg(side, text));
        else if (id == EventCancelOrders)
            m_pResult->setText(text.isEmpty() ? QStringLiteral("撤销挂单") : QStringLiteral("撤销 %1 的挂单").arg(text));
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override { m_pPanel->updateParsePrice(); }

private:
    // Two buys below the last price and a sell above, as the account has.
    void showWorkingOrders(const boost::shared_ptr<WN::CPriceData>& snapshot)
    {
        if (!snapshot)
            return;
        const double last = snapshot->lastPrice;
        QMap<QString, QPair<int, int>> counts;
        counts.insert(QString::number(last - 3, 'f', 4), qMakePair(2, 0));
        counts.insert(QString::number(last + 4, 'f', 4), qMakePair(0, 1));
        m_pPanel->setPrice2OrderNum(counts);
    }

    WN::CGridQuickOrderWidget* m_pPanel = nullptr;
    QLabel* m_pResult = nullptr;
    boost::shared_ptr<WN::CQuoteRequest> m_pRequest;
};

const bool s_bGridQuickOrderRegistered = gallery::registerPage(
    {55, QStringLiteral("gridquickorder"), QStringLiteral("网格下单"), [] { return new CGridQuickOrderPage; }});

} // namespace
