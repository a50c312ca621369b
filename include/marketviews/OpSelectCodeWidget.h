#pragma once
// The instrument-code field of the order and quote panels: one row holding a
// code edit of the keyboard library and, for the panels that have one, the
// order-direction button (COpTypeButton) behind it.
//
// The code. The edit's trade type (futures until the host sets one) decides
// which codes the edit offers and takes. setStockCode(code) also tests the
// code against the kind of instrument that the trade type trades:
//   1 stock, 8 margin        a stock        32 stock options  an option or a stock
//   2 futures                a future       256 NEEQ          a NEEQ stock
//   16 precious metals       gold           4096 ETF          an ETF
//   1024 futures options     a future option
//   64 global                an overseas future
//   32768 interbank          an interbank bond
//   128 Hong Kong connect    a Shanghai- or a Shenzhen-connect stock
//   0x3FF3FFFF (every business)  any known code
// (any other trade type: no test). A code that fails the test empties the
// current code; then, in every case, the code becomes current only if the
// edit takes it. So a wrong code the edit refuses leaves no code, and a right
// one it refuses leaves the previous code. setStockCode(code, ignored) skips
// the test. A code the user picks in the edit is taken as it is.
//
// Events to the parent:
//   EventCodeChanged (1098)       a = widget id, b 0, text = the code the user picked
//   EventDirectionChanged (1099)  a = widget id, b 1 long / buy, 0 short / sell, after
//                                 a click turned the direction (none while the
//                                 operation lock is set: the click is swallowed)
//   EventFocusNavigate (237)      a = widget id, b 1 forward, 0 back (Tab and
//                                 Shift+Tab in the edit), data = this entry
// The direction button's own click (5, a = 0) stays inside; without a button
// a 5 climbs on like any other event.
//
// Without a direction button the direction calls do nothing, isLong() is
// true and isTwoKeyMode() false. isOpen() is always true.

#include "foundation/WnExport.h"
#include "marketviews/OpParamWidgetID.h"

#include "basewidget/WidgetList.h"
#include "exchangeclient/InstrumentDetail.h"
#include "keyboard/IKeyboardManager.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace WN {

class COpTypeButton;
class CStockCodeLineEdit;

class WNCONTROLS_EXPORT COpSelectCodeWidget : public QY::CWidgetList
{
public:
    COpSelectCodeWidget(EOpParamWidgetID id, QWidget* parent = nullptr);
    ~COpSelectCodeWidget() override;

    EOpParamWidgetID widgetId() const { return m_eWidgetId; }

    void setTradeType(gqservice::EKvTraderType tradeType);
    gqservice::EKvTraderType getTradeType() const;
    // With the kind test (see above).
    void setStockCode(const QString& code);
    // Without the kind test; the second argument is not used.
    void setStockCode(const QString& code, const QString& unused);
    QString getStockCode() const { return m_strStockCode; }
    void clearCode();

    // Enables or disables the edit.
    void setOpEnabled(bool bEnabled);
    // The edit's filters and looks (CStockCodeLineEdit).
    void setEnableAll();
    void setWhiteList(const QMap<QString, QSet<QString>>& list, bool bOn);
    void setBlackList(const QMap<QString, QSet<QString>>& list, bool bOn);
    void setStockCodeLineEditFlag(EFilterFlag flag);
    void setTextFontKey(const QString& key);
    void setBorderWidth(int width);
    bool testFilterInstrument(const boost::shared_ptr<gqservice::CInstrumentDetail>& detail) const;
    CStockCodeLineEdit* getStockCodeLineEdit() const { return m_pEdit; }
    void setEmptyHintText(const QString& text);
    // Focuses the edit and types text into it, as the user would.
    void inputStockCodeChar(const QString& text);

    // The direction button, or null for a panel without one.
    COpTypeButton* getOpTypeButton() const { return m_pButton; }
    // Disables (true) or enables the direction button.
    void setLocked(bool bLocked);
    // While set, a click on the direction button changes nothing.
    void setOpLocked(bool bLocked) { m_bOpLocked = bLocked; }
    bool isOpLocked() const { return m_bOpLocked; }
    void setDirection(bool bLong);
    bool isLong() const;
    void setExtraDirection(bool bOpen);
    // Long-short panels only (see EOpParamWidgetID).
    void setTwoKeyMode(bool bTwoKeyMode);
    bool isTwoKeyMode() const;
    bool isOpen() const { return true; }

    void setFixFont() override;
    void scaleChanged() override;
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void createUi();
    // The focus goes on to the edit.
    void focusInEvent(QFocusEvent* event) override;

private:
    // Whether code is of the kind that the edit's trade type trades.
    bool passesKindTest(const QString& code) const;

    EOpParamWidgetID m_eWidgetId;
    QString m_strStockCode;
    bool m_bOpLocked = false;
    CStockCodeLineEdit* m_pEdit = nullptr;
    COpTypeButton* m_pButton = nullptr;
};

} // namespace WN
