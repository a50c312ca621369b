#pragma once
// The looks of the quote panel's title row.

namespace WN {

enum EQuotesTitleMode : int {
    // A code label and the code entry on top; tags, status, last price and
    // change ratio painted below them.
    QuotesTitleModeDefault = 0,
    // No children: name, tags, code, status, last price, change and ratio
    // painted in large type. Any other value paints as the default mode
    // (without its children).
    QuotesTitleModeLarge = 1,
};

} // namespace WN
