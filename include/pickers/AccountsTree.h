#pragma once
// The account tree that the account combo box (CAccountsComboBox) pops up in
// place of a drop-down list: a frameless tool window listing the user's
// account groups of one broker type, each expanded with its accounts, then
// the accounts of that type that no listed group holds.
//
// Every showing empties the view and builds it again from the user library
// (WN::getUserConfig()), so it always shows the current accounts; an account
// without a product is never listed, and with an order-server type
// (setOrderType) only accounts whose product has a signal list (0) or a file
// list (1) are. Groups come first, in ascending order of their names (groups
// of one name make one entry); an account in a listed group is not repeated
// at the top level.
//
// The window holds the keyboard focus (the view never takes it); losing it
// closes the tree, and so does a click on any item. When the tree hides after
// the user pressed on an item during this showing, it delivers
// EventAccountTreeSelected (1152) with a = 0, b = the item's type (0 a group,
// 1 an account) and text = the group's name or the account's key, as its
// last act; with no item pressed nothing is delivered. A window stops the
// climb of events, so its owner sets itself as the tree's event parent.

#include "foundation/WnExport.h"
#include "pickers/SelectedAccountType.h"

#include "basewidget/BaseWidget.h"
#include "traderservice/TraderTypes.h"

#include <QIcon>

class QTreeWidget;
class QTreeWidgetItem;

namespace WN {

class CAccount;

class WNCONTROLS_EXPORT CAccountsTree : public QY::CBaseWidget
{
    Q_OBJECT
public:
    // Builds the window (not shown) for the broker type.
    CAccountsTree(gqservice::EKVBrokerType type, QWidget* parent);

    // Whether account groups are listed (the table in groupListType);
    // setting it rebuilds nothing.
    void setAccountsGroupEnable(bool on) { m_bGroupEnable = on; }
    bool getAccountsGroupEnable() const { return m_bGroupEnable; }
    gqservice::EKVBrokerType getBrokerType() const { return m_eBrokerType; }
    // Stores the type, empties the view and builds it again at once.
    void setBrokerType(gqservice::EKVBrokerType type);
    gqservice::EOrderServerType getOrderType() const { return m_eOrderType; }
    // Stores the type; the next showing uses it.
    void setOrderType(gqservice::EOrderServerType type) { m_eOrderType = type; }

    // The broker type of the group list a tree of this broker type shows,
    // or 0 for none: with groups on, types 1 to 7 and 10 their own, 11 the
    // Shanghai-Hong Kong connect groups (7) while the switch
    // {"mdl_auth", "mdl_auth_pb_broker"} is on and its own otherwise, 1001
    // and 16 the foreign-futures groups (1001), 1002 its own; with groups
    // off only 12, the all-business groups.
    static int groupListType(int brokerType, bool bGroupEnable);

    QTreeWidget* treeWidget() const { return m_pTree; }

    void themeChanged() override;
    void scaleChanged() override;

protected:
    void resetStyleSheet();
    // Fills the emptied view (see the header comment).
    void createTree();

    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

protected slots:
    // Hides the tree (which reports the item).
    void slotItemClicked(QTreeWidgetItem* item, int column);

private:
    // Whether the order-server filter lets an account of this key through:
    // it needs a product, and with order-server type 0 or 1 a signal list or
    // a file list.
    bool passesProductFilter(const std::string& accountKey) const;
    void addAccountItem(QTreeWidgetItem* parent, const CAccount& account);
    void loadAccountIcon();
    void rebuild();

    QTreeWidget* m_pTree;
    QIcon m_iconAccount;
    QIcon m_iconGroup;
    gqservice::EKVBrokerType m_eBrokerType;
    bool m_bGroupEnable = true;
    gqservice::EOrderServerType m_eOrderType = gqservice::OrderServerNone;
};

} // namespace WN
