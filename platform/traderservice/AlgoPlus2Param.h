#pragma once
// The settings of the extended splitting algorithm (order type 27), carried
// in a leg's extra parameters as
//   "averagePeriod" int, "limitSpreadRatio" number, "strategyFlags" int
// (bit 2: performance first rather than progress first).

#include "bson/Bson.h"
#include "utils/WnPlatformExport.h"

#include <string>

namespace gqservice {

class WNPLATFORM_EXPORT CAlgoPlus2Param
{
public:
    enum EStrategyFlag { StrategyPerformanceFirst = 0x2 };

    int averagePeriod = 5;
    double limitSpreadRatio = 0.0;
    int strategyFlags = 0;

    // Reads the three fields. False, with error naming the first field
    // missing or of the wrong type (or the damage of the document), and the
    // settings as they were.
    bool parseBson(const bson::BSONObj& obj, std::string& error);
};

} // namespace gqservice
