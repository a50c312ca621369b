#pragma once
// The arithmetic of the grid quick-order ladder, apart from its widgets: how
// many rows a ladder has, which price each row holds in the three ladder
// modes, where a price lies against the book, the depth levels a snapshot
// lists and the whole-number text of a price. Stateless; any thread.
//
// A price list holds one entry per row, entry 0 the lowest price; an entry
// of kNoPrice has no price (its row stays blank). Every conversion to an
// integer is range-checked: a value beyond the range reads as no value
// instead of an undefined conversion.

#include "foundation/WnExport.h"

#include <QString>
#include <QVector>

#include <cfloat>

namespace WN {

class CPriceData;

namespace gridladder {

constexpr int kMinRows = 61;
constexpr int kMaxRows = 1001;
constexpr double kNoPrice = DBL_MAX;
constexpr double kEpsilon = 1e-5;

enum ESide : int { SideBid = 0, SideAsk = 1, SideBetween = 2 };

// A limit price counts as set when |limit| > 1e-5.
inline bool isLimitSet(double limit) { return limit > kEpsilon || limit < -kEpsilon; }

// What the fills read besides the price list: the reference price, the
// limits, the comparison step (the smallest difference that counts) and the
// grid integer (tick rows beside the reference in the tick-row case).
struct STLadderFrame {
    double dReference = 0.0;
    double dUpperLimit = 0.0;
    double dLowerLimit = 0.0;
    double dCompareStep = 0.001;
    int iGridInteger = 3;
};

// Rows for the limits: 1 + round(|upper - lower| / (10 * step)) with both
// limits set, else 61; always within 61..1001.
WNCONTROLS_AUTOTEST_EXPORT int ladderRowCount(double upperLimit, double lowerLimit, double compareStep);

// Mode 0, tick steps of step: around the reference without a limit; centred
// on it at the maximum of 1001 rows; else upward from the lower limit.
WNCONTROLS_AUTOTEST_EXPORT void fillTickRows(QVector<double>& prices, const STLadderFrame& frame, double step);

// How far price lies above a multiple of diff, on the grid of 1/tick (at
// least tenths). 0 for a tick of at most 1e-5, for a difference below the
// grid (it has no multiple there) and for a price beyond 64 bits.
WNCONTROLS_AUTOTEST_EXPORT double priceRemainder(double price, double diff, double tick);

// Mode 1, steps of diff: the reference in the middle, tick rows up to the
// next multiples of diff on either side (or, with the reference on a
// multiple, a tick below 1 and a difference of at least 1, up to grid
// integer tick rows each side), then steps of diff to the ends or limits.
WNCONTROLS_AUTOTEST_EXPORT void fillPriceDiffRows(QVector<double>& prices, const STLadderFrame& frame, double tick,
                                                  double diff);

// Mode 2, whole multiples of diff: the multiple at or below the reference
// in the middle, multiples of diff above and below. Returns the reference
// price the last mark goes to: the rounded middle price when it is not 0.
WNCONTROLS_AUTOTEST_EXPORT double fillRoundedRows(QVector<double>& prices, const STLadderFrame& frame, double tick,
                                                  double diff);

// A price level of the book as the ladder lists it.
struct STDepthLevel {
    double dPrice;
    int iVolume;
};
// Level 1 of a side always, then each further level whose price moves away
// from the level before it (bids down, asks up) by more than 1e-5; levels 6
// to 10 also need a price. A level the snapshot lacks has the no-value
// price and volume.
WNCONTROLS_AUTOTEST_EXPORT QVector<STDepthLevel> bidDepthLevels(const CPriceData& snapshot);
WNCONTROLS_AUTOTEST_EXPORT QVector<STDepthLevel> askDepthLevels(const CPriceData& snapshot);
// The volume a price cell shows for price: that of the first bid level at
// the price, overridden by the first ask level there; levels without a
// price (at most the comparison step, or the no-value price) never match.
WNCONTROLS_AUTOTEST_EXPORT int depthVolumeAt(const QVector<STDepthLevel>& bids, const QVector<STDepthLevel>& asks,
                                             double price, double compareStep);

// The side of a row's price against bid 1 and ask 1. A missing bid 1 (the
// no-value price) has no price at or below it.
WNCONTROLS_AUTOTEST_EXPORT int priceCellSide(double price, double bid1, double ask1, int rowId, int rowCount);

// Whether a snapshot price has no usable value: infinite, NaN, the no-value
// price, or a value whose 32-bit truncation is 2147483647 or that lies
// beyond the int range.
WNCONTROLS_AUTOTEST_EXPORT bool isInvalidLadderPrice(double price);
// The ladder's reference: the last price, else the mean of bid 1 and ask 1,
// else the reference price, else the alternate reference price as it is.
WNCONTROLS_AUTOTEST_EXPORT double ladderReferencePrice(const CPriceData& snapshot);

// A price text as a number; a text that is no number reads 0.
WNCONTROLS_AUTOTEST_EXPORT double priceOfText(const QString& text);
// The whole-number look of a price text: a price that is a whole number to
// four decimals as an integer ("3680"), any other text unchanged (an empty
// text, "非法值", a price beyond 64 bits).
WNCONTROLS_AUTOTEST_EXPORT QString wholeNumberText(const QString& text);

} // namespace gridladder
} // namespace WN
