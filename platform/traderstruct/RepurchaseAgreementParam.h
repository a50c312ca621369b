#pragma once
// The terms of an agreed repurchase (协议回购), carried in an order leg's
// extra parameters as
//   "repurchaseAmount" number (the agreed amount), "repurchaseRate" number
//   (percent a year), "repurchaseDays" int
// An order panel writes them; an amount estimate reads the amount.

#include "bson/Bson.h"
#include "utils/WnPlatformExport.h"

#include <cfloat>
#include <string>

namespace gqservice {

class WNPLATFORM_EXPORT CRepurchaseAgreementParam
{
public:
    double repurchaseAmount = DBL_MAX; // the largest double: none
    double repurchaseRate = DBL_MAX;
    int repurchaseDays = 0;

    // Reads the fields of obj; the amount must be there, the rate and days
    // may be left out. False, with error (when given) saying what was wrong
    // and the terms as they were, for a missing amount, a field of another
    // type or a damaged document. bReserved has no meaning here.
    bool bsonValueFromObj(const bson::BSONObj& obj, bool bReserved, std::string* error);
};

} // namespace gqservice
