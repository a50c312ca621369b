/*
 * Builds a read-only view of the execution settings of up to eight legs, one tab for each, under a
 * row of shared choices. The view's createUi makes all panels at once, and each panel lays out its
 * own rows from the trader type and the enabled features. Later fillOrderParam hands leg i to
 * panel i, where applyOrderType sets which rows show and the rest of loadCodeOrderParam writes
 * values into them. The small helpers at the top give every row the same height, caption width and
 * disabled state. Both handleEvent overrides discard what the controls send, so nothing here
 * changes an order.
 */
#include "orderentry/CondHedgeParamAlgoWidget.h"

#include "CondHedgeParamAlgoSingleWidget.h"
#include "ReadOnlyParams.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ComboBox.h"
#include "basewidget/LineEdit.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "compositewidget/ComboParameterCell.h"
#include "compositewidget/ParameterCell.h"
#include "compositewidget/RadioButtonGroup.h"
#include "compositewidget/StandardTabControl.h"
#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "traderservice/AlgoPlus2Param.h"
#include "traderservice/CondHedgeHelper.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/LogCenter.h"
#include "utils/Singleton.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace WN {

using read_only::disabled;

namespace {

// The tab pages share this width evenly: 440 / 8 = 55 pixels each. Integer division would leave a
// strip uncovered if the width stopped being a multiple of the panel count.
constexpr int kViewWidth = 440;
constexpr int kPanelCount = 8;
constexpr int kRowHeight = 24;
constexpr int kCaptionWidth = 80;
constexpr int kOverPriceNameWidth = 79;
constexpr int kCaptionFlag = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kSameParamSpacing = 10;
constexpr int kSameParamMargin = 0;
constexpr double kMaxInterval = 86400.0;

// Ids of the view and of a panel.
enum EControlId {
    // All eight panels use the same ids, so an id tells which control sent an event but not which
    // leg it belongs to.
    IdQuoteModeEdit = 5,
    IdOverPriceCell = 6,
    IdBaseVolumeRatioCell = 7,
    IdSetButton = 8,
    IdMaxVolumeCheckBox = 9,
    IdOrderIntervalCell = 10,
    IdCancelIntervalCell = 11,
    IdMaxVolumeCell = 12,
    IdUnfilledCombo = 13,
    IdMaxOrderCountCell = 14,
    IdAvgPeriodCell = 15,
    IdLimitSpreadCell = 16,
    IdExecStrategyCombo = 17,
};

// The same-parameter choices.
enum ESameParam {
    // getSameParamType returns these numbers to callers, so they are more than positions in the
    // radio group.
    SameParamNone = 0,
    SameParamAll = 1,
    SameParamPassive = 2,
};

using gqservice::OverPricePriceRatio;
using gqservice::OverPriceSpreadRatio;
using gqservice::OverPriceTicks;
using gqservice::OverPriceUnits;
// Bases of a ratio over-price.
enum EOverPriceBase {
    // Combo data of the over-price cell only. loadCodeOrderParam translates the order's own ratio
    // kinds into these two.
    OverPriceBasePrice = 1,
    OverPriceBaseSpread = 2,
};

// These texts are labels and keys at once: validators, decimals and setUnit find a unit by its
// string, so each use must take the same constant.
const QString kUnitRatio = QStringLiteral("%");
const QString kUnitPoint = QStringLiteral("点");
const QString kUnitSpread = QStringLiteral("价差");
const QString kUnitSecond = QStringLiteral("秒");

// The range of a unit of a cell.
struct STUnitRange {
    // Filled by position in the calls below: whole or decimal, smallest, largest, step. Reordering
    // the fields would silently change the ranges.
    bool bWhole;
    double dMin;
    double dMax;
    double dStep;
};

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast
// because converting a double outside the int range is undefined.
int roundHalfUp(double value)
{
    return int(std::clamp(std::floor(value + 0.5), double(INT_MIN), double(INT_MAX)));
}

// A whole-number unit steps by its step (2147483647 for none), a decimal
// one by its step (an infinite one for a step too small to count).
void setUnitValidator(QY::CParameterCell* cell, const QString& unit, const STUnitRange& range)
{
    // Bounds and step are kept as doubles and rounded here. {true, 0, 1000000, 1} becomes an
    // integer range from 0 to 1000000 with step 1.
    if (range.bWhole) {
        const int step = range.dStep == 0 ? INT_MAX : roundHalfUp(range.dStep);
        cell->setIntValidator(unit, roundHalfUp(range.dMin), roundHalfUp(range.dMax), step, false);
        return;
    }
    // The limit lies below the finest step used here: 0.0001 for option prices passes unchanged,
    // while 0 or 0.00001 becomes infinite.
    const double step = std::fabs(range.dStep) <= 1e-5 ? std::numeric_limits<double>::infinity() : range.dStep;
    cell->setDoubleValidator(unit, range.dMin, range.dMax, step, false);
}

// A row of a caption and what follows it.
QY::CWidgetList* captionRow(const QString& text, QWidget* parent)
{
    // The caption has a fixed width, so the controls after it line up from row to row. The row is
    // a child of its parent widget, which deletes it.
    auto* row = new QY::CWidgetList(Qt::Horizontal, parent);
    row->setMargin(2, 0, 2, 0);
    row->setSpacing(0);
    row->setFixedHeight(kRowHeight);
    QY::CSimpleTextWidget* label = read_only::caption(text, kCaptionFlag, row);
    label->setFixedSize(kCaptionWidth, kRowHeight);
    row->addFixedWidget(label, QY::AnchorCenter, false);
    return row;
}

// A caption row with a combo of these items.
QY::CWidgetList* comboRow(const QString& text, int comboId, const std::vector<std::pair<QString, int>>& items,
                          QY::CComboBox*& combo, QWidget* parent)
{
    QY::CWidgetList* row = captionRow(text, parent);
    // Handed back through the reference, because the caller needs the combo for loading values as
    // well as the row for showing and hiding.
    combo = disabled(new QY::CComboBox(comboId, row));
    combo->setFixedHeight(kRowHeight);
    for (const auto& [itemText, data] : items)
        combo->addItem(itemText, data);
    row->addStretchWidget(combo, 3, QY::AnchorCenter, false);
    return row;
}

// The cell draws its own name, so the name gets the width and alignment of captionRow's label;
// otherwise its edit would not line up with the other rows.
QY::CParameterCell* cell(int id, const QString& name, const QString& unit, QWidget* parent)
{
    auto* result = disabled(new QY::CParameterCell(id, name, unit, parent));
    result->setNameWidth(kCaptionWidth);
    // The name as the captions of the rows.
    result->nameWidget()->setFlag(kCaptionFlag);
    result->setFixedHeight(kRowHeight);
    return result;
}

} // namespace

// --- panel -----------------------------------------------------------------

CCondHedgeParamAlgoSingleWidget::CCondHedgeParamAlgoSingleWidget(gqservice::EKvTraderType traderType, QWidget* parent)
    : QY::CBaseWidget(QString(), false, parent)
{
    createUi(traderType);
}

// Ignores its arguments and reports true. The controls only display a leg, so there is no change
// to act on.
bool CCondHedgeParamAlgoSingleWidget::handleEvent(int, int, int, QString, void*)
{
    return true;
}

// Adds the rows in the order in which they appear. Optional rows are decided here once and for
// all: a feature enabled later does not reach a panel that already exists, and the rest of the
// class recognises an absent row by its null pointer.
void CCondHedgeParamAlgoSingleWidget::createUi(gqservice::EKvTraderType traderType)
{
    QY::CWidgetList* column = read_only::rowColumn(this, kViewWidth, 3);
    const bool bPlus2 = hasKvAlgoPlus2();
    const bool bShortSell = utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(
        luawrapper::LuaModuleAuthCatalogAuth, "mdl_auth_multihedge_slo_single");

    // 1: splitting mode.
    m_pOrderTypeRadio = disabled(new QY::CRadioButtonGroup(0, 0, Qt::Horizontal, column));
    m_pOrderTypeRadio->setFixedWidth(kViewWidth);
    std::vector<std::pair<QString, int>> choices{{QStringLiteral("拆单"), ChoiceSplit}};
    if (bPlus2)
        choices.push_back({QStringLiteral("拆单2"), ChoiceSplitPlus2});
    if (bShortSell)
        choices.push_back({QStringLiteral("融卖"), ChoiceShortSell});
    choices.push_back({QStringLiteral("普通"), ChoiceOrdinary});
    // The stretch goes between buttons and not after the last one, so two to four choices spread
    // over the full width. Splitting is the one checked at first.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        m_pOrderTypeRadio->addButton(choices[i].first, choices[i].second, choices[i].second == ChoiceSplit);
        if (i + 1 < choices.size())
            m_pOrderTypeRadio->addStretchSpace();
    }
    column->addFixedWidget(m_pOrderTypeRadio, QY::AnchorFill, false);

    // 2: quoting mode.
    m_pQuoteModeList = captionRow(QStringLiteral("报价方式"), column);
    m_pQuoteModeEdit = disabled(new QY::CLineEdit(IdQuoteModeEdit, m_pQuoteModeList));
    m_pQuoteModeEdit->setFixedHeight(kRowHeight);
    m_pQuoteModeList->addStretchWidget(m_pQuoteModeEdit, 1, QY::AnchorCenter, false);
    column->addFixedWidget(m_pQuoteModeList, QY::AnchorFill, false);

    // 3: over-price.
    const bool bOption = traderType == gqservice::KvTraderStockOption;
    QY::CComboParameterData overPrice;
    overPrice.strName = QStringLiteral("单笔超价");
    overPrice.lstUnits = QStringList{kUnitRatio, kUnitPoint, kUnitSpread};
    overPrice.lstComboItems = {{QStringLiteral("基准价"), OverPriceBasePrice}, {QStringLiteral("盘口差"), OverPriceBaseSpread}};
    // Decimals have to agree with the steps set below: options use 4 decimals and a step of
    // 0.0001, other types 2 decimals and 0.01. The spread unit counts whole steps and gets an
    // integer validator instead.
    overPrice.mapDecimals = {{kUnitRatio, 2}, {kUnitPoint, bOption ? 4 : 2}};
    overPrice.iComboPosition = QY::CComboParameterData::ComboAfterEdit;
    m_pOverPriceCell = disabled(new QY::CComboParameterCell(IdOverPriceCell, overPrice, column));
    m_pOverPriceCell->setNameWidth(kOverPriceNameWidth);
    m_pOverPriceCell->nameWidget()->setFlag(kCaptionFlag);
    m_pOverPriceCell->setFixedHeight(kRowHeight);
    QY::CLineEdit* overPriceEdit = m_pOverPriceCell->lineEdit();
    overPriceEdit->setBreakEventFlags(overPriceEdit->breakEventFlags() | QY::CLineEdit::BreakEventSpin);
    setUnitValidator(m_pOverPriceCell, kUnitRatio, {false, -100.0, 100.0, 0.01});
    setUnitValidator(m_pOverPriceCell, kUnitPoint, {false, -1000000.0, 1000000.0, bOption ? 0.0001 : 0.01});
    setUnitValidator(m_pOverPriceCell, kUnitSpread, {true, -1000000, 1000000, 1});
    m_pOverPriceCell->setSpacing(0);
    m_pOverPriceCell->setUnit(kUnitSpread);
    m_pOverPriceCell->setValue(1);
    column->addFixedWidget(m_pOverPriceCell, QY::AnchorFill, false);

    // 4: base volume, stock only.
    if (traderType == gqservice::KvTraderStock) {
        // For other trader types both base volume pointers stay null, and applyOrderType has to
        // test them before use.
        m_pBaseVolumeList = captionRow(QStringLiteral("单笔基准量"), column);
        column->addFixedWidget(m_pBaseVolumeList, QY::AnchorFill, false);
        m_pBaseVolumeRatioCell = cell(IdBaseVolumeRatioCell, QStringLiteral("基准量比例"), kUnitRatio, column);
        setUnitValidator(m_pBaseVolumeRatioCell, kUnitRatio, {false, 0, 100, 0.1});
        m_pBaseVolumeRatioCell->setUnit(kUnitRatio);
        m_pBaseVolumeRatioCell->setDouble(10.0);
        column->addFixedWidget(m_pBaseVolumeRatioCell, QY::AnchorFill, false);
    }

    // 5, 6: intervals.
    const STUnitRange interval{false, getConfig()->getFuturesMinInterval(), kMaxInterval, 0.5};
    // Both intervals share one range: from the configured minimum up to 86400 seconds, which is
    // one day, in half-second steps.
    m_pOrderIntervalCell = cell(IdOrderIntervalCell, QStringLiteral("下单间隔"), kUnitSecond, column);
    setUnitValidator(m_pOrderIntervalCell, kUnitSecond, interval);
    column->addFixedWidget(m_pOrderIntervalCell, QY::AnchorFill, false);
    m_pCancelIntervalCell = cell(IdCancelIntervalCell, QStringLiteral("撤单间隔"), kUnitSecond, column);
    setUnitValidator(m_pCancelIntervalCell, kUnitSecond, interval);
    column->addFixedWidget(m_pCancelIntervalCell, QY::AnchorFill, false);

    // 7: largest volume of one order, in a row of its own.
    auto* maxVolumeRow = new QY::CWidgetList(Qt::Horizontal, column);
    maxVolumeRow->setSpacing(2);
    maxVolumeRow->setMargin(0, 0, 0, 0);
    maxVolumeRow->setFixedHeight(kRowHeight);
    m_pMaxVolumeCell = cell(IdMaxVolumeCell, QStringLiteral("单笔最大量"), QString(), maxVolumeRow);
    setUnitValidator(m_pMaxVolumeCell, QString(), {true, 0, 1000000, 1});
    maxVolumeRow->addStretchWidget(m_pMaxVolumeCell, 1, QY::AnchorFill, false);
    m_pMaxVolumeRow = maxVolumeRow;
    column->addFixedWidget(maxVolumeRow, QY::AnchorFill, false);

    // 8: unfilled orders.
    m_pUnfilledList = comboRow(QStringLiteral("未成委托处理"), IdUnfilledCombo,
                               {{QStringLiteral("不处理"), -1},
                                {QStringLiteral("按卖①价委托"), 4},
                                {QStringLiteral("按最新价委托"), 5},
                                {QStringLiteral("按买①价委托"), 6},
                                {QStringLiteral("按挂单价委托"), 13},
                                {QStringLiteral("按对手价委托"), 14},
                                {QStringLiteral("按挂单价超1价差委托"), 66}},
                               m_pUnfilledCombo, column);
    column->addFixedWidget(m_pUnfilledList, QY::AnchorFill, false);

    // 9: order count.
    m_pMaxOrderCountCell = cell(IdMaxOrderCountCell, QStringLiteral("最大委托次数"), QString(), column);
    setUnitValidator(m_pMaxOrderCountCell, QString(), {true, 1, 10000, 1});
    column->addFixedWidget(m_pMaxOrderCountCell, QY::AnchorFill, false);

    // 10: the extended splitting algorithm.
    if (bPlus2) {
        // These three rows are made together, which lets hasExtendedSettings test the first one
        // only. A row added to the group belongs inside this block too.
        m_pAvgPeriodCell = cell(IdAvgPeriodCell, QStringLiteral("均价周期"), QString(), column);
        setUnitValidator(m_pAvgPeriodCell, QString(), {true, 0, 10000, 1});
        // The starting values 5 and 5.0 are repeated in parseExtraData as its fallback; the two
        // places must be changed together.
        m_pAvgPeriodCell->setInt(5);
        column->addFixedWidget(m_pAvgPeriodCell, QY::AnchorFill, false);
        m_pLimitSpreadCell = cell(IdLimitSpreadCell, QStringLiteral("限价价差系数"), kUnitSpread, column);
        setUnitValidator(m_pLimitSpreadCell, QString(), {false, -1000000, 1000000, 0.1});
        m_pLimitSpreadCell->setDouble(5.0);
        column->addFixedWidget(m_pLimitSpreadCell, QY::AnchorFill, false);
        m_pExecStrategyList = comboRow(QStringLiteral("执行策略"), IdExecStrategyCombo,
                                       {{QStringLiteral("进度优先"), 0}, {QStringLiteral("绩效优先"), 1}},
                                       m_pExecStrategyCombo, column);
        column->addFixedWidget(m_pExecStrategyList, QY::AnchorFill, false);
    }
}

// Sets the visible rows first, then writes the values, including those of rows the order type
// hides. An over-price parameter, when present, takes precedence over the leg's plain overPrice
// number.
bool CCondHedgeParamAlgoSingleWidget::loadCodeOrderParam(const gqservice::CCodeOrderParam& leg)
{
    applyOrderType(leg.orderType);

    if (const auto& param = leg.overPriceParam) {
        // In each case the unit is set before the value, because range and decimals depend on the
        // unit. The combo names the base of a ratio and is hidden for the kinds that have none.
        switch (param->kind) {
        case OverPricePriceRatio:
        case OverPriceSpreadRatio:
            m_pOverPriceCell->setUnit(kUnitRatio);
            m_pOverPriceCell->setComboVisible(true);
            m_pOverPriceCell->setCurrentComboData(param->kind == OverPricePriceRatio ? OverPriceBasePrice
                                                                                     : OverPriceBaseSpread);
            // The order holds a fraction and the cell shows percent: 0.015 appears as 1.5.
            m_pOverPriceCell->setValue(param->ratio * 100);
            break;
        case OverPriceTicks:
            m_pOverPriceCell->setUnit(kUnitSpread);
            m_pOverPriceCell->setComboVisible(false);
            // Ticks are whole numbers in this cell. The fraction is cut toward zero, so 2.7 gives
            // 2 and -2.7 gives -2.
            m_pOverPriceCell->setValue(std::trunc(param->value));
            break;
        case OverPriceUnits:
            m_pOverPriceCell->setUnit(kUnitPoint);
            m_pOverPriceCell->setComboVisible(false);
            m_pOverPriceCell->setValue(param->value);
            break;
        default:
            break;
        }
    } else {
        // Without a parameter the leg gives a bare number, shown in price points with no base to
        // choose.
        m_pOverPriceCell->setUnit(kUnitPoint);
        m_pOverPriceCell->setComboVisible(false);
        m_pOverPriceCell->setValue(leg.overPrice);
    }

    m_pQuoteModeEdit->setText(
        QString::fromStdString(gqservice::CEnumsDataHelper::priceTypeToFormatString(leg.priceType)));
    m_pOrderIntervalCell->setDouble(leg.orderInterval);
    m_pCancelIntervalCell->setDouble(leg.cancelInterval);
    m_pMaxVolumeCell->setInt(leg.maxVolumePerOrder);
    // findData returns -1 when no item carries the leg's value. Setting that index would blank the
    // combo, so the selection is left alone.
    const int unfilled = m_pUnfilledCombo->findData(leg.unfilledHandling);
    if (unfilled >= 0)
        m_pUnfilledCombo->setCurrentIndex(unfilled);
    m_pMaxOrderCountCell->setInt(leg.maxOrderCount);

    // parseExtraData reads an order setting, not a leg, so the leg is converted first, with its
    // own operation type.
    gqservice::COrderSetting setting;
    orderParamToSetting(setting, leg, leg.operationType);
    if (hasExtendedSettings())
        parseExtraData(setting);
    return true;
}

// Every type outside the three named ones counts as ordinary. For example, type 27 checks button 2
// and shows the interval, unfilled and extended rows, while an ordinary leg hides them all.
void CCondHedgeParamAlgoSingleWidget::applyOrderType(int orderType)
{
    int choice = ChoiceOrdinary;
    if (orderType == AlgoOrderSplit)
        choice = ChoiceSplit;
    else if (orderType == AlgoOrderSplitPlus2)
        choice = ChoiceSplitPlus2;
    else if (orderType == AlgoOrderShortSell)
        choice = ChoiceShortSell;
    m_pOrderTypeRadio->setCheckedByID(choice);

    // Both splitting algorithms share the rows that control how an order is cut up and repeated;
    // short selling is not among them.
    const bool bSplit = orderType == AlgoOrderSplit || orderType == AlgoOrderSplitPlus2;
    if (hasExtendedSettings()) {
        const bool bPlus2 = orderType == AlgoOrderSplitPlus2;
        m_pAvgPeriodCell->setVisible(bPlus2);
        m_pLimitSpreadCell->setVisible(bPlus2);
        m_pExecStrategyList->setVisible(bPlus2);
    }
    // The casts give the list a single element type, which the loop needs. The null test covers
    // the base volume rows, which exist for the stock type only.
    for (QWidget* w : {static_cast<QWidget*>(m_pOrderIntervalCell), static_cast<QWidget*>(m_pCancelIntervalCell),
                       static_cast<QWidget*>(m_pUnfilledList), static_cast<QWidget*>(m_pBaseVolumeList),
                       static_cast<QWidget*>(m_pBaseVolumeRatioCell)})
        if (w)
            w->setVisible(bSplit);
    if (orderType == AlgoOrderShortSell) {
        // A short-sell leg names no quoting mode and no over-price.
        m_pQuoteModeList->setVisible(false);
        m_pOverPriceCell->setVisible(false);
    } else {
        m_pMaxVolumeRow->setVisible(bSplit);
        m_pMaxOrderCountCell->setVisible(bSplit);
    }
}

// Decodes the extended algorithm's own parameters. Other order types return early, since their
// extra parameters need not have this layout, and so do panels built without the rows.
void CCondHedgeParamAlgoSingleWidget::parseExtraData(const gqservice::COrderSetting& setting)
{
    if (!hasExtendedSettings() || setting.orderType != AlgoOrderSplitPlus2)
        return;
    gqservice::CAlgoPlus2Param param;
    std::string error;
    if (param.parseBson(setting.extraParams, error)) {
        m_pAvgPeriodCell->setInt(param.averagePeriod);
        m_pLimitSpreadCell->setDouble(param.limitSpreadRatio);
        // The mask is applied before the choice: any strategy flags that include the performance
        // bit select item 1, all others item 0, progress first.
        m_pExecStrategyCombo->setCurrentIndex(param.strategyFlags & gqservice::CAlgoPlus2Param::StrategyPerformanceFirst ? 1 : 0);
        return;
    }
    // Unreadable parameters put the creation defaults back, so the panel does not go on showing
    // the values of a leg loaded before.
    m_pAvgPeriodCell->setInt(5);
    m_pLimitSpreadCell->setDouble(5.0);
    m_pExecStrategyCombo->setCurrentIndex(0);
    GQ_LOG_FUNCTION(utils::LogInfo, "[{}] parse plus2param failed", error);
}

// --- view ------------------------------------------------------------------

CCondHedgeParamAlgoWidget::CCondHedgeParamAlgoWidget(gqservice::EKvTraderType traderType, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("CCondHedgeParamWidget"), false, parent)
{
    createUi(traderType);
}

CCondHedgeParamAlgoWidget::~CCondHedgeParamAlgoWidget() = default;

// Drops the events of the view's controls and reports true, as the panels do with theirs.
bool CCondHedgeParamAlgoWidget::handleEvent(int, int, int, QString, void*)
{
    return true;
}

// Builds the shared choices, then the tabs. Sizes are taken from size hints along the way, so a
// control has to exist before the widths and heights that depend on it are set.
void CCondHedgeParamAlgoWidget::createUi(gqservice::EKvTraderType traderType)
{
    QY::CWidgetList* column = read_only::rowColumn(this, kViewWidth, 4);

    auto* top = new QY::CWidgetList(Qt::Horizontal, column);
    top->setMargin(0, 0, 0, 0);
    auto* maxVolumeGroup = new QY::CWidgetList(Qt::Horizontal, top);
    maxVolumeGroup->setMargin(0, 0, 0, 0);
    maxVolumeGroup->setSpacing(0);
    m_pMaxVolumeCheckBox =
        disabled(new QY::CCheckBox(IdMaxVolumeCheckBox, QStringLiteral("品种代码对应单笔最大量可用"), maxVolumeGroup));
    // Hidden explicitly, as is the button below: Qt keeps such a child hidden even when its parent
    // group is shown. Their size hints still count for the layout.
    m_pMaxVolumeCheckBox->hide();
    m_pSetButton = new QY::CPushButton(QStringLiteral("wn_img_btn_set_small"), IdSetButton, maxVolumeGroup);
    m_pSetButton->hide();
    maxVolumeGroup->addFixedWidget(m_pMaxVolumeCheckBox, QY::AnchorCenter, false);
    maxVolumeGroup->addFixedWidget(m_pSetButton, QY::AnchorCenter, false);
    const int checkBoxWidth = m_pMaxVolumeCheckBox->sizeHint().width();
    const int buttonWidth = m_pSetButton->sizeHint().width();
    maxVolumeGroup->setFixedWidth(checkBoxWidth + buttonWidth);
    maxVolumeGroup->setVisible(traderType == gqservice::KvTraderFuture || traderType == gqservice::KvTraderGlobal);
    top->addFixedWidget(maxVolumeGroup, QY::AnchorFill, false);

    m_pSameParamRadio = disabled(new QY::CRadioButtonGroup(kSameParamSpacing, kSameParamMargin, Qt::Horizontal, top));
    m_pSameParamRadio->addStretchSpace();
    m_pSameParamRadio->addButton(QStringLiteral("全部同参"), SameParamAll, true);
    m_pSameParamRadio->addButton(QStringLiteral("被动腿同参"), SameParamPassive);
    m_pSameParamRadio->addButton(QStringLiteral("不同参"), SameParamNone);
    m_pMaxVolumeCheckBox->setFixedHeight(m_pSameParamRadio->sizeHint().height());
    // For futures the radio group leaves room for the check box and two button widths. With hints
    // of 200 and 20 pixels it gets 440 - 200 - 40 = 200.
    m_pSameParamRadio->setFixedWidth(traderType == gqservice::KvTraderFuture
                                         ? kViewWidth - checkBoxWidth - 2 * buttonWidth
                                         : kViewWidth);
    top->addFixedWidget(m_pSameParamRadio, QY::AnchorFill, false);
    column->addFixedWidget(top, QY::AnchorFill, false);

    m_pTabControl = new QY::CStandardTabControl(column);
    m_pTabControl->setFixedWidth(kViewWidth);
    int panelHeight = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        // The panel is a child widget, so Qt deletes it; m_vecSingleWidgets keeps a plain pointer
        // for loading and must not delete it.
        auto* panel = new CCondHedgeParamAlgoSingleWidget(traderType, m_pTabControl);
        // The letter follows the index, from 合约A for panel 0 to 合约H for panel 7.
        const int index = m_pTabControl->addTab(panel, QStringLiteral("合约") + QChar('A' + i));
        // Eight equal tab pages fill the width, so that every leg's tab shows.
        m_pTabControl->setTabPageWidth(index, kViewWidth / kPanelCount);
        // Measured before any leg is loaded, thus before applyOrderType hides rows, so the height
        // is not taken from a panel reduced to its ordinary rows.
        panelHeight = std::max(panelHeight, panel->sizeHint().height());
        m_vecSingleWidgets.push_back(panel);
    }
    // The tab control asks for no size of its own: room for its tallest page.
    m_pTabControl->setFixedHeight(m_pTabControl->headerHeight() + panelHeight);
    column->addFixedWidget(m_pTabControl, QY::AnchorFill, false);
}

// Returns the checked id, one of ESameParam. After fillOrderParam it is SameParamNone, which is 0.
int CCondHedgeParamAlgoWidget::getSameParamType() const
{
    return m_pSameParamRadio->checkedId();
}

// Leg i goes to panel i. Of ten legs the first eight are loaded and the rest are ignored without
// turning the result false. An empty list loads nothing and returns true, and panels past the last
// leg are not touched.
bool CCondHedgeParamAlgoWidget::fillOrderParam(std::vector<gqservice::CCodeOrderParam> legs)
{
    // Every leg is shown with its own values, so the choice is set to "not the same" whatever was
    // checked before.
    m_pSameParamRadio->setCheckedByID(SameParamNone);
    bool bOk = true;
    // The load stands on the left of && so that it runs for each leg even after an earlier one has
    // returned false.
    for (std::size_t i = 0; i < legs.size() && i < m_vecSingleWidgets.size(); ++i)
        bOk = m_vecSingleWidgets[i]->loadCodeOrderParam(legs[i]) && bOk;
    return bOk;
}

} // namespace WN
