// The text and enumeration branches of the per-field formatter. A text sets
// no raw value, an enumeration the raw flag (the value is not 0); neither
// sets a unit. Instruments that are not found, missing accounts and empty
// market texts skip the rule that needs them.
#include "HpfDataFieldFormatter.h"
#include "RecordRules.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "dynamicrecord/TypeManager.h"
#include "env/MarketText.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/FuturesRules.h"
#include "traderservice/StockOptionDataHelper.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace WN {

namespace {

using namespace record_rules;

// Operation types of the rules.
constexpr int OpBondPledge = 81;
// Only the gold line tests these two: an order's direction shows "-" for either of them, whatever
// its value.
constexpr int OpGoldDelivery = 113;
constexpr int OpGoldNeutralDelivery = 114;
// The three combination operations must stay consecutive: applyEnumRules tests them as one range,
// from exercise to release. The strategy text singles out build and release, so exercise takes the
// product name there instead.
constexpr int OpCombinationExercise = 1089;
constexpr int OpCombinationBuild = 1090;
constexpr int OpCombinationRelease = 1091;

// The deal volume, which a bond pledge deal must have for its direction to
// turn round.
constexpr int kDealVolumeField = 54415;

// An order status and a quote status the rules rename.
constexpr int StatusConfirmed = 86;
// Tested only on field 2291614 of an interbank quote; the same number in another field keeps its
// item name.
constexpr int StatusRejected = 57;

// The offset item that closes a futures position without telling today's
// positions apart.
constexpr int OffsetCloseToday = 51;

// Where the NEEQ line finds the market, name and code of a record kind (0
// for a kind without a name field).
struct STNeeqFields {
    // applyNeeqText stops at the first row of the record's kind, so a kind may have only one row
    // here; a second would never be reached.
    int iKind;
    int iMarket;
    int iName;
    // Both the market text and the name text look the instrument up by this field's code.
    int iCode;
};
const STNeeqFields s_neeqFields[] = {
    {gqservice::KindOrderInfo, 53903, 0, 53905},
    {gqservice::KindOrderDetail, 54202, 54203, 54206},
    {gqservice::KindDealDetail, 54402, 54403, 54406},
    {gqservice::KindPositionDetail, 54502, 54503, 54506},
    {gqservice::KindDealStatics, 54602, 54603, 54604},
    {gqservice::KindPositionStatics, 54702, 54703, 54705},
    {gqservice::KindOrderSummary, 86502, 86503, 86504},
    {gqservice::KindPositionSumStatics, 86701, 0, 86702},
    {gqservice::KindRemarkDealStatics, 87402, 87403, 87404},
    {gqservice::KindStockDealStatics, 1633601, 1633602, 1633603},
    {KindNeeqRecord, 2030503, 0, 2030504},
};

// The futures-only enumerations of a kind and the kind's market field.
struct STFuturesOnly {
    // Both enumerations show "-" when the market read from iMarket is not a futures market. A kind
    // with more such fields can take another row, since the loop over this table does not stop at
    // a match.
    int iKind;
    int iFirst;
    int iSecond;
    int iMarket;
};
const STFuturesOnly s_futuresOnly[] = {
    {gqservice::KindPositionStatics, 54707, 54708, 54702},
    {gqservice::KindDealStatics, 54606, 54608, 54602},
    {gqservice::KindDealDetail, 54411, 54413, 54402},
    {gqservice::KindOrderDetail, 54212, 54214, 54202},
    {gqservice::KindRemarkDealStatics, 87406, 87408, 87402},
    {gqservice::KindPositionSumStatics, 86711, 86733, 86701},
};

// Fields of an interbank kind that show "-" while the record's operation
// lies from iFirstOp to iLastOp.
struct STOperationDash {
    // Both ends belong to the range, so a single operation is written with the same number twice.
    int iKind;
    int iFirstOp;
    int iLastOp;
    std::initializer_list<int> fields;
};
// For example, a quote with operation 1016 falls in the row 1015 to 1016 and shows "-" in field
// 2291628, while operation 1017 is in no text row and keeps the field's text.
const STOperationDash s_textDashes[] = {
    {KindInterbankQuote, 1058, 1058, {2291638}},
    {KindInterbankQuote, 1015, 1016, {2291628}},
    {KindInterbankQuote, 1123, 1123, {2291605, 2291606, 2291607, 2291627, 2291645, 2291647}},
    {KindInterbankDeal, 1058, 1058, {2290554}},
    {KindInterbankDeal, 1123, 1123, {2290554, 2290504, 2290505, 2290517, 2290521, 2290549, 2290555, 2290560, 2290563}},
    {KindInterbankDeal, 1119, 1122, {2290549, 2290563}},
};
// The same scheme for enumerations. It is a table of its own because texts and enumerations are
// looked up separately, each with its own field ids; a text field entered here would have no
// effect.
const STOperationDash s_enumDashes[] = {
    {KindInterbankQuote, 1015, 1016, {2291630}},
    {KindInterbankQuote, 1017, 1020, {2291636}},
    {KindInterbankQuote, 1054, 1057, {2291636}},
    {KindInterbankQuote, 1058, 1058, {2291624, 2291630}},
    {KindInterbankQuote, 1083, 1086, {2291629, 2291630, 2291636}},
    {KindInterbankQuote, 1123, 1123, {2291624, 2291629, 2291630, 2291636}},
    {KindInterbankDeal, 1015, 1016, {2290532}},
    {KindInterbankDeal, 1017, 1020, {2290553}},
    {KindInterbankDeal, 1054, 1057, {2290553}},
    {KindInterbankDeal, 1058, 1058, {2290523, 2290532}},
    {KindInterbankDeal, 1118, 1118, {2290523, 2290532}},
    {KindInterbankDeal, 1083, 1086, {2290529, 2290532, 2290553}},
    {KindInterbankDeal, 1123, 1123, {2290523, 2290529, 2290553}},
};

// An interbank code of money lent or repurchased rather than a bond: its
// bond columns have nothing to show.
bool isInterbankFundingCode(const std::string& code)
{
    // The test is on the start of the code and minds case. "DR007" matches by "DR" and "R007" by
    // "R", while "240210" matches nothing. "DR" needs its own entry because "R" is compared only
    // with the first character. An empty code matches none, so its columns keep their text.
    for (const char* prefix : {"DR", "R", "OR", "IB", "L"}) {
        if (boost::algorithm::starts_with(code, prefix))
            return true;
    }
    return false;
}

// The field of a kind that holds its operation type; 0 for another kind.
int operationField(int kind)
{
    switch (kind) {
    case KindInterbankQuote:
        return 2291608;
    case KindInterbankDeal:
        return 2290522;
    default:
        return 0;
    }
}

// The table's length is deduced from the array, so rows can be added to either table without a
// count to keep in step.
template <std::size_t N>
bool isDashedByOperation(const STOperationDash (&dashes)[N], const gqservice::IData& record, int kind, int field)
{
    const int opField = operationField(kind);
    // Leaves before any read: a kind without an operation field has no rows to match, and 0 must
    // not be used as a field id.
    if (opField == 0)
        return false;
    const int op = record.getInt(opField);
    // A row that fits the kind and operation but does not list the field does not end the search,
    // so the fields of one operation may be spread over several rows.
    for (const STOperationDash& dash : dashes) {
        if (dash.iKind == kind && op >= dash.iFirstOp && op <= dash.iLastOp
            && std::find(dash.fields.begin(), dash.fields.end(), field) != dash.fields.end())
            return true;
    }
    return false;
}

// The result is null when no instrument is found. Callers that read its members test it first; the
// market text helpers are handed it as it is.
CExchangeClient::InstrumentPtr findInstrument(const std::string& market, const std::string& code)
{
    return utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(utils::marketCode(market), code);
}

// The bar-separated parts a text shows: those numbered 0, 1 and 5 of the
// parts that a "|" follows, the sixth trimmed; the part after the last "|"
// is never shown, so a text without a "|" shows nothing.
std::string shownParts(const std::string& text)
{
    // Traced on "a|b|c|d|e| f |g": parts 0 and 1 give "a|b", parts 2 to 4 are passed over, part 5
    // is trimmed to "f", and "g" has no bar after it. The result is "a|b|f". A shorter "a|b" gives
    // just "a".
    std::string shown;
    std::size_t start = 0;
    for (int index = 0; index <= 5; ++index) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos)
            break;
        std::string part = text.substr(start, bar - start);
        // Moves on before the part is judged, so that a skipped part still advances the search;
        // otherwise the loop would find the same bar again.
        start = bar + 1;
        if (index == 5)
            boost::algorithm::trim(part);
        else if (index > 1)
            continue;
        // The bar depends on the part's number, not on what is already shown, so an empty first
        // part keeps its place: "|b|" gives "|b".
        if (index > 0)
            shown += '|';
        shown += part;
    }
    return shown;
}

} // namespace

// ---------------------------------------------------------------------------
// Text

void CHpfDataFieldFormatter::formatText()
{
    // The record's own text goes to the rules beside the formatted output, because most of them
    // test or look up the original value, which the chosen form may have changed.
    const std::string text = m_pRecord->getString(m_iField);
    m_out.text = textForm(text);
    applyTextRules(text);
}

QString CHpfDataFieldFormatter::textForm(const std::string& text) const
{
    // The forms exclude one another and the first match wins. The replacement field is preferred,
    // but when it is empty the field's own text shows, without passing through the later forms.
    if (const std::vector<int>* path = firstPath(RuleOtherText)) {
        const QString other = QY::sToQs(m_pRecord->getString(path->front()));
        return other.isEmpty() ? QY::sToQs(text) : other;
    }
    // Only the presence of the rule matters; the iterator is there because findFunc asks for it.
    // The text itself is not shown, it only chooses between the two labels.
    gqservice::FieldDes::FuncMap::const_iterator rule;
    if (m_des.findFunc(RuleAccountText, rule))
        return text.empty() ? QStringLiteral("账号") : QStringLiteral("账号单元");
    // A time that already has its colons shows as it is.
    if (m_des.getProperty(PropTimeText) && text.find(':') == std::string::npos)
        return timeWithColons(text);
    // The setting is read on each run, so a change shows the next time the cell is formatted.
    if (m_des.getProperty(PropTextParts) && !getUserConfig()->m_bFullText.load())
        return QY::sToQs(shownParts(text));
    // No special form applies: the record's text is shown unchanged.
    return QY::sToQs(text);
}

void CHpfDataFieldFormatter::applyNeeqText(const std::string& text)
{
    for (const STNeeqFields& fields : s_neeqFields) {
        if (fields.iKind != m_iKind)
            continue;
        // In the market field the text is itself the market, so it serves both the test and the
        // lookup. In the name field the market has to be read from the record first.
        if (m_iField == fields.iMarket && utils::isSameMarket(text, "NEEQ")) {
            const auto instrument = findInstrument(text, m_pRecord->getString(fields.iCode));
            m_out.text = QY::sToQs(kvMarketIdToString(text, instrument));
        } else if (fields.iName != 0 && m_iField == fields.iName) {
            // The name is reworked only for a NEEQ market; on another market the text made by
            // textForm stays. The test for 0 above keeps a kind without a name field out of this
            // branch.
            const std::string m = market(fields.iMarket);
            if (utils::isSameMarket(m, "NEEQ"))
                m_out.text = QY::sToQs(kvMarketNameToString(text, findInstrument(m, m_pRecord->getString(fields.iCode))));
        }
        // The kind's row has been found, so the search ends even when the field is neither its
        // market nor its name.
        return;
    }
}

void CHpfDataFieldFormatter::applyTextRules(const std::string& text)
{
    // The order of the rules below matters: each may overwrite the text, and the last one that
    // applies decides what shows.
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    if (t == TtNeeq)
        applyNeeqText(text);

    if (r == gqservice::KindOrderInfo && f == 53929) {
        const int op = m_pRecord->getInt(gqservice::COrderInfo::FieldOperationType);
        // Building or releasing a combination shows the strategy's name. Any other operation shows
        // the instrument's product name, and if the instrument is not found the earlier text
        // stays.
        if (op == OpCombinationBuild || op == OpCombinationRelease) {
            const auto strategy =
                static_cast<gqservice::EBrokerPriceType>(m_pRecord->getInt(gqservice::COrderInfo::FieldStrategyType));
            m_out.text = QY::sToQs(gqservice::CStockOptionDataHelper::getStrategyName(strategy));
        } else if (const auto instrument = findInstrument(market(gqservice::COrderInfo::FieldMarket),
                                                        m_pRecord->getString(gqservice::COrderInfo::FieldCode))) {
            m_out.text = QY::sToQs(instrument->productName);
        }
    }

    // A position's account shows the short name the user gave it when the
    // service sends none.
    if ((m_iRowKind == gqservice::KindPositionStatics || m_iRowKind == KindPositionByProduct)
        && r == gqservice::KindAccountInfo && f == gqservice::CAccountInfo::FieldShortName) {
        // The record is the account joined to a position row, which is why the row's kind and the
        // record's kind differ here. The cast gives access to the account's key and short name,
        // and the rule is skipped if it fails.
        const auto account = boost::dynamic_pointer_cast<gqservice::CAccountInfo>(m_pRecord);
        if (account && account->shortName().empty()) {
            // The user's own account data is found by the account's key. If there is none, or it
            // has no short name either, the text is left alone.
            const boost::shared_ptr<CAccount> own = getUserConfig()->getAccountData(QY::sToQs(account->getKey()));
            if (own && !own->shortName().empty())
                m_out.text = QY::sToQs(own->shortName());
        }
    }

    // The test is on the record's text, not on the output. The instrument's expiry date fills the
    // gap unless it is 99999999, which leaves the field without a date.
    if (r == gqservice::KindPositionStatics && f == 54735 && text.empty()) {
        const auto instrument = findInstrument(market(gqservice::CPositionStatics::FieldMarket),
                                             m_pRecord->getString(gqservice::CPositionStatics::FieldCode));
        if (instrument && instrument->expireDate != "99999999")
            m_out.text = QY::sToQs(instrument->expireDate);
    }

    if (r == KindMarketCodeMap && f == 86401)
        m_out.text = QY::sToQs(kvMarketIdToString(text, findInstrument(text, m_pRecord->getString(86402))));

    // Comes after the rules that may fill a text, so the dash replaces them. As "-" is not empty,
    // the market name fallback at the end leaves it in place.
    if (isValueIn(t, TtInterbank, TtLine10000, TtCreditSet, TtPortfolio, kEnd) && isDashedInterbankText())
        m_out.text = dash();

    if (t == TtElectronic || t == TtGlobal) {
        // Stays 0 unless the field is the market of a position or an order; it then names the
        // field with the code needed to find the instrument.
        int codeField = 0;
        if (r == gqservice::KindPositionStatics && f == gqservice::CPositionStatics::FieldMarket)
            codeField = gqservice::CPositionStatics::FieldCode;
        else if (r == gqservice::KindOrderDetail && f == gqservice::COrderDetail::FieldMarket)
            codeField = gqservice::COrderDetail::FieldCode;
        if (codeField != 0) {
            const auto instrument = findInstrument(text, m_pRecord->getString(codeField));
            if (instrument && !instrument->marketDisplayText.empty())
                m_out.text = QY::sToQs(instrument->marketDisplayText);
        }
    }

    // The off-exchange and fixed-income lines end with their own rules.
    if (t == TtOtc) {
        if (r == KindOtcFund && isValueIn(f, 3009507, 3009508, 3009512, 3009530, 3009532, 3009533, kEnd)) {
            // States 0 to 5 hide these fund fields; with any other state, negative ones included,
            // they keep their text.
            const int state = m_pRecord->getInt(3009509);
            if (state >= 0 && state <= 5)
                m_out.text = dash();
        }
        // Leaves for every record kind of this line, so the market name fallback below never runs
        // for it.
        return;
    }
    if ((t == TtFicc || t == TtLine10000) && r == KindMatchedTrade) {
        if (f == 1690218)
            m_out.text = text == "1" ? QStringLiteral("勾单成功") : QStringLiteral("未勾单");
        // Leaves for all fields of a matched trade, not only the one renamed above. Other kinds on
        // these two lines go on to the fallback.
        return;
    }

    // From here on only an empty result is filled, with the name of the record's market. The test
    // is on the output, so a text supplied by any earlier rule is kept.
    if (!m_out.text.isEmpty())
        return;
    if (r == gqservice::KindPositionStatics && f == gqservice::CPositionStatics::FieldName)
        m_out.text = QY::sToQs(getMarketName(market(gqservice::CPositionStatics::FieldMarket)));
    else if (r == gqservice::KindPositionSumStatics && f == 86740)
        m_out.text = QY::sToQs(getMarketName(market(gqservice::CPositionSumStatics::FieldMarket)));
    else if (r == KindFuturesDealSum && f == 87603)
        m_out.text = QY::sToQs(getMarketName(market(87602)));
}

bool CHpfDataFieldFormatter::isDashedInterbankText() const
{
    // A holding is judged by its code, and only in this one field; quotes and deals are judged by
    // their operation through the table.
    if (m_iKind == KindInterbankHolding)
        return m_iField == 2290612 && isInterbankFundingCode(m_pRecord->getString(2290604));
    return isDashedByOperation(s_textDashes, *m_pRecord, m_iKind, m_iField);
}

// ---------------------------------------------------------------------------
// Enumeration

QString CHpfDataFieldFormatter::enumName(int value, int traderType) const
{
    // A descriptor of the terminal may carry no type name; it reads as none.
    const char* typeName = m_des.enumTypeName();
    // The trader type is a parameter so that applyEnumLineNames can ask for the name the same
    // value has on another line.
    return QY::sToQs(gqservice::TypeManager::instance()->getEnumItemName(
        typeName ? typeName : "", value, static_cast<gqservice::EKvTraderType>(traderType)));
}

void CHpfDataFieldFormatter::formatEnum()
{
    // The name for the table's own line comes first as the default; the rules then work from the
    // same value and replace the text where they apply.
    const int value = m_pRecord->getInt(m_iField);
    m_out.text = enumName(value, m_iTradeType);
    applyEnumRules(value);
}

void CHpfDataFieldFormatter::applyEnumLineNames(int value)
{
    // The line whose item names the account's kind reads.
    int line = 0;
    // An account type not listed, including the initial -1, leaves line at 0 and so keeps the name
    // of the table's own line.
    switch (m_iAccountType) {
    case gqservice::KvBrokerStock:
    case gqservice::KvBrokerCredit:
    case gqservice::KvBrokerNeeq:
        line = TtStock;
        break;
    case gqservice::KvBrokerFuture:
    case gqservice::KvBrokerGold:
    case gqservice::KvBrokerFutureOption:
        line = TtFuture;
        break;
    case gqservice::KvBrokerStockOption:
        line = TtStockOption;
        break;
    case gqservice::KvBrokerHGT:
    case gqservice::KvBrokerSGT:
        line = TtHgt;
        break;
    default:
        break;
    }
    // The whole name is fetched again under the account's line, since one value can be named
    // differently from line to line.
    if (line != 0)
        m_out.text = enumName(value, line);

    // Runs after the renaming above so that the dash wins. A position on a stock market, for
    // example, shows "-" in 54707 and 54708 whatever the account's line called the value.
    for (const STFuturesOnly& fields : s_futuresOnly) {
        if (fields.iKind == m_iKind && (m_iField == fields.iFirst || m_iField == fields.iSecond)
            && !isFutureMarket(market(fields.iMarket)))
            m_out.text = dash();
    }
    // This kind is not in s_futuresOnly: its market chooses the line to name the value by instead
    // of hiding it. On a market that is none of these three the earlier name stays.
    if (m_iKind == gqservice::KindStockDealStatics && (m_iField == 1633605 || m_iField == 1633606)) {
        const std::string m = market(gqservice::CStockDealStatics::FieldMarket);
        if (isFutureMarket(m) || isGoldMarket(m))
            m_out.text = enumName(value, TtFuture);
        else if (isStockOptionMarket(m))
            m_out.text = enumName(value, TtStockOption);
    }
}

void CHpfDataFieldFormatter::applyEnumRules(int value)
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    // These lines go first because the call may replace the whole text, which would undo any rule
    // applied before it.
    if (isValueIn(t, TtLine10000, TtBasket, TtCreditSet, TtQuickTrade, TtPortfolio, kEnd))
        applyEnumLineNames(value);
    // Each field belongs to one line: 53933 shows only on the stock option line and 53927 only on
    // the credit line. Elsewhere both are "-".
    if (r == gqservice::KindOrderInfo && ((f == 53933 && t != TtStockOption) || (f == 53927 && t != TtCredit)))
        m_out.text = dash();

    // The rule's path names the field holding the market. On a futures market that does tell
    // today's positions apart, the value keeps its own item name.
    if (const std::vector<int>* path = firstPath(RuleFuturesClose)) {
        const std::string m = m_pRecord->getString(path->front());
        if (value == OffsetCloseToday && isFutureMarket(m) && !gqservice::isDistinguishDay(m))
            m_out.text = QStringLiteral("平仓");
    }

    // A bond pledge deal reads its direction the other way round.
    if (r == gqservice::KindDealDetail && f == gqservice::CDealDetail::FieldDirection) {
        const std::string m = market(gqservice::CDealDetail::FieldMarket);
        const std::string code = m_pRecord->getString(gqservice::CDealDetail::FieldCode);
        // All conditions must hold, so a pledge deal with volume 0 keeps its plain direction. Once
        // they do, buy reads as sell, and every other value reads as buy.
        if (m_pRecord->getInt(gqservice::CDealDetail::FieldOperationType) == OpBondPledge
            && (isStock(m, code) || isLoan(m, code, 0)) && m_pRecord->getInt(kDealVolumeField) != 0)
            m_out.text = value == gqservice::KvEntrustBuy ? QStringLiteral("卖出") : QStringLiteral("买入");
    } else if (r == gqservice::KindOrderDetail && f == 54219 && value == StatusConfirmed
               && m_pRecord->getInt(gqservice::COrderDetail::FieldOperationType) == OpBondPledge) {
        m_out.text = QStringLiteral("已确认");
    }

    if (t == TtGold) {
        if (r == gqservice::KindOrderDetail && f == gqservice::COrderDetail::FieldDirection) {
            const int op = m_pRecord->getInt(gqservice::COrderDetail::FieldOperationType);
            // Either reason is enough: a direction of -1, or one of the two delivery operations.
            if (value == -1 || op == OpGoldDelivery || op == OpGoldNeutralDelivery)
                m_out.text = dash();
        }
    } else if (t == TtStockOption) {
        // A combination order or deal: its direction and offset name what
        // the combination does.
        std::string combination;
        // A value of 0 means the kind carries no combination text, and the block below is skipped.
        int directionField = 0;
        int offsetField = 0;
        if (r == gqservice::KindOrderDetail) {
            combination = m_pRecord->getString(54232);
            directionField = gqservice::COrderDetail::FieldDirection;
            offsetField = 54212;
        } else if (r == gqservice::KindDealDetail) {
            combination = m_pRecord->getString(54423);
            directionField = gqservice::CDealDetail::FieldDirection;
            offsetField = 54411;
        }
        if (directionField != 0 && (f == directionField || f == offsetField)) {
            const auto holds = [&combination](const char* part) { return combination.find(part) != std::string::npos; };
            // The order of the tests matters, as a text may hold several of these words. "构建组合"
            // matches here, giving "-" for the direction and "构建" for the offset. Only a text with
            // "组合" and none of the earlier words reaches the last test, and one that also holds
            // "行权" keeps its item names.
            if (holds("构建"))
                m_out.text = f == directionField ? dash() : QStringLiteral("构建");
            else if (holds("解除") || holds("拆分"))
                m_out.text = f == directionField ? dash() : QStringLiteral("解除");
            else if (holds("组合") && !holds("行权"))
                m_out.text = dash();
        }
        if (r == gqservice::KindOrderInfo && f == 53909) {
            const int op = m_pRecord->getInt(gqservice::COrderInfo::FieldOperationType);
            // Covers the three consecutive operations 1089, 1090 and 1091.
            if (op >= OpCombinationExercise && op <= OpCombinationRelease)
                m_out.text = dash();
        }
    } else if (t == TtFuture) {
        if ((r == gqservice::KindDealDetail && f == gqservice::CDealDetail::FieldDirection)
            || (r == gqservice::KindDealStatics && f == gqservice::CDealStatics::FieldDirection)
            || (r == gqservice::KindStockDealStatics && f == gqservice::CStockDealStatics::FieldOffset)) {
            // Any value other than buy or sell keeps its item name.
            if (value == gqservice::KvEntrustBuy)
                m_out.text = QStringLiteral("开");
            else if (value == gqservice::KvEntrustSell)
                m_out.text = QStringLiteral("平");
        }
    }

    // The raw flag and the colour below come from the recorded value, not from the text, so a
    // renamed or dashed cell keeps them. A value of -1 counts as true.
    m_out.raw.setBool(value != 0);
    gqservice::FieldDes::FuncMap::const_iterator rule;
    if (m_des.findFunc(RuleDirectionColor, rule))
        m_out.colorKey = CHpfData::entrustColorKey(value);

    if (isValueIn(t, TtInterbank, TtLine10000, TtCreditSet, TtPortfolio, kEnd))
        applyInterbankEnum(value);

    if (t == TtOtc) {
        if (r == KindOtcFund) {
            // The first five fields are dashed in states 0 to 5. Field 3009539 differs in state 4,
            // where it keeps its text.
            const int state = m_pRecord->getInt(3009509);
            if ((isValueIn(f, 3009526, 3009527, 3009528, 3009529, 3009531, kEnd) && state >= 0 && state <= 5)
                || (f == 3009539 && isValueIn(state, 0, 1, 2, 3, 5, kEnd)))
                m_out.text = dash();
        } else if (r == KindOtcProduct && f == 3003532 && m_pRecord->getInt(3003503) != 1) {
            // The product field shows its name only when 3003503 is 1.
            m_out.text = dash();
        }
    }
}

void CHpfDataFieldFormatter::applyInterbankEnum(int value)
{
    if (m_iKind == KindInterbankHolding) {
        // Unlike the text rule for holdings, this tests no field: with a funding code every
        // enumeration of the record shows "-".
        if (isInterbankFundingCode(m_pRecord->getString(2290604)))
            m_out.text = dash();
        return;
    }
    if (m_iKind == KindInterbankQuote && m_iField == 2291614 && value == StatusRejected)
        m_out.text = QStringLiteral("已驳回");
    // Comes last so that the dash would win over a renamed status, though the table does not list
    // the status field now.
    if (isDashedByOperation(s_enumDashes, *m_pRecord, m_iKind, m_iField))
        m_out.text = dash();
}

} // namespace WN
