#pragma once
// The kinds of grid quick-order panel: they decide the texts of the ladder's
// order cells and a few of the panel's defaults.

namespace WN {

enum eGridQuickOrderControlType : int {
    GridQuickOrderPlain = 0,
    // The code label reads " A合约".
    GridQuickOrderLegA = 1,
    // No code row; order cells read "正 %1" and "反 %1".
    GridQuickOrderSpread = 2,
};

} // namespace WN
