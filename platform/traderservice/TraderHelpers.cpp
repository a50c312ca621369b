/*
 * Answers small questions about instruments, orders and accounts. The code tests look the
 * instrument up in the exchange client's singleton at each call and read its types, marks or kind,
 * so they hold no state and an unknown code gives false. The remaining helpers work on the record,
 * number or snapshot they are handed and fall back to a neutral value such as 0, "--" or an empty
 * text when there is nothing to show.
 */
#include "traderservice/TraderHelpers.h"

#include "dynamicrecord/TypeManager.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "traderstruct/TraderRecords.h"
#include "utils/Singleton.h"

#include <cfloat>
#include <cmath>

namespace gqservice {

namespace {
constexpr double kDefaultTick = 0.01;

boost::shared_ptr<CInstrumentDetail> findInstrument(const std::string& market, const std::string& code)
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(market, code);
}
} // namespace

std::uint64_t genSecu(const CInstrumentDetail& instrument)
{
    // Each word goes through a 32-bit unsigned cast before it is widened. Without it a negative
    // low word would extend its sign and overwrite the class flags: flags 1 and -1 give
    // 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(instrument.classFlags)) << 32) |
           static_cast<std::uint32_t>(instrument.securityFlags);
}

double getValueTickByOpt(const TickParameter& parameter)
{
    boost::shared_ptr<CInstrumentDetail> instrument = parameter.m_pInstrument;
    if (!instrument)
        instrument = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(parameter.m_strMarket,
                                                                                             parameter.m_strCode);
    // The default replaces a missing instrument only; a known instrument's tick is returned as it
    // stands, even if it is zero.
    return instrument ? instrument->priceTick : kDefaultTick;
}

bool isTypedStock(int kind, const std::string& market, const std::string& code, const std::string& product,
                  const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    const boost::shared_ptr<CInstrumentDetail> detail = instrument ? instrument : findInstrument(market, code);
    // The product must match exactly, so an empty product accepts only instruments without one.
    // The overload below leaves the product out of the test.
    return detail && detail->productId == product && detail->hasStockType(kind);
}

bool isTypedStock(const std::string& market, const std::string& code, const std::string& /*name*/, int type)
{
    const boost::shared_ptr<CInstrumentDetail> detail = findInstrument(market, code);
    return detail && detail->hasStockType(type);
}

bool isTechBoardCDRCode(const std::string& market, const std::string& code)
{
    const boost::shared_ptr<CInstrumentDetail> detail = findInstrument(market, code);
    return detail && detail->hasMark("techBoardCdr");
}

bool isCDRCode(const std::string& market, const std::string& code)
{
    const boost::shared_ptr<CInstrumentDetail> detail = findInstrument(market, code);
    return detail && detail->hasMark("cdr");
}

bool isInnovateCode(const std::string& market, const std::string& code)
{
    const boost::shared_ptr<CInstrumentDetail> detail = findInstrument(market, code);
    return detail && detail->hasMark("innovate");
}

std::string exchangeStatusToStringV2(int status)
{
    // Codes 18 and 19 share one text, so a status cannot be recovered from its text.
    switch (status) {
    case 11: return "开盘前";
    case 12: return "开盘集合竞价";
    case 13: return "连续竞价";
    case 14: return "午间休市";
    case 15: return "休市";
    case 16: return "波动性中断";
    case 17: return "临时停牌";
    case 18: return "收盘集合竞价";
    case 19: return "收盘集合竞价";
    case 20: return "闭市";
    case 21: return "停牌";
    case 22: return "盘后定价";
    case 23: return "盘后休市";
    case 24: return "夜盘休市";
    default: return "--";
    }
}

bool isFutureOptionCode(const std::string& market, const std::string& code)
{
    const auto* client = utils::CManualSingletonT<WN::CExchangeClient>::instance();
    return client->getInstrumentKind(QString::fromStdString(utils::kvStockKey(market, code))) ==
           WN::InstrumentFutureOption;
}

bool COutterFutureHelper::is32HexDisplay(const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    return instrument && instrument->priceIn32nds;
}

double COutterFutureHelper::getMultiple(const CInstrumentDetail& instrument, bool)
{
    return instrument.quoteUnitMultiple;
}

void COutterFutureHelper::calcPrice(const CInstrumentDetail& instrument, double& price)
{
    // The tick is a divisor below, so one of zero or nearly zero leaves the price untouched.
    if (!instrument.priceIn32nds || instrument.priceTick <= 1e-9 || !std::isfinite(price))
        return;
    // With a tick of 0.03125, a price of 110.27 is 3528.64 ticks, which rounds to 3529 and gives
    // 110.28125.
    price = std::round(price / instrument.priceTick) * instrument.priceTick;
}

std::string operationValueToString(int operationType)
{
    const std::string name =
        TypeManager::instance()->getEnumItemName("gqservice::EOperationType", operationType, KvTraderStock);
    return name.empty() ? std::string("--") : name;
}

std::string accountDisplayID(const boost::shared_ptr<CAccountInfo>& account)
{
    return account ? accountDisplayID(*account) : std::string();
}

std::string accountDisplayID(const CAccountInfo& account)
{
    const std::string number = account.accountNumber();
    return number.empty() ? account.getKey() : number;
}

bool isFutureCode(const CInstrumentDetail& instrument)
{
    // The market alone would also admit options listed there; a callPut of 0 is what sets a future
    // apart.
    return isFutureMarket(instrument.market) && instrument.callPut == 0;
}

bool isMarketPrice(int priceType)
{
    return priceType == KvPriceTypeMarket;
}

double COrderParamHelper::getSpreadPrice(const boost::shared_ptr<WN::CPriceData>& snapshot)
{
    if (!snapshot)
        return 0.0;
    const double ask = snapshot->askPrice(1);
    const double bid = snapshot->bidPrice(1);
    // DBL_MAX marks a side without a price and counts as finite, so both kinds of test are needed;
    // otherwise an empty ask would yield an enormous spread. Asks and bids of 10.02 and 10.00 give
    // 0.02, and an ask below the bid gives a negative result.
    if (ask == DBL_MAX || bid == DBL_MAX || !std::isfinite(ask) || !std::isfinite(bid))
        return 0.0;
    return ask - bid;
}

} // namespace gqservice
