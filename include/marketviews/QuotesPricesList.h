#pragma once
// The quote panel a host order window places beside its order fields: top to
// bottom the title row (code entry, name, last price, tags, market status),
// the bid and ask ladder, an optional cancel strip ("撤买" / "撤卖" with the
// open order counts) and an optional limit-price label.
//
// Snapshots. onPriceData may be called from any thread: it only keeps the
// snapshot as the pending one (a pending one not yet applied is dropped).
// Every 100 ms the GUI thread applies the pending snapshot, if any, to the
// title and the ladder and empties the slot, so however fast snapshots come
// the panel repaints at most once a tick, with the newest. setPriceData (GUI
// thread) applies a snapshot at once and leaves it pending, so the next tick
// applies it once more. setStockCode empties the slot: a snapshot handed over
// before a code change never reaches the new code (the title and the ladder
// also refuse snapshots of another instrument).
//
// Events. The panel raises none of its own and does not handle any: the
// title's, the ladder's and the strip's events climb through it to its
// parent. The ladder's clicks deliver 1142 (price type), 1143 (price), 1144
// (volume) and 1146 (quick order); the strip delivers EventCancelOrders
// (1254) with a = 18 ("撤买") or 19 ("撤卖"), b = the count shown beside the
// button and text = the strip's code. A strip made by setShowCancelOrder(true)
// has no code until the next setStockCode.
//
// Size. getMiniSize() is the size the host lays the panel out at:
// - with the ladder, by layout: the standard and level-2 vertical layouts
//   "wn_siz_code_quotes_width" wide (at most 230), level-2 horizontal
//   "wn_siz_code_quotes_width_L2H" (at most 400), 20 px wider for trade types
//   32, 1024, 2048 and 64 before the cap; the title's height (counted even
//   while the title is hidden) plus "wn_siz_code_quotes_height",
//   "..._height_L2V" or "..._height_L2H", plus 30 for operation types 1101
//   and 1102 (two limit rows) and 16 with the strip; an unknown layout 0 x 0;
// - without the ladder: the standard width, the strip's 16 and the title's
//   height while it is visible;
// - plus the limit label's height while it exists.
// resizeLayout() fixes the panel at that size (only its height when built
// with heightOnly, so that the width follows the host's layout); the setters
// that change it call it.
//
// GUI thread only, but for onPriceData.

#include "foundation/WnExport.h"
#include "marketviews/OpParamWidgetID.h"
#include "marketviews/QuoteType.h"
#include "marketviews/QuotesTitleMode.h"
#include "marketviews/TradeOperationType.h"

#include "basewidget/WidgetList.h"
#include "quoteclient/PriceData.h"
#include "traderservice/TraderTypes.h"
#include "user/UserHelpers.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

class QTimer;

namespace QY {
class CMessageTip;
class CSimpleTextWidget;
} // namespace QY

namespace WN {

class CCancelOrderWidget;
class COpSelectCodeWidget;
class CQuotesGraphWidget;
class CQuotesTitleWidget;

class WNCONTROLS_EXPORT CQuotesPricesList : public QY::CWidgetList
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 100;

    // bHeightOnly: resizeLayout fixes only the height. bTipsAllowed: false
    // makes showTitleTip do nothing.
    CQuotesPricesList(EOpParamWidgetID id, QWidget* parent, bool bHeightOnly, bool bTipsAllowed);
    ~CQuotesPricesList() override;

    // Snapshots and code (see above).
    void onPriceData(const boost::shared_ptr<CPriceData>& snapshot);
    void setPriceData(const boost::shared_ptr<CPriceData>& snapshot);
    void setStockCode(const QString& code);
    QString getStockCode() const;
    // The title's snapshot: the last one applied of the current code.
    const boost::shared_ptr<CPriceData>& getPrice() const;
    // The open buy and sell orders; the strip shows them at the next tick.
    void setOrderNum(qint64 buys, qint64 sells);

    void setTradeType(gqservice::EKvTraderType tradeType);
    gqservice::EKvTraderType getTradeType() const { return m_eTradeType; }
    void setOperationType(gqservice::EOperationType operationType);
    void setTradeOpType(ETradeOperationType tradeOpType);
    void setQuoteGraphType(EQuoteType quoteType);
    EQuoteType getQuoteGraphType() const;
    void setQuotesTitleMode(EQuotesTitleMode mode);
    void setUiStyle(ETradeUi uiStyle);
    void setCurrency(const QString& currency);
    void setCanUseQuickOrder(bool bCan);
    // True only while the ladder delivers its quick-order event (1146).
    bool isQuickOrder() const;
    void setTranslateMainCode(bool bTranslate);
    void setDrawTop(bool bDrawTop);
    void setCustomStatusText(const QString& text);
    void setCustomStatusTextEnable(bool bEnable);
    void setCodeFixFont(bool bFixFont);
    // The title's code entry; null once a title mode removed it.
    COpSelectCodeWidget* getSelectCodeWidget() const;
    // With a code entry: shows and focuses it and types the text into it.
    void inputStockCodeChar(const QString& text);
    // Gives the code entry the focus, only when the shortcut-order switch
    // {"mdl_order", "mdl_order_shortcut"} is on, the title has an instrument
    // and is visible, and the user's role is not 200.
    void setQuotesFocus();
    void setUiEnabled(bool bTitleEnabled, bool bLadderEnabled);
    void setTitleVisible(bool bVisible);
    void setGraphVisible(bool bVisible);

    // The cancel strip under the ladder: made on the first show, discarded
    // on a hide (a later show makes a new one, showing 0 and 0).
    void setShowCancelOrder(bool bShow);
    bool showCanCancelOrder() const { return m_bShowCancelOrder; }
    // The limit-price label at the bottom, 24 px high.
    void setShowLimitPrice(bool bShow);
    bool isShowLimitPrice() const { return m_pLimitLabel != nullptr; }
    // Nothing without the label.
    void setLimitPrice(const QString& text);
    QString getLimitPrice() const;

    // A tip under the title for ms milliseconds, when tips are allowed.
    void showTitleTip(const QString& text, int ms);

    QSize getMiniSize() const;
    void resizeLayout();
    // The mini height less the label's while the label is shown empty.
    int getLayoutHeight() const;
    // The mini height less the label's.
    int getQuotesHeight() const;

    void scaleChanged() override { resizeLayout(); }

protected slots:
    void slotTimeout();

private:
    CQuotesTitleWidget* m_pTitle;
    CQuotesGraphWidget* m_pLadder;
    CCancelOrderWidget* m_pCancelStrip = nullptr;
    QY::CSimpleTextWidget* m_pLimitLabel = nullptr;
    QY::CMessageTip* m_pTitleTip = nullptr;
    bool m_bHeightOnly;
    bool m_bTipsAllowed;
    bool m_bShowCancelOrder = false;
    bool m_bTitleVisible = true;
    bool m_bGraphVisible = true;
    gqservice::EKvTraderType m_eTradeType = gqservice::KvTraderStock;
    gqservice::EOperationType m_eOperationType = gqservice::KvOpBuy;
    QTimer* m_pTimer;
    mutable boost::recursive_mutex m_mutex;
    boost::shared_ptr<CPriceData> m_pPending; // under m_mutex
    qint64 m_iOpenBuys = 0;
    qint64 m_iOpenSells = 0;
};

} // namespace WN
