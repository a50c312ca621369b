#pragma once
// The command-mode selector of a single-account order panel: the label
// "指令模式", a push-combo of "直接下单" (direct order) and "指令审批"
// (instruction approval) and, in approval mode, the list of approvers the
// order goes to.
//
// The mode is not the selector's: it is the user configuration's
// commandApproveMode, which the selector reads and writes. The user changes
// it by choosing an item of the mode button or by double-clicking the
// button. A change delivers, as the last thing the selector itself does,
// EventCommandApprovalToggled (1329: a = id, b = 1 approval on, 0 off), then
// EventCommandModeChanged (1330: a = id, b = getCommandMode()); and then,
// when the configuration's switchThemeWithCommandMode is set, the terminal
// takes the theme of the mode ("skyblue" in approval mode, "new" otherwise)
// unless the stored theme is that already. A receiver may delete the
// selector: the theme still follows the mode, and 1330 is left out if the
// selector went at 1329. The mode that is in force already changes nothing.
//
// The approver list is filled by setAccount from the work flow of the
// account's product: the users of the next steps (a step's name before each
// user when there are several steps) or, for a trader (role 200), the users
// of the trader's own step; an approver who is logged out is marked
// "(离线)" and may still be chosen; "本人" comes last for a user with the
// root-role trading right. An approver chosen before stays chosen when the
// new list offers it; otherwise the list has no current item. The list is
// shown in approval mode unless the screen is WN::TradeUiWithoutApprover
// (6). Its index changes climb to the host as the base combo box delivers
// them (70, 72 and, for a user's choice, 73, with a = 1).
//
// setSignal lets a host tell every selector that the mode changed elsewhere:
// the selector's button then shows the mode again (nothing is delivered,
// neither the list nor the theme is touched). Its connections end with the
// selector. GUI thread only, the host's signal too.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "traderservice/TraderTypes.h"
#include "user/UserHelpers.h"
#include "utils/Signals2.h"

#include <QMap>

#include <string>
#include <vector>

namespace QY {
class CComboBox;
class CComboPushButton;
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CSingleAccountCommandModeComboBox : public QY::CBaseWidget
{
public:
    CSingleAccountCommandModeComboBox(int id, WN::ETradeUi ui, QWidget* parent);
    ~CSingleAccountCommandModeComboBox() override;

    // Stores the account key (UTF-8) and fills the approver list again.
    void setAccount(std::string accountKey);
    // KvCommandDirect with approval mode off; KvCommandIndependent when the
    // order needs no approver (isIndependOrder); KvCommandApproval otherwise.
    gqservice::EKvCommandMode getCommandMode();
    // Connects one more slot to the host's signal (its bool is not read).
    void setSignal(boost::signals2::signal<void(bool)>& signal);

protected:
    // A double click on the mode button toggles the mode and is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setCommandMode(bool approve);
    // EventButtonClicked from the mode button (a = the chosen item's id) is
    // consumed; with b = 0 it sets the mode of the item.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    // Approval mode off; or a role of 90 or 91; or the root-role trading
    // right without the dispatch right; or "本人" chosen.
    bool isIndependOrder();
    // The account's work-flow id and the chosen approver's id (empty with
    // none chosen).
    QMap<int, std::string> getSelectedNextUsers();
    void updateSplitWorkFlowColData();
    // Shows the approver list in approval mode unless the screen hides it.
    void resetDispatch();

private:
    // Sets the mode button to the mode of the configuration.
    void syncModeButton();

    QY::CComboPushButton* m_pModeButton;
    QY::CComboBox* m_pApproverList;
    std::string m_strAccountKey;
    int m_iId;
    QY::CWidgetList* m_pRow;
    WN::ETradeUi m_eTradeUi;
    std::vector<boost::signals2::connection> m_lstConnections;
};

} // namespace WN
