/*
 * Drives a quotes panel inside a recording host window and checks the panel's state, its child
 * widgets and the events the host receives. Snapshots and order counts go in through the panel's
 * setters, a hand-driven timer turn moves the waiting ones on, and the title, ladder and strip are
 * then read directly. The base fixture loads two instruments, builds the panel and afterwards
 * restores the role, modules and scale, which live in singletons shared between tests. The clicks
 * fixture moves the panel into a second host that also reads the panel while an event is being
 * delivered. Tests that need other construction flags or a fresh state delete the panel and make
 * another.
 */
#include "marketviews/QuotesPricesList.h"

#include "QuoteBook.h"

#include "marketviews/CancelOrderWidget.h"
#include "marketviews/OpSelectCodeWidget.h"
#include "marketviews/QuotesGraphWidget.h"
#include "marketviews/QuotesTitleWidget.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"

#include "basewidget/MessageTip.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNoNormalButton.h"
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/StockCodeLineEdit.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserManager.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

using namespace wntest;
using WN::CQuotesPricesList;

namespace {

// Codes outside this list count as having no instrument: the focus test relies on SH999999 being
// absent, and SZ000001 serves as the second instrument for code changes.
const char* const kInstruments = R"({
    "instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "600000", "instrumentName": "浦发银行", "priceTick": 0.01},
        {"kind": "stock", "market": "SZ", "stockCode": "000001", "instrumentName": "平安银行", "priceTick": 0.01}
    ]})";

// The market followed by the stockCode of the first instrument above; the snapshots from book()
// carry the same pair, so the panel accepts them.
const char* const kCode = "SH600000";
const int kPanelId = 2;

// The panel's children of a class; the internal ladder and strip carry no
// meta-object of their own, so findChild cannot tell them apart.
template <class T>
std::vector<T*> childrenOf(const QObject* parent)
{
    // Looks at direct children only, in Qt's child order. Because the match is a dynamic_cast, an
    // object of a class derived from T is found too.
    std::vector<T*> found;
    for (QObject* child : parent->children()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    }
    return found;
}

// Five levels a side around 10.00 / 10.01: bids 100, 200 ... asks 200, 400 ...
boost::shared_ptr<WN::CPriceData> book(double last = 10.0)
{
    // Asks start at 10.01 and rise by 0.01, so 10.02 is the second ask and the third carries 3 *
    // 200 = 600. Tests that change a volume in place need a new book each, which this gives them.
    return CBook("SH", "600000").levels(9.99, 10.01, 0.01, 5).last(last, 9.9).limits(10.89, 8.91);
}

// The panel is a child of the host but is deleted explicitly, in TearDown or by a test that makes
// another; a test that replaces it must store the new pointer in panel.
class QuotesPricesList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The client must be loaded and installed before the panel is made and given codes. It is
        // handed to the singleton here and released by the reset in TearDown.
        auto* exchange = new WN::CExchangeClient;
        ASSERT_TRUE(exchange->loadData(kInstruments));
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        // Kept because the user configuration is shared and the focus test changes the role;
        // TearDown puts this value back.
        m_iRole = userConfig()->getRole();
        host.resize(700, 800);
        panel = make(false, true);
        showAndWait(&host);
    }

    void TearDown() override
    {
        // The panel goes first, while the exchange client still exists. Deleting it also removes
        // it from the host's children, so the host does not delete it again.
        delete panel;
        // Widgets discarded with deleteLater are freed only when a deferred-delete event is
        // delivered. The tests run no event loop of their own, so those events are sent here by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
        userConfig()->setRole(m_iRole);
        // Undoes the module switches, and the next line the scale. Both sit in process-wide
        // objects, so a leftover value would change the sizes or the focus behaviour in later
        // tests.
        modules()->loadDefaults();
        QY::CUiResource::instance()->setScale(1.0);
    }

    CQuotesPricesList* make(bool bHeightOnly, bool bTipsAllowed)
    {
        // The host becomes the parent. An earlier panel is not removed here, so callers delete it
        // first; otherwise two panels would lie at the same place.
        auto* made = new CQuotesPricesList(static_cast<WN::EOpParamWidgetID>(kPanelId), &host, bHeightOnly,
                                           bTipsAllowed);
        made->move(10, 10);
        made->show();
        // The code entry takes only codes of the trade type.
        made->setTradeType(gqservice::KvTraderStock);
        return made;
    }

    static WN::CUserConfig* userConfig() { return utils::CSingletonT<WN::CUserManager>::instance()->getUserConfig(); }
    static luawrapper::LuaModuleCtrl* modules() { return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance(); }

    // One turn of the panel's 100 ms timer.
    void tick() { QMetaObject::invokeMethod(panel, "slotTimeout", Qt::DirectConnection); }

    // at(0) throws if there is no title, which stops the test at once instead of reading a bad
    // pointer. The ladder is found in the same way.
    WN::CQuotesTitleWidget* title() const { return childrenOf<WN::CQuotesTitleWidget>(panel).at(0); }
    WN::CQuotesGraphWidget* ladder() const { return childrenOf<WN::CQuotesGraphWidget>(panel).at(0); }
    // The strip the panel shows (one being deleted is hidden).
    WN::CCancelOrderWidget* strip() const
    {
        // A discarded strip stays a child until its deferred delete runs, so there can be two for
        // a while. isHidden tells them apart by the explicit hide and does not depend on whether
        // the host is on screen.
        for (auto* s : childrenOf<WN::CCancelOrderWidget>(panel)) {
            if (!s->isHidden())
                return s;
        }
        return nullptr;
    }
    QY::CSimpleTextWidget* limitLabel() const
    {
        // Same rule as for the strip: the first label that is not hidden, or null when there is
        // none.
        for (auto* label : childrenOf<QY::CSimpleTextWidget>(panel)) {
            if (!label->isHidden())
                return label;
        }
        return nullptr;
    }

    // Levels count from 1 while rows count from 0. The rows are empty until a snapshot has been
    // applied, so call this only after a tick or setPriceData.
    int askVolumeShown(int level) const { return ladder()->askRows().at(level - 1).volume(); }

    CRecordingHost host;
    CQuotesPricesList* panel = nullptr;
    int m_iRole = 0;
};

// ---- snapshots: the newest, once a tick ------------------------------------

TEST_F(QuotesPricesList, ManySnapshotsInOneTickApplyOnlyTheNewestOnce)
{
    panel->setStockCode(QString::fromLatin1(kCode));
    std::vector<boost::shared_ptr<WN::CPriceData>> pushed;
    for (int i = 0; i < 50; ++i) {
        // The last price tells the snapshots apart: the first has 10.00 and the fiftieth, with i =
        // 49, has 10.0 + 0.49 = 10.49.
        pushed.push_back(book(10.0 + i * 0.01));
        panel->onPriceData(pushed.back());
    }
    // The loop runs no event loop, so the panel's own timer has no chance to apply a snapshot
    // between the pushes and this check.
    EXPECT_FALSE(ladder()->snapshot()) << "nothing is applied before the tick";
    EXPECT_FALSE(panel->getPrice());

    tick();
    // These compare shared pointers, so they demand the very object pushed last, not merely one
    // with equal values.
    EXPECT_EQ(ladder()->snapshot(), pushed.back());
    EXPECT_EQ(title()->getPrice(), pushed.back());
    EXPECT_EQ(panel->getPrice(), pushed.back());
    EXPECT_DOUBLE_EQ(ladder()->lastPrice(), 10.49);

    // The slot is empty now: a later tick applies nothing, not even the
    // same snapshot again (the ladder would copy the changed volume).
    pushed.back()->askVolumes[0] = 777;
    tick();
    // Still the 200 copied at the first tick; 777 here would mean that the old snapshot had been
    // applied again.
    EXPECT_EQ(askVolumeShown(1), 200);
}

// setPriceData both applies the snapshot and leaves it waiting for the timer, unlike onPriceData,
// which only leaves it waiting.
TEST_F(QuotesPricesList, SetPriceDataAppliesAtOnceAndTheNextTickOnceMore)
{
    panel->setStockCode(QString::fromLatin1(kCode));
    // The test keeps its own pointer to the applied object. Changing its volume shows later
    // whether the ladder has copied from it again.
    const auto snapshot = book();
    panel->setPriceData(snapshot);
    EXPECT_EQ(ladder()->snapshot(), snapshot);
    EXPECT_EQ(panel->getPrice(), snapshot);
    EXPECT_EQ(askVolumeShown(1), 200);

    snapshot->askVolumes[0] = 777;
    tick();
    EXPECT_EQ(askVolumeShown(1), 777) << "the tick applies the snapshot a second time";
    // The second tick finds nothing waiting, so 888 stays in the snapshot and the ladder keeps
    // 777.
    snapshot->askVolumes[0] = 888;
    tick();
    EXPECT_EQ(askVolumeShown(1), 777) << "and only once more";
}

TEST_F(QuotesPricesList, ACodeChangeDropsTheSnapshotWaitingForTheTick)
{
    panel->setStockCode(QString::fromLatin1(kCode));
    // The snapshot is only waiting at this point. Setting the code must empty the slot even though
    // the code does not change, or the next tick would show a price from before the call.
    panel->onPriceData(book());
    // The same code again: only the panel's slot can keep the snapshot out.
    panel->setStockCode(QString::fromLatin1(kCode));
    tick();
    EXPECT_FALSE(ladder()->snapshot());
    EXPECT_FALSE(panel->getPrice());
    EXPECT_TRUE(ladder()->askRows().isEmpty());

    // A snapshot of the old instrument pushed late is refused by both.
    panel->setStockCode(QStringLiteral("SZ000001"));
    // Here the slot is filled after the code change, so clearing it does not help: the snapshot's
    // own SH600000 has to be compared with the current SZ000001.
    panel->onPriceData(book());
    tick();
    EXPECT_FALSE(ladder()->snapshot());
    EXPECT_FALSE(panel->getPrice());
    EXPECT_EQ(panel->getStockCode(), QStringLiteral("SZ000001"));
}

// No code is set and no snapshot is pushed, so the tick has to deliver the counts by itself and
// not as a part of applying prices.
TEST_F(QuotesPricesList, TheStripShowsTheOrderCountsAtTheNextTickWithOrWithoutASnapshot)
{
    panel->setShowCancelOrder(true);
    panel->setOrderNum(3, 5);
    ASSERT_NE(strip(), nullptr);
    // Still 0 because setOrderNum only stores the numbers in the panel; the strip gets them at the
    // tick.
    EXPECT_EQ(strip()->buyCount(), 0);
    EXPECT_EQ(strip()->sellCount(), 0);
    tick();
    EXPECT_EQ(strip()->buyCountText(), QStringLiteral("3"));
    EXPECT_EQ(strip()->sellCountText(), QStringLiteral("5"));
}

// ---- sizes -----------------------------------------------------------------

TEST_F(QuotesPricesList, TheMiniSizeFollowsLayoutTradeTypeOperationStripLabelAndVisibility)
{
    QY::CUiResource* ui = QY::CUiResource::instance();
    // The table below is written in plain numbers that hold only for these resource values at
    // scale 1.0. Checking them first makes a changed resource fail here rather than in each row.
    ASSERT_EQ(ui->getSize(QStringLiteral("wn_siz_code_quotes_width")), 200);
    ASSERT_EQ(ui->getSize(QStringLiteral("wn_siz_code_quotes_height")), 230);
    ASSERT_EQ(ui->getSize(QStringLiteral("wn_siz_code_quotes_width_L2H")), 252);
    ASSERT_EQ(ui->getSize(QStringLiteral("wn_siz_code_quotes_height_L2H")), 290);
    ASSERT_EQ(ui->getSize(QStringLiteral("wn_siz_code_quotes_height_L2V")), 504);

    // With a ladder the width is 200, or 252 for level-2 horizontal, and the height 230, 290 or
    // 504 by layout. Trade types 32, 64, 1024 and 2048 add 20 to the width; operations 1101 and
    // 1102 add 30 to the height, the strip 16 and the label 24. So a standard ladder with 1101 and
    // the strip gives 230 + 30 + 16 = 276 plus the title. Without a ladder the layout and the
    // limit rows drop out: level-2 horizontal with 1101, a title and a strip is 200 wide and 16
    // plus the title high.
    const struct {
        const char* what;
        int tradeType;
        int operationType;
        WN::EQuoteType layout;
        bool bStrip;
        bool bLabel;
        bool bTitle;
        bool bLadder;
        int width;
        // True when the title or the ladder is shown. A hidden title above a visible ladder still
        // takes its height; with both hidden it adds nothing.
        bool bTitleCounts;
        int height; // without the title's
    } cases[] = {
        {"a stock, standard", 1, 18, WN::QuoteTypeStandard, false, false, true, true, 200, true, 230},
        {"stock options print wider", 32, 18, WN::QuoteTypeStandard, false, false, true, true, 220, true, 230},
        {"futures options too", 1024, 19, WN::QuoteTypeStandard, false, false, true, true, 220, true, 230},
        {"and electronic", 2048, 18, WN::QuoteTypeStandard, false, false, true, true, 220, true, 230},
        {"and global", 64, 18, WN::QuoteTypeStandard, false, false, true, true, 220, true, 230},
        {"futures do not", 2, 18, WN::QuoteTypeStandard, false, false, true, true, 200, true, 230},
        {"level-2 vertical", 1, 18, WN::QuoteTypeLevel2Vertical, false, false, true, true, 200, true, 504},
        {"level-2 horizontal", 1, 18, WN::QuoteTypeLevel2Horizontal, false, false, true, true, 252, true, 290},
        {"level-2 horizontal, wider", 32, 18, WN::QuoteTypeLevel2Horizontal, false, false, true, true, 272, true,
         290},
        {"two limit rows and the strip", 1, 1101, WN::QuoteTypeStandard, true, false, true, true, 200, true,
         230 + 30 + 16},
        {"declarations have two limit rows", 1, 1102, WN::QuoteTypeLevel2Vertical, false, false, true, true, 200,
         true, 504 + 30},
        {"the label's 24", 1, 18, WN::QuoteTypeStandard, false, true, true, true, 200, true, 230 + 24},
        {"strip and label", 1, 18, WN::QuoteTypeLevel2Horizontal, true, true, true, true, 252, true, 290 + 16 + 24},
        {"a hidden title still counts above a ladder", 1, 18, WN::QuoteTypeStandard, false, false, false, true, 200,
         true, 230},
        {"no ladder: the title and the strip", 1, 1101, WN::QuoteTypeLevel2Horizontal, true, false, true, false, 200,
         true, 16},
        {"no ladder, wider", 32, 18, WN::QuoteTypeStandard, false, false, true, false, 220, true, 0},
        {"no ladder, no title: the strip", 1, 18, WN::QuoteTypeStandard, true, false, false, false, 200, false, 16},
        {"nothing at all", 1, 18, WN::QuoteTypeStandard, false, false, false, false, 200, false, 0},
        {"only the label", 1, 18, WN::QuoteTypeStandard, false, true, false, false, 200, false, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh panel for each row, so that a strip, label or layout from the row before cannot
        // influence the size.
        delete panel;
        panel = make(false, true);
        panel->setStockCode(QString::fromLatin1(kCode));
        panel->setTradeType(static_cast<gqservice::EKvTraderType>(c.tradeType));
        panel->setOperationType(static_cast<gqservice::EOperationType>(c.operationType));
        panel->setQuoteGraphType(c.layout);
        panel->setShowCancelOrder(c.bStrip);
        panel->setShowLimitPrice(c.bLabel);
        panel->setTitleVisible(c.bTitle);
        panel->setGraphVisible(c.bLadder);
        // Read from the widget rather than fixed in the table, because the title may be higher
        // than kHeight; only that lower bound is checked.
        const int titleHeight = title()->titleHeight();
        EXPECT_GE(titleHeight, WN::CQuotesTitleWidget::kHeight);
        const QSize expected(c.width, c.height + (c.bTitleCounts ? titleHeight : 0));
        EXPECT_EQ(panel->getMiniSize(), expected);
        EXPECT_EQ(panel->size(), expected) << "resizeLayout fixes the panel at it";
        EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
        // Three heights differ by the label alone: getMiniSize includes it as soon as it is shown,
        // getQuotesHeight leaves it out, and getLayoutHeight includes it once it has text. With
        // only the label shown they are 24, 0, and 0 turning into 24.
        EXPECT_EQ(panel->getQuotesHeight(), expected.height() - (c.bLabel ? 24 : 0));
        EXPECT_EQ(panel->getLayoutHeight(), panel->getQuotesHeight()) << "an empty label does not count";
        if (c.bLabel) {
            panel->setLimitPrice(QStringLiteral("涨停 10.89  跌停 8.91"));
            EXPECT_EQ(panel->getLayoutHeight(), expected.height());
        }
    }
}

TEST_F(QuotesPricesList, TheWidthIsCappedNotRaised)
{
    panel->setTradeType(gqservice::KvTraderStockOption);
    // A stock option adds 20 to the width. At this scale 200 becomes 215, so the sum of 235 passes
    // the limit of 230 and the cap shows.
    ASSERT_TRUE(QY::CUiResource::instance()->setScale(1.075));
    ASSERT_EQ(QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_code_quotes_width")), 215);
    EXPECT_EQ(panel->getMiniSize().width(), 230) << "215 + 20 is capped";
    // getMiniSize already follows the new scale, but the widget keeps its old fixed size until
    // scaleChanged lays it out again.
    panel->scaleChanged();
    EXPECT_EQ(panel->width(), 230);
    panel->setQuoteGraphType(WN::QuoteTypeLevel2Horizontal);
    // The full 20 is added here: the 230 limit of the standard layout does not apply to level-2
    // horizontal.
    EXPECT_EQ(panel->getMiniSize().width(),
              QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_code_quotes_width_L2H")) + 20);
    ASSERT_TRUE(QY::CUiResource::instance()->setScale(2.0));
    // The layout is still level-2 horizontal at this point, set a few lines above.
    EXPECT_EQ(panel->getMiniSize().width(), 400);
}

TEST_F(QuotesPricesList, AHeightOnlyPanelLeavesItsWidthToTheHost)
{
    delete panel;
    panel = make(true, true);
    panel->setStockCode(QString::fromLatin1(kCode));
    // Equal minimum and maximum fix the height alone; the maximum width stays at Qt's default, so
    // the host may stretch the panel.
    EXPECT_EQ(panel->minimumHeight(), panel->getMiniSize().height());
    EXPECT_EQ(panel->maximumHeight(), panel->getMiniSize().height());
    EXPECT_EQ(panel->maximumWidth(), QWIDGETSIZE_MAX);
    panel->resize(320, panel->height());
    EXPECT_EQ(panel->width(), 320);
    EXPECT_EQ(ladder()->width(), 320) << "the ladder fills the panel's width";
}

// ---- the strip and the label -----------------------------------------------

TEST_F(QuotesPricesList, TheStripComesOnceGoesAndComesBackNewWithoutACode)
{
    panel->setStockCode(QString::fromLatin1(kCode));
    panel->setShowCancelOrder(true);
    // A QPointer turns null when its object is destroyed, which lets the test see later that the
    // strip was freed and not just hidden.
    const QPointer<WN::CCancelOrderWidget> first = strip();
    ASSERT_TRUE(first);
    EXPECT_TRUE(panel->showCanCancelOrder());
    EXPECT_TRUE(first->stockCode().isEmpty()) << "a new strip waits for the next code";
    // Showing a strip that is already there must keep the same object, since a second one would
    // add height and lose the code and counts.
    panel->setShowCancelOrder(true);
    EXPECT_EQ(strip(), first.data());
    EXPECT_EQ(childrenOf<WN::CCancelOrderWidget>(panel).size(), 1u);

    // The panel passes the code on even when it is the one already set; that is how a strip
    // created after the code receives it.
    panel->setStockCode(QString::fromLatin1(kCode));
    EXPECT_EQ(first->stockCode(), QString::fromLatin1(kCode));
    panel->setOrderNum(4, 6);
    tick();

    panel->setShowCancelOrder(false);
    EXPECT_FALSE(panel->showCanCancelOrder());
    // Hidden at once, so strip() already skips it, but the object lives on until the deferred
    // delete in the next line.
    EXPECT_EQ(strip(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "a hidden strip is discarded";

    panel->setShowCancelOrder(true);
    ASSERT_NE(strip(), nullptr);
    // The new strip starts at zero although the panel still holds 4 and 6 from setOrderNum; the
    // tick below copies them over, with no new call needed.
    EXPECT_EQ(strip()->buyCountText(), QStringLiteral("0"));
    EXPECT_EQ(strip()->sellCountText(), QStringLiteral("0"));
    EXPECT_TRUE(strip()->stockCode().isEmpty());
    tick();
    EXPECT_EQ(strip()->buyCountText(), QStringLiteral("4"));
}

TEST_F(QuotesPricesList, TopToBottomTitleLadderStripLabel)
{
    panel->setStockCode(QString::fromLatin1(kCode));
    // The label first, so that the strip must go in above it.
    panel->setShowLimitPrice(true);
    panel->setShowCancelOrder(true);
    QY::CSimpleTextWidget* label = limitLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(title()->geometry().top(), 0);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the widget
    // directly below starts one further. A gap or an overlap between neighbours fails these
    // checks.
    EXPECT_EQ(ladder()->geometry().top(), title()->geometry().bottom() + 1);
    EXPECT_EQ(strip()->geometry().top(), ladder()->geometry().bottom() + 1);
    EXPECT_EQ(label->geometry().top(), strip()->geometry().bottom() + 1);
    // The last row of the panel: the four parts fill it completely, with no space left under the
    // label.
    EXPECT_EQ(label->geometry().bottom(), panel->height() - 1);
    EXPECT_EQ(strip()->width(), panel->width());
    EXPECT_EQ(ladder()->height(), 230);
    EXPECT_EQ(label->height(), 24);

    // The strip re-placed for another layout keeps the order.
    panel->setQuoteGraphType(WN::QuoteTypeLevel2Horizontal);
    EXPECT_EQ(strip()->quoteGraphType(), WN::QuoteTypeLevel2Horizontal);
    // The button's position belongs to the level-2 horizontal layout, so this shows that the strip
    // rearranged its own contents and did not just store the type.
    EXPECT_EQ(strip()->cancelSellsButton()->x(), 131);
    EXPECT_EQ(label->geometry().top(), strip()->geometry().bottom() + 1);
}

TEST_F(QuotesPricesList, TheLimitLabelComesOnceAndGoes)
{
    EXPECT_FALSE(panel->isShowLimitPrice());
    panel->setLimitPrice(QStringLiteral("10.89"));
    // The text is not kept for a label shown later; a caller has to show the label before setting
    // it.
    EXPECT_EQ(panel->getLimitPrice(), QString()) << "nothing without the label";

    panel->setShowLimitPrice(true);
    EXPECT_TRUE(panel->isShowLimitPrice());
    const QSize size = panel->size();
    panel->setLimitPrice(QStringLiteral("涨停 10.89"));
    panel->setShowLimitPrice(true);
    // A repeated show must neither add another 24 to the height nor clear the text already set.
    EXPECT_EQ(panel->size(), size);
    EXPECT_EQ(panel->getLimitPrice(), QStringLiteral("涨停 10.89"));

    panel->setShowLimitPrice(false);
    EXPECT_FALSE(panel->isShowLimitPrice());
    EXPECT_EQ(panel->getLimitPrice(), QString());
    EXPECT_EQ(panel->height(), size.height() - 24);
    // Hiding twice must take the 24 off only once.
    panel->setShowLimitPrice(false);
    EXPECT_EQ(panel->height(), size.height() - 24);
}

// ---- real clicks through the panel -----------------------------------------

// A host that reads the panel while it handles the ladder's and the strip's
// events, and may take the strip away in the middle.
class CPanelHost : public CRecordingHost
{
public:
    // The flag is read before anything else happens, giving one entry in m_lstQuickOrder for each
    // event, in the order of the recorded events. Hiding the strip here happens inside the strip's
    // own click, so the panel must not destroy it before the click has returned.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (m_pPanel) {
            m_lstQuickOrder.push_back(m_pPanel->isQuickOrder());
            if (id == EventCancelOrders && m_bHideStripOnCancel)
                m_pPanel->setShowCancelOrder(false);
        }
        return CRecordingHost::handleEvent(id, a, b, text, data);
    }
    // Null until the fixture attaches the panel, and null again once it is deleted; in both states
    // events are just recorded.
    QPointer<CQuotesPricesList> m_pPanel;
    std::vector<bool> m_lstQuickOrder;
    bool m_bHideStripOnCancel = false;
};

// Uses clickHost in place of the base fixture's host, with a panel that has a code and a painted
// snapshot, so that cells can be clicked straight away.
class QuotesPricesListClicks : public QuotesPricesList
{
protected:
    void SetUp() override
    {
        QuotesPricesList::SetUp();
        // The switch is part of the shared user configuration. It starts off here and is turned
        // off again in TearDown, so only a test that sets it gets quick orders.
        WN::getUserConfig()->m_bLadderQuickOrderEnabled = false;
        delete panel;
        panel = new CQuotesPricesList(static_cast<WN::EOpParamWidgetID>(kPanelId), &clickHost, false, true);
        panel->move(20, 20);
        clickHost.m_pPanel = panel;
        clickHost.resize(400, 500);
        showAndWait(&clickHost);
        panel->setTradeType(gqservice::KvTraderStock);
        panel->setStockCode(QString::fromLatin1(kCode));
        // Applied at once, so no tick is needed before painting.
        panel->setPriceData(book());
        // The ladder records its cells as it paints.
        ladder()->repaint();
        // Without recorded cells the lookups below would have nothing to aim at, so the set-up
        // ends here.
        ASSERT_FALSE(ladder()->volumeCells().empty());
    }
    void TearDown() override
    {
        WN::getUserConfig()->m_bLadderQuickOrderEnabled = false;
        QuotesPricesList::TearDown();
    }

    // Where a ladder cell is, in the panel.
    QPoint inPanel(const QRect& cell) const { return ladder()->mapTo(panel, cell.center()); }
    QPoint priceCell(double price) const
    {
        // Prices are built by adding the step of 0.01, so they are compared with a tolerance and
        // not for equality.
        for (const auto& cell : ladder()->priceCells()) {
            if (qAbs(cell.price - price) < 1e-9)
                return inPanel(cell.rect);
        }
        // Records a failure but lets the test go on; the returned point is (0, 0), the panel's
        // upper left corner.
        ADD_FAILURE() << "no cell for " << price;
        return QPoint();
    }
    // Ask levels come first among the volume cells.
    QPoint askVolumeCell(int level) const { return inPanel(ladder()->volumeCells().at(level - 1).rect); }

    CPanelHost clickHost;
};

TEST_F(QuotesPricesListClicks, APriceAndAVolumeReachTheHostThroughThePanel)
{
    // A price click reports only the price and a volume click only the volume, both as text with
    // four decimals: the second ask gives 10.0200, the third ask's volume 600.0000.
    clickThroughWindow(panel, priceCell(10.02));
    clickThroughWindow(panel, askVolumeCell(3));
    EXPECT_TRUE(clickHost.matches({{EventQuotePriceClicked, 0, 0, QStringLiteral("10.0200")},
                                   {EventQuoteVolumeClicked, 0, 0, QStringLiteral("600.0000")}}))
        << clickHost.dump();
}

TEST_F(QuotesPricesListClicks, ADoubleClickOrdersAndThePanelSaysSoOnlyWhileItIsDelivered)
{
    WN::getUserConfig()->m_bLadderQuickOrderEnabled = true;
    panel->setCanUseQuickOrder(true);
    // A user's double click: press, release, the double-click press, release.
    const QPoint at = ladder()->mapFrom(panel, askVolumeCell(1));
    click(ladder(), at);
    doubleClick(ladder(), at);
    release(ladder(), at);
    // Each press on a volume cell sends the volume and then the price here, so the double click
    // repeats both before the order. The host has the level's 200 and 10.01 in hand when the quick
    // order arrives.
    EXPECT_TRUE(clickHost.matches({{EventQuoteVolumeClicked, 0, 0, QStringLiteral("200.0000")},
                                   {EventQuotePriceClicked, 0, 0, QStringLiteral("10.0100")},
                                   {EventQuoteVolumeClicked, 0, 0, QStringLiteral("200.0000")},
                                   {EventQuotePriceClicked, 0, 0, QStringLiteral("10.0100")},
                                   {EventQuoteQuickOrder, 0, 0, QString()}}))
        << clickHost.dump();
    // One value for each of the five events: the panel reports a quick order only during the last
    // one and has dropped the state again once the call returns.
    EXPECT_EQ(clickHost.m_lstQuickOrder, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(panel->isQuickOrder());
}

TEST_F(QuotesPricesListClicks, TheStripCancelsTheShownCountOfItsCode)
{
    // The code is set after the strip is shown because a new strip starts without one, and its
    // cancel events have to carry the code.
    panel->setShowCancelOrder(true);
    panel->setStockCode(QString::fromLatin1(kCode));
    panel->setOrderNum(3, 2);
    // Brings the counts 3 and 2 into the strip; the events report the counts it shows.
    tick();
    QCoreApplication::processEvents();
    const auto centreOf = [this](QWidget* button) { return button->mapTo(panel, button->rect().center()); };
    clickThroughWindow(panel, centreOf(strip()->cancelBuysButton()));
    clickThroughWindow(panel, centreOf(strip()->cancelSellsButton()));
    // The first number is the side, 18 for buys and 19 for sells, and the second the count shown
    // for that side.
    EXPECT_TRUE(clickHost.matches({{EventCancelOrders, 18, 3, QString::fromLatin1(kCode)},
                                   {EventCancelOrders, 19, 2, QString::fromLatin1(kCode)}}))
        << clickHost.dump();

    // A host that hides the strip while handling its click.
    clickHost.clear();
    clickHost.m_bHideStripOnCancel = true;
    // Guards the object across the click: the button has to survive until its handler returns, and
    // is freed only by the deferred delete below.
    const QPointer<WN::CCancelOrderWidget> gone = strip();
    clickThroughWindow(panel, centreOf(gone->cancelBuysButton()));
    EXPECT_TRUE(clickHost.matches({{EventCancelOrders, 18, 3, QString::fromLatin1(kCode)}})) << clickHost.dump();
    EXPECT_FALSE(panel->showCanCancelOrder());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
    // A turn of the timer with the strip gone; it has to pass without touching the freed widget.
    tick();
}

// ---- focus and tips --------------------------------------------------------

TEST_F(QuotesPricesList, TheFocusGoesToTheCodeEntryOnlyWhenEveryConditionHolds)
{
    // Holds the focus before each call, so that a panel that leaves the focus alone can be told
    // from one that takes it.
    QLineEdit elsewhere(&host);
    elsewhere.move(400, 700);
    elsewhere.show();
    // The first row meets the conditions and each later row changes one thing in it, so a wrong
    // result points to that one. Role 300 still gets the focus, while role 200 does not.
    const struct {
        const char* what;
        bool bSwitch;
        const char* code;
        bool bTitleVisible;
        int role;
        bool bLargeTitle;
        bool bFocus;
    } cases[] = {
        {"everything holds", true, kCode, true, 100, false, true},
        {"another role", true, kCode, true, 300, false, true},
        {"the switch is off", false, kCode, true, 100, false, false},
        {"no instrument", true, "SH999999", true, 100, false, false},
        {"the title is hidden", true, kCode, false, 100, false, false},
        {"role 200", true, kCode, true, 200, false, false},
        {"no code entry left", true, kCode, true, 100, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        delete panel;
        panel = make(false, true);
        modules()->setModule("mdl_order", "mdl_order_shortcut", c.bSwitch);
        userConfig()->setRole(c.role);
        panel->setStockCode(QString::fromLatin1(c.code));
        panel->setTitleVisible(c.bTitleVisible);
        if (c.bLargeTitle)
            panel->setQuotesTitleMode(WN::QuotesTitleModeLarge);
        focusIn(&elsewhere);
        ASSERT_TRUE(elsewhere.hasFocus());
        panel->setQuotesFocus();
        QWidget* focused = QApplication::focusWidget();
        // In large title mode there is no code entry, so the pointer may be null. The focus may
        // also sit in a child of the entry, such as its line edit, and that counts as well.
        WN::COpSelectCodeWidget* entry = panel->getSelectCodeWidget();
        const bool bInEntry = entry && focused && (focused == entry || entry->isAncestorOf(focused));
        EXPECT_EQ(bInEntry, c.bFocus);
        EXPECT_EQ(elsewhere.hasFocus(), !c.bFocus);
    }
}

TEST_F(QuotesPricesList, TitleTipsShowUnderTheTitleOnlyWhenAllowed)
{
    // The tip records are static and outlive a panel, so they are emptied before counting.
    QY::CMessageTip::clearTipRecords();
    panel->showTitleTip(QStringLiteral("请先选择合约"), 1500);
    ASSERT_EQ(QY::CMessageTip::tipCount(), 1);
    const QY::STTipRecord tip = QY::CMessageTip::lastTip();
    EXPECT_EQ(tip.strText, QStringLiteral("请先选择合约"));
    // The tip hangs on the title and not on the panel, which places it relative to the title.
    EXPECT_EQ(tip.pAnchor.data(), title());
    EXPECT_EQ(tip.iAlignment, 65);
    EXPECT_EQ(tip.iLevel, QY::TipLevelWarning);
    EXPECT_EQ(tip.iMaxWidth, 300);
    panel->showTitleTip(QStringLiteral("合约已停牌"), 1500);
    // Two tips were recorded, but the check below finds a single window under the title: the
    // second text reuses it.
    EXPECT_EQ(QY::CMessageTip::tipCount(), 2);
    EXPECT_EQ(childrenOf<QY::CMessageTip>(title()).size(), 1u) << "one tip window, made once";

    // The same call on a panel made with tips switched off must leave neither a record nor a tip
    // window.
    delete panel;
    panel = make(false, false);
    QY::CMessageTip::clearTipRecords();
    panel->showTitleTip(QStringLiteral("请先选择合约"), 1500);
    EXPECT_EQ(QY::CMessageTip::tipCount(), 0);
    EXPECT_TRUE(childrenOf<QY::CMessageTip>(title()).empty());
    QY::CMessageTip::hideTip();
}

TEST_F(QuotesPricesList, ForwardsReachTheTitleAndTheLadder)
{
    panel->setStockCode(QString::fromLatin1(kCode));
    EXPECT_EQ(panel->getStockCode(), QString::fromLatin1(kCode));
    EXPECT_EQ(ladder()->stockCode(), QString::fromLatin1(kCode));

    panel->setTradeType(gqservice::KvTraderFuture);
    panel->setOperationType(gqservice::KvOpSell);
    panel->setQuoteGraphType(WN::QuoteTypeLevel2Vertical);
    // An arbitrary number cast to the enum, read back from the title below to show that it passes
    // through unchanged.
    panel->setTradeOpType(static_cast<WN::ETradeOperationType>(7));
    EXPECT_EQ(panel->getTradeType(), gqservice::KvTraderFuture);
    EXPECT_EQ(title()->getTradeType(), gqservice::KvTraderFuture);
    EXPECT_EQ(ladder()->tradeType(), gqservice::KvTraderFuture);
    EXPECT_EQ(panel->getQuoteGraphType(), WN::QuoteTypeLevel2Vertical);
    EXPECT_EQ(title()->getTradeOpType(), 7);

    // The two flags are separate, the first for the title and the second for the ladder; unequal
    // values show that they are not swapped.
    panel->setUiEnabled(true, false);
    EXPECT_TRUE(title()->isEnabled());
    EXPECT_FALSE(ladder()->isEnabled());

    panel->setQuotesTitleMode(WN::QuotesTitleModeLarge);
    EXPECT_EQ(title()->getQuotesTitleMode(), WN::QuotesTitleModeLarge);
    // Large mode has no code entry, so callers must be ready for null here.
    EXPECT_EQ(panel->getSelectCodeWidget(), nullptr);
    // Without a code entry these do nothing.
    panel->setTranslateMainCode(true);
    panel->inputStockCodeChar(QStringLiteral("6"));
}

TEST_F(QuotesPricesList, TypedCharactersGoIntoTheCodeEntry)
{
    // Puts the focus outside the panel first, so that finding it in the code entry later proves
    // that the typed character moved it there.
    focusIn(&host);
    panel->setTranslateMainCode(true);
    EXPECT_TRUE(panel->getSelectCodeWidget()->getStockCodeLineEdit()->translateMainCode());
    panel->inputStockCodeChar(QStringLiteral("6"));
    WN::COpSelectCodeWidget* entry = panel->getSelectCodeWidget();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == entry || entry->isAncestorOf(focused));
    // The character that triggered the focus change must arrive in the entry itself, exactly once.
    EXPECT_EQ(entry->getStockCodeLineEdit()->text(), QStringLiteral("6"));
}

} // namespace
