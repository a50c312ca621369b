#pragma once
// What the data table's cell display and its filters' display strings share:
// the metadata ids it combines, rule look-ups, the precision option, number
// and plain texts of a field, enumeration names, and the record level that
// holds a field.

#include "RecordRules.h"

#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "traderservice/TraderTypes.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace gqservice {
class CAccountInfo;
class CInstrumentDetail;
} // namespace gqservice

namespace WN {
namespace data_table {

// The account-detail metadata and the ids combined with it.
constexpr int KindAccountDetailMeta = 543;
constexpr int KindCreditAssetsMeta = 13903;
constexpr int KindFuturesFundsMeta = 7102;

// Limit prices of the Hong Kong connect lines show two decimals.
constexpr int kConnectLimitDecimals = 2;

// What the display reads of a record beyond its fields, found once per
// record while its row is written: the account detail's broker type, and a
// price record's instrument with its digital-coin quantity step.
struct STRecordFacts {
    const gqservice::IData* pRecord = nullptr;
    bool bAccountDetail = false;
    boost::shared_ptr<gqservice::CAccountInfo> account;
    int iBroker = -1;
    bool bPrice = false;
    std::string strMarket;
    std::string strCode;
    boost::shared_ptr<gqservice::CInstrumentDetail> instrument;
    bool bDigital = false;
    int iCoinDecimals = 0;
    double dStep = 1;
};
STRecordFacts recordFacts(const boost::shared_ptr<gqservice::IData>& record);

// One field of one record level, as a table of a trader type shows it.
struct STFieldContext {
    const boost::shared_ptr<gqservice::IData>& record;
    const gqservice::FieldDes& des;
    int fieldId;
    int traderType;
    // The record's facts when known (else null: looked up as needed).
    const STRecordFacts* pFacts = nullptr;
};

inline bool hasRule(const gqservice::FieldDes& des, int rule)
{
    gqservice::FieldDes::FuncMap::const_iterator it;
    return des.findFunc(rule, it);
}

// The rule's paths when it has at least count of them (each non-empty);
// null otherwise, for a rule with fewer paths counts as absent.
const std::vector<std::vector<int>>* rulePaths(const gqservice::FieldDes& des, int rule, std::size_t count);

inline bool hasRulePaths(const gqservice::FieldDes& des, int rule, std::size_t count)
{
    return rulePaths(des, rule, count) != nullptr;
}

// The Hong Kong connect lines.
inline bool isConnectLine(int traderType)
{
    return traderType == record_rules::TtHgt || traderType == record_rules::TtSgt;
}

// The decimals of a value by the precision option of rule 3 (market of the
// first path, code of the third).
int precisionByOption(const STFieldContext& context, double value);

// A double's text: with the spaced property in blank-separated digit groups
// (flags with the user's grouping), else with flags as given.
QString spacedNumberText(const gqservice::FieldDes& des, double value, int decimals, int flags);

// A text field's plain text: rule 7's other text, rule 6's account texts,
// else the field's text with a price record's market as the line names it.
QString plainText(const STFieldContext& context);

// The item name of an enumeration field's value.
QString enumItemText(const STFieldContext& context);

// The statistics row's alignment of a column.
int statAlignment(const gqservice::FieldDes& des);

// The record level holding a descriptor of the field: the record itself,
// else the first nested record (by field id, depth first) that does; null
// for none.
boost::shared_ptr<gqservice::IData> holderOf(const boost::shared_ptr<gqservice::IData>& record, int fieldId);

} // namespace data_table
} // namespace WN
