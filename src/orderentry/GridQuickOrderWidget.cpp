/*
 * Runs the grid quick-order panel: it builds the rows of controls around a price ladder, feeds the
 * ladder with snapshots, and turns clicks into order and cancel events for the host. Snapshots are
 * parked by updatePriceData and drawn by a timer, so the feed's pace does not set the drawing
 * pace; a settings change redraws the last snapshot through rebuild. Child controls report through
 * handleEvent, which acts on the panel itself or delivers a higher-level event. The daily bar
 * values take a separate path, from a quote subscription through a shared link and a signal to a
 * label. A code change must drop the old snapshots before the ladder is made anew, and end the old
 * bar subscription before a new one starts.
 */
#include "orderentry/GridQuickOrderWidget.h"

#include "orderentry/GridIntegerHelpDialog.h"
#include "orderentry/GridQuickOrderTable.h"

#include "foundation/ExpandButton.h"
#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"
#include "marketviews/OpSelectCodeWidget.h"
#include "marketviews/TBoardManagerDialog.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ComboBox.h"
#include "basewidget/MediumNormalButton.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/WidgetList.h"
#include "commonhelper/NumberFormat.h"
#include "compositewidget/ParameterCell.h"
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/SoftCalendarLineEdit.h"
#include "keyboard/StockCodeLineEdit.h"
#include "quoteclient/PriceData.h"
#include "quoteclient/QuoteClient.h"
#include "traderstruct/PlaceCommandParameter.h"
#include "user/UserConfig.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>

#include <boost/bind/bind.hpp>

#include <mutex>

namespace WN {
namespace {

// At 50 ms the ladder is redrawn at most twenty times a second. Five snapshots arriving within one
// interval lead to one redraw, from the last of them.
const int kSnapshotIntervalMs = 50;
const int kManualRecentreDelayMs = 500;
const int kTextLimit = 100000;
const int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter;
// The settings string's field separator.
const QChar kParamSeparator = QLatin1Char('\'');
// A subscription id the quote client never hands out; kept apart from 0.
const long long kNoSubscriptionMarker = 2147483647;
// Orders valid from this time on outlast the night session.
const QTime kOvernightFrom(20, 30, 0);
// The validity edit starts at this time on the later of today and the last trading day. It lies
// before kOvernightFrom, so the untouched default does not mark an order as overnight by its time.
const QTime kDefaultValidity(16, 30, 0);
// Lets a validity that has just run out pass: with the clock at 102 a validity of 100 is still
// accepted, at 103 it is refused.
const qint64 kValiditySlackSeconds = 2;
// The ladder modes: tick steps, steps of the price difference, and whole
// multiples of it.
const int kModeTick = 0;
// Modes 1 and 2 are chosen only while the price difference box is checked; updateParsePrice falls
// back to tick steps otherwise. The numbers are passed on to updateLadder and must match the modes
// it knows.
const int kModePriceDiff = 1;
const int kModeRounded = 2;

// The fields of the settings string, in order.
enum EParamField : int {
    // The positions are the saved format: getParam writes the fields in this order and setParam
    // reads them by index, so a field inserted in the middle would shift the meaning of stored
    // strings. FieldOpenClose is written only by panels with that combo; a field added behind it
    // would land in its place on the others.
    FieldPriceDiffBox = 0,
    FieldPriceDiff,
    FieldFullRoundBox,
    FieldCentring,
    FieldRightCancel,
    FieldGridInteger,
    FieldColumnLayout,
    FieldAllAccounts,
    FieldStrategy,
    FieldExpanded,
    FieldCode,
    FieldOpenClose,
};

// Children ids (the a of their events).
enum EChildId : int {
    // Handlers tell children apart by event id first and by this number second, so an id must be
    // unique among the children that raise the same event.
    IdMarketBuy = 0,
    IdCentreCombo = 1,
    IdMarketSell = 2,
    IdCancelBuys = 3,
    IdCancelAll = 4,
    IdCancelSells = 5,
    IdFullRound = 6,
    IdHelp = 7,
    IdPriceDiffCell = 8,
    // 9 is left out above because the ladder table uses it as the sender of its own enter and
    // leave events.
    IdHome = 10,
    IdPriceDiffBox = 11,
    IdRightCancel = 12,
    IdAllAccounts = 13,
    IdTBoard = 14,
    IdExpand = 15,
    IdOpenClose = 16,
    IdStrategy = 17,
    IdValidity = 18,
    IdHedgeCombo = 10001,
};

// The open/close combo's items (their data).
enum EOpenCloseKind : int { OpenKind = 0, CloseKind = 1, NetKind = 2, CoveredKind = 3 };

// Takes the place of an operation type in EventCancelOrders, meaning both sides; the cancel
// buttons for one side send KvOpBuy or KvOpSell there.
const int kCancelAllSide = -1;

// The result is used without a null test. The client must therefore exist before a panel is built,
// since createValidityRow already asks it for the last trading day.
CExchangeClient* exchange()
{
    return utils::CManualSingletonT<CExchangeClient>::instance();
}

// Needed until the panel is destroyed, because the destructor ends a live bar subscription through
// it.
CQuoteClient* quotes()
{
    return utils::CManualSingletonT<CQuoteClient>::instance();
}

QString boxText(const QY::CCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Shows as many decimals as the value has, but four at most, so a long binary fraction does not
// fill the label.
QString formatKLinePrice(double value)
{
    return QY::formatDoubleNumber(value, std::min(decimalPlaces(value), 4), utils::FormatNumberNoSegment, false,
                                  QStringLiteral("非法值"));
}

// A date text that does not parse as yyyyMMdd gives an invalid QDate. Both callers test isValid
// and then go on without an upper day.
QDate maxTradingDay()
{
    return QDate::fromString(QString::fromStdString(exchange()->getMaxTradingDay()), QStringLiteral("yyyyMMdd"));
}

} // namespace

// What a bar callback on the quote thread may reach: the panel while it
// lives, and its current code, both under the link's own lock.
struct CGridQuickOrderWidget::STBarLink {
    // The callback holds this for its whole run. The destructor needs it to clear pPanel, and so
    // waits for a running callback before the panel's members go.
    std::mutex mutex;
    // Null once the destructor has begun; a late callback still owns the link through its
    // shared_ptr, finds the null and does nothing.
    CGridQuickOrderWidget* pPanel = nullptr;
    QString strCode;
};

// Sets up the link before anything can subscribe, builds the controls, then starts the snapshot
// timer. The spread panel begins with a step of 0.0001 and the others with 0.001, which hold until
// setStockCode finds an instrument or a setter replaces them.
CGridQuickOrderWidget::CGridQuickOrderWidget(gqservice::EKvTraderType traderType, QWidget* parent, bool showRound,
                                             eGridQuickOrderControlType controlType)
    : QY::CBaseWidget(QStringLiteral("CGridQuickCellWidget"), false, parent)
    , m_bShowRound(showRound)
    , m_eTraderType(traderType)
    , m_dPriceDifference(controlType == GridQuickOrderSpread ? 0.0001 : 0.001)
    , m_dTick(controlType == GridQuickOrderSpread ? 0.0001 : 0.001)
    , m_pBarLink(std::make_shared<STBarLink>())
    , m_eControlType(controlType)
{
    m_pBarLink->pPanel = this;
    createUI();
    m_pSnapshotTimer = new QTimer(this);
    connect(m_pSnapshotTimer, &QTimer::timeout, this, &CGridQuickOrderWidget::slotUpdatePriceTimeout);
    m_pSnapshotTimer->start(kSnapshotIntervalMs);
    deliverEvent(EventGridStrategyToggled, 0, 0, QString(), nullptr);
    // Until here handleEvent swallows check box and selection events. The centring combo is filled
    // before the table is created, so a selection event handled during construction would reach a
    // null m_pTable.
    m_bConstructing = false;
    // The bar values come from the quote thread: queued onto the GUI thread.
    connect(this, &CGridQuickOrderWidget::sig_updateCodeKLineText, this,
            &CGridQuickOrderWidget::slot_tryUpdateCodeKLineText);
}

CGridQuickOrderWidget::~CGridQuickOrderWidget()
{
    // First of all: no bar callback may reach the panel from here on.
    {
        std::lock_guard<std::mutex> lock(m_pBarLink->mutex);
        m_pBarLink->pPanel = nullptr;
    }
    // Runs after the braces have released the link's lock, so a callback waiting for that lock can
    // finish, see the null panel and return while the subscription is being ended.
    endBarSubscription();
    disconnect();
    m_pSnapshotTimer->stop();
    std::lock_guard<boost::recursive_mutex> lock(m_mutex);
    m_pPending.reset();
    m_pCurrent.reset();
}

// Adds a horizontal row at the bottom of the inner list, so the order of the calls is the order on
// screen. A height of 0 leaves the row to its contents; m_pInnerList must exist already.
QY::CWidgetList* CGridQuickOrderWidget::addRow(int spacing, int height)
{
    auto* row = new QY::CWidgetList(Qt::Horizontal, m_pInnerList);
    row->setSpacing(spacing);
    row->setMargin(0, 0, 0, 0);
    if (height > 0)
        row->setFixedHeight(height);
    m_pInnerList->addFixedWidget(row, QY::AnchorFill, false);
    return row;
}

// Builds the panel from top to bottom. Both lists come first because addRow puts its rows into the
// inner one, and the table gets the stretch so that it takes the height the fixed rows leave.
void CGridQuickOrderWidget::createUI()
{
    m_pOuterList = new QY::CWidgetList(Qt::Horizontal, this);
    m_pOuterList->setSpacing(0);
    m_pOuterList->setMargin(20, 5, 0, 0);
    m_pInnerList = new QY::CWidgetList(Qt::Vertical, m_pOuterList);
    m_pInnerList->setSpacing(0);
    m_pInnerList->setMargin(0, 5, 0, 0);

    // The spread panel has no code row. Its code label and code entry are never made, which is why
    // the methods that use them test the pointers first.
    if (m_eControlType != GridQuickOrderSpread)
        createCodeRow();
    createParameterRow();
    m_pInnerList->addFixedSpace(5);
    createOptionsRow();
    createValidityRow();

    QY::CWidgetList* barRow = addRow(0, 25);
    m_pBarLabel = new QY::CSimpleTextWidget(QString(), barRow);
    m_pBarLabel->setFlag(kLabelFlags);
    m_pBarLabel->setFontKey(QStringLiteral("fnt_default_normal"));
    barRow->addStretchWidget(m_pBarLabel, 1, QY::AnchorFill, false);
    // Called directly to show zero prices until the first bar arrives; the signal is not connected
    // yet at this point.
    slot_tryUpdateCodeKLineText(0, 0, 0, 0);
    m_pInnerList->addFixedSpace(5);

    createButtonRow();
    m_pInnerList->addFixedSpace(10);

    m_pTable = new CGridQuickOrderTable(m_eControlType, this, m_eTraderType);
    m_pTable->setFixedWidth(320);
    m_pInnerList->addStretchWidget(m_pTable, 1, QY::AnchorStart, false);

    m_pInnerList->addFixedSpace(10);
    createCancelRow();

    m_pOuterList->addStretchWidget(m_pInnerList, 1, QY::AnchorFill, false);
    setInnerStretchWidget(m_pOuterList, 0, 0, 0, 0);
}

void CGridQuickOrderWidget::createCodeRow()
{
    QY::CWidgetList* row = addRow(10, 0);
    m_pCodeLabel = new QY::CSimpleTextWidget(QStringLiteral(" 合　约"), row);
    m_pCodeLabel->setFontKey(QStringLiteral("fnt_default_normal"));
    m_pCodeLabel->setFixedHeight(24);
    row->addFixedWidget(m_pCodeLabel, QY::AnchorCenter, false);
    m_pCodeEntry = new COpSelectCodeWidget(OpParamWidgetGrid, row);
    m_pCodeEntry->setFixedWidth(218);
    m_pCodeEntry->getStockCodeLineEdit()->setTradeType(m_eTraderType);
    row->addFixedWidget(m_pCodeEntry, QY::AnchorCenter, false);
    auto* subRow = new QY::CWidgetList(Qt::Horizontal, row);
    subRow->setMargin(0, 4, 0, 0);
    subRow->setSpacing(10);
    // Only futures and future options get the button that opens the contract picker of tBoardPick.
    if (m_eTraderType == gqservice::KvTraderFuture || m_eTraderType == gqservice::KvTraderFutureOption)
        subRow->addFixedWidget(new QY::CPushButton(QStringLiteral("wn_img_btn_add_T"), IdTBoard, subRow),
                               QY::AnchorStart, false);
    row->addFixedWidget(subRow, QY::AnchorFill, false);
    row->addStretchSpace();
}

void CGridQuickOrderWidget::createParameterRow()
{
    QY::CWidgetList* row = addRow(4, 22);
    row->setMargin(4, 0, 0, 0);
    m_pPriceDiffBox = new QY::CCheckBox(IdPriceDiffBox, QStringLiteral("价格差"), row);
    row->addFixedWidget(m_pPriceDiffBox, QY::AnchorCenter, false);
    m_pPriceDiffCell = new QY::CParameterCell(IdPriceDiffCell, QString(), QString(), m_pInnerList);
    const bool bSpread = m_eControlType == GridQuickOrderSpread;
    m_pPriceDiffCell->setDoubleValidator(QString(), bSpread ? 0.0001 : 0.0, 1000000, bSpread ? 0.0001 : 0.01, true);
    m_pPriceDiffCell->setDouble(0);
    m_pPriceDiffCell->setEnabled(false);
    m_pPriceDiffCell->setFixedSize(60, 22);
    m_pPriceDiffCell->setContentsMargins(0, 0, 0, 0);
    row->addFixedWidget(m_pPriceDiffCell, QY::AnchorCenter, false);
    m_pFullRoundBox = new QY::CCheckBox(IdFullRound, QStringLiteral("完全取整"), row);
    m_pFullRoundBox->setEnabled(false);
    row->addFixedWidget(m_pFullRoundBox, QY::AnchorCenter, false);
    m_pHelpButton = new QY::CPushButton(QStringLiteral("img_btn_medium_help"), IdHelp, row);
    row->addFixedWidget(m_pHelpButton, QY::AnchorCenter, false);
    // For other trader types the combo is not made, and the hedge setters do nothing.
    if (m_eTraderType == gqservice::KvTraderFuture || m_eTraderType == gqservice::KvTraderGlobal ||
        m_eTraderType == gqservice::KvTraderFutureOption) {
        row->addFixedSpace(4);
        m_pHedgeCombo = new QY::CComboBox(IdHedgeCombo, row);
        // The second argument is the item's data. setHedgeTypeComboType looks items up by it, and
        // a selection sends it on in EventGridHedgeFlagChanged.
        m_pHedgeCombo->addItem(QStringLiteral("投机"), 49);
        m_pHedgeCombo->addItem(QStringLiteral("套利"), 50);
        m_pHedgeCombo->addItem(QStringLiteral("套保"), 51);
        m_pHedgeCombo->setFixedSize(60, 22);
        row->addFixedWidget(m_pHedgeCombo, QY::AnchorCenter, false);
    }
    row->addStretchSpace();
}

void CGridQuickOrderWidget::createOptionsRow()
{
    QY::CWidgetList* row = addRow(15, 25);
    row->setMargin(4, 0, 0, 0);
    m_pRightCancelBox = new QY::CCheckBox(IdRightCancel, QStringLiteral("右键撤单"), row);
    m_pRightCancelBox->setFixedHeight(22);
    row->addFixedWidget(m_pRightCancelBox, QY::AnchorCenter, false);
    m_pAllAccountsBox = new QY::CCheckBox(IdAllAccounts, QStringLiteral("全部账号委托"), row);
    m_pAllAccountsBox->setFixedHeight(22);
    row->addFixedWidget(m_pAllAccountsBox, QY::AnchorCenter, false);
    if (m_eTraderType == gqservice::KvTraderStockOption) {
        m_pOpenCloseCombo = new QY::CComboBox(IdOpenClose, row);
        // Settings store the index of the chosen item while getOperationType reads its data, so
        // reordering the items would change what saved settings restore.
        m_pOpenCloseCombo->addItem(QStringLiteral("开仓"), OpenKind);
        m_pOpenCloseCombo->addItem(QStringLiteral("平仓"), CloseKind);
        m_pOpenCloseCombo->addItem(QStringLiteral("净仓"), NetKind);
        m_pOpenCloseCombo->addItem(QStringLiteral("备兑"), CoveredKind);
        m_pOpenCloseCombo->setCurrentText(QStringLiteral("净仓"));
        m_pOpenCloseCombo->setFixedHeight(22);
        row->addFixedWidget(m_pOpenCloseCombo, QY::AnchorCenter, false);
    }
    row->addStretchSpace();
}

void CGridQuickOrderWidget::createValidityRow()
{
    m_pValidityRow = addRow(4, 30);
    m_pValidityRow->setMargin(0, 0, 0, 6);
    m_pValidityRow->setFixedWidth(235);
    auto* label = new QY::CSimpleTextWidget(QStringLiteral("有效时间"), m_pValidityRow);
    label->setFlag(kLabelFlags);
    label->setFixedWidth(60);
    m_pValidityRow->addFixedWidget(label, QY::AnchorFill, false);
    m_pValidityEdit = new QY::CSoftCalendarLineEdit(IdValidity, m_pValidityRow);
    m_pValidityEdit->setCalendarType(QY::CSoftCalendarLineEdit::CalendarDateMinute);
    m_pValidityEdit->setInputMask(QStringLiteral("0000-00-00 00:00"));
    m_pValidityEdit->setFixedHeight(24);
    m_pValidityRow->addStretchWidget(m_pValidityEdit, 1, QY::AnchorCenter, false);
    QDate day = QDate::currentDate();
    // The later of today and the last trading day wins; an invalid last day leaves today. With
    // today the 10th and a last trading day of the 12th the edit starts on the 12th at 16:30.
    const QDate maxDay = maxTradingDay();
    if (maxDay.isValid() && maxDay > day)
        day = maxDay;
    m_pValidityEdit->setDateTime(QDateTime(day, kDefaultValidity, Qt::LocalTime));
    m_pValidityRow->setVisible(getUserConfig()->isShowValidity());
}

void CGridQuickOrderWidget::createButtonRow()
{
    QY::CWidgetList* row = addRow(5, 25);
    // Captures the row by value, as a pointer, and makes the row the parent; the caller still has
    // to add the button to the layout, which lets the combo and the Home button go between the two
    // market buttons.
    auto marketButton = [row](int id, QY::ENormalButtonType type, const QString& text) {
        auto* button = new QY::CSmallNormalButton(id, false, type, row);
        button->setText(text);
        button->setFixedSize(50, 25);
        button->setTextFontKey(QStringLiteral("wn_fnt_operation_btn_text_option"));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setBoldOnHover(true);
        return button;
    };
    m_pMarketBuyButton = marketButton(IdMarketBuy, QY::NormalButtonAction, QStringLiteral("市买"));
    row->addFixedWidget(m_pMarketBuyButton, QY::AnchorCenter, false);
    m_pCentreCombo = new QY::CComboBox(IdCentreCombo, row);
    // The data are the table's centring modes, handed to setCentreMode on a selection. getParam
    // saves the index instead, so here too the item order belongs to the saved format.
    m_pCentreCombo->addItem(QStringLiteral("最新(居中)"), CGridQuickOrderTable::CentreLast);
    m_pCentreCombo->addItem(QStringLiteral("买一(居中)"), CGridQuickOrderTable::CentreBid);
    m_pCentreCombo->addItem(QStringLiteral("卖一(居中)"), CGridQuickOrderTable::CentreAsk);
    m_pCentreCombo->addItem(QStringLiteral("手动"), CGridQuickOrderTable::CentreManual);
    m_pCentreCombo->setFixedSize(80, 25);
    row->addFixedWidget(m_pCentreCombo, QY::AnchorCenter, false);
    m_pHomeButton = new QY::CMediumNormalButton(IdHome, false, row);
    m_pHomeButton->setText(QStringLiteral("Home"));
    // The medium font does not fit 40 pixels: the row's operation font does.
    m_pHomeButton->setTextFontKey(QStringLiteral("wn_fnt_operation_btn_text_option"));
    m_pHomeButton->setFixedSize(40, 25);
    row->addFixedWidget(m_pHomeButton, QY::AnchorCenter, false);
    m_pMarketSellButton = marketButton(IdMarketSell, QY::NormalButtonSecondary, QStringLiteral("市卖"));
    row->addFixedWidget(m_pMarketSellButton, QY::AnchorCenter, false);
    row->addFixedSpace(10);
    m_pStrategyBox = new QY::CCheckBox(IdStrategy, QStringLiteral("策略"), row);
    row->addFixedWidget(m_pStrategyBox, QY::AnchorCenter, false);
    m_pExpandButton = new CExpandButton(IdExpand, QString(), row);
    m_pExpandButton->setSize(16, 16);
    m_pExpandButton->setFixedSize(24, 24);
    m_pExpandButton->setExpanded(false);
    row->addFixedWidget(m_pExpandButton, QY::AnchorCenter, false);
    row->addStretchSpace();
    const bool bRound = getCanShowRoundTrading();
    m_pStrategyBox->setVisible(bRound);
    m_pExpandButton->setVisible(bRound);
}

void CGridQuickOrderWidget::createCancelRow()
{
    QY::CWidgetList* row = addRow(0, 25);
    row->setFixedWidth(272);
    // Unlike the market buttons these are added to the row at once. Stretches of 2, 3 and 2 share
    // the width left by the two gaps: 272 less 12 is 260, so the middle button gets about 111 and
    // the outer ones about 74 each.
    auto cancelButton = [row](int id, const QString& text, int stretch) {
        auto* button = new QY::CMediumNormalButton(id, false, row);
        button->setText(text);
        button->setMinimumWidth(0);
        row->addStretchWidget(button, stretch, QY::AnchorFill, false);
        return button;
    };
    m_pCancelBuysButton = cancelButton(IdCancelBuys, QStringLiteral("撤买"), 2);
    row->addFixedSpace(6);
    m_pCancelAllButton = cancelButton(IdCancelAll, QStringLiteral("撤全部"), 3);
    row->addFixedSpace(6);
    m_pCancelSellsButton = cancelButton(IdCancelSells, QStringLiteral("撤卖"), 2);
}

// Changes the type and the few controls that depend on it; rows made or left out by createUI stay
// as they are, so the type that decides the layout is the one given to the constructor.
void CGridQuickOrderWidget::setControlType(eGridQuickOrderControlType type)
{
    m_eControlType = type;
    if (m_pCodeLabel && type == GridQuickOrderLegA)
        m_pCodeLabel->setText(QStringLiteral(" A合约"), kTextLimit);
    else if (type == GridQuickOrderSpread)
        m_pPriceDiffCell->setDouble(0.0001);
}

// Switches the panel to another instrument in a fixed order: tick and price difference, the code
// here and in the link, the snapshots, the ladder, and last the bar subscription. The code it
// already has changes nothing. An unknown code keeps the previous tick, but still replaces the
// ladder and ends the old subscription.
void CGridQuickOrderWidget::setStockCode(const QString& code)
{
    if (code == m_strCode)
        return;
    if (m_pCodeEntry)
        m_pCodeEntry->setStockCode(code);
    const auto detail = exchange()->getInstrument(code);
    if (detail) {
        const double tick = detail->priceTick;
        m_dTick = tick;
        m_pPriceDiffCell->setDoubleValidator(QString(), tick, 1000000, tick, true);
        // A difference larger than the new tick falls back to one tick: with a tick of 0.2 a cell
        // showing 1 becomes 0.2. A smaller one stays in the cell, and updateParsePrice raises it
        // to the tick when it lays the rows.
        if (tick < std::abs(m_pPriceDiffCell->toString().toDouble())) {
            m_pPriceDiffCell->setDouble(tick);
            m_dPriceDifference = tick;
        }
    }
    m_strCode = code;
    {
        // From here on a callback bound to the old code fails its comparison. The lock ends with
        // the braces, before the quote client is called: the mutex is not recursive, so a callback
        // run inside subscribeQuoter would otherwise lock it twice.
        std::lock_guard<std::mutex> lock(m_pBarLink->mutex);
        m_pBarLink->strCode = code;
    }
    // The old instrument's book must not be laid on the new ladder.
    dropSnapshots();
    m_pTable->setStockCode(code);
    // Must come before the new request, which overwrites the stored subscription id and would
    // leave the old one with nothing to end it by.
    endBarSubscription();
    doKLineQuoterRequset();
}

void CGridQuickOrderWidget::setStockCodeTxt(const QString& text)
{
    if (m_pCodeLabel)
        m_pCodeLabel->setText(text, kTextLimit);
}

// Only stores the pointer, under the lock, and touches no widget. The pending copy is used up by
// the next timer tick; the current one stays, so that a settings change can redraw without waiting
// for the market.
void CGridQuickOrderWidget::updatePriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    std::lock_guard<boost::recursive_mutex> lock(m_mutex);
    m_pPending = snapshot;
    m_pCurrent = snapshot;
}

// Compares the key built from the snapshot's market and code with the panel's code. While the
// panel has no code, every snapshot passes.
bool CGridQuickOrderWidget::isOwnSnapshot(const CPriceData& snapshot) const
{
    return m_strCode.isEmpty() ||
           QString::fromStdString(utils::kvStockKey(snapshot.market, snapshot.stockCode)) == m_strCode;
}

// Returns the last snapshot, or null when there is none or it belongs to another code. The copied
// pointer keeps the snapshot alive after the lock is released, even if a new one replaces it
// meanwhile.
boost::shared_ptr<CPriceData> CGridQuickOrderWidget::currentSnapshot() const
{
    boost::shared_ptr<CPriceData> current;
    {
        std::lock_guard<boost::recursive_mutex> lock(m_mutex);
        current = m_pCurrent;
    }
    if (current && !isOwnSnapshot(*current))
        return {};
    return current;
}

// Clears both pointers under one lock, so that neither the timer nor a redraw finds one of them
// left over.
void CGridQuickOrderWidget::dropSnapshots()
{
    std::lock_guard<boost::recursive_mutex> lock(m_mutex);
    m_pPending.reset();
    m_pCurrent.reset();
}

// Redraws from the last snapshot and re-centres even while the pointer is over the ladder, since a
// change of step or mode needs new prices in the rows. Without a usable snapshot the ladder stays
// as it is.
void CGridQuickOrderWidget::updateParsePrice()
{
    if (const auto current = currentSnapshot())
        updateParsePrice(current, true);
}

void CGridQuickOrderWidget::rebuild()
{
    updateParsePrice();
}

// Draws the pending snapshot on the GUI thread. The lock covers just the swap, so a feed calling
// updatePriceData does not wait for the drawing.
void CGridQuickOrderWidget::slotUpdatePriceTimeout()
{
    boost::shared_ptr<CPriceData> taken;
    {
        std::lock_guard<boost::recursive_mutex> lock(m_mutex);
        // The swap leaves the pending pointer empty, so a snapshot is drawn once by the timer, and
        // ticks without news end at the next test.
        taken.swap(m_pPending);
    }
    if (!taken || !isOwnSnapshot(*taken))
        return;
    updateParsePrice(taken, m_bRecentre);
}

// Picks the ladder mode and step from the two check boxes. With a tick of 0.2 and a difference of
// 0.5, an unchecked difference box gives mode 0 with step 0.2, a checked one mode 1 with step 0.5,
// and full rounding as well mode 2 with step 0.5. A difference of 0.1 is raised to 0.2.
void CGridQuickOrderWidget::updateParsePrice(const boost::shared_ptr<CPriceData>& snapshot, bool bRecentre)
{
    if (!snapshot)
        return;
    int mode = kModeTick;
    double step = m_dTick;
    if (m_pPriceDiffBox->isChecked()) {
        mode = m_pFullRoundBox->isChecked() ? kModeRounded : kModePriceDiff;
        // A difference below the tick would lay rows off the price grid.
        step = std::max(m_dPriceDifference, m_dTick);
    }
    m_pTable->updateLadder(snapshot, step, mode, bRecentre);
    // Has to follow updateLadder: the row of the centre price is found among the prices that the
    // re-centring has just written.
    if (bRecentre)
        m_pTable->centreOnPrice(getTableTick());
}

// The step used for finding the centre row. A spread panel goes by its price difference, the
// others by the instrument's tick.
double CGridQuickOrderWidget::getTableTick() const
{
    return m_eControlType == GridQuickOrderSpread ? m_dPriceDifference : m_dTick;
}

// Passes the counts to the ladder and shows their sums on the cancel buttons. Counts of (2, 1) and
// (0, 4) at two prices give 2 buys, 5 sells and 7 in all; an empty map gives zeros.
void CGridQuickOrderWidget::setPrice2OrderNum(const QMap<QString, QPair<int, int>>& counts)
{
    m_pTable->setPrice2OrderNum(counts);
    int buys = 0;
    int sells = 0;
    for (const QPair<int, int>& count : counts) {
        buys += count.first;
        sells += count.second;
    }
    m_pCancelBuysButton->setText(QStringLiteral("撤买  %1").arg(buys));
    m_pCancelSellsButton->setText(QStringLiteral("撤卖  %1").arg(sells));
    m_pCancelAllButton->setText(QStringLiteral("全撤  %1").arg(buys + sells));
}

void CGridQuickOrderWidget::setOperationOrderNum(int volume)
{
    m_pTable->setOperationOrderNum(volume);
}

void CGridQuickOrderWidget::setGridInteger(int n)
{
    m_pTable->setGridInteger(n);
    rebuild();
}

// Sets the cell, which getParam saves, together with the member, which updateParsePrice reads; one
// without the other would let the display and the ladder differ.
void CGridQuickOrderWidget::setPriceDifference(double difference)
{
    m_pPriceDiffCell->setDouble(difference);
    m_dPriceDifference = difference;
}

// Replaces the tick alone. Rows already drawn keep their prices until the next ladder update.
void CGridQuickOrderWidget::setCurStockPriceDiff(double tick)
{
    m_dTick = tick;
}

// Locks the panel into the rounded mode: both boxes are checked, which updateParsePrice needs for
// that mode, and the user can no longer clear them.
void CGridQuickOrderWidget::setUiDisableState()
{
    for (QY::CCheckBox* box : {m_pPriceDiffBox, m_pFullRoundBox}) {
        box->setChecked(true);
        box->setEnabled(false);
    }
}

void CGridQuickOrderWidget::setOptTypeComboVisible(bool bVisible)
{
    if (m_pOpenCloseCombo)
        m_pOpenCloseCombo->setVisible(bVisible);
}

void CGridQuickOrderWidget::setHedgeTypeComboVisible(bool bVisible)
{
    if (m_pHedgeCombo)
        m_pHedgeCombo->setVisible(bVisible);
}

void CGridQuickOrderWidget::setHedgeTypeComboType(int value)
{
    if (!m_pHedgeCombo)
        return;
    // findData gives -1 for a value no item carries, and the first item is chosen then. For
    // example 50 selects index 1 and 48 falls back to index 0.
    const int index = m_pHedgeCombo->findData(value);
    m_pHedgeCombo->setCurrentIndex(index < 0 ? 0 : index);
}

// Goes through setStockCode so that the bar subscription ends as well, then empties the price
// cells. Order cells keep their volumes and counts.
void CGridQuickOrderWidget::clearData()
{
    setStockCode(QString());
    // Also when the code was empty already: nothing of an old book stays.
    dropSnapshots();
    m_pTable->resetCells();
}

void CGridQuickOrderWidget::setSelectCodeEnable(bool bEnabled)
{
    if (!m_pCodeEntry)
        return;
    // The inner line edit is switched separately, in step with the widget around it.
    m_pCodeEntry->setEnabled(bEnabled);
    m_pCodeEntry->getStockCodeLineEdit()->getLineEdit()->setEnabled(bEnabled);
}

void CGridQuickOrderWidget::setTranslateMainCode(bool bTranslate)
{
    if (m_pCodeEntry)
        m_pCodeEntry->getStockCodeLineEdit()->setTranslateMainCode(bTranslate);
}

QString CGridQuickOrderWidget::getPriceByRowID(int row) const
{
    return m_pTable->rowPriceText(row);
}

bool CGridQuickOrderWidget::isUseStrategy() const
{
    return m_pStrategyBox->isChecked();
}

void CGridQuickOrderWidget::setUseStrategy(bool bUse)
{
    m_pStrategyBox->setChecked(bUse);
}

bool CGridQuickOrderWidget::isUseAllAccount() const
{
    return m_pAllAccountsBox->isChecked();
}

void CGridQuickOrderWidget::setColumnEnabled(bool bBuy, bool bEnabled)
{
    m_pTable->setColumnEnabled(bBuy, bEnabled);
}

bool CGridQuickOrderWidget::getColumnEnabled(bool bBuy) const
{
    return m_pTable->getColumnEnabled(bBuy);
}

// Both must hold: the host asked for it at construction, and hasRoundTrading agrees at the time of
// the call. doUpdatePanelUi asks again, so the strategy controls can appear or vanish later.
bool CGridQuickOrderWidget::getCanShowRoundTrading() const
{
    return m_bShowRound && hasRoundTrading();
}

void CGridQuickOrderWidget::setExpandBtnStatus(bool bExpanded)
{
    m_pExpandButton->setExpanded(bExpanded);
    m_pExpandButton->update();
}

void CGridQuickOrderWidget::doUpdatePanelUi()
{
    m_pValidityRow->setVisible(getUserConfig()->isShowValidity());
    const bool bRound = getCanShowRoundTrading();
    m_pStrategyBox->setVisible(bRound);
    m_pExpandButton->setVisible(bRound);
    m_pExpandButton->setExpanded(hasRoundTrading());
    m_pExpandButton->update();
}

// Joins the settings in the order of EParamField. A panel without a code entry writes an empty
// field, so that the open/close index behind it keeps its position. The column layout uses dashes,
// which do not clash with the separator.
QString CGridQuickOrderWidget::getParam() const
{
    QStringList fields;
    fields << boxText(m_pPriceDiffBox) << m_pPriceDiffCell->toString() << boxText(m_pFullRoundBox)
           << QString::number(m_pCentreCombo->currentIndex()) << boxText(m_pRightCancelBox)
           << QString::number(m_pTable->gridInteger()) << m_pTable->columnLayout() << boxText(m_pAllAccountsBox)
           << boxText(m_pStrategyBox) << (m_pExpandButton->isExpanded() ? QStringLiteral("1") : QStringLiteral("0"))
           << (m_pCodeEntry ? m_pCodeEntry->getStockCode() : QString());
    if (m_pOpenCloseCombo)
        fields << QString::number(m_pOpenCloseCombo->currentIndex());
    return fields.join(kParamSeparator);
}

// Restores what getParam wrote. A shorter string is accepted, and controls whose field is absent
// keep their state: "1'0.5'0'3" checks the difference box, sets 0.5, clears full rounding, selects
// manual centring and leaves the rest.
void CGridQuickOrderWidget::setParam(const QString& param)
{
    const QStringList fields = param.split(kParamSeparator);
    const auto has = [&fields](int field) { return fields.size() > field; };
    // Text that is not a number reads as 0 and so as unchecked.
    const auto flag = [&fields](int field) { return fields.at(field).toInt() != 0; };
    if (has(FieldPriceDiffBox))
        m_pPriceDiffBox->setChecked(flag(FieldPriceDiffBox));
    if (has(FieldPriceDiff))
        m_pPriceDiffCell->setString(fields.at(FieldPriceDiff));
    if (has(FieldFullRoundBox))
        m_pFullRoundBox->setChecked(flag(FieldFullRoundBox));
    // Raises event 70 (the panel's own), so that the restored centring
    // applies at once.
    if (has(FieldCentring))
        m_pCentreCombo->setCurrentIndex(fields.at(FieldCentring).toInt());
    if (has(FieldRightCancel))
        m_pRightCancelBox->setChecked(flag(FieldRightCancel));
    if (has(FieldGridInteger))
        m_pTable->setGridInteger(fields.at(FieldGridInteger).toInt());
    if (has(FieldColumnLayout))
        m_pTable->setColumnLayout(fields.at(FieldColumnLayout));
    if (has(FieldAllAccounts))
        m_pAllAccountsBox->setChecked(flag(FieldAllAccounts));
    if (has(FieldStrategy))
        m_pStrategyBox->setChecked(flag(FieldStrategy));
    if (has(FieldExpanded))
        setExpandBtnStatus(flag(FieldExpanded));
    if (has(FieldCode) && m_pCodeEntry) {
        m_pCodeEntry->setStockCode(fields.at(FieldCode));
        m_strCode = fields.at(FieldCode);
        std::lock_guard<std::mutex> lock(m_pBarLink->mutex);
        m_pBarLink->strCode = m_strCode;
    }
    if (has(FieldOpenClose) && m_pOpenCloseCombo)
        m_pOpenCloseCombo->setCurrentIndex(fields.at(FieldOpenClose).toInt());
    // Read back from the cell, so the member follows whether the field was present or not. The two
    // controls below are then enabled to match the restored difference box, as a click on it would
    // do.
    m_dPriceDifference = m_pPriceDiffCell->toString().toDouble();
    const bool bDiff = m_pPriceDiffBox->isChecked();
    m_pFullRoundBox->setEnabled(bDiff);
    m_pPriceDiffCell->setEnabled(bDiff);
    deliverEvent(EventGridStrategyToggled, 0, 0, QString(), nullptr);
}

// Writes the validity into the command, or returns false with a message in error. A hidden
// validity row leaves the command untouched and succeeds; param must not be null otherwise.
// isVisible is also false while a parent widget is hidden.
bool CGridQuickOrderWidget::fillCommandParam(const boost::shared_ptr<CPlaceCommandParameter>& param,
                                             std::string& error)
{
    if (!m_pValidityRow->isVisible())
        return true;
    Q_ASSERT(param);
    const QDateTime validity = m_pValidityEdit->dateTime();
    if (!validity.isValid()) {
        // Read as a number it would be a validity far in the future.
        error = "指令有效期无效";
        return false;
    }
    const QDate maxDay = maxTradingDay();
    // Either a day past the last trading day or a time from 20:30 on marks the order as overnight:
    // 20:29 on the last day does not, 20:30 does. The flag is set here but not cleared, so the
    // caller supplies its initial value.
    if ((maxDay.isValid() && validity.date() > maxDay) || validity.time() >= kOvernightFrom)
        param->validityOvernight = 1;
    param->validityTime = static_cast<std::uint32_t>(validity.toSecsSinceEpoch());
    // Widened to 64 bits before the slack is added, so the sum cannot wrap. On this failure the
    // validity fields of param have been written already.
    if (qint64(param->validityTime) + kValiditySlackSeconds < QDateTime::currentSecsSinceEpoch()) {
        error = "指令有效期小于当前时间";
        return false;
    }
    return true;
}

void CGridQuickOrderWidget::tBoardPick()
{
    // The dialog is made at the first use and kept for later picks.
    if (!m_pTBoardDialog) {
        m_pTBoardDialog = new CTBoardManagerDialog(this);
        m_pTBoardDialog->initInferface(m_eTraderType);
    }
    const QPointer<CGridQuickOrderWidget> alive(this);
    const QString code = m_pTBoardDialog->pickContract(this);
    // The modal loop may have let the host close the panel.
    if (!alive || code.isEmpty() || !m_pCodeEntry || m_pCodeEntry->isHidden())
        return;
    // The panel changes over first, so a host that answers the event finds the new code and a
    // fresh ladder already in place.
    setStockCode(code);
    deliverEvent(EventCodeChanged, 0, 0, code, nullptr);
}

// Receives the events of the child controls. Returning true ends an event here, while break hands
// it to the base class; that is how enter and leave events go on after they have been noted.
bool CGridQuickOrderWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventMouseEntered:
    case EventMouseLeft:
        // While the pointer is over the ladder, timer updates leave the prices in their rows, so a
        // row does not change its price just before a click. Once it leaves, the next snapshot
        // re-centres again.
        if (a == CGridQuickOrderTable::kEventSender)
            m_bRecentre = id == EventMouseLeft;
        break;
    case EventButtonClicked:
        switch (a) {
        case IdMarketBuy:
            // The market buttons send an empty price text where a ladder click sends the row's
            // price; otherwise the event is the same.
            deliverEvent(EventPlaceOrderAtPrice, -1, getOperationType(true), QString(), nullptr);
            break;
        case IdMarketSell:
            deliverEvent(EventPlaceOrderAtPrice, -1, getOperationType(false), QString(), nullptr);
            break;
        case IdCancelBuys:
            deliverEvent(EventCancelOrders, -1, gqservice::KvOpBuy, QString(), nullptr);
            break;
        case IdCancelAll:
            deliverEvent(EventCancelOrders, -1, kCancelAllSide, QString(), nullptr);
            break;
        case IdCancelSells:
            deliverEvent(EventCancelOrders, -1, gqservice::KvOpSell, QString(), nullptr);
            break;
        case IdHome:
            m_pTable->centreOnPrice(getTableTick());
            break;
        case IdHelp: {
            CGridIntegerHelpDialog help(this);
            help.exec();
            break;
        }
        case IdTBoard:
            tBoardPick();
            break;
        default:
            break;
        }
        return true;
    case EventRowHovered:
        // In manual centring the row under the pointer becomes the centre. The rows are rewritten
        // at once, while the scrolling waits half a second.
        if (m_iCentreMode == CGridQuickOrderTable::CentreManual) {
            if (const auto current = currentSnapshot()) {
                updateParsePrice(current, true);
                // In the rounded mode rows are matched with a tick of 1, otherwise with the
                // panel's own step. The value is captured now, so a settings change during the
                // delay does not affect this scroll.
                const double tick =
                    m_pPriceDiffBox->isChecked() && m_pFullRoundBox->isChecked() ? 1.0 : getTableTick();
                // Tied to the panel: it never runs after the panel is gone.
                QTimer::singleShot(kManualRecentreDelayMs, this, [this, tick] { m_pTable->centreOnPrice(tick); });
            }
        }
        return true;
    case EventCheckBoxToggled:
        if (m_bConstructing)
            return true;
        switch (a) {
        case IdFullRound:
            rebuild();
            break;
        case IdPriceDiffBox:
            // The ladder's mode and step ignore full rounding and the difference while this box is
            // off, so both controls are enabled only together with it.
            m_pFullRoundBox->setEnabled(b != 0);
            m_pPriceDiffCell->setEnabled(b != 0);
            rebuild();
            break;
        case IdAllAccounts:
            deliverEvent(EventGridAllAccountsToggled, b != 0 ? 1 : 0, 0, QString(), nullptr);
            break;
        case IdStrategy:
            // b 1 when just unchecked, as the host reads it.
            deliverEvent(EventGridStrategyToggled, 0, b != 1 ? 1 : 0, QString(), nullptr);
            break;
        default:
            break;
        }
        return true;
    case EventSelectionChanged:
        if (m_bConstructing)
            return true;
        if (a == IdCentreCombo) {
            // The mode is kept here as well as in the table, because EventRowHovered checks it
            // before doing any work. The rebuild applies the new centre to the last snapshot at
            // once.
            m_iCentreMode = m_pCentreCombo->currentData().toInt();
            m_pTable->setCentreMode(m_iCentreMode);
            rebuild();
        } else if (a == IdHedgeCombo && data) {
            // data is read as a pointer to the item's QVariant; a selection event without one is
            // consumed and not reported.
            deliverEvent(EventGridHedgeFlagChanged, static_cast<const QVariant*>(data)->toInt(), 0, QString(),
                         nullptr);
        }
        return true;
    // Ended here, so these combo events do not reach the base class; selections are handled
    // through EventSelectionChanged.
    case EventComboEvent71:
    case EventComboIndexChanged:
    case EventComboEvent73:
        return true;
    case EventParameterCellEdited:
        if (a == IdPriceDiffCell) {
            m_dPriceDifference = m_pPriceDiffCell->toString().toDouble();
            rebuild();
        }
        return true;
    case EventExpandToggled:
        if (a == IdExpand)
            deliverEvent(EventGridPanelExpanded, IdExpand, m_pExpandButton->isExpanded() ? 1 : 0, QString(),
                         nullptr);
        return true;
    case EventLadderCellClicked:
        // a is the row id, b the column, and the text is "1" for the left button.
        tryDoubleClickOpearion(a, b, text.toInt() != 0);
        return true;
    case EventLadderCellEntered:
        m_pTable->setPriceFrameMark(a, b == CGridQuickCellWidget::ColumnBuy, true);
        break;
    case EventLadderCellLeft:
        m_pTable->setPriceFrameMark(a, b == CGridQuickCellWidget::ColumnBuy, false);
        return true;
    default:
        break;
    }
    return QY::CBaseWidget::handleEvent(id, a, b, text, data);
}

// Runs on a single click, on the button's release. The left button orders at the row's price;
// another button cancels that side's orders there, provided the right-cancel box is checked.
// Clicks on the price column do nothing.
void CGridQuickOrderWidget::tryDoubleClickOpearion(int row, int column, bool bLeftButton)
{
    if (column == CGridQuickCellWidget::ColumnPrice)
        return;
    const QString rowText = m_pTable->rowPriceText(row);
    bool bNumber = false;
    const double price = rowText.toDouble(&bNumber);
    // A row without a price (a fresh ladder, a skipped level) orders nothing.
    if (rowText.trimmed().isEmpty() || !bNumber)
        return;
    // Brought to four decimals, the form in which working orders are keyed by price, whatever the
    // row shows: "12.5" becomes "12.5000".
    const QString priceText = QY::formatDoubleNumber(price, 4, 0, false, QStringLiteral("非法值"));
    const bool bBuy = column == CGridQuickCellWidget::ColumnBuy;
    if (bLeftButton)
        deliverEvent(EventPlaceOrderAtPrice, -1, getOperationType(bBuy), priceText, nullptr);
    else if (m_pRightCancelBox->isChecked())
        deliverEvent(EventCancelOrders, -1, bBuy ? gqservice::KvOpBuy : gqservice::KvOpSell, priceText, nullptr);
}

// Maps a side to the operation type that orders carry. Without the stock option combo it is a
// plain buy or sell; with it the chosen item decides, and a value that is none of the named cases
// counts as net.
gqservice::EOperationType CGridQuickOrderWidget::getOperationType(bool bBuy) const
{
    if (m_eTraderType != gqservice::KvTraderStockOption || !m_pOpenCloseCombo)
        return bBuy ? gqservice::KvOpBuy : gqservice::KvOpSell;
    switch (m_pOpenCloseCombo->currentData().toInt()) {
    case OpenKind:
        return bBuy ? gqservice::KvOpBuyOpen : gqservice::KvOpSellOpen;
    case CloseKind:
        return bBuy ? gqservice::KvOpBuyClose : gqservice::KvOpSellClose;
    case CoveredKind:
        // In the covered case the buy side opens and the sell side closes the covered position.
        return bBuy ? gqservice::KvOpCoveredOpen : gqservice::KvOpCoveredClose;
    default:
        return bBuy ? gqservice::KvOpNetBuy : gqservice::KvOpNetSell;
    }
}

void CGridQuickOrderWidget::mousePressEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mousePressEvent(event);
    if (!m_pCodeEntry)
        return;
    // The entry sits inside nested lists, so its corner is mapped to panel coordinates before it
    // is compared with the event's position.
    const QRect area(m_pCodeEntry->mapTo(this, QPoint(0, 0)), m_pCodeEntry->size());
    if (area.contains(event->pos()))
        deliverEvent(EventGridCodeAreaPressed, m_pCodeEntry->isEnabled() ? 1 : 0, 0, QString(), nullptr);
}

// May be called at any time and repeatedly: resetting the id to 0 makes a second call do nothing.
// The meta data kept from the request goes back to the quote client with the id.
void CGridQuickOrderWidget::endBarSubscription()
{
    if (m_llBarSubscription != 0 && m_llBarSubscription != kNoSubscriptionMarker)
        quotes()->unsubQuoter(m_llBarSubscription, m_barMeta);
    m_llBarSubscription = 0;
    m_barMeta = quoter::TSMetaInfo();
}

// Subscribes to the daily bars of the current code; an unknown code subscribes to nothing. It does
// not end an earlier subscription, so endBarSubscription has to run first.
void CGridQuickOrderWidget::doKLineQuoterRequset()
{
    const auto detail = exchange()->getInstrument(m_strCode);
    if (!detail)
        return;
    quoter::TSMetaInfo meta;
    meta.market = detail->market;
    meta.stockCode = detail->stockCode;
    meta.dataType = quoter::QuoterDataKLine;
    meta.period = quoter::kDailyPeriodMs;
    // The callback holds the link, never the panel: it finds the panel, and
    // compares codes, under the link's lock.
    const std::shared_ptr<STBarLink> link = m_pBarLink;
    // A copy that stays with this subscription. After a switch from one code to another, bars
    // still arriving for the first no longer equal the link's code and are dropped.
    const QString boundCode = m_strCode;
    m_llBarSubscription = quotes()->subscribeQuoter(
        meta, [link, boundCode](int dataType, int count, const CQuoteClient::QuoterRecords& records) {
            std::lock_guard<std::mutex> lock(link->mutex);
            if (link->pPanel && link->strCode == boundCode)
                link->pPanel->kLineQuoterCallBack(dataType, count, records, boundCode);
        });
    // An id of 0 means that nothing was subscribed, and the meta data then stays empty.
    if (m_llBarSubscription != 0)
        m_barMeta = meta;
}

// Runs inside the subscription's callback with the link's lock held, so it must not take that lock
// again. It touches no widget and only emits the signal, which Qt queues to the panel's thread. No
// records show as zeros.
void CGridQuickOrderWidget::kLineQuoterCallBack(int, int,
                                                const std::vector<boost::shared_ptr<quoter::QuoterBase>>& records,
                                                const QString&)
{
    if (records.empty()) {
        emit sig_updateCodeKLineText(0, 0, 0, 0);
        return;
    }
    // Only the last record is shown. If it is not a K-line record the cast gives null, and the
    // label keeps its text.
    if (const auto bar = boost::dynamic_pointer_cast<quoter::KLineData>(records.back()))
        emit sig_updateCodeKLineText(bar->open, bar->high, bar->low, bar->close);
}

// Runs on the GUI thread, by the queued signal or by the direct call in createUI. The four texts
// go into one multi-argument arg call, so a percent sign inside one of them is not taken for a
// place marker.
void CGridQuickOrderWidget::slot_tryUpdateCodeKLineText(double dOpen, double dHigh, double dLow, double dClose)
{
    m_pBarLabel->setText(QStringLiteral("开: %1 高: %2 低: %3 收: %4")
                             .arg(formatKLinePrice(dOpen), formatKLinePrice(dHigh), formatKLinePrice(dLow),
                                  formatKLinePrice(dClose)),
                         kTextLimit);
}

} // namespace WN
