/*
 * Builds a row of a label, a mode button and an approver list, and lets the user switch between
 * direct orders and orders sent for approval. The mode lives in the user config, not in the
 * widget: a menu choice and a double click both end in setCommandMode, which writes the config,
 * brings the button and the list in line with it and then reports the change by events. setAccount
 * refills the approver list from the account's flow, and getCommandMode combines the configured
 * mode with the chosen approver.
 */
#include "pickers/SingleAccountCommandModeComboBox.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"

#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "commonhelper/StringConvert.h"
#include "compositewidget/ComboPushButton.h"
#include "env/Config.h"
#include "themeswitch/ThemeSwitch.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserManager.h"
#include "utils/Singleton.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>

#include <climits>

namespace WN {

namespace {

enum EChildId {
    ModeButtonId = 0,
    ApproverListId = 1,
};

// The values are menu item ids, but syncModeButton also compares them with the button's
// currentIndex, so they must match the order in which the constructor adds the items.
enum EModeItem {
    DirectItem = 0,
    ApprovalItem = 1,
};

const QString kButtonImage = QStringLiteral("img_combobtn_small_normal_1");
// Serves as both text and data of the user's own entry; isIndependOrder recognises that entry by
// comparing the selected data with this string.
const QString kSelf = QStringLiteral("本人");

// The approver list: a combo box whose frame takes the colour of a frame
// inside an order panel. Its sheet is made again at each theme change, so
// the colour is replaced in the sheet it makes.
class CApproverList : public QY::CComboBox
{
public:
    CApproverList(int id, QWidget* parent)
        : QY::CComboBox(id, parent)
    {
        applyLook(); // the base made its sheet before this class existed
    }

protected:
    QString lookSheet() const override
    {
        const QY::CUiResource* store = QY::CUiResource::instance();
        // Swaps one colour's text for the other wherever it occurs in the base's sheet; a sheet
        // without that text passes through unchanged.
        return QY::CComboBox::lookSheet().replace(
            store->getColorSheetByKey(QStringLiteral("clr_lineedit_border")),
            store->getColorSheetByKey(QStringLiteral("clr_lineedit_border_in_table")), Qt::CaseSensitive);
    }
};

int userRole()
{
    return utils::CSingletonT<CUserManager>::instance()->getUserConfig()->getRole();
}

// The terminal's look follows the mode, where the user wants it to.
void followModeWithTheme()
{
    const CUserConfig* config = getUserConfig();
    if (!config->switchThemeWithCommandMode)
        return;
    const QString wanted = config->commandApproveMode ? QStringLiteral("skyblue") : QStringLiteral("new");
    // A theme that already matches is not applied a second time.
    if (getConfig()->getTheme() == wanted)
        return;
    setCurrentTheme(wanted);
    getConfig()->setTheme(wanted);
}

} // namespace

CSingleAccountCommandModeComboBox::CSingleAccountCommandModeComboBox(int id, WN::ETradeUi ui, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("CSingleAccountCommandModeComboBox"), false, parent)
    , m_pModeButton(new QY::CComboPushButton(kButtonImage, ModeButtonId, this))
    , m_pApproverList(new CApproverList(ApproverListId, this))
    , m_iId(id)
    , m_pRow(new QY::CWidgetList(Qt::Horizontal, this))
    , m_eTradeUi(ui)
{
    auto* label = new QY::CSimpleTextWidget(QStringLiteral("指令模式"), this);
    label->setFontKey(QStringLiteral("fnt_default_normal_fix"));
    label->setColorKey(QStringLiteral("clr_text_standard"));

    m_pModeButton->setJiuGongImage(kButtonImage, {3, 4, 5, 6}, {3, 4, 12, 13});
    m_pModeButton->setTextColorKey(QStringLiteral("clr_btn_s_normal_0"), QStringLiteral("clr_btn_s_normal_1"),
                                   QStringLiteral("clr_btn_s_normal_2"), QStringLiteral("clr_btn_s_normal_3"));
    m_pModeButton->setFixedSize(80, 19);
    m_pModeButton->addItem(DirectItem, QStringLiteral("直接下单"), false, true, nullptr);
    m_pModeButton->addItem(ApprovalItem, QStringLiteral("指令审批"), false, true, nullptr);
    // Runs after both items are added, since it makes one of them current.
    syncModeButton();
    m_pModeButton->installEventFilter(this);

    m_pApproverList->setFixedSize(100, 20);

    m_pRow->setMargin(0, 0, 0, 0);
    m_pRow->setSpacing(2);
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(m_pModeButton),
                       static_cast<QWidget*>(m_pApproverList)})
        m_pRow->addFixedWidget(w, QY::AnchorCenter, false);
    m_pRow->updateList();
    resize(m_pRow->size());
    setInnerStretchWidget(m_pRow, 0, 0, 0, 0);
    // Comes last because it sets the visibility of a widget that must already be in the row.
    resetDispatch();
}

CSingleAccountCommandModeComboBox::~CSingleAccountCommandModeComboBox()
{
    // The slots capture this and the signals belong to the caller, so a signal that outlives the
    // widget would otherwise call into a destroyed object.
    for (boost::signals2::connection& connection : m_lstConnections)
        connection.disconnect();
}

void CSingleAccountCommandModeComboBox::setAccount(std::string accountKey)
{
    m_strAccountKey = std::move(accountKey);
    // Needs the new key in place, as the flow is looked up from it.
    updateSplitWorkFlowColData();
}

gqservice::EKvCommandMode CSingleAccountCommandModeComboBox::getCommandMode()
{
    if (!getUserConfig()->isCommandApproveMode())
        return gqservice::KvCommandDirect;
    // In approval mode the answer still depends on the user and the selection: an ordinary user
    // who picks another user gets KvCommandApproval, while picking the own entry gives
    // KvCommandIndependent.
    return isIndependOrder() ? gqservice::KvCommandIndependent : gqservice::KvCommandApproval;
}

void CSingleAccountCommandModeComboBox::setSignal(boost::signals2::signal<void(bool)>& signal)
{
    // The signal's argument is ignored; the button is set from the config, which must therefore be
    // up to date before the signal fires.
    m_lstConnections.push_back(signal.connect([this](bool) { syncModeButton(); }));
}

bool CSingleAccountCommandModeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pModeButton && event->type() == QEvent::MouseButtonDblClick) {
        // The double click's first click opened the items: they are stale now.
        if (QMenu* menu = m_pModeButton->openMenu())
            menu->hide();
        setCommandMode(!getUserConfig()->commandApproveMode);
        // Consumed, so that the button does not handle the double click as well.
        return true;
    }
    return QY::CBaseWidget::eventFilter(watched, event);
}

void CSingleAccountCommandModeComboBox::setCommandMode(bool approve)
{
    CUserConfig* config = getUserConfig();
    // Choosing the current mode again sends no events and leaves the theme alone.
    if (config->commandApproveMode == approve)
        return;
    // Must precede the two calls below, which read the mode back from the config.
    config->commandApproveMode = approve;
    syncModeButton();
    resetDispatch();
    // A receiver of the first event may delete this widget. The guard keeps the second event from
    // using its members; followModeWithTheme is a free function and can run either way.
    const QPointer<CSingleAccountCommandModeComboBox> alive(this);
    deliverEvent(EventCommandApprovalToggled, m_iId, approve ? 1 : 0, QString(), nullptr);
    if (alive)
        deliverEvent(EventCommandModeChanged, m_iId, getCommandMode(), QString(), nullptr);
    followModeWithTheme();
}

bool CSingleAccountCommandModeComboBox::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventButtonClicked) {
        // Here a is the menu item id, and any id but DirectItem means approval. An event with
        // another b is consumed without changing the mode.
        if (b == 0)
            setCommandMode(a != DirectItem);
        return true;
    }
    return QY::CBaseWidget::handleEvent(id, a, b, text, data);
}

bool CSingleAccountCommandModeComboBox::isIndependOrder()
{
    // The tests run from the general to the particular: direct mode, then role, then rights, and
    // the selected approver last. The first that holds settles the answer.
    if (!getUserConfig()->isCommandApproveMode())
        return true;
    if (isValueIn(userRole(), 90, 91, INT_MAX))
        return true;
    if (hasRootRoleTradeAuth() && !hasDispatchUserAuth())
        return true;
    // Iterating a QMap yields its values, here the user ids, not the flow numbers that key them.
    for (const std::string& user : getSelectedNextUsers())
        if (user == qsToS(kSelf))
            return true;
    return false;
}

QMap<int, std::string> CSingleAccountCommandModeComboBox::getSelectedNextUsers()
{
    QMap<int, std::string> selected;
    // The map holds exactly one entry, keyed by the account's flow. With nothing selected its
    // value is an empty string, so callers cannot take a non-empty map as proof of a choice.
    selected.insert(getUserConfig()->getProductFlowByAccount(m_strAccountKey).second,
                    qsToS(m_pApproverList->currentData().toString()));
    return selected;
}

void CSingleAccountCommandModeComboBox::updateSplitWorkFlowColData()
{
    // Read before clear(), which drops the selection along with the entries.
    const QString remembered = m_pApproverList->currentData().toString();
    m_pApproverList->clear();
    const CUserConfig* config = getUserConfig();
    const int flow = config->getProductFlowByAccount(m_strAccountKey).second;
    const auto addUser = [this, config](QString text, const std::string& userId) {
        // The offline mark goes into the text alone. The data stays the bare id, so an offline
        // "u1" reads "u1(离线)" but is still found as "u1" when the selection is restored.
        if (!config->getUserLoginStatus(userId))
            text = QStringLiteral("%1(离线)").arg(text);
        m_pApproverList->addItem(text, QY::sToQs(userId));
    };
    // Role 200 chooses among users of the same level; other roles choose among the users of the
    // flow's next nodes.
    if (!isValueIn(userRole(), 200, INT_MAX)) {
        const auto nodes = config->getNextUserNodesForOpAccount(flow);
        // Node names are prefixed when there is more than one node: user "u1" of node "A" shows as
        // "A_u1", but as plain "u1" if the flow has a single next node. Null nodes are included in
        // this count.
        const bool bNamed = nodes.size() > 1;
        for (const auto& node : nodes) {
            if (!node)
                continue;
            for (const std::string& userId : node->getUserIds()) {
                const QString id = QY::sToQs(userId);
                addUser(bNamed ? QStringLiteral("%1_%2").arg(QY::sToQs(node->getName()), id) : id, userId);
            }
        }
    } else {
        for (const std::string& userId : config->getSameLevelUsers(flow))
            addUser(QY::sToQs(userId), userId);
    }
    if (hasRootRoleTradeAuth())
        m_pApproverList->addItem(kSelf, kSelf);
    // If the remembered user is no longer listed, findData gives -1 and no entry is selected,
    // rather than a different approver being chosen silently.
    if (!remembered.isEmpty())
        m_pApproverList->setCurrentIndex(m_pApproverList->findData(remembered));
}

void CSingleAccountCommandModeComboBox::resetDispatch()
{
    // The approver matters in approval mode alone, and one trade UI never shows the list.
    m_pRow->setWidgetVisible(m_pApproverList,
                             getUserConfig()->isCommandApproveMode() && m_eTradeUi != TradeUiWithoutApprover);
}

void CSingleAccountCommandModeComboBox::syncModeButton()
{
    const int item = getUserConfig()->isCommandApproveMode() ? ApprovalItem : DirectItem;
    if (m_pModeButton->currentIndex() != item)
        m_pModeButton->setCurrentItem(item);
}

} // namespace WN
