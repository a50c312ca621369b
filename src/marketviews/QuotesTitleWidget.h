#pragma once
// The 45-pixel title row on top of the quote panel. Internal: the quote panel
// creates it and forwards its own setters to it, on the GUI thread.
//
// Children. In the default mode the row holds the code label "证券代码"
// ("合约" from the first futures or options trade type on, never set back),
// the code entry (COpSelectCodeWidget, with the title's widget id) and a
// hidden T-board button at the bottom-right corner, shown for trade types
// 1024, 2 and 32 while the PB-broker switch {"mdl_auth",
// "mdl_auth_pb_broker"} is off. Any setQuotesTitleMode, 0 included, deletes
// the three for good; the mode then only chooses the paint.
//
// Instrument and snapshot. setStockCode(code) looks the code up in the
// exchange client (an unknown code leaves no instrument and the tick 0.01)
// and drops the snapshot of the previous code, so that the new name never
// shows the old price. setPriceData(snapshot) takes a snapshot only when its
// key (market|code) is the instrument's, as the ladder does; a Hong Kong
// snapshot with a last price also sets the tick to the data centre's tick at
// that price.
//
// Status. getExchangeStatus() is the custom text while it is on, else the
// stock-market snapshot's status text (marketStatusText), else the exchange
// client's status of the instrument's product (product "1171" for a
// pledge-style repurchase, "" for other stock-market codes), read at every
// paint. The exchange client's status notification arrives on its own
// thread: it is compared with the key the GUI thread published at the last
// setStockCode, and a match repaints through the queued sigExchangeStatus().
//
// Events to the parent:
//   EventCodeChanged (1098)  a = widget id, b 0, text = the contract picked
//                            in the T-board dialog
// The T-board button's click (5, a = 0) opens the dialog; every 5 stays
// inside. The code entry's own events climb through the title.

#include "foundation/WnExport.h"
#include "marketviews/OpParamWidgetID.h"
#include "marketviews/QuotesTitleMode.h"

#include "basewidget/BaseWidget.h"
#include "exchangeclient/InstrumentDetail.h"
#include "quoteclient/PriceData.h"
#include "utils/Signals2.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace QY {
class CPushButton;
class CSimpleTextWidget;
} // namespace QY

namespace WN {

class COpSelectCodeWidget;
class CQuotesTitlePainter;
class CTBoardManagerDialog;

// The STAR growth-tier switch {2, "mdl_auth_kcb_growing"} is read once for
// the process; a test that changes it has it read again with this.
WNCONTROLS_AUTOTEST_EXPORT void rereadQuotesTitleGrowthSwitch();

class WNCONTROLS_AUTOTEST_EXPORT CQuotesTitleWidget : public QY::CBaseWidget
{
    Q_OBJECT

public:
    // An image key and its tip.
    using Tag = QPair<QString, QString>;

    static constexpr int kHeight = 45;
    // The T-board button's id.
    static constexpr int kTBoardButtonId = 0;

    CQuotesTitleWidget(EOpParamWidgetID id, QWidget* parent = nullptr);
    ~CQuotesTitleWidget() override;

    void setStockCode(const QString& code);
    // The code entry's code, or the code last set once the entry is gone.
    QString getStockCode() const;
    void setPriceData(const boost::shared_ptr<CPriceData>& snapshot);
    const boost::shared_ptr<CPriceData>& getPrice() const { return m_pSnapshot; }
    void setTradeType(int tradeType);
    int getTradeType() const { return m_iTradeType; }
    // The host's trade operation kind, kept for it.
    void setTradeOpType(int tradeOpType) { m_iTradeOpType = tradeOpType; }
    int getTradeOpType() const { return m_iTradeOpType; }
    void setQuotesTitleMode(EQuotesTitleMode mode);
    int getQuotesTitleMode() const { return m_iTitleMode; }
    void setDrawTop(bool bDrawTop);
    void setCustomStatusText(const QString& text);
    void setCustomStatusTextEnable(bool bEnable);
    void setCodeFixFont(bool bFixFont);
    void setUiStyle(int uiStyle);
    double getPriceTick() const { return m_dPriceTick; }
    const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument() const { return m_pInstrument; }
    bool hasNoInstrument() const { return !m_pInstrument; }

    // The code entry, or null once a title mode removed it.
    COpSelectCodeWidget* getSelectCodeWidget() const;
    QY::CPushButton* tBoardButton() const;
    // With a code entry: shows and focuses it and types the text into it.
    void inputStockCodeChar(const QString& text);
    // With a code entry: shows and focuses it.
    void setQuotesFocus();

    QString getExchangeStatus() const;
    // The row height the panel lays out: the name's height in
    // "fnt_quote_stockname" + 10 + the code's in "fnt_default_normal" ("0"
    // for both without an instrument), at least kHeight.
    int titleHeight() const;
    // The instrument's tags in painting order; empty without an instrument.
    QList<Tag> securityTags() const;
    // Where each tag of the last paint stands, by its tip (a later tag with
    // the same tip replaces an earlier one).
    const QMap<QString, QRect>& tagTips() const { return m_mapTagTips; }

    void layoutChildren(const QSize& size);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void themeChanged() override { update(); }
    void scaleChanged() override { update(); }

signals:
    void sigExchangeStatus();

public slots:
    void slotExchangeStatus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CQuotesTitlePainter;
    struct STStatusWatch;

    void openTBoardDialog();
    // The key of the instrument's status notification, for the handler on
    // the exchange client's thread.
    void publishStatusKey();
    void onExchangeStatus(const std::string& key);

    boost::shared_ptr<gqservice::CInstrumentDetail> m_pInstrument;
    QString m_strCode;
    int m_iTradeType = 0;
    int m_iTradeOpType = 0;
    boost::shared_ptr<CPriceData> m_pSnapshot;
    COpSelectCodeWidget* m_pCodeEntry = nullptr;
    QY::CSimpleTextWidget* m_pCodeLabel = nullptr;
    QY::CPushButton* m_pTBoardButton = nullptr;
    // Made on the first click of the T-board button; dies with the title.
    QPointer<CTBoardManagerDialog> m_pTBoardDialog;
    bool m_bDrawTop = false;
    int m_iTitleMode = QuotesTitleModeDefault;
    bool m_bCustomStatus = false;
    QString m_strCustomStatus;
    bool m_bFixFont = true;
    QMap<QString, QRect> m_mapTagTips;
    int m_iUiStyle = 0;
    double m_dPriceTick = 0.01;
    EOpParamWidgetID m_eWidgetId;

    // Shared with the status handler, which may outlive the title by one call.
    std::shared_ptr<STStatusWatch> m_pStatusWatch;
    boost::signals2::connection m_statusConnection;
};

} // namespace WN
