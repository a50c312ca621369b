/*
 * Reads the terms of an agreed repurchase from a BSON document, with the type checks first and the
 * assignments after them, so a rejected document changes no term.
 */
#include "traderstruct/RepurchaseAgreementParam.h"

namespace gqservice {

bool CRepurchaseAgreementParam::bsonValueFromObj(const bson::BSONObj& obj, bool, std::string* error)
{
    const auto fail = [error](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    try {
        const bson::BSONElement amount = obj.getField("repurchaseAmount");
        const bson::BSONElement rate = obj.getField("repurchaseRate");
        const bson::BSONElement days = obj.getField("repurchaseDays");
        // An absent field comes back as an end-of-object element, which is how eoo() tells a
        // missing amount from a mistyped one.
        if (!amount.isNumber())
            return fail(amount.eoo() ? "missing repurchaseAmount" : "bad type of repurchaseAmount");
        if (!rate.eoo() && !rate.isNumber())
            return fail("bad type of repurchaseRate");
        if (!days.eoo() && !days.isNumber())
            return fail("bad type of repurchaseDays");
        repurchaseAmount = amount.numberDouble();
        // A rate left out keeps the value the object already held, DBL_MAX on a fresh one.
        if (!rate.eoo())
            repurchaseRate = rate.numberDouble();
        if (!days.eoo())
            repurchaseDays = days.numberInt();
        return true;
    } catch (const bson::DBException& e) {
        return fail(e.what());
    }
}

} // namespace gqservice
