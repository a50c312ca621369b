#pragma once
// The gallery's sample orders: order records as the trading service sends
// them, for the record-table pages.

#include "traderstruct/TraderRecords.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gallery {

// Order field ids of the registry.
enum ESampleOrderField {
    FieldOffset = 54212,
    FieldHedge = 54214,
    FieldPrice = 54215,
    FieldVolume = 54216,
    FieldStatus = 54219,
    FieldDealVolume = 54220,
    FieldCancelVolume = 54221,
    FieldFrozen = 54225,
    FieldFee = 54226,
    FieldDealAmount = 54230,
    FieldDealAverage = 54231,
};

// Order status items.
enum ESampleOrderStatus { StatusReported = 50, StatusCancelled = 54, StatusPartDealt = 55, StatusDealt = 56 };

// Order direction items.
enum ESampleDirection { Buy = 48, Sell = 49 };

struct STSampleOrder {
    std::string account;
    std::string accountName; // empty: none
    std::string market;
    std::string code;
    std::string name;
    std::string orderNo;
    int direction = Buy;
    int operation = 18;
    double price = 0;
    int volume = 0;
    int dealt = 0;
    int status = StatusReported;
    std::string date;
    std::string time;
    int offset = -1; // a futures offset item, with speculation; -1: none
    double feeRate = 0;
    double multiplier = 1;
};

// The order, its amounts worked out from price, volumes and multiplier: the
// fee at least 5 once dealt, the remainder frozen while the order works.
boost::shared_ptr<gqservice::COrderDetail> makeSampleOrder(const STSampleOrder& o);

} // namespace gallery
