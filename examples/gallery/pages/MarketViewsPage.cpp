// Market views: the code entries with their direction buttons, the
// add-instrument strip beside a watch list and the option underlying pickers.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "marketviews/OpSelectCodeWidget.h"
#include "marketviews/OpTypeButton.h"
#include "marketviews/OptionUnCodeSelectWidget.h"
#include "marketviews/QuotesAddInstrumentWidget.h"

#include "basewidget/SmallNormalButton.h"
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/StockCodeLineEdit.h"
#include "utils/Singleton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QVBoxLayout>

#include <vector>

namespace {

// The host panels the entries stand for.
const int kFuturesPanel = 1; // open/close and long/short
const int kOptionsPanel = 3; // "开" / "平"
const int kWatchListId = 8;
// The page's own switches, as a host panel's.
enum ESwitchId { IdClosing = 101, IdTwoKey = 102, IdLocked = 103 };

// Gives an empty string when the exchange client returns nothing for the code, so the callers show
// a blank name. The code carries its market in front, as in SH600519.
QString instrumentName(const QString& code)
{
    const auto detail = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(code);
    return detail ? QString::fromStdString(detail->instrumentName) : QString();
}

// The controls report by events, and handleEvent() turns these into what a host would do: rename a
// label, move the focus, add a row or switch a mode. The entries and pickers are kept in lists
// together with the label beside them, so one loop can update or search them.
class CMarketViewsPage : public gallery::CGalleryPage
{
public:
    CMarketViewsPage()
    {
        buildCodeEntries();
        buildAddInstrument();
        buildUnderlyingPickers();
    }

    // Acts as the host panels would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // The range test relies on the three switch ids being consecutive, 101 to 103. A new
        // switch needs an id inside the range and a branch in toggle(), whose last branch takes
        // whatever is left as the lock.
        if (id == EventButtonClicked && a >= IdClosing && a <= IdLocked)
            toggle(a);
        else if (id == EventCodeChanged)
            showChosen(a, text);
        else if (id == EventFocusNavigate)
            moveFocus(static_cast<WN::COpSelectCodeWidget*>(data), b == 1);
        else if (id == EventAddInstrument)
            addToWatchList(text);
        else if (id == EventUnderlyingChanged || id == EventOptionExpiryChosen)
            showPickedUnderlyings();
        // The event is passed on whether or not the page acted on it, and the base class decides
        // the result.
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        gallery::clickWidget(m_pFutures->getOpTypeButton());
        // This code is not among the three seeded ones, so adding it gives a new row instead of
        // being dropped as a duplicate.
        m_pAddStrip->setCurCode(QStringLiteral("SH601318"));
        gallery::clickWidget(m_pAddStrip->findChild<QY::CPushButton*>());
        // The last picker is the one for all options, by the order of the rows table in
        // buildUnderlyingPickers().
        m_lstPickers.back().pPicker->setCurrUnCode(QStringLiteral("DCm2501"));
    }

private:
    // Fills one grid row with caption, entry and name label, and records the entry with its label
    // in m_lstEntries. The grid must already sit in a widget's layout, since the parent for the
    // new widgets is taken from it.
    WN::COpSelectCodeWidget* addEntry(QGridLayout* grid, int row, int widgetId, const QString& caption,
                                      gqservice::EKvTraderType tradeType, const QString& code)
    {
        QWidget* area = grid->parentWidget();
        grid->addWidget(new QLabel(caption, area), row, 0);
        // showChosen() finds the row again by this id, so two rows with the same id would both be
        // renamed.
        auto* entry = new WN::COpSelectCodeWidget(static_cast<WN::EOpParamWidgetID>(widgetId), area);
        entry->setTradeType(tradeType);
        entry->setStockCode(code);
        entry->setFixedWidth(218);
        grid->addWidget(entry, row, 1);
        // The name for the first code is looked up here; later ones arrive through
        // EventCodeChanged and showChosen().
        auto* chosen = new QLabel(instrumentName(code), area);
        chosen->setMinimumWidth(120);
        grid->addWidget(chosen, row, 2);
        m_lstEntries.push_back({entry, chosen});
        return entry;
    }

    void buildCodeEntries()
    {
        QWidget* area = addSection(
            QStringLiteral("COpSelectCodeWidget 代码输入与方向按钮"),
            QStringLiteral("输入代码回车或在弹出框中选择，发出 EventCodeChanged；点击方向按钮切换并发出 "
                           "EventDirectionChanged；Tab 由宿主切换到下一个输入框。"),
            true);
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        // Column 3 holds nothing and takes the spare width, which keeps the three used columns
        // together at the left.
        grid->setColumnStretch(3, 1);
        // Attached before the first addEntry(), which asks the grid for its parent widget.
        column->addLayout(grid);
        m_pFutures = addEntry(grid, 0, kFuturesPanel, QStringLiteral("期货下单（编号 1）"), gqservice::KvTraderFuture,
                              QStringLiteral("CFIF2406"));
        m_pOptions = addEntry(grid, 1, kOptionsPanel, QStringLiteral("期权下单（编号 3）"),
                              gqservice::KvTraderStockOption, QStringLiteral("SO10007101"));
        // The returned entry is not kept, so the closing and two-key switches do not reach it. It
        // is still in m_lstEntries and so takes part in locking and in the Tab order.
        addEntry(grid, 2, WN::OpParamWidgetGrid, QStringLiteral("网格下单（编号 0）"), gqservice::KvTraderStock,
                 QStringLiteral("SH600519"));

        auto* switches = new QHBoxLayout;
        switches->setSpacing(10);
        for (int id : {IdClosing, IdTwoKey, IdLocked}) {
            auto* button = new QY::CSmallNormalButton(id, true, QY::NormalButtonSecondary, area);
            m_mapSwitches[id] = button;
            switches->addWidget(button);
        }
        switches->addStretch();
        // Has to follow the loop and the futures entry: it writes to all three buttons and asks
        // m_pFutures for its mode.
        showSwitches();
        column->addLayout(switches);
    }

    void buildAddInstrument()
    {
        QWidget* area = addSection(QStringLiteral("CQuotesAddInstrumentWidget 添加合约"),
                                   QStringLiteral("输入代码选择或点击“+”，发出 EventAddInstrument，宿主把合约加入自选列表。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pAddStrip = new WN::CQuotesAddInstrumentWidget(kWatchListId, area);
        m_pAddStrip->getStockCodeLineEdit()->setEmptyHintText(QStringLiteral("代码/名称"));
        column->addWidget(m_pAddStrip);
        m_pWatchList = new QListWidget(area);
        m_pWatchList->setFixedSize(220, 110);
        column->addWidget(m_pWatchList);
        // The starting rows go through the same path as added ones, so m_pWatchList must exist by
        // now.
        for (const char* code : {"SH600519", "SZ000001", "CFIF2406"})
            addToWatchList(QString::fromLatin1(code));
    }

    void buildUnderlyingPickers()
    {
        QWidget* area = addSection(
            QStringLiteral("COptionUnCodeSelectWidget 期权标的选择"),
            QStringLiteral("选择品种与到期月份，发出 EventUnderlyingChanged（标的代码）和 EventOptionExpiryChosen"
                           "（到期日）；交易所合约列表变化时自动重新加载。"),
            true);
        auto* grid = new QGridLayout(area);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        grid->setColumnStretch(3, 1);
        const struct {
            WN::EShowOptionUnCodeType type;
            const char* caption;
        } rows[] = {
            {WN::ShowOptionUnCodeStock, "个股期权（类型 1）"},
            {WN::ShowOptionUnCodeFuture, "期货与股指期权（类型 2）"},
            {WN::ShowOptionUnCodeAll, "全部期权（类型 3）"},
        };
        for (const auto& row : rows) {
            // The number of pickers stored so far is the next free row, 0, 1, then 2, because each
            // pass ends by storing one.
            const int r = static_cast<int>(m_lstPickers.size());
            grid->addWidget(new QLabel(QString::fromUtf8(row.caption), area), r, 0);
            auto* picker = new WN::COptionUnCodeSelectWidget(row.type, area);
            picker->setFixedSize(300, 24);
            grid->addWidget(picker, r, 1);
            auto* picked = new QLabel(area);
            picked->setMinimumWidth(160);
            grid->addWidget(picked, r, 2);
            m_lstPickers.push_back({picker, picked});
        }
        // The labels are created empty, so they are filled once here without waiting for an event.
        showPickedUnderlyings();
    }

    // Rereads all the pickers instead of finding the one that changed, so the event's arguments
    // are not needed.
    void showPickedUnderlyings()
    {
        for (const STPicker& p : m_lstPickers)
            p.pPicked->setText(QStringLiteral("标的 %1，%2 个期权")
                                   .arg(p.pPicker->getCurrUnCode())
                                   .arg(p.pPicker->getCurrOptCodes().size()));
    }

    // Closing mode and the lock are remembered by the page, while two-key mode is read back from
    // the futures entry. Closing mode reaches the futures and options entries, two-key mode the
    // futures entry alone, and the lock all of them.
    void toggle(int switchId)
    {
        if (switchId == IdClosing) {
            m_bClosing = !m_bClosing;
            // The argument is true for opening, the opposite of m_bClosing.
            m_pFutures->setExtraDirection(!m_bClosing);
            m_pOptions->setExtraDirection(!m_bClosing);
        } else if (switchId == IdTwoKey) {
            m_pFutures->setTwoKeyMode(!m_pFutures->isTwoKeyMode());
        } else {
            m_bLocked = !m_bLocked;
            for (const STEntry& e : m_lstEntries)
                e.pEntry->setLocked(m_bLocked);
        }
        showSwitches();
    }

    // A caption names what the next click will do, not the present state: while opening, the first
    // button offers closing. The map's operator[] inserts a null pointer for an unknown key, so
    // all three buttons must be stored before this runs.
    void showSwitches()
    {
        m_mapSwitches[IdClosing]->setText(m_bClosing ? QStringLiteral("改为开仓") : QStringLiteral("改为平仓"));
        m_mapSwitches[IdTwoKey]->setText(m_pFutures->isTwoKeyMode() ? QStringLiteral("改为开平两向")
                                                                   : QStringLiteral("改为买卖两键"));
        m_mapSwitches[IdLocked]->setText(m_bLocked ? QStringLiteral("解锁方向") : QStringLiteral("锁定方向"));
    }

    // An id that matches no entry changes nothing.
    void showChosen(int widgetId, const QString& code)
    {
        for (const STEntry& e : m_lstEntries)
            if (e.pEntry->widgetId() == widgetId)
                e.pChosen->setText(instrumentName(code));
    }

    // Moves through the entries in a ring. With three entries, forward from index 2 gives (2 + 1)
    // % 3 = 0 and back from index 0 gives (0 + 2) % 3 = 2; adding n - 1 avoids a negative
    // remainder. The pointer is only compared, so a sender that is not in the list moves nothing.
    void moveFocus(WN::COpSelectCodeWidget* from, bool bForward)
    {
        const int n = static_cast<int>(m_lstEntries.size());
        for (int i = 0; i < n; ++i)
            if (m_lstEntries[i].pEntry == from)
                m_lstEntries[(i + (bForward ? 1 : n - 1)) % n].pEntry->setFocus(Qt::TabFocusReason);
    }

    // Ignores an empty code and one already listed. A row holds the code, two spaces and the name,
    // so the test compares the start of the row; an exact match would not find it.
    void addToWatchList(const QString& code)
    {
        if (code.isEmpty() || !m_pWatchList->findItems(code, Qt::MatchStartsWith).isEmpty())
            return;
        m_pWatchList->addItem(code + QStringLiteral("  ") + instrumentName(code));
    }

    // Neither pointer is owned: the section's area is the Qt parent of both widgets.
    struct STEntry {
        WN::COpSelectCodeWidget* pEntry;
        QLabel* pChosen;
    };
    // The order here is the Tab order used by moveFocus().
    std::vector<STEntry> m_lstEntries;
    // This and m_pOptions point at the first two entries of m_lstEntries, kept apart for the
    // switches that do not apply to all.
    WN::COpSelectCodeWidget* m_pFutures = nullptr;
    WN::COpSelectCodeWidget* m_pOptions = nullptr;
    QMap<int, QY::CSmallNormalButton*> m_mapSwitches;
    bool m_bClosing = false;
    bool m_bLocked = false;
    WN::CQuotesAddInstrumentWidget* m_pAddStrip = nullptr;
    struct STPicker {
        WN::COptionUnCodeSelectWidget* pPicker;
        QLabel* pPicked;
    };
    // The order follows the rows table, and playDemo() relies on the last one.
    std::vector<STPicker> m_lstPickers;
    QListWidget* m_pWatchList = nullptr;
};

// Registers the page as a side effect of initializing the constant, before the gallery asks for it
// by calling the lambda.
const bool s_bMarketViewsRegistered = gallery::registerPage(
    {40, QStringLiteral("marketviews"), QStringLiteral("行情视图"), [] { return new CMarketViewsPage; }});

} // namespace
