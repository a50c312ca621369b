#include "traderservice/TraderHelpers.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

namespace gqservice {

namespace {
constexpr double kDefaultTick = 0.01;

// The security kind and sub-kind of classFlags (ExchangeClient.h).
constexpr int kSecurityKindStar = 5;
int securityKind(const CInstrumentDetail& instrument)
{
    return (instrument.classFlags >> 26) & 0xF;
}
int securitySubKind(const CInstrumentDetail& instrument)
{
    return (instrument.classFlags >> 20) & 0x3F;
}
constexpr int kDifferentVotingBit = 1 << 4;
constexpr int kProtocolControlBit = 1 << 20;

bool startsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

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
    if (!detail || detail->productId != product)
        return false;
    switch (kind) {
    case TypedStockDelisting:
        return startsWith(detail->instrumentName, "退市") || endsWith(detail->instrumentName, "退");
    case TypedStockStar:
        return securityKind(*detail) == kSecurityKindStar && securitySubKind(*detail) == 1;
    case TypedStockStarGrowth:
        return securityKind(*detail) == kSecurityKindStar && securitySubKind(*detail) == 2;
    default:
        return false;
    }
}

bool isTechBoardCDRCode(const std::string& market, const std::string& code)
{
    return market == "SH" && code.size() == 6 && startsWith(code, "689");
}

bool isCDRCode(const std::string& market, const std::string& code)
{
    if (code.size() != 6)
        return false;
    if (market == "SH")
        return startsWith(code, "689") || startsWith(code, "639");
    return market == "SZ" && (startsWith(code, "004") || startsWith(code, "304"));
}

bool isInnovateCode(const std::string& market, const std::string& code)
{
    if (market != "SH" && market != "SZ")
        return false;
    const boost::shared_ptr<CInstrumentDetail> detail = findInstrument(market, code);
    return detail && (detail->securityFlags & (kDifferentVotingBit | kProtocolControlBit)) != 0;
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
