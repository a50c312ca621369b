#pragma once
// An instrument-code column of a framework table: a press on a row's cell
// opens the cell's line edit, and the code keyboard's pop-up follows what is
// typed there. A pick in the pop-up shows the code in the editor and is
// reported as sigSelectChanged(row key, code). A press on the row "-1" is
// ignored.
//
// The keyboard operator and the pop-up are the delegate's own (made without
// a Qt parent) and are released with it.

#include "foundation/WnExport.h"

#include "basewidget/BaseTableColumnLineeditDelegate.h"
#include "traderservice/TraderTypes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace WN {

class CSmartKeyboardOperator;
class CStockCodeSmartKeyboardWidget;

class WNCONTROLS_EXPORT CBaseTableColumnStockCodeEditDelegate : public QObject,
                                                               public QY::CBaseTableColumnLineeditDelegate
{
    Q_OBJECT
public:
    CBaseTableColumnStockCodeEditDelegate(int column, gqservice::EKvTraderType tradeType, QY::CEventDeliverer* owner);
    ~CBaseTableColumnStockCodeEditDelegate() override;

    void setTradeType(gqservice::EKvTraderType tradeType);
    void hideSmartKeyBoradWidget();
    QY::CLineEdit* getLineEdit();

    CSmartKeyboardOperator* keyboardOperator() const { return m_pOperator.get(); }
    CStockCodeSmartKeyboardWidget* smartKeyboardWidget() const { return m_pKeyboard.get(); }
    // The texts of the last pick: the instrument's name and its code.
    const QString& firstText() const { return m_strFirst; }
    const QString& secondText() const { return m_strSecond; }
    const std::string& pressedKey() const { return m_strPressedKey; }

    void handleMouseMove(const std::string& key, QRect cell, QMouseEvent* event, int row) override;
    void handlePress(const std::string& key, QRect cell, QMouseEvent* event, int row) override;

signals:
    void sigSelectChanged(const std::string& rowKey, const QString& text);

protected slots:
    void slotChangeText(const QString& first, const QString& second);
    void slotTextChanged(const QString& text);

private:
    QString m_strFirst;
    QString m_strSecond;
    // The pop-up goes after the operator that drives it.
    std::unique_ptr<CStockCodeSmartKeyboardWidget> m_pKeyboard;
    std::unique_ptr<CSmartKeyboardOperator> m_pOperator;
    std::string m_strPressedKey;
};

} // namespace WN
