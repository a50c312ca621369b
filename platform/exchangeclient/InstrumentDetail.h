#pragma once
// The static data of one instrument, as the exchange client hands it out
// (always through boost::shared_ptr; a detail handed out is never changed).
// Texts are UTF-8.

#include "utils/Markets.h"
#include "utils/WnPlatformExport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gqservice {

class WNPLATFORM_EXPORT CInstrumentDetail
{
public:
    std::string market;         // two letters, see exchangeclient/ExchangeClient.h
    std::string productId;      // the product (品种): "IF", "cu", "m_o", "510050"; "" for a stock
    std::string stockCode;      // the code inside the market
    std::string instrumentName;
    int priceTickTableId = 0;   // the tick table (CExchangeClient::getTableTick); 0 none
    int volumeMultiple = 1;     // contract multiplier
    double priceTick = 0.01;    // minimum price step
    std::string listingDate = "19700101"; // yyyyMMdd, "19700101" unknown
    std::string expireDate;     // yyyyMMdd, "" for instruments that do not expire
    double basePrice = 0.0;     // static reference price
    double upLimitPrice = 0.0;  // 0: no limit known
    double downLimitPrice = 0.0;
    std::string productName;
    std::string underlyingCode;   // the underlying's code inside its market ("510050", "m2409")
    std::string underlyingMarket; // the underlying's market ("SH", "DC")
    // The high half of the security classification word: the security kind
    // in bits 26-29 and its sub-kind in bits 20-25 (see ExchangeClient.h).
    int classFlags = 0;
    // An option's right, as the exchange lists it: 'C' a call, 'P' a put; 0
    // for an instrument that is no option.
    char callPut = 0;
    double strikePrice = 0.0;
    std::string longName;
    int bondInvestorFlag = 0;   // 1: for professional bond investors only
    int neeqLayer = 0;          // 1 innovation, 2 basic, 3 Beijing exchange
    // The low half of the classification word: bit 1 profitable, bit 4
    // different voting rights, bit 19 listed under the registration rules,
    // bit 20 protocol-control structure, bit 21 no price limit after listing.
    int securityFlags = 0;
    int hkConnectFlags = 0;     // bit 0 Shanghai-Hong Kong connect, bit 2 Shenzhen-Hong Kong connect
    int coinQuantityDecimals = 0;
    int coinPriceDecimals = 0;  // the decimals of a digital coin's prices
    std::string coinQuoteUnit;  // the unit a digital coin's quantities are counted in
    std::string currency = "CNY"; // the currency of prices and amounts ("CNY", "HKD", "USD")
    std::string marketDisplayText; // the exchange as the global business names it ("纳斯达克"); "" for none
    // The price levels a side that the quote feed publishes (0 to
    // kMaxQuoteDepth): 1 for a Hong Kong connect stock, 0 for an index,
    // which has no book.
    static constexpr int kMaxQuoteDepth = 10;
    int quoteDepth = kMaxQuoteDepth;
    // Prices are quoted in 32nds of a unit (overseas bond futures: "110-16"),
    // as gqservice::COutterFutureHelper::is32HexDisplay tells.
    bool priceIn32nds = false;
    // What a quoted price is worth in the currency of the contract value, per
    // unit of the multiplier: 0.01 for an overseas future quoted in cents
    // (gqservice::COutterFutureHelper::getMultiple), 1 for every other.
    double quoteUnitMultiple = 1.0;
    // The trader service's security type numbers of the instrument
    // (gqservice::isTypedStock: 1172, 1173, 1193, 1606 ...), from its entry.
    std::vector<int> stockTypes;
    // Marks of the trader service's code tests, from its entry: "cdr" a
    // depositary receipt, "techBoardCdr" one of the STAR board, "innovate"
    // an innovative enterprise, "newRuleMainBoard" a main-board stock listed
    // under the new rules (gqservice::DataHelper::isNewRuleMainBoard).
    std::vector<std::string> marks;

    bool hasStockType(int type) const
    {
        return std::find(stockTypes.begin(), stockTypes.end(), type) != stockTypes.end();
    }
    bool hasMark(const std::string& mark) const { return std::find(marks.begin(), marks.end(), mark) != marks.end(); }

    // The instrument key: market followed by code ("SH600000", utils::kvStockKey).
    std::string key() const { return utils::kvStockKey(market, stockCode); }
};

} // namespace gqservice
