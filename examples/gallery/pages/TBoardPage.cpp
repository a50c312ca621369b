// The options T-board: panels for stock options and futures options over
// the simulated feed and the sample accounts, and the T-board dialog with
// which a quote panel picks a contract. The stock-option panel builds
// combinations: its order request (1061) is answered with the legs the
// panel fills, shown under it.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "marketviews/TBoardManagerDialog.h"
#include "marketviews/TBoardManagerWidget.h"

#include "basewidget/ComboBox.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "traderservice/TraderCenter.h"
#include "traderstruct/CodeOrderParam.h"
#include "traderstruct/OptionCombStrategy.h"
#include "user/UserConfig.h"
#include "utils/LogCenter.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include <vector>

namespace {

// Given to the button in buildDialogOpener and tested in handleEvent; the two must agree or the
// click opens nothing.
const int kOpenDialogId = 301;
// Id of the panel's button for the combination mode. playDemo searches for it by this number, so
// if the panel numbers its buttons differently the demo clicks nothing and reports no error.
const int kBuildCombinationMode = 15;
// The sample account whose long 2500 and short 2600 June calls build a
// bull call spread.
const char* const kCombinationAccount = "6_9000023456";

QString sideText(int side)
{
    // There are only two outcomes: a value other than KvPositionSideRight reads as 义务仓, including
    // one that is not a valid side.
    return side == gqservice::KvPositionSideRight ? QStringLiteral("权利仓") : QStringLiteral("义务仓");
}

// "SO10007103 权利仓 + SO10007105 义务仓 × 8 张" for one order of a pair.
QString legsText(const gqservice::CCodeOrderParam& order)
{
    // The legs are not plain members of the order but travel in its extra parameters under these
    // field names, which have to match what the panel writes. The volume counts pairs and so
    // applies to both legs.
    const bson::BSONObj& extra = order.extraParams;
    QString text = QStringLiteral("%1 %2 + %3 %4 × %5 张")
                       .arg(QString::fromStdString(extra.getStringField("str_firstLegCode")),
                            sideText(extra.getIntField("int_firstLegSide")),
                            QString::fromStdString(extra.getStringField("str_secondLegCode")),
                            sideText(extra.getIntField("int_secondLegSide")))
                       .arg(order.volume);
    // Only an order that names an existing combination gets the suffix: with the id C1 the text
    // ends in "× 8 张（组合 C1）".
    if (!order.combinationId.empty())
        text += QStringLiteral("（组合 %1）").arg(QString::fromStdString(order.combinationId));
    return text;
}

// Hosts two panels and a dialog opener. The panel announces a combination order as an event, the
// page then asks the panel for the legs and prints them; no order is sent from here.
class CTBoardPage : public gallery::CGalleryPage
{
public:
    CTBoardPage()
    {
        // Goes first so that the accounts and their records are in the data centre when the panels
        // are initialised.
        loadAccounts();
        addPanel(QStringLiteral("股票期权 T 型报价"),
                 QStringLiteral("交易类型 32：切换到构建组合并选价值精选2号-期权，按住 Ctrl 点击单元格左半（权利仓）或右半（义务仓）选两腿"),
                 gqservice::KvTraderStockOption, QStringLiteral("SO10007103"));
        // The empty code means that no contract is preselected in this panel.
        addPanel(QStringLiteral("期货期权 T 型报价"), QStringLiteral("交易类型 1024：商品期货期权与股指期权，双边持仓"),
                 gqservice::KvTraderFutureOption, QString());
        buildDialogOpener();
    }

    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventButtonClicked && a == kOpenDialogId)
            openDialog();
        // The operation, build or release, arrives in b. The page acts on the event and still
        // passes it to the base class, whose result is returned.
        if (id == EventOptionCombOrder && m_pStockPanel)
            showCombinationOrder(gqservice::EOperationType(b));
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        // The pointer is cleared by Qt when the panel is deleted, so the demo then does nothing.
        if (!m_pStockPanel)
            return;
        // "构建组合", as a user switches the mode, with the account that
        // holds buildable positions.
        for (QY::CPushButton* button : m_pStockPanel->findChildren<QY::CPushButton*>())
            if (button->id() == kBuildCombinationMode)
                gallery::clickWidget(button);
        for (QY::CComboBox* combo : m_pStockPanel->findChildren<QY::CComboBox*>()) {
            // Other combos in the panel are passed over by id; only the account combo is touched.
            if (combo->id() != WN::CTBoardManagerWidget::AccountComboId)
                continue;
            // findData returns -1 if the sample account is not loaded, and the current selection
            // then stays. The refresh below runs in both cases.
            const int index = combo->findData(QString::fromLatin1(kCombinationAccount));
            if (index >= 0)
                combo->setCurrentIndex(index);
            m_pStockPanel->refreshAccounts();
        }
    }

private:
    // The logged-in user's accounts, as the terminal's services load them.
    static void loadAccounts()
    {
        // Accounts are loaded before the records that are put into the same data centre. The
        // centre is shared by the whole process and can already hold an account, for example from
        // an earlier opening of this page, so each key is looked up before it is added. If the
        // records file cannot be opened, the accounts stay without them.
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
        // The trader type is set before the stock code, so the code is chosen within a panel that
        // already knows its market.
        panel->initInferface(traderType);
        panel->setMinimumHeight(420);
        if (!selected.isEmpty())
            panel->setStockCode(selected);
        layout->addWidget(panel);
        if (traderType == gqservice::KvTraderStockOption) {
            // Set only after the panel is fully set up. An order event raised during
            // initialisation meets a null pointer in handleEvent and is ignored, so
            // showCombinationOrder never runs before the text line exists.
            m_pStockPanel = panel;
            m_pOrderText = new QY::CSimpleTextWidget(QStringLiteral("组合委托：尚未下单"), area);
            layout->addWidget(m_pOrderText);
        }
    }

    // What a host does with the panel's order request: reads the legs and
    // would place them.
    void showCombinationOrder(gqservice::EOperationType op)
    {
        // fillStockParams fills orders and, on failure, error. The two unused variables are there
        // only because the call takes them by reference.
        std::vector<gqservice::CCodeOrderParam> orders;
        QString error;
        QString unused;
        bool unusedFlag = false;
        const bool ok = m_pStockPanel->fillStockParams(orders, op, error, unused, unusedFlag);
        QStringList lines;
        for (const gqservice::CCodeOrderParam& order : orders)
            lines << legsText(order);
        const QString verb = op == gqservice::KvOpBuildCombination ? QStringLiteral("构建组合") : QStringLiteral("解除组合");
        // Three cases: a failure shows the panel's reason, a success without orders says so, and
        // otherwise the legs are joined. Two pairs appear as "构建组合：first；second".
        const QString text = !ok             ? QStringLiteral("%1失败：%2").arg(verb, error)
            : lines.isEmpty()                ? QStringLiteral("%1：没有可下的委托").arg(verb)
                                             : QStringLiteral("%1：%2").arg(verb, lines.join(QStringLiteral("；")));
        m_pOrderText->setText(text, 900);
        GQ_LOG_INFO(this, "T-board combination order {0}: {1}", static_cast<int>(op), text.toStdString());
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
        // The stretch of 1 gives the text all the width that the button leaves over.
        row->addWidget(m_pChosen, 1);
    }

    void openDialog()
    {
        // Created at the first click and then reused, so initialisation happens once and the
        // dialog can keep its state between openings.
        if (!m_pDialog) {
            m_pDialog = new WN::CTBoardManagerDialog(this);
            m_pDialog->initInferface(gqservice::KvTraderStockOption);
        }
        // exec runs its own event loop, in which the page can be closed and deleted. The guard is
        // a local variable, so it can be tested afterwards without touching a member.
        const QPointer<CTBoardPage> alive(this);
        const int result = m_pDialog->exec();
        if (!alive)
            return;
        const QString code = m_pDialog->getTableSelectedContractCode();
        // A result of 1 is the value of QDialog::Accepted. Accepting without a selected contract
        // shows 无; a cancelled dialog shows 已取消, whatever row was selected.
        m_pChosen->setText(result == 1 ? QStringLiteral("已选择：%1").arg(code.isEmpty() ? QStringLiteral("无") : code)
                                       : QStringLiteral("已取消"),
                           400);
        GQ_LOG_INFO(this, "T-board dialog result {0}, chosen code \"{1}\"", result, code.toStdString());
    }

    // Both are QPointers, so they turn null when Qt deletes the widget, and the null tests above
    // rely on that. Ownership stays with the parent widgets.
    QPointer<WN::CTBoardManagerWidget> m_pStockPanel;
    QPointer<WN::CTBoardManagerDialog> m_pDialog;
    QY::CSimpleTextWidget* m_pChosen = nullptr;
    QY::CSimpleTextWidget* m_pOrderText = nullptr;
};

// The variable exists only for the call that initialises it at program start; the lambda builds a
// fresh page whenever it is called.
const bool s_bRegistered = gallery::registerPage(
    {41, QStringLiteral("tboard"), QStringLiteral("T型报价"), [] { return new CTBoardPage; }});

} // namespace
