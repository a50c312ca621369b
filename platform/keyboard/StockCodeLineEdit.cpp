/*
 * A line edit for instrument codes that joins a pop-up, its operator and the host's filters.
 * Typing runs the operator's test; a pick in the pop-up, or Enter on a code typed whole, ends in
 * slotChangeText, which stores the code and then tells the host. setStockCode is the host's way in
 * and passes the same testFilterInstrument as the pop-up's items. The trader type and filter flag
 * are held here and in the pop-up, so the setters must update both.
 */
#include "keyboard/StockCodeLineEdit.h"

#include "exchangeclient/ExchangeClient.h"
#include "keyboard/SmartKeyboardManager.h"
#include "keyboard/SmartKeyboardOperator.h"
#include "keyboard/StockCodeSmartKeyboardWidget.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QKeyEvent>

#include <algorithm>

namespace WN {

CStockCodeLineEdit::CStockCodeLineEdit(int style, int id, QWidget* parent, bool bEnableAll)
    : QY::CLineEdit(id, parent)
    , m_iStyle(style)
    , m_pPopup(new CStockCodeSmartKeyboardWidget(utils::CSingletonT<CSmartKeyboardManager>::instance(),
                                                 FilterByTradeType, this))
    , m_pOperator(new CSmartKeyboardOperator(this))
{
    m_pPopup->setTradeType(m_eTradeType);
    // The filter reads the edit's members when it is called, so setWhiteList and setBlackList need
    // not hand their lists to the pop-up.
    m_pPopup->setItemFilter([this](const QString& code) {
        return testFilterInstrument(utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code));
    });
    m_pOperator->setLineEdit(this);
    m_pOperator->setSmartKeyboardWidget(m_pPopup);
    m_pOperator->setPushSelectionOnTextEdit(true);
    connect(m_pOperator, &CSmartKeyboardOperator::sigChangeText, this, &CStockCodeLineEdit::slotChangeText);
    // textEdited, not textChanged: setText does not raise it, so a code set by a pick or by the
    // host does not start a new search.
    connect(this, &QLineEdit::textEdited, this, &CStockCodeLineEdit::slotTextEdited);
    if (bEnableAll)
        setEnableAll();
}

CStockCodeLineEdit::~CStockCodeLineEdit()
{
    // Before the edit's own parts go: the operator watches the edit.
    delete m_pOperator;
    // The pop-up's item filter holds a pointer to this edit, so the pop-up goes while the edit's
    // members still exist.
    delete m_pPopup;
}

void CStockCodeLineEdit::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_eTradeType = tradeType;
    m_pPopup->setTradeType(tradeType);
    // The rows on show were found for the former type. The stored code and the text stay, even if
    // the new type does not cover them.
    m_pOperator->hideSmartKeyboardWidget();
}

void CStockCodeLineEdit::setEnableAll()
{
    // Lifts the trader type test only; the white and black lists still apply.
    m_bEnableAll = true;
    m_pPopup->setFilterFlag(FilterAllInstruments);
}

void CStockCodeLineEdit::setFlag(EFilterFlag flag)
{
    m_eFlag = flag;
    // Under setEnableAll the flag is stored but not passed on, or it would narrow the pop-up
    // again.
    if (!m_bEnableAll)
        m_pPopup->setFilterFlag(flag);
}

void CStockCodeLineEdit::setWhiteList(const QMap<QString, QSet<QString>>& list, bool bOn)
{
    m_mapWhiteList = list;
    m_bWhiteListOn = bOn;
}

void CStockCodeLineEdit::setBlackList(const QMap<QString, QSet<QString>>& list, bool bOn)
{
    m_mapBlackList = list;
    m_bBlackListOn = bOn;
}

bool CStockCodeLineEdit::listNames(const QMap<QString, QSet<QString>>& list, const gqservice::CInstrumentDetail& detail)
{
    // The map goes from market to codes, and an empty set stands for the whole market: "SH" with
    // no codes names every SH instrument, "SH" with "600000" only that one.
    const auto it = list.constFind(QString::fromStdString(detail.market));
    return it != list.constEnd() && (it->isEmpty() || it->contains(QString::fromStdString(detail.stockCode)));
}

bool CStockCodeLineEdit::testFilterInstrument(const boost::shared_ptr<gqservice::CInstrumentDetail>& detail) const
{
    if (!detail)
        return false;
    if (!m_bEnableAll && !CSmartKeyboardManager::matchesFilter(QString::fromStdString(detail->key()), m_eTradeType, m_eFlag))
        return false;
    if (m_bWhiteListOn && !listNames(m_mapWhiteList, *detail))
        return false;
    // The black list has the last word over the white list. An empty map that is switched on
    // blocks everything as a white list and nothing as a black list.
    return !(m_bBlackListOn && listNames(m_mapBlackList, *detail));
}

bool CStockCodeLineEdit::setStockCode(const QString& code, bool bNotify)
{
    // The code must be a full key such as "SH600000", since the look-up compares exactly. An
    // unknown or filtered code returns false and leaves the old code and text in place.
    if (!testFilterInstrument(utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code)))
        return false;
    m_strStockCode = code;
    setText(code);
    m_pOperator->hideSmartKeyboardWidget();
    // kCodeSetByHost lets the receiver tell this from a user's pick, which slotChangeText reports
    // with 0.
    if (bNotify)
        deliverEvent(QY::BaseEventCodeChosen, id(), kCodeSetByHost, code, nullptr);
    return true;
}

void CStockCodeLineEdit::clearCode()
{
    m_strStockCode.clear();
    clear();
    m_pOperator->hideSmartKeyboardWidget();
}

void CStockCodeLineEdit::inputStockCodeChar(const QString& text)
{
    insert(text);
    m_pOperator->testSmartKeyboardWidget();
}

void CStockCodeLineEdit::slotTextEdited()
{
    // Typing leaves m_strStockCode at the last code picked or set, so the text and the stored code
    // can differ until the next pick.
    m_pOperator->testSmartKeyboardWidget();
}

void CStockCodeLineEdit::slotChangeText(const QString&, const QString& second)
{
    m_strStockCode = second;
    setText(second);
    // Last: the receiver may delete the edit.
    deliverEvent(QY::BaseEventCodeChosen, id(), 0, second, nullptr);
}

void CStockCodeLineEdit::setTextFontKey(const QString& key)
{
    m_strTextFontKey = key;
    applyTextFont();
}

void CStockCodeLineEdit::applyTextFont()
{
    // Without a key the edit keeps the font it has.
    if (!m_strTextFontKey.isEmpty())
        setFont(QY::CUiResource::instance()->font(m_strTextFontKey));
}

void CStockCodeLineEdit::setEmotyHintFontColor(const QString& colorKey)
{
    setEmptyHintColorKey(colorKey);
}

void CStockCodeLineEdit::setBorderWidth(int width)
{
    m_iBorderWidth = std::max(0, width);
    // The frame is merely switched on or off; a width of 0 or less means none.
    setFrame(m_iBorderWidth > 0);
}

void CStockCodeLineEdit::setFixFont()
{
    applyTextFont();
}

void CStockCodeLineEdit::themeChanged()
{
    QY::CLineEdit::themeChanged();
    // Fetched anew after the base class has done its part, so that the keyed font is the one that
    // remains.
    applyTextFont();
}

void CStockCodeLineEdit::scaleChanged()
{
    QY::CLineEdit::scaleChanged();
    applyTextFont();
}

bool CStockCodeLineEdit::event(QEvent* event)
{
    // Handled here because QWidget::event uses Tab to move the focus before keyPressEvent would
    // see it.
    if (event->type() == QEvent::KeyPress && m_bIgnoreTab) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both navigate
            // back (0), plain Tab forward (1).
            const bool bBack = key == Qt::Key_Backtab || (keyEvent->modifiers() & Qt::ShiftModifier);
            m_pOperator->hideSmartKeyboardWidget();
            deliverEvent(QY::BaseEventFocusNavigate, id(), bBack ? 0 : 1, QString(), nullptr);
            return true;
        }
    }
    return QY::CLineEdit::event(event);
}

void CStockCodeLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter on a code typed whole (the pop-up, when open, has taken Enter
    // already): the code is picked as from the pop-up.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QString typed = text().trimmed();
        const QVector<STKeyboardItem> items =
            typed.isEmpty() ? QVector<STKeyboardItem>()
                            : utils::CSingletonT<CSmartKeyboardManager>::instance()->search(
                                  typed, m_eTradeType, m_bEnableAll ? FilterAllInstruments : m_eFlag, 1);
        // One result is enough, as search puts exact matches first. Text equal to the stored code
        // is no new pick, and Enter then goes to the base class.
        if (!items.isEmpty() && typed != m_strStockCode) {
            const QString code = items.first().strCode;
            const auto detail = utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code);
            // The first result may be a mere prefix or name match: "600000" picks SH600000, while
            // "6000" finds a longer code and is not picked.
            const bool bWhole = detail && (code.compare(typed, Qt::CaseInsensitive) == 0 ||
                                           QString::fromStdString(detail->stockCode).compare(typed, Qt::CaseInsensitive) == 0);
            if (bWhole && testFilterInstrument(detail)) {
                slotChangeText(items.first().strName, code);
                return;
            }
        }
    }
    QY::CLineEdit::keyPressEvent(event);
}

} // namespace WN
