#pragma once
// Value helpers of the quote title and the price ladder: division that keeps
// the no-value marker, a level's volume as a number and as a cell text, the
// Hong Kong price ticks, market status texts and the fields of the security
// classification word. Stateless; any thread.

#include "foundation/WnExport.h"
#include "marketviews/QuoteData.h"

#include <QString>

#include <cstdint>
#include <string>

namespace gqservice {
class CInstrumentDetail;
} // namespace gqservice

namespace WN {

// value / divisor, truncated toward zero. The value comes back unchanged
// when it is the no-value marker 2147483647, when the divisor is 0, and for
// INT_MIN / -1, whose quotient no int holds.
WNCONTROLS_AUTOTEST_EXPORT int safeIntDivide(int value, int divisor);

// The level's volume, times unit when decimals is not 0 (a digital coin's
// quantity decimals and its unit 10^-decimals), times price when byPrice.
WNCONTROLS_AUTOTEST_EXPORT double volumeValue(const CQuoteData& level, int decimals, double unit, bool byPrice,
                                              double price);
// The same value as a cell text. decimals 0: the volume (times price when
// byPrice) truncated to a whole number and printed without grouping, in 64
// bits ("非法值" beyond them); otherwise the value printed with the
// precision of unit (QY::formatPriceDoubleNumber). "非法值" when byPrice and
// the price has no value.
WNCONTROLS_AUTOTEST_EXPORT QString volumeText(const CQuoteData& level, int decimals, double unit, bool byPrice,
                                              double price);

// The Hong Kong price tick at a price: the tick of the first band whose
// upper bound the price does not pass by more than 1e-5 (0.25 -> 0.001,
// 0.5 -> 0.005, 10 -> 0.01, 20 -> 0.02, 100 -> 0.05, 200 -> 0.1,
// 500 -> 0.2, 1000 -> 0.5, 2000 -> 1, 5000 -> 2, 9995 -> 5, above -> 10).
WNCONTROLS_AUTOTEST_EXPORT double hkTickSize(double price);
// The next valid Hong Kong price below (down) or above a price; a step up
// takes the tick of the band it lands in (9.99 -> 10.00 -> 10.02).
WNCONTROLS_AUTOTEST_EXPORT double hkNextPrice(double price, bool down);

// The suffix shown after an instrument's name for a trading status code,
// starting with a blank; "" for the codes that show none.
WNCONTROLS_AUTOTEST_EXPORT QString marketStatusText(int status);

// The security classification word (gqservice::genSecu): two 32-bit words
// of an instrument, the class flags high and the security flags low.
WNCONTROLS_AUTOTEST_EXPORT std::uint64_t makeSecurityWord(std::uint32_t high, std::uint32_t low);
// Bits 58-61: the security kind (1 main-board stock, 5 STAR-board stock).
WNCONTROLS_AUTOTEST_EXPORT int securityKind(std::uint64_t word);
// Bits 52-57: the sub-kind (2 a STAR growth-tier stock; 3 an instrument
// whose name tip shows its short name).
WNCONTROLS_AUTOTEST_EXPORT int securitySubKind(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool isSecurityKind1(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool isSecurityKind5(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool isSecuritySubKind2(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool isSecuritySubKind3(std::uint64_t word);
// Flags of the low half: 19 listed under the registration rules, 20 a
// protocol-control structure, 21 no price limit after listing.
WNCONTROLS_AUTOTEST_EXPORT bool securityFlag19(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool securityFlag20(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool securityFlag21(std::uint64_t word);
// Bits of the low word's first byte: 1 already profitable, 4 different
// voting rights.
WNCONTROLS_AUTOTEST_EXPORT bool securityLowBit1(std::uint64_t word);
WNCONTROLS_AUTOTEST_EXPORT bool securityLowBit4(std::uint64_t word);

// The record key of an instrument's snapshots (CPriceData::getKey):
// market + gqservice::KEY_SPLITTER + code. The quote panel's parts take a
// snapshot only when its key is their instrument's.
WNCONTROLS_AUTOTEST_EXPORT std::string snapshotKey(const gqservice::CInstrumentDetail& instrument);

} // namespace WN
