// The options T-board: panels for stock options and futures options over
// the simulated feed and the sample accounts, and the T-board dialog with
// which a quote panel picks a contract.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "marketviews/TBoardManagerDialog.h"
#include "marketviews/TBoardManagerWidget.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "traderservice/TraderCenter.h"
#include "user/UserConfig.h"
#include "utils/LogCenter.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const int kOpenDialogId = 301;
const int kTwoSidedPositionsMode = 12;

class CTBoardPage : public gallery::CGalleryPage
{
public:
    CTBoardPage()
    {
        loadAccounts();
        addPanel(QStringLiteral("股票期权 T 型报价"),
                 QStringLiteral("交易类型 32：50ETF 等 ETF 期权，净持仓模式，可切换到构建组合"),
                 gqservice::KvTraderStockOption, QStringLiteral("SO10007103"));
        addPanel(QStringLiteral("期货期权 T 型报价"), QStringLiteral("交易类型 1024：商品期货期权与股指期权，双边持仓"),
                 gqservice::KvTraderFutureOption, QString());
        buildDialogOpener();
    }

    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventButtonClicked && a == kOpenDialogId)
            openDialog();
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        if (!m_pStockPanel)
            return;
        // "双边持仓", as a user switches the mode.
        for (QY::CPushButton* button : m_pStockPanel->findChildren<QY::CPushButton*>())
            if (button->id() == kTwoSidedPositionsMode)
                gallery::clickWidget(button);
    }

private:
    // The logged-in user's accounts, as the terminal's services load them.
    static void loadAccounts()
    {
        WN::CUserConfig* config = WN::getUserConfig();
        config->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        gqservice::IDataCenter* centre = gqservice::TraderCenter::instance()->getDataCenter();
        for (const auto& account : config->getAccountDatas())
            if (!centre->findAccountData(account->getKey()))
                centre->addAccount(account);
        QFile records(QString::fromLatin1(gqservice::kSampleRecordsResource));
        if (records.open(QIODevice::ReadOnly))
            gqservice::putRecordsFromJson(centre, records.readAll());
    }

    void addPanel(const QString& title, const QString& note, gqservice::EKvTraderType traderType,
                  const QString& selected)
    {
        QWidget* area = addSection(title, note, true);
        auto* layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* panel = new WN::CTBoardManagerWidget(WN::InferfaceTypeMain, false, area);
        panel->initInferface(traderType);
        panel->setMinimumHeight(420);
        if (!selected.isEmpty())
            panel->setStockCode(selected);
        layout->addWidget(panel);
        if (traderType == gqservice::KvTraderStockOption)
            m_pStockPanel = panel;
    }

    void buildDialogOpener()
    {
        QWidget* area = addSection(QStringLiteral("T 型管理对话框"),
                                   QStringLiteral("报价标题栏打开它选择期权合约，确定后取得所选代码"));
        auto* row = new QHBoxLayout(area);
        auto* open = new QY::CSmallNormalButton(kOpenDialogId, true, QY::NormalButtonPrimary, area);
        open->setText(QStringLiteral("选择期权合约"));
        row->addWidget(open);
        m_pChosen = new QY::CSimpleTextWidget(QStringLiteral("尚未选择"), area);
        row->addWidget(m_pChosen, 1);
    }

    void openDialog()
    {
        if (!m_pDialog) {
            m_pDialog = new WN::CTBoardManagerDialog(this);
            m_pDialog->initInferface(gqservice::KvTraderStockOption);
        }
        const QPointer<CTBoardPage> alive(this);
        const int result = m_pDialog->exec();
        if (!alive)
            return;
        const QString code = m_pDialog->getTableSelectedContractCode();
        m_pChosen->setText(result == 1 ? QStringLiteral("已选择：%1").arg(code.isEmpty() ? QStringLiteral("无") : code)
                                       : QStringLiteral("已取消"),
                           400);
        GQ_LOG_INFO(this, "T-board dialog result {0}, chosen code \"{1}\"", result, code.toStdString());
    }

    QPointer<WN::CTBoardManagerWidget> m_pStockPanel;
    QPointer<WN::CTBoardManagerDialog> m_pDialog;
    QY::CSimpleTextWidget* m_pChosen = nullptr;
};

const bool s_bRegistered = gallery::registerPage(
    {41, QStringLiteral("tboard"), QStringLiteral("T型报价"), [] { return new CTBoardPage; }});

} // namespace
