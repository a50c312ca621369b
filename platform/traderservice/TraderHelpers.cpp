#include "traderservice/TraderHelpers.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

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
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(instrument.classFlags)) << 32) |
           static_cast<std::uint32_t>(instrument.securityFlags);
}

double getValueTickByOpt(const TickParameter& parameter)
{
    boost::shared_ptr<CInstrumentDetail> instrument = parameter.m_pInstrument;
    if (!instrument)
        instrument = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(parameter.m_strMarket,
                                                                                             parameter.m_strCode);
    return instrument ? instrument->priceTick : kDefaultTick;
}

bool isTypedStock(int kind, const std::string& market, const std::string& code, const std::string& product,
                  const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    const boost::shared_ptr<CInstrumentDetail> detail = instrument ? instrument : findInstrument(market, code);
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

} // namespace gqservice
