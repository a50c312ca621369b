#pragma once
// The bid and ask ladder in the middle of the quote panel: the last price,
// its change, the limit prices and up to ten price levels a side. Internal:
// only the quote panel creates and drives it, on the GUI thread.
//
// The instrument. setStockCode(code) looks the code up in the exchange
// client. With an instrument the ladder takes the trader service's tick for
// it (the overseas instruments of trade type 64 take the instrument's own
// priceTick unless the widget id is 59) and its key market|code; without one
// the tick is 0.01, the key is empty and every snapshot is refused. A new
// code drops the rows and the five prices (they read the largest double, no
// value, until the next snapshot).
//
// Rows. setPriceData(snapshot) ignores an empty snapshot and one whose key is
// not the instrument's. Otherwise it keeps the snapshot, copies its prices
// and rebuilds bidRows and askRows, level 1 first:
// - futures (trade type 2, a futures market, or trade type 1024): level 1 of
//   the snapshot, followed by the earlier rows still on its side of the book
//   (bids below the new best bid, asks above the new best ask), at most 5;
//   a side without a best price keeps no earlier row;
// - otherwise 5 levels a side (standard layout) or 10 (level-2 layouts) from
//   the snapshot, volumes in lots of 100 for Hong Kong connect when the user
//   asks for it; for Hong Kong connect trade types (128, 16384) a book
//   without levels 2 outside the call auctions (status 12, 18, 19) gets the
//   exchange's price steps as levels 2 to 5 (volume 2147483647, shown "-"),
//   stepping from a side's level-1 price and stopping before a price <= 0.
// When the last price lies within a tenth of a tick of a limit price, that
// side collapses to its level 1 (or nothing when level 1 has no volume).
// setQuoteGraphType applies the kept snapshot again for the new level count.
//
// Painting. Each paint draws one of four layouts (layout(), drawn by
// CQuotesGraphPainter). Colours are looked up on every paint; the three fonts
// are fetched once, at construction, and kept.
//
// Cells. Every paint first empties the three cell lists, then records the
// clickable cells it draws, in drawing order. The volume cells are all ask
// levels (level 1 first), then all bid levels: one per level, "-" levels
// included, so a cell's index tells its side and level (the first
// askRows().size() cells are asks). Before the first snapshot, and before the
// first paint, no cell is recorded.
//
// Clicks. A left release over a cell of the last paint tells the host's
// order ticket what to fill, through the events of the parent chain (a is 0,
// data null):
// - a volume: EventQuoteVolumeClicked (1144) with the volume as text, 4
//   decimals (a coin's own decimals when it has more), truncated to a whole
//   number unless the instrument is a coin. In cumulative mode (the user's
//   ladder quick order on and setCanUseQuickOrder(true)) the volume is the
//   sum of the clicked side's levels 1 to the clicked one, times the user's
//   cumulative ratio, and EventQuotePriceClicked (1143) with the level's price
//   follows; after a double click EventQuoteQuickOrder (1146) follows that,
//   and isQuickOrder() is true only while it is delivered. A "-" volume (no
//   value) fills nothing and a cumulative sum leaves such levels out;
// - a price: 1143 with the price (10 decimals for the Vesk edition, else 4);
// - a level label: EventQuotePriceTypeClicked (1142) with b = its code, when
//   quoteLevelLimit allows the code.
// Volume and price clicks write an information line to the log.
//
// Hover. The pointing hand over the cells that answer a click, the arrow
// elsewhere; in cumulative mode a volume shows an HTML tip. The wheel over a
// volume, in cumulative mode with the user's volume mode 0, moves the
// cumulative ratio by 10 % a notch (1 % with Ctrl alone) within 1 % to 100 %
// and writes it to the user configuration.

#include "foundation/WnExport.h"
#include "marketviews/OpParamWidgetID.h"
#include "marketviews/QuoteData.h"
#include "marketviews/QuoteType.h"

#include "basewidget/BaseWidget.h"
#include "exchangeclient/InstrumentDetail.h"
#include "quoteclient/PriceData.h"
#include "user/UserHelpers.h"

#include <QRect>
#include <QString>
#include <QVector>

#include <boost/shared_ptr.hpp>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace WN {

class CQuotesGraphTexts;

// The price-type code of a level (1 to 10) as the host's order ticket knows
// it: sells 4, 3, 2, 1, 0, 30 ... 34, buys 6 ... 10, 35 ... 39; -1 for
// another level. The last price is kLastPriceTypeCode.
constexpr int kLastPriceTypeCode = 5;
WNCONTROLS_AUTOTEST_EXPORT int sellPriceTypeCode(int level);
WNCONTROLS_AUTOTEST_EXPORT int buyPriceTypeCode(int level);

class WNCONTROLS_AUTOTEST_EXPORT CQuotesGraphWidget : public QY::CBaseWidget
{
public:
    // The frame around the ladder.
    enum EFrameStyle : int {
        FrameFull = 0,
        // No bottom edge: the panel's cancel strip continues the frame.
        FrameOpenBottom = 4,
    };

    // What a paint draws: 32nds for an instrument quoted so, else the
    // standard layout for trade types other than 1 and 8, else the layout of
    // the quote type; LayoutNone (an unknown quote type) paints nothing.
    enum ELayout : int { LayoutNone, LayoutStandard, LayoutLevel2Vertical, LayoutLevel2Horizontal, Layout32nds };

    struct STPriceCell {
        QRect rect;
        double price;
    };
    struct STPriceTypeCell {
        QRect rect;
        int priceTypeCode;
    };
    struct STVolumeCell {
        QRect rect;
        double volume; // the level's volume as a value (coin units, amounts)
        double price;
        int priceTypeCode;
        bool bNoVolume; // shown "-": the level holds no volume
    };

    explicit CQuotesGraphWidget(EOpParamWidgetID id, QWidget* parent = nullptr);
    ~CQuotesGraphWidget() override;

    void setStockCode(const QString& code);
    void setPriceData(const boost::shared_ptr<CPriceData>& snapshot);
    void setTradeType(int tradeType);
    void setOperationType(int operationType);
    void setQuoteGraphType(EQuoteType quoteType);
    EQuoteType getQuoteGraphType() const { return m_eQuoteType; }
    void setCanUseQuickOrder(bool bCan) { m_bCanUseQuickOrder = bCan; }
    // True only while the quick-order event is being delivered.
    bool isQuickOrder() const { return m_bQuickOrderFired; }
    void setUiStyle(ETradeUi uiStyle);
    // The currency the panel trades in; a digital coin's volumes are shown as
    // amounts when it is the coin's quote unit (compared case-sensitively).
    void setCurrency(const QString& currency);
    // FrameFull or FrameOpenBottom; any other value draws no frame.
    void setFrameStyle(int frameStyle);

    // Whether a level label with this price-type code answers a click: in
    // the lite mode of the trade type (WN::isTradeTypeSurpportLiteModel) only
    // the labels of the levels the quote server delivers (quoteLevel) and the
    // last price; levels 6 to 10 and codes outside -1..10 always.
    bool quoteLevelLimit(int code) const;

    ELayout layout() const;
    const QString& stockCode() const { return m_strCode; }
    const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument() const { return m_pInstrument; }
    const std::string& instrumentKey() const { return m_strInstrumentKey; }
    double ladderTick() const { return m_dLadderTick; }
    int tradeType() const { return m_iTradeType; }
    bool isOuterUSStock() const { return m_bOuterUSStock; }
    bool isOuterHKStock() const { return m_bOuterHKStock; }
    int coinDecimals() const { return m_iCoinDecimals; }
    bool currencyMatchesUnit() const { return m_bCurrencyMatchesUnit; }
    const boost::shared_ptr<CPriceData>& snapshot() const { return m_pSnapshot; }
    double lastPrice() const { return m_dLastPrice; }
    double priceChange() const { return m_dPriceChange; }
    double referencePrice() const { return m_dReferencePrice; }
    double upLimitPrice() const { return m_dUpLimitPrice; }
    double downLimitPrice() const { return m_dDownLimitPrice; }
    const QVector<CQuoteData>& bidRows() const { return m_lstBidRows; }
    const QVector<CQuoteData>& askRows() const { return m_lstAskRows; }

    // A price as the ladder prints it, with the tick of its market: Hong
    // Kong connect the data centre's tick at that price (0.01 with
    // bFixedCentTick), overseas US stocks 0.0001 below one unit and 0.01
    // from it, overseas Hong Kong stocks the data centre's tick, anything
    // else the ladder's tick. No value: "-" with bEmptyIfNone, else "非法值".
    QString priceText(double price, bool bFixedCentTick, bool bEmptyIfNone) const;

    // The cells of the last paint.
    const std::vector<STPriceCell>& priceCells() const { return m_lstPriceCells; }
    const std::vector<STPriceTypeCell>& priceTypeCells() const { return m_lstPriceTypeCells; }
    const std::vector<STVolumeCell>& volumeCells() const { return m_lstVolumeCells; }

    // Colours are read on every paint and the fonts stay as fetched.
    void themeChanged() override {}

protected:
    // Presses are swallowed: the ladder acts on releases.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CQuotesGraphPainter;

    // Hong Kong connect: trade type 128 or 16384, or an HG or SG instrument.
    bool isHkConnect() const;
    // Trade type 2 or an instrument of a futures market.
    bool isFutures() const;
    // 100 for Hong Kong connect when the user counts its volumes in lots.
    int volumeDivisor() const;
    // A layout covers the whole widget, so Qt need not paint what lies below.
    void layoutMayHaveChanged();
    void buildRows(const CPriceData& snapshot);
    void fillHkPriceSteps(const CPriceData& snapshot);
    void buildFuturesDepth(const CPriceData& snapshot);
    void collapseAtLimits(const CPriceData& snapshot);

    // Ladder quick order on for the user and allowed by the panel: volumes
    // fill cumulative sums, double clicks order, volumes show tips.
    bool isCumulative() const;
    // The first volume cell under a point that holds a volume; null if none.
    const STVolumeCell* volumeCellAt(const QPoint& pos, bool bWithVolumeOnly) const;
    // A volume as the order ticket takes it.
    QString fillVolumeText(double volume) const;
    // Steps 1 to 3 of a release over a volume cell; false when the release
    // ends there (a quick order was asked for, or the ladder went away).
    bool releaseOnVolume(const QPoint& pos);
    void logClick(const char* message, const QString& value) const;
    void updateHover(const QPoint& pos);
    void showHoverTip(int priceTypeCode, int rowTop);
    void setCursorShape(Qt::CursorShape shape);

    EOpParamWidgetID m_eWidgetId;
    int m_iTradeType = 1;
    int m_iOperationType = 18;
    EQuoteType m_eQuoteType = QuoteTypeStandard;
    QString m_strCode;
    boost::shared_ptr<gqservice::CInstrumentDetail> m_pInstrument;
    std::string m_strInstrumentKey;
    double m_dLadderTick = 0.01;
    bool m_bOuterUSStock = false;
    bool m_bOuterHKStock = false;
    int m_iCoinDecimals = 0;
    double m_dCoinUnit = 0.0;
    QString m_strQuoteUnit;
    QString m_strCurrency;
    bool m_bCurrencyMatchesUnit = false;
    boost::shared_ptr<CPriceData> m_pSnapshot;
    double m_dLastPrice = DBL_MAX;
    double m_dPriceChange = DBL_MAX;
    double m_dReferencePrice = DBL_MAX;
    double m_dUpLimitPrice = DBL_MAX;
    double m_dDownLimitPrice = DBL_MAX;
    QVector<CQuoteData> m_lstBidRows;
    QVector<CQuoteData> m_lstAskRows;
    std::vector<STPriceCell> m_lstPriceCells;
    std::vector<STPriceTypeCell> m_lstPriceTypeCells;
    std::vector<STVolumeCell> m_lstVolumeCells;
    int m_iFrameStyle = FrameFull;
    ETradeUi m_eUiStyle = TradeUiNormal;
    bool m_bQuickOrderFired = false;
    bool m_bDoubleClicked = false;
    bool m_bCanUseQuickOrder = false;
    int m_iWidth = 0;
    int m_iHeight = 0;

    // The three fonts, fetched once, and the texts laid out in them.
    std::unique_ptr<CQuotesGraphTexts> m_pTexts;
};

} // namespace WN
