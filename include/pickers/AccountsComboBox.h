#pragma once
// The account combo box: the user picks one account group or one account of
// the logged-in user, of one broker type (1 futures by default).
//
// It looks like an ordinary combo box with one item whose text shows the
// choice ("请选择账号(组)" at first); it never holds another item. Instead
// of a drop-down list it opens its account tree (CAccountsTree) below itself.
// A pick in the tree becomes the selection: item 0 shows the group's name or
// the account's display text (WN::accountDisplayIDQs; empty when the key no
// longer names an account, the key is kept all the same), and the box
// delivers EventAccountSelected (1188) with a = its id, b = the selection
// type and text = the key, as its last act.
//
// setSelection() applies a host's choice and delivers nothing; see there.
// Changing the broker type, the order-server type or the group switch keeps
// the selection. Like every base combo box it delivers 70 and 72 when its
// one item is added in the constructor.

#include "foundation/WnExport.h"
#include "pickers/SelectedAccountType.h"

#include "basewidget/ComboBox.h"
#include "traderservice/TraderTypes.h"

#include <QPair>
#include <QString>

namespace WN {

class CAccountsTree;

class WNCONTROLS_EXPORT CAccountsComboBox : public QY::CComboBox
{
public:
    CAccountsComboBox(int id, QWidget* parent);
    ~CAccountsComboBox() override;

    // Stores the type here and in the tree, which is built again at once.
    void setBrokerType(gqservice::EKVBrokerType type);
    gqservice::EKVBrokerType getBrokerType() const { return m_eBrokerType; }
    // Keeps only accounts whose product has a signal list (0) or a file list
    // (1); any other value keeps all. The next showing of the tree uses it.
    void setOrderType(gqservice::EOrderServerType type);

    // A host's choice. The key is valid when it names no product, or a
    // product that the order-server type allows (a signal list for 0, a file
    // list for 1). A group (type 0) is accepted when the key is valid, the
    // group switch is on and the broker type has a group of that name (for
    // broker type 11: the groups of type 7 decide); an account (type 1) when
    // the key is valid and the user has an account of that key and broker
    // type (for broker type 11 also a Hong Kong connect account). Accepted,
    // the selection becomes (type, key) and item 0 shows the group's name or
    // the account's display text; refused (any other type too), the
    // selection becomes (0, "") and item 0 shows "请选择账号(组)", or
    // "请选择账号" with the group switch off, and the answer is false. So an
    // account without any product can be selected here though the tree never
    // lists it.
    bool setSelection(WN::ESelectedAccountType type, QString key);
    QPair<WN::ESelectedAccountType, QString> getSelection() const { return qMakePair(m_eSelType, m_strSelKey); }
    // The tree's group switch; the box keeps no copy.
    void setAccountsGroupEnable(bool on);

    CAccountsTree* accountsTree() const { return m_pTree; }

    // Per dimension the larger of the base's hint and the current size.
    QSize minimumSizeHint() const override;
    // Opens the tree instead of a list.
    void showPopup() override;
    void hidePopup() override;
    // Takes EventAccountTreeSelected from the tree; everything else climbs on.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    // Below the box, as wide as the box, shown, raised and given the focus.
    void showTree();
    void hideTree();
    // Losing the focus neither closes the tree nor runs the base handling.
    void focusOutEvent(QFocusEvent* event) override;

private:
    CAccountsTree* m_pTree;
    gqservice::EKVBrokerType m_eBrokerType = gqservice::KvBrokerFuture;
    WN::ESelectedAccountType m_eSelType = SelectedAccountGroup;
    QString m_strSelKey;
    gqservice::EOrderServerType m_eOrderType = gqservice::OrderServerNone;
};

} // namespace WN
