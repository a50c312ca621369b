/*
 * Turns one field of one record into a table cell: text, raw value, unit and colour key, all
 * written to m_out. run() first calls prepare(), which settles whether the field is visible and
 * may switch m_iTradeType, then picks a formatter by the field's data type. The int and double
 * formatters try the cases of the business lines first, fall back to a common path, and end with a
 * step that can overwrite what was written. The descriptor's rules and properties steer clamping,
 * lots, decimals and colour, while the kind and trade type select the exceptions.
 */
#include "HpfDataFieldFormatter.h"
#include "RecordRules.h"

#include "recordtables/HpfDataModel.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "dynamicrecord/TypeManager.h"
#include "env/Config.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderData.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/LogCenter.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"
#include "utils/TimeText.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace WN {

namespace {

using namespace record_rules;

// The kind whose records never take the account type of rule 14.
constexpr int kNoAccountTypeKind = 16373;

// Operation types of the rules.
constexpr int OpOtcSubscribe = 202;
constexpr int OpOtcRedeem = 203;
constexpr int OpInterbankWithdrawn = 1123;

// The price type of an order at the after-hours fixed price.
constexpr int PriceTypeAfterHours = 117;
// The one field of the special edition that shows eight decimals.
constexpr int FieldEightDecimals = 63611;

// Decimals the rules give: the most the money-precision setting may ask,
// the most the special edition shows, prices finer than a cent and stock
// deal averages.
constexpr int kMaxMoneyDecimals = 6;
constexpr int kMaxSpecialDecimals = 8;
constexpr int kFinePriceDecimals = 4;
constexpr int kAveragePriceDecimals = 3;

// Where the ERROR line of a failed number text is logged: under the row's
// operation and the location the terminal's log readers know it by.
constexpr const char* kLogFunction = "WN::CHpfData::getDataFieldDisplayString";
constexpr const char* kLogFile = "CHpfDataModel";
constexpr int kLogLineByField = 2387;
constexpr int kLogLineByInstrument = 2280;

bool isHongKongConnect(const std::string& market)
{
    return isHGTMarket(market) || isSGTMarket(market);
}

// Neither the no-value marker nor (within 1e-5) zero.
bool isValidAmount(double value)
{
    // Zero counts as absent here, which lets otcFraction() keep the integer quantity when the
    // companion amount was left at 0.
    return !isInvalidDouble(value) && !isZero(value);
}

// A number that may enter arithmetic: finite and not the no-value marker.
bool isAmount(double value)
{
    return std::isfinite(value) && !isInvalidDouble(value);
}

// An exchange rate that may convert an amount.
bool isUsableRate(double rate)
{
    // The lower bound rejects zero, tiny and negative rates, because convertPositionMoney() and
    // convertPositionSumMoney() may divide by the result.
    return isAmount(rate) && rate > wn_detail::kEpsilon;
}

// Repurchase operations, whose prices are rates.
bool isRateQuoted(int operation)
{
    // Both bounds are exclusive: 144 to 163 are rate quoted, 143 and 164 are not.
    return operation > 143 && operation < 164;
}

WN::CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance();
}

// The whole part of a double that fits 64 bits (0 for one that does not).
long long wholePart(double value)
{
    long long whole = 0;
    return wn_detail::truncateToInt64(value, whole) ? whole : 0;
}

} // namespace

// The initialisers dereference model and record, so neither may be null. m_bLots reads m_bVolume,
// and members are initialised in the order the class declares them, so m_bVolume has to be
// declared first. m_iTradeType starts as the model's line, but prepare() may replace it.
CHpfDataFieldFormatter::CHpfDataFieldFormatter(const CHpfData& row, const boost::shared_ptr<CHpfDataModel>& model,
                                               const boost::shared_ptr<gqservice::IData>& record,
                                               const gqservice::FieldDes& descriptor, int fieldId, int rowKind,
                                               int column, const STOutput& output)
    : m_row(row)
    , m_pModel(model)
    , m_pRecord(record)
    , m_des(descriptor)
    , m_iField(fieldId)
    , m_iRowKind(rowKind)
    , m_iColumn(column)
    , m_out(output)
    , m_iTradeType(model->tradeType())
    , m_iKind(record->getBaseId())
    , m_bClamp(descriptor.getProperty(PropClamp))
    , m_bVolume(descriptor.getProperty(PropVolume))
    , m_bLots(m_bVolume && !getUserConfig()->m_bVolumeInShares.load())
    , m_iFlags(descriptor.formatFlag())
{
}

void CHpfDataFieldFormatter::run()
{
    // On false prepare() has already written the dash, so nothing more may touch the cell.
    if (!prepare())
        return;
    switch (m_des.dataType()) {
    case gqservice::KV_DATA_BOOL:
        formatBool();
        break;
    case gqservice::KV_DATA_INT:
        formatInt();
        break;
    case gqservice::KV_DATA_INT64:
        formatLongLong();
        break;
    case gqservice::KV_DATA_DOUBLE:
        formatDouble();
        break;
    case gqservice::KV_DATA_STRING:
        formatText();
        break;
    case gqservice::KV_DATA_ENUM:
        formatEnum();
        break;
    // A data type without a formatter leaves m_out as it was handed in.
    default:
        break;
    }
}

// Gives the first path of a rule, or null when the rule is absent, has no paths or starts with an
// empty one. A non-null result therefore has at least one element and callers use front()
// unchecked. The pointer refers into the descriptor's own map and must not outlive it.
const std::vector<int>* CHpfDataFieldFormatter::firstPath(int rule) const
{
    gqservice::FieldDes::FuncMap::const_iterator it;
    if (!m_des.findFunc(rule, it) || it->second.empty() || it->second.front().empty())
        return nullptr;
    return &it->second.front();
}

std::string CHpfDataFieldFormatter::market(int fieldId) const
{
    return m_pRecord->getString(fieldId);
}

// Resets the raw value along with the text, so a blanked cell keeps no number behind the dash.
// Cases that blank the text alone assign m_out.text directly instead.
void CHpfDataFieldFormatter::setDash()
{
    m_out.text = dash();
    m_out.raw = CHpfData::OriginData();
}

// An int field can sit in a column declared as double. The integer formatters ask this to store
// the raw value in the type the column has.
bool CHpfDataFieldFormatter::isDoubleColumn() const
{
    return m_pModel->columnType(m_pModel->getColumnIdByFileId(m_iField)) == QVariant::Double;
}

// ---------------------------------------------------------------------------
// Preparation and visibility

bool CHpfDataFieldFormatter::visibleFor(int traderType) const
{
    return gqservice::TypeManager::instance()->getFieldVisibleByType(
        &m_des, static_cast<gqservice::EKvTraderType>(traderType));
}

// Returns false after writing a dash for a hidden field. The visibility tests must run on the
// model's own trade type, so the switch to the line of the deal's account comes last; done
// earlier, it would change which rules apply.
bool CHpfDataFieldFormatter::prepare()
{
    const std::vector<int>* accountPath = firstPath(RuleAccountType);
    if (m_iKind == gqservice::KindPositionSumStatics && !accountPath) {
        if (const auto sum = boost::dynamic_pointer_cast<gqservice::CPositionSumStatics>(m_pRecord))
            m_iAccountType = sum->accountType();
    }

    const int t = m_iTradeType;
    const bool bRuleLine = isValueIn(t, TtBasket, TtLine10000, TtCreditSet, TtReadonlyPbt, TtQuickTrade, TtPortfolio, kEnd);
    bool bVisible = true;
    if (accountPath) {
        if (bRuleLine) {
            const boost::shared_ptr<gqservice::IData> holder =
                gqservice::TypeManager::instance()->getLastIData(m_pRecord, *accountPath);
            // The path leads to the holder and its second element is the field read there, so a
            // path of one element leaves m_iAccountType as it was.
            if (holder && accountPath->size() >= 2 && m_pRecord->getKindPair().first != kNoAccountTypeKind)
                m_iAccountType = holder->getInt((*accountPath)[1]);
        }
        // Asked whenever the rule exists, also on lines where bRuleLine is false and no account
        // type was read from the record.
        bVisible = visibleByAccountType();
    }
    // On the rule lines the market's answer replaces the one by account type; the two are not
    // combined. A field with both rules is therefore shown or hidden by its market alone.
    if (const std::vector<int>* marketPath = firstPath(RuleMarket)) {
        if (bRuleLine) {
            const boost::shared_ptr<gqservice::IData> holder =
                gqservice::TypeManager::instance()->getLastIData(m_pRecord, *marketPath);
            bVisible = visibleByMarket(holder ? holder->getString(marketPath->front()) : std::string());
        }
    }
    if (!bVisible) {
        setDash();
        return false;
    }

    // A quick-trading deal is formatted for the line of its account.
    if (t == TtQuickTrade && m_iKind == gqservice::KindDealDetail) {
        const auto deal = boost::dynamic_pointer_cast<gqservice::CDealDetail>(m_pRecord);
        // From here on the formatters see the line of the deal's account instead of TtQuickTrade.
        // If the deal or its account is missing, the line stays TtQuickTrade.
        if (const auto account = deal ? deal->account() : boost::shared_ptr<gqservice::CAccountInfo>())
            m_iTradeType = getTraderTypeByBrokerType(account->brokerType());
    }
    return true;
}

// Maps the account type to the line whose visibility setting decides. An account type that matches
// no case leaves asked at 0, and the field stays visible.
bool CHpfDataFieldFormatter::visibleByAccountType() const
{
    // The line whose visibility counts for the account type; 0 when the
    // visibility stays as it is.
    int asked = 0;
    switch (m_iAccountType) {
    case gqservice::KvBrokerFuture:
        asked = TtFuture;
        break;
    case gqservice::KvBrokerStock:
        asked = TtStock;
        break;
    case gqservice::KvBrokerCredit:
        // Credit accounts count for two lines, and being visible on either is enough, so this case
        // answers directly instead of through asked.
        return visibleFor(TtStock) || visibleFor(TtCredit);
    case gqservice::KvBrokerFutureOption:
        asked = TtFutureOption;
        break;
    case gqservice::KvBrokerHGT:
        asked = TtHgt;
        break;
    case gqservice::KvBrokerUsEquitySwap:
        asked = TtOverseaStock;
        break;
    case gqservice::KvBrokerSGT:
        asked = TtSgt;
        break;
    case gqservice::KvBrokerElectronic:
    case gqservice::KvBrokerElectronicOther:
        asked = TtElectronic;
        break;
    case gqservice::KvBrokerGlobal:
    case gqservice::KvBrokerForeignFuture:
        asked = TtGlobal;
        break;
    case gqservice::KvBrokerInterbank:
        asked = TtInterbank;
        break;
    default:
        break;
    }
    // Some account types are asked about on the TtCreditSet line alone. A gold account there needs
    // TtGold to be visible, while on another line asked stays 0 and the field shows. OTC accounts
    // work the other way round: they are tested everywhere except on TtCreditSet.
    if (m_iTradeType == TtCreditSet) {
        switch (m_iAccountType) {
        case gqservice::KvBrokerStockOption:
            asked = TtStockOption;
            break;
        case gqservice::KvBrokerNeeq:
            asked = TtNeeq;
            break;
        case gqservice::KvBrokerGold:
            asked = TtGold;
            break;
        case gqservice::KvBrokerAllBusiness:
            asked = TtReadonlyPbt;
            break;
        default:
            break;
        }
    } else if (m_iAccountType == gqservice::KvBrokerOtc) {
        asked = TtOtc;
    }
    return asked == 0 || visibleFor(asked);
}

// The first matching market test decides, so the order of the tests is part of the rule.
bool CHpfDataFieldFormatter::visibleByMarket(const std::string& market) const
{
    // The utility library counts the national equities market among the
    // stock markets; its own line is asked first so that it keeps it.
    if (isNew3BoardMarket(market))
        return visibleFor(TtNeeq);
    if (isStockMarket(market))
        return visibleFor(TtStock) || visibleFor(TtCredit);
    if (isFutureMarket(market))
        return visibleFor(TtFuture) || visibleFor(TtFutureOption);
    if (isHGTMarket(market))
        return visibleFor(TtHgt);
    if (isSGTMarket(market))
        return visibleFor(TtSgt);
    if (isGoldMarket(market))
        return visibleFor(TtGold);
    if (isStockOptionMarket(market))
        return visibleFor(TtStockOption);
    // A market none of the tests recognises is treated as futures, but without the TtFutureOption
    // alternative that a recognised futures market gets.
    return visibleFor(TtFuture);
}

// ---------------------------------------------------------------------------
// Bool

void CHpfDataFieldFormatter::formatBool()
{
    const bool b = m_pRecord->getBool(m_iField);
    m_out.raw.setBool(b);
    m_out.text = b ? QStringLiteral("是") : QStringLiteral("否");

    const int t = m_iTradeType;
    const int f = m_iField;
    // The dash replaces the text alone; the raw value keeps the bool set above.
    if (isValueIn(t, TtBasket, TtLine10000, TtPortfolio, kEnd) && f == 54709) {
        const std::string m = market(54702);
        if (isStockMarket(m) || isHongKongConnect(m) || isStockOptionMarket(m))
            m_out.text = dash();
    }
    // Each of the two flags depends on a companion string field. When that string is empty the
    // text is cleared, so that no "否" appears for something that was not given.
    if (t == TtRateSwap) {
        if ((f == 3000732 && m_pRecord->getString(3000733).empty())
            || (f == 3000939 && m_pRecord->getString(3000908).empty()))
            m_out.text.clear();
    }
}

// ---------------------------------------------------------------------------
// Int and 64-bit int

CHpfDataFieldFormatter::STVolume CHpfDataFieldFormatter::volumeOf(long long value, bool bMissing) const
{
    // Converts a stored count into what the cell shows. A missing value returns before any
    // arithmetic, since dividing the marker would make it look like a real quantity. In lots, 250
    // with a unit of 100 gives dValue 2.5 and bWhole false, and 300 gives 3 and true. The unit
    // must not be 0, because it is used with % and as a divisor.
    STVolume volume;
    volume.bMissing = bMissing;
    if (bMissing)
        return volume;
    if (m_bLots) {
        const long long unit = m_row.getVolumeUnit();
        volume.bWhole = value % unit == 0;
        volume.dValue = static_cast<double>(value) / static_cast<double>(unit);
    } else {
        volume.dValue = static_cast<double>(value);
    }
    return volume;
}

bool CHpfDataFieldFormatter::formatCoinQuantity(double value)
{
    // Returns false with the text untouched when the field is no coin quantity or the row has no
    // factor; the caller then formats it as an ordinary volume. The factor serves as the number of
    // decimals.
    int factor = 0;
    if (!CHpfData::isDigicoinVolField(m_iField, m_iKind) || !m_row.precFactor(factor))
        return false;
    // Quantities are held in millionths, so 2500000 shows as 2.5. The raw value is left to the
    // caller, which stores the unscaled number.
    m_out.text = QY::formatDoubleNumber(value * 0.000001, factor, m_iFlags, false);
    return true;
}

// Looks for a double field that holds the fractional amount behind an integer quantity on an OTC
// market. Each kind keeps its market and its companion fields under its own ids. On false, value
// is untouched and the caller goes on with the integer.
bool CHpfDataFieldFormatter::otcFraction(double& value) const
{
    int source = 0;
    if (m_iKind == gqservice::KindOrderDetail && isOtcMarket(market(54202))) {
        const int op = m_pRecord->getInt(54211);
        // Among orders this applies to redemptions, and to subscriptions whose direction is sell.
        // Of their fields just 54216 and 54221 have a companion; others leave source at 0.
        if ((op == OpOtcSubscribe && m_pRecord->getInt(54213) == gqservice::KvEntrustSell) || op == OpOtcRedeem)
            source = m_iField == 54216 ? 54240 : m_iField == 54221 ? 54243 : 0;
    } else if (m_iKind == gqservice::KindPositionDetail && isOtcMarket(market(54502))) {
        switch (m_iField) {
        case 54512:
        case 54533:
            source = 54548;
            break;
        case 54531:
            source = 54549;
            break;
        case 54530:
            source = 54550;
            break;
        default:
            break;
        }
    } else if (m_iKind == gqservice::KindPositionStatics && isOtcMarket(market(54702))) {
        switch (m_iField) {
        case 54710:
        case 54731:
            source = 54749;
            break;
        case 54729:
            source = 54750;
            break;
        case 54728:
            source = 54751;
            break;
        default:
            break;
        }
    }
    if (source == 0)
        return false;
    const double amount = m_pRecord->getDouble(source);
    // A companion that is zero or unset does not override the integer quantity.
    if (!isValidAmount(amount))
        return false;
    value = amount;
    return true;
}

void CHpfDataFieldFormatter::addVolumeUnit()
{
    // Applies to volume fields, and there just while the row reports the unit of this column as
    // empty.
    if (!m_bVolume || !m_row.isStockUnitEmpty(m_iColumn))
        return;
    const QString unit = m_row.getStockUnit();
    // The count was divided into lots, so the share unit has to become the lot unit. A unit other
    // than "股" is kept even when lots are shown.
    m_out.unit = m_bLots && unit == QStringLiteral("股") ? QStringLiteral("手") : unit;
}

void CHpfDataFieldFormatter::formatInt()
{
    // When a special case answers true it has finished the cell, and no volume unit is added,
    // since that happens inside formatIntVolume(). applyAfterInt() runs in both cases and has the
    // last word.
    if (!formatIntSpecialCase())
        formatIntVolume();
    applyAfterInt();
}

// True means the cell is written. The conditions on line, kind and field are tried in order, and a
// branch whose inner condition fails returns false at once, which sends the field to the plain
// volume path.
bool CHpfDataFieldFormatter::formatIntSpecialCase()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    if (t == TtBasket && f == 54723) {
        if (isHongKongConnect(market(54702))) {
            setDash();
            return true;
        }
        return false;
    }
    if (t == TtCredit && (f == 1390218 || f == 1390222)) {
        // Counterpart of the test in formatDoubleSpecialCase(): with the module on, buy entries
        // blank these integer fields and sell entries blank 1390217 and 1390223. A change to one
        // condition usually concerns the other.
        if (m_pRecord->getInt(1390215) == gqservice::KvEntrustBuy
            && switches()->checkModule({"mdl_order", "mdl_order_debt_compact_rectify_content"})) {
            setDash();
            return true;
        }
        return false;
    }
    if (isValueIn(t, TtOtc, TtLine10000, TtPortfolio, kEnd) && f == 3009525) {
        // The same two kinds get the percent yield in formatDoubleSpecialCase().
        const int kind = m_pRecord->getInt(3009515);
        if (kind != 205 && kind != 206)
            return false;
        int days = m_pRecord->getInt(f);
        // INT_MAX is the no-value marker of int fields. The raw value receives the 64-bit marker
        // LLONG_MAX instead, so it cannot pass for a large number of days.
        if (days == INT_MAX) {
            m_out.text = QY::formatIntNumber(days, 0, 0);
            m_out.raw.setLongLong(LLONG_MAX);
            return true;
        }
        if (m_bClamp && days < 0)
            days = 0;
        // Zero or negative days leave the cell empty rather than showing "0天", and the raw value
        // is cleared with it.
        if (days <= 0) {
            m_out.text.clear();
            m_out.raw = CHpfData::OriginData();
            return true;
        }
        const int grouping = getUserConfig()->m_bDayCountSegmented.load() ? utils::FormatNumberSegmentedCount : 0;
        m_out.text = QY::formatIntNumber(days, 0, grouping) + QStringLiteral("天");
        if (isDoubleColumn())
            m_out.raw.setDouble(days);
        else
            m_out.raw.setLongLong(days);
        return true;
    }
    if (r == KindOtcRate && f == 3009713) {
        const int value = m_pRecord->getInt(f);
        // The field is stored in ten-thousandths: 12345 becomes 1.2345, shown with four decimals.
        // The marker INT_MAX has to be caught before the division, which would turn it into an
        // ordinary number.
        m_out.text = value == INT_MAX ? QY::formatIntNumber(value, 0, 0)
                                      : QY::formatDoubleNumber(value / 10000.0, 4, 0, false);
        return true;
    }
    if (r == KindBondTrade && f == 1637103) {
        m_out.text = QY::sToQs(gqservice::TypeManager::instance()->getEnumItemName(
            "gqservice::EBondTradeType", m_pRecord->getInt(f), gqservice::KvTraderStock));
        return true;
    }
    if (r == KindTimeOfDay && f == 1677205) {
        const int value = m_pRecord->getInt(f);
        // The marker goes to the number formatter, because it is not a time that could be
        // converted.
        m_out.text = value == INT_MAX ? QY::formatIntNumber(value, 0, 0) : QY::sToQs(utils::getStrTimeByTime(value));
        return true;
    }
    return false;
}

void CHpfDataFieldFormatter::formatIntVolume()
{
    const int value = m_pRecord->getInt(m_iField);
    STVolume volume = volumeOf(value, value == INT_MAX);
    // Asked before the missing test, because a valid OTC amount fills in even for an integer field
    // that holds no value. The amount replaces dValue as it is and is not divided by the lot unit.
    if (otcFraction(volume.dValue)) {
        volume.bMissing = false;
        volume.bFractional = true;
    }
    // The text comes from the formatter's handling of the marker, and the raw value gets the
    // marker that matches the column type. Returning here also keeps a unit from being added to a
    // cell without a number.
    if (volume.bMissing) {
        m_out.text = QY::formatIntNumber(value, 0, 0);
        if (isDoubleColumn())
            m_out.raw.setDouble(DBL_MAX);
        else
            m_out.raw.setLongLong(LLONG_MAX);
        return;
    }

    const double d = volume.dValue;
    long long whole = wholePart(d);
    if (m_bClamp && whole < 0)
        whole = 0;
    if (!formatCoinQuantity(d)) {
        // Part lots and fractional OTC amounts show two decimals: 250 shares with a unit of 100
        // are 2.5 lots. This text is floored at zero whether or not the field clamps, while whole
        // numbers follow m_bClamp.
        if ((m_bLots && !volume.bWhole) || volume.bFractional)
            m_out.text = QY::formatDoubleNumber(std::max(d, 0.0), 2, m_iFlags, false);
        else
            m_out.text = QY::formatIntNumber(static_cast<int>(whole), 0, 0);
    }
    if (isDoubleColumn())
        m_out.raw.setDouble(m_bClamp ? static_cast<double>(whole) : d);
    else
        m_out.raw.setLongLong(whole);
    addVolumeUnit();
}

// Runs after both integer paths and overwrites them for certain combinations of line, kind and
// field. It reads the record again, because the text may already be in lots or blanked.
void CHpfDataFieldFormatter::applyAfterInt()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    if (t == TtOtc && r == KindOtcFund && f == 3009525) {
        // In these states the text becomes a dash while the raw value written earlier stays.
        const int state = m_pRecord->getInt(3009509);
        if (state >= 0 && state <= 5)
            m_out.text = dash();
    }
    if (r == KindAgreedRepurchase && f == 80620) {
        const int value = m_pRecord->getInt(f);
        const std::string expiry = getThridExpireContinueText(value);
        // Without a matching expiry text the plain number from the volume path remains.
        if (!expiry.empty())
            m_out.text = QStringLiteral("协议回购") + QY::sToQs(expiry);
    }
    // A withdrawn interbank entry has no meaningful value in these fields, so text and raw value
    // are both dropped. applyAfterDouble() does the same for the double fields.
    if (isValueIn(t, TtInterbank, TtLine10000, TtCreditSet, TtPortfolio, kEnd)) {
        if ((r == KindInterbankQuote && (f == 2291625 || f == 2291631)
             && m_pRecord->getInt(2291608) == OpInterbankWithdrawn)
            || (r == KindInterbankDeal && f == 2290514 && m_pRecord->getInt(2290522) == OpInterbankWithdrawn))
            setDash();
    }
    if ((t == TtFicc || t == TtLine10000) && r == KindMatchedTrade && (f == 1690207 || f == 1690227 || f == 1690236)) {
        const int value = m_pRecord->getInt(f);
        if (value == INT_MAX) {
            m_out.text = QY::formatIntNumber(value, 0, 0);
        } else {
            char time[40];
            // The time is packed as HHMMSS in decimal digits. For 93005 the parts are 9, 930 % 100
            // = 30 and 5, shown as 09:30:05; the padding restores the zero that the integer cannot
            // hold.
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", value / 10000, value / 100 % 100, value % 100);
            m_out.text = QString::fromLatin1(time);
        }
    }
}

// The 64-bit counterpart of formatIntVolume(), with its one special case up front and no step
// afterwards. The no-value marker is LLONG_MAX here.
void CHpfDataFieldFormatter::formatLongLong()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    if (t == TtBasket && (f == 54744 || f == 54730) && isHongKongConnect(market(54702))) {
        setDash();
        return;
    }
    const long long value = m_pRecord->getLong(f);
    STVolume volume = volumeOf(value, value == LLONG_MAX);
    // As for int fields, this must precede the missing test so that a companion amount can stand
    // in for a missing count.
    if (otcFraction(volume.dValue)) {
        volume.bMissing = false;
        volume.bFractional = true;
    }
    const bool bDoubleColumn = isDoubleColumn();
    if (volume.bMissing) {
        m_out.text = QY::formatLonglongNumber(value, 0, 0);
        if (bDoubleColumn)
            m_out.raw.setDouble(DBL_MAX);
        else
            m_out.raw.setLongLong(LLONG_MAX);
        return;
    }

    const double d = volume.dValue;
    // A position may show short (negative) where the model allows it.
    const bool bClamp = f == 54710 ? m_bClamp && !m_pModel->getDisplayAllowMinus() : m_bClamp;
    if (!formatCoinQuantity(d)) {
        // Unlike formatIntVolume(), a fractional text is floored at zero just when bClamp holds,
        // so a short position of -2.5 lots can show as such.
        if ((m_bLots && !volume.bWhole) || volume.bFractional) {
            m_out.text = QY::formatDoubleNumber(bClamp ? std::max(d, 0.0) : d, 2, m_iFlags, false);
        } else {
            long long whole = wholePart(d);
            if (bClamp && whole < 0)
                whole = 0;
            m_out.text = QY::formatLonglongNumber(whole, 0, 0);
        }
    }
    // Clamping affects the text and not the raw value. A column that is not double keeps the
    // stored count: 300 shares with a unit of 100 show as 3 lots and keep 300 as raw value.
    if (bDoubleColumn)
        m_out.raw.setDouble(d);
    else
        m_out.raw.setLongLong(value);
    addVolumeUnit();
}

// ---------------------------------------------------------------------------
// Double: the cases of the business lines, then the common case: the amount
// in the user's currency, its decimals from the field or from the
// instrument, and its colour.

void CHpfDataFieldFormatter::formatDouble()
{
    if (!formatDoubleSpecialCase())
        formatDoubleCommon();
    // Comes after both paths so that it can still blank a cell that either of them filled. The
    // unit is added last and is independent of the text.
    applyAfterDouble();
    addVolumeUnit();
}

// True means the cell is complete, and the currency conversion, instrument decimals and colours of
// formatDoubleCommon() are skipped.
bool CHpfDataFieldFormatter::formatDoubleSpecialCase()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    if (t == TtBasket || t == TtLine10000 || t == TtPortfolio) {
        if ((f == 54716 || f == 54718 || f == 54720) && isHongKongConnect(market(54702))) {
            setDash();
            return true;
        }
    }
    if (t == TtInterbank && f == 2290618 && m_pRecord->getInt(2290626) == 1) {
        setDash();
        return true;
    }
    // Counterpart of the buy test in formatIntSpecialCase(), under the same module switch.
    if (t == TtCredit && (f == 1390217 || f == 1390223) && m_pRecord->getInt(1390215) == gqservice::KvEntrustSell
        && switches()->checkModule({"mdl_order", "mdl_order_debt_compact_rectify_content"})) {
        setDash();
        return true;
    }
    // A fund's yield, stored as a fraction, shows in percent.
    if ((t == TtOtc || t == TtLine10000 || t == TtPortfolio) && f == 3009520) {
        const int kind = m_pRecord->getInt(3009515);
        if (kind == 205 || kind == 206) {
            double value = m_pRecord->getDouble(f);
            if (m_bClamp && value < 0)
                value = 0;
            // The text is multiplied by 100 while the raw value stays the fraction: 0.0325 shows
            // as 3.25 and keeps 0.0325. The no-value marker is passed on unscaled, since after a
            // multiplication the formatter could no longer recognise it.
            m_out.text = QY::formatDoubleNumberSpace(isInvalidDouble(value) ? value : value * 100, m_des.precision(),
                                                     m_iFlags | getUserConfig()->getSegmentedFormatFlag(), false);
            m_out.raw.setDouble(value);
            return true;
        }
    }
    // Prices that are rates (repurchases) carry "%".
    if (t == TtStock || t == TtFicc || t == TtLine10000) {
        // -1 stands for "not a rate" and sends the field on to the common path.
        int decimals = -1;
        // Orders and deals keep their operation under different ids, so each price field is paired
        // with the operation field of its own kind. An order with operation 150 shows its price in
        // percent; with 164 it is an ordinary price.
        if (((f == 54215 || f == 54230) && isRateQuoted(m_pRecord->getInt(54211)))
            || (f == 54414 && isRateQuoted(m_pRecord->getInt(54422))))
            decimals = m_des.precision();
        else if (f == 80612)
            decimals = 3;
        if (decimals >= 0) {
            const double value = m_pRecord->getDouble(f);
            m_out.text = QY::formatDoubleNumberSpace(
                value, decimals,
                m_iFlags | getUserConfig()->getSegmentedFormatFlag() | utils::FormatNumberRatioPercent, false);
            m_out.raw.setDouble(value);
            return true;
        }
    }
    return false;
}

// The order counts: clamp, classify the market, convert the currency, then store the raw value and
// build the text. Conversion needs the market class, and the raw value must be taken after it to
// be in the currency the text shows.
void CHpfDataFieldFormatter::formatDoubleCommon()
{
    double value = m_pRecord->getDouble(m_iField);
    if (m_bClamp && value < 0)
        value = 0;
    const STMarketClass market = marketClass();
    convertMoney(value, market);
    m_out.raw.setDouble(value);

    const std::vector<int>* zeroBase = firstPath(RuleZeroBase);
    // When the base field is zero the text becomes a dash, but the raw value set above stays and
    // the colours below are still worked out.
    if (zeroBase && isZero(m_pRecord->getDouble(zeroBase->front()))) {
        m_out.text = dash();
    } else {
        int marketField = 0;
        int codeField = 0;
        // A field whose precision rule names a market and a code takes its decimals from that
        // instrument; otherwise the field itself decides.
        if (instrumentPaths(marketField, codeField))
            formatByInstrument(value, market, marketField, codeField);
        else
            formatByField(value);
        // An order at the after-hours fixed price shows this label in place of its price. The raw
        // value still holds the number.
        if (m_iKind == gqservice::KindOrderInfo && m_iField == gqservice::COrderInfo::FieldPrice) {
            const auto info = boost::dynamic_pointer_cast<gqservice::COrderInfo>(m_pRecord);
            if (info && info->priceType() == PriceTypeAfterHours)
                m_out.text = QStringLiteral("盘后定价");
        }
    }

    gqservice::FieldDes::FuncMap::const_iterator it;
    if (m_des.findFunc(RuleSignColor, it))
        m_out.colorKey = QY::getStockColorKey(value, 0.0);
    // Comes after the sign colour, so a field with both rules is coloured by comparison with its
    // base field.
    if (const std::vector<int>* base = firstPath(RuleBaseColor))
        m_out.colorKey = QY::getStockColorKey(value, m_pRecord->getDouble(base->front()));
}

// Classifies the record's market, but just on lines that mix markets. bClassified tells a line
// that was not asked from one whose market matched no class, and convertConnectMoney() relies on
// that difference. A kind without a market field here returns classified but with the default
// class.
CHpfDataFieldFormatter::STMarketClass CHpfDataFieldFormatter::marketClass() const
{
    STMarketClass out;
    out.bClassified = isValueIn(m_iTradeType, TtStock, TtBasket, TtCredit, TtCreditSet, TtLine10000, TtPortfolio,
                                TtQuickTrade, kEnd);
    if (!out.bClassified)
        return out;
    int field = 0;
    switch (m_iKind) {
    case gqservice::KindOrderDetail:
        field = 54202;
        break;
    case gqservice::KindDealDetail:
        field = 54402;
        break;
    case gqservice::KindDealStatics:
        field = 54602;
        break;
    case gqservice::KindPositionStatics:
        field = 54702;
        break;
    case gqservice::KindOrderSummary:
        field = 86502;
        break;
    case gqservice::KindPositionSumStatics:
        field = 86701;
        break;
    case gqservice::KindRemarkDealStatics:
        field = 87402;
        break;
    case gqservice::KindStockDealStatics:
        field = 1633601;
        break;
    default:
        return out;
    }
    const std::string m = market(field);
    if (isStockMarket(m))
        out.eClass = ClassStock;
    else if (isHGTMarket(m))
        out.eClass = ClassHgt;
    else if (isSGTMarket(m))
        out.eClass = ClassSgt;
    else if (isFutureMarket(m))
        out.eClass = ClassFuture;
    else if (isStockOptionMarket(m))
        out.eClass = ClassStockOption;
    return out;
}

// ---------------------------------------------------------------------------
// Money conversion

void CHpfDataFieldFormatter::convertMoney(double& value, const STMarketClass& market) const
{
    const int t = m_iTradeType;
    // The TtHgt and TtSgt lines convert whatever the market class says; mixed lines do so when the
    // class reports a connect market. Elsewhere the amount stays as stored.
    if (t == TtGlobal)
        convertGlobalMoney(value);
    else if (t == TtHgt || t == TtSgt || market.isConnect())
        convertConnectMoney(value, market);
}

void CHpfDataFieldFormatter::convertGlobalMoney(double& value) const
{
    // The marker and infinities must not enter the multiplications below, which would turn a
    // missing value into a number.
    if (!isAmount(value))
        return;
    const int f = m_iField;
    if (m_iKind == gqservice::KindPositionSumStatics && !getConfig()->isVeskClient()
        && isValueIn(f, 86705, 86707, 86708, 86709, kEnd) && getUserConfig()->m_iGlobalCurrency.load() == 1) {
        const auto instrument = exchangeClient()->getInstrument(market(86701), m_pRecord->getString(86702));
        // Without an instrument the rate becomes DBL_MAX, which isUsableRate() turns down, so the
        // amount stays in its own currency.
        const double rate = instrument ? gqservice::TraderCenter::instance()->getExchangeRateCenter()->getRate(
                                             instrument->currency, gqservice::CExchangeRateCenter::kHomeCurrency)
                                       : DBL_MAX;
        if (isUsableRate(rate))
            value *= rate;
    }
    // Coin prices are stored in millionths.
    int factor = 0;
    // Scales the price itself; formatByField() then picks the decimals for this same field from
    // the instrument. Both depend on the row having a factor.
    if (m_iKind == gqservice::KindOrderDetail && f == 54231 && m_row.precFactor(factor))
        value *= 0.000001;
}

// Each kind lists the fields that convert when the user displays Hong Kong dollars and those that
// convert for yuan. A field outside the list of the chosen currency is left as stored, so
// switching the display currency changes which columns are touched.
void CHpfDataFieldFormatter::convertConnectMoney(double& value, const STMarketClass& market) const
{
    using gqservice::KvMoneyCny;
    using gqservice::KvMoneyHkd;
    const int f = m_iField;
    const int currency = getUserConfig()->m_iDisplayCurrency.load();
    const bool bYuan = currency == KvMoneyCny;
    const bool bHkd = currency == KvMoneyHkd;
    // Deal and remark statistics carry no market of their own.
    static const std::string s_connect = utils::marketCode("HGT");
    switch (m_iKind) {
    case gqservice::KindPositionStatics:
        // On classified lines the position amounts stay as stored; this conversion is meant for
        // the TtHgt and TtSgt lines.
        if (!market.bClassified)
            convertPositionMoney(value);
        break;
    case gqservice::KindDealDetail:
        if (f == 54418 && bHkd)
            convertByAccount(value, KvMoneyHkd, recordMarket());
        else if (m_iTradeType == TtBasket && (f == 54414 || f == 54419) && bYuan)
            convertByAccount(value, KvMoneyCny, recordMarket());
        break;
    case gqservice::KindDealStatics:
        if (f == 54611 && bHkd)
            convertByAccount(value, KvMoneyHkd, s_connect);
        else if ((f == 54609 || f == 54612) && bYuan)
            convertByAccount(value, KvMoneyCny, s_connect);
        break;
    case gqservice::KindRemarkDealStatics:
        if (f == 87411 && bHkd)
            convertByAccount(value, KvMoneyHkd, s_connect);
        else if ((f == 87409 || f == 87412) && bYuan)
            convertByAccount(value, KvMoneyCny, s_connect);
        break;
    case gqservice::KindStockDealStatics: {
        const bool bHkdField = f == 1633610 && bHkd;
        // Leaves unless the field belongs to the chosen currency. Past this point bHkdField alone
        // tells the direction: true means Hong Kong dollars, false means yuan.
        if (!bHkdField && !((f == 1633608 || f == 1633611) && bYuan))
            break;
        // The account key is looked up in the user settings by line instead of being read from the
        // record. The market class selects that line; without a connect class the table's current
        // line is used.
        const int line = market.eClass == ClassHgt ? TtHgt : market.eClass == ClassSgt ? TtSgt : m_iTradeType;
        const std::string key = getUserConfig()->getOneBrokerTypeAccountKey(
            static_cast<gqservice::EKVBrokerType>(getBrokerTypeByTraderType(line)));
        // With no account of that type there is no rate to ask for, and the amount stays
        // unconverted.
        if (!key.empty())
            convertByKey(value, key, bHkdField ? KvMoneyHkd : KvMoneyCny, recordMarket());
        break;
    }
    case gqservice::KindOrderDetail:
        if (f == 54230 && bYuan)
            convertByAccount(value, KvMoneyCny, recordMarket());
        else if ((f == 54225 || f == 54226) && bHkd)
            convertByAccount(value, KvMoneyHkd, recordMarket());
        break;
    case gqservice::KindOrderSummary:
        if (isValueIn(f, 86508, 86509, 86511, 86513, kEnd) && bYuan)
            convertByAccount(value, KvMoneyCny, recordMarket());
        break;
    case gqservice::KindPositionSumStatics:
        if (!market.bClassified)
            convertPositionSumMoney(value);
        break;
    default:
        break;
    }
}

std::string CHpfDataFieldFormatter::recordMarket() const
{
    const auto record = boost::dynamic_pointer_cast<gqservice::CInstrumentRecord>(m_pRecord);
    return record ? record->market() : std::string();
}

void CHpfDataFieldFormatter::convertPositionMoney(double& value) const
{
    const auto position = boost::dynamic_pointer_cast<gqservice::CPositionStatics>(m_pRecord);
    if (!position)
        return;
    // The rate carried by the position wins. The display rate of its account is a fallback for
    // when the record has none.
    double rate = position->exchangeRate();
    if (isInvalidDouble(rate))
        rate = getDisplayExchangeRate(position->account(), isSGTMarket(position->market()));
    if (!isUsableRate(rate))
        return;
    // The rate column shows the rate the amounts are converted at.
    const int f = m_iField;
    // Handled before the amount test, so the rate column fills even if its own stored value is
    // missing.
    if (f == 54747) {
        value = rate;
        return;
    }
    if (!isAmount(value))
        return;
    // The setting chooses one direction: 0 divides the four amount fields, another value
    // multiplies 54734. At a rate of 0.92, an amount of 920 becomes 1000 in the first case, and
    // 1000 in 54734 becomes 920 in the second.
    const bool bDivide = getUserConfig()->m_iRateConversion.load() == 0;
    if (bDivide && isValueIn(f, 54712, 54713, 54714, 54722, kEnd))
        value /= rate;
    else if (!bDivide && f == 54734)
        value *= rate;
}

void CHpfDataFieldFormatter::convertPositionSumMoney(double& value) const
{
    const int f = m_iField;
    const bool bDivide = getUserConfig()->m_iRateConversion.load() == 0;
    // The same setting as in convertPositionMoney() picks between dividing 86707 to 86709 and
    // multiplying 86705. Testing this first avoids looking up an account and a rate for fields
    // that do not change.
    if (!isAmount(value) || (bDivide ? !isValueIn(f, 86707, 86708, 86709, kEnd) : f != 86705))
        return;
    CUserConfig* config = getUserConfig();
    std::string key = config->getOneBrokerTypeAccountKey(
        static_cast<gqservice::EKVBrokerType>(getBrokerTypeByTraderType(TtHgt)));
    // The key is taken by broker type: an HGT account is preferred and an SGT account used when
    // there is none.
    if (key.empty())
        key = config->getOneBrokerTypeAccountKey(static_cast<gqservice::EKVBrokerType>(getBrokerTypeByTraderType(TtSgt)));
    static const std::string s_connect = utils::marketCode("HGT");
    const double rate = gqservice::getExchangeRate(key, gqservice::KvMoneyRateSettle, s_connect);
    if (!isUsableRate(rate))
        return;
    if (bDivide)
        value /= rate;
    else
        value *= rate;
}

// Converts with the rates of the record's own account. A record that is no instrument record or
// has no account keeps its amount.
void CHpfDataFieldFormatter::convertByAccount(double& value, gqservice::EMoneyType type,
                                              const std::string& market) const
{
    const auto record = boost::dynamic_pointer_cast<gqservice::CInstrumentRecord>(m_pRecord);
    const auto account = record ? record->account() : boost::shared_ptr<gqservice::CAccountInfo>();
    if (account)
        convertByKey(value, account->getKey(), type, market);
}

void CHpfDataFieldFormatter::convertByKey(double& value, const std::string& accountKey, gqservice::EMoneyType type,
                                          const std::string& market) const
{
    if (!isAmount(value))
        return;
    const auto record = boost::dynamic_pointer_cast<gqservice::CInstrumentRecord>(m_pRecord);
    // Buy records convert at the buying rate. Sells and records without a direction take the
    // selling rate.
    const gqservice::EMoneyRate rate = record && record->direction() == gqservice::KvEntrustBuy
                                           ? gqservice::KvMoneyRateBuy
                                           : gqservice::KvMoneyRateSell;
    value = gqservice::getMoneyByExchangeRate(value, accountKey, rate, type, false, market);
}

// ---------------------------------------------------------------------------
// Decimals and text

bool CHpfDataFieldFormatter::isMoneyPrecisionField() const
{
    // Fields whose decimals the money-precision setting may decide. The special edition consults
    // the same list in formatByField(), so adding an id changes both.
    return isValueIn(m_iField, 54230, 54215, 54414, 54430, 54609, 1633608, 1671513, 86508, 86513, kEnd);
}

int CHpfDataFieldFormatter::moneyDecimals() const
{
    // -1 means the setting does not apply and the caller keeps its own decimals. It is also
    // returned for a setting outside 0 to 6: 0 is a real choice of no decimals, 7 is ignored.
    if (!isMoneyPrecisionField())
        return -1;
    const int decimals = getConfig()->m_iMoneyPrecision.load();
    return decimals >= 0 && decimals <= kMaxMoneyDecimals ? decimals : -1;
}

bool CHpfDataFieldFormatter::instrumentPaths(int& marketField, int& codeField) const
{
    gqservice::FieldDes::FuncMap::const_iterator it;
    if (!m_des.findFunc(RulePrecision, it))
        return false;
    const std::vector<std::vector<int>>& paths = it->second;
    // The first path gives the market field and the third the code field, so a rule with fewer
    // than three paths is not usable. The output arguments are written on success alone.
    if (paths.size() < 3 || paths[0].empty() || paths[2].empty())
        return false;
    marketField = paths[0].front();
    codeField = paths[2].front();
    return true;
}

// value is a reference because an option account's funds replace it below, and
// formatDoubleCommon() then colours the cell by the replaced amount.
void CHpfDataFieldFormatter::formatByField(double& value)
{
    // The field holds a time in seconds. Zero, negative or missing values give an empty text
    // instead of a date.
    if (m_des.getProperty(PropTimeSeconds)) {
        m_out.text = value > 0 && !isInvalidDouble(value)
                         ? dateTimeText(value)
                         : QString();
        return;
    }
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    const int money = moneyDecimals();
    const bool bSpecialEdition = getConfig()->isVeskClient();
    int decimals = m_des.precision();
    // The first matching branch sets the decimals: the user's setting for money fields, then the
    // coin price of the instrument, then option sums, and the money-precision setting last. With
    // no match the descriptor's precision stands. The special edition skips all of this and
    // applies its own limits further down.
    if (!bSpecialEdition) {
        int factor = 0;
        if (isMoneyField(f)) {
            decimals = getUserConfig()->getPrecisionFormatFlag();
        } else if (r == gqservice::KindOrderDetail && f == 54231) {
            const auto instrument = exchangeClient()->getInstrument(market(54202), m_pRecord->getString(54206));
            if (instrument && m_row.precFactor(factor))
                decimals = instrument->coinPriceDecimals;
        } else if (r == gqservice::KindPositionSumStatics && (f == 86705 || f == 86723)
                   && isStockOptionMarket(market(86701))) {
            decimals = kFinePriceDecimals;
        } else if (money >= 0) {
            decimals = money;
        }
    }
    // An option account's funds show what the option business counts.
    if ((t == TtLine10000 || t == TtBasket) && f == 54306) {
        const boost::shared_ptr<gqservice::IData> account = m_pRecord->getIData(54301);
        if (account && account->getInt(gqservice::CAccountInfo::FieldBrokerType) == gqservice::KvBrokerStockOption) {
            // Text and raw value must both move to the other field, since the raw value was
            // already set from 54306 by the caller.
            value = m_pRecord->getDouble(54354);
            decimals = kFinePriceDecimals;
            m_out.raw.setDouble(value);
        }
    }
    if (bSpecialEdition) {
        if (!isMoneyPrecisionField()) {
            // Eight decimals are the cap: a descriptor precision of 10 becomes 8, and 2 stays 2.
            // The one exception is set to eight outright.
            decimals = r == KindEightDecimals && f == FieldEightDecimals ? kMaxSpecialDecimals
                                                                         : std::min(decimals, kMaxSpecialDecimals);
        } else if (r == gqservice::KindOrderSummary || r == gqservice::KindDealStatics) {
            // In the special edition the money fields of these two kinds follow the instrument. In
            // other kinds they keep the descriptor's precision.
            const bool bSummary = r == gqservice::KindOrderSummary;
            gqservice::TickParameter option;
            option.m_strMarket = m_pRecord->getString(bSummary ? 86502 : 54602);
            option.m_strCode = m_pRecord->getString(bSummary ? 86504 : 54604);
            option.m_dValue = m_pRecord->getDouble(f);
            decimals = gqservice::getValuePrecisionByOpt(option);
        }
    }
    formatNumber(value, decimals, DecimalsOfField);
}

// Picks the decimals in layers, where a later match replaces an earlier one: the instrument's own
// precision, then either the money-precision setting or the rules by line and kind, and last the
// limits of the special edition. Reordering the tests changes the result.
void CHpfDataFieldFormatter::formatByInstrument(double value, const STMarketClass& market, int marketField,
                                                int codeField)
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    gqservice::TickParameter option;
    option.m_strMarket = m_pRecord->getString(marketField);
    option.m_strCode = m_pRecord->getString(codeField);
    option.m_dValue = value;
    // Asks the model and not m_iTradeType, which prepare() may have changed to the line of a
    // deal's account.
    option.m_bFicc = m_pModel->tradeType() == TtFicc;
    int decimals = gqservice::getValuePrecisionByOpt(option);
    const int money = moneyDecimals();
    // A valid setting skips the rules by line and kind below.
    if (money >= 0) {
        decimals = money;
    } else {
        if (r == gqservice::KindPositionStatics && f == 54713
            && (isValueIn(t, TtFuture, TtFutureOption, TtHgt, TtSgt, kEnd) || market.isConnect()))
            decimals = m_des.precision();
        if (isValueIn(t, TtStock, TtBasket, TtCredit, TtFicc, TtLine10000, TtQuickTrade, TtPortfolio, kEnd)) {
            if (r == gqservice::KindOrderInfo && f == gqservice::COrderInfo::FieldPrice) {
                if (const auto info = boost::dynamic_pointer_cast<gqservice::COrderInfo>(m_pRecord)) {
                    gqservice::TickParameter byOperation;
                    byOperation.m_strMarket = option.m_strMarket;
                    byOperation.m_strCode = option.m_strCode;
                    byOperation.m_dValue = value;
                    byOperation.m_iOperationType = info->operationType();
                    // For an order's price the operation can change the precision, so the
                    // instrument is asked a second time with it.
                    decimals = gqservice::getValuePrecisionByOpt(byOperation);
                }
            } else if (r == gqservice::KindOrderDetail && (f == 54215 || f == 54230 || f == 54238)) {
                decimals = tradeDecimals(option, decimals, true);
            } else if (r == gqservice::KindDealDetail && f == 54414) {
                decimals = tradeDecimals(option, decimals, false);
            }
            // Placed after tradeDecimals() on purpose of precedence: a futures deal ends up with
            // four decimals whatever its operation gave.
            if (r == gqservice::KindDealDetail && market.eClass == ClassFuture
                && (f == 54414 || f == 54609 || f == 1633608))
                decimals = kFinePriceDecimals;
            if ((r == gqservice::KindStockDealStatics || r == gqservice::KindDealStatics)
                && (f == 54609 || f == 1633608)) {
                // Averages of stocks show three decimals on these lines. On the quick-trading line
                // futures and stock options show four and the remaining markets three; on the
                // other lines a market that is not stock keeps the decimals found so far.
                if (market.eClass == ClassStock)
                    decimals = kAveragePriceDecimals;
                else if (t == TtQuickTrade)
                    decimals = market.eClass == ClassFuture || market.eClass == ClassStockOption ? kFinePriceDecimals
                                                                                                : kAveragePriceDecimals;
            }
            if (r == gqservice::KindOrderSummary && market.eClass == ClassStock && f == 86513)
                decimals = kAveragePriceDecimals;
        } else if (t == TtFuture && (f == 54414 || f == 54609 || f == 1633608)) {
            decimals = kFinePriceDecimals;
        }
    }
    // Applies even over the money-precision setting: the two statistics kinds show eight decimals,
    // other kinds at most eight.
    if (getConfig()->isVeskClient())
        decimals = r == gqservice::KindStockDealStatics || r == gqservice::KindDealStatics
                       ? kMaxSpecialDecimals
                       : std::min(decimals, kMaxSpecialDecimals);
    formatNumber(value, decimals, DecimalsOfInstrument);
}

// Refines the decimals of a trade price by its operation. decimals is the fallback, returned
// unchanged when the record is no trade or no case applies.
int CHpfDataFieldFormatter::tradeDecimals(const gqservice::TickParameter& option, int decimals, bool bOrder) const
{
    const auto trade = boost::dynamic_pointer_cast<gqservice::CTradeRecord>(m_pRecord);
    if (!trade)
        return decimals;
    const boost::shared_ptr<gqservice::COrderInfo> info = trade->orderInfo();
    if (!info) {
        const int op = trade->operationType();
        // Without order info the operation number decides. 190 to 199 give four decimals for
        // orders and deals, 206 to 208 for orders alone: 207 gives four on an order, while a deal
        // keeps its decimals.
        return (op >= 190 && op <= 199) || (bOrder && op >= 206 && op <= 208) ? kFinePriceDecimals : decimals;
    }
    // Starting from a copy keeps the market, code, value and FICC flag of the first query, so the
    // operation is the one difference.
    gqservice::TickParameter byOperation = option;
    byOperation.m_iOperationType = info->operationType();
    return gqservice::getValuePrecisionByOpt(byOperation);
}

void CHpfDataFieldFormatter::formatNumber(double value, int decimals, EDecimalsWay way)
{
    const bool bSpaced = m_des.getProperty(PropSpaced);
    // The user's digit grouping is added just for spaced fields, whose formatter is a different
    // one.
    const int flags = bSpaced ? m_iFlags | getUserConfig()->getSegmentedFormatFlag() : m_iFlags;
    // A failure in formatting is logged and goes no further, so one bad number does not stop the
    // table. The text then keeps what it held before, and the raw value is already set. way
    // affects nothing but the log line and its wording.
    try {
        m_out.text = bSpaced ? QY::formatDoubleNumberSpace(value, decimals, flags, false)
                             : QY::formatDoubleNumber(value, decimals, flags, false);
    } catch (...) {
        // Logged under the row's operation and the location log readers know.
        if (way == DecimalsOfField)
            GQ_LOG_AT(utils::LogError, &m_row, kLogFunction, kLogFile, kLogLineByField,
                      "dValue = {:.2f}, m_dPrecision= {}, m_iFlag = {}", value, decimals, flags);
        else
            GQ_LOG_AT(utils::LogError, &m_row, kLogFunction, kLogFile, kLogLineByInstrument,
                      "dValue = {:.2f}, pre= {}, m_iFlag = {}", value, decimals, flags);
    }
}

// Has the last word on double cells, whichever path filled them. The tests read the record's
// stored values and not the converted amount.
void CHpfDataFieldFormatter::applyAfterDouble()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    if (t == TtOtc && r == KindOtcFund) {
        const int state = m_pRecord->getInt(3009509);
        // The higher the state, the more fields are blanked. States 0 and 1 blank 3009521 and
        // 3009522, state 2 adds 3009520, states 3 and 4 add 3009517, and state 5 adds 3009516,
        // 3009518 and 3009519.
        if (state >= 0 && state <= 5
            && (f == 3009521 || f == 3009522 || (f == 3009517 && state >= 3) || (f == 3009520 && state >= 2)
                || ((f == 3009516 || f == 3009518 || f == 3009519) && state == 5)))
            setDash();
    }
    if (isValueIn(t, TtInterbank, TtLine10000, TtCreditSet, TtPortfolio, kEnd)) {
        if (r == KindInterbankQuote) {
            const int op = m_pRecord->getInt(2291608);
            const bool bTerms = (f >= 2291639 && f <= 2291644) || isValueIn(f, 2291613, 2291619, 2291620, 2291621, 2291653, kEnd);
            // The fields in bTerms are blanked for a withdrawn quote and for operations 1119 and
            // 1120. The longer list is blanked for a withdrawn quote alone, so 2291611 still shows
            // under 1119.
            if ((op == OpInterbankWithdrawn
                 && (bTerms || isValueIn(f, 2291611, 2291612, 2291615, 2291616, 2291617, 2291622, 2291626, kEnd)))
                || ((op == 1119 || op == 1120) && bTerms))
                setDash();
        } else if (r == KindInterbankDeal) {
            const int op = m_pRecord->getInt(2290522);
            const bool bTerms = (f >= 2290556 && f <= 2290559) || isValueIn(f, 2290512, 2290538, 2290540, 2290546, 2290547, 2290548, kEnd);
            // The same scheme for deals with its own fields, but here the shorter list also covers
            // 1121 and 1122.
            if ((op == OpInterbankWithdrawn && (bTerms || isValueIn(f, 2290513, 2290515, 2290518, kEnd)))
                || (op >= 1119 && op <= 1122 && bTerms))
                setDash();
        }
    }
    if (t == TtElectronic || t == TtGlobal) {
        static const QString s_noValue = QStringLiteral("--");
        if (getConfig()->isVeskClient()) {
            // Judged by the stored amount, so a zero shows as "--" as well. The raw value is
            // cleared with the text.
            if (isValueIn(f, 54418, 1633610, 54611, 54719, kEnd) && !isValidAmount(m_pRecord->getDouble(f))) {
                m_out.text = s_noValue;
                m_out.raw = CHpfData::OriginData();
            } else if (f == 86513 && m_pRecord->getString(86504) == "TRANSFER") {
                m_out.text.clear();
                m_out.raw = CHpfData::OriginData();
            }
        }
        // Both fields depend on 54311: when it is zero or unset, 54305 is blanked too, even if it
        // holds a number of its own.
        if (getUserConfig()->getVeskUserType() == 1 && (f == 54311 || f == 54305)
            && !isValidAmount(m_pRecord->getDouble(54311))) {
            m_out.text = s_noValue;
            m_out.raw = CHpfData::OriginData();
        }
    }
}

} // namespace WN
