/*
 * Lets the user enter an instrument code in a line edit and ask for it to be added with the button
 * beside it. Both children report through handleEvent, which turns a button click or a chosen code
 * into an EventAddInstrument for the receiver. The code is held by the edit alone, so the getters
 * and setters here pass straight through to it.
 */
#include "marketviews/QuotesAddInstrumentWidget.h"

#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "keyboard/StockCodeLineEdit.h"

namespace WN {
namespace {
const int kAddButtonId = 0;
const int kWidth = 150;
const int kHeight = 21;
} // namespace

CQuotesAddInstrumentWidget::CQuotesAddInstrumentWidget(int id, QWidget* parent)
    : QY::CWidgetList(Qt::Horizontal, QStringLiteral("wn_img_instrument_add_bg"), 3, 24, 3, 18, parent)
    , m_pEdit(new CStockCodeLineEdit(0, id, this, false))
    , m_pAddButton(new QY::CPushButton(QStringLiteral("wn_img_instrument_btn_add"), kAddButtonId, this))
{
    setMargin(0, 0, 0, 0);
    setSpacing(0);
    m_pEdit->setEmptyHintFontKey(QStringLiteral("fnt_default_normal_fix"));
    m_pEdit->setEnableAll();
    m_pEdit->setFrame(false);
    m_pEdit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // A click focuses the edit so that the user can type a code; Tab passes
    // the strip by.
    m_pEdit->setFocusPolicy(Qt::ClickFocus);
    addStretchWidget(m_pEdit, 1, QY::AnchorCenter, false);
    addFixedWidget(m_pAddButton, QY::AnchorCenter, false);
    addFixedSpace(1);
    setFixedSize(kWidth, kHeight);
}

CQuotesAddInstrumentWidget::~CQuotesAddInstrumentWidget() = default;

void CQuotesAddInstrumentWidget::setTradeType(gqservice::EKvTraderType tradeType)
{
    // Clearing follows the switch so that a code entered for the previous trader type cannot be
    // submitted under the new one.
    m_pEdit->setTradeType(tradeType);
    m_pEdit->clearCode();
}

void CQuotesAddInstrumentWidget::setStcokCodeLineEditTextFontKey(const QString& key)
{
    m_pEdit->setTextFontKey(key);
}

void CQuotesAddInstrumentWidget::setStockCodeLineEditEmptyHintFontKey(const QString& key)
{
    m_pEdit->setEmptyHintFontKey(key);
}

void CQuotesAddInstrumentWidget::setStockCodeLineEditEmptyHintFontColor(const QString& colorKey)
{
    m_pEdit->setEmotyHintFontColor(colorKey);
}

QString CQuotesAddInstrumentWidget::getCurCode() const
{
    return m_pEdit->getStockCode();
}

void CQuotesAddInstrumentWidget::setCurCode(const QString& code)
{
    m_pEdit->setStockCode(code, false);
}

void CQuotesAddInstrumentWidget::setFixFont()
{
    m_pEdit->setFixFont();
}

void CQuotesAddInstrumentWidget::slotAddInstrument()
{
    doAddInstrument(false);
}

void CQuotesAddInstrumentWidget::doAddInstrument(bool bFromButton)
{
    // The text is whatever code the edit holds now, unchecked; b is 1 for the button and 0 for a
    // chosen code or the slot.
    deliverEvent(EventAddInstrument, -1, bFromButton ? 1 : 0, m_pEdit->getStockCode(), nullptr);
}

bool CQuotesAddInstrumentWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventButtonClicked:
        if (a == kAddButtonId)
            doAddInstrument(true);
        return true;
    case EventCodeChosen:
        // A code set by the host is consumed without an add request. Any other is stored first,
        // because doAddInstrument reads the code back from the edit.
        if (b != CStockCodeLineEdit::kCodeSetByHost) {
            m_pEdit->setStockCode(text, false);
            doAddInstrument(false);
        }
        return true;
    default:
        return QY::CWidgetList::handleEvent(id, a, b, text, data);
    }
}

} // namespace WN
