// Selection pickers: the trade-type settings page, the account filter button,
// the account combo box, the login user picker and the command-mode selector,
// for the sample user of the user library.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "pickers/AccountsComboBox.h"
#include "pickers/AccountsFilterButton.h"
#include "pickers/AccountsTree.h"
#include "pickers/FilterFlagMenu_Assets.h"
#include "pickers/LoginUserItem.h"
#include "pickers/SingleAccountCommandModeComboBox.h"
#include "pickers/TradeTypeManageWidget.h"
#include "pickers/UserLoginComboBox.h"

#include "basewidget/ComboBox.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "compositewidget/ComboPushButton.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResourceChangeHandler.h"
#include "user/UserConfig.h"
#include "utils/Signals2.h"

#include <QAction>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The ids tell the pickers apart in handleEvent, where the events of the whole page arrive; each
// picker therefore needs its own value.
enum EPageId {
    IdAccountsFilter = 71,
    IdStockAccounts = 72,
    IdFuturesAccounts = 73,
    IdLoginUser = 74,
    IdCommandModeTrader = 75,
    IdCommandModeManager = 76,
    IdCommandModeTwoSteps = 77,
    IdCommandModeNoApprover = 78,
};

const int kAccountsFieldWidth = 260;
const int kLoginFieldWidth = 220;
// Used for the row height in the style sheet and for the height of the whole list, which must
// agree or the last row is cut off.
const int kLoginRowHeight = 27;

// A picture of a pop-up as it opens, drawn again after a theme switch (a
// gallery shot holds the page only, not its pop-up windows).
class CPopupPicture : public QLabel, public QY::CUiResourceChangeHandler
{
public:
    // The drawing function runs during construction, so whatever it captures must be ready by
    // then, and must stay alive as long as a theme or scale change can call it again.
    CPopupPicture(std::function<QPixmap()> draw, QWidget* parent)
        : QLabel(parent)
        , m_draw(std::move(draw))
    {
        // In a constructor this call reaches the version of this class, not one of a derived
        // class; m_draw is already set by the initialiser list.
        themeChanged();
    }
    void themeChanged() override { setPixmap(m_draw()); }
    void scaleChanged() override { themeChanged(); }

private:
    std::function<QPixmap()> m_draw;
};

// A login screen: it builds its user picker in the theme of the moment, as
// the terminal does, so a theme switch builds it again; beside it the rows as
// the picker's drop-down shows them (a pop-up is not in a shot).
class CLoginScreen : public QWidget, public QY::CUiResourceChangeHandler
{
public:
    // Keeps its own copy of the user names, because each rebuild fills the new widgets from that
    // list.
    CLoginScreen(const QStringList& users, QWidget* parent)
        : QWidget(parent)
        , m_lstUsers(users)
        , m_pColumn(new QVBoxLayout(this))
    {
        m_pColumn->setContentsMargins(0, 0, 0, 0);
        themeChanged();
    }

    // The picker is replaced on every theme or scale change, so callers fetch it anew and do not
    // keep the pointer.
    WN::CUserLoginComboBox* picker() const { return m_pPicker; }
    // Changes the list alone; the widgets on screen are not touched, and the next rebuild leaves
    // the user out. A name that is not in the list has no effect.
    void forget(const QString& user) { m_lstUsers.removeAll(user); }

    void themeChanged() override
    {
        // The typed name is saved before the picker goes, so that a theme switch does not clear
        // the field. On the first call there is no picker and the text is empty.
        const QString text = m_pPicker ? m_pPicker->currentText() : QString();
        // The picker is a child of m_pField and goes before its parent. The members are QPointers,
        // which turn null when their object dies, so the first call deletes null pointers, which
        // does nothing.
        delete m_pPicker;
        delete m_pRows;
        delete m_pField;
        m_pField = new QWidget(this);
        auto* row = new QHBoxLayout(m_pField);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(QStringLiteral("用户名"), m_pField));
        m_pPicker = new WN::CUserLoginComboBox(QStringLiteral("img_login_user"), IdLoginUser, m_pField);
        m_pPicker->setFixedWidth(kLoginFieldWidth);
        for (const QString& user : m_lstUsers)
            m_pPicker->addListViewItem(user, QVariant());
        // Restored after the items are added, so that filling the list cannot leave another name
        // in the field.
        m_pPicker->setEditText(text);
        row->addWidget(m_pPicker);
        row->addStretch(1);
        m_pColumn->addWidget(m_pField);

        m_pRows = new QWidget(this);
        auto* column = new QVBoxLayout(m_pRows);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(QStringLiteral("下拉列表的行（CLoginUserItem）"), m_pRows));
        // A separate list with the same kind of row widgets, built from the same names as the
        // picker; it stands still and takes no part in the selection.
        auto* rows = new QListWidget(m_pRows);
        rows->setStyleSheet(QStringLiteral("QListView::item {height: %1px;}").arg(kLoginRowHeight));
        for (const QString& user : m_lstUsers) {
            auto* item = new QListWidgetItem(rows);
            auto* rowWidget = new WN::CLoginUserItem;
            rowWidget->setUserName(user);
            // The row widget is created without a parent; the list takes ownership of it here and
            // deletes it with the item.
            rows->setItemWidget(item, rowWidget);
        }
        // Exactly as high as its rows plus the frame at top and bottom, so no scroll bar is
        // needed: four users give 4 * 27 = 108 pixels plus twice the frame width.
        rows->setFixedSize(kLoginFieldWidth, rows->count() * kLoginRowHeight + 2 * rows->frameWidth());
        column->addWidget(rows);
        m_pColumn->addWidget(m_pRows);
    }
    void scaleChanged() override { themeChanged(); }

private:
    QStringList m_lstUsers;
    QVBoxLayout* m_pColumn;
    // QPointers, because the widgets are deleted and created again in themeChanged; between the
    // two they read as null and never dangle.
    QPointer<QWidget> m_pField;
    QPointer<QWidget> m_pRows;
    QPointer<WN::CUserLoginComboBox> m_pPicker;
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
    case gqservice::KvBrokerAllBusiness:
        return QStringLiteral("全业务");
    case gqservice::KvBrokerForeignFuture:
        return QStringLiteral("外盘期货");
    // A kind without a name here shows its number, so that the account can still be told from
    // others in the table.
    default:
        return QString::number(type);
    }
}

class CPickersPage : public gallery::CGalleryPage
{
public:
    CPickersPage()
    {
        // Comes first, because the sections below read the user configuration while they are
        // built.
        loadSampleUser();
        buildTradeTypePage();
        buildAccountsFilter();
        buildAccountsCombo();
        buildLoginPicker();
        buildCommandMode();
    }

    // Keeps the user's choice as a settings window would: in the shadow
    // configuration, until the user applies it.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventTradeTypeStarToggled) {
            WN::CUserConfig* shadow = WN::getUserConfigShadow();
            // b carries the bit of the toggled type, and the exclusive or flips just that bit: 0x5
            // with b = 0x4 becomes 0x1, and a second toggle brings back 0x5. The label is
            // refreshed afterwards from the same shadow configuration.
            shadow->setTraderTypeSet(shadow->getTraderTypeSet() ^ b);
            showTraderTypes();
        }
        // The login screen fills its widgets from its own list, so without this the removed user
        // would return with the next theme switch.
        if (id == EventLoginUserRemoved)
            m_pLoginScreen->forget(text);
        // The order panels of the other accounts show the new mode too.
        if (id == EventCommandModeChanged) {
            // Sends true for every mode except direct ordering, so independent ordering counts as
            // approval on. The texts are refreshed after the signal, when the panels have had the
            // chance to follow.
            m_sigCommandMode(b != gqservice::KvCommandDirect);
            showCommandModes();
        }
        if (id == QY::BaseEventComboIndexChanged && a == 1)
            showCommandModes();
        // A login screen takes no interest in the picker's index moves (its
        // rows' items are empty); they stay out of the log.
        if ((id == QY::BaseEventSelectionChanged || id == QY::BaseEventComboIndexChanged) && a == IdLoginUser)
            return true;
        // The events handled above still go on to the base class; the login picker's index and
        // selection moves are the exception, as they return before this line.
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        // A name and a star of the trade-type page.
        for (QY::CSimpleTextWidget* label : m_pTradeTypes->findChildren<QY::CSimpleTextWidget*>())
            if (label->text() == QStringLiteral("全球")) {
                gallery::clickWidget(label);
                // The star is found through the label's parent: name and check box of one trade
                // type share a parent widget, so the search must start there and not at the page.
                gallery::clickWidget(label->parentWidget()->findChild<QY::CCheckBox*>());
            }
        // Stock and futures accounts only: untick all, tick the two kinds, close.
        gallery::clickWidget(m_pFilter);
        // Looked up after the click on the button, and skipped when there is no such menu among
        // its children.
        if (auto* menu = m_pFilter->findChild<WN::FilterFlagMenu_Assets*>()) {
            // The order counts: the first click clears the ticks, and the next two then set one
            // kind each. In another order the first entry would undo the others.
            const QStringList clicks = {QStringLiteral("全部账号"), QStringLiteral("股票账号"), QStringLiteral("期货账号")};
            for (const QString& text : clicks)
                for (QAction* action : menu->actions())
                    if (action->text() == text)
                        gallery::clickWidget(menu, menu->actionGeometry(action).center());
            // Ticking leaves this menu open, so the demo has to close it itself.
            menu->hide();
        }
        // A stock group picked in the tree.
        m_pStockAccounts->showPopup();
        QTreeWidget* tree = m_pStockAccounts->accountsTree()->treeWidget();
        // The popup is opened first, so that the tree has a layout from which visualItemRect can
        // give a place to click. Without the recursive flag, findItems looks at top-level items,
        // which is where the groups stand.
        for (QTreeWidgetItem* item : tree->findItems(QStringLiteral("量化组合"), Qt::MatchExactly))
            gallery::clickWidget(tree->viewport(), tree->visualItemRect(item).center());
        // A remembered user forgotten, another picked.
        WN::CUserLoginComboBox* picker = m_pLoginScreen->picker();
        // The rows are read from the opened list, and the picker is asked for anew because a theme
        // switch may have replaced it.
        picker->showPopup();
        QListWidget* users = picker->getListWidget();
        // Runs from the last row to the first: a removal shifts the rows after it, and those have
        // been visited by then, so no row is skipped and no index goes past the end.
        for (int row = users->count() - 1; row >= 0; --row) {
            // Gives null for a row without a widget of this class; both branches check for that
            // before using it.
            auto* item = qobject_cast<WN::CLoginUserItem*>(users->itemWidget(users->item(row)));
            if (item && item->getUserName() == QStringLiteral("zhaomin.pm"))
                gallery::clickWidget(item->removeButton());
            else if (item && item->getUserName() == QStringLiteral("lina_trader"))
                gallery::clickWidget(item);
        }
        picker->hidePopup();
        // Approval off and on again through the mode button's menu, then
        // an approver chosen.
        for (int item : {0, 1}) {
            // Found anew in each pass, so no pointer is carried over from before a mode change.
            // Menu entry 0 is clicked in the first pass and entry 1 in the second.
            QY::CComboPushButton* button = m_lstCommandModes.front()->findChild<QY::CComboPushButton*>();
            gallery::clickWidget(button);
            if (QMenu* menu = button->openMenu())
                gallery::clickWidget(menu, menu->actionGeometry(menu->actions()[item]).center());
        }
        // Uses the second panel, whose selector was built for the manager role, and passes over it
        // when it has no approver box. Index 1 is the second entry of the list.
        if (auto* approvers = m_lstCommandModes[1]->findChild<QY::CComboBox*>())
            approvers->setCurrentIndex(1);
    }

private:
    // The terminal has logged the sample user in, and its settings window
    // holds a copy of the configuration.
    static void loadSampleUser()
    {
        QFile file(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        // When the resource cannot be opened, both configurations stay as they are and the page is
        // built from those.
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray json = file.readAll();
        WN::getUserConfig()->loadFromData(json);
        // Both copies are read from the same bytes, so they start out equal; later star toggles
        // change the shadow alone and leave the active configuration as loaded.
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
        // Needs the label created just above, which it fills with the initial value.
        showTraderTypes();
    }

    void showTraderTypes()
    {
        const int traderTypes = WN::getUserConfigShadow()->getTraderTypeSet();
        // Formats the set as hexadecimal, padded with zeros to eight digits, so each type keeps
        // its place in the text: 37 appears as 0x00000025.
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

        // Used to fill the table and then dropped; later filtering reads the table's own cells.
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
            // The kind is stored as a number next to its display name, so the filter can compare
            // values and does not depend on the wording of brokerTypeName.
            kind->setData(Qt::UserRole, int(account.getBrokerType()));
            m_pAccounts->setItem(row, 2, kind);
        }
        m_pAccounts->resizeColumnsToContents();
        // Room for every account, so that filtering only hides rows.
        m_pAccounts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Header, rows and frame added up: with a header of 25, five accounts of 30 and a frame of
        // 1, the height is 25 + 150 + 2 = 177. The vertical header is hidden but still supplies
        // the row height.
        m_pAccounts->setFixedHeight(m_pAccounts->horizontalHeader()->sizeHint().height()
                                    + accounts.size() * m_pAccounts->verticalHeader()->defaultSectionSize()
                                    + 2 * m_pAccounts->frameWidth());
        column->addWidget(m_pAccounts);
        m_pShown = new QLabel(area);
        column->addWidget(m_pShown);
        // The table is the context object, so the connection ends when it is destroyed. The
        // signal's argument is not needed, since the filter is asked about each row again.
        QObject::connect(m_pFilter, &WN::CAccountsFilterButton::sigAssetStatusItemUpdateView, m_pAccounts,
                         [this](int) { filterAccounts(); });
        // Run once by hand so that the count is shown before the first click; it needs the table
        // filled and m_pShown created.
        filterAccounts();
    }

    void filterAccounts()
    {
        int shown = 0;
        for (int row = 0; row < m_pAccounts->rowCount(); ++row) {
            // Relies on an item in column 2 of each row, which buildAccountsFilter sets; a row
            // added without one would lead to a null pointer here.
            const bool bPass = m_pFilter->isPassBrokerTypeFilter(m_pAccounts->item(row, 2)->data(Qt::UserRole).toInt());
            // Rows are hidden and not removed, so rowCount() remains the total: with two of five
            // accounts passing, the text reads 显示 2 / 5 个账号.
            m_pAccounts->setRowHidden(row, !bPass);
            shown += bPass ? 1 : 0;
        }
        m_pShown->setText(QStringLiteral("显示 %1 / %2 个账号").arg(shown).arg(m_pAccounts->rowCount()));
    }

    void buildAccountsCombo()
    {
        QWidget* area = addSection(QStringLiteral("CAccountsComboBox 账号(组)选择"),
                                   QStringLiteral("点击弹出账号树：先按名称列出该类账号的账号组（展开），再列出不在组内的账号；"
                                                  "没有产品的账号不列出。选中后发出 EventAccountSelected（b 0 账号组、1 账号）。"
                                                  "期货框由宿主 setSelection 预选了一个账号。"));
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        // Kept in a member because playDemo opens it; the futures box below is not needed later
        // and stays local.
        m_pStockAccounts = new WN::CAccountsComboBox(IdStockAccounts, area);
        m_pStockAccounts->setBrokerType(gqservice::KvBrokerStock);
        m_pStockAccounts->setFixedWidth(kAccountsFieldWidth);
        form->addRow(QStringLiteral("股票账号"), m_pStockAccounts);
        auto* futures = new WN::CAccountsComboBox(IdFuturesAccounts, area);
        futures->setBrokerType(gqservice::KvBrokerFuture);
        futures->setSelection(WN::SelectedAccountSingle, QStringLiteral("1_88001002"));
        futures->setFixedWidth(kAccountsFieldWidth);
        form->addRow(QStringLiteral("期货账号"), futures);

        // This is the combo box's own tree, not a copy, and the picture grabs it directly. The
        // drawing function holds the bare pointer, so the combo box must live as long as the
        // picture can be redrawn.
        WN::CAccountsTree* tree = m_pStockAccounts->accountsTree();
        auto* picture = new CPopupPicture(
            [tree] {
                tree->setFixedWidth(kAccountsFieldWidth);
                tree->setBrokerType(gqservice::KvBrokerStock);
                // The height is taken after the width and the broker type are set, because the
                // size hint depends on what the tree then shows.
                tree->resize(kAccountsFieldWidth, tree->sizeHint().height());
                return tree->grab();
            },
            area);
        form->addRow(QStringLiteral("展开的账号树"), picture);
    }

    void buildLoginPicker()
    {
        QWidget* area = addSection(QStringLiteral("CUserLoginComboBox 登录用户"),
                                   QStringLiteral("可编辑的用户名框，下拉列出记住的用户；点击一行填入用户名，行尾按钮删除该用户"
                                                  "（EventLoginUserRemoved，宿主随即忘记该用户）；滚轮逐个切换用户名。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pLoginScreen = new CLoginScreen({QStringLiteral("wanglei01"), QStringLiteral("lina_trader"),
                                           QStringLiteral("张伟"), QStringLiteral("zhaomin.pm")},
                                          area);
        column->addWidget(m_pLoginScreen);
    }

    void buildCommandMode()
    {
        QWidget* area = addSection(
            QStringLiteral("CSingleAccountCommandModeComboBox 指令模式"),
            QStringLiteral("单账号下单面板的指令模式：直接下单，或指令审批并选择审批人（产品审批流程的下一步用户；"
                           "多步流程时前加步骤名；离线用户标“(离线)”仍可选；有根角色交易权限时末尾为“本人”）。"
                           "选菜单项或双击按钮切换，发出 EventCommandApprovalToggled 与 EventCommandModeChanged；"
                           "宿主通过 setSignal 让其他面板同步。交易员（角色 200）列出同级用户。"),
            true);
        // The gallery keeps its own theme switch: the mode leaves the theme alone here.
        WN::CUserConfig* config = WN::getUserConfig();
        config->switchThemeWithCommandMode = false;
        // Starts with approval on, so that the selectors are built in the mode that offers
        // approvers.
        config->commandApproveMode = true;
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        // Remembered because the loop below changes the role of the shared configuration for each
        // panel.
        const int role = config->getRole();
        // Each entry fixes what differs between the panels: event id, role, kind of interface,
        // account and caption. The first two differ in id and role, the second and third in id and
        // account, so the effect of one setting can be compared directly.
        const struct {
            int iId;
            int iRole;
            WN::ETradeUi eUi;
            const char* account;
            QString strPanel;
        } panels[] = {
            {IdCommandModeTrader, role, WN::TradeUiNormal, "2_0010012345",
             QStringLiteral("交易员 · 稳健增长1号（一步流程）")},
            {IdCommandModeManager, 102, WN::TradeUiNormal, "2_0010012345",
             QStringLiteral("投资经理 · 稳健增长1号（一步流程）")},
            {IdCommandModeTwoSteps, 102, WN::TradeUiNormal, "2_0010023456",
             QStringLiteral("投资经理 · 价值精选2号（两步流程）")},
            {IdCommandModeNoApprover, role, WN::TradeUiWithoutApprover, "1_88001002",
             QStringLiteral("不选审批人的界面 · 量化对冲3号")},
        };
        for (const auto& panel : panels) {
            // Each panel is the screen of a user of that role: its list is
            // filled for that role.
            config->setRole(panel.iRole);
            // Created while the panel's role is in force; moving this above setRole would fill the
            // list for the role of the previous panel.
            auto* selector = new WN::CSingleAccountCommandModeComboBox(panel.iId, panel.eUi, area);
            selector->setAccount(panel.account);
            // All four selectors get the same signal, the one handleEvent raises, which keeps the
            // panels in step with each other.
            selector->setSignal(m_sigCommandMode);
            m_lstCommandModes.push_back(selector);
            auto* label = new QLabel(area);
            // Added in the same pass as the selector, so a selector and its text share one index
            // in the two lists.
            m_lstCommandModeTexts.push_back(label);
            auto* row = new QWidget(area);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(selector);
            line->addWidget(label, 1);
            form->addRow(panel.strPanel, row);
        }
        // The last entry already uses the saved role, but restoring it here keeps the
        // configuration right whatever order or roles the table has.
        config->setRole(role);

        // The look with approval off (the mode is the user's, so one panel
        // at a time shows it).
        WN::CSingleAccountCommandModeComboBox* first = m_lstCommandModes.front();
        auto* direct = new CPopupPicture(
            [first] {
                WN::CUserConfig* user = WN::getUserConfig();
                // The mode lives in the shared configuration, so it is saved, switched off for the
                // moment of drawing and put back before the function returns.
                const bool bApprove = user->commandApproveMode;
                user->commandApproveMode = false;
                // The inner function ends the life of the temporary selector before the mode is
                // restored, so that selector exists entirely within direct ordering.
                const QPixmap picture = [first] {
                    // Built on the stack without a parent, so it never joins the page's layout and
                    // is gone once its picture is taken.
                    WN::CSingleAccountCommandModeComboBox shown(0, WN::TradeUiNormal, nullptr);
                    shown.setAccount("2_0010012345");
                    shown.resize(first->size());
                    return shown.grab();
                }();
                user->commandApproveMode = bApprove;
                return picture;
            },
            area);
        form->addRow(QStringLiteral("直接下单时"), direct);
        // Comes last, when the selectors and their texts are complete and the mode has its final
        // value.
        showCommandModes();
    }

    // What a host's order panel would send: the mode getCommandMode() gives.
    void showCommandModes()
    {
        for (size_t i = 0; i < m_lstCommandModes.size(); ++i) {
            // There is no default branch: a mode other than these three leaves the text as it was.
            switch (m_lstCommandModes[i]->getCommandMode()) {
            case gqservice::KvCommandDirect:
                m_lstCommandModeTexts[i]->setText(QStringLiteral("下单方式：直接下单"));
                break;
            case gqservice::KvCommandIndependent:
                m_lstCommandModeTexts[i]->setText(QStringLiteral("下单方式：独立下单（无需审批）"));
                break;
            case gqservice::KvCommandApproval:
                m_lstCommandModeTexts[i]->setText(QStringLiteral("下单方式：提交审批"));
                break;
            }
        }
    }

    // The plain pointers below refer to widgets created with a section area as parent; Qt deletes
    // them with it, so the page does not delete them itself.
    WN::CTradeTypeManageWidget* m_pTradeTypes = nullptr;
    QLabel* m_pTraderTypes = nullptr;
    WN::CAccountsFilterButton* m_pFilter = nullptr;
    QTableWidget* m_pAccounts = nullptr;
    QLabel* m_pShown = nullptr;
    WN::CAccountsComboBox* m_pStockAccounts = nullptr;
    CLoginScreen* m_pLoginScreen = nullptr;
    // Raised by the host when the mode changed; the panels follow it.
    boost::signals2::signal<void(bool)> m_sigCommandMode;
    // Parallel to m_lstCommandModeTexts: entry i of one belongs to entry i of the other, so the
    // two must grow together. playDemo relies on the order as well, using the first and the second
    // panel.
    std::vector<WN::CSingleAccountCommandModeComboBox*> m_lstCommandModes;
    std::vector<QLabel*> m_lstCommandModeTexts;
};

// Registers the page when the program starts; the page itself is built when the lambda is called,
// so the sample user is not loaded before then.
const bool s_bPickersRegistered = gallery::registerPage(
    {30, QStringLiteral("pickers"), QStringLiteral("选择器"), [] { return new CPickersPage; }});

} // namespace
