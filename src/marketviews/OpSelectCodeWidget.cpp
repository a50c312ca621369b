/*
 * Joins a stock code edit and, for hosts that have one, a direction button into one horizontal
 * entry. Settings pass straight to the edit, which also holds the trade type; direction settings
 * pass to the button and do nothing when there is none. What the children report comes in through
 * handleEvent, which updates the remembered code or the direction and then delivers it again under
 * the host's widget id. The remembered code is written when the edit accepts a code set by the
 * program or reports one chosen by the user.
 */
#include "marketviews/OpSelectCodeWidget.h"

#include "foundation/UiEventId.h"
#include "marketviews/OpParamWidgetSets.h"
#include "marketviews/OpTypeButton.h"

#include "exchangeclient/ExchangeClient.h"
#include "keyboard/StockCodeLineEdit.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

namespace WN {
namespace {
// The id the code edit is built with; the direction button's is 0.
const int kEditId = 1;
// handleEvent compares a click's a with this id, so a click from another child is not taken for a
// direction change.
const int kButtonId = 0;
// Every business line up to 0x20000000 but quick-trade FICC and portfolio.
const int kEveryBusiness = 0x3FF3FFFF;

// Looked up afresh on each call, so scaleChanged can pick up a height that differs from the one
// the constructor set.
int entryHeight()
{
    return QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_select_code_widget_height"));
}
} // namespace

// createUi has to run before the trade type is set, because the trade type is kept in the edit
// that it creates. Futures is the type until the host sets another.
COpSelectCodeWidget::COpSelectCodeWidget(EOpParamWidgetID id, QWidget* parent)
    : QY::CWidgetList(Qt::Horizontal, parent)
    , m_eWidgetId(id)
{
    setFixedHeight(entryHeight());
    createUi();
    m_pEdit->setTradeType(gqservice::KvTraderFuture);
}

COpSelectCodeWidget::~COpSelectCodeWidget() = default;

void COpSelectCodeWidget::createUi()
{
    setMargin(0, 0, 0, 0);
    setSpacing(0);
    m_pEdit = new CStockCodeLineEdit(0, kEditId, this, false);
    // Tab leaves the entry as EventFocusNavigate, for the host to route.
    m_pEdit->getLineEdit()->setIgnoreTabKey(true);
    // The edit takes the width that the fixed button leaves, or the whole entry when there is no
    // button.
    addStretchWidget(m_pEdit, 1, QY::AnchorFill, false);
    if (hasDirectionButton(m_eWidgetId)) {
        m_pButton = new COpTypeButton(kButtonId, m_eWidgetId, this);
        addFixedWidget(m_pButton, QY::AnchorCenter, false);
    }
}

void COpSelectCodeWidget::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_pEdit->setTradeType(tradeType);
}

gqservice::EKvTraderType COpSelectCodeWidget::getTradeType() const
{
    return m_pEdit->getTradeType();
}

// Tests the code against the trade type the edit holds now, so a host changing both must set the
// trade type first. A type without a case of its own lets every code through.
bool COpSelectCodeWidget::passesKindTest(const QString& code) const
{
    const CExchangeClient* client = utils::CManualSingletonT<CExchangeClient>::instance();
    // Switched as an int because kEveryBusiness is a plain constant among the enumerators.
    switch (static_cast<int>(m_pEdit->getTradeType())) {
    case gqservice::KvTraderStock:
    case gqservice::KvTraderCredit:
        return client->hasStock(code);
    case gqservice::KvTraderFuture:
        return client->hasFuture(code);
    case gqservice::KvTraderGold:
        return client->hasGold(code);
    case gqservice::KvTraderFutureOption:
        return client->hasFutureOption(code);
    // The underlying stock is accepted as well as the option itself.
    case gqservice::KvTraderStockOption:
        return client->hasOption(code) || client->hasStock(code);
    case gqservice::KvTraderNeeq:
        return client->hasNeeq(code);
    case gqservice::KvTraderEtf:
        return client->hasEtf(code);
    case kEveryBusiness:
        return client->hasCode(code);
    case gqservice::KvTraderGlobal:
        return client->hasOuterFuture(code);
    case gqservice::KvTraderInterbank:
        return client->hasInterBank(code);
    case gqservice::KvTraderHGT:
        // A code is keyed by its market, so it is one connect or the other.
        return client->hasHkstock(code) || client->hasSkstock(code);
    default:
        return true;
    }
}

// A code that fails the kind test wipes the remembered one before the edit is asked, so if the
// edit refuses it too, the entry remembers nothing. A code that passes the test but is refused by
// the edit leaves the earlier one remembered.
void COpSelectCodeWidget::setStockCode(const QString& code)
{
    if (!passesKindTest(code))
        m_strStockCode.clear();
    if (m_pEdit->setStockCode(code, false))
        m_strStockCode = code;
}

// Skips the kind test and ignores the second argument; the edit alone decides, and a refusal keeps
// the remembered code.
void COpSelectCodeWidget::setStockCode(const QString& code, const QString&)
{
    if (m_pEdit->setStockCode(code, false))
        m_strStockCode = code;
}

void COpSelectCodeWidget::clearCode()
{
    m_strStockCode.clear();
    m_pEdit->clearCode();
}

void COpSelectCodeWidget::setOpEnabled(bool bEnabled)
{
    m_pEdit->setEnabled(bEnabled);
}

void COpSelectCodeWidget::setEnableAll()
{
    m_pEdit->setEnableAll();
}

void COpSelectCodeWidget::setWhiteList(const QMap<QString, QSet<QString>>& list, bool bOn)
{
    m_pEdit->setWhiteList(list, bOn);
}

void COpSelectCodeWidget::setBlackList(const QMap<QString, QSet<QString>>& list, bool bOn)
{
    m_pEdit->setBlackList(list, bOn);
}

void COpSelectCodeWidget::setStockCodeLineEditFlag(EFilterFlag flag)
{
    m_pEdit->setFlag(flag);
}

void COpSelectCodeWidget::setTextFontKey(const QString& key)
{
    m_pEdit->setTextFontKey(key);
}

void COpSelectCodeWidget::setBorderWidth(int width)
{
    m_pEdit->setBorderWidth(width);
}

bool COpSelectCodeWidget::testFilterInstrument(const boost::shared_ptr<gqservice::CInstrumentDetail>& detail) const
{
    return m_pEdit->testFilterInstrument(detail);
}

void COpSelectCodeWidget::setEmptyHintText(const QString& text)
{
    if (CStockCodeLineEdit* inner = m_pEdit->getLineEdit())
        inner->setEmptyHintText(text);
}

// Focus moves first, so that the keys typed after this text go to the edit as well.
void COpSelectCodeWidget::inputStockCodeChar(const QString& text)
{
    m_pEdit->setFocus(Qt::OtherFocusReason);
    m_pEdit->inputStockCodeChar(text);
}

// Touches only the button; the edit is switched through setOpEnabled.
void COpSelectCodeWidget::setLocked(bool bLocked)
{
    if (m_pButton)
        m_pButton->setEnabled(!bLocked);
}

// Changes the button without delivering EventDirectionChanged, which is sent from the click branch
// of handleEvent.
void COpSelectCodeWidget::setDirection(bool bLong)
{
    if (m_pButton)
        m_pButton->setDirection(bLong);
}

// An entry without a button counts as long.
bool COpSelectCodeWidget::isLong() const
{
    return m_pButton ? m_pButton->isLong() : true;
}

void COpSelectCodeWidget::setExtraDirection(bool bOpen)
{
    if (m_pButton)
        m_pButton->setExtraDirection(bOpen);
}

void COpSelectCodeWidget::setTwoKeyMode(bool bTwoKeyMode)
{
    if (m_pButton)
        m_pButton->setTwoKeyMode(bTwoKeyMode);
}

bool COpSelectCodeWidget::isTwoKeyMode() const
{
    return m_pButton && m_pButton->isTwoKeyMode();
}

void COpSelectCodeWidget::focusInEvent(QFocusEvent*)
{
    m_pEdit->setFocus(Qt::OtherFocusReason);
}

void COpSelectCodeWidget::setFixFont()
{
    m_pEdit->setFixFont();
    if (m_pButton)
        m_pButton->setFixFont();
}

// The height is fixed, so it would keep its old value after a scale change if it were not set
// again here.
void COpSelectCodeWidget::scaleChanged()
{
    QY::CWidgetList::scaleChanged();
    setFixedHeight(entryHeight());
}

bool COpSelectCodeWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventButtonClicked:
        if (a != kButtonId || !m_pButton)
            break;
        // The click is consumed, so neither the direction changes nor the base class sees it.
        if (m_bOpLocked)
            return true;
        // The button is flipped before the event goes out: a click while long turns it short and
        // delivers b = 0, the next one b = 1.
        m_pButton->setDirection(!m_pButton->isLong());
        // Last: the receiver may delete this entry.
        deliverEvent(EventDirectionChanged, m_eWidgetId, m_pButton->isLong() ? 1 : 0, QString(), nullptr);
        return true;
    case EventCodeChosen:
        // Stored before delivery, so a receiver that asks the entry for its code gets the new one.
        m_strStockCode = text;
        deliverEvent(EventCodeChanged, m_eWidgetId, 0, text, nullptr);
        return true;
    case EventFocusNavigate:
        // b is passed on as the edit sent it, and the entry adds itself as data so the host knows
        // where the navigation started.
        deliverEvent(EventFocusNavigate, m_eWidgetId, b, QString(), this);
        return true;
    default:
        break;
    }
    return QY::CWidgetList::handleEvent(id, a, b, text, data);
}

} // namespace WN
