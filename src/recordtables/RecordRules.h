#pragma once
// Short names the record tables' rules use: the numbered properties and
// rules of a field descriptor, the business lines they test, the record
// kinds of their business cases, the end of an isValueIn list, the dash, the
// date and six-digit time texts and the module switches.

#include "commonhelper/StringConvert.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "traderservice/TraderTypes.h"
#include "utils/Singleton.h"
#include "utils/TimeText.h"

#include <QString>

#include <climits>

namespace WN {
namespace record_rules {

// Ends an isValueIn list.
constexpr int kEnd = INT_MAX;

// Numbered properties of a field descriptor (gqservice::FieldDes::getProperty).
enum EFieldProperty : int {
    PropTimeText = 0,    // text: a six-digit time shown with colons
    PropStatistic = 1,   // the column has a statistic
    PropAlignLeft = 2,
    PropAlignCenter = 3,
    PropAlignRight = 4,
    PropTimeSeconds = 5, // double: a time in seconds, shown as a date and time and never summed
    PropFlash = 6,       // the cells flash on change
    PropClamp = 7,       // a negative number shows as 0
    PropVolume = 8,      // the field is a volume
    PropTextParts = 9,   // text: only some of its bar-separated parts show
    PropSpaced = 10,     // double: digit groups separated by blanks
    PropBold = 11,
};

// Numbered rules of a field descriptor (gqservice::FieldDes::findFunc).
enum EFieldRule : int {
    RuleMarket = 2,         // visibility by the market at the first path
    RulePrecision = 3,      // decimals from the precision option of three paths
    RuleSignColor = 4,      // colour by the sign of the value
    RuleBaseColor = 5,      // colour by the value against the first path's field
    RuleAccountText = 6,    // a text shows "账号" or "账号单元"
    RuleOtherText = 7,      // a text shows another text field when that is not empty
    RuleEnumByStock = 8,    // an enumeration named as the stock business names it (a switch)
    RuleZeroBase = 9,       // a double shows "-" when the first path's field is 0
    RuleFuturesClose = 10,  // a futures enumeration value 51 shows "平仓"
    RuleDirectionColor = 11, // an enumeration is coloured by direction
    RuleAccountType = 14,   // visibility by the account kind at the first path
};

constexpr int TtStock = gqservice::KvTraderStock;
constexpr int TtFuture = gqservice::KvTraderFuture;
constexpr int TtBasket = gqservice::KvTraderBasket;
constexpr int TtCredit = gqservice::KvTraderCredit;
constexpr int TtGold = gqservice::KvTraderGold;
constexpr int TtStockOption = gqservice::KvTraderStockOption;
constexpr int TtGlobal = gqservice::KvTraderGlobal;
constexpr int TtHgt = gqservice::KvTraderHGT;
constexpr int TtNeeq = gqservice::KvTraderNeeq;
constexpr int TtOtc = gqservice::KvTraderOtc;
constexpr int TtFutureOption = gqservice::KvTraderFutureOption;
constexpr int TtElectronic = gqservice::KvTraderElectronic;
constexpr int TtReadonlyPbt = gqservice::KvTraderReadonlyPbt;
constexpr int TtSgt = gqservice::KvTraderSGT;
constexpr int TtInterbank = gqservice::KvTraderInterbank;
constexpr int TtLine10000 = gqservice::KvTraderLine10000;
constexpr int TtPortfolio = gqservice::KvTraderPortfolio;
constexpr int TtFicc = gqservice::KvTraderFicc;
constexpr int TtOverseaStock = gqservice::KvTraderOverseaStock;
constexpr int TtQuickTrade = gqservice::KvTraderQuickTrade;
constexpr int TtRateSwap = gqservice::KvTraderRateSwap;
constexpr int TtCreditSet = gqservice::KvTraderCreditSet;

// Record kinds of the business cases (the trader structure's own kinds are
// gqservice::ETraderRecordKind).
enum EBusinessKind : int {
    KindEightDecimals = 636,
    KindAgreedRepurchase = 806,
    KindMarketCodeMap = 864,
    KindFuturesDealSum = 876,
    KindBondTrade = 16371,
    KindTimeOfDay = 16772,
    KindPositionByProduct = 16842,
    KindMatchedTrade = 16902,
    KindNeeqRecord = 20305,
    KindInterbankDeal = 22905,
    KindInterbankHolding = 22906,
    KindInterbankQuote = 22916,
    KindOtcProduct = 30035,
    KindOtcFund = 30095,
    KindOtcRate = 30097,
};

// The statistics text of a whole sum: nothing for the no-value marker, 0
// for a negative sum of a field that shows negatives as 0.
inline QString wholeStatText(long long sum, bool bClamp)
{
    if (sum == LLONG_MAX)
        return {};
    return QString::number(bClamp && sum < 0 ? 0 : sum);
}

// What a cell shows in place of a value it must not show.
inline const QString& dash()
{
    static const QString s_dash = QStringLiteral("-");
    return s_dash;
}

// A time in seconds as a date and time, in local time.
inline QString dateTimeText(double seconds)
{
    return QY::sToQs(utils::getFullTextTimeByTime(seconds, true, "%04d年%02d月%02d日 %02d:%02d:%02d"));
}

// A six-digit time without colons as HH:MM:SS: a shorter text is padded
// with zeros on the left, characters after the sixth are not shown.
inline QString timeWithColons(const std::string& text)
{
    const QString time = QY::sToQs(text).rightJustified(6, QLatin1Char('0'));
    return time.mid(0, 2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2);
}

inline luawrapper::LuaModuleCtrl* switches()
{
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
}

} // namespace record_rules
} // namespace WN
