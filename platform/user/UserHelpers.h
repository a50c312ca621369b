#pragma once
// Free helpers of the user library on business lines, accounts and the
// instruments of the global business. Every helper may be called from any
// thread.

#include "utils/WnPlatformExport.h"

#include "traderservice/TraderTypes.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>

namespace gqservice {
class CAccountInfo;
class CInstrumentDetail;
struct CCodeOrderParam;
struct COrderSetting;
} // namespace gqservice

namespace WN {

// The business line of an account kind (gqservice::EKVBrokerType to
// gqservice::EKvTraderType): futures 2, stock 1, credit 8, gold 16, futures
// options 1024, stock options 32, Shanghai- and Shenzhen-Hong Kong connect
// 128 and 16384, national equities 256, overseas stock 0x800000, electronic
// 2048, global and digital coin 64, interbank 32768, off-exchange 512; 0 for
// a kind without one.
WNPLATFORM_EXPORT int getTraderTypeByBrokerType(int brokerType);
// The account kind that trades a business line, the reverse of the above
// (global gives 16); -1 for a line without one.
WNPLATFORM_EXPORT int getBrokerTypeByTraderType(int traderType);
// Whether an account kind trades on a business line: the kind's own line
// (getTraderTypeByBrokerType). With mode 0 a futures account (1) and a
// futures-options account (5) also match each other's line, as the futures
// firms open both on one account; any other mode asks for the own line only.
WNPLATFORM_EXPORT bool isBrokerTypeMatchTradeType(int brokerType, int traderType, int mode);

// Whether an operation buys: 18 buy, 32 buy to open, 35 buy to close, 37
// covered close and 1154 net buy.
WNPLATFORM_EXPORT bool isBuy(int operationType);
// Whether an operation takes the long side, paying up to be filled (the
// buys, as isBuy): an over-price raises its price.
WNPLATFORM_EXPORT bool isLong(int operationType);
// Whether an operation is an agreed repurchase (协议回购融资 1170, 协议回购融券
// 1171), whose amount its extra parameters carry
// (gqservice::CRepurchaseAgreementParam).
WNPLATFORM_EXPORT bool isAgreementRepurchase(int operationType);

// The order setting the order panels keep for a leg traded with an
// operation: its order type and extra parameters, and that operation.
WNPLATFORM_EXPORT void orderParamToSetting(gqservice::COrderSetting& setting, const gqservice::CCodeOrderParam& leg,
                                           int operationType);

// The rate that turns Hong Kong dollars of the Shanghai (bSgt false) or
// Shenzhen (bSgt true) connect into the amounts shown, from the user's
// configuration; the largest double when none is known. The account may be
// null: the rate is the user's, not the account's.
WNPLATFORM_EXPORT double getDisplayExchangeRate(const boost::shared_ptr<gqservice::CAccountInfo>& account, bool bSgt);

// What an agreed repurchase does at its expiry, as a text to follow its name:
// 1 "(到期续做)", 2 "(到期终止)"; empty for any other value.
WNPLATFORM_EXPORT std::string getThridExpireContinueText(int value);

// Digital coins: the decimals of an instrument's quantities (0 when the
// instrument is unknown), and whether an account trades coins.
WNPLATFORM_EXPORT int getDigicoinQuantityPrec(const std::string& market, const std::string& code);
WNPLATFORM_EXPORT bool isDigicoinAcc(const boost::shared_ptr<gqservice::CAccountInfo>& account);

// Whether an instrument of the global business is an overseas US stock (the
// US market) or a Hong Kong stock (HK); false without an instrument. The code
// is the record's code of it.
WNPLATFORM_EXPORT bool isOuterUSStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string& code);
WNPLATFORM_EXPORT bool isOutterHkStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string& code);

// A digital coin: an instrument with a quote unit of its own (coinQuoteUnit,
// such as "USDT"); false without an instrument.
WNPLATFORM_EXPORT bool isDigicoinStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument);
// The same for the exchange client's instrument of a market and code.
WNPLATFORM_EXPORT bool isDigicoinStock(const std::string& market, const std::string& code);

// The kind of trading screen that hosts a control; the terminal numbers its
// screens and a control passes the number on as it stands.
enum ETradeUi : int {
    TradeUiNormal = 0,
    // A screen that colours the area behind its prices by the order
    // direction (buy or sell).
    TradeUiDirectionColour = 1,
    // A screen whose orders never go to an approver of the user's choice: it
    // shows no approver list.
    TradeUiWithoutApprover = 6,
};

// Whether a screen of this style colours the area behind its prices by the
// order direction: true for TradeUiDirectionColour, whatever the trader type.
WNPLATFORM_EXPORT bool isShowBackgroundColor(int uiStyle, int tradeType);
// The colour key of the area behind a screen's prices: the buy or sell
// direction colour (by operationType, isBuy) on a screen that colours it
// (isShowBackgroundColor), defaultKey anywhere else.
WNPLATFORM_EXPORT QString getBackgroundColor(int uiStyle, int operationType, int tradeType, const QString& defaultKey);

// Whether a business line takes its quotes in the lite mode of the quote
// server, which delivers only CQuoterServersParam::quoteLevel price levels
// a side: the exchange stock lines (stock 1, credit 8).
WNPLATFORM_EXPORT bool isTradeTypeSurpportLiteModel(int tradeType);

} // namespace WN
