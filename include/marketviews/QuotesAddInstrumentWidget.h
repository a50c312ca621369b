#pragma once
// A 150 x 21 strip with which the user adds an instrument to a host's list
// (a watch list beside the quotes): a frameless code edit that offers every
// instrument, with a small add button behind it, on a background image.
//
// Event to the parent, raised when the user picks a code in the edit or
// presses the add button:
//   EventAddInstrument (1038)  a = -1, b = 1 from the add button, 0 from a
//                              pick, text = the edit's code (empty when none
//                              was taken yet)
// A pick that the host made (EventCodeChosen with b 104) raises nothing.
// The button's and the edit's own events stay inside.

#include "foundation/WnExport.h"

#include "basewidget/WidgetList.h"
#include "traderservice/TraderTypes.h"

#include <QString>

namespace QY {
class CPushButton;
}

namespace WN {

class CStockCodeLineEdit;

class WNCONTROLS_EXPORT CQuotesAddInstrumentWidget : public QY::CWidgetList
{
    Q_OBJECT
public:
    // id: the code edit's id.
    explicit CQuotesAddInstrumentWidget(int id, QWidget* parent = nullptr);
    ~CQuotesAddInstrumentWidget() override;

    // Sets the edit's trade type and clears its code.
    void setTradeType(gqservice::EKvTraderType tradeType);
    void setStcokCodeLineEditTextFontKey(const QString& key);
    void setStockCodeLineEditEmptyHintFontKey(const QString& key);
    void setStockCodeLineEditEmptyHintFontColor(const QString& colorKey);
    QString getCurCode() const;
    // Shows a known code in the edit (nothing for another), raising nothing.
    void setCurCode(const QString& code);
    CStockCodeLineEdit* getStockCodeLineEdit() const { return m_pEdit; }

    void setFixFont() override;
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected slots:
    void slotAddInstrument();

protected:
    void doAddInstrument(bool bFromButton);

private:
    CStockCodeLineEdit* m_pEdit;
    QY::CPushButton* m_pAddButton;
};

} // namespace WN
