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
//   US      overseas US stocks (global business)
//   OT      off-exchange (OTC) products: funds and wealth products
// The shipped data file lists no HK, ZO, US or OT instrument; a loaded
// one may. Every test compares exactly (case matters) and is false for any
// other text.
//
// Some trading rules name a market by its long name ("HGT", "SGT", "NEEQ")
// where the data carry the two letters; every comparison of a market with
// such a name, and every such name handed on as a market, goes through
// utils::marketCode, so that both spellings meet.

#include "utils/WnPlatformExport.h"

#include <string>

namespace utils {

// The exchange client's key of an instrument: the market followed by the
// code ("SH" + "600000" = "SH600000"). Every look-up of the exchange and the
// quote client takes this key. A quote snapshot's own record key
// (WN::CPriceData::getKey) puts gqservice::KEY_SPLITTER between the two.
WNPLATFORM_EXPORT std::string kvStockKey(const std::string& market, const std::string& code);

// The two-letter market of a long market name: "HGT" gives "HG", "SGT"
// "SG", "NEEQ" "NQ"; any other text (the two letters among them) comes back
// as it is.
WNPLATFORM_EXPORT std::string marketCode(const std::string& market);
// Whether two market texts name one market, each as two letters or a long name.
WNPLATFORM_EXPORT bool isSameMarket(const std::string& left, const std::string& right);

} // namespace utils

// SH, SZ, NQ and BJ: the markets whose instruments trade as stocks.
WNPLATFORM_EXPORT bool isStockMarket(const std::string& market);
// CF, SF, DC, ZC and IN (the overseas CM is not one).
WNPLATFORM_EXPORT bool isFutureMarket(const std::string& market);
WNPLATFORM_EXPORT bool isHGTMarket(const std::string& market); // HG
WNPLATFORM_EXPORT bool isSGTMarket(const std::string& market); // SG
WNPLATFORM_EXPORT bool isHKMarket(const std::string& market);  // HK
// SO and ZO.
WNPLATFORM_EXPORT bool isStockOptionMarket(const std::string& market);
WNPLATFORM_EXPORT bool isShanghaiStockOption(const std::string& market); // SO
WNPLATFORM_EXPORT bool isNew3BoardMarket(const std::string& market);     // NQ
WNPLATFORM_EXPORT bool isBJMarket(const std::string& market);            // BJ
WNPLATFORM_EXPORT bool isGoldMarket(const std::string& market);          // GE
WNPLATFORM_EXPORT bool isUSMarket(const std::string& market);            // US
WNPLATFORM_EXPORT bool isOtcMarket(const std::string& market);           // OT
// The overseas futures exchange CM (foreign futures).
WNPLATFORM_EXPORT bool isForeignFuture(const std::string& market);
// The interbank bond market IB.
WNPLATFORM_EXPORT bool isIBStockMarket(const std::string& market);
// The Chinese name of a market ("SH" 上交所, "HG" 沪港通 ...); a market
// without one gives its own text back.
WNPLATFORM_EXPORT std::string getMarketName(const std::string& market);
// A-share stock codes: SH 60xxxx and 68xxxx, SZ 00xxxx and 30xxxx, BJ
// 43xxxx, 8xxxxx and 92xxxx.
WNPLATFORM_EXPORT bool isStockA(const std::string& market, const std::string& code);
// B-share stock codes: SH 900xxx, SZ 200xxx.
WNPLATFORM_EXPORT bool isStockB(const std::string& market, const std::string& code);
// Shanghai subscription codes of new shares: SH 730xxx, 732xxx, 780xxx and 787xxx.
WNPLATFORM_EXPORT bool isShanghaiStockIPO(const std::string& market, const std::string& code);
// Convertible bonds of the Shanghai science-and-technology board: SH 118xxx.
WNPLATFORM_EXPORT bool isShanghaiTechBoardConvertibleBond(const std::string& market, const std::string& code);
// A repurchase against pledged government bonds: the pledge-style
// repurchase codes (isLoanRepurchaseImpawn).
WNPLATFORM_EXPORT bool isGovernmentLoanRepurchase(const std::string& market, const std::string& code);
// A stock: an A or a B share (isStockA, isStockB) or a six-digit code of
// the national equities exchange (NQ).
WNPLATFORM_EXPORT bool isStock(const std::string& market, const std::string& code);
// An exchange bond: SH codes beginning 01, 02 or 1, SZ codes beginning 10,
// 11, 12 or 13 (government, corporate and convertible bonds). A pledge-style
// repurchase (isLoanRepurchaseImpawn) is no bond, and SZ 131xxx are
// repurchases too; withRepurchase other than 0 counts them in.
WNPLATFORM_EXPORT bool isLoan(const std::string& market, const std::string& code, int withRepurchase);
// A Shenzhen growth-enterprise board stock: SZ with a code of 300xxx or 301xxx.
WNPLATFORM_EXPORT bool isShenzhenGemBoard(const std::string& market, const std::string& code);
// A pledge-style repurchase: SH 204xxx or SZ 1318xx.
WNPLATFORM_EXPORT bool isLoanRepurchaseImpawn(const std::string& market, const std::string& code);
// An adjusted stock option, by its name (UTF-8): the name ends in a capital
// ASCII letter after the strike ("50ETF购6月2404A").
WNPLATFORM_EXPORT bool isAdjustStockOption(const std::string& instrumentName);
