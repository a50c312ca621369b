/*
 * Offers a user's accounts in a frameless tool window, gathered under their groups where the
 * broker type has any, with the remaining accounts at the top level. The list is rebuilt from the
 * user configuration at each showing and whenever the broker type is set. A click or a loss of
 * focus merely hides the window; the hiding itself delivers the current item to the event parent.
 * A selection therefore leaves by one path, whichever way the window closes.
 */
#include "pickers/AccountsTree.h"

#include "foundation/UiEventId.h"

#include "basewidget/StandScrollBar.h"
#include "commonhelper/StringConvert.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"
#include "utils/StringList.h"

#include <QHeaderView>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace WN {
namespace {

using namespace gqservice;

// Stored as the tree item's type and sent as a number in the selection event, where the receiver
// tells group from account by it.
enum ETreeItemType {
    ItemGroup = 0,
    ItemAccount = 1,
};

// Two more account kinds with group lists: one that shares the foreign-futures
// groups, and one with groups of its own.
const int kBrokerSharingForeignFutureGroups = 16;
const int kBrokerWithOwnGroups1002 = 1002;

bool isPbBrokerOn()
{
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(
        utils::CStringList() << "mdl_auth" << "mdl_auth_pb_broker");
}

QString colorSheet(const char* key)
{
    return QY::CUiResource::instance()->getColorSheetByKey(QString::fromLatin1(key));
}

} // namespace

CAccountsTree::CAccountsTree(EKVBrokerType type, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("basket_accounts_tree"), false, parent)
    , m_pTree(new QTreeWidget(this))
    , m_eBrokerType(type)
{
    loadAccountIcon();
    m_iconGroup.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
    // The tree view draws expanded items with the On state, so a group shows the open folder while
    // expanded.
    m_iconGroup.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTree, 1);

    m_pTree->setColumnCount(1);
    m_pTree->header()->hide();
    // The inner tree takes no focus, so it stays on this outer widget. Otherwise a click on an
    // item would move the focus inside and focusOutEvent would close the window.
    m_pTree->setFocusPolicy(Qt::NoFocus);
    m_pTree->setVerticalScrollBar(new QY::CStandScrollBar(0, Qt::Vertical, this));
    m_pTree->setHorizontalScrollBar(new QY::CStandScrollBar(1, Qt::Horizontal, this));

    resetStyleSheet();
    connect(m_pTree, &QTreeWidget::itemClicked, this, &CAccountsTree::slotItemClicked);

    // These flags make the widget a window of its own although it has a parent, which still owns
    // it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
}

// Tells which broker type's group list to read, 0 meaning none. With groups disabled,
// KvBrokerAllBusiness still reads its own. Otherwise some types borrow a list: 16 reads the
// foreign futures groups, and KvBrokerSGT reads those of KvBrokerHGT while the module switch is
// on.
int CAccountsTree::groupListType(int brokerType, bool bGroupEnable)
{
    if (!bGroupEnable)
        return brokerType == KvBrokerAllBusiness ? KvBrokerAllBusiness : 0;
    switch (brokerType) {
    case KvBrokerFuture:
    case KvBrokerStock:
    case KvBrokerCredit:
    case KvBrokerGold:
    case KvBrokerFutureOption:
    case KvBrokerStockOption:
    case KvBrokerHGT:
    case KvBrokerNeeq:
    case kBrokerWithOwnGroups1002:
        return brokerType;
    case KvBrokerSGT:
        return isPbBrokerOn() ? KvBrokerHGT : KvBrokerSGT;
    case KvBrokerForeignFuture:
    case kBrokerSharingForeignFutureGroups:
        return KvBrokerForeignFuture;
    default:
        return 0;
    }
}

// Rebuilds at once even while hidden. That also drops the current item, so a hide right afterwards
// delivers nothing.
void CAccountsTree::setBrokerType(EKVBrokerType type)
{
    m_eBrokerType = type;
    rebuild();
}

void CAccountsTree::resetStyleSheet()
{
    const QChar fill = QLatin1Char(' ');
    // Each arg() fills the lowest marker still left, so the calls must keep the order %1 to %5. %1
    // appears twice: the tree's background colour is also the text colour of a selected item.
    m_pTree->setStyleSheet(
        QStringLiteral("QTreeWidget::item{margin:1px}QTreeWidget{background-color:%1; font-size:%2}"
                       "QTreeView::item:hover{color:%3; background-color:%4}"
                       "QTreeView::item:selected{color:%1; background-color:%5}")
            .arg(colorSheet("clr_account_tree_bg"), 0, fill)
            .arg(QY::CUiResource::instance()->getFontSheetByKey(QStringLiteral("fnt_account_combox_text")), 0, fill)
            .arg(colorSheet("clr_account_treeitemtext_hover"), 0, fill)
            .arg(colorSheet("clr_account_treeitembg_hover"), 0, fill)
            .arg(colorSheet("clr_account_treeitembg_selected"), 0, fill));
}

void CAccountsTree::loadAccountIcon()
{
    // Starting from an empty icon keeps the old theme's pixmap from staying on beside the new one.
    m_iconAccount = QIcon();
    m_iconAccount.addPixmap(QY::CUiResource::instance()->getPixmap(QStringLiteral("wn_img_setting_tree_icon_account")),
                            QIcon::Normal, QIcon::Off);
}

// The account icon is fetched again too: the next building shows the new one.
void CAccountsTree::themeChanged()
{
    resetStyleSheet();
    loadAccountIcon();
    update();
}

void CAccountsTree::scaleChanged()
{
    resetStyleSheet();
    loadAccountIcon();
}

// An account without a product is rejected whatever the order type. The signal list and file list
// types further require the product to have such a list.
bool CAccountsTree::passesProductFilter(const std::string& accountKey) const
{
    const CUserConfig* user = getUserConfig();
    const boost::shared_ptr<CProduct> product = user->getAccountProduct(accountKey);
    if (!product)
        return false;
    switch (m_eOrderType) {
    case OrderServerSignalList:
        return user->hasProductSignalList(product);
    case OrderServerFileList:
        return user->hasProductFileList(product);
    default:
        return true;
    }
}

// A null parent puts the account at the top level. The key is kept in the item's data because the
// visible text is a display id, which is not what the event must carry.
void CAccountsTree::addAccountItem(QTreeWidgetItem* parent, const CAccount& account)
{
    QTreeWidgetItem* item = parent ? new QTreeWidgetItem(parent, ItemAccount) : new QTreeWidgetItem(m_pTree, ItemAccount);
    item->setText(0, accountDisplayIDQs(account));
    item->setIcon(0, m_iconAccount);
    item->setData(0, Qt::UserRole, account.getKeyQs());
}

// Builds in two passes, groups first and then the accounts not yet placed. With group A holding
// accounts 1 and 2 and group B holding 2, account 2 appears under both groups but not again at the
// top level.
void CAccountsTree::createTree()
{
    const CUserConfig* user = getUserConfig();
    QSet<QString> placedKeys;

    const int groupType = groupListType(m_eBrokerType, m_bGroupEnable);
    if (groupType != 0) {
        // Name -> surviving keys; QMap orders the names code unit by code unit.
        QMap<QString, QStringList> collected;
        // Groups of the same name merge into one entry. A group whose members are all gone or
        // filtered out never enters the map, so no empty group is shown.
        for (const auto& group : user->getAccountGroups(static_cast<EKVBrokerType>(groupType))) {
            const QMap<QString, boost::shared_ptr<CAccount>>& members = group->getAccounts();
            for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
                const boost::shared_ptr<CAccount> account = user->getAccountData(it.key());
                if (account && passesProductFilter(account->getKey()))
                    collected[group->getName()].append(it.key());
            }
        }
        for (auto it = collected.constBegin(); it != collected.constEnd(); ++it) {
            auto* groupItem = new QTreeWidgetItem(m_pTree, ItemGroup);
            groupItem->setText(0, it.key());
            groupItem->setIcon(0, m_iconGroup);
            groupItem->setExpanded(true);
            for (const QString& key : it.value())
                if (const boost::shared_ptr<CAccount> account = user->getAccountData(key)) {
                    addAccountItem(groupItem, *account);
                    placedKeys.insert(key);
                }
        }
    }

    // Asked once per building, and only by the kinds it concerns.
    const bool bHgtTakesSgt = m_eBrokerType == KvBrokerHGT && !isPbBrokerOn();
    for (const auto& account : user->getAccountDatas()) {
        const EKVBrokerType type = account->getBrokerType();
        // Besides its own type, a KvBrokerHGT tree takes KvBrokerSGT accounts while the module
        // switch is off, and a KvBrokerSGT tree takes those the user configuration marks as
        // needing translation.
        const bool bQualifies = type == m_eBrokerType || (bHgtTakesSgt && type == KvBrokerSGT)
                                || (m_eBrokerType == KvBrokerSGT && user->isNeedTranslateSgtAcc(account));
        if (!bQualifies)
            continue;
        const QString key = account->getKeyQs();
        if (placedKeys.contains(key) || !passesProductFilter(account->getKey()))
            continue;
        placedKeys.insert(key);
        addAccountItem(nullptr, *account);
    }
}

// createTree only appends, so the old items have to go first.
void CAccountsTree::rebuild()
{
    m_pTree->clear();
    createTree();
}

// Closing this way still runs hideEvent, so an item that is already current is delivered even
// without a completed click.
void CAccountsTree::focusOutEvent(QFocusEvent*)
{
    hide();
}

void CAccountsTree::showEvent(QShowEvent*)
{
    rebuild();
}

// With no current item, nothing is delivered and the receiver keeps its earlier selection. A group
// sends its name, an account its stored key.
void CAccountsTree::hideEvent(QHideEvent*)
{
    const QTreeWidgetItem* item = m_pTree->currentItem();
    if (!item)
        return;
    const int type = item->type();
    const QString text = type != ItemGroup ? item->data(0, Qt::UserRole).toString() : item->text(0);
    deliverEvent(EventAccountTreeSelected, 0, type, text);
}

// The arguments are not needed: the mouse press has already made the clicked item current, and
// hideEvent reads it from there.
void CAccountsTree::slotItemClicked(QTreeWidgetItem*, int)
{
    hide();
}

} // namespace WN
