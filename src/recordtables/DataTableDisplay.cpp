// How the data table writes one field into its cell: visibility for the
// table's trader type and the account's kind, the value by its type with the
// business cases of account details, Hong Kong connect amounts, digital
// coins and times, the colour, the alignment, and the security tag of a price
// record's name or code. A missing value (a no-value marker) is never
// converted into another currency.
#include "recordtables/DataTable.h"

#include "DataTableRules.h"
#include "RecordRules.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/DateTime.h"
#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "dynamicrecord/TypeManager.h"
#include "env/Config.h"
#include "env/MarketText.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderData.h"
#include "traderservice/TraderHelpers.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <boost/pointer_cast.hpp>

#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace WN {

namespace {

using namespace record_rules;
using namespace data_table;

constexpr int kAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kAlignCenter = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kAlignRight = Qt::AlignRight | Qt::AlignVCenter;

// Price records: market, code and name, the time behind the time text.
constexpr int FieldPriceMarket = gqservice::CPriceData::FieldMarket;
constexpr int FieldPriceCode = gqservice::CPriceData::FieldCode;
constexpr int FieldPriceName = gqservice::CPriceData::FieldName;
constexpr int FieldPriceTimeText = 54826;
constexpr int FieldPriceTime = 54872;
// A text field whose part before "#" is its sort value.
constexpr int FieldSortedByHead = 50409;
// The option value that stands in for an option account's market value.
constexpr int FieldOptionMarketValue = 54354;
// Fees, and the fees in Hong Kong dollars.
constexpr int FieldFees = 54311;
constexpr int FieldFeesHkd = 54336;

// Decimals of the option account's market value, of prices on the connect
// lines with rule 3, and the most the electronic lines show.
constexpr int kOptionValueDecimals = 4;
constexpr int kConnectPriceDecimals = 3;
constexpr int kMaxElectronicDecimals = 6;

// Used only by convertConnectMoney: the buy rate for field 54304 and the fees when the display
// currency is Hong Kong dollars, the settle rate for its other conversions.
const gqservice::EMoneyRate kRateBuy = gqservice::KvMoneyRateBuy;
const gqservice::EMoneyRate kRateSettle = gqservice::KvMoneyRateSettle;

// The value is compared with the character codes '0' (48) and '1' (49), so an enumeration holding
// the plain numbers 0 or 1 gets the default text colour.
QString riseFallColorKey(int value)
{
    if (value == '0')
        return QStringLiteral("clr_global_rise");
    if (value == '1')
        return QStringLiteral("clr_global_fall");
    return QStringLiteral("clr_text_default");
}

WN::CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance();
}

bool visibleFor(const gqservice::FieldDes& des, int traderType)
{
    return gqservice::TypeManager::instance()->getFieldVisibleByType(&des,
                                                                      static_cast<gqservice::EKvTraderType>(traderType));
}

// Visibility by the account kind at rule 14's first path.
bool visibleByAccountType(const STFieldContext& c, const std::vector<int>& path)
{
    // The path must have at least two entries, because its second one is the field read from the
    // holder. A missing holder or a shorter path gives -1, and a kind that no case below names
    // leaves the field visible.
    const boost::shared_ptr<gqservice::IData> holder = gqservice::TypeManager::instance()->getLastIData(c.record, path);
    const int kind = holder && path.size() >= 2 ? holder->getInt(path[1]) : -1;
    const gqservice::FieldDes& d = c.des;
    switch (kind) {
    case gqservice::KvBrokerStock:
        return visibleFor(d, TtStock);
    case gqservice::KvBrokerFuture:
        return visibleFor(d, TtFuture);
    case gqservice::KvBrokerFutureOption:
        return visibleFor(d, TtFutureOption);
    case gqservice::KvBrokerCredit:
        // A credit account shows a field as soon as one of the two trader types shows it, while
        // the other kinds ask a single type.
        return visibleFor(d, TtStock) || visibleFor(d, TtCredit);
    case gqservice::KvBrokerForeignFuture:
    case gqservice::KvBrokerGlobal:
        return visibleFor(d, TtGlobal);
    case gqservice::KvBrokerSGT:
        return visibleFor(d, TtSgt);
    case gqservice::KvBrokerHGT:
        return visibleFor(d, TtHgt);
    case gqservice::KvBrokerUsEquitySwap:
        return visibleFor(d, TtOverseaStock);
    default:
        break;
    }
    // These kinds matter only in the TtCreditSet table. Each branch here returns, so in that table
    // the interbank and electronic kinds below are not consulted and their fields stay visible.
    if (c.traderType == TtCreditSet) {
        switch (kind) {
        case gqservice::KvBrokerStockOption:
            return visibleFor(d, TtStockOption);
        case gqservice::KvBrokerNeeq:
            return visibleFor(d, TtNeeq);
        case gqservice::KvBrokerGold:
            return visibleFor(d, TtGold);
        case gqservice::KvBrokerAllBusiness:
            return visibleFor(d, TtReadonlyPbt);
        default:
            return true;
        }
    }
    switch (kind) {
    case gqservice::KvBrokerInterbank:
        return visibleFor(d, TtInterbank);
    case gqservice::KvBrokerElectronic:
    case gqservice::KvBrokerElectronicOther:
        return visibleFor(d, TtElectronic);
    default:
        return true;
    }
}

bool isFieldVisible(const STFieldContext& c)
{
    // A field is visible unless a rule says otherwise, and the rules are consulted only in tables
    // that mix accounts or markets. Tables of other trader types return true without reading the
    // record.
    const int t = c.traderType;
    bool visible = true;
    const std::vector<std::vector<int>>* accountPaths = rulePaths(c.des, RuleAccountType, 1);
    if (accountPaths && isValueIn(t, TtBasket, TtLine10000, TtCreditSet, kEnd))
        visible = visibleByAccountType(c, accountPaths->front());
    const std::vector<std::vector<int>>* marketPaths = rulePaths(c.des, RuleMarket, 1);
    if (marketPaths && (t == TtBasket || t == TtLine10000)) {
        const std::vector<int>& path = marketPaths->front();
        const boost::shared_ptr<gqservice::IData> holder = gqservice::TypeManager::instance()->getLastIData(c.record, path);
        const std::string market = holder ? holder->getString(path.front()) : std::string();
        // This assigns and does not combine: in the TtBasket and TtLine10000 tables a field with
        // both rules follows the market alone, and the account kind's answer is dropped.
        // TtCreditSet uses the account kind only.
        visible = visibleFor(c.des, isStockMarket(market) ? TtStock : TtFuture);
    }
    return visible;
}

// The display currency code of the user ('0', '1' or '2').
int displayCurrency()
{
    return getUserConfig()->m_iDisplayCurrency.load();
}

} // namespace

// ---------------------------------------------------------------------------
// Shared with the display strings of the filters

namespace data_table {

// Tries the account detail first, then the price record; any other record, or a null one, keeps
// the default facts. The address in pRecord serves to recognise the record later and does not keep
// it alive.
STRecordFacts recordFacts(const boost::shared_ptr<gqservice::IData>& record)
{
    STRecordFacts facts;
    facts.pRecord = record.get();
    if (const auto detail = boost::dynamic_pointer_cast<gqservice::CAccountDetail>(record)) {
        facts.bAccountDetail = true;
        facts.account = detail->account();
        facts.iBroker = facts.account ? facts.account->brokerType() : -1;
    } else if (const auto price = boost::dynamic_pointer_cast<gqservice::CPriceData>(record)) {
        facts.bPrice = true;
        facts.strMarket = price->market();
        facts.strCode = price->stockCode();
        facts.instrument = exchangeClient()->getInstrument(facts.strMarket, facts.strCode);
        facts.bDigital = isDigicoinStock(facts.instrument);
        facts.iCoinDecimals = facts.instrument ? facts.instrument->coinQuantityDecimals : 0;
        // With 3 decimals the step is 0.001, so a stored quantity of 1500 stands for 1.5. Without
        // an instrument the decimals are 0 and the step is 1.
        facts.dStep = std::pow(10.0, -facts.iCoinDecimals);
    }
    return facts;
}

// The result points at the rule's own entry and is no copy, so it must not be kept beyond the
// descriptor or a change of its rules.
const std::vector<std::vector<int>>* rulePaths(const gqservice::FieldDes& des, int rule, std::size_t count)
{
    gqservice::FieldDes::FuncMap::const_iterator it;
    if (!des.findFunc(rule, it) || it->second.size() < count)
        return nullptr;
    // Callers take front() of these paths without testing, which is why one empty path makes the
    // whole rule count as absent. Paths after the first count ones are not checked.
    for (std::size_t i = 0; i < count; ++i) {
        if (it->second[i].empty())
            return nullptr;
    }
    return &it->second;
}

int precisionByOption(const STFieldContext& context, double value)
{
    // Three paths are demanded although the second is not read here. Without them the option
    // carries only the value, and getValuePrecisionByOpt is still asked.
    const std::vector<std::vector<int>>* paths = rulePaths(context.des, RulePrecision, 3);
    gqservice::TickParameter option;
    if (paths) {
        option.m_strMarket = context.record->getString((*paths)[0].front());
        option.m_strCode = context.record->getString((*paths)[2].front());
    }
    // A price record's own instrument, already found.
    const STRecordFacts* facts = context.pFacts;
    // Both market and code must match, since the rule's paths may name another instrument than the
    // row's own. Otherwise m_pInstrument is left as it was constructed.
    if (facts && facts->bPrice && option.m_strMarket == facts->strMarket && option.m_strCode == facts->strCode)
        option.m_pInstrument = facts->instrument;
    option.m_dValue = value;
    return gqservice::getValuePrecisionByOpt(option);
}

QString spacedNumberText(const gqservice::FieldDes& des, double value, int decimals, int flags)
{
    static const QString s_invalid = QStringLiteral("非法值");
    // Only the spaced form adds the user's grouping flag here, and adding it twice changes
    // nothing. A caller of the plain form must put it into flags itself.
    if (des.getProperty(PropSpaced))
        return QY::formatDoubleNumberSpace(value, decimals, flags | getUserConfig()->getSegmentedFormatFlag(), false,
                                           s_invalid);
    return QY::formatDoubleNumber(value, decimals, flags, false, s_invalid);
}

// The rules are tried in a fixed order: the other text wins over the account texts, and both win
// over the market name. showText relies on this for its cells, so a change here alters cells and
// filter strings together.
QString plainText(const STFieldContext& c)
{
    if (const std::vector<std::vector<int>>* paths = rulePaths(c.des, RuleOtherText, 1)) {
        // An empty other text falls back to the field's own text, so the cell is blank only when
        // both are empty.
        const QString other = QY::sToQs(c.record->getString(paths->front().front()));
        return other.isEmpty() ? QY::sToQs(c.record->getString(c.fieldId)) : other;
    }
    // The stored text is not shown here; it only decides between two fixed labels, one for an
    // empty field and one for a filled field.
    if (hasRule(c.des, RuleAccountText))
        return c.record->getString(c.fieldId).empty() ? QStringLiteral("账号") : QStringLiteral("账号单元");
    const std::string text = c.record->getString(c.fieldId);
    if (c.record->getBaseId() == gqservice::KindPriceData && c.des.fieldId() == FieldPriceMarket) {
        const std::string code = c.record->getString(FieldPriceCode);
        // The row's instrument is reused when market and code both agree, which saves a look-up
        // per cell. Callers without facts, or with facts of another instrument, go to the exchange
        // client.
        const auto instrument = c.pFacts && c.pFacts->bPrice && c.pFacts->strMarket == text && c.pFacts->strCode == code
                                    ? c.pFacts->instrument
                                    : exchangeClient()->getInstrument(text, code);
        // These two lines take the market's name from the instrument and show the raw market id
        // when there is none. Other lines pass the id through kvMarketIdToString, with or without
        // an instrument.
        if (c.traderType == TtGlobal || c.traderType == TtElectronic)
            return QY::sToQs(instrument ? instrument->marketDisplayText : text);
        return QY::sToQs(kvMarketIdToString(text, instrument));
    }
    return QY::sToQs(text);
}

QString enumItemText(const STFieldContext& c)
{
    // The stock names replace the table's own only when the field carries the rule with two paths
    // and the configuration switch is on. The paths are merely counted, not followed.
    const bool byStock = hasRulePaths(c.des, RuleEnumByStock, 2) && getConfig()->m_bEnumByStock.load();
    const int type = byStock ? TtStock : c.traderType;
    return QY::sToQs(gqservice::TypeManager::instance()->getEnumItemName(
        c.des.enumTypeName(), c.record->getInt(c.fieldId), static_cast<gqservice::EKvTraderType>(type)));
}

// Differs from the cells' alignment in showDataFieldImpl: without a left or centre property, text
// and enumeration columns are right-aligned here too.
int statAlignment(const gqservice::FieldDes& des)
{
    if (des.getProperty(PropAlignLeft))
        return kAlignLeft;
    if (des.getProperty(PropAlignCenter))
        return kAlignCenter;
    return kAlignRight;
}

boost::shared_ptr<gqservice::IData> holderOf(const boost::shared_ptr<gqservice::IData>& record, int fieldId)
{
    // Ends the recursion for a nested record that is null, so the loop below can pass on whatever
    // getIData returns.
    if (!record)
        return record;
    // The outer level is tested before its nested records, so a field id present on both levels
    // resolves to the outer one.
    if (record->getFieldDes(fieldId))
        return record;
    for (const auto& entry : record->getFieldDes()) {
        if (entry.second && entry.second->dataType() == gqservice::KV_DATA_IDATA) {
            if (const boost::shared_ptr<gqservice::IData> holder = holderOf(record->getIData(entry.first), fieldId))
                return holder;
        }
    }
    return boost::shared_ptr<gqservice::IData>();
}

} // namespace data_table

// ---------------------------------------------------------------------------
// One field into its cell

bool CDataTable::isPriceVolField(int fieldId)
{
    const auto oddIn = [fieldId](int first, int last) { return fieldId >= first && fieldId <= last && fieldId % 2 == 1; };
    return fieldId == 54811 || oddIn(54829, 54847) || oddIn(54853, 54871);
}

// Writes the value first, then colour, alignment and tag. With noStyle the colour and alignment
// steps are skipped, but the value and the tag are still written. The last parameter is not used.
void CDataTable::showDataFieldImpl(bool noStyle, const DataPtr& record, int row, int column,
                                   const gqservice::FieldDes* descriptor, int fieldId, int)
{
    if (!record || !descriptor)
        return;
    const gqservice::FieldDes& d = *descriptor;
    const int t = m_eTraderType;
    const int f = fieldId;
    const bool update = m_bImmediateUpdate;
    const bool clamp = d.getProperty(PropClamp);
    // The facts of the record whose row is being written, else its own.
    data_table::STRecordFacts own;
    // Facts kept for the row are valid only for the record they were made from. A nested record
    // has another address, so its facts are built here for this one call.
    if (!m_pFacts || m_pFacts->pRecord != record.get())
        own = recordFacts(record);
    // own.pRecord is set exactly when the facts were built just above, because record is not null
    // here. The context keeps a pointer to the chosen facts, so own has to live until the function
    // ends.
    const data_table::STRecordFacts& facts = own.pRecord ? own : *m_pFacts;
    const STFieldContext context{record, d, f, t, &facts};

    // Whether the value step leaves the colour to the closing steps; false
    // where it wrote "-", "--" or nothing in place of the value.
    bool colour = true;
    double value = 0;

    // A hidden field still goes through the alignment and tag steps below; only its value and
    // colour are withheld.
    if (!isFieldVisible(context)) {
        setItemText(row, column, QStringLiteral("-"), update);
        colour = false;
    } else {
        switch (d.dataType()) {
        case gqservice::KV_DATA_BOOL:
            setItemText(row, column, record->getBool(f) ? QStringLiteral("是") : QStringLiteral("否"), update);
            break;
        case gqservice::KV_DATA_INT: {
            int v = record->getInt(f);
            if (clamp && v < 0)
                v = 0;
            // A time is written only for 1 up to INT_MAX - 1; zero, negatives and the INT_MAX
            // marker leave the cell blank. For a digital coin the marker is tested before scaling,
            // as multiplied by the step it would look like a real quantity. With 3 decimals 1500
            // becomes 1.500.
            if (d.getProperty(PropTimeText))
                setItemText(row, column, v >= 1 && v < INT_MAX ? dateTimeText(v) : QString(), update);
            else if (facts.bDigital && isPriceVolField(f))
                setItemText(row, column,
                            v == INT_MAX ? QStringLiteral("非法值")
                                         : QY::formatDoubleNumber(v * facts.dStep, facts.iCoinDecimals, 0, false,
                                                                  QStringLiteral("非法值")),
                            update);
            else
                setItemInt(row, column, v, CFlag(getUserConfig()->getSegmentedFormatFlag()), update);
            break;
        }
        case gqservice::KV_DATA_INT64: {
            long long v = record->getLong(f);
            if (clamp && v < 0)
                v = 0;
            setItemLonglong(row, column, v, CFlag(getUserConfig()->getSegmentedFormatFlag()), update);
            break;
        }
        case gqservice::KV_DATA_DOUBLE:
            // value comes back clamped, replaced or converted, and the colour rules below judge
            // this shown amount, not the stored one.
            colour = showDouble(context, row, column, value);
            break;
        case gqservice::KV_DATA_STRING:
            showText(context, row, column);
            break;
        case gqservice::KV_DATA_ENUM:
            setItemText(row, column, enumItemText(context), update);
            // Enumerations are coloured here because the colour step after the switch handles
            // doubles only.
            if (!noStyle && hasRule(d, RuleDirectionColor))
                setItemTextColorKey(row, column, riseFallColorKey(record->getInt(f)), update);
            break;
        default:
            break;
        }
        // When a field has both rules the second call overwrites the first, so the comparison with
        // the base field decides the colour and not the sign.
        if (colour && !noStyle && d.dataType() == gqservice::KV_DATA_DOUBLE) {
            if (hasRule(d, RuleSignColor))
                setItemTextColorKey(row, column, QY::getStockColorKey(value, 0.0), update);
            if (const std::vector<std::vector<int>>* paths = rulePaths(d, RuleBaseColor, 1))
                setItemTextColorKey(row, column,
                                    QY::getStockColorKey(value, record->getDouble(paths->front().front())), update);
        }
    }

    if (!noStyle) {
        // Right is the default for numbers and truth values. An explicit property is tested before
        // the data type, so PropAlignRight makes a difference only for text and enumeration
        // columns, which otherwise go left.
        int alignment = kAlignRight;
        if (d.getProperty(PropAlignLeft))
            alignment = kAlignLeft;
        else if (d.getProperty(PropAlignCenter))
            alignment = kAlignCenter;
        else if (d.getProperty(PropAlignRight))
            alignment = kAlignRight;
        else if (d.dataType() == gqservice::KV_DATA_STRING || d.dataType() == gqservice::KV_DATA_ENUM)
            alignment = kAlignLeft;
        setItemTextAlignment(row, column, alignment, update);
    }
    // The tag belongs to the instrument, not the value, so it does not depend on noStyle or on
    // visibility.
    if (facts.bPrice && column >= 0)
        showTag(facts, row, column);
}

// First come the cases that write a placeholder and return false, then the clamp, then the account
// detail's replacements and conversions, and last the decimals. After a false return the caller
// applies no colour, so value need not be meaningful.
bool CDataTable::showDouble(const data_table::STFieldContext& c, int row, int column, double& value)
{
    const bool isAccountDetail = c.pFacts->bAccountDetail;
    const int broker = c.pFacts->iBroker;
    const int t = c.traderType;
    const int f = c.fieldId;
    const bool update = m_bImmediateUpdate;
    const gqservice::IData& record = *c.record;
    const bool connectAccount = broker == gqservice::KvBrokerHGT || broker == gqservice::KvBrokerSGT;
    // In tables that mix account kinds these five fields show a dash for connect accounts. This
    // precedes reading the value, so neither clamp nor conversion applies.
    if (isValueIn(t, TtBasket, TtCreditSet, TtLine10000, kEnd) && isValueIn(f, 54302, 54303, 54306, 54308, 54315, kEnd)
        && connectAccount) {
        setItemText(row, column, QStringLiteral("-"), update);
        return false;
    }
    // Field 54310 is left blank for interbank accounts in every table, and for bank accounts in
    // every table but KvTraderOtc.
    if (isAccountDetail
        && (broker == gqservice::KvBrokerInterbank || (broker == gqservice::KvBrokerBank && t != gqservice::KvTraderOtc))
        && f == 54310) {
        setItemText(row, column, QString(), update);
        return false;
    }
    value = record.getDouble(f);
    if (c.des.getProperty(PropClamp) && value < 0)
        value = 0;

    // Needed twice: to fetch the amount from another field, and to choose its decimals further
    // down.
    const bool optionAccountValue = t == TtBasket && broker == gqservice::KvBrokerStockOption && f == 54306;
    if (record.getBaseId() == data_table::KindAccountDetailMeta) {
        if (isConnectLine(t)) {
            convertConnectMoney(c, value);
        } else if (isValueIn(t, TtQuickTrade, TtBasket, TtPortfolio, kEnd)) {
            // In these three tables 54330 is forced to zero for connect accounts, whatever the
            // record holds.
            if (f == 54330 && connectAccount)
                value = 0;
            else if (optionAccountValue)
                value = record.getDouble(FieldOptionMarketValue);
        } else if ((t == TtElectronic || t == TtGlobal) && getUserConfig()->getVeskUserType() == 1
                   && (f == FieldFees || f == 54305)) {
            // Reads the stored amount again because value may already be clamped. A stored -5 is
            // thus not taken for missing: with the clamp property it shows as 0, while a true zero
            // or a no-value marker shows "--".
            const double own = record.getDouble(f);
            if (isInvalidDouble(own) || std::fabs(own) <= wn_detail::kEpsilon) {
                setItemText(row, column, QStringLiteral("--"), update);
                return false;
            }
        }
    }

    const int flags = c.des.formatFlag() | getUserConfig()->getSegmentedFormatFlag();
    // This rule takes precedence over the time and money handling below, so a field that has it is
    // formatted as a plain number.
    if (data_table::hasRulePaths(c.des, RulePrecision, 3)) {
        int decimals = 0;
        // Connect lines use fixed decimals and do not ask the precision option: two for the limit
        // prices 54822 and 54823, three for other fields. On the electronic and global lines an
        // option of 8 decimals is cut to 6, while 4 stays 4.
        if (isConnectLine(t))
            decimals = f == 54822 || f == 54823 ? data_table::kConnectLimitDecimals : kConnectPriceDecimals;
        else if (t == TtElectronic || t == TtGlobal)
            decimals = std::min(data_table::precisionByOption(c, value), kMaxElectronicDecimals);
        else
            decimals = data_table::precisionByOption(c, value);
        setItemDouble(row, column, value, decimals, CFlag(flags), update);
    } else if (c.des.getProperty(PropTimeSeconds)) {
        // Zero, negative and missing times give a blank cell. The function still returns true for
        // them, so colour rules on such a field are applied.
        setItemText(row, column, value > 0 && !isInvalidDouble(value) ? dateTimeText(value) : QString(), update);
    } else {
        int decimals = c.des.precision();
        if (isMoneyField(f))
            decimals = getUserConfig()->getPrecisionFormatFlag();
        // Comes last so that the four decimals win over both the descriptor's precision and the
        // user's money setting.
        if (optionAccountValue)
            decimals = kOptionValueDecimals;
        setItemDouble(row, column, value, decimals, CFlag(flags), update);
    }
    return true;
}

// Changes value in place according to the user's display currency. A currency and field pair that
// no branch names keeps the amount as stored, as does a record without an account.
void CDataTable::convertConnectMoney(const data_table::STFieldContext& c, double& value) const
{
    const boost::shared_ptr<gqservice::CAccountInfo>& info = c.pFacts->account;
    // A missing amount stays missing; getMoneyByExchangeRate keeps it as well.
    if (!info || isInvalidDouble(value))
        return;
    // The same connect name is passed for both connect lines, TtSgt as well as TtHgt.
    static const std::string s_connect = "HGT";
    const std::string key = info->getKey();
    const int m = displayCurrency();
    const auto type = static_cast<gqservice::EMoneyType>(m);
    const int f = c.des.fieldId();
    const auto convert = [&](double amount, gqservice::EMoneyRate rate) {
        return gqservice::getMoneyByExchangeRate(amount, key, rate, type, false, s_connect);
    };
    if (m == gqservice::KvMoneyHkd && f == 54304) {
        value = convert(value, kRateBuy);
    } else if (m == gqservice::KvMoneyHkd && f == FieldFees) {
        // The record's own Hong Kong dollar fee is preferred to a computed one: if it holds 12.5,
        // then 12.5 is shown and no rate is applied. Only when it is missing are the fees
        // converted.
        const double hkd = c.record->getDouble(FieldFeesHkd);
        value = isInvalidDouble(hkd) ? convert(value, kRateBuy) : hkd;
    } else if (m == gqservice::KvMoneyUsd && (f == 54304 || f == FieldFees)) {
        // The same two fields use the settle rate for US dollars, unlike the buy rate of the Hong
        // Kong dollar branches.
        value = convert(value, kRateSettle);
    } else if ((m == gqservice::KvMoneyHkd || m == gqservice::KvMoneyUsd)
               && isValueIn(f, 54309, 54310, 54312, 54328, 54337, kEnd)) {
        value = convert(value, kRateSettle);
    } else if (m == gqservice::KvMoneyCny && f == 54330) {
        // 54330 is the one field converted when the display currency is KvMoneyCny; with the other
        // two currencies it is left as stored.
        value = convert(value, kRateSettle);
    }
}

void CDataTable::showText(const data_table::STFieldContext& c, int row, int column)
{
    const bool update = m_bImmediateUpdate;
    // Rule-driven texts are finished by plainText and skip the special cases below, including the
    // sort value and the time formatting.
    if (data_table::hasRulePaths(c.des, RuleOtherText, 1) || data_table::hasRule(c.des, RuleAccountText)) {
        setItemText(row, column, data_table::plainText(c), update);
        return;
    }
    const gqservice::IData& record = *c.record;
    const int f = c.des.fieldId();
    const bool priceRecord = record.getBaseId() == gqservice::KindPriceData;
    // At most one branch below applies, tested in order; a text that matches none is shown as
    // stored.
    std::string s = record.getString(c.fieldId);
    if (priceRecord && f == FieldPriceMarket) {
        s = qsToS(data_table::plainText(c));
    } else if (priceRecord && f == FieldPriceTimeText) {
        // The stored text is ignored and rebuilt from the seconds in 54872, so the cell follows
        // that field.
        s = qsToS(QY::secondToQDateTime(record.getInt(FieldPriceTime)).toString(QStringLiteral("hh:mm:ss")));
    } else if (f == FieldSortedByHead) {
        const QStringList parts = QY::sToQs(s).split(QLatin1Char('#'));
        bool ok = false;
        // For "12.5#abc" the cell sorts by 12.5 but still shows the whole text. Without a "#", or
        // with a head that is no number, ok stays false and no sort value is set.
        const double head = parts.size() >= 2 ? parts.front().toDouble(&ok) : 0;
        if (ok)
            setCompareData(row, column, head);
    } else if (c.des.getProperty(PropTimeText) && s.find(':') == std::string::npos) {
        s = qsToS(timeWithColons(s));
    } else if (c.des.getProperty(PropTextParts)) {
        // Keeps the first two parts: "a|b|c" becomes "a|b", and a text with one or two parts is
        // unchanged.
        s = qsToS(QY::sToQs(s).split(QLatin1Char('|')).mid(0, 2).join(QLatin1Char('|')));
    }
    setItemText(row, column, s, update);
}

// Tags two columns under different conditions: the name by the kind of stock, the code by its
// market layer. TtCreditSet is in both lists, so one row there can carry both tags.
void CDataTable::showTag(const data_table::STRecordFacts& price, int row, int column)
{
    const bool update = m_bImmediateUpdate;
    const int t = m_eTraderType;
    const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument = price.instrument;
    if (column == fieldID2columnID(FieldPriceName) && isValueIn(t, TtStock, TtBasket, TtCredit, TtCreditSet, kEnd)) {
        // Without an instrument the function leaves the cell's tag untouched, unlike an instrument
        // that matches no case below.
        if (!instrument)
            return;
        const std::string& market = instrument->market;
        const std::string& code = instrument->stockCode;
        QString image;
        QString tip;
        // The first match wins, so the order is a ranking. Delisting is tested ahead of the market
        // check and applies on any market; the empty branch after it stops other markets from
        // reaching the remaining tests.
        if (gqservice::isTypedStock(gqservice::TypedStockDelisting, market, code, instrument->productId, instrument)) {
            image = QStringLiteral("img_code_delisting_finishing_icon");
            tip = QStringLiteral("退市整理股票");
        } else if (!isStockMarket(market)) {
        } else if (instrument->bondInvestorFlag == 1) {
            image = QStringLiteral("img_bond_qualified_investor_icon");
            tip = QStringLiteral("此品种仅面向债券专业投资者");
        } else if (isShenzhenGemBoard(market, code)) {
            image = QStringLiteral("img_code_gem_icon");
            tip = QStringLiteral("创业板");
        } else if (gqservice::isTechBoardCDRCode(market, code)) {
            // The narrower test for tech board receipts comes before the general one for receipts
            // and before the board itself; placed later, it could lose to either.
            image = QStringLiteral("img_code_kcb_cdr_icon");
            tip = QStringLiteral("科创板存托凭证");
        } else if (gqservice::isCDRCode(market, code)) {
            image = QStringLiteral("img_code_cdr_icon");
            tip = QStringLiteral("存托凭证");
        } else if (gqservice::isTypedStock(gqservice::TypedStockStar, market, code, std::string(), instrument)
                   || gqservice::isTypedStock(gqservice::TypedStockStarGrowth, market, code, std::string(), instrument)) {
            image = QStringLiteral("img_code_kcb_icon");
            tip = QStringLiteral("科创板");
        } else if (gqservice::isInnovateCode(market, code)) {
            image = QStringLiteral("img_code_innovate_icon");
            tip = QStringLiteral("创新企业股票");
        }
        // Called even when nothing matched, with an empty image and an empty tip.
        setItemTextSpecialTagImg(row, column, image, tip, update);
    } else if (column == fieldID2columnID(FieldPriceCode) && (t == TtNeeq || t == TtCreditSet)) {
        // Both an instrument and one of these two markets are required; otherwise the code cell's
        // tag is not touched.
        if (!instrument || !(isNew3BoardMarket(instrument->market) || isBJMarket(instrument->market)))
            return;
        QString image;
        QString tip;
        // Layers other than 1, 2 and 3 leave the image and tip empty, and the call below passes
        // them on as they are.
        switch (instrument->neeqLayer) {
        case 1:
            image = QStringLiteral("img_neeq_innovate_icon");
            tip = QStringLiteral("创新层股票");
            break;
        case 2:
            image = QStringLiteral("img_neeq_basics_icon");
            tip = QStringLiteral("基础层股票");
            break;
        case 3:
            image = QStringLiteral("img_neeq_selects_icon");
            tip = QStringLiteral("北交所股票");
            break;
        default:
            break;
        }
        setItemTextSpecialTagImg(row, column, image, tip, update);
    }
}

} // namespace WN
