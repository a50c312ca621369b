#pragma once
// The code entry of the keyboard library: a line edit with its own code
// pop-up. Typing filters the exchange client's instruments (by code prefix
// and by name) for the edit's trader type; picking one in the pop-up (arrow
// keys and Enter, or a click), or pressing Enter on a known code, makes it
// the edit's code and shows it.
//
// Events to the parent: EventCodeChosen (1097, a = id, text = the code) with
// b 0 for the user's pick and b 104 for a code set with setStockCode(code,
// true), which a host is to ignore; with the Tab key ignored, Tab and
// Shift+Tab deliver EventFocusNavigate (237, a = id, b 1 forward, 0 back)
// instead of moving the focus. It never delivers BaseEventButtonClicked (5):
// a code entry takes 5 with a = 0 from its direction button.

#include "basewidget/LineEdit.h"
#include "exchangeclient/InstrumentDetail.h"
#include "keyboard/IKeyboardManager.h"
#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace WN {

class CSmartKeyboardOperator;
class CStockCodeSmartKeyboardWidget;

class WNPLATFORM_EXPORT CStockCodeLineEdit : public QY::CLineEdit
{
    Q_OBJECT
public:
    // b of the EventCodeChosen that a host ignores.
    static const int kCodeSetByHost = 104;

    // style: kept for the host (0 the ordinary entry); bEnableAll: every
    // instrument from the start (setEnableAll).
    CStockCodeLineEdit(int style, int id, QWidget* parent = nullptr, bool bEnableAll = false);
    ~CStockCodeLineEdit() override;

    int style() const { return m_iStyle; }
    // The edit that takes the typing: this one.
    CStockCodeLineEdit* getLineEdit() { return this; }

    void setTradeType(gqservice::EKvTraderType tradeType);
    gqservice::EKvTraderType getTradeType() const { return m_eTradeType; }
    // The instruments offered and accepted: every one, whatever the trader type.
    void setEnableAll();
    // EFilterFlag of the pop-up (FilterByTradeType unless set).
    void setFlag(EFilterFlag flag);
    // Lists by market: a market mapped to no codes names all its codes. While
    // the white list is on, only what it names is accepted; while the black
    // list is on, nothing it names is.
    void setWhiteList(const QMap<QString, QSet<QString>>& list, bool bOn);
    void setBlackList(const QMap<QString, QSet<QString>>& list, bool bOn);
    // Whether the instrument may be the edit's code (false for none).
    bool testFilterInstrument(const boost::shared_ptr<gqservice::CInstrumentDetail>& detail) const;

    // Takes a known code that passes the filter: shows it and, with bNotify,
    // delivers EventCodeChosen with b 104. False (nothing changed) otherwise.
    bool setStockCode(const QString& code, bool bNotify);
    // The last code taken ("" none); the text may have been edited since.
    QString getStockCode() const { return m_strStockCode; }
    void clearCode();
    // Types text at the cursor as the user would (the pop-up follows).
    void inputStockCodeChar(const QString& text);

    void setIgnoreTabKey(bool bIgnore) { m_bIgnoreTab = bIgnore; }
    bool ignoreTabKey() const { return m_bIgnoreTab; }
    // Kept for the host: main-contract codes are not translated here.
    void setTranslateMainCode(bool bTranslate) { m_bTranslateMainCode = bTranslate; }
    bool translateMainCode() const { return m_bTranslateMainCode; }

    // Looks: the text font of a resource key (re-read on theme and scale
    // changes), the empty-field hint's colour key, the frame (0: none).
    void setTextFontKey(const QString& key);
    void setEmotyHintFontColor(const QString& colorKey);
    void setBorderWidth(int width);
    int borderWidth() const { return m_iBorderWidth; }

    CStockCodeSmartKeyboardWidget* smartKeyboardWidget() const { return m_pPopup; }
    CSmartKeyboardOperator* keyboardOperator() const { return m_pOperator; }

    void setFixFont() override;
    void themeChanged() override;
    void scaleChanged() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void slotChangeText(const QString& first, const QString& second);
    void slotTextEdited();
    static bool listNames(const QMap<QString, QSet<QString>>& list, const gqservice::CInstrumentDetail& detail);
    void applyTextFont();

    int m_iStyle;
    gqservice::EKvTraderType m_eTradeType = gqservice::KvTraderStock;
    bool m_bEnableAll = false;
    EFilterFlag m_eFlag = FilterByTradeType;
    QMap<QString, QSet<QString>> m_mapWhiteList;
    bool m_bWhiteListOn = false;
    QMap<QString, QSet<QString>> m_mapBlackList;
    bool m_bBlackListOn = false;
    QString m_strStockCode;
    bool m_bIgnoreTab = false;
    bool m_bTranslateMainCode = false;
    QString m_strTextFontKey;
    int m_iBorderWidth = 1;
    CStockCodeSmartKeyboardWidget* m_pPopup;
    CSmartKeyboardOperator* m_pOperator;
};

} // namespace WN
