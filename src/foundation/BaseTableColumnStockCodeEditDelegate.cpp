/*
 * Edits stock codes in a table column with the help of a pop-up keyboard. The constructor ties the
 * column's line edit, the keyboard widget and an operator together. Presses and text changes make
 * the operator test the keyboard widget; a choice comes back through slotChangeText, which fills
 * the edit and emits sigSelectChanged.
 */
#include "foundation/BaseTableColumnStockCodeEditDelegate.h"

#include "basewidget/LineEdit.h"
#include "keyboard/SmartKeyboardManager.h"
#include "keyboard/SmartKeyboardOperator.h"
#include "keyboard/StockCodeSmartKeyboardWidget.h"
#include "utils/Singleton.h"

namespace WN {

CBaseTableColumnStockCodeEditDelegate::CBaseTableColumnStockCodeEditDelegate(int column,
                                                                             gqservice::EKvTraderType tradeType,
                                                                             QY::CEventDeliverer* owner)
    : QObject(nullptr)
    , QY::CBaseTableColumnLineeditDelegate(column, owner)
{
    connect(getLineEdit(), &QLineEdit::textChanged, this, &CBaseTableColumnStockCodeEditDelegate::slotTextChanged);
    // Created without a parent, so the unique_ptr is the sole owner and the operator only borrows
    // the pointer.
    m_pKeyboard = std::make_unique<CStockCodeSmartKeyboardWidget>(
        static_cast<IKeyboardManager*>(utils::CSingletonT<CSmartKeyboardManager>::instance()), FilterByTradeType,
        nullptr);
    m_pOperator = std::make_unique<CSmartKeyboardOperator>();
    m_pKeyboard->setTradeType(tradeType);
    m_pOperator->setLineEdit(getLineEdit());
    m_pOperator->setSmartKeyboardWidget(m_pKeyboard.get());
    m_pOperator->setPushSelectionOnTextEdit(true);
    connect(m_pOperator.get(), &CSmartKeyboardOperator::sigChangeText, this,
            &CBaseTableColumnStockCodeEditDelegate::slotChangeText);
}

CBaseTableColumnStockCodeEditDelegate::~CBaseTableColumnStockCodeEditDelegate() = default;

void CBaseTableColumnStockCodeEditDelegate::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_pKeyboard->setTradeType(tradeType);
}

void CBaseTableColumnStockCodeEditDelegate::hideSmartKeyBoradWidget()
{
    m_pOperator->hideSmartKeyboardWidget();
}

QY::CLineEdit* CBaseTableColumnStockCodeEditDelegate::getLineEdit()
{
    return QY::CBaseTableColumnLineeditDelegate::getLineEdit();
}

// Deliberately empty: it keeps the base class's mouse move handling from running.
void CBaseTableColumnStockCodeEditDelegate::handleMouseMove(const std::string&, QRect, QMouseEvent*, int) {}

void CBaseTableColumnStockCodeEditDelegate::handlePress(const std::string& key, QRect cell, QMouseEvent* event,
                                                        int row)
{
    // For this key neither the base nor the keyboard is involved, and the previously pressed key
    // stays.
    if (key == "-1")
        return;
    QY::CBaseTableColumnLineeditDelegate::handlePress(key, cell, event, row);
    // Remembered because sigChangeText does not say which row it belongs to.
    m_strPressedKey = key;
    m_pOperator->testSmartKeyboardWidget();
}

void CBaseTableColumnStockCodeEditDelegate::slotTextChanged(const QString&)
{
    m_pOperator->testSmartKeyboardWidget();
}

void CBaseTableColumnStockCodeEditDelegate::slotChangeText(const QString& first, const QString& second)
{
    m_strFirst = first;
    m_strSecond = second;
    // A differing text fires textChanged, so slotTextChanged runs before the signal below is
    // emitted.
    if (QY::CLineEdit* edit = getLineEdit())
        edit->setText(second);
    emit sigSelectChanged(m_strPressedKey, second);
}

} // namespace WN
