#pragma once
// Enumeration texts of the user library for the multi-leg order panels.

#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <QString>

namespace WN {

// How a leg of a multi-leg order opens or closes.
enum EMultiCodeOpenCloseType : int {
    MultiCodeOpen = 0,           // "开仓"
    MultiCodeClose = 1,          // "平仓"
    MultiCodeCloseToday = 2,     // "平今"
    MultiCodeCloseYesterday = 3, // "平昨"
    MultiCodeAutoOpenClose = 4,  // "自动开平"
};

// Where a terminal interface shows a control; the T-board panel keeps it
// for its host.
enum EInferfaceType : int {
    InferfaceTypeMain = 0,  // a window or panel of the terminal
    InferfaceTypePopup = 1, // inside a pop-up dialog
};

namespace enum_helper {

// The direction and the open/close kind of a leg:
//   32, 34, 36 (open operations)              -> open
//   33, 35, 37 (close operations)             -> close
//   18, 19, 1154, 1155 by the flags, first match:
//     auto open/close -> auto, close today -> close today,
//     close yesterday -> close yesterday, close -> close, none -> open.
// bBuy := WN::isBuy(operation). False, with kind as it was, for an operation
// of no such table.
WNPLATFORM_EXPORT bool transOpt2HedgeParam(int operation, gqservice::EKvExtraOrderParamType flags, bool& bBuy,
                                           EMultiCodeOpenCloseType& kind);
// The text of a kind; empty for another value.
WNPLATFORM_EXPORT QString getMultiCodeOpenCloseName(EMultiCodeOpenCloseType kind);

} // namespace enum_helper
} // namespace WN
