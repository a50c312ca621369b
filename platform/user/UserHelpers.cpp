/*
 * Answers stateless questions about business lines, order operations, accounts and instruments for
 * the rest of the user library. Conversions between account kinds and business lines scan one
 * constant table, in which several kinds may share a line, so its row order decides the reverse
 * lookup. Digital coin lookups by market and code go through the exchange client singleton, and
 * the display rate comes from the user's configuration. The instrument and account tests accept
 * null pointers and answer false for them.
 */
#include "user/UserHelpers.h"

#include "exchangeclient/ExchangeClient.h"
#include "traderservice/DataHelper.h"
#include "traderstruct/OrderCommand.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

namespace WN {

namespace {

// One row pairs an account kind with its business line. Each kind has a single row, while a line
// may have several, as the electronic and global ones do.
struct STLine {
    int iBrokerType;
    int iTraderType;
};
// The first entry of a trader type is its broker type.
const STLine s_lines[] = {
    {gqservice::KvBrokerFuture, gqservice::KvTraderFuture},
    {gqservice::KvBrokerStock, gqservice::KvTraderStock},
    {gqservice::KvBrokerCredit, gqservice::KvTraderCredit},
    {gqservice::KvBrokerGold, gqservice::KvTraderGold},
    {gqservice::KvBrokerFutureOption, gqservice::KvTraderFutureOption},
    {gqservice::KvBrokerStockOption, gqservice::KvTraderStockOption},
    {gqservice::KvBrokerHGT, gqservice::KvTraderHGT},
    {gqservice::KvBrokerUsEquitySwap, gqservice::KvTraderOverseaStock},
    {gqservice::KvBrokerNeeq, gqservice::KvTraderNeeq},
    {gqservice::KvBrokerSGT, gqservice::KvTraderSGT},
    {gqservice::KvBrokerElectronic, gqservice::KvTraderElectronic},
    {gqservice::KvBrokerElectronicOther, gqservice::KvTraderElectronic},
    {gqservice::KvBrokerGlobal, gqservice::KvTraderGlobal},
    {gqservice::KvBrokerDigicoin, gqservice::KvTraderGlobal},
    {gqservice::KvBrokerForeignFuture, gqservice::KvTraderGlobal},
    {gqservice::KvBrokerInterbank, gqservice::KvTraderInterbank},
    {gqservice::KvBrokerOtc, gqservice::KvTraderOtc},
};

// Callers dereference the result directly, so the client must exist before a coin is looked up by
// market and code.
WN::CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance();
}

} // namespace

bool isBuy(int operationType)
{
    return gqservice::DataHelper::isBuy(operationType);
}

bool isLong(int operationType)
{
    // A long operation pays up to be filled: the buys.
    return gqservice::DataHelper::isBuy(operationType);
}

bool isAgreementRepurchase(int operationType)
{
    return operationType == gqservice::KvOpAgreementRepurchaseFinancing
           || operationType == gqservice::KvOpAgreementRepurchaseLending;
}

// Overwrites only these three fields and leaves the rest of the setting as it was. The operation
// comes from the argument, not from the leg.
void orderParamToSetting(gqservice::COrderSetting& setting, const gqservice::CCodeOrderParam& leg, int operationType)
{
    setting.orderType = leg.orderType;
    setting.operationType = operationType;
    setting.extraParams = leg.extraParams;
}

int getTraderTypeByBrokerType(int brokerType)
{
    for (const STLine& line : s_lines) {
        if (line.iBrokerType == brokerType)
            return line.iTraderType;
    }
    return 0;
}

int getBrokerTypeByTraderType(int traderType)
{
    // The first match wins, so a round trip can change the kind: KvBrokerDigicoin gives
    // KvTraderGlobal, which gives back KvBrokerGlobal. Moving rows that share a line changes this
    // result.
    for (const STLine& line : s_lines) {
        if (line.iTraderType == traderType)
            return line.iBrokerType;
    }
    return -1;
}

bool isBrokerTypeMatchTradeType(int brokerType, int traderType, int mode)
{
    const int ownLine = getTraderTypeByBrokerType(brokerType);
    // 0 means the kind has no line, so without this test an unknown kind would match a traderType
    // of 0.
    if (ownLine != 0 && ownLine == traderType)
        return true;
    const auto futuresLine = [](int line) {
        return line == gqservice::KvTraderFuture || line == gqservice::KvTraderFutureOption;
    };
    // Both sides must be futures lines. KvBrokerFuture with KvTraderFutureOption matches in mode 0
    // but not in mode 1, while KvBrokerStock fails here because its own line is KvTraderStock.
    return mode == 0 && futuresLine(ownLine) && futuresLine(traderType);
}

double getDisplayExchangeRate(const boost::shared_ptr<gqservice::CAccountInfo>&, bool bSgt)
{
    return getUserConfig()->getDisplayExchangeRate(bSgt);
}

std::string getThridExpireContinueText(int value)
{
    switch (value) {
    case 1:
        return "(到期续做)";
    case 2:
        return "(到期终止)";
    default:
        return {};
    }
}

int getDigicoinQuantityPrec(const std::string& market, const std::string& code)
{
    const auto instrument = exchangeClient()->getInstrument(market, code);
    return instrument ? instrument->coinQuantityDecimals : 0;
}

bool isDigicoinAcc(const boost::shared_ptr<gqservice::CAccountInfo>& account)
{
    return account && account->brokerType() == gqservice::KvBrokerDigicoin;
}

bool isOuterUSStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string&)
{
    return instrument && isUSMarket(instrument->market);
}

bool isOutterHkStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string&)
{
    return instrument && isHKMarket(instrument->market);
}

bool isDigicoinStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument)
{
    return instrument && !instrument->coinQuoteUnit.empty();
}

bool isDigicoinStock(const std::string& market, const std::string& code)
{
    // An unknown instrument arrives as null, which the other overload turns into false.
    return isDigicoinStock(exchangeClient()->getInstrument(market, code));
}

bool isShowBackgroundColor(int uiStyle, int)
{
    return uiStyle == TradeUiDirectionColour;
}

QString getBackgroundColor(int uiStyle, int operationType, int tradeType, const QString& defaultKey)
{
    if (!isShowBackgroundColor(uiStyle, tradeType))
        return defaultKey;
    // Any operation that isBuy rejects gets the sell colour, including ones that are neither buy
    // nor sell.
    return isBuy(operationType) ? QStringLiteral("clr_order_direction_widget_stock_buy")
                                : QStringLiteral("clr_order_direction_widget_stock_sell");
}

bool isTradeTypeSurpportLiteModel(int tradeType)
{
    return tradeType == gqservice::KvTraderStock || tradeType == gqservice::KvTraderCredit;
}

} // namespace WN
