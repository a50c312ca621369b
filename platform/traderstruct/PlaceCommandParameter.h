#pragma once
// The host's record of a command about to be placed, as far as the order
// pads fill it in: the validity of the command. The host owns the rest of
// the record (accounts, legs, ...), which the library never reads.

#include <cstdint>

namespace WN {

class CPlaceCommandParameter
{
public:
    // 1 when the command stays valid past the trading day's night session
    // (or past the last trading day), 0 otherwise.
    int validityOvernight = 0;
    // The end of the command's validity in seconds since 1970 (UTC); 0 none.
    std::uint32_t validityTime = 0;
};

} // namespace WN
