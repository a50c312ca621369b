/*
 * Shows the chosen account or account group as the text of one combo item and opens an account
 * tree window in place of the usual list. A pick comes back from the tree as an event, which
 * updates the stored type, key and text and is then passed on under this box's own id. A selection
 * can also be set from code, in which case it is checked against the user's accounts and groups
 * first.
 */
#include "pickers/AccountsComboBox.h"
#include "pickers/AccountsTree.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"

#include "user/UserConfig.h"

namespace WN {
namespace {

using namespace gqservice;

QString promptText(bool bGroupEnable)
{
    return bGroupEnable ? QStringLiteral("请选择账号(组)") : QStringLiteral("请选择账号");
}

} // namespace

CAccountsComboBox::CAccountsComboBox(int id, QWidget* parent)
    : QY::CComboBox(id, parent)
    , m_pTree(new CAccountsTree(KvBrokerFuture, this))
{
    // The tree is a window, where events stop climbing: its picks come here.
    m_pTree->setEventParent(this);
    // Later code rewrites the text of item 0 and adds no further items, so this one must exist
    // from the start.
    addItem(promptText(true), QVariant());
}

CAccountsComboBox::~CAccountsComboBox()
{
    // Deleting a child takes it off its Qt parent's list, so the base destructor does not delete
    // it again.
    delete m_pTree;
}

void CAccountsComboBox::setBrokerType(EKVBrokerType type)
{
    m_eBrokerType = type;
    m_pTree->setBrokerType(type);
}

void CAccountsComboBox::setOrderType(EOrderServerType type)
{
    m_eOrderType = type;
    m_pTree->setOrderType(type);
}

void CAccountsComboBox::setAccountsGroupEnable(bool on)
{
    m_pTree->setAccountsGroupEnable(on);
}

// Selects by account key or group name and reports the outcome through the return value alone; no
// event is delivered.
bool CAccountsComboBox::setSelection(ESelectedAccountType type, QString key)
{
    const CUserConfig* user = getUserConfig();
    const boost::shared_ptr<CProduct> product = user->getAccountProduct(qsToS(key));
    // A key with no product passes. With a product, the signal list and file list order types also
    // require that the product has such a list.
    const bool bValid = !product || (m_eOrderType == OrderServerSignalList ? user->hasProductSignalList(product)
                                     : m_eOrderType == OrderServerFileList ? user->hasProductFileList(product)
                                                                           : true);
    const bool bGroupEnable = m_pTree->getAccountsGroupEnable();
    if (type == SelectedAccountGroup && bValid && bGroupEnable) {
        // For KvBrokerSGT the group is looked up among the KvBrokerHGT groups.
        const bool bExists = m_eBrokerType == KvBrokerSGT ? user->hasAccountGroup(KvBrokerHGT, key)
                                                          : user->hasAccountGroup(m_eBrokerType, key);
        if (bExists) {
            m_eSelType = SelectedAccountGroup;
            m_strSelKey = key;
            setItemText(0, key);
            return true;
        }
    } else if (type == SelectedAccountSingle && bValid) {
        boost::shared_ptr<CAccountInfo> account;
        if (user->hasAccount(m_eBrokerType, key))
            account = user->getAccountData(key);
        else if (m_eBrokerType == KvBrokerSGT)
            account = user->getGgtAccInfoByKey(qsToS(key));
        if (account) {
            m_eSelType = SelectedAccountSingle;
            m_strSelKey = key;
            setItemText(0, accountDisplayIDQs(*account));
            return true;
        }
    }
    // Whatever failed, the old selection is dropped too: the key becomes empty and the prompt
    // returns, with or without its mention of groups.
    m_eSelType = SelectedAccountGroup;
    m_strSelKey.clear();
    setItemText(0, promptText(bGroupEnable));
    return false;
}

QSize CAccountsComboBox::minimumSizeHint() const
{
    // The current size acts as a floor, so a layout that honours this hint will not shrink the
    // box.
    return QY::CComboBox::minimumSizeHint().expandedTo(size());
}

void CAccountsComboBox::focusOutEvent(QFocusEvent*)
{
}

void CAccountsComboBox::showPopup()
{
    showTree();
}

void CAccountsComboBox::hidePopup()
{
    hideTree();
}

// Opens the tree flush under the box at the same width. It must receive the focus, because losing
// it is what closes the tree when the user goes elsewhere.
void CAccountsComboBox::showTree()
{
    const QPoint below = mapToGlobal(QPoint(0, height()));
    m_pTree->setFixedWidth(width());
    m_pTree->move(below);
    m_pTree->show();
    m_pTree->raise();
    m_pTree->activateWindow();
    m_pTree->setFocus(Qt::ActiveWindowFocusReason);
}

void CAccountsComboBox::hideTree()
{
    m_pTree->hide();
}

bool CAccountsComboBox::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventAccountTreeSelected)
        return QY::CComboBox::handleEvent(id, a, b, text, data);
    // b is the tree's own item type cast straight across, so the numbers of the two enums have to
    // agree.
    m_eSelType = static_cast<ESelectedAccountType>(b);
    m_strSelKey = text;
    if (b != SelectedAccountGroup) {
        const boost::shared_ptr<CAccount> account = getUserConfig()->getAccountData(text);
        setItemText(0, account ? accountDisplayIDQs(*account) : QString());
    } else {
        setItemText(0, text);
    }
    // Sent after the state is stored, so a receiver reading the box finds the new selection.
    deliverEvent(EventAccountSelected, QY::CComboBox::id(), b, text);
    return true;
}

} // namespace WN
