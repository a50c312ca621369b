/*
 * Translates an order operation and its extra flags into a side and an open/close kind, and names
 * that kind for display. Operations that state open or close settle the kind by themselves; the
 * plain and net ones take it from the flags.
 */
#include "user/EnumHelper.h"

#include "user/UserHelpers.h"

namespace WN {
namespace enum_helper {

bool transOpt2HedgeParam(int operation, gqservice::EKvExtraOrderParamType flags, bool& bBuy,
                         EMultiCodeOpenCloseType& kind)
{
    using namespace gqservice;
    switch (operation) {
    case KvOpBuyOpen:
    case KvOpSellOpen:
    case KvOpCoveredOpen:
        kind = MultiCodeOpen;
        break;
    case KvOpSellClose:
    case KvOpBuyClose:
    case KvOpCoveredClose:
        kind = MultiCodeClose;
        break;
    case KvOpBuy:
    case KvOpSell:
    case KvOpNetBuy:
    case KvOpNetSell:
        // The first match wins: with both the close-today and the close flag set the kind is
        // MultiCodeCloseToday, and with none of the four it is MultiCodeOpen.
        if (flags & KvExtraParamAutoOpenClose)
            kind = MultiCodeAutoOpenClose;
        else if (flags & KvExtraParamCloseToday)
            kind = MultiCodeCloseToday;
        else if (flags & KvExtraParamCloseYesterday)
            kind = MultiCodeCloseYesterday;
        else if (flags & KvExtraParamClose)
            kind = MultiCodeClose;
        else
            kind = MultiCodeOpen;
        break;
    default:
        // Leaves bBuy and kind as the caller had them.
        return false;
    }
    bBuy = isBuy(operation);
    return true;
}

QString getMultiCodeOpenCloseName(EMultiCodeOpenCloseType kind)
{
    switch (kind) {
    case MultiCodeOpen:
        return QStringLiteral("开仓");
    case MultiCodeClose:
        return QStringLiteral("平仓");
    case MultiCodeCloseToday:
        return QStringLiteral("平今");
    case MultiCodeCloseYesterday:
        return QStringLiteral("平昨");
    case MultiCodeAutoOpenClose:
        return QStringLiteral("自动开平");
    }
    // Reached only by a value outside the five cases.
    return QString();
}

} // namespace enum_helper
} // namespace WN
