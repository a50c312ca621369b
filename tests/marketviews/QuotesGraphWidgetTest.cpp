/*
 * Runs the quote ladder from loaded instruments and fed snapshots to its rows, recorded cells,
 * pixels and events. The cells are recorded while the ladder paints, so a test calls shot() before
 * it reads or clicks one. STRows repeats the vertical geometry from the label font, which lets the
 * expected boxes follow the font. Settings, theme, scale and the exchange client are shared by the
 * whole process, so the fixture restores them around each test. QuotesGraphClicks builds on that
 * fixture and sends mouse and wheel input to the recorded cells.
 */
#include "marketviews/QuotesGraphWidget.h"

#include "QuoteBook.h"

#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "commonhelper/NumberFormat.h"
#include "env/Config.h"
#include "env/QuotersConfig.h"
#include "foundation/UiEventId.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "traderservice/TraderTypes.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <vector>

using namespace wntest;
using WN::CQuotesGraphWidget;

namespace {

// Instruments of every kind the ladder treats apart.
const char* const kInstruments = R"({
    "tickTables": [{"id": 1, "bands": [{"upTo": 0.25, "tick": 0.001}, {"upTo": 0.5, "tick": 0.005},
        {"upTo": 10, "tick": 0.01}, {"upTo": 20, "tick": 0.02}, {"upTo": 100, "tick": 0.05},
        {"upTo": 200, "tick": 0.1}, {"upTo": 500, "tick": 0.2}, {"tick": 0.5}]}],
    "instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "600000", "priceTick": 0.01},
        {"kind": "future", "market": "CF", "stockCode": "IF2406", "priceTick": 0.2},
        {"kind": "hkConnect", "market": "HG", "stockCode": "00700", "priceTick": 0.2, "priceTickTableId": 1},
        {"kind": "stock", "market": "HK", "stockCode": "00005", "priceTick": 0.05, "priceTickTableId": 1},
        {"kind": "stock", "market": "US", "stockCode": "AAPL", "priceTick": 0.01},
        {"kind": "outerFuture", "market": "CM", "stockCode": "ES2409", "priceTick": 0.25},
        {"kind": "outerFuture", "market": "CM", "stockCode": "ZN2409", "priceTick": 0.015625, "priceIn32nds": true},
        {"kind": "outerFuture", "market": "CM", "stockCode": "ZF2409", "priceTick": 0.0078125, "priceIn32nds": true},
        {"kind": "stock", "market": "DG", "stockCode": "BTC", "priceTick": 0.01, "coinQuantityDecimals": 2,
         "coinQuoteUnit": "USDT"}
    ]})";

const int kPanelId = 2;
const int kWidth = 200;
// With a row height of 12 five levels need 222 pixels, so this height leaves 8 to share and the
// ladder starts at y 4.
const int kHeight = 230;
// Stands for a level without a volume, as DBL_MAX stands for one without a price. It must never be
// divided, summed or shown as a number.
const int kNoVolume = INT_MAX;

QColor theme(const char* key)
{
    return QY::CUiResource::instance()->color(QLatin1String(key));
}

QFontMetrics labelMetrics()
{
    return QFontMetrics(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_name")));
}

int widthOf(const QString& text)
{
    return labelMetrics().horizontalAdvance(text);
}

// The rows of the vertical layouts at a widget height: the label font's
// height h (capped at 12 for five levels), the pitch r, the top and the
// bottom a of the ask block.
struct STRows {
    int h;
    int r;
    int top;
    int a;

    // For the default height and h = 12: r = 17, top = 4 and a = 89. That puts the last price at
    // 108, ask 1 at 88 and ask 2 at 71, bid 1 at 129 and bid 2 at 146, and the limit row at 221.
    int lastBaseline() const { return a + h + 7; }
    // Asks climb from the bottom of their block, so level 1 is the lowest row and a higher level
    // has a smaller y. Bids run the other way, which keeps both level-1 rows next to the last
    // price.
    int askBaseline(int level) const { return a - 1 - (level - 1) * r; }
    int bidBaseline(int level) const { return a + 2 * h + 16 + (level - 1) * r; }
    int limitBaseline(int levels) const { return top + 2 * levels * r + 2 * h + 23; }
};

STRows rowsAt(int height, int levels = 5)
{
    STRows rows;
    // The cap of 12 belongs to five levels only; ten levels use the label font's full height.
    rows.h = levels == 5 ? std::min(labelMetrics().height(), 12) : labelMetrics().height();
    rows.r = rows.h + 5;
    const int need = (levels * rows.r + rows.h) * 2 + 28;
    // Spare height is halved above and below. At 262 pixels and h = 12 the need is 222, so top is
    // 20.
    rows.top = (height - need) / 2;
    // A widget that is too low gets a top worked out from tighter sums, while the pitch r stays:
    // 150 pixels give (150 - 202) / 2 = -26. One missing pixel is not enough, because -1 / 2 is 0
    // in integer division and 0 is not below zero.
    if (height < need && rows.top < 0)
        rows.top = (height - ((2 * levels + 1) * rows.h + 10 * levels + 20)) / 2;
    rows.a = rows.top + levels * rows.r;
    return rows;
}

// A cell box around a baseline, as the vertical layouts record them.
QRect rowCell(int left, int right, int baseline, int h)
{
    // QRect includes both corner points, so the box is h + 5 pixels tall, exactly one pitch. Cells
    // of neighbouring levels therefore touch without sharing a pixel, and a point between two rows
    // has one owner.
    return QRect(QPoint(left, baseline - h - 2), QPoint(right, baseline + 2));
}

std::vector<double> pricesOf(const QVector<WN::CQuoteData>& rows)
{
    std::vector<double> prices;
    for (const WN::CQuoteData& level : rows)
        prices.push_back(level.price());
    return prices;
}

std::vector<int> volumesOf(const QVector<WN::CQuoteData>& rows)
{
    std::vector<int> volumes;
    for (const WN::CQuoteData& level : rows)
        volumes.push_back(level.volume());
    return volumes;
}

// Prices compared to the cent's hundredth: steps are sums of doubles.
void expectPrices(const QVector<WN::CQuoteData>& rows, const std::vector<double>& expected)
{
    const std::vector<double> prices = pricesOf(rows);
    // A fatal failure in a helper leaves the helper and not the calling test. It is still needed
    // here, because the loop would otherwise index past the shorter list.
    ASSERT_EQ(prices.size(), expected.size());
    for (std::size_t i = 0; i < prices.size(); ++i) {
        // DBL_MAX is a marker for no price and has to match exactly. A tolerance makes sense only
        // for real prices, whose steps add rounding errors.
        if (expected[i] == DBL_MAX)
            EXPECT_EQ(prices[i], DBL_MAX) << "level " << i + 1;
        else
            EXPECT_NEAR(prices[i], expected[i], 1e-9) << "level " << i + 1;
    }
}

// Counts the paint events a widget gets.
class CPaintCounter : public QObject
{
public:
    // Counts from the moment the filter is installed and is set back to 0 by hand, so paints
    // already pending have to be processed before either.
    int m_iPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_iPaints;
        // Returning false passes the paint on to the widget; true would swallow it and the widget
        // would not be drawn.
        return false;
    }
};

class QuotesGraphWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* exchange = new WN::CExchangeClient;
        // A fatal failure in SetUp keeps the test body from running against an exchange without
        // instruments.
        ASSERT_TRUE(exchange->loadData(kInstruments));
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        // Runs before the test as well as after it, so that neither an earlier test nor a
        // half-finished one decides the settings this one starts with.
        restoreSettings();
        // Keeps the hover highlight out of every shot that does not ask for it.
        QCursor::setPos(QPoint(-500, -500));
        host.resize(460, 620);
        // Created as a child of the host, so the events it raises are recorded there. The ladder
        // is smaller than the host, which leaves room for the tests that resize it.
        ladder = new CQuotesGraphWidget(static_cast<WN::EOpParamWidgetID>(kPanelId), &host);
        ladder->resize(kWidth, kHeight);
        showAndWait(&host);
    }

    void TearDown() override
    {
        // The ladder goes before the exchange client is reset, so it never outlives the source of
        // its instruments. A test whose ladder is already gone must set the pointer to null, which
        // makes this delete do nothing.
        delete ladder;
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
        restoreSettings();
        QY::CUiResource::instance()->setTheme(QStringLiteral("light"));
        QY::CUiResource::instance()->setScale(1.0);
    }

    static void restoreSettings()
    {
        // These objects belong to the process and not to the ladder, so a value left here would
        // leak into the next test. The ratio of 1.0 also lets cumulative tests that do not set one
        // expect plain sums.
        WN::CUserConfig* user = WN::getUserConfig();
        user->m_bHkConnectVolumeInLots = false;
        user->m_bFillHkPriceSteps = false;
        user->m_bLadderQuickOrderEnabled = false;
        user->m_iLadderVolumeMode = 0;
        user->setCumulativeVolumeRatio(1.0);
        WN::getConfig()->setVeskClient(false);
        WN::getQuotersConfig()->setQuoteLevel(WN::CQuoterServersParam::kAllLevels);
        utils::CLogCenter::setLogEnabled(true);
    }

    void load(int tradeType, const char* code, WN::EQuoteType quoteType = WN::QuoteTypeStandard)
    {
        // The code goes in last, after both types. Setting the code the ladder already has keeps
        // its rows, so a test that needs an empty book loads an unknown code in between.
        ladder->setTradeType(tradeType);
        ladder->setQuoteGraphType(quoteType);
        ladder->setStockCode(QString::fromLatin1(code));
    }

    // The ladder painted into an image that starts in a colour no layout
    // uses, so that an unpainted widget shows.
    QImage shot() const
    {
        QImage image(ladder->size(), QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        // Empty render flags leave out the window background, which the default flags would paint.
        // Without that the start colour would be covered even where the ladder draws nothing.
        ladder->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    CRecordingHost host;
    // Owned by the fixture through TearDown, although the host is its Qt parent. A test that moves
    // it to another parent has to bring it back before that parent dies.
    CQuotesGraphWidget* ladder = nullptr;
};

// The strongest trace of a text colour in an area, as a share of the way from
// the area's background to the colour (0 nothing, 1 full colour).
double strongestShare(const QImage& image, const QRect& area, const QColor& background, const QColor& colour)
{
    // The colour channel with the widest distance sets the scale. Text at 51 on a background of
    // 255 gives a span of 204, so a strongest pixel at 153 counts as 102 / 204 = 0.5.
    const int span = std::max({std::abs(colour.red() - background.red()), std::abs(colour.green() - background.green()),
                               std::abs(colour.blue() - background.blue())});
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            best = std::max({best, std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                             std::abs(c.blue() - background.blue())});
        }
    }
    // Equal text and background colours give a span of 0, and the share is then 0 instead of a
    // division by zero. A colour further away than the text would give more than 1, so the area
    // should hold nothing else.
    return span ? static_cast<double>(best) / span : 0.0;
}

// ---- the widget and its instrument ----------------------------------------

TEST_F(QuotesGraphWidget, StartsAsAStandardBuyLadderOfTradeTypeOneWithNoCells)
{
    EXPECT_EQ(ladder->objectName(), QStringLiteral("vobe_lorvane_quotepriceslist"));
    EXPECT_TRUE(ladder->hasMouseTracking());
    EXPECT_EQ(ladder->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(ladder->getQuoteGraphType(), WN::QuoteTypeStandard);
    EXPECT_EQ(ladder->tradeType(), gqservice::KvTraderStock);
    EXPECT_DOUBLE_EQ(ladder->ladderTick(), 0.01);
    EXPECT_EQ(ladder->instrumentKey(), "");
    for (double price : {ladder->lastPrice(), ladder->priceChange(), ladder->referencePrice(), ladder->upLimitPrice(),
                         ladder->downLimitPrice()})
        EXPECT_EQ(price, DBL_MAX);
    EXPECT_FALSE(ladder->isQuickOrder());

    // Presses stay in the ladder: the host never sees one.
    struct CPressCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            presses += e->type() == QEvent::MouseButtonPress;
            return false;
        }
    } counter;
    // Qt offers a press that a widget ignores to its parent next. A count of 0 at the host
    // therefore shows that the ladder accepted the press even with no instrument and no cell.
    host.installEventFilter(&counter);
    press(ladder, QPoint(50, 50));
    release(ladder, QPoint(50, 50));
    EXPECT_EQ(counter.presses, 0);
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
}

TEST_F(QuotesGraphWidget, ACodeBringsItsInstrumentTickKeyAndOverseasFlags)
{
    // Trade type 64 is the global business in these cases. It is what turns the US and HK flags
    // on, and the same Hong Kong stock under trade type 1 stays unmarked although its tick and key
    // are found.
    const struct {
        const char* what;
        int tradeType;
        bool bVesk;
        const char* code;
        double tick;
        const char* key;
        bool bUS;
        bool bHK;
    } cases[] = {
        {"a stock takes the trader service's tick", 1, false, "SH600000", 0.01, "SH|600000", false, false},
        {"a future", 2, false, "CFIF2406", 0.2, "CF|IF2406", false, false},
        {"an unknown code: a cent and no key", 1, false, "SH999999", 0.01, "", false, false},
        {"global with an unknown code has no tick to read", 64, false, "CMXX0000", 0.01, "", false, false},
        {"an overseas future keeps its own tick", 64, false, "CMES2409", 0.25, "CM|ES2409", false, false},
        {"an overseas US stock", 64, false, "USAAPL", 0.01, "US|AAPL", true, false},
        {"an overseas Hong Kong stock", 64, false, "HK00005", 0.05, "HK|00005", false, true},
        {"the other edition marks no overseas stock", 64, true, "USAAPL", 0.01, "US|AAPL", false, false},
        {"only the global business marks them", 1, false, "HK00005", 0.05, "HK|00005", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the code is loaded, because the overseas flags of the last columns depend on
        // it: the same US stock is marked with it off and unmarked with it on.
        WN::getConfig()->setVeskClient(c.bVesk);
        load(c.tradeType, c.code);
        EXPECT_DOUBLE_EQ(ladder->ladderTick(), c.tick);
        EXPECT_EQ(ladder->instrumentKey(), c.key);
        // The table needs no column for a found instrument: an empty key is the sign that there is
        // none, and the two have to agree.
        EXPECT_EQ(static_cast<bool>(ladder->instrument()), *c.key != '\0');
        EXPECT_EQ(ladder->isOuterUSStock(), c.bUS);
        EXPECT_EQ(ladder->isOuterHKStock(), c.bHK);
    }
}

TEST_F(QuotesGraphWidget, ANewCodeDropsTheRowsAndPricesTheSameCodeKeepsThem)
{
    load(1, "SH600000");
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9).limits(10.89, 8.91));
    ASSERT_EQ(ladder->askRows().size(), 5);
    // Setting the current code again must not count as a change, or a host that repeats the code
    // would blank the ladder until the next snapshot.
    ladder->setStockCode(QStringLiteral("SH600000"));
    EXPECT_EQ(ladder->askRows().size(), 5);
    EXPECT_DOUBLE_EQ(ladder->lastPrice(), 10.0);

    ladder->setStockCode(QStringLiteral("CFIF2406"));
    // The old rows and prices belong to another instrument. They have to go at once, because a
    // click on them could fill a price that does not fit the new code.
    EXPECT_TRUE(ladder->askRows().isEmpty());
    EXPECT_TRUE(ladder->bidRows().isEmpty());
    for (double price : {ladder->lastPrice(), ladder->priceChange(), ladder->referencePrice(), ladder->upLimitPrice(),
                         ladder->downLimitPrice()})
        EXPECT_EQ(price, DBL_MAX);
}

TEST_F(QuotesGraphWidget, SnapshotsOfAnotherInstrumentChangeNothingNotEvenThePicture)
{
    load(1, "SH600000");
    const boost::shared_ptr<WN::CPriceData> first = CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9);
    ladder->setPriceData(first);
    // The accepted snapshot has asked for a repaint. It is worked off before the counter is
    // installed, so that it is not blamed on the refused snapshots.
    QApplication::processEvents();
    CPaintCounter paints;
    ladder->installEventFilter(&paints);

    const struct {
        const char* what;
        boost::shared_ptr<WN::CPriceData> snapshot;
    } cases[] = {
        {"an empty snapshot", boost::shared_ptr<WN::CPriceData>()},
        {"another code", CBook("SH", "600001").levels(5.0, 5.01, 0.01, 5).last(5.0, 5.0)},
        {"another market", CBook("SZ", "600000").levels(5.0, 5.01, 0.01, 5).last(5.0, 5.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ladder->setPriceData(c.snapshot);
        QApplication::processEvents();
        EXPECT_EQ(paints.m_iPaints, 0);
        // The very same snapshot object is still held, so a later rebuild, such as one for a new
        // quote type, would not pick up foreign data.
        EXPECT_EQ(ladder->snapshot(), first);
        EXPECT_DOUBLE_EQ(ladder->lastPrice(), 10.0);
        EXPECT_DOUBLE_EQ(ladder->askRows().first().price(), 10.01);
    }

    // Without an instrument every snapshot is another one's.
    ladder->setStockCode(QStringLiteral("SH999999"));
    QApplication::processEvents();
    paints.m_iPaints = 0;
    ladder->setPriceData(CBook("SH", "999999").levels(5.0, 5.01, 0.01, 5));
    // Even an empty market and code, which might seem to match a ladder that has no instrument,
    // must not be accepted.
    ladder->setPriceData(CBook("", "").levels(5.0, 5.01, 0.01, 5));
    QApplication::processEvents();
    EXPECT_EQ(paints.m_iPaints, 0);
    EXPECT_TRUE(ladder->askRows().isEmpty());

    ladder->setStockCode(QStringLiteral("SH600000"));
    QApplication::processEvents();
    // The code change repaints as well. Clearing the count after that paint leaves exactly one for
    // the snapshot.
    paints.m_iPaints = 0;
    ladder->setPriceData(first);
    QApplication::processEvents();
    EXPECT_EQ(paints.m_iPaints, 1) << "an accepted snapshot repaints";
}

// ---- rows --------------------------------------------------------------------

TEST_F(QuotesGraphWidget, TheQuoteTypeSetsTheLevelsAndRebuildsFromTheKeptSnapshot)
{
    load(1, "SH600000");
    // The book carries ten levels while the standard type shows five. The rest stays in the kept
    // snapshot and is what the next quote type draws on.
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 10).last(10.0, 9.9));
    expectPrices(ladder->askRows(), {10.01, 10.02, 10.03, 10.04, 10.05});
    expectPrices(ladder->bidRows(), {9.99, 9.98, 9.97, 9.96, 9.95});

    // No snapshot is sent after this call, so levels 6 to 10 can only come from the one kept
    // before.
    ladder->setQuoteGraphType(WN::QuoteTypeLevel2Vertical);
    EXPECT_EQ(ladder->getQuoteGraphType(), WN::QuoteTypeLevel2Vertical);
    expectPrices(ladder->askRows(), {10.01, 10.02, 10.03, 10.04, 10.05, 10.06, 10.07, 10.08, 10.09, 10.10});
    // The book's bid volumes are 100 times the level, so 1000 proves that the last row really is
    // level 10 and not a filler.
    EXPECT_EQ(volumesOf(ladder->bidRows()).back(), 1000);
    ladder->setQuoteGraphType(WN::QuoteTypeLevel2Horizontal);
    EXPECT_EQ(ladder->bidRows().size(), 10);
    ladder->setQuoteGraphType(WN::QuoteTypeStandard);
    EXPECT_EQ(ladder->bidRows().size(), 5);

    // A book with less depth leaves its missing levels without a value.
    ladder->setQuoteGraphType(WN::QuoteTypeLevel2Vertical);
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 3));
    const double none = DBL_MAX;
    expectPrices(ladder->askRows(), {10.01, 10.02, 10.03, none, none, none, none, none, none, none});
    // A missing level lacks both values: its price is DBL_MAX and its volume the INT_MAX marker.
    // The row itself is still there, which keeps the number of rows at ten.
    EXPECT_EQ(ladder->askRows()[3].volume(), kNoVolume);
}

TEST_F(QuotesGraphWidget, FuturesKeepTheEarlierLevelsStillOnTheirSideOfTheBook)
{
    // Each snapshot brings one level a side and the ladder builds depth from the ones before.
    // After bids 100, 101, 102 the rows are 102, 101, 100. A new best bid of 101 then removes 102,
    // replaces the old 101 and leaves 100 behind it. Asks mirror this and keep the higher prices.
    // Beyond five levels the furthest one drops out, so seven rising bids end as 106 to 102.
    const struct {
        const char* what;
        int tradeType;
        const char* market;
        const char* code;
        std::vector<double> bids; // level 1 of each snapshot, in order
        std::vector<double> asks;
        std::vector<double> bidRows;
        std::vector<double> askRows;
    } cases[] = {
        {"rising bids keep the lower ones", 2, "CF", "IF2406", {100, 101, 102}, {103, 103, 103}, {102, 101, 100},
         {103}},
        {"a drop leaves the bids below it", 2, "CF", "IF2406", {100, 101, 102, 101}, {103, 103, 103, 103},
         {101, 100}, {103}},
        {"five levels at most", 2, "CF", "IF2406", {100, 101, 102, 103, 104, 105, 106},
         {110, 110, 110, 110, 110, 110, 110}, {106, 105, 104, 103, 102}, {110}},
        {"falling asks keep the higher ones", 2, "CF", "IF2406", {100, 100, 100}, {110, 109, 108}, {100},
         {108, 109, 110}},
        {"a side without a best price keeps nothing earlier", 2, "CF", "IF2406", {100, 101, DBL_MAX}, {110, 110, 110},
         {DBL_MAX}, {110}},
        {"a level without a price is not kept", 2, "CF", "IF2406", {100, 100, 100}, {DBL_MAX, 105, 104}, {100},
         {104, 105}},
        {"futures options build the same depth for any instrument", 1024, "SH", "600000", {10, 10.01}, {10.05, 10.04},
         {10.01, 10}, {10.04, 10.05}},
        {"an instrument of a futures market under any trade type", 1, "CF", "IF2406", {100, 101}, {103, 103},
         {101, 100}, {103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Market and code are joined because the ladder takes one string, while the book needs
        // them apart.
        load(c.tradeType, (std::string(c.market) + c.code).c_str());
        ladder->setStockCode(QStringLiteral("SH999999")); // drops the previous case's rows
        load(c.tradeType, (std::string(c.market) + c.code).c_str());
        for (std::size_t i = 0; i < c.bids.size(); ++i) {
            const int volume = static_cast<int>(10 + i);
            ladder->setPriceData(CBook(c.market, c.code).bid(c.bids[i], volume).ask(c.asks[i], volume));
        }
        expectPrices(ladder->bidRows(), c.bidRows);
        expectPrices(ladder->askRows(), c.askRows);
    }

    // The kept levels keep the volumes they came with.
    load(2, "SH999999");
    load(2, "CFIF2406");
    ladder->setPriceData(CBook("CF", "IF2406").bid(100, 7).ask(101, 8));
    // The bid of 100 stays behind the new 100.2 with its volume of 7. The ask is still 101, and an
    // equal price is replaced rather than kept, so one row with the new volume of 5 remains.
    ladder->setPriceData(CBook("CF", "IF2406").bid(100.2, 9).ask(101, 5));
    EXPECT_EQ(volumesOf(ladder->bidRows()), (std::vector<int>{9, 7}));
    EXPECT_EQ(volumesOf(ladder->askRows()), (std::vector<int>{5}));
}

TEST_F(QuotesGraphWidget, ALastPriceAtALimitCollapsesThatSideToItsFirstLevel)
{
    // The last two columns are the row counts left. The tick is 0.01, so a tenth of it is 0.001: a
    // last price of 9.0009 still counts as the limit-down price 9.0 and leaves one bid, while
    // 9.0011 leaves five. A level 1 without volume takes even that row away. Only the side of the
    // limit that is reached shrinks.
    const struct {
        const char* what;
        double last;
        double up;
        double down;
        int bidVolume1;
        int askVolume1;
        int bids;
        int asks;
    } cases[] = {
        {"at the limit-down price", 9.0, 11.0, 9.0, 300, 400, 1, 5},
        {"within a tenth of a tick of it", 9.0009, 11.0, 9.0, 300, 400, 1, 5},
        {"a tenth of a tick away is not at the limit", 9.0011, 11.0, 9.0, 300, 400, 5, 5},
        {"no volume at level 1 leaves no bid", 9.0, 11.0, 9.0, 0, 400, 0, 5},
        {"at the limit-up price", 11.0, 11.0, 9.0, 300, 400, 5, 1},
        {"no volume at level 1 leaves no ask", 11.0, 11.0, 9.0, 300, 0, 5, 0},
        {"no last price", DBL_MAX, 11.0, 9.0, 300, 400, 5, 5},
        {"a last price of 0", 0.0, 11.0, 0.0, 300, 400, 5, 5},
        {"no limit prices", 9.0, DBL_MAX, DBL_MAX, 300, 400, 5, 5},
    };
    // One load serves each case, because a stock's rows come from the newest snapshot alone and
    // nothing is carried over as it is for futures.
    load(1, "SH600000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CBook book("SH", "600000");
        book.bid(8.99, c.bidVolume1).ask(9.01, c.askVolume1);
        for (int i = 1; i < 5; ++i)
            book.bid(8.99 - i * 0.01, 100).ask(9.01 + i * 0.01, 100);
        // The limits and last price alone differ from a normal book, which still has five levels a
        // side. A shorter side must therefore come from the limit rule.
        book.limits(c.up, c.down).lastOnly(c.last);
        ladder->setPriceData(book);
        ASSERT_EQ(ladder->bidRows().size(), c.bids);
        ASSERT_EQ(ladder->askRows().size(), c.asks);
        if (c.bids == 1) {
            EXPECT_EQ(ladder->bidRows().first().volume(), c.bidVolume1);
        }
        if (c.asks == 1) {
            EXPECT_DOUBLE_EQ(ladder->askRows().first().price(), 9.01);
        }
    }

    // A Hong Kong connect side keeps its level 1 in lots.
    WN::getUserConfig()->m_bHkConnectVolumeInLots = true;
    load(128, "HG00700");
    // The last price equals the limit-down price, so the bid side collapses. Its remaining row
    // still has to pass through the lot conversion: 12345 shares are 123 whole lots of 100.
    ladder->setPriceData(
        CBook("HG", "00700").bid(300.0, 12345).ask(300.2, 500).limits(DBL_MAX, 300.0).last(300.0, 310.0));
    ASSERT_EQ(ladder->bidRows().size(), 1);
    EXPECT_EQ(ladder->bidRows().first().volume(), 123);
}

TEST_F(QuotesGraphWidget, HongKongConnectBooksOfOneLevelGetTheExchangesPriceSteps)
{
    const std::vector<double> none(4, DBL_MAX);
    // The tick comes from the price band and from the direction of the step. Above 10 it is 0.02
    // and below it 0.01, so from 10.0 the asks go to 10.02 and the bids to 9.99. A bid of 10.02
    // therefore steps to 10.0 and then 9.99, and an ask of 9.99 to 10.0 and then 10.02. Bids stop
    // before zero: 0.002 is followed by 0.001 and then by levels without a price.
    const struct {
        const char* what;
        int tradeType;
        bool bFill;
        // In these cases 12, 18 and 19 keep the snapshot's own levels, zeros included, while 0 and
        // 13 let the steps replace them.
        double status;
        bool bZeroLevels; // levels 2 to 5 present with price 0 and volume 0
        double bid1;
        double ask1;
        std::vector<double> bids;
        std::vector<double> asks;
    } cases[] = {
        {"one level a side steps out from it", 128, true, 0, false, 10.0, 10.0, {10.0, 9.99, 9.98, 9.97, 9.96},
         {10.0, 10.02, 10.04, 10.06, 10.08}},
        {"a full book with empty levels too", 128, true, 13, true, 10.0, 10.0, {10.0, 9.99, 9.98, 9.97, 9.96},
         {10.0, 10.02, 10.04, 10.06, 10.08}},
        {"Shenzhen connect as well", 16384, true, 0, false, 370.0, 370.2, {370.0, 369.8, 369.6, 369.4, 369.2},
         {370.2, 370.4, 370.6, 370.8, 371.0}},
        {"across a band's edge", 128, true, 0, false, 10.02, 9.99, {10.02, 10.0, 9.99, 9.98, 9.97},
         {9.99, 10.0, 10.02, 10.04, 10.06}},
        {"the call auction keeps the snapshot's levels", 128, true, 12, true, 10.0, 10.0, {10.0, 0, 0, 0, 0},
         {10.0, 0, 0, 0, 0}},
        {"the closing auction too (18)", 128, true, 18, true, 10.0, 10.0, {10.0, 0, 0, 0, 0}, {10.0, 0, 0, 0, 0}},
        {"the closing auction too (19)", 128, true, 19, true, 10.0, 10.0, {10.0, 0, 0, 0, 0}, {10.0, 0, 0, 0, 0}},
        {"not unless the user asks for it", 128, false, 0, false, 10.0, 10.0,
         {10.0, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX}, {10.0, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX}},
        {"only for the connect trade types", 1, true, 0, false, 10.0, 10.0, {10.0, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX},
         {10.0, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX}},
        {"an empty side steps from nothing", 128, true, 0, false, DBL_MAX, 10.0,
         {DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX}, {10.0, 10.02, 10.04, 10.06, 10.08}},
        {"a side at zero steps from nothing", 128, true, 0, true, 0.0, 10.0, {0, 0, 0, 0, 0},
         {10.0, 10.02, 10.04, 10.06, 10.08}},
        {"steps stop before zero", 128, true, 0, false, 0.002, 0.003, {0.002, 0.001, DBL_MAX, DBL_MAX, DBL_MAX},
         {0.003, 0.004, 0.005, 0.006, 0.007}},
    };
    load(128, "HG00700");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set ahead of the snapshot, since the steps are added while the rows are built from it.
        WN::getUserConfig()->m_bFillHkPriceSteps = c.bFill;
        load(c.tradeType, "HG00700");
        CBook book("HG", "00700");
        book.status(c.status);
        // A DBL_MAX in the table means that no bid is put in the book, which leaves that side
        // truly empty instead of holding a marker level.
        if (c.bid1 != DBL_MAX)
            book.bid(c.bid1, 500);
        book.ask(c.ask1, 600);
        // The flag sits in the loop condition, so without it the loop ends at once and the book
        // keeps its single level.
        for (int i = 1; c.bZeroLevels && i < 5; ++i)
            book.bid(0, 0).ask(0, 0);
        ladder->setPriceData(book);
        expectPrices(ladder->bidRows(), c.bids);
        expectPrices(ladder->askRows(), c.asks);
        // Stepped levels have no volume of their own.
        for (int i = 1; i < 5; ++i) {
            // Zero levels are the snapshot's own and levels at DBL_MAX have no price, so neither
            // counts as a stepped level here.
            if (c.asks[i] > 0 && c.asks[i] != DBL_MAX) {
                EXPECT_EQ(ladder->askRows()[i].volume(), kNoVolume) << "ask level " << i + 1;
            }
        }
        // Level 1 is a real quote and keeps its volume; the steps may only fill the levels behind
        // it.
        EXPECT_EQ(ladder->askRows().first().volume(), 600);
    }
}

TEST_F(QuotesGraphWidget, HongKongConnectVolumesInLotsWhenTheUserCountsSo)
{
    // Lots are whole hundreds and the rest is cut: 12345 shares show as 123. Either the trade type
    // or the market makes an instrument a connect one, but the user's setting has to be on as
    // well.
    const struct {
        const char* what;
        int tradeType;
        const char* market;
        const char* code;
        bool bLots;
        int volume;
    } cases[] = {
        {"connect trade type in lots", 128, "HG", "00700", true, 123},
        {"a connect market under another trade type", 1, "HG", "00700", true, 123},
        {"Shenzhen connect trade type", 16384, "HG", "00700", true, 123},
        {"lots off", 128, "HG", "00700", false, 12345},
        {"not a connect instrument", 1, "SH", "600000", true, 12345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getUserConfig()->m_bHkConnectVolumeInLots = c.bLots;
        load(c.tradeType, (std::string(c.market) + c.code).c_str());
        // The second bid call adds level 2. Its marker must pass unconverted, since dividing it by
        // 100 would turn no volume into 21474836.
        ladder->setPriceData(CBook(c.market, c.code).bid(10.0, 12345).ask(10.02, 12345).bid(9.98, kNoVolume));
        EXPECT_EQ(ladder->bidRows().first().volume(), c.volume);
        EXPECT_EQ(ladder->askRows().first().volume(), c.volume);
        EXPECT_EQ(ladder->bidRows()[1].volume(), kNoVolume) << "no volume stays no volume";
    }
}

// ---- painting ------------------------------------------------------------------

TEST_F(QuotesGraphWidget, BeforeTheFirstSnapshotThePlaceholderRowsShowAndNoCellIsRecorded)
{
    // Tall enough for a second limit line.
    const int height = 270;
    ladder->resize(kWidth, height);
    // With h = 12 this height gives top = 24, a = 109 and a limit row at 241, so a second line at
    // 258 still fits. At the default height it would be at 238, below the bottom edge of 230.
    const STRows rows = rowsAt(height);
    const QImage image = shot();
    // The dashes drawn for missing values are not recorded here, so before the first snapshot a
    // click or hover finds nothing to answer.
    EXPECT_TRUE(ladder->priceCells().empty());
    EXPECT_TRUE(ladder->priceTypeCells().empty());
    EXPECT_TRUE(ladder->volumeCells().empty());

    // The frame, the bands and the separator lines.
    const QColor border = theme("clr_quote_border_line");
    EXPECT_EQ(image.pixelColor(0, 100), border);
    EXPECT_EQ(image.pixelColor(kWidth - 1, 100), border);
    EXPECT_EQ(image.pixelColor(100, height - 1), border);
    // Two lines, at a + 4 and a + h + 12, enclose the last-price band. The samples at a + 2, a + 6
    // and a + h + 14 lie just outside or inside them and tell the three bands apart.
    EXPECT_EQ(image.pixelColor(100, rows.a + 4), border);
    EXPECT_EQ(image.pixelColor(100, rows.a + rows.h + 12), border);
    EXPECT_EQ(image.pixelColor(150, rows.a + 2), theme("clr_quote_ask_backgroud"));
    EXPECT_EQ(image.pixelColor(150, rows.a + 6), theme("clr_quote_lastprice_backgroud"));
    EXPECT_EQ(image.pixelColor(150, rows.a + rows.h + 14), theme("clr_quote_bid_backgroud"));
    // "卖①" and "买①" with their dashes; no "最新" without a last price.
    const QColor text = theme("clr_table_text_default");
    // Text edges are antialiased, so the ink is looked for near the text colour and not as an
    // exact match.
    EXPECT_GT(countPixelsNear(image, text, 60, QRect(8, rows.askBaseline(1) - rows.h, 30, rows.h)), 0);
    EXPECT_GT(countPixelsNear(image, text, 60, QRect(8, rows.bidBaseline(1) - rows.h, 30, rows.h)), 0);
    EXPECT_GT(countPixelsNear(image, text, 60, QRect(150, rows.bidBaseline(1) - rows.h, 33, rows.h)), 0);
    EXPECT_EQ(countPixelsNear(image, text, 60, QRect(8, rows.lastBaseline() - rows.h, 30, rows.h)), 0);
    // The change shows "-"; the limit row has one line.
    EXPECT_GT(countPixelsNear(image, text, 60, QRect(160, rows.lastBaseline() - rows.h, 23, rows.h)), 0);
    // One pitch below the limit row, where only an operation type with two range lines writes
    // anything.
    const QRect secondLimitRow(8, rows.limitBaseline(5) + rows.r - rows.h, 60, rows.h);
    EXPECT_EQ(countPixelsNear(image, text, 60, secondLimitRow), 0);

    // The inquiry and declaration ranges take two lines.
    for (int operationType : {1101, 1102}) {
        SCOPED_TRACE(operationType);
        ladder->setOperationType(operationType);
        EXPECT_GT(countPixelsNear(shot(), text, 60, secondLimitRow), 0);
        EXPECT_TRUE(ladder->priceCells().empty());
    }
}

TEST_F(QuotesGraphWidget, TheStandardLayoutRecordsItsCellsWhereTheLabelMetricsPutThem)
{
    load(1, "SH600000");
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9).limits(10.89, 8.91));
    shot();
    const STRows rows = rowsAt(kHeight);
    const int h = rows.h;

    const auto& prices = ladder->priceCells();
    // The order is last price, upper limit, lower limit, asks from level 1, then bids from level
    // 1. Ask n is therefore at index 2 + n and bid n at 7 + n.
    ASSERT_EQ(prices.size(), 1u + 2u + 5u + 5u);
    // The text ends at x 98 whatever its length, so the left edge moves with its width, while the
    // right edge stays at 108 to make the target wider than the text.
    EXPECT_EQ(prices[0].rect, rowCell(98 - widthOf("10.00"), 108, rows.lastBaseline(), h));
    EXPECT_DOUBLE_EQ(prices[0].price, 10.0);
    const int limit = rows.limitBaseline(5);
    EXPECT_EQ(prices[1].rect, rowCell(103 - widthOf("10.89"), 107, limit, h));
    EXPECT_DOUBLE_EQ(prices[1].price, 10.89);
    EXPECT_EQ(prices[2].rect, rowCell(183 - widthOf("8.91"), 187, limit, h));
    EXPECT_DOUBLE_EQ(prices[2].price, 8.91);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const QString ask = QString::number(10.0 + level * 0.01, 'f', 2);
        const QString bid = QString::number(10.0 - level * 0.01, 'f', 2);
        EXPECT_EQ(prices[2 + level].rect, rowCell(103 - widthOf(ask), 113, rows.askBaseline(level), h));
        EXPECT_NEAR(prices[2 + level].price, 10.0 + level * 0.01, 1e-9);
        EXPECT_EQ(prices[7 + level].rect, rowCell(103 - widthOf(bid), 113, rows.bidBaseline(level), h));
    }

    const auto& types = ladder->priceTypeCells();
    // One label for the last price and one for each of the five levels a side.
    ASSERT_EQ(types.size(), 11u);
    EXPECT_EQ(types[0].rect, rowCell(8, 18 + widthOf(QStringLiteral("最新")), rows.lastBaseline(), h));
    EXPECT_EQ(types[0].priceTypeCode, WN::kLastPriceTypeCode);
    // The codes count through the ladder from 卖⑤ at 0 to 卖① at 4, and on from 买① at 6 to 买⑤ at 10.
    // Level n is thus 5 - n on the ask side and 5 + n on the bid side.
    const int sells[] = {4, 3, 2, 1, 0};
    const int buys[] = {6, 7, 8, 9, 10};
    const QString sellLabels[] = {"卖①", "卖②", "卖③", "卖④", "卖⑤"};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(types[level].priceTypeCode, sells[level - 1]);
        EXPECT_EQ(types[level].rect, rowCell(8, 7 + widthOf(sellLabels[level - 1]), rows.askBaseline(level), h));
        EXPECT_EQ(types[5 + level].priceTypeCode, buys[level - 1]);
    }

    // Volume cells: every ask from level 1, then every bid from level 1.
    const auto& volumes = ladder->volumeCells();
    ASSERT_EQ(volumes.size(), 10u);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const WN::CQuotesGraphWidget::STVolumeCell& ask = volumes[level - 1];
        const WN::CQuotesGraphWidget::STVolumeCell& bid = volumes[4 + level];
        const QString askVolume = QString::number(200 * level);
        // The right edge is inclusive, so 183 - w to 182 is exactly w pixels: a volume cell is as
        // wide as its text and no wider.
        EXPECT_EQ(ask.rect, rowCell(183 - widthOf(askVolume), 182, rows.askBaseline(level), h));
        EXPECT_DOUBLE_EQ(ask.volume, 200.0 * level);
        // A volume cell also carries the price and type code of its level, because a cumulative
        // click fills the price along with the volume.
        EXPECT_NEAR(ask.price, 10.0 + level * 0.01, 1e-9);
        EXPECT_EQ(ask.priceTypeCode, sells[level - 1]);
        EXPECT_EQ(bid.rect.top(), rows.bidBaseline(level) - h - 2);
        EXPECT_DOUBLE_EQ(bid.volume, 100.0 * level);
        EXPECT_EQ(bid.priceTypeCode, buys[level - 1]);
    }

    // A last price without a change shows a dash, and its cell still holds the price.
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).lastOnly(10.0));
    shot();
    // The box is measured from the dash that is drawn, while the price kept in it is the real one
    // and not the text.
    EXPECT_EQ(ladder->priceCells()[0].rect, rowCell(98 - widthOf("-"), 108, rows.lastBaseline(), h));
    EXPECT_DOUBLE_EQ(ladder->priceCells()[0].price, 10.0);

    // The level-1 rows carry their own backgrounds.
    const QImage image = shot();
    // This is the pixel at a + 2, which the placeholder test expects in the plain ask colour. The
    // level-1 colour is there once a book has been shown.
    EXPECT_EQ(image.pixelColor(150, rows.askBaseline(1) + 3), theme("clr_quote_one_ask_background"));
    EXPECT_EQ(image.pixelColor(150, rows.bidBaseline(1)), theme("clr_quote_one_bid_background"));
    EXPECT_EQ(image.pixelColor(150, rows.askBaseline(2) + 3), theme("clr_quote_ask_backgroud"));
}

TEST_F(QuotesGraphWidget, FuturesRowsFadeAndOnlyTheirFirstLabelsAreCells)
{
    load(2, "CFIF2406");
    // Three asks falling and five bids rising build three and five levels.
    const double asks[] = {3501.0, 3501.0, 3501.0, 3500.8, 3500.6};
    const double bids[] = {3490.0, 3490.2, 3490.4, 3490.6, 3490.8};
    for (int i = 0; i < 5; ++i)
        ladder->setPriceData(CBook("CF", "IF2406").bid(bids[i], 10 + i).ask(asks[i], 20 + i).last(3495.0, 3480.0));
    // The repeated 3501.0 counts once, so the asks end as 3500.6, 3500.8 and 3501.0, while each
    // bid is new and adds a row.
    ASSERT_EQ(ladder->askRows().size(), 3);
    ASSERT_EQ(ladder->bidRows().size(), 5);
    const QImage image = shot();

    std::vector<int> codes;
    for (const auto& cell : ladder->priceTypeCells())
        codes.push_back(cell.priceTypeCode);
    // A level built from earlier snapshots keeps its label on screen but not as a cell, so a click
    // cannot choose its price type.
    EXPECT_EQ(codes, (std::vector<int>{WN::kLastPriceTypeCode, 4, 6}));
    EXPECT_EQ(ladder->volumeCells().size(), 8u) << "every level keeps its volume cell";

    // The label's strongest pixel against its row, relative to level 1's.
    const STRows rows = rowsAt(kHeight);
    const QColor text = theme("clr_table_text_default");
    const int glyph = widthOf(QStringLiteral("卖"));
    auto share = [&](int baseline, const char* background) {
        return strongestShare(image, QRect(8, baseline - rows.h, glyph, rows.h + 2), theme(background), text);
    };
    const double full = share(rows.askBaseline(1), "clr_quote_one_ask_background");
    // The other rows are divided by this value. A weak or missing level-1 label would make those
    // quotients meaningless, so the test stops first.
    ASSERT_GT(full, 0.5);
    // The fade runs on from the asks into the bids, and each step keeps about six tenths, cut to a
    // whole number: 255, 153, 91 for the three asks, then 54 and 32 for bids 1 and 2. From there
    // 32 is the floor. With another number of asks the bids would start at another strength.
    const struct {
        const char* what;
        int baseline;
        const char* background;
        int alpha;
    } cases[] = {
        {"ask 2", rows.askBaseline(2), "clr_quote_ask_backgroud", 153},
        {"ask 3", rows.askBaseline(3), "clr_quote_ask_backgroud", 91},
        {"bid 1 goes on from the asks", rows.bidBaseline(1), "clr_quote_one_bid_background", 54},
        {"bid 2", rows.bidBaseline(2), "clr_quote_bid_backgroud", 32},
        {"bid 3 stays at the floor", rows.bidBaseline(3), "clr_quote_bid_backgroud", 32},
        {"bid 5", rows.bidBaseline(5), "clr_quote_bid_backgroud", 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Even at full strength an antialiased glyph need not reach the pure text colour.
        // Measuring against level 1's share cancels that, and scaling by 255 gives the alpha back
        // to within a few units.
        EXPECT_NEAR(share(c.baseline, c.background) / full * 255, c.alpha, 6);
    }
}

TEST_F(QuotesGraphWidget, TheLayoutFollowsTheInstrumentThenTheTradeTypeThenTheQuoteType)
{
    const int fullHeight = labelMetrics().height();
    ASSERT_GT(fullHeight, 12) << "the standard layout's cap must show";
    // A 32nds instrument decides first, even under trade type 1 with the horizontal quote type.
    // After that the stock and margin trade types get the level-2 layouts, and the others shown
    // here draw their ten levels in the standard one. A quote type outside the known ones gives no
    // layout at all.
    const struct {
        const char* what;
        int tradeType;
        const char* code;
        int quoteType;
        CQuotesGraphWidget::ELayout layout;
        int askLevels;
    } cases[] = {
        {"stocks in the standard layout", 1, "SH600000", WN::QuoteTypeStandard, CQuotesGraphWidget::LayoutStandard, 5},
        {"stocks in level-2 vertical", 1, "SH600000", WN::QuoteTypeLevel2Vertical,
         CQuotesGraphWidget::LayoutLevel2Vertical, 10},
        {"margin in level-2 vertical", 8, "SH600000", WN::QuoteTypeLevel2Vertical,
         CQuotesGraphWidget::LayoutLevel2Vertical, 10},
        {"stocks in level-2 horizontal", 1, "SH600000", WN::QuoteTypeLevel2Horizontal,
         CQuotesGraphWidget::LayoutLevel2Horizontal, 10},
        {"other trade types draw level-2 in the standard layout", 32, "SH600000", WN::QuoteTypeLevel2Horizontal,
         CQuotesGraphWidget::LayoutStandard, 10},
        {"every level below the blocks", 64, "CMES2409", WN::QuoteTypeLevel2Vertical,
         CQuotesGraphWidget::LayoutStandard, 10},
        {"32nds whatever the types", 1, "CMZN2409", WN::QuoteTypeLevel2Horizontal, CQuotesGraphWidget::Layout32nds,
         10},
        {"an unknown quote type paints nothing", 1, "SH600000", 3, CQuotesGraphWidget::LayoutNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unknown code empties the ladder, so the rows of one case cannot stand in for those
        // of the next.
        load(c.tradeType, "SH999999");
        load(c.tradeType, c.code, static_cast<WN::EQuoteType>(c.quoteType));
        const QString code = QString::fromLatin1(c.code);
        ladder->setPriceData(
            CBook(code.left(2).toLatin1().constData(), code.mid(2).toLatin1().constData())
                .levels(99.5, 100.5, 0.25, 10));
        // Read before any paint: the layout follows from the instrument and the types, not from
        // having been drawn.
        EXPECT_EQ(ladder->layout(), c.layout);
        // A layout covers the whole widget; nothing is painted below it.
        EXPECT_EQ(ladder->testAttribute(Qt::WA_OpaquePaintEvent), c.layout != CQuotesGraphWidget::LayoutNone);
        const QImage image = shot();
        const auto& types = ladder->priceTypeCells();
        const auto& volumes = ladder->volumeCells();
        if (c.layout == CQuotesGraphWidget::LayoutNone) {
            EXPECT_TRUE(types.empty());
            EXPECT_TRUE(ladder->priceCells().empty());
            // The image's start colour is still in the middle, so the ladder drew nothing there.
            // The opaque attribute has to be off in that state, or Qt would leave old pixels on
            // screen.
            EXPECT_EQ(image.pixelColor(kWidth / 2, kHeight / 2), QColor(1, 2, 3));
            continue;
        }
        ASSERT_EQ(volumes.size(), 2u * c.askLevels);
        // In the vertical layouts ask 2 lies above ask 1, so the difference is positive. In the
        // horizontal one the asks run downwards, which is why its check subtracts the other way
        // round.
        const int pitch = volumes[0].rect.top() - volumes[1].rect.top();
        if (c.layout == CQuotesGraphWidget::LayoutLevel2Horizontal) {
            EXPECT_EQ(types.size(), 20u);
            EXPECT_EQ(types[10].rect.left(), 134) << "bids on the right";
            EXPECT_EQ(volumes[1].rect.top() - volumes[0].rect.top(), fullHeight + 8);
        } else if (c.layout == CQuotesGraphWidget::LayoutLevel2Vertical) {
            EXPECT_EQ(pitch, fullHeight + 5);
        } else {
            // The cap of 12 holds for these two layouts even with ten levels. The assertion at the
            // start, that the label font is taller, keeps this value apart from the level-2 pitch.
            EXPECT_EQ(pitch, 12 + 5);
            const bool b32nds = c.layout == CQuotesGraphWidget::Layout32nds;
            // 32nds: prices after the labels and every label a cell.
            EXPECT_EQ(ladder->priceCells().back().rect.left() == widthOf(QStringLiteral("买⑩")) + 48, b32nds);
            // This book has no last price, so no label precedes the levels and the count is just
            // two sides.
            EXPECT_EQ(types.size(), 2u * c.askLevels) << "a label cell per level";
        }
    }
}

TEST_F(QuotesGraphWidget, ALowWidgetCentresATighterLadder)
{
    // A 12 px label font: need = (5 x 17 + 12) x 2 + 28 = 222.
    ASSERT_GE(labelMetrics().height(), 12);
    load(1, "SH600000");
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9));
    const struct {
        const char* what;
        int height;
        int top;
    } cases[] = {
        {"tall enough: centred whole", 222, 0},
        {"taller", 262, 20},
        {"150 px: top = (150 - (11 x 12 + 70)) / 2", 150, -26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ladder->resize(kWidth, c.height);
        shot();
        // For 150 pixels this is -26 + 85 = 59. The last price's cell then starts at 64 and ask 1
        // ends at 60. Only the top follows the height, while the pitch of 17 stays.
        const int a = c.top + 5 * 17;
        ASSERT_FALSE(ladder->priceCells().empty());
        EXPECT_EQ(ladder->priceCells()[0].rect.top(), a + 12 + 7 - 12 - 2) << "the last price's row";
        EXPECT_EQ(ladder->volumeCells()[0].rect.bottom(), a - 1 + 2) << "ask level 1 sits on the block's bottom";
    }
}

TEST_F(QuotesGraphWidget, PricesAreColouredAgainstTheReferenceAndVolumesAlike)
{
    load(1, "SH600000");
    // The reference 10.00: ask 1 above, bid 1 equal, bid 2 below.
    ladder->setPriceData(CBook("SH", "600000").ask(10.01, 100).bid(10.0, 200).bid(9.99, 300).last(10.02, 10.0));
    const QImage image = shot();
    const QColor rise = theme("clr_global_rise");
    const QColor fall = theme("clr_global_fall");
    const QColor equal = theme("clr_global_equal");
    const auto& prices = ladder->priceCells();
    // Without limit prices in the snapshot the asks start at index 1 and the bids at 6. Levels
    // missing from the book still have a cell for their dash.
    ASSERT_EQ(prices.size(), 1u + 5u + 5u);
    const struct {
        const char* what;
        QRect cell;
        QColor colour;
    } cases[] = {
        {"a rising last price", prices[0].rect, rise},
        {"an ask above the reference", prices[1].rect, rise},
        {"a bid at the reference", prices[6].rect, equal},
        {"a bid below it", prices[7].rect, fall},
        {"a volume", ladder->volumeCells()[0].rect, equal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QColor& colour : {rise, fall, equal}) {
            // All three colours are counted in each cell, so a price drawn in the right colour
            // over a leftover of another one fails too.
            const int n = countPixelsNear(image, colour, 24, c.cell);
            if (colour == c.colour)
                EXPECT_GT(n, 0) << colour.name().toStdString();
            else
                EXPECT_EQ(n, 0) << colour.name().toStdString();
        }
    }

    // A falling last price, and the change beside it, in the fall colour.
    ladder->setPriceData(CBook("SH", "600000").ask(10.01, 100).bid(10.0, 200).last(9.98, 10.0));
    const QImage falling = shot();
    EXPECT_GT(countPixelsNear(falling, fall, 24, ladder->priceCells()[0].rect), 0);
    EXPECT_EQ(countPixelsNear(falling, rise, 24, ladder->priceCells()[0].rect), 0);
    const STRows rows = rowsAt(kHeight);
    // The change has no cell of its own, so it is looked for at the right end of the last price's
    // row.
    EXPECT_GT(countPixelsNear(falling, fall, 24, QRect(140, rows.lastBaseline() - rows.h, 43, rows.h + 2)), 0);
}

TEST_F(QuotesGraphWidget, PriceTextsTakeTheTickOfTheirMarket)
{
    // The tick sets the number of decimals: 370.2 lies in a band of 0.2 and shows one, 9.5 in a
    // band of 0.01 shows two, 0.245 in a band of 0.001 shows three. The fixed cent overrules the
    // band and gives 370.20. A US stock goes by its price instead and shows four decimals below 1
    // and two from there.
    const struct {
        const char* what;
        int tradeType;
        const char* code;
        double price;
        bool bFixedCent;
        bool bEmptyIfNone;
        const char* text;
    } cases[] = {
        {"no value as a dash", 1, "SH600000", DBL_MAX, false, true, "-"},
        {"no value without the dash", 1, "SH600000", DBL_MAX, false, false, "非法值"},
        {"the ladder's tick", 1, "SH600000", 10.5, false, true, "10.50"},
        {"a connect stock at its band's tick", 128, "HG00700", 370.2, false, true, "370.2"},
        {"the same stock lower down", 128, "HG00700", 9.5, false, true, "9.50"},
        {"and lower still", 128, "HG00700", 0.245, false, true, "0.245"},
        {"the fixed cent tick", 128, "HG00700", 370.2, true, true, "370.20"},
        {"a connect market under another trade type", 1, "HG00700", 370.2, false, true, "370.2"},
        {"a connect trade type without instrument: the ladder's tick", 128, "SH999999", 370.2, false, true, "370.20"},
        {"a US stock under one unit", 64, "USAAPL", 0.5, false, true, "0.5000"},
        {"a US stock from one unit", 64, "USAAPL", 12.3, false, true, "12.30"},
        {"a Hong Kong stock at its band's tick", 64, "HK00005", 0.2, false, true, "0.200"},
        {"a Hong Kong stock higher up", 64, "HK00005", 450.0, false, true, "450.0"},
        {"an overseas future at its own tick", 64, "CMES2409", 5431.25, false, true, "5431.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.tradeType, c.code);
        EXPECT_EQ(ladder->priceText(c.price, c.bFixedCent, c.bEmptyIfNone).toStdString(), c.text);
    }
}

TEST_F(QuotesGraphWidget, TheLimitRowByOperationTypeTradeTypeAndLayout)
{
    const STRows rows = rowsAt(kHeight);
    const int limit = rows.limitBaseline(5);
    // Builds a fresh book at each call, so what one part of the test does to it cannot reach the
    // next.
    auto book = [] { return CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9).limits(10.89, 8.91); };

    load(1, "SH600000");
    ladder->setOperationType(1101);
    ladder->setPriceData(book());
    shot();
    ASSERT_GE(ladder->priceCells().size(), 3u);
    // Both range values end at x 183, one below the other, whereas the usual limits share a row
    // with one value in each half.
    EXPECT_EQ(ladder->priceCells()[1].rect, rowCell(183 - widthOf("10.89"), 187, limit, rows.h)) << "upper range";
    EXPECT_EQ(ladder->priceCells()[2].rect, rowCell(183 - widthOf("8.91"), 187, limit + rows.r, rows.h))
        << "lower range on the next line";

    // Global business shows no limit, even with the snapshot's.
    load(64, "CMES2409");
    ladder->setOperationType(gqservice::KvOpBuy);
    ladder->setPriceData(
        CBook("CM", "ES2409").levels(5431.0, 5431.25, 0.25, 5).last(5431.0, 5400.0).limits(5800, 5000));
    shot();
    // Last price and ten levels only. Limit cells would be recorded right after the last price and
    // shift the rest by two.
    EXPECT_EQ(ladder->priceCells().size(), 1u + 5u + 5u);

    // Level-2 vertical: its own value cells.
    const STRows tall = rowsAt(kHeight, 10);
    load(1, "SH600000", WN::QuoteTypeLevel2Vertical);
    ladder->setPriceData(book());
    shot();
    EXPECT_EQ(ladder->priceCells()[1].rect, rowCell(103 - widthOf("10.89"), 107, tall.limitBaseline(10), tall.h));
    EXPECT_EQ(ladder->priceCells()[2].rect, rowCell(178 - widthOf("8.91"), 182, tall.limitBaseline(10), tall.h));
}

TEST_F(QuotesGraphWidget, TheDirectionBandLiesBehindTheLimitRowOnScreensThatColourIt)
{
    // The lower sample moves with the row height. At h = 12 it is y 225, which the band covers
    // only when it reaches one row lower for the open bottom.
    const int h = rowsAt(kHeight).h;
    load(1, "SH600000");
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9).limits(10.89, 8.91));
    const QColor buy = theme("clr_order_direction_widget_stock_buy");
    const QColor sell = theme("clr_order_direction_widget_stock_sell");
    const QColor background = theme("clr_bidoffer_price_background");
    const struct {
        const char* what;
        WN::ETradeUi uiStyle;
        int operationType;
        int frameStyle;
        QColor top;    // at y 205
        QColor bottom; // at y h + 213
    } cases[] = {
        {"buy", WN::TradeUiDirectionColour, gqservice::KvOpBuy, 0, buy, background},
        {"sell", WN::TradeUiDirectionColour, gqservice::KvOpSell, 0, sell, background},
        {"one row lower over an open bottom", WN::TradeUiDirectionColour, gqservice::KvOpBuy, 4, buy, buy},
        {"no band for other operations", WN::TradeUiDirectionColour, 1102, 0, background, background},
        {"no band on a plain screen", WN::TradeUiNormal, gqservice::KvOpBuy, 0, background, background},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ladder->setUiStyle(c.uiStyle);
        ladder->setOperationType(c.operationType);
        ladder->setFrameStyle(c.frameStyle);
        const QImage image = shot();
        // Column 4 lies inside the frame and left of the labels, which start at 8, so neither
        // border nor text disturbs the sample.
        EXPECT_EQ(image.pixelColor(4, 205), c.top);
        EXPECT_EQ(image.pixelColor(4, h + 213), c.bottom);
        // One pixel above the sample at 205, and still the bid colour in each case: the band
        // begins at a set y and does not follow the rows.
        EXPECT_EQ(image.pixelColor(4, 204), theme("clr_quote_bid_backgroud")) << "the band's rows are fixed";
    }
}

TEST_F(QuotesGraphWidget, FrameStyles)
{
    const QColor border = theme("clr_quote_border_line");
    const struct {
        const char* what;
        int frameStyle;
        bool bSides;
        bool bBottom;
    } cases[] = {
        {"a full frame", CQuotesGraphWidget::FrameFull, true, true},
        {"open at the bottom for the cancel strip", CQuotesGraphWidget::FrameOpenBottom, true, false},
        {"any other style draws none", 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ladder->setFrameStyle(c.frameStyle);
        const QImage image = shot();
        EXPECT_EQ(image.pixelColor(0, kHeight / 2) == border, c.bSides);
        // The corner pixel belongs to the side line, so it keeps the border colour even when the
        // bottom is open.
        EXPECT_EQ(image.pixelColor(kWidth - 1, kHeight - 1) == border, c.bSides) << "down to the bottom";
        EXPECT_EQ(image.pixelColor(kWidth / 2, kHeight - 1) == border, c.bBottom);
        EXPECT_EQ(image.pixelColor(kWidth / 2, 0), border) << "the top line is the layout's";
    }
}

TEST_F(QuotesGraphWidget, TheCellUnderTheCursorIsHighlightedButNotAVolume)
{
    load(1, "SH600000");
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9).limits(10.89, 8.91));
    shot();
    const QColor hover = theme("clr_quote_one_stock_price_back");
    const QRect lastPrice = ladder->priceCells()[0].rect;
    const QRect label = ladder->priceTypeCells()[1].rect; // "卖①"
    const QRect volume = ladder->volumeCells()[2].rect;
    // The fixture has parked the cursor far outside, so no highlight may show yet. Without this a
    // highlight that is drawn all the time would pass the cases.
    EXPECT_EQ(countPixelsNear(shot(), hover, 0, lastPrice), 0);

    const struct {
        const char* what;
        QRect cell;
        bool bHighlight;
    } cases[] = {
        {"the last price", lastPrice, true},
        {"a level label over its level-1 row", label, true},
        {"a volume", volume, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No mouse event is sent. The next paint has to look up the cursor's position by itself
        // for the highlight to appear.
        QCursor::setPos(ladder->mapToGlobal(c.cell.topLeft() + QPoint(1, 1)));
        const QImage image = shot();
        EXPECT_EQ(countPixelsNear(image, hover, 0, c.cell) > 0, c.bHighlight);
        // Looks over the whole widget as well, so that hovering a volume does not light up another
        // cell of its row.
        EXPECT_EQ(countPixelsNear(image, hover, 0, QRect(0, 0, kWidth, kHeight)) > 0, c.bHighlight);
    }

    // The horizontal layout has none.
    load(1, "SH600000", WN::QuoteTypeLevel2Horizontal);
    ladder->resize(250, 290);
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 10));
    shot();
    // The point is taken from the cells of the paint just made, since changing the layout has
    // moved them.
    QCursor::setPos(ladder->mapToGlobal(ladder->priceCells()[0].rect.topLeft() + QPoint(1, 1)));
    EXPECT_EQ(countPixelsNear(shot(), hover, 0, QRect(0, 0, 250, 290)), 0);
}

TEST_F(QuotesGraphWidget, PricesIn32ndsSplitAfterTheirLabels)
{
    // The fraction is counted in 32nds: 0.515625 x 32 = 16.5 gives 16 and a plus for the half. In
    // the finer contract 0.2578125 x 32 = 8.25 and 0.2734375 x 32 = 8.75 both read 08 and show the
    // quarters as small digits, while 8.5 takes the plus again.
    const struct {
        const char* what;
        const char* code;
        double price;
        const char* text;
        bool bDigits; // a fraction drawn as small digits after the text
    } cases[] = {
        {"on a 32nd", "CMZN2409", 110.5, "110-16", false},
        {"a half", "CMZN2409", 110.515625, "110-16 +", false},
        {"32nds under ten are padded", "CMZN2409", 110.0625, "110-02", false},
        {"a quarter in small digits", "CMZF2409", 106.2578125, "106-08", true},
        {"three quarters", "CMZF2409", 106.2734375, "106-08", true},
        {"two quarters are a half", "CMZF2409", 106.265625, "106-08 +", false},
    };
    const STRows rows = rowsAt(kHeight);
    const QString sell1 = QStringLiteral("卖①");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(64, c.code);
        const QString code = QString::fromLatin1(c.code);
        ladder->setPriceData(CBook("CM", code.mid(2).toLatin1().constData()).ask(c.price, 5).bid(100.0, 3));
        ladder->setPriceData(CBook("CM", code.mid(2).toLatin1().constData()).ask(c.price, 5).bid(100.0, 3));
        const QImage image = shot();
        const auto& prices = ladder->priceCells();
        ASSERT_EQ(prices.size(), 10u) << "no last price, no limits";
        const int x = widthOf(sell1) + 48;
        const int w = widthOf(QString::fromUtf8(c.text));
        // The text starts 48 pixels after the label's width, on the left and not aligned to the
        // right as in the standard layout. The 14 extra pixels make room for the small digits.
        EXPECT_EQ(prices[0].rect, rowCell(x, x + w + 14, rows.askBaseline(1), rows.h));
        // After the text only the small digits draw.
        const QRect after(x + w + 1, rows.askBaseline(1) - rows.h, 12, rows.h + 4);
        const int marks = countPixelsNear(image, theme("clr_table_text_default"), 90, after);
        EXPECT_EQ(marks > 0, c.bDigits);
        // width() counts both end pixels, so a box from x to x + w + 14 is w + 15 wide.
        EXPECT_EQ(prices[1].rect.width(), widthOf(QStringLiteral("-")) + 15) << "a level without price";
        // Every level's label is a cell.
        ASSERT_EQ(ladder->priceTypeCells().size(), 10u);
        EXPECT_EQ(ladder->priceTypeCells()[0].rect, rowCell(8, 12 + widthOf(sell1), rows.askBaseline(1), rows.h));
    }

    // The last price shows without a change; the limits never do.
    load(64, "CMZN2409");
    // Both limits are in the snapshot on purpose: eleven price cells mean that the last price was
    // added to the ten levels and the limits were left out.
    ladder->setPriceData(CBook("CM", "ZN2409").ask(110.515625, 5).bid(110.5, 3).limits(120.0, 100.0).lastOnly(110.5));
    shot();
    const int x = widthOf(QStringLiteral("最新")) + 48;
    ASSERT_EQ(ladder->priceCells().size(), 11u);
    EXPECT_EQ(ladder->priceCells()[0].rect, rowCell(x, x + widthOf("110-16") + 14, rows.lastBaseline(), rows.h));
    EXPECT_EQ(ladder->priceTypeCells()[0].rect,
              rowCell(8, 12 + widthOf(QStringLiteral("最新")), rows.lastBaseline(), rows.h));
}

TEST_F(QuotesGraphWidget, ChangesIn32ndsKeepTheirSignAndEndAtTheChangesEdge)
{
    const STRows rows = rowsAt(kHeight);
    const QRect area(120, rows.lastBaseline() - rows.h, 80, rows.h + 4);
    // The change is drawn in the price font. Measuring it with the label font would put the
    // expected start in the wrong place.
    const QFontMetrics priceMetrics(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_volumn_price")));
    // A change of 0.046875 is 1.5 / 32 and reads +0-01 +. A fall of 0.5 has 0 whole units, and 0
    // cannot carry a sign, so the minus has to be written separately to get -0-16.
    const struct {
        const char* what;
        double last;
        double reference;
        const char* text;
    } cases[] = {
        {"a rise of one and a half 32nds", 110.546875, 110.5, "+0-01 +"},
        {"a fall under one unit keeps its minus", 110.0, 110.5, "-0-16"},
        {"a fall of units", 107.5, 110.0, "-2-16"},
        {"no change", 110.5, 110.5, "0-00"},
    };
    load(64, "CMZN2409");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ladder->setPriceData(CBook("CM", "ZN2409").ask(c.last + 0.5, 1).bid(c.last - 0.5, 1).last(c.last, c.reference));
        const QImage image = shot();
        // The ink starts where the text, measured in its own font, begins.
        const QColor band = theme("clr_quote_lastprice_backgroud");
        int left = -1;
        // Walks the columns from the left and stops at the first pixel that stands out from the
        // band. If there is none, left stays at -1 and the comparison fails.
        for (int x = area.left(); x <= area.right() && left < 0; ++x) {
            for (int y = area.top(); y <= area.bottom() && left < 0; ++y) {
                const QColor p = image.pixelColor(x, y);
                if (std::abs(p.red() - band.red()) + std::abs(p.green() - band.green()) > 120)
                    left = x;
            }
        }
        const int start = 183 - priceMetrics.horizontalAdvance(QString::fromLatin1(c.text));
        // A glyph's ink need not begin exactly at its drawing position, so two pixels either way
        // are allowed.
        EXPECT_NEAR(left, start, 2);
    }
}

TEST_F(QuotesGraphWidget, EveryLevelHasAVolumeCellDashesIncluded)
{
    WN::getUserConfig()->m_bFillHkPriceSteps = true;
    load(128, "HG00700");
    ladder->setPriceData(CBook("HG", "00700").bid(370.0, 800).ask(370.2, 900).status(13));
    shot();
    // Asks fill indexes 0 to 4 and bids 5 to 9, so 0 and 5 are the real quotes and the other eight
    // are stepped levels.
    const auto& volumes = ladder->volumeCells();
    ASSERT_EQ(volumes.size(), 10u);
    EXPECT_DOUBLE_EQ(volumes[0].volume, 900);
    EXPECT_DOUBLE_EQ(volumes[5].volume, 800);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
        SCOPED_TRACE(i);
        // The cell keeps the marker itself and not a 0, so that a click can tell a missing volume
        // from a real one.
        EXPECT_DOUBLE_EQ(volumes[i].volume, kNoVolume);
        EXPECT_EQ(volumes[i].rect.width(), widthOf(QStringLiteral("-"))) << "shown as a dash";
    }
    // Even a dash cell knows its stepped price: one tick of 0.2 above the ask of 370.2, and for
    // the bids one tick below 370.0.
    EXPECT_NEAR(volumes[1].price, 370.4, 1e-9);
    EXPECT_NEAR(volumes[6].price, 369.8, 1e-9);
    EXPECT_EQ(volumes[1].priceTypeCode, 3);
    EXPECT_EQ(volumes[6].priceTypeCode, 7);
}

TEST_F(QuotesGraphWidget, CoinVolumesAreQuantitiesOrAmountsInTheQuoteUnit)
{
    load(1, "DGBTC");
    EXPECT_EQ(ladder->coinDecimals(), 2);
    // The snapshot's whole number 1234 with two decimals is a quantity of 12.34. When the currency
    // equals the coin's quote unit the cell shows the amount instead, 12.34 x 2.5 = 30.85 at the
    // ask's price.
    const struct {
        const char* what;
        const char* currency;
        bool bMatches;
        double value;
        const char* text;
    } cases[] = {
        {"a quantity of the coin", "CNY", false, 12.34, "12.34"},
        {"an amount in the quote unit", "USDT", true, 12.34 * 2.5, "30.85"},
        {"the unit compares case by case", "usdt", false, 12.34, "12.34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ladder->setCurrency(QString::fromLatin1(c.currency));
        EXPECT_EQ(ladder->currencyMatchesUnit(), c.bMatches);
        ladder->setPriceData(CBook("DG", "BTC").ask(2.5, 1234).bid(2.4, 1));
        shot();
        ASSERT_FALSE(ladder->volumeCells().empty());
        EXPECT_NEAR(ladder->volumeCells()[0].volume, c.value, 1e-9);
        // The width comes from the text, so it shows that the drawn decimals fit the value and not
        // just that the value was stored.
        EXPECT_EQ(ladder->volumeCells()[0].rect.width(), widthOf(QString::fromLatin1(c.text)));
    }
    // A new code forgets the unit it matched.
    ladder->setCurrency(QStringLiteral("USDT"));
    // The currency is still USDT, but the new instrument is no coin quoted in it, so the match and
    // the two decimals must not survive the change.
    ladder->setStockCode(QStringLiteral("SH600000"));
    EXPECT_FALSE(ladder->currencyMatchesUnit());
    EXPECT_EQ(ladder->coinDecimals(), 0);
}

TEST_F(QuotesGraphWidget, TheHorizontalLayoutSetsAsksLeftAndBidsRight)
{
    ladder->resize(250, 290);
    load(1, "SH600000", WN::QuoteTypeLevel2Horizontal);
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 10).last(10.0, 9.9).limits(10.89, 8.91));
    const QImage image = shot();
    const int h = labelMetrics().height();
    const QString sell1 = QStringLiteral("卖①");
    const QString buy3 = QStringLiteral("买③");

    const auto& types = ladder->priceTypeCells();
    ASSERT_EQ(types.size(), 20u);
    EXPECT_EQ(types[0].rect, QRect(QPoint(8, 8), QPoint(7 + widthOf(sell1), 8 + h - 1)));
    // Rows start at y 8 and follow each other at h + 8, downwards on both sides. A cell here is
    // exactly h tall, so unlike in the vertical layouts there is a gap of 8 between two rows.
    const int row3 = 8 + 2 * (h + 8);
    EXPECT_EQ(types[12].rect, QRect(QPoint(134, row3), QPoint(133 + widthOf(buy3), row3 + h - 1)));
    EXPECT_EQ(types[12].priceTypeCode, 8);

    const auto& prices = ladder->priceCells();
    // Ten asks, ten bids, then the limits. The snapshot has a last price, but this layout records
    // no cell for it.
    ASSERT_EQ(prices.size(), 22u) << "ten a side and the two limits";
    EXPECT_EQ(prices[0].rect, QRect(QPoint(78 - widthOf("10.01"), 8), QPoint(77, 8 + h - 1)));
    EXPECT_EQ(prices[10].rect, QRect(QPoint(204 - widthOf("9.99"), 8), QPoint(203, 8 + h - 1)));
    // Ten rows of h + 8 from y 8 end at 10h + 88, where the separator line lies. The limit text
    // ends h + 4 below that.
    const int limit = 10 * h + 92 + h;
    EXPECT_EQ(prices[20].rect, QRect(QPoint(123 - widthOf("10.89"), limit - h), QPoint(122, limit - 1)));
    EXPECT_EQ(prices[21].rect, QRect(QPoint(203 - widthOf("8.91"), limit - h), QPoint(202, limit - 1)));

    const auto& volumes = ladder->volumeCells();
    ASSERT_EQ(volumes.size(), 20u);
    const int row10 = 8 + 9 * (h + 8);
    // The tenth ask has a volume of 200 x 10 = 2000. It ends at x 117, left of the bids, which
    // begin at 134.
    EXPECT_EQ(volumes[9].rect, QRect(QPoint(118 - widthOf("2000"), row10), QPoint(117, row10 + h - 1)));
    EXPECT_EQ(volumes[10].rect.right(), 243);
    EXPECT_EQ(volumes[10].priceTypeCode, 6);

    // One band behind everything, a line below it, no level-1 rows.
    EXPECT_EQ(image.pixelColor(125, 10 * h + 88), theme("clr_quote_border_line"));
    EXPECT_EQ(image.pixelColor(125, 10 * h + 86), theme("clr_quote_lastprice_backgroud"));
    EXPECT_EQ(image.pixelColor(125, 8 + h / 2), theme("clr_quote_lastprice_backgroud"));
}

TEST_F(QuotesGraphWidget, ColoursFollowTheThemeAtTheNextPaintAndTheFontsStayAsFetched)
{
    load(1, "SH600000");
    ladder->setPriceData(CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(10.0, 9.9));
    const QImage light = shot();
    // A copy and not a reference, because the next paint records the ladder's cells anew.
    const auto cells = ladder->priceCells();
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme(QStringLiteral("dark")));
    const QImage dark = shot();
    // A pixel at y 3 lies above the first row of text, so it shows the band's plain colour.
    EXPECT_EQ(dark.pixelColor(150, 3), theme("clr_quote_ask_backgroud"));
    EXPECT_NE(dark.pixelColor(150, 3), light.pixelColor(150, 3));

    // A larger scale changes the resource fonts, not the ones fetched.
    ASSERT_TRUE(QY::CUiResource::instance()->setScale(1.5));
    shot();
    ASSERT_EQ(ladder->priceCells().size(), cells.size());
    // Compared with the cells of the first paint and not with widthOf(), since the larger scale
    // has changed the fonts that helper reads.
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(ladder->priceCells()[i].rect, cells[i].rect) << i;
}

} // namespace

// ---- clicks, hover and the wheel -------------------------------------------------

namespace {

// A host that notes whether the ladder is ordering while each event arrives.
class CQuickOrderHost : public CRecordingHost
{
public:
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // Noted before the base class handles the event, while the ladder is still in the middle
        // of raising it. The list gets one entry per event in the order of arrival.
        m_lstOrdering.push_back(m_pLadder && m_pLadder->isQuickOrder());
        return CRecordingHost::handleEvent(id, a, b, text, data);
    }
    // Turns null by itself when the ladder is deleted, so a late event reads false and not a
    // dangling pointer.
    QPointer<CQuotesGraphWidget> m_pLadder;
    std::vector<bool> m_lstOrdering;
};

// Lets information lines through while it lives.
class CInfoLines
{
public:
    // Remembers the logger's level and restores it on destruction, so a test that ends early
    // leaves the shared logger as it was.
    CInfoLines()
        : m_pLevel(g_GQStdLogger->getLevel())
    {
        g_GQStdLogger->setLevel(log4cxx::Level::getInfo());
    }
    ~CInfoLines() { g_GQStdLogger->setLevel(m_pLevel); }
    // A copy would restore the level at its own end, while the first object still needs the
    // information lines.
    CInfoLines(const CInfoLines&) = delete;
    CInfoLines& operator=(const CInfoLines&) = delete;

private:
    log4cxx::LevelPtr m_pLevel;
};

// What the pointer sends for a double click: press, release, double click,
// release.
void userDoubleClick(QWidget* w, QPoint pos)
{
    // The first release arrives before anyone knows that a double click follows. The ladder
    // therefore handles it as a single click and sees a second release after the double click.
    click(w, pos);
    doubleClick(w, pos);
    release(w, pos);
}

QPoint centreOf(const QRect& cell)
{
    return cell.center();
}

// Qt hides a tip a moment after it is asked to and keeps its text until
// then; dropping the tip window starts every case without one.
void dropTip()
{
    // topLevelWidgets() returns its own list, so deleting a widget inside the loop does not upset
    // the walk.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The class is internal to Qt and cannot be named in code, so it is recognised by its
        // class name.
        if (w->inherits("QTipLabel"))
            delete w;
    }
}

} // namespace

// Adds a ready stock book and lookups that turn a level, price or code into a point to click. The
// points come from the cells of the latest paint, so they have to be asked for again after a
// change to the book or the layout.
class QuotesGraphClicks : public QuotesGraphWidget
{
protected:
    // A standard stock ladder with asks 100, 200, 300, 400, 500 from 10.01
    // and bids 110, 220, ... from 9.99, painted so that its cells exist.
    void loadStock(bool bCumulative, const std::vector<int>& asks = {100, 200, 300, 400, 500})
    {
        // The user's setting and the ladder's own permission are switched together, so cumulative
        // here means that both are on.
        WN::getUserConfig()->m_bLadderQuickOrderEnabled = bCumulative;
        ladder->setCanUseQuickOrder(bCumulative);
        load(1, "SH600000");
        CBook book("SH", "600000");
        for (int i = 0; i < 5; ++i)
            book.ask(10.01 + i * 0.01, asks[i]).bid(9.99 - i * 0.01, 110 * (i + 1));
        ladder->setPriceData(book.last(10.0, 9.9).limits(10.89, 8.91));
        shot();
        // The lookups index the volume cells without a check, so the full count of ten is made
        // sure of first.
        ASSERT_EQ(ladder->volumeCells().size(), 10u);
        // Clears the fixture's own host only; a test that moves the ladder to another host has to
        // clear that one itself.
        host.clear();
    }
    // The centre keeps the click clear of the cell's edges. Asks take the first five cells and
    // bids the next five, level 1 first on each side.
    QPoint askVolume(int level) const { return centreOf(ladder->volumeCells()[level - 1].rect); }
    QPoint bidVolume(int level) const { return centreOf(ladder->volumeCells()[5 + level - 1].rect); }
    QPoint priceAt(double price) const
    {
        for (const auto& cell : ladder->priceCells()) {
            if (std::fabs(cell.price - price) < 1e-9)
                return centreOf(cell.rect);
        }
        ADD_FAILURE() << "no price cell for " << price;
        // A point outside the widget hits no cell, so after the recorded failure the caller's
        // click cannot do something by accident.
        return QPoint(-1, -1);
    }
    QPoint label(int code) const
    {
        for (const auto& cell : ladder->priceTypeCells()) {
            if (cell.priceTypeCode == code)
                return centreOf(cell.rect);
        }
        ADD_FAILURE() << "no label for code " << code;
        return QPoint(-1, -1);
    }
};

TEST_F(QuotesGraphClicks, AVolumeFillsTheVolumeAPriceThePriceALabelItsCode)
{
    loadStock(false);
    CInfoLines info;
    CLogCapture log;
    click(ladder, askVolume(3));
    click(ladder, priceAt(10.02));
    click(ladder, label(3)); // "卖②"
    // Volumes and prices travel as text with four decimals, while a label sends its code as a
    // number and no text.
    EXPECT_TRUE(host.matches({{EventQuoteVolumeClicked, 0, 0, QStringLiteral("300.0000")},
                              {EventQuotePriceClicked, 0, 0, QStringLiteral("10.0200")},
                              {EventQuotePriceTypeClicked, 0, 3, QString()}}))
        << host.dump();
    for (const auto& e : host.events())
        EXPECT_EQ(e.data, nullptr);
    const std::string prefix = "] [WN::CQuotesGraphWidget::mouseReleaseEvent] ";
    EXPECT_EQ(log.count(utils::LogInfo, prefix + "User click price 10.0200 in tradeType 1"), 1);
    EXPECT_EQ(log.count(utils::LogInfo, prefix + "User click priceType 3 in tradeType 1"), 1);
    EXPECT_EQ(log.count(utils::LogInfo, "User click volume"), 0) << "a plain volume click logs nothing";

    // Other buttons, presses alone and the space between cells do nothing.
    host.clear();
    click(ladder, priceAt(10.02), Qt::RightButton);
    // A press on a volume without its release fills nothing, and the click that follows in an
    // empty spot does not complete it.
    press(ladder, askVolume(1));
    click(ladder, QPoint(1, 1));
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();

    // The Vesk edition fills prices with 10 decimals; without logging no line.
    utils::CLogCenter::setLogEnabled(false);
    log.clear();
    WN::getConfig()->setVeskClient(true);
    click(ladder, priceAt(10.02));
    ASSERT_NE(host.last(), nullptr);
    // Only the number of decimals differs from the fill above: ten instead of four for the same
    // price.
    EXPECT_EQ(host.last()->text, QStringLiteral("10.0200000000"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(QuotesGraphClicks, CumulativeVolumesSumTheClickedSideUpToTheClickedLevelTimesTheRatio)
{
    // The sum runs from level 1 to the clicked level of the same side: (100 + 200 + 300) x 0.5 =
    // 300 for 卖③ and (110 + 220) x 0.5 = 165 for bid 2. A level without volume is left out, so 100
    // + 300 gives 200. Five volumes near the integer maximum add up to 10737418230, which no
    // 32-bit integer can hold.
    const struct {
        const char* what;
        std::vector<int> asks;
        double ratio;
        bool bAsk;
        int level;
        const char* volume;
        const char* price;
    } cases[] = {
        {"卖③ at half", {100, 200, 300, 400, 500}, 0.5, true, 3, "300.0000", "10.0300"},
        {"卖① alone", {100, 200, 300, 400, 500}, 0.5, true, 1, "50.0000", "10.0100"},
        {"bids 1 and 2 only", {100, 200, 300, 400, 500}, 0.5, false, 2, "165.0000", "9.9800"},
        {"the ratio truncates", {100, 200, 300, 400, 500}, 0.33, true, 1, "33.0000", "10.0100"},
        {"a level without volume adds nothing", {100, kNoVolume, 300, 400, 500}, 0.5, true, 3, "200.0000",
         "10.0300"},
        {"every level of a side", {kNoVolume - 1, kNoVolume - 1, kNoVolume - 1, kNoVolume - 1, kNoVolume - 1}, 1.0,
         true, 5, "10737418230.0000", "10.0500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadStock(true, c.asks);
        WN::getUserConfig()->setCumulativeVolumeRatio(c.ratio);
        click(ladder, c.bAsk ? askVolume(c.level) : bidVolume(c.level));
        // The volume is sent first and the price second, and the price is that of the clicked
        // level, not of level 1.
        EXPECT_TRUE(host.matches({{EventQuoteVolumeClicked, 0, 0, QString::fromLatin1(c.volume)},
                                  {EventQuotePriceClicked, 0, 0, QString::fromLatin1(c.price)}}))
            << host.dump();
    }
}

TEST_F(QuotesGraphClicks, ADoubleClickOrdersAfterFillingAndIsQuickOrderOnlyWhileItIsDelivered)
{
    CQuickOrderHost orderHost;
    orderHost.resize(300, 300);
    ladder->setParent(&orderHost);
    // Qt hides a widget when it gets a new parent, so it has to be shown again before it can take
    // clicks.
    ladder->show();
    orderHost.m_pLadder = ladder;
    showAndWait(&orderHost);
    loadStock(true);
    CInfoLines info;
    CLogCapture log;
    userDoubleClick(ladder, askVolume(2));
    // The first release fills, the second fills again and orders.
    EXPECT_TRUE(orderHost.matches({{EventQuoteVolumeClicked, 0, 0, QStringLiteral("300.0000")},
                                   {EventQuotePriceClicked, 0, 0, QStringLiteral("10.0200")},
                                   {EventQuoteVolumeClicked, 0, 0, QStringLiteral("300.0000")},
                                   {EventQuotePriceClicked, 0, 0, QStringLiteral("10.0200")},
                                   {EventQuoteQuickOrder, 0, 0, QString()}}))
        << orderHost.dump();
    // The flag is up for the last event alone. The fills before it must arrive with it down, so
    // that a host can tell filling from ordering.
    EXPECT_EQ(orderHost.m_lstOrdering, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(ladder->isQuickOrder());
    EXPECT_EQ(log.count(utils::LogInfo, "[WN::CQuotesGraphWidget::mouseReleaseEvent] User click volume column change "
                                        "price 10.0200 in tradeType 1"),
              2);

    // The next single click fills only: the double click is spent.
    orderHost.clear();
    // A pending double click that was not cleared would make this ordinary click send an order.
    click(ladder, askVolume(2));
    EXPECT_EQ(orderHost.count(EventQuoteQuickOrder), 0) << orderHost.dump();

    // A double click on a price, or outside cumulative mode, orders nothing
    // and leaves no order pending for the next volume click.
    const struct {
        const char* what;
        bool bCumulative;
        bool bOnPrice;
    } cases[] = {{"a price", true, true}, {"not cumulative", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadStock(c.bCumulative);
        orderHost.clear();
        userDoubleClick(ladder, c.bOnPrice ? priceAt(10.02) : askVolume(2));
        // The plain click on a volume is the real check: had the double click before it been
        // remembered, the order would come out here.
        click(ladder, askVolume(2));
        EXPECT_EQ(orderHost.count(EventQuoteQuickOrder), 0) << orderHost.dump();
    }
    // The ladder goes back to the fixture's host, because orderHost is a local and would delete it
    // as its child at the end of the test. TearDown would then delete it a second time.
    ladder->setParent(&host);
}

TEST_F(QuotesGraphClicks, AQuickOrderHostMayDeleteTheLadder)
{
    loadStock(true);
    // The host deletes the ladder while the ladder is still inside its mouse release. After
    // raising this event the ladder must therefore not touch its own members.
    host.deleteOn(EventQuoteQuickOrder, ladder);
    QPointer<CQuotesGraphWidget> watch(ladder);
    userDoubleClick(ladder, askVolume(1));
    EXPECT_TRUE(watch.isNull());
    // TearDown deletes through this pointer, which no longer points to anything.
    ladder = nullptr;
    EXPECT_EQ(host.count(EventQuoteQuickOrder), 1);
}

TEST_F(QuotesGraphClicks, ADashVolumeFillsNothingButItsRowStillAnswers)
{
    for (bool bCumulative : {false, true}) {
        SCOPED_TRACE(bCumulative ? "cumulative" : "plain");
        loadStock(bCumulative, {100, kNoVolume, 300, 400, 500});
        userDoubleClick(ladder, askVolume(2));
        // A double click gives neither fill nor order, in either mode: with nothing to fill, an
        // order would go out with whatever the host already held.
        EXPECT_TRUE(host.events().isEmpty()) << host.dump();
        click(ladder, priceAt(10.02));
        click(ladder, label(3));
        EXPECT_TRUE(host.matches({{EventQuotePriceClicked, 0, 0, QStringLiteral("10.0200")},
                                  {EventQuotePriceTypeClicked, 0, 3, QString()}}))
            << host.dump();
    }
}

TEST_F(QuotesGraphClicks, LotsAndCoinsFillWhatTheCellShows)
{
    // The fill is in shares even when the cell counts lots: 12345 shares show as 123 lots and fill
    // 123 x 100 = 12300, not the exact 12345. A coin fills its scaled quantity, 1234 with two
    // decimals as 12.34. The ratio is still 1.0, so the cumulative cases give the same numbers.
    const struct {
        const char* what;
        int tradeType;
        const char* market;
        const char* code;
        bool bLots;
        int volume;
        bool bCumulative;
        const char* fill;
    } cases[] = {
        {"connect lots of 100", 128, "HG", "00700", true, 12345, false, "12300.0000"},
        {"connect lots, cumulative", 128, "HG", "00700", true, 12345, true, "12300.0000"},
        {"connect shares", 128, "HG", "00700", false, 12345, false, "12345.0000"},
        {"a coin keeps its decimals", 1, "DG", "BTC", false, 1234, false, "12.3400"},
        {"a coin, cumulative", 1, "DG", "BTC", false, 1234, true, "12.3400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getUserConfig()->m_bHkConnectVolumeInLots = c.bLots;
        WN::getUserConfig()->m_bLadderQuickOrderEnabled = c.bCumulative;
        ladder->setCanUseQuickOrder(c.bCumulative);
        load(c.tradeType, (std::string(c.market) + c.code).c_str());
        ladder->setPriceData(CBook(c.market, c.code).bid(2.4, c.volume).ask(2.6, c.volume));
        shot();
        host.clear();
        click(ladder, askVolume(1));
        // A cumulative click sends the price as well, so only the first event is compared.
        ASSERT_GE(host.events().size(), 1);
        EXPECT_EQ(host.events().first().id, EventQuoteVolumeClicked);
        EXPECT_EQ(host.events().first().text, QString::fromLatin1(c.fill));
    }
}

TEST_F(QuotesGraphClicks, LiteModeLabelsAnswerOnlyForTheLevelsTheServerDelivers)
{
    // The rule itself over every server level and the codes around the labels.
    struct STRange {
        int level;
        int low;
        int high; // -2: every code
    };
    // Level n admits the codes 5 - n to 5 + n, which are n labels on each side. Level 5 admits
    // everything and 6 falls back to the narrow range of level 0.
    const STRange ranges[] = {{0, 5, 5}, {1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 1, 9}, {5, 0, -2}, {6, 5, 5}};
    ladder->setTradeType(1);
    for (const STRange& r : ranges) {
        WN::getQuotersConfig()->setQuoteLevel(r.level);
        for (int code = -3; code <= 40; ++code) {
            SCOPED_TRACE(testing::Message() << "level " << r.level << " code " << code);
            // The limit applies to codes from -1 to 10 and the rest pass. At level 1 that makes 4,
            // 5 and 6 true, -1 to 3 and 7 to 10 false, and -2 or 11 true again.
            const bool bExpected = r.high == -2 || code < -1 || code > 10 || (code >= r.low && code <= r.high);
            EXPECT_EQ(ladder->quoteLevelLimit(code), bExpected);
        }
    }
    // Outside lite mode every label answers.
    ladder->setTradeType(2);
    WN::getQuotersConfig()->setQuoteLevel(1);
    // Code 0 is refused at this server level under trade type 1, so the answer here comes from the
    // trade type alone.
    EXPECT_TRUE(ladder->quoteLevelLimit(0));

    // Real clicks with two server levels: 卖③ and 买③ give nothing, 卖② its code.
    WN::getQuotersConfig()->setQuoteLevel(2);
    loadStock(false);
    click(ladder, label(2));
    click(ladder, label(8));
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
    click(ladder, label(3));
    click(ladder, label(7));
    EXPECT_TRUE(host.matches({{EventQuotePriceTypeClicked, 0, 3, QString()},
                              {EventQuotePriceTypeClicked, 0, 7, QString()}}))
        << host.dump();
}

TEST_F(QuotesGraphClicks, TheCursorChangesOnceACellAndLeavingRestoresTheArrowOnce)
{
    loadStock(false);
    // Qualified on purpose: outside the unnamed namespace this name would be ambiguous with the
    // simpler counter defined earlier.
    wntest::CPaintCounter paints(ladder);
    // Lets pending paints finish, so that the counts below belong to the moves alone.
    paints.settle();
    const QRect volume = ladder->volumeCells()[0].rect;
    move(ladder, volume.topLeft() + QPoint(1, 1));
    EXPECT_EQ(ladder->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(paints.settle(), 1);
    move(ladder, volume.center());
    // QRect's bottom right corner is still inside the cell, which makes it the furthest move that
    // must not repaint.
    move(ladder, volume.bottomRight());
    EXPECT_EQ(paints.settle(), 0) << "no repaint inside one cell";

    move(ladder, QPoint(1, 1));
    EXPECT_EQ(ladder->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(paints.settle(), 1);
    move(ladder, QPoint(2, 1));
    EXPECT_EQ(paints.settle(), 0);

    // A label the server level refuses keeps the arrow.
    ladder->setTradeType(1);
    WN::getQuotersConfig()->setQuoteLevel(1);
    // The label is 卖③, outside the one level the server delivers. 卖① is inside it and gets the
    // hand.
    move(ladder, label(2));
    EXPECT_EQ(ladder->cursor().shape(), Qt::ArrowCursor);
    move(ladder, label(4));
    EXPECT_EQ(ladder->cursor().shape(), Qt::PointingHandCursor);
    // The price of 卖③, whose label was just refused: the server level limits labels and not
    // prices.
    move(ladder, priceAt(10.03));
    EXPECT_EQ(ladder->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(QuotesGraphClicks, VolumesShowTheirTipInCumulativeModeOnly)
{
    const QString hr = QStringLiteral(R"(<div style="font-size:8px"><hr /></div>)");
    const QString blanks(16, QLatin1Char(' '));
    const struct {
        const char* what;
        bool bCumulative;
        int volumeMode;
        int level;
        // The whole markup is compared, so the runs of blanks between its parts count as well. An
        // empty string means that no tip may appear.
        QString tip;
    } cases[] = {
        {"volume mode 0 shows the ratio", true, 0, 2,
         QStringLiteral("<div>卖②价</div>") + blanks + QStringLiteral(R"(<div style = "font-size:8px"><hr /></div>)") +
             blanks + QStringLiteral("<div>单击:填入</div>") + blanks + QStringLiteral("<div>双击:下单</div>") + blanks +
             QStringLiteral(R"(<div><span>累加量比例:</span><span style="color:#D13A2C">50.00%</span></div>)")},
        {"another volume mode", true, 1, 1,
         QStringLiteral("<div>卖①价</div>") + hr + QStringLiteral(R"(<div style="color:#FF5500">单击:填入</div>)") +
             QStringLiteral(R"(<div style="color:#FF5500">双击:下单</div>)")},
        {"not cumulative", false, 0, 2, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An old tip would keep its text for a while, and the case that expects none would then
        // read it.
        dropTip();
        loadStock(c.bCumulative);
        // The mode picks the layout of the tip and the ratio is printed in it, so both are set
        // before the move that shows it.
        WN::getUserConfig()->m_iLadderVolumeMode = c.volumeMode;
        WN::getUserConfig()->setCumulativeVolumeRatio(0.5);
        move(ladder, askVolume(c.level));
        EXPECT_EQ(QToolTip::text().toStdString(), c.tip.toStdString());
    }
    // A bid's caption, then a move off every cell hides the tip.
    loadStock(true);
    move(ladder, bidVolume(5));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("<div>买⑤价</div>"))) << QToolTip::text().toStdString();
    move(ladder, priceAt(10.03));
    EXPECT_FALSE(QToolTip::text().isEmpty()) << "a price keeps the tip";
    move(ladder, QPoint(1, 1));
    // Qt takes a tip down with a delay, so the state is polled and not read once.
    QTRY_VERIFY(!QToolTip::isVisible());
    dropTip();
}

TEST_F(QuotesGraphClicks, TheWheelOverAVolumeMovesTheRatioWithinItsBounds)
{
    // A notch is 120 units and moves the ratio by 0.1, or by 0.01 with Ctrl. The old value is
    // rounded to a percent first: 0.333 becomes 0.33 and then 0.43. The result stays between 0.01
    // and 1.0, so ten notches down from 1.0 stop at 0.01. With 100 units there is no whole notch
    // and no change.
    const struct {
        const char* what;
        double ratio;
        int delta;
        bool bCtrl;
        double expected;
    } cases[] = {
        {"two notches up stay at 1.0", 1.0, 240, false, 1.0},
        {"Ctrl and a notch down stay at 0.01", 0.01, -120, true, 0.01},
        {"ten notches down from 1.0", 1.0, -1200, false, 0.01},
        {"a notch down is 10 %", 0.5, -120, false, 0.4},
        {"Ctrl steps by 1 %", 0.5, 120, true, 0.51},
        {"less than a notch does nothing", 0.5, 100, false, 0.5},
        {"rounded to a percent first", 0.333, 120, false, 0.43},
    };
    QWindow* window = ladder->window()->windowHandle();
    // A native window exists once its widget has been shown, which SetUp has done. The key presses
    // below need it as their target.
    ASSERT_NE(window, nullptr);
    loadStock(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getUserConfig()->setCumulativeVolumeRatio(c.ratio);
        // The key is really pressed and not just named in the wheel event, so the application's
        // own modifier state agrees with the event's.
        if (c.bCtrl)
            QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::keyboardModifiers() == Qt::ControlModifier, c.bCtrl);
        const QPoint pos = askVolume(1);
        QWheelEvent e(pos, ladder->mapToGlobal(pos), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                      QGuiApplication::keyboardModifiers(), Qt::NoScrollPhase, false);
        QApplication::sendEvent(ladder, &e);
        // Released before the checks, because a key left down would turn the next case into a Ctrl
        // case.
        if (c.bCtrl)
            QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
        EXPECT_TRUE(e.isAccepted());
        EXPECT_NEAR(WN::getUserConfig()->getCumulativeVolumeRatio(), c.expected, 1e-9);
        // The ratio times 100 with two decimals, so 0.4 has to read 40.00%. A wheel that changes
        // nothing shows the tip as well.
        EXPECT_TRUE(QToolTip::text().contains(
            QStringLiteral(">%1%</span>").arg(c.expected * 100, 0, 'f', 2)))
            << "the tip shows the new ratio: " << QToolTip::text().toStdString();
    }

    // Off a volume, outside cumulative mode or in another volume mode the
    // wheel passes on.
    const struct {
        const char* what;
        bool bCumulative;
        int volumeMode;
        bool bOnVolume;
    } ignored[] = {
        {"over a price", true, 0, false},
        {"not cumulative", false, 0, true},
        {"volume mode 1", true, 1, true},
    };
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.what);
        loadStock(c.bCumulative);
        // Set after loadStock and before the wheel turns, so only the column under test keeps the
        // ratio from moving.
        WN::getUserConfig()->m_iLadderVolumeMode = c.volumeMode;
        WN::getUserConfig()->setCumulativeVolumeRatio(0.5);
        const QPoint pos = c.bOnVolume ? askVolume(1) : priceAt(10.01);
        QWheelEvent e(pos, ladder->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(ladder, &e);
        // Qt offers an ignored wheel to the parents in turn. The event comes back unaccepted, so
        // the ladder left it free for a scrolling parent.
        EXPECT_FALSE(e.isAccepted());
        EXPECT_DOUBLE_EQ(WN::getUserConfig()->getCumulativeVolumeRatio(), 0.5);
    }
}
