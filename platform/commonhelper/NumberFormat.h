#pragma once
// Number texts of the common helper library.
//
// Every formatter builds its text on the stack and allocates once, for the
// returned QString; the invalid text is handed back shared. Texts never depend
// on the process locale: the decimal point is ".", the group separator ","
// (a blank for the Space variants).
//
// Rules shared by the formatters:
// - The no-value markers (INT_MAX, LLONG_MAX, the largest double) and NaN or
//   an infinity give the invalid text ("非法值" unless given).
// - decimals below 0 means the user's default precision; decimals above
//   kMaxFormatDecimals prints kMaxFormatDecimals.
// - Rounding is half away from zero on the shortest decimal text of the value
//   (2.675 with 2 decimals gives "2.68", -0.125 gives "-0.13").
// - A value that prints as zero never carries a sign ("-0.00" is "0.00").
// - Flags (utils::EFormatNumberFlag): FormatNumberSegmented and
//   FormatNumberSegmentedCount group the digits of the whole part in threes;
//   FormatNumberNoSegment turns grouping off whatever else is set;
//   FormatNumberUserSegmented is replaced by the user's digit-grouping flag;
//   FormatNumberPercent and FormatNumberRatioPercent append "%" (the value is
//   printed as given); FormatNumberTrimZero strips trailing zeros of the
//   decimals; FormatNumberPlusSign puts "+" before a value that prints above
//   zero; FormatNumberChineseUnit prints values from 1e4 in "万" and from 1e8
//   in "亿", with the given decimals.
//
// The user's default precision and digit-grouping flag come from the user
// library through setNumberFormatDefaults(); without it they are 2 and none.

#include "utils/FormatNumberFlag.h"
#include "utils/WnPlatformExport.h"

#include <QString>

namespace QY {

using CNumberFormatFlags = CFlags<utils::EFormatNumberFlag>;

// The most decimals any formatter prints.
constexpr int kMaxFormatDecimals = 15;

// "非法值", the default invalid text.
WNPLATFORM_EXPORT const QString& defaultInvalidText();

// value with decimals decimals. bEmptyIfZero gives an empty text for a value
// that prints as zero.
WNPLATFORM_EXPORT QString formatDoubleNumber(double value, int decimals,
                                             CNumberFormatFlags flags = CNumberFormatFlags(), bool bEmptyIfZero = false,
                                             const QString& invalidText = defaultInvalidText());
// As formatDoubleNumber, but digit groups are separated by a blank
// ("1 234 567.89"): the spaced look of amount columns.
WNPLATFORM_EXPORT QString formatDoubleNumberSpace(double value, int decimals,
                                                  CNumberFormatFlags flags = CNumberFormatFlags(),
                                                  bool bEmptyIfZero = false,
                                                  const QString& invalidText = defaultInvalidText());
// An integer; precision > 0 appends that many zero decimals ("12.00").
WNPLATFORM_EXPORT QString formatIntNumber(int value, int precision = 0,
                                          CNumberFormatFlags flags = CNumberFormatFlags());
WNPLATFORM_EXPORT QString formatLonglongNumber(long long value, int precision = 0,
                                               CNumberFormatFlags flags = CNumberFormatFlags());

// Flags given as a plain int of bits, as field descriptors store them.
inline QString formatDoubleNumber(double value, int decimals, int flags, bool bEmptyIfZero = false,
                                  const QString& invalidText = defaultInvalidText())
{
    return formatDoubleNumber(value, decimals, CFlag(flags), bEmptyIfZero, invalidText);
}
inline QString formatDoubleNumberSpace(double value, int decimals, int flags, bool bEmptyIfZero = false,
                                       const QString& invalidText = defaultInvalidText())
{
    return formatDoubleNumberSpace(value, decimals, CFlag(flags), bEmptyIfZero, invalidText);
}
inline QString formatIntNumber(int value, int precision, int flags)
{
    return formatIntNumber(value, precision, CFlag(flags));
}
inline QString formatLonglongNumber(long long value, int precision, int flags)
{
    return formatLonglongNumber(value, precision, CFlag(flags));
}

// Decimals of a price tick: 0.01 gives 2, 0.005 gives 3, 1 and 5 give 0,
// 0.03125 gives 5; the tick is read to 10 decimals, so binary noise such as
// 0.30000000000000004 counts as 0.3. A tick that is not positive and finite
// (or the no-value marker) gives 2; one below 1e-10 gives 10.
WNPLATFORM_EXPORT int priceTick2Precision(double tick);

// A price with the decimals of its tick, never grouped and without flags, so
// parseDoubleNumber reads it back exactly.
WNPLATFORM_EXPORT QString formatPriceDoubleNumber(double value, double tick);

// Reads a number as the formatters print it: blanks around it, a sign, digit
// groups of three separated by "," or by blanks (one kind per text), a
// decimal point, an exponent, a trailing "万" or "亿" and a trailing "%" (the
// value as written). Anything else, an empty text and the invalid text give
// the no-value marker (the largest double) and *ok false.
WNPLATFORM_EXPORT double parseDoubleNumber(const QString& text, bool* ok = nullptr);

// Where the formatters find the user's default precision (decimals) and
// digit-grouping flag (EFormatNumberFlag bits). Either may be null. Safe to
// call at any time; the user library installs its own at load.
using FnNumberFormatDefault = int (*)();
WNPLATFORM_EXPORT void setNumberFormatDefaults(FnNumberFormatDefault pfnPrecision,
                                               FnNumberFormatDefault pfnSegmentedFlag);

} // namespace QY
