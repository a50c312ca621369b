/*
 * Stacks the title, the price ladder and, on request, a cancel strip and a limit-price label in
 * one column, and passes the host's settings on to them. Snapshots come in two ways: onPriceData
 * parks the newest under m_mutex until slotTimeout applies it on a timer tick, while setPriceData
 * applies one at once. Changes of instrument, ladder layout or shown parts end in resizeLayout,
 * which sizes the column from getMiniSize. That calculation reads the flags and pointers kept
 * here, so they have to be up to date before resizeLayout runs.
 */
#include "marketviews/QuotesPricesList.h"

#include "marketviews/OpSelectCodeWidget.h"

#include "CancelOrderWidget.h"
#include "QuotesGraphWidget.h"
#include "QuotesTitleWidget.h"

#include "foundation/SharedHelpers.h"

#include "basewidget/MessageTip.h"
#include "basewidget/SimpleTextWidget.h"
#include "keyboard/StockCodeLineEdit.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserManager.h"
#include "utils/Singleton.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <mutex>

namespace WN {

namespace {

// Operation types whose ladder shows two limit rows.
constexpr int kOpInquiry = 1101;
constexpr int kOpDeclaration = 1102;
// Pixels added once to the height, and only while the ladder is shown.
constexpr int kTwoLimitRowsExtra = 30;

// The caps apply after the wide-price extra: a resource width of 220 plus 20 gives 240, cut to
// 230.
constexpr int kMaxWidth = 230;
constexpr int kMaxWidthL2H = 400;
// Trade types whose ladder prints wider prices.
constexpr int kWideTradeTypeExtra = 20;

constexpr int kLimitLabelHeight = 24;
constexpr int kLimitTextMaxWidth = 100000;

// A role that never gets the focus moved into the code entry.
constexpr int kRoleWithoutQuotesFocus = 200;

constexpr int kTipSeconds = 3;
constexpr int kTipMaxWidth = 300;
constexpr int kTipAlignment = Qt::AlignBottom | Qt::AlignLeft;

int resourceSize(const char* key)
{
    return QY::CUiResource::instance()->getSize(QLatin1String(key));
}

bool isWideTradeType(int tradeType)
{
    return isValueIn(tradeType, gqservice::KvTraderStockOption, gqservice::KvTraderFutureOption,
                     gqservice::KvTraderElectronic, gqservice::KvTraderGlobal, INT_MAX);
}

} // namespace

// The title keeps a fixed height and the ladder, with stretch 1, takes what is left. Both are
// children of this widget, so Qt deletes them with it. The timer runs for the widget's whole life,
// whether or not data arrives.
CQuotesPricesList::CQuotesPricesList(EOpParamWidgetID id, QWidget* parent, bool bHeightOnly, bool bTipsAllowed)
    : QY::CWidgetList(Qt::Vertical, parent)
    , m_pTitle(new CQuotesTitleWidget(id, this))
    , m_pLadder(new CQuotesGraphWidget(id, this))
    , m_bHeightOnly(bHeightOnly)
    , m_bTipsAllowed(bTipsAllowed)
    , m_pTimer(new QTimer(this))
{
    setSpacing(0);
    setMargin(0, 0, 0, 0);
    addFixedWidget(m_pTitle, QY::AnchorFill, false);
    addStretchWidget(m_pLadder, 1, QY::AnchorFill, false);
    resizeLayout();
    connect(m_pTimer, &QTimer::timeout, this, &CQuotesPricesList::slotTimeout);
    m_pTimer->start(kTickMs);
}

// Once the timer is stopped no tick can apply a snapshot to the parts. The lock waits for a push
// that is already inside onPriceData, so the feed must have stopped calling before this object
// goes.
CQuotesPricesList::~CQuotesPricesList()
{
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    m_pTimer->stop();
    std::lock_guard<boost::recursive_mutex> lock(m_mutex);
    m_pPending.reset();
}

// Of three snapshots pushed between two ticks only the last is shown. A null pushed here withdraws
// the waiting one, because slotTimeout applies nothing when it finds the pointer empty.
void CQuotesPricesList::onPriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    // Only a pointer copy under the lock: a burst costs the feed nothing more.
    std::lock_guard<boost::recursive_mutex> lock(m_mutex);
    m_pPending = snapshot;
}

void CQuotesPricesList::setPriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    {
        std::lock_guard<boost::recursive_mutex> lock(m_mutex);
        // The waiting snapshot is replaced too, otherwise an older one would overwrite this one at
        // the next tick. That tick then applies the same snapshot a second time.
        m_pPending = snapshot;
    }
    m_pTitle->setPriceData(snapshot);
    m_pLadder->setPriceData(snapshot);
}

void CQuotesPricesList::slotTimeout()
{
    // Taken under the lock, applied outside it: applying asks the data
    // centre, which a quote thread pushing here may hold.
    boost::shared_ptr<CPriceData> taken;
    qint64 buys = 0;
    qint64 sells = 0;
    {
        std::lock_guard<boost::recursive_mutex> lock(m_mutex);
        // The swap empties m_pPending, so a snapshot is taken once and ticks without new data
        // leave the title and ladder alone.
        taken.swap(m_pPending);
        buys = m_iOpenBuys;
        sells = m_iOpenSells;
    }
    if (taken) {
        m_pTitle->setPriceData(taken);
        m_pLadder->setPriceData(taken);
    }
    // The counts go out on every tick, with or without a new snapshot, so a strip created later
    // has them by the next tick.
    if (m_pCancelStrip)
        m_pCancelStrip->setOrderNum(buys, sells);
}

void CQuotesPricesList::setStockCode(const QString& code)
{
    m_pTitle->setStockCode(code);
    m_pLadder->setStockCode(code);
    if (m_pCancelStrip)
        m_pCancelStrip->setStockCode(code);
    {
        std::lock_guard<boost::recursive_mutex> lock(m_mutex);
        // A snapshot still waiting here was pushed before the switch and may belong to the earlier
        // instrument, so it must not reach the parts at the next tick.
        m_pPending.reset();
    }
    resizeLayout();
}

QString CQuotesPricesList::getStockCode() const
{
    return m_pTitle->getStockCode();
}

const boost::shared_ptr<CPriceData>& CQuotesPricesList::getPrice() const
{
    return m_pTitle->getPrice();
}

void CQuotesPricesList::setOrderNum(qint64 buys, qint64 sells)
{
    m_iOpenBuys = buys;
    m_iOpenSells = sells;
}

void CQuotesPricesList::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_eTradeType = tradeType;
    m_pTitle->setTradeType(tradeType);
    m_pLadder->setTradeType(tradeType);
    if (m_pCancelStrip)
        m_pCancelStrip->setTradeType(tradeType);
}

void CQuotesPricesList::setOperationType(gqservice::EOperationType operationType)
{
    m_eOperationType = operationType;
    m_pLadder->setOperationType(operationType);
    if (m_pCancelStrip)
        m_pCancelStrip->setOperationType(operationType);
}

void CQuotesPricesList::setTradeOpType(ETradeOperationType tradeOpType)
{
    m_pTitle->setTradeOpType(tradeOpType);
}

void CQuotesPricesList::setQuoteGraphType(EQuoteType quoteType)
{
    m_pLadder->setQuoteGraphType(quoteType);
    if (m_pCancelStrip)
        m_pCancelStrip->setQuoteGraphType(quoteType);
    resizeLayout();
}

EQuoteType CQuotesPricesList::getQuoteGraphType() const
{
    return m_pLadder->getQuoteGraphType();
}

void CQuotesPricesList::setQuotesTitleMode(EQuotesTitleMode mode)
{
    m_pTitle->setQuotesTitleMode(mode);
}

void CQuotesPricesList::setUiStyle(ETradeUi uiStyle)
{
    m_pTitle->setUiStyle(uiStyle);
    m_pLadder->setUiStyle(uiStyle);
    if (m_pCancelStrip)
        m_pCancelStrip->setUiStyle(uiStyle);
}

void CQuotesPricesList::setCurrency(const QString& currency)
{
    m_pLadder->setCurrency(currency);
}

void CQuotesPricesList::setCanUseQuickOrder(bool bCan)
{
    m_pLadder->setCanUseQuickOrder(bCan);
}

bool CQuotesPricesList::isQuickOrder() const
{
    return m_pLadder->isQuickOrder();
}

// The setting is passed on and not kept here: when the title has no code entry at the time of the
// call, it has no effect.
void CQuotesPricesList::setTranslateMainCode(bool bTranslate)
{
    if (COpSelectCodeWidget* entry = m_pTitle->getSelectCodeWidget())
        entry->getStockCodeLineEdit()->setTranslateMainCode(bTranslate);
}

void CQuotesPricesList::setDrawTop(bool bDrawTop)
{
    m_pTitle->setDrawTop(bDrawTop);
}

void CQuotesPricesList::setCustomStatusText(const QString& text)
{
    m_pTitle->setCustomStatusText(text);
}

void CQuotesPricesList::setCustomStatusTextEnable(bool bEnable)
{
    m_pTitle->setCustomStatusTextEnable(bEnable);
}

void CQuotesPricesList::setCodeFixFont(bool bFixFont)
{
    m_pTitle->setCodeFixFont(bFixFont);
}

COpSelectCodeWidget* CQuotesPricesList::getSelectCodeWidget() const
{
    return m_pTitle->getSelectCodeWidget();
}

void CQuotesPricesList::inputStockCodeChar(const QString& text)
{
    m_pTitle->inputStockCodeChar(text);
}

// Leaves the focus where it is unless the module check passes, the title has an instrument and the
// host has not hidden the title; the user's role is tested last. m_bTitleVisible holds the host's
// wish, so unlike isVisible() it does not turn false merely because a parent window is hidden.
void CQuotesPricesList::setQuotesFocus()
{
    const bool bSwitchOn =
        utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule({"mdl_order", "mdl_order_shortcut"});
    if (!bSwitchOn || m_pTitle->hasNoInstrument() || !m_bTitleVisible)
        return;
    const int role = utils::CSingletonT<CUserManager>::instance()->getUserConfig()->getRole();
    if (isValueIn(role, kRoleWithoutQuotesFocus, INT_MAX))
        return;
    m_pTitle->setQuotesFocus();
}

void CQuotesPricesList::setUiEnabled(bool bTitleEnabled, bool bLadderEnabled)
{
    m_pTitle->setEnabled(bTitleEnabled);
    m_pLadder->setEnabled(bLadderEnabled);
}

void CQuotesPricesList::setTitleVisible(bool bVisible)
{
    // getMiniSize reads this flag and not the widget's own visibility, so it has to change before
    // resizeLayout runs.
    m_bTitleVisible = bVisible;
    m_pTitle->setVisible(bVisible);
    resizeLayout();
}

void CQuotesPricesList::setGraphVisible(bool bVisible)
{
    // With the ladder hidden getMiniSize takes its other branch: the standard width, whatever the
    // quote type, and only the heights of strip, title and label.
    m_bGraphVisible = bVisible;
    m_pLadder->setVisible(bVisible);
    resizeLayout();
}

void CQuotesPricesList::setShowCancelOrder(bool bShow)
{
    // Set before resizeLayout, since getMiniSize counts the strip's height by this flag and not by
    // the pointer.
    m_bShowCancelOrder = bShow;
    if (bShow && !m_pCancelStrip) {
        // The label stays last: out before the strip goes in, back after it.
        if (m_pLimitLabel)
            removeWidget(m_pLimitLabel);
        m_pCancelStrip = new CCancelOrderWidget(this);
        m_pCancelStrip->setTradeType(m_eTradeType);
        // A child made after its parent was shown stays hidden unless told.
        m_pCancelStrip->setVisible(true);
        addFixedWidget(m_pCancelStrip, QY::AnchorFill, false);
        if (m_pLimitLabel) {
            m_pLimitLabel->setVisible(true);
            addFixedWidget(m_pLimitLabel, QY::AnchorFill, false);
        }
    } else if (!bShow && m_pCancelStrip) {
        // The host may hide the strip while it handles the strip's own click.
        removeWidget(m_pCancelStrip);
        // hide() takes the strip off the screen now, while deleteLater() waits for the event loop.
        // The pointer is cleared at once, so the null checks in the other setters skip the dying
        // strip and a later call creates a new one.
        m_pCancelStrip->hide();
        m_pCancelStrip->deleteLater();
        m_pCancelStrip = nullptr;
    }
    m_pLadder->setFrameStyle(bShow ? CQuotesGraphWidget::FrameOpenBottom : CQuotesGraphWidget::FrameFull);
    resizeLayout();
}

// Asking for the state already in place does nothing. A new label starts empty and a removed one
// takes its text along, so the host has to set the price again after showing the label.
void CQuotesPricesList::setShowLimitPrice(bool bShow)
{
    if (bShow) {
        if (m_pLimitLabel)
            return;
        m_pLimitLabel = new QY::CSimpleTextWidget(false, 0, QString(), this);
        m_pLimitLabel->setFixedHeight(kLimitLabelHeight);
        m_pLimitLabel->setVisible(true);
        addFixedWidget(m_pLimitLabel, QY::AnchorStart, false);
    } else {
        if (!m_pLimitLabel)
            return;
        removeWidget(m_pLimitLabel);
        m_pLimitLabel->hide();
        m_pLimitLabel->deleteLater();
        m_pLimitLabel = nullptr;
    }
    resizeLayout();
}

// Without a label the text is dropped, so setShowLimitPrice(true) has to come first.
void CQuotesPricesList::setLimitPrice(const QString& text)
{
    if (m_pLimitLabel)
        m_pLimitLabel->setText(text, kLimitTextMaxWidth);
}

QString CQuotesPricesList::getLimitPrice() const
{
    return m_pLimitLabel ? m_pLimitLabel->text() : QString();
}

// The tip window is created by the first tip and reused afterwards. When the constructor was told
// not to allow tips, each call ends here without creating one.
void CQuotesPricesList::showTitleTip(const QString& text, int ms)
{
    if (!m_bTipsAllowed)
        return;
    if (!m_pTitleTip)
        m_pTitleTip = new QY::CMessageTip(m_pTitle, kTipSeconds, kTipMaxWidth, false);
    m_pTitleTip->showTip(m_pTitle, kTipAlignment, text, ms, QY::TipLevelWarning, kTipMaxWidth, true);
}

// Adds up the size from the resources and the parts now shown. For example, a title of 50, a
// ladder resource height of 200, operation type 1101 and a limit label make 50 + 200 + 30 + 24 =
// 304; a strip would add its kHeight.
QSize CQuotesPricesList::getMiniSize() const
{
    const int extra = isWideTradeType(m_eTradeType) ? kWideTradeTypeExtra : 0;
    const int standardWidth = std::min(resourceSize("wn_siz_code_quotes_width") + extra, kMaxWidth);
    const int stripHeight = m_bShowCancelOrder ? CCancelOrderWidget::kHeight : 0;
    int width = 0;
    int height = 0;
    if (m_bGraphVisible) {
        // The title counts even while hidden: the ladder keeps its place.
        const int titleHeight = m_pTitle->titleHeight();
        // A quote type outside these three leaves the width at 0 and adds neither title nor ladder
        // height.
        switch (m_pLadder->getQuoteGraphType()) {
        case QuoteTypeStandard:
            width = standardWidth;
            height = titleHeight + resourceSize("wn_siz_code_quotes_height");
            break;
        case QuoteTypeLevel2Horizontal:
            width = std::min(resourceSize("wn_siz_code_quotes_width_L2H") + extra, kMaxWidthL2H);
            height = titleHeight + resourceSize("wn_siz_code_quotes_height_L2H");
            break;
        case QuoteTypeLevel2Vertical:
            width = standardWidth;
            height = titleHeight + resourceSize("wn_siz_code_quotes_height_L2V");
            break;
        }
        if (m_eOperationType == kOpInquiry || m_eOperationType == kOpDeclaration)
            height += kTwoLimitRowsExtra;
        height += stripHeight;
    } else {
        width = standardWidth;
        // Here, unlike above, a hidden title takes no room.
        height = stripHeight + (m_bTitleVisible ? m_pTitle->titleHeight() : 0);
    }
    // Counted as soon as the label exists, even while its text is blank; getLayoutHeight makes up
    // for that.
    if (m_pLimitLabel)
        height += m_pLimitLabel->height();
    return QSize(width, height);
}

// With m_bHeightOnly the calculated width is ignored and the host decides it. updateWidgetLength
// comes last, when the title and the column have their new sizes.
void CQuotesPricesList::resizeLayout()
{
    m_pTitle->setFixedHeight(m_pTitle->titleHeight());
    const QSize size = getMiniSize();
    if (m_bHeightOnly)
        setFixedHeight(size.height());
    else
        setFixedSize(size);
    updateWidgetLength();
}

// Can be less than the column's own fixed height: a blank label of 24 turns 304 into 280.
// isHidden() is true only for a label hidden explicitly, so the result is the same before the
// window is first shown.
int CQuotesPricesList::getLayoutHeight() const
{
    const int height = getMiniSize().height();
    if (m_pLimitLabel && !m_pLimitLabel->isHidden() && m_pLimitLabel->text().trimmed().isEmpty())
        return height - m_pLimitLabel->height();
    return height;
}

// Takes off exactly what getMiniSize added for the label, so the result does not change when the
// label comes or goes.
int CQuotesPricesList::getQuotesHeight() const
{
    const int height = getMiniSize().height();
    return m_pLimitLabel ? height - m_pLimitLabel->height() : height;
}

} // namespace WN
