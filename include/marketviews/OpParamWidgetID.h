#pragma once
// The host panel that a code entry, a direction button or a quote panel
// serves. The values are the host's panel numbers, passed and compared as
// plain ints; a host casts its own number to this type. The library reads
// only these sets from them:
//   - 1, 2, 3, 4, 19, 20, 21, 22 and 56: the code entry has a direction
//     button;
//   - 1, 2, 19, 20 and 56 among them: the button shows long and short,
//     opening and closing ("开多", "平空" ...) and knows the two-key mode
//     ("买入", "卖出"); the others show "开" and "平".

namespace WN {

enum EOpParamWidgetID : int {
    // The grid quick-order panel's code entry: no direction button.
    OpParamWidgetGrid = 0,
};

} // namespace WN
