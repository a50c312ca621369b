/*
 * Runs the option T-board panel: a tool bar with underlying picker, account list and mode buttons,
 * a call/put table, and status lines for the selected contract. A change of underlying, whether
 * from the picker, setStockCode or setParam, goes through onUnCodeActivated, which reloads the
 * table, clears the selection and realigns accounts and widths. Hovering a cell selects its
 * contract and subscribes to its price, while a timer feeds underlying prices to the table.
 * Widgets exist only after initInferface and some only for certain trader types, so many methods
 * test their pointers before use. Price callbacks may arrive on another thread and are moved to
 * the panel's own.
 */
#include "marketviews/TBoardManagerWidget.h"

#include "foundation/GuiHop.h"
#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"
#include "marketviews/OptionUnCodeSelectWidget.h"
#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "basewidget/ComboBox.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/WidgetList.h"
#include "commonhelper/NumberFormat.h"
#include "compositewidget/AutoExpandToolBar.h"
#include "compositewidget/ParameterCell.h"
#include "compositewidget/PushButtonGroup.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "traderservice/TraderHelpers.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QMap>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cfloat>

namespace WN {

namespace {

constexpr int kInfoIntervalMs = 500;
constexpr int kShowRefreshDelayMs = 100;
constexpr int kToolBarHeight = 28;
constexpr int kToolBarGap = 10;
constexpr int kModeButtonWidth = 60;
constexpr int kModeButtonHeight = 22;
constexpr int kStatusTextWidth = 650;
constexpr int kStatusLineHeight = 20;
constexpr int kDefaultPrecision = 4;
constexpr int kStockOptionPriceScale = 1000;

// Serves as both label and item data of the first account entry, so this same text is what
// setAccount receives when that entry is chosen. It is decoded with fromUtf8, so the literal has
// to be compiled as UTF-8.
const char* const kAllAccounts = "全部账号";
const char* const kFixedFontKey = "fnt_default_normal_fix";

CExchangeClient* exchange()
{
    return utils::CManualSingletonT<CExchangeClient>::instance();
}

CQuoteClient* quotes()
{
    return utils::CManualSingletonT<CQuoteClient>::instance();
}

// Quick trading counts here because its picker can switch to a stock-option product at run time;
// the controls are then created up front and shown or hidden by updateUi.
bool hasCombinationModes(gqservice::EKvTraderType traderType)
{
    return traderType == gqservice::KvTraderStockOption || traderType == gqservice::KvTraderQuickTrade;
}

// The picker's product kinds for a trader type; 0 for none.
int pickerShowType(gqservice::EKvTraderType traderType)
{
    switch (traderType) {
    case gqservice::KvTraderStockOption:
        return ShowOptionUnCodeStock;
    case gqservice::KvTraderFutureOption:
    case gqservice::KvTraderFuture:
        return ShowOptionUnCodeFuture;
    case gqservice::KvTraderQuickTrade:
        return ShowOptionUnCodeAll;
    default:
        return 0;
    }
}

} // namespace

// Dereferences all three pointers without a test, so callers check exist() first. The method can
// be const because it changes the widgets pointed to, not the pointers.
void CTBoardManagerWidget::STCombControls::setVisible(bool bVisible) const
{
    pVolumeCell->setVisible(bVisible);
    pOrderButton->setVisible(bVisible);
    pLegRow->setVisible(bVisible);
}

CTBoardManagerWidget::CTBoardManagerWidget(EInferfaceType interfaceType, bool bPickMode, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("CTBoardManagerWidget"), false, parent)
    , m_eInterfaceType(interfaceType)
    , m_bPickMode(bPickMode)
    , m_pInfoTimer(new QTimer(this))
{
    // The timer runs before initInferface has built anything. Ticks in that span do nothing, since
    // setInstrumentInfo returns while the table or the picker is null.
    connect(m_pInfoTimer, &QTimer::timeout, this, &CTBoardManagerWidget::onTimerUpdateInstrumentInfo);
    m_pInfoTimer->start(kInfoIntervalMs);
}

CTBoardManagerWidget::~CTBoardManagerWidget()
{
    m_pInfoTimer->stop();
    // Returns once no callback of the request runs, so none reaches the
    // panel from here on.
    m_pPriceRequest.reset();
}

// Call it once: createUI builds unconditionally, so a second call would add a second set of
// widgets. The account is handed over again at the end because the list is filled in
// createToolBar, before the table exists to receive it.
void CTBoardManagerWidget::initInferface(gqservice::EKvTraderType traderType)
{
    m_eTraderType = traderType;
    createUI();
    if (m_pTable && m_pAccountCombo)
        handAccountToTable();
}

void CTBoardManagerWidget::createUI()
{
    auto* list = new QY::CWidgetList(Qt::Vertical, this);
    list->setSpacing(10);

    // Has to come first: the table below reads the checked mode from m_pModeGroup and its
    // contracts from the picker, and both are created here.
    createToolBar(list);

    m_pTitleRow = new QY::CWidgetList(Qt::Horizontal, list);
    m_pTitleRow->setMargin(0, 0, 0, 0);
    m_pTitleRow->setSpacing(0);
    m_pTitleRow->setFixedHeight(30);
    m_pCallTitle = new CTBoardCallTitleWidget(true, m_pTitleRow);
    m_pPutTitle = new CTBoardCallTitleWidget(false, m_pTitleRow);
    m_pTitleRow->addFixedWidget(m_pCallTitle, QY::AnchorFill, false);
    m_pTitleRow->addFixedWidget(m_pPutTitle, QY::AnchorFill, false);
    list->addFixedWidget(m_pTitleRow, QY::AnchorFill, false);

    m_pTable = new CTBoardManagerTable(m_bPickMode, this);
    m_pTable->setDisplayMode(m_pModeGroup->checkedID());
    // Trader types for which pickerShowType gives 0 have no picker and so no underlying to load.
    // The table is still created, so code that tests only m_pTable also runs for such panels.
    if (m_pOptionUnCode) {
        m_pTable->setTraderType(m_eTraderType);
        // In quick trading the product chosen in the picker decides the table's trader type, and
        // it is assigned before the contracts load. onUnCodeActivated repeats the same order on
        // later changes.
        if (m_eTraderType == gqservice::KvTraderQuickTrade)
            m_pTable->assignTraderType(m_pOptionUnCode->getCurTradeType());
        m_pTable->setExpiryUnderlyings(m_pOptionUnCode->getCurrDate2UnCode());
        m_pTable->loadUnderlying(m_pOptionUnCode->getProductID(), m_pOptionUnCode->getDate2Codes());
        list->addStretchWidget(m_pTable, 1, QY::AnchorFill, false);
    } else {
        // Not placed: it would lie over the tool bar.
        m_pTable->hide();
    }

    // This is the condition createToolBar uses for the volume cell and order button. Keep the two
    // equal: STCombControls::setVisible touches those controls and the leg row together.
    if (hasCombinationModes(m_eTraderType) && !m_bPickMode) {
        m_stComb.pLegRow = new QY::CWidgetList(Qt::Horizontal, list);
        m_stComb.pLegRow->setMargin(0, 0, 0, 0);
        m_stComb.pLegRow->setFixedHeight(kStatusLineHeight);
        // Iterates over the addresses of the members, so each new widget is stored in m_stComb and
        // not in a loop copy.
        for (QY::CSimpleTextWidget** leg : {&m_stComb.pFirstLeg, &m_stComb.pStrategy, &m_stComb.pSecondLeg}) {
            *leg = new QY::CSimpleTextWidget(QString(), m_stComb.pLegRow);
            (*leg)->setFlag(Qt::AlignCenter);
            (*leg)->setFixedHeight(kStatusLineHeight);
            m_stComb.pLegRow->addFixedWidget(*leg, QY::AnchorCenter, false);
        }
        m_stComb.pLegRow->hide();
        list->addFixedWidget(m_stComb.pLegRow, QY::AnchorFill, false);
    }

    createStatusArea(list);
    applyFixedFonts();
    setInnerStretchWidget(list, 0, 0, 0, 0);
    resizeLayout();
}

void CTBoardManagerWidget::createToolBar(QY::CWidgetList* list)
{
    auto* toolBar =
        new QY::CAutoExpandToolBar(QStringLiteral("wn_img_op_hedge_type_bg"), 2, 8, 2, 8, -1, -1, list);
    toolBar->setFixedHeight(kToolBarHeight);

    if (const int showType = pickerShowType(m_eTraderType)) {
        // Its constructor already announces its underlying (1418), which
        // reaches handleEvent before the panel has its other members.
        m_pOptionUnCode = new COptionUnCodeSelectWidget(EShowOptionUnCodeType(showType), toolBar);
        m_pOptionUnCode->setDateComboShow(false);
        m_pOptionUnCode->setTextShow(false);
        m_pOptionUnCode->setFixedHeight(kToolBarHeight - 6);
        toolBar->addFixedWidget(m_pOptionUnCode, QY::AnchorCenter, false);
        toolBar->addFixedSpace(kToolBarGap);
    }

    // Created before the mode group and the table; filling it at this point only sets up the list,
    // because handAccountToTable does nothing while m_pTable is null.
    m_pAccountCombo = new QY::CComboBox(AccountComboId, toolBar);
    m_pAccountCombo->setFixedSize(160, 24);
    m_pAccountCombo->setFixFont();
    toolBar->addFixedWidget(m_pAccountCombo, QY::AnchorCenter, false);
    fillAccountComboboxData(false);
    toolBar->addFixedSpace(kToolBarGap);

    m_pModeGroup = new QY::CPushButtonGroup(Qt::Horizontal, toolBar);
    m_pModeGroup->setSpacing(0);
    m_pModeGroup->setBackgroundColorKey(QStringLiteral("clr_order_operation_background"));
    // Pick mode never offers the combination modes, whatever the trader type; in exchange it is
    // the one that gets the contract-name mode.
    const bool bCombination = hasCombinationModes(m_eTraderType) && !m_bPickMode;
    const struct {
        int id;
        const char* text;
        bool bCreate;
    } modes[] = {
        {CTBoardManagerTable::ModeContractName, "合约名称", m_bPickMode},
        {CTBoardManagerTable::ModeNetPositions, "净持仓", true},
        {CTBoardManagerTable::ModeTwoSidedPositions, "双边持仓", true},
        {CTBoardManagerTable::ModeTwoSidedDeals, "双边成交", true},
        {CTBoardManagerTable::ModeBuildCombination, "构建组合", bCombination},
        {CTBoardManagerTable::ModeUnbindCombination, "解除组合", bCombination},
    };
    for (const auto& mode : modes) {
        if (!mode.bCreate)
            continue;
        auto* button = new QY::CPushButton(QStringLiteral("wn_img_btn_order_mode"), mode.id, 1, 95, 1, 21, m_pModeGroup);
        button->setText(QString::fromUtf8(mode.text));
        button->setFixedSize(kModeButtonWidth, kModeButtonHeight);
        button->setTextColorKey(QStringLiteral("clr_param_table_order_mode_inactive"),
                                QStringLiteral("clr_param_table_order_mode_inactive"),
                                QStringLiteral("clr_param_table_order_mode_active"),
                                QStringLiteral("clr_param_table_order_mode_inactive"));
        m_pModeGroup->addButton(button);
    }
    // Sized from the buttons actually added, since the loop skips some. Pick mode adds four,
    // giving 4 * 60 + 10 = 250; a panel with combination modes adds five, giving 310.
    m_pModeGroup->setFixedSize(m_pModeGroup->count() * kModeButtonWidth + 10, 24);
    // Pick mode starts on contract names, which is the button only it has; other panels start on
    // net positions.
    m_pModeGroup->setCheckedByID(m_bPickMode ? CTBoardManagerTable::ModeContractName
                                             : CTBoardManagerTable::ModeNetPositions);
    toolBar->addFixedWidget(m_pModeGroup, QY::AnchorCenter, false);

    if (bCombination) {
        // Quick trading shows them, and the modes 15 and 16, only for a
        // stock-option product (updateUi).
        if (m_eTraderType == gqservice::KvTraderQuickTrade) {
            m_pModeGroup->setVisibleByID(CTBoardManagerTable::ModeBuildCombination, false);
            m_pModeGroup->setVisibleByID(CTBoardManagerTable::ModeUnbindCombination, false);
        }
        toolBar->addFixedSpace(kToolBarGap);
        m_stComb.pVolumeCell = new QY::CParameterCell(VolumeCellId, QString(), QStringLiteral("张"), toolBar);
        m_stComb.pVolumeCell->setIntValidator(QString(), 0, 1000000, 1, false);
        m_stComb.pVolumeCell->setInt(0);
        m_stComb.pVolumeCell->setFixedSize(80, 24);
        // Starts hidden, like the order button and the leg row, because the mode checked at the
        // start is not a combination mode.
        m_stComb.pVolumeCell->hide();
        toolBar->addFixedWidget(m_stComb.pVolumeCell, QY::AnchorCenter, false);
        m_stComb.pOrderButton =
            new QY::CSmallNormalButton(OrderButtonId, false, QY::NormalButtonPrimary, toolBar);
        m_stComb.pOrderButton->setFixedSize(kModeButtonWidth, kModeButtonHeight);
        m_stComb.pOrderButton->setText(QStringLiteral("构建组合"));
        m_stComb.pOrderButton->hide();
        toolBar->addFixedWidget(m_stComb.pOrderButton, QY::AnchorCenter, false);
    }
    list->addFixedWidget(toolBar, QY::AnchorFill, false);
}

void CTBoardManagerWidget::createStatusArea(QY::CWidgetList* list)
{
    auto* status = new QY::CWidgetList(Qt::Vertical, list);
    status->setMargin(0, 0, 40, 0);
    status->setSpacing(0);
    // Two rows of 20 make 40: the selected contract with the zoom buttons above, its last price
    // below.
    status->setFixedHeight(2 * kStatusLineHeight);

    auto* selectedRow = new QY::CWidgetList(Qt::Horizontal, status);
    selectedRow->setMargin(0, 0, 40, 0);
    selectedRow->setFixedHeight(kStatusLineHeight);
    m_pSelectedText = new QY::CSimpleTextWidget(QString(), selectedRow);
    m_pSelectedText->setFlag(Qt::AlignLeft | Qt::AlignVCenter);
    m_pSelectedText->setFixedSize(kStatusTextWidth, kStatusLineHeight);
    selectedRow->addFixedWidget(m_pSelectedText, QY::AnchorCenter, false);
    selectedRow->addStretchSpace();
    selectedRow->addFixedWidget(new QY::CPushButton(QStringLiteral("img_status_bar_zoom_out"), ZoomOutButtonId, selectedRow),
                                QY::AnchorCenter, false);
    selectedRow->addFixedSpace(kToolBarGap);
    selectedRow->addFixedWidget(new QY::CPushButton(QStringLiteral("img_status_bar_zoom_in"), ZoomInButtonId, selectedRow),
                                QY::AnchorCenter, false);
    status->addFixedWidget(selectedRow, QY::AnchorFill, false);

    m_pPriceText = new QY::CSimpleTextWidget(QString(), status);
    m_pPriceText->setFlag(Qt::AlignLeft | Qt::AlignVCenter);
    m_pPriceText->setFixedSize(kStatusTextWidth, kStatusLineHeight);
    status->addFixedWidget(m_pPriceText, QY::AnchorStart, false);

    list->addFixedWidget(status, QY::AnchorFill, false);
}

// Runs at creation and again on every theme or scale change, because setFont is given a font
// looked up at that moment and would otherwise keep the old one. Panels without combination
// controls have no volume cell and leave early.
void CTBoardManagerWidget::applyFixedFonts()
{
    QY::CParameterCell* cell = m_stComb.pVolumeCell;
    if (!cell)
        return;
    const QString key = QString::fromLatin1(kFixedFontKey);
    cell->setFont(QY::CUiResource::instance()->font(key));
    cell->nameWidget()->setFontKey(key);
    cell->lineEdit()->setLabelFontKey(key);
    cell->lineEdit()->setFont(QY::CUiResource::instance()->font(key));
}

void CTBoardManagerWidget::themeChanged()
{
    applyFixedFonts();
    QY::CBaseWidget::themeChanged();
}

void CTBoardManagerWidget::scaleChanged()
{
    applyFixedFonts();
    QY::CBaseWidget::scaleChanged();
}

// Resolves quick trading to the type of the product now in the picker, so accounts and price scale
// follow the product. Until the picker exists, the quick-trading type itself is returned.
gqservice::EKvTraderType CTBoardManagerWidget::effectiveTraderType() const
{
    if (m_eTraderType == gqservice::KvTraderQuickTrade && m_pOptionUnCode)
        return m_pOptionUnCode->getCurTradeType();
    return m_eTraderType;
}

void CTBoardManagerWidget::handAccountToTable()
{
    if (m_pTable && m_pAccountCombo)
        m_pTable->setAccount(qsToS(m_pAccountCombo->currentData().toString()));
}

void CTBoardManagerWidget::refreshAccounts()
{
    handAccountToTable();
}

// Rebuilds the list for the effective trader type while trying to keep the current choice. With
// bSingleOnly, as the combination modes use it, the all-accounts entry and the groups are left out
// and only individual accounts remain.
void CTBoardManagerWidget::fillAccountComboboxData(bool bSingleOnly)
{
    const gqservice::EKvTraderType traderType = effectiveTraderType();
    if (!m_pAccountCombo)
        return;
    clearSelect();

    // Has to be read before clear() empties the list. The item data is compared, not the label:
    // the all-accounts entry and groups carry their name there, single accounts their key.
    const QString previous = m_pAccountCombo->currentData().toString();
    m_pAccountCombo->clear();
    CUserConfig* config = getUserConfig();
    if (!bSingleOnly) {
        const QString all = QString::fromUtf8(kAllAccounts);
        m_pAccountCombo->addItem(all, all);
        const auto brokerType = static_cast<gqservice::EKVBrokerType>(getBrokerTypeByTraderType(traderType));
        for (const auto& group : config->getAccountGroups(brokerType))
            if (group && !group->getName().isEmpty())
                m_pAccountCombo->addItem(group->getName(), group->getName());
    }
    for (const auto& account : config->getAccountDatas())
        if (account && CTBoardManagerTable::accountFitsTraderType(account->getBrokerType(), traderType))
            m_pAccountCombo->addItem(account->getName(), QString::fromStdString(account->getKey()));

    int last = -1;
    for (int i = 0; i < m_pAccountCombo->count(); ++i)
        if (m_pAccountCombo->itemData(i).toString() == previous)
            last = i;
    // A choice that is no longer listed falls back to the first entry. For example, with all
    // accounts chosen, entering a combination mode drops that entry, last stays -1 and index 0
    // selects the first fitting account.
    m_pAccountCombo->setCurrentIndex(last >= 0 ? last : 0);
    // The choice may have changed through the fallback, so the table is told again.
    handAccountToTable();
}

// Empties the leg row only; the status lines belong to clearSelectedContract. The legs are null in
// panels without combination controls, and also when createToolBar first fills the account list.
void CTBoardManagerWidget::clearSelect()
{
    for (QY::CSimpleTextWidget* leg : {m_stComb.pFirstLeg, m_stComb.pStrategy, m_stComb.pSecondLeg})
        if (leg)
            leg->setText(QString(), kStatusTextWidth);
}

void CTBoardManagerWidget::handleButtonClicked(int id)
{
    switch (id) {
    case CTBoardManagerTable::ModeContractName:
    case CTBoardManagerTable::ModeTwoSidedPositions:
    case CTBoardManagerTable::ModeNetPositions:
    case CTBoardManagerTable::ModeTwoSidedDeals:
    case CTBoardManagerTable::ModeBuildCombination:
    case CTBoardManagerTable::ModeUnbindCombination: {
        if (m_pTable)
            m_pTable->setDisplayMode(id);
        // Without combination controls a mode change concerns the table alone, and the account
        // list stays as it is.
        if (!m_stComb.exist())
            return;
        const bool bCombination =
            id == CTBoardManagerTable::ModeBuildCombination || id == CTBoardManagerTable::ModeUnbindCombination;
        m_stComb.setVisible(bCombination);
        if (bCombination)
            m_stComb.pOrderButton->setText(id == CTBoardManagerTable::ModeBuildCombination
                                               ? QStringLiteral("构建组合")
                                               : QStringLiteral("解除组合"));
        else
            clearSelect();
        // Refilled on each mode click because combination modes take single accounts only, while
        // the other modes offer groups and all accounts as well.
        fillAccountComboboxData(bCombination);
        return;
    }
    case ZoomInButtonId:
    case ZoomOutButtonId:
        if (m_pTable) {
            m_pTable->setFontSize(m_pTable->fontSize() + (id == ZoomInButtonId ? 1 : -1));
            // The title and leg widths derive from the table's content width, so they are measured
            // anew after the font changes.
            resizeLayout();
        }
        return;
    default:
        // 18, the order request, belongs to the combination orders.
        return;
    }
}

// Keeps the call and put titles as wide as the table's halves, but never wider than half the
// panel. With a panel width of 1200 and a half content width of 450, half is min(600, 450) = 450,
// so each title gets 450 and each of the three leg texts 2 * 450 / 3 = 300, which spans the same
// 900.
void CTBoardManagerWidget::resizeLayout()
{
    int half = width() / 2;
    if (m_pTable)
        half = qMin(half, m_pTable->halfContentWidth());
    if (m_pTitleRow && m_pCallTitle && m_pPutTitle) {
        m_pCallTitle->setFixedWidth(half);
        m_pPutTitle->setFixedWidth(half);
        m_pTitleRow->updateWidgetLength();
    }
    if (m_stComb.pLegRow) {
        for (QY::CSimpleTextWidget* leg : {m_stComb.pFirstLeg, m_stComb.pStrategy, m_stComb.pSecondLeg})
            leg->setFixedWidth(2 * half / 3);
        m_stComb.pLegRow->updateWidgetLength();
    }
}

void CTBoardManagerWidget::clearSelectedContract()
{
    if (m_pSelectedText)
        m_pSelectedText->setText(QString(), kStatusTextWidth);
    if (m_pPriceText)
        m_pPriceText->setText(QString(), kStatusTextWidth);
    m_strSelectedCode.clear();
    // Dropping the request ends the subscription for the contract that is no longer selected.
    m_pPriceRequest.reset();
}

// Common path for every change of underlying or expiry. It also runs while the picker is still
// being constructed, when the pointers it needs are null; the tests here and in the methods it
// calls make that run harmless, so keep them.
void CTBoardManagerWidget::onUnCodeActivated()
{
    if (m_pOptionUnCode && m_pTable) {
        if (m_eTraderType == gqservice::KvTraderQuickTrade)
            m_pTable->assignTraderType(m_pOptionUnCode->getCurTradeType());
        m_pTable->setExpiryUnderlyings(m_pOptionUnCode->getCurrDate2UnCode());
        m_pTable->loadUnderlying(m_pOptionUnCode->getProductID(), m_pOptionUnCode->getDate2Codes());
        // Supplies underlying prices at once, so that the newly loaded table does not wait up to
        // 500 ms for the next timer tick.
        setInstrumentInfo();
        clearSelectedContract();
    }
    updateUi();
    resizeLayout();
    if (m_pTable)
        m_pTable->scrollToCentre();
    handAccountToTable();
    clearSelect();
}

// Only quick trading needs this, as its product type can change after creation; for other trader
// types the available modes are settled in createToolBar.
void CTBoardManagerWidget::updateUi()
{
    if (m_eTraderType != gqservice::KvTraderQuickTrade || !m_pOptionUnCode)
        return;
    const bool bShow = m_pOptionUnCode->getCurTradeType() == gqservice::KvTraderStockOption && !m_bPickMode;
    if (m_pModeGroup) {
        m_pModeGroup->setVisibleByID(CTBoardManagerTable::ModeBuildCombination, bShow);
        m_pModeGroup->setVisibleByID(CTBoardManagerTable::ModeUnbindCombination, bShow);
    }
    if (m_stComb.exist())
        m_stComb.setVisible(bShow);
    // The product type may have changed, and with it the broker type and the accounts that fit.
    fillAccountComboboxData(false);
}

void CTBoardManagerWidget::setInstrumentInfo()
{
    const gqservice::EKvTraderType traderType = effectiveTraderType();
    if (!m_pTable || !m_pOptionUnCode)
        return;
    const double scale = traderType == gqservice::KvTraderStockOption ? kStockOptionPriceScale : 1;
    QMap<QString, double> prices;
    const QMap<QString, QString> underlyings = m_pOptionUnCode->getCurrDate2UnCode();
    // A range loop over a QMap yields its values, here the underlying codes. Expiries that share
    // an underlying write the same key again, so prices holds one entry per code.
    for (const QString& code : underlyings) {
        if (!exchange()->getInstrument(code))
            continue;
        const boost::shared_ptr<CPriceData> snapshot = quotes()->getStockPrice(code, false);
        if (!snapshot)
            continue;
        // DBL_MAX stands for a missing last price and is sent as 0. It is tested before scaling,
        // since multiplying it by 1000 would overflow to infinity.
        prices.insert(code, snapshot->lastPrice == DBL_MAX ? 0.0 : snapshot->lastPrice * scale);
    }
    m_pTable->updateInstrumentInfo(prices);
}

// Requires the table and the selected-contract text to exist; both callers test them. The code is
// stored before resetSelectedPrice, which looks up and subscribes by it.
void CTBoardManagerWidget::selectCell(int row, int column)
{
    const CTBoardManagerTable::CellKey key(row, column);
    m_pSelectedText->setText(m_pTable->selectedCodeText(key), kStatusTextWidth);
    m_strSelectedCode = m_pTable->codeAt(key);
    resetSelectedPrice();
}

void CTBoardManagerWidget::resetSelectedPrice()
{
    if (!m_pPriceText)
        return;
    // Settled before the first price is shown, because applySelectedPrice formats with it. A
    // contract the exchange does not know keeps the default of 4 decimals.
    m_nPricePrecision = kDefaultPrecision;
    if (const auto instrument = exchange()->getInstrument(m_strSelectedCode))
        m_nPricePrecision = QY::priceTick2Precision(instrument->priceTick);
    // Shows the price already at hand without waiting for the first callback of the new request.
    onSelectedPriceData(quotes()->getStockPrice(m_strSelectedCode, false));
    // The previous request ends as it is dropped.
    m_pPriceRequest = CQuoteRequest::makeRequest(
        m_strSelectedCode, [this](const boost::shared_ptr<CPriceData>& snapshot) { onSelectedPriceData(snapshot); },
        false, SubscribeSnapshot);
}

// Entry point for the quote callback and for the direct call in resetSelectedPrice. On the panel's
// own thread the price is applied immediately; otherwise the lambda takes a copy of the shared
// pointer, which keeps the snapshot alive until it runs.
void CTBoardManagerWidget::onSelectedPriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    if (QThread::currentThread() == thread()) {
        applySelectedPrice(snapshot);
        return;
    }
    // The destructor ends the request before the panel goes, so the panel
    // lives through this call; the hop dies with it.
    postToContext(this, [this, snapshot] { applySelectedPrice(snapshot); });
}

void CTBoardManagerWidget::applySelectedPrice(const boost::shared_ptr<CPriceData>& snapshot)
{
    if (!snapshot || snapshot->lastPrice == DBL_MAX || !m_pPriceText)
        return;
    // A snapshot posted from another thread can arrive after the selection has moved on. Comparing
    // its key with the current code keeps the old contract's price from appearing under the new
    // one.
    if (QString::fromStdString(utils::kvStockKey(snapshot->market, snapshot->stockCode)) != m_strSelectedCode)
        return;
    m_pPriceText->setText(QStringLiteral("最新价：%1")
                              .arg(QY::formatDoubleNumber(snapshot->lastPrice, m_nPricePrecision, 0, false,
                                                          QStringLiteral("非法值"))),
                          kStatusTextWidth);
}

// Accepts an option or an underlying. An option is traced to its underlying, which the picker is
// switched to; other codes are taken as the underlying themselves. If the instrument or its
// underlying is unknown, nothing changes.
void CTBoardManagerWidget::setStockCode(const QString& code)
{
    const auto instrument = exchange()->getInstrument(code);
    if (!instrument)
        return;
    if (m_pOptionUnCode) {
        QString underlying = code;
        if (gqservice::isFutureOptionCode(instrument->market, instrument->stockCode) ||
            ::isStockOptionMarket(instrument->market)) {
            underlying = QString::fromStdString(
                utils::kvStockKey(instrument->underlyingMarket, instrument->underlyingCode));
            if (!exchange()->getInstrument(underlying))
                return;
        }
        // Compared before the picker is set, since afterwards both codes would agree. An unchanged
        // underlying skips the reload and the announcement and goes straight to selecting the
        // cell.
        const bool bChanged = underlying != m_pOptionUnCode->getCurrUnCode();
        m_pOptionUnCode->setCurrUnCode(underlying);
        if (bChanged) {
            // A receiver of the event may destroy the panel. The QPointer then turns null, and the
            // members below must not be touched.
            const QPointer<CTBoardManagerWidget> alive(this);
            onUnCodeActivated();
            deliverEvent(EventUnderlyingChanged, 0, 0, QString(), nullptr);
            if (!alive)
                return;
        }
    }
    if (m_pTable && m_pSelectedText) {
        const CTBoardManagerTable::CellKey key = m_pTable->rowOfCode(code);
        selectCell(key.first, key.second);
    }
}

// Saves the state as underlying, font size and mode joined by a bar; setParam reads the fields
// back by position, so the order must match there.
QString CTBoardManagerWidget::param() const
{
    return QStringList{m_pOptionUnCode ? m_pOptionUnCode->getCurrUnCode() : QString(),
                       QString::number(m_pTable ? m_pTable->fontSize() : 10),
                       QString::number(m_pModeGroup ? m_pModeGroup->checkedID() : 0)}
        .join(QLatin1Char('|'));
}

void CTBoardManagerWidget::setParam(const QString& text)
{
    // Empty parts are kept so that positions hold: with an empty underlying, "|12|" still has the
    // font size at index 1.
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (!parts.isEmpty() && m_pOptionUnCode) {
        m_pOptionUnCode->setCurrUnCode(parts.at(0));
        onUnCodeActivated();
    }
    if (parts.size() >= 2 && m_pTable) {
        m_pTable->setFontSize(parts.at(1).toInt());
        resizeLayout();
    }
    if (parts.size() >= 3 && m_pModeGroup) {
        const int mode = parts.at(2).toInt();
        m_pModeGroup->setCheckedByID(mode);
        // Applied last, because onUnCodeActivated above sets the combination controls by product
        // through updateUi, and this call then sets them, and the account list, by the restored
        // mode.
        handleButtonClicked(mode);
    }
}

void CTBoardManagerWidget::updateContent()
{
    if (!m_pTable)
        return;
    m_pTable->refreshItems();
    m_pTable->updateUi();
}

void CTBoardManagerWidget::slotExportRTD(bool /*bExport*/)
{
}

void CTBoardManagerWidget::onTimerUpdateInstrumentInfo()
{
    setInstrumentInfo();
}

void CTBoardManagerWidget::slotUpdateContent()
{
    updateContent();
}

void CTBoardManagerWidget::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first; resizeLayout then works from the new width().
    QY::CBaseWidget::resizeEvent(event);
    resizeLayout();
}

void CTBoardManagerWidget::showEvent(QShowEvent* event)
{
    QY::CBaseWidget::showEvent(event);
    // Having the panel as context object cancels the delayed refresh if the panel is destroyed
    // within the 100 ms.
    QTimer::singleShot(kShowRefreshDelayMs, this, &CTBoardManagerWidget::slotUpdateContent);
}

bool CTBoardManagerWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventButtonClicked:
        handleButtonClicked(a);
        return true;
    case EventRowHovered: {
        // The grid raises its own row hover beside the cell's, without a
        // column: only a cell's names a contract.
        bool bColumn = false;
        const int column = text.toInt(&bColumn);
        // The event carries the row in b and the column as text: b = 3 with text "7" selects cell
        // (3, 7).
        if (bColumn && m_pTable && m_pSelectedText)
            selectCell(b, column);
        return true;
    }
    case EventCellPressed:
    case EventCellDoubleClicked:
        return true;
    case EventComboEvent73:
        handAccountToTable();
        clearSelect();
        return true;
    case EventOptionExpiryChosen:
    case EventUnderlyingChanged: {
        // The panel reloads itself before passing the change on, so receivers find it up to date.
        // An expiry choice is passed on as an underlying change too. If the panel is destroyed
        // during the reload, the guard is null and nothing is delivered.
        const QPointer<CTBoardManagerWidget> alive(this);
        onUnCodeActivated();
        if (alive)
            deliverEvent(EventUnderlyingChanged, 0, 0, QString(), nullptr);
        return true;
    }
    default:
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    }
}

} // namespace WN
