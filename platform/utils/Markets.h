#pragma once
// Instrument keys and market predicates of the utility library, stated over
// the two-letter markets of the exchange client (exchangeclient/ExchangeClient.h):
//   SH SZ   Shanghai and Shenzhen stock exchanges
//   NQ BJ   national equities exchange, Beijing stock exchange
//   HG SG   Shanghai- and Shenzhen-Hong Kong connect
//   HK      the Hong Kong exchange itself (global business)
//   SO ZO   Shanghai and Shenzhen stock options
//   CF SF DC ZC IN  the domestic futures exchanges
//   GE gold exchange, CM overseas futures, IB interbank bonds
// The shipped data file lists no BJ, HK or ZO instrument; a loaded one may.
// Every test compares exactly (case matters) and is false for any other text.

#include <string>

namespace utils {

// The exchange client's key of an instrument: the market followed by the
// code ("SH" + "600000" = "SH600000"). Every look-up of the exchange and the
// quote client takes this key. A quote snapshot's own record key
// (WN::CPriceData::getKey) puts gqservice::KEY_SPLITTER between the two.
std::string kvStockKey(const std::string& market, const std::string& code);

} // namespace utils

// SH, SZ, NQ and BJ: the markets whose instruments trade as stocks.
bool isStockMarket(const std::string& market);
// CF, SF, DC, ZC and IN (the overseas CM is not one).
bool isFutureMarket(const std::string& market);
bool isHGTMarket(const std::string& market); // HG
bool isSGTMarket(const std::string& market); // SG
bool isHKMarket(const std::string& market);  // HK
// SO and ZO.
bool isStockOptionMarket(const std::string& market);
bool isShanghaiStockOption(const std::string& market); // SO
bool isNew3BoardMarket(const std::string& market);     // NQ
bool isBJMarket(const std::string& market);            // BJ
// A Shenzhen growth-enterprise board stock: SZ with a code of 300xxx or 301xxx.
bool isShenzhenGemBoard(const std::string& market, const std::string& code);
// A pledge-style repurchase: SH 204xxx or SZ 1318xx.
bool isLoanRepurchaseImpawn(const std::string& market, const std::string& code);
// An adjusted stock option, by its name (UTF-8): the name ends in a capital
// ASCII letter after the strike ("50ETF购6月2404A").
bool isAdjustStockOption(const std::string& instrumentName);
