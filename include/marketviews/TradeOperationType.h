#pragma once
// The host's kind of trade operation on an order screen (ordinary, credit,
// repayment ...). The library stores the host's number as it stands and reads
// nothing from it; a host casts its own number to this type.

namespace WN {

enum ETradeOperationType : int {
    TradeOperationOrdinary = 0,
};

} // namespace WN
