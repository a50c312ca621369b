#pragma once
// The layouts of the quote panel's price ladder.

namespace WN {

enum EQuoteType : int {
    // Ten levels a side, asks above bids.
    QuoteTypeLevel2Vertical = 0,
    // Ten levels a side, asks on the left, bids on the right.
    QuoteTypeLevel2Horizontal = 1,
    // Five levels a side, asks above bids.
    QuoteTypeStandard = 2,
};

} // namespace WN
