#pragma once
// Records of the quote-record library: what a bar subscription of the quote
// client asks for (TSMetaInfo) and what it delivers (QuoterBase records,
// held by boost::shared_ptr; a delivered record never changes).

#include "utils/WnPlatformExport.h"

#include <string>

namespace quoter {

// Data types a subscription asks for.
enum EQuoterDataType : int {
    QuoterDataKLine = 3001, // bars; the period gives their length
};

// One day, the period of daily bars, in milliseconds.
constexpr long long kDailyPeriodMs = 86400000;

// What a subscription asks for: the instrument, the data type and the period
// in milliseconds.
struct WNPLATFORM_EXPORT TSMetaInfo {
    std::string market;
    std::string stockCode;
    int dataType = 0;
    long long period = 0;

    bool operator==(const TSMetaInfo& other) const
    {
        return market == other.market && stockCode == other.stockCode && dataType == other.dataType &&
               period == other.period;
    }
    bool operator!=(const TSMetaInfo& other) const { return !(*this == other); }
};

// The base of every delivered record; tell the kinds apart by dataType() or
// a dynamic cast.
class WNPLATFORM_EXPORT QuoterBase
{
public:
    virtual ~QuoterBase() = default;
    virtual int dataType() const = 0;
};

// A bar: its open, high, low and close prices.
class WNPLATFORM_EXPORT KLineData : public QuoterBase
{
public:
    int dataType() const override { return QuoterDataKLine; }

    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
};

} // namespace quoter
