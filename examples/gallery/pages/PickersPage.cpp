// Selection pickers: the trade-type settings page and the account filter
// button, for the sample user of the user library.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "pickers/AccountsFilterButton.h"
#include "pickers/FilterFlagMenu_Assets.h"
#include "pickers/TradeTypeManageWidget.h"

#include "basewidget/SimpleTextWidget.h"
#include "user/UserConfig.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum EPageId {
    IdAccountsFilter = 71,
};

// The account-kind names a host's asset list shows.
QString brokerTypeName(gqservice::EKVBrokerType type)
{
    switch (type) {
    case gqservice::KvBrokerFuture:
        return QStringLiteral("期货");
    case gqservice::KvBrokerStock:
        return QStringLiteral("股票");
    case gqservice::KvBrokerCredit:
        return QStringLiteral("信用");
    case gqservice::KvBrokerStockOption:
        return QStringLiteral("股票期权");
    case gqservice::KvBrokerHGT:
        return QStringLiteral("沪港通");
    case gqservice::KvBrokerSGT:
        return QStringLiteral("深港通");
    default:
        return QString::number(type);
    }
}

class CPickersPage : public gallery::CGalleryPage
{
public:
    CPickersPage()
    {
        loadSampleUser();
        buildTradeTypePage();
        buildAccountsFilter();
    }

    // Keeps the user's choice as a settings window would: in the shadow
    // configuration, until the user applies it.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventTradeTypeStarToggled) {
            WN::CUserConfig* shadow = WN::getUserConfigShadow();
            shadow->setTraderTypeSet(shadow->getTraderTypeSet() ^ b);
            showTraderTypes();
        }
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        // A name and a star of the trade-type page.
        for (QY::CSimpleTextWidget* label : m_pTradeTypes->findChildren<QY::CSimpleTextWidget*>())
            if (label->text() == QStringLiteral("全球")) {
                gallery::clickWidget(label);
                gallery::clickWidget(label->parentWidget()->findChild<QY::CCheckBox*>());
            }
        // Stock and futures accounts only: untick all, tick the two kinds, close.
        gallery::clickWidget(m_pFilter);
        if (auto* menu = m_pFilter->findChild<WN::FilterFlagMenu_Assets*>()) {
            const QStringList clicks = {QStringLiteral("全部账号"), QStringLiteral("股票账号"), QStringLiteral("期货账号")};
            for (const QString& text : clicks)
                for (QAction* action : menu->actions())
                    if (action->text() == text)
                        gallery::clickWidget(menu, menu->actionGeometry(action).center());
            menu->hide();
        }
    }

private:
    // The terminal has logged the sample user in, and its settings window
    // holds a copy of the configuration.
    static void loadSampleUser()
    {
        QFile file(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray json = file.readAll();
        WN::getUserConfig()->loadFromData(json);
        WN::getUserConfigShadow()->loadFromData(json);
    }

    void buildTradeTypePage()
    {
        QWidget* area = addSection(
            QStringLiteral("CTradeTypeManageWidget 交易类型设置"),
            QStringLiteral("按模块开关、用户角色（示例用户王磊，角色 200）与权限列出交易类型，每行五项；星标为设置中的交易类型。"
                           "点击名称发出 EventTradeTypeLabelClicked，切换星标发出 EventTradeTypeStarToggled（b = 交易类型位），"
                           "宿主据此修改设置。"),
            true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pTradeTypes = new WN::CTradeTypeManageWidget(area);
        m_pTradeTypes->load();
        column->addWidget(m_pTradeTypes);
        m_pTraderTypes = new QLabel(area);
        column->addWidget(m_pTraderTypes);
        showTraderTypes();
    }

    void showTraderTypes()
    {
        const int traderTypes = WN::getUserConfigShadow()->getTraderTypeSet();
        m_pTraderTypes->setText(QStringLiteral("设置中的交易类型：0x%1").arg(traderTypes, 8, 16, QLatin1Char('0')));
    }

    void buildAccountsFilter()
    {
        QWidget* area = addSection(QStringLiteral("CAccountsFilterButton 账号筛选"),
                                   QStringLiteral("点击弹出账号类型菜单，勾选时菜单不关闭；关闭后按钮显示所选类型的简称，"
                                                  "宿主逐个账号询问 isPassBrokerTypeFilter。"),
                                   true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pFilter = new WN::CAccountsFilterButton(QStringLiteral("wn_img_accounts_filter_btn"), IdAccountsFilter, 4, 8,
                                                  4, 20, area);
        column->addWidget(m_pFilter, 0, Qt::AlignLeft);

        const QVector<boost::shared_ptr<WN::CAccount>> accounts = WN::getUserConfig()->getAccountDatas();
        m_pAccounts = new QTableWidget(accounts.size(), 3, area);
        m_pAccounts->setHorizontalHeaderLabels({QStringLiteral("资金账号"), QStringLiteral("账号名称"),
                                                QStringLiteral("账号类型")});
        m_pAccounts->verticalHeader()->hide();
        m_pAccounts->horizontalHeader()->setStretchLastSection(true);
        m_pAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < accounts.size(); ++row) {
            const WN::CAccount& account = *accounts[row];
            m_pAccounts->setItem(row, 0, new QTableWidgetItem(account.getDisplayId()));
            m_pAccounts->setItem(row, 1, new QTableWidgetItem(account.getName()));
            auto* kind = new QTableWidgetItem(brokerTypeName(account.getBrokerType()));
            kind->setData(Qt::UserRole, int(account.getBrokerType()));
            m_pAccounts->setItem(row, 2, kind);
        }
        m_pAccounts->resizeColumnsToContents();
        // Room for every account, so that filtering only hides rows.
        m_pAccounts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pAccounts->setFixedHeight(m_pAccounts->horizontalHeader()->sizeHint().height()
                                    + accounts.size() * m_pAccounts->verticalHeader()->defaultSectionSize()
                                    + 2 * m_pAccounts->frameWidth());
        column->addWidget(m_pAccounts);
        m_pShown = new QLabel(area);
        column->addWidget(m_pShown);
        QObject::connect(m_pFilter, &WN::CAccountsFilterButton::sigAssetStatusItemUpdateView, m_pAccounts,
                         [this](int) { filterAccounts(); });
        filterAccounts();
    }

    void filterAccounts()
    {
        int shown = 0;
        for (int row = 0; row < m_pAccounts->rowCount(); ++row) {
            const bool bPass = m_pFilter->isPassBrokerTypeFilter(m_pAccounts->item(row, 2)->data(Qt::UserRole).toInt());
            m_pAccounts->setRowHidden(row, !bPass);
            shown += bPass ? 1 : 0;
        }
        m_pShown->setText(QStringLiteral("显示 %1 / %2 个账号").arg(shown).arg(m_pAccounts->rowCount()));
    }

    WN::CTradeTypeManageWidget* m_pTradeTypes = nullptr;
    QLabel* m_pTraderTypes = nullptr;
    WN::CAccountsFilterButton* m_pFilter = nullptr;
    QTableWidget* m_pAccounts = nullptr;
    QLabel* m_pShown = nullptr;
};

const bool s_bPickersRegistered = gallery::registerPage(
    {30, QStringLiteral("pickers"), QStringLiteral("选择器"), [] { return new CPickersPage; }});

} // namespace
