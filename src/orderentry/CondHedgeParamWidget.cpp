/*
 * Builds a disabled form that shows one conditional hedge command: strategy, price condition,
 * validity, slippage and pacing on top, and up to eight leg rows below. The widgets are created
 * once in the view's constructor, with the leg rows hidden; loadHedgeParam later fills them from a
 * list of commands. The first command supplies the condition fields, while the legs of every
 * non-null command are merged by market, code and operation, one row per distinct leg. Each row
 * turns a leg into texts by itself, and the view then replaces its volume with the merged sum.
 * Widgets belong to their Qt parents, so nothing here deletes them.
 */
#include "orderentry/CondHedgeParamWidget.h"

#include "CondHedgeParamItemWidget.h"
#include "ReadOnlyParams.h"

#include "foundation/SharedHelpers.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ComboBox.h"
#include "basewidget/LineEdit.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "compositewidget/ParameterCell.h"
#include "keyboard/SoftCalendarLineEdit.h"
#include "keyboard/StockCodeLineEdit.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderservice/TradeUnits.h"
#include "uiresource/UiResource.h"
#include "user/EnumHelper.h"
#include "user/UserHelpers.h"
#include "utils/Crc64.h"
#include "utils/LogCenter.h"
#include "utils/Markets.h"

#include <QDateTime>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace WN {

using read_only::disabled;

namespace {

// Editor ids of the view.
enum EEditorId {
    // The view's own ids start at 1000, apart from the 0 of the validity edit. Leg rows use a base
    // plus the row index, so with eight rows they take 100 to 107, 200 to 207, 300 to 307 and 400
    // to 407 and meet none of these.
    IdStrategyEdit = 1000,
    IdTypeCombo = 1001,
    IdStartOrderCombo = 1002,
    IdOperatorCombo = 1003,
    IdSlippageEdit = 1004,
    IdPriceEdit = 1005,
    IdFormulaEdit = 1006,
    IdVolumePerRoundCell = 1007,
    IdIntervalCell = 1008,
    IdSlippageCheckBox = 1009,
    IdValidTimeEdit = 0,
};

// Condition price types of a hedge command.
enum EConditionPriceType {
    // These values are compared with the number parsed from str_priceType and are also stored as
    // item data in the type combo, so they must stay equal to what the command carries.
    ConditionFollowPrice = 5,
    ConditionGivenPrice = 11,
    ConditionImmediate = 12,
};

// Upper bound on the distinct legs shown. Rows are lettered from 'A' by index, so eight rows run
// from A to H.
constexpr int kLegRowCount = 8;
constexpr int kListSpacing = 4; // a widget list's own spacing
constexpr int kLegRowHeight = 24;
constexpr int kViewWidth = 400;
constexpr int kGroupGap = 5;
constexpr int kRowSpacing = 6;
constexpr int kOperatorComboWidth = 44;
constexpr int kSlippageEditWidth = 74;
constexpr int kSlippageDecimals = 4;
constexpr int kMaxCodeLength = 100;
// Every business line from stock to securities lending but the two quick-trade ones.
constexpr int kLegCodeTraderTypes = 0x3ff3ffff;
constexpr double kConditionPriceLimit = 1e32;
constexpr int kCaptionFlag = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;

QY::CSimpleTextWidget* caption(const QString& text, QWidget* parent)
{
    return read_only::caption(text, kCaptionFlag, parent);
}

// A negative spacing leaves the list at its own default; zero or more is applied as given. Margins
// are always cleared, so nested groups add no padding of their own.
QY::CWidgetList* group(int spacing, QWidget* parent)
{
    auto* list = new QY::CWidgetList(Qt::Horizontal, parent);
    list->setMargin(0, 0, 0, 0);
    if (spacing >= 0)
        list->setSpacing(spacing);
    return list;
}

// Legs with one market, code and operation share a key; market and code run
// together without a separator.
std::uint64_t hedgeLegKey(const gqservice::CCodeOrderParam& leg)
{
    // Each CRC call takes the previous result as its seed, so all three parts shape the key.
    // Account and order flags are left out: legs that differ only there merge into one row, which
    // shows the texts of the first such leg.
    const std::string& market = leg.stockInfo.market;
    const std::string& code = leg.stockInfo.stockCode;
    std::uint64_t key = crc64(0, market.data(), market.size());
    key = crc64(key, code.data(), code.size());
    return crc64Int(key, leg.operationType);
}

// Fixed notation with exactly the given number of decimals, never an exponent: 12.5 with 2
// decimals becomes "12.50".
QString numberText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// The simple form drops the leading-leg prefix from the two priority types; the simultaneous type
// reads the same in both forms. A value outside the three cases gives a null string.
QString getHedgeOrderType(const EExeStartOrderType& type, bool simple)
{
    switch (type) {
    case ExeStartRatioFirst:
        return simple ? QStringLiteral("比例优先") : QStringLiteral("主动腿比例优先");
    case ExeStartSimultaneous:
        return QStringLiteral("同时报单");
    case ExeStartCompleteFirst:
        return simple ? QStringLiteral("完全优先") : QStringLiteral("主动腿完全优先");
    }
    return QString();
}

// --- leg row ---------------------------------------------------------------

CCondHedgeParamItemWidget::CCondHedgeParamItemWidget(const QString& name, int index, QWidget* parent)
    : QY::CWidgetList(Qt::Horizontal, parent)
{
    // The row is two groups of equal stretch: letter and code on the left, direction, open/close
    // and volume on the right. Ids are base plus index, so row 2 gets 402 for the code, 302 for
    // the direction, 102 for open/close and 202 for the volume. An index of 100 or more would run
    // into the next base.
    setMargin(0, 0, 0, 0);
    QY::CWidgetList* codeGroup = group(-1, this);
    codeGroup->setSpacing(kListSpacing - 1);
    codeGroup->addFixedWidget(new QY::CSimpleTextWidget(name, codeGroup), QY::AnchorCenter, false);
    m_pCodeEdit = disabled(new CStockCodeLineEdit(0, index + CodeEditBase, codeGroup, false));
    // The code edit wraps an inner line edit, which is switched off as well as the outer widget.
    m_pCodeEdit->getLineEdit()->setEnabled(false);
    m_pCodeEdit->setMaxLength(kMaxCodeLength);
    // The constant is a set of bits, not one enumerator; the cast only fits it to the parameter's
    // type.
    m_pCodeEdit->setTradeType(static_cast<gqservice::EKvTraderType>(kLegCodeTraderTypes));
    m_pCodeEdit->setTranslateMainCode(true);
    m_pCodeEdit->setFlag(FilterByTradeTypeSet);
    codeGroup->addStretchWidget(m_pCodeEdit, 1, QY::AnchorFill, false);

    QY::CWidgetList* legGroup = group(-1, this);
    m_pDirectionCombo = disabled(new QY::CComboBox(index + DirectionComboBase, legGroup));
    // setLegData selects by these exact texts, so a change to either one has to be made there too.
    m_pDirectionCombo->addItem(QStringLiteral("买入"), int(gqservice::KvEntrustBuy));
    m_pDirectionCombo->addItem(QStringLiteral("卖出"), int(gqservice::KvEntrustSell));
    m_pOpenCloseEdit = disabled(new QY::CLineEdit(index + OpenCloseEditBase, legGroup));
    m_pVolumeEdit = disabled(new QY::CLineEdit(index + VolumeEditBase, legGroup));
    // The upper limit is that of 64 bits because the edit also shows merged volumes, which can
    // exceed an int.
    m_pVolumeEdit->setInt64Validator(0, LLONG_MAX);
    m_pVolumeEdit->setLabels({QStringLiteral("手")});
    m_pVolumeEdit->setLabelVisible(true);
    legGroup->addStretchWidget(m_pDirectionCombo, 1, QY::AnchorFill, false);
    legGroup->addStretchWidget(m_pOpenCloseEdit, 1, QY::AnchorFill, false);
    legGroup->addStretchWidget(m_pVolumeEdit, 1, QY::AnchorFill, false);

    addStretchWidget(codeGroup, 1, QY::AnchorFill, false);
    addStretchWidget(legGroup, 1, QY::AnchorFill, false);
}

// Overwrites every field of the row, so a row can be reused for another leg. The volume written
// here is the leg's own; a caller showing a merged row must call setLegVolume afterwards.
void CCondHedgeParamItemWidget::setLegData(const gqservice::CCodeOrderParam& leg)
{
    const std::string& market = leg.stockInfo.market;
    const std::string& code = leg.stockInfo.stockCode;
    const QString key = QString::fromStdString(utils::kvStockKey(market, code));
    // An instrument the exchange client does not know is not taken as the
    // edit's code; its key still shows, not the code of an earlier leg.
    if (!m_pCodeEdit->setStockCode(key, false))
        m_pCodeEdit->setText(key);
    m_pDirectionCombo->setCurrentText(isBuy(leg.operationType) ? QStringLiteral("买入") : QStringLiteral("卖出"));
    // A leg without an account is looked up with broker type -1 instead of dereferencing the null
    // pointer.
    const int traderType = getTraderTypeByBrokerType(leg.account ? leg.account->brokerType() : -1);
    bool bBuy = false;
    EMultiCodeOpenCloseType kind = MultiCodeOpen;
    // Only the open/close kind is used from this call. bBuy is filled because the helper needs
    // somewhere to write it; the direction shown above comes from isBuy.
    enum_helper::transOpt2HedgeParam(leg.operationType, static_cast<gqservice::EKvExtraOrderParamType>(leg.orderFlags),
                                     bBuy, kind);
    m_pOpenCloseEdit->setText(enum_helper::getMultiCodeOpenCloseName(kind));
    // Replaces the default unit set in the constructor with the instrument's own. The empty detail
    // pointer means the unit is looked up from market and code.
    m_pVolumeEdit->setLabels(
        {QString::fromStdString(gqservice::getStockUnit(market, code, boost::shared_ptr<gqservice::CInstrumentDetail>(), -1))});
    // Stock legs show no open/close text. This has to come after the setText above, which fills
    // the field for every kind of leg.
    if (traderType == gqservice::KvTraderStock)
        m_pOpenCloseEdit->clear();
    m_pVolumeEdit->setText(QString::number(leg.volume));
}

void CCondHedgeParamItemWidget::setLegVolume(long long volume)
{
    m_pVolumeEdit->setText(QString::number(volume));
}

// --- view ------------------------------------------------------------------

CCondHedgeParamWidget::CCondHedgeParamWidget(QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("CCondHedgeParamWidget"), false, parent)
{
    createUi();
}

CCondHedgeParamWidget::~CCondHedgeParamWidget() = default;

// Ignores all arguments and always returns true; the view does not react to events here.
bool CCondHedgeParamWidget::handleEvent(int, int, int, QString, void*)
{
    return true;
}

// Heights set with setFixedHeight do not follow the scale by themselves, so the size is read again
// and applied to the condition rows. The price group and price edit were given fixed heights of
// their own and need the same update. Leg rows keep kLegRowHeight.
void CCondHedgeParamWidget::scaleChanged()
{
    const int h = QY::CUiResource::instance()->getSize(QStringLiteral("siz_operation_cell_height"));
    for (QWidget* row : m_vecConditionRows)
        row->setFixedHeight(h);
    m_pPriceList->setFixedHeight(h);
    m_pPriceEdit->setFixedHeight(h);
    QY::CBaseWidget::scaleChanged();
}

// Meant to run once, from the constructor: it appends to m_vecConditionRows and m_vecItemWidgets
// without clearing them, so a second call would double the rows.
void CCondHedgeParamWidget::createUi()
{
    const int h = QY::CUiResource::instance()->getSize(QStringLiteral("siz_operation_cell_height"));
    QY::CWidgetList* column = read_only::rowColumn(this, kViewWidth, kListSpacing);

    // Joins two groups into one line, each taking half of the width left beside the gap. The
    // groups are first created under the column and move to the new row here, since the row does
    // not exist until both are built. Recording the row lets scaleChanged resize it later.
    auto addRow = [&](QY::CWidgetList* left, QY::CWidgetList* right) {
        QY::CWidgetList* row = group(kRowSpacing, column);
        row->setFixedHeight(h);
        left->setParent(row);
        right->setParent(row);
        row->addStretchWidget(left, 1, QY::AnchorFill, false);
        row->addFixedSpace(kGroupGap);
        row->addStretchWidget(right, 1, QY::AnchorFill, false);
        column->addFixedWidget(row, QY::AnchorFill, false);
        m_vecConditionRows.push_back(row);
    };

    // 1: strategy and condition price type.
    QY::CWidgetList* strategyGroup = group(kRowSpacing, column);
    strategyGroup->addFixedWidget(caption(QStringLiteral("策略"), strategyGroup), QY::AnchorFill, false);
    m_pStrategyEdit = disabled(new QY::CLineEdit(IdStrategyEdit, strategyGroup));
    strategyGroup->addStretchWidget(m_pStrategyEdit, 1, QY::AnchorFill, false);
    QY::CWidgetList* typeGroup = group(kRowSpacing, column);
    typeGroup->addFixedWidget(caption(QStringLiteral("类型"), typeGroup), QY::AnchorFill, false);
    m_pTypeCombo = disabled(new QY::CComboBox(IdTypeCombo, typeGroup));
    // These three entries only stand until the first load, which empties the combo and adds the
    // single type of the command.
    m_pTypeCombo->addItem(QStringLiteral("立即执行"), int(ConditionImmediate));
    m_pTypeCombo->addItem(QStringLiteral("指定价"), int(ConditionGivenPrice));
    m_pTypeCombo->addItem(QStringLiteral("跟盘价"), int(ConditionFollowPrice));
    typeGroup->addStretchWidget(m_pTypeCombo, 1, QY::AnchorFill, false);
    addRow(strategyGroup, typeGroup);

    // 2: formula and the price group.
    QY::CWidgetList* formulaGroup = group(kRowSpacing, column);
    QY::CSimpleTextWidget* formulaCaption = caption(QStringLiteral("公式"), formulaGroup);
    formulaCaption->setColorKey(QStringLiteral("clr_global_rise"));
    formulaCaption->setFontKey(QStringLiteral("fnt_default_normal"));
    formulaGroup->addFixedWidget(formulaCaption, QY::AnchorFill, false);
    m_pFormulaEdit = disabled(new QY::CLineEdit(IdFormulaEdit, formulaGroup));
    m_pFormulaEdit->setRegExpValidator(QStringLiteral("[0-9abcABC+-/*().]*"), Qt::CaseSensitive);
    formulaGroup->addStretchWidget(m_pFormulaEdit, 1, QY::AnchorFill, false);
    m_pPriceList = group(kRowSpacing, column);
    m_pPriceList->setFixedHeight(h);
    m_pPriceList->addFixedWidget(caption(QStringLiteral("价格"), m_pPriceList), QY::AnchorFill, false);
    m_pOperatorCombo = disabled(new QY::CComboBox(IdOperatorCombo, m_pPriceList));
    m_pOperatorCombo->setFixedWidth(kOperatorComboWidth);
    // The operator is stored as item data, and loading finds the entry by that data, so the order
    // here affects only the list's look.
    for (const auto op : {gqservice::KvConditionLessEqual, gqservice::KvConditionLess, gqservice::KvConditionGreaterEqual,
                          gqservice::KvConditionGreater, gqservice::KvConditionNone})
        m_pOperatorCombo->addItem(_getOperatorName(op), int(op));
    m_pPriceList->addFixedWidget(m_pOperatorCombo, QY::AnchorFill, false);
    m_pPriceEdit = disabled(new QY::CLineEdit(IdPriceEdit, m_pPriceList));
    m_pPriceEdit->setFixedHeight(h);
    // The flag is added to those already set, which stay in force.
    m_pPriceEdit->setBreakEventFlags(m_pPriceEdit->breakEventFlags() | QY::CLineEdit::BreakEventSpin);
    m_pPriceList->addStretchWidget(m_pPriceEdit, 3, QY::AnchorFill, false);
    addRow(formulaGroup, m_pPriceList);

    // 3: validity, slippage and start order.
    QY::CWidgetList* validGroup = group(-1, column);
    validGroup->addFixedWidget(caption(QStringLiteral("有效"), validGroup), QY::AnchorFill, false);
    m_pValidTimeEdit = disabled(new QY::CSoftCalendarLineEdit(IdValidTimeEdit, validGroup));
    m_pValidTimeEdit->setCalendarType(QY::CSoftCalendarLineEdit::CalendarDateMinute);
    m_pValidTimeEdit->setInputMask(QStringLiteral("0000-00-00 00:00"));
    // A placeholder until a command is loaded; the mask shows minutes but no seconds.
    m_pValidTimeEdit->setDateTime(QDateTime::currentDateTime());
    validGroup->addStretchWidget(m_pValidTimeEdit, 1, QY::AnchorFill, false);
    QY::CWidgetList* slippageGroup = group(kRowSpacing, column);
    m_pSlippageCheckBox = disabled(new QY::CCheckBox(IdSlippageCheckBox, QStringLiteral("滑点"), slippageGroup));
    slippageGroup->addFixedWidget(m_pSlippageCheckBox, QY::AnchorFill, false);
    m_pSlippageEdit = disabled(new QY::CLineEdit(IdSlippageEdit, slippageGroup));
    m_pSlippageEdit->setFixedWidth(kSlippageEditWidth);
    m_pSlippageEdit->setNumberValidator(0, DBL_MAX, kSlippageDecimals);
    slippageGroup->addFixedWidget(m_pSlippageEdit, QY::AnchorFill, false);
    m_pStartOrderCombo = disabled(new QY::CComboBox(IdStartOrderCombo, slippageGroup));
    // The list order differs from a plain reading of the enum, so the type is kept as item data
    // and looked up with findData, not by position.
    for (const auto type : {ExeStartRatioFirst, ExeStartCompleteFirst, ExeStartSimultaneous})
        m_pStartOrderCombo->addItem(getHedgeOrderType(type, true), int(type));
    slippageGroup->addStretchWidget(m_pStartOrderCombo, 1, QY::AnchorFill, false);
    addRow(validGroup, slippageGroup);

    // 4: volume per round and interval.
    QY::CWidgetList* volumeGroup = group(-1, column);
    m_pVolumePerRoundCell = disabled(new QY::CParameterCell(IdVolumePerRoundCell, QStringLiteral("每轮下单量"), QString(), volumeGroup));
    m_pVolumePerRoundCell->setIntValidator(QString(), 0, INT_MAX, 1, false);
    m_pVolumePerRoundCell->setSpin(QString(), true, 1);
    m_pVolumePerRoundCell->setInt(0);
    volumeGroup->addStretchWidget(m_pVolumePerRoundCell, 1, QY::AnchorFill, false);
    QY::CWidgetList* intervalGroup = group(-1, column);
    m_pIntervalCell = disabled(new QY::CParameterCell(IdIntervalCell, QStringLiteral("间隔"), QStringLiteral("秒"), intervalGroup));
    m_pIntervalCell->setIntValidator(QString(), 0, 99999, 1, false);
    m_pIntervalCell->setSpin(QStringLiteral("秒"), true, 1);
    m_pIntervalCell->setInt(0);
    intervalGroup->addStretchWidget(m_pIntervalCell, 1, QY::AnchorFill, false);
    addRow(volumeGroup, intervalGroup);

    // All rows are created up front and hidden; loadHedgeParam shows as many as there are distinct
    // legs. Their position in m_vecItemWidgets is their order on screen.
    for (int i = 0; i < kLegRowCount; ++i) {
        CCondHedgeParamItemWidget* row = createHedgeItemWidget(QString(QChar('A' + i)), i);
        row->setParent(column);
        row->setFixedHeight(kLegRowHeight);
        row->hide();
        column->addFixedWidget(row, QY::AnchorFill, false);
        m_vecItemWidgets.push_back(row);
    }
}

// The row starts as a child of the view; createUi then moves it into the column.
CCondHedgeParamItemWidget* CCondHedgeParamWidget::createHedgeItemWidget(const QString& name, int index)
{
    return new CCondHedgeParamItemWidget(name, index, this);
}

// Supplies the texts of the operator combo. An operator outside the five cases gives a null
// string.
QString CCondHedgeParamWidget::_getOperatorName(gqservice::ECommandConditionOperator op)
{
    switch (op) {
    case gqservice::KvConditionNone:
        return QStringLiteral("无");
    case gqservice::KvConditionGreater:
        return QStringLiteral(">");
    case gqservice::KvConditionGreaterEqual:
        return QStringLiteral("≥");
    case gqservice::KvConditionLess:
        return QStringLiteral("<");
    case gqservice::KvConditionLessEqual:
        return QStringLiteral("≤");
    }
    return QString();
}

// The condition fields come from the first command alone, while the legs come from all of them. An
// empty list, a null first command or parameters that fail to parse leave the view as it was; the
// last case is also logged.
void CCondHedgeParamWidget::loadHedgeParam(const std::vector<boost::shared_ptr<gqservice::COrderCommand>>& commands)
{
    if (commands.empty() || !commands.front())
        return;
    const gqservice::COrderCommand& first = *commands.front();
    gqservice::CCondHedgeParam param;
    if (!gqservice::CCondHedgeHelper::getCondHedgeParam(first.cmdParams, param)) {
        GQ_LOG_BARE(utils::LogInfo, "[condpatch] [cmd|{}] parse param failed 0", first.commandId);
        return;
    }

    std::string text;
    read_only::readString(param.condParams, "str_expr", text);
    m_pFormulaEdit->setText(QString::fromStdString(text));
    // The buffer is shared by three reads, so it is emptied between them; a read that writes
    // nothing then yields an empty text, not the value of the field before.
    text.clear();
    read_only::readString(param.condParams, "str_strategy", text);
    m_pStrategyEdit->setText(QString::fromStdString(text));
    text.clear();
    read_only::readString(param.condParams, "str_priceType", text);
    // atoi gives 0 for empty or non-numeric text, which matches neither priced type and so ends in
    // the immediate branch below.
    const int priceType = std::atoi(text.c_str());

    // One precision, taken from the parameters, serves both price and slippage and replaces the
    // four decimals set up in createUi.
    const int decimals = gqservice::cond_hedge::getPrecision(param);
    m_pTypeCombo->clear();
    if (priceType == ConditionGivenPrice || priceType == ConditionFollowPrice) {
        m_pTypeCombo->addItem(priceType == ConditionGivenPrice ? QStringLiteral("指定价") : QStringLiteral("跟盘价"),
                              priceType);
        m_pOperatorCombo->setVisible(true);
        m_pOperatorCombo->setCurrentIndex(m_pOperatorCombo->findData(param.conditionOperator));
        // The lower bound is negative because the condition price can be below zero. The validator
        // is set before the text so that the new precision applies to it.
        m_pPriceEdit->setNumberValidator(-kConditionPriceLimit, kConditionPriceLimit, decimals);
        m_pPriceEdit->setText(numberText(param.price, decimals));
    } else {
        // Immediate execution compares no price, so the operator is hidden and a dash stands in
        // the price field.
        m_pOperatorCombo->setVisible(false);
        m_pTypeCombo->addItem(QStringLiteral("立即执行"), int(ConditionImmediate));
        m_pPriceEdit->setText(QStringLiteral("-"));
    }

    m_pVolumePerRoundCell->setInt(param.volumePerRound);
    // Converting NaN or an out-of-range double to int is undefined behaviour, and clamp passes NaN
    // through. Non-finite intervals therefore become 0 first, and the rest is cut to whole seconds
    // and clamped: 2.9 shows as 2, and 1e12 as INT_MAX.
    const double interval = std::isfinite(param.roundInterval) ? std::trunc(param.roundInterval) : 0.0;
    m_pIntervalCell->setInt(int(std::clamp(interval, double(INT_MIN), double(INT_MAX))));

    // The command's own field is the starting value; an entry in cmdParams, read into the same
    // variable, takes precedence over it.
    int validTime = first.validTime;
    read_only::readInt(first.cmdParams,
                       gqservice::COrderCommandHelper::getBsonKeyByFieldData(gqservice::KvCommandFieldValidTime),
                       validTime);
    // The value is in seconds since the epoch and is shown in local time.
    m_pValidTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(validTime));

    // The box reflects the value itself: any non-zero slippage ticks it.
    m_pSlippageCheckBox->setChecked(param.slippage != 0.0);
    m_pSlippageEdit->setNumberValidator(0, DBL_MAX, decimals);
    m_pSlippageEdit->setText(numberText(param.slippage, decimals));

    // The parameter's numbering is mapped by hand: 0 is simultaneous, 3 is complete first, and
    // every other value falls back to ratio first.
    int startData = ExeStartRatioFirst;
    if (param.startOrderType == 0)
        startData = ExeStartSimultaneous;
    else if (param.startOrderType == 3)
        startData = ExeStartCompleteFirst;
    m_pStartOrderCombo->setCurrentIndex(m_pStartOrderCombo->findData(startData));

    // Legs: summed per key in 64 bits, shown in the order of first occurrence.
    std::map<std::uint64_t, long long> sums;
    // Keys whose row has been filled. The first pass enters each key as false, and emplace leaves
    // an existing entry alone.
    std::map<std::uint64_t, bool> shown;
    for (const auto& command : commands) {
        if (!command)
            continue;
        for (const gqservice::CCodeOrderParam& leg : command->legs) {
            const std::uint64_t key = hedgeLegKey(leg);
            // A new key starts at zero, as operator[] value-initialises it. The reference lets the
            // addition write straight into the map.
            long long& sum = sums[key];
            // On overflow the builtin stores the wrapped result, so it is replaced by the nearest
            // limit. Both operands must then have the same sign, so the leg's sign tells which
            // limit: LLONG_MAX plus 1 stays at LLONG_MAX.
            if (__builtin_add_overflow(sum, leg.volume, &sum))
                sum = leg.volume > 0 ? LLONG_MAX : LLONG_MIN;
            shown.emplace(key, false);
        }
    }
    // Rows to fill: the distinct legs, at most the rows that exist. The sums must be complete
    // before any row is filled, hence two passes. Legs X buy 3, Y sell 5, X buy 4 give two rows, X
    // with 7 and Y with 5.
    const std::size_t n = std::min(m_vecItemWidgets.size(), sums.size());
    std::size_t row = 0;
    for (const auto& command : commands) {
        if (!command)
            continue;
        for (const gqservice::CCodeOrderParam& leg : command->legs) {
            // Ends the whole method, not just this command; distinct legs beyond the last row are
            // not shown.
            if (row >= n)
                return;
            const std::uint64_t key = hedgeLegKey(leg);
            // A later leg with the same key is already counted in the sum, so it takes no row of
            // its own.
            if (shown[key])
                continue;
            CCondHedgeParamItemWidget* item = m_vecItemWidgets[row];
            item->setVisible(true);
            item->setLegData(leg);
            // Must follow setLegData, which writes the volume of this one leg into the same edit.
            item->setLegVolume(sums[key]);
            shown[key] = true;
            ++row;
        }
    }
}

} // namespace WN
