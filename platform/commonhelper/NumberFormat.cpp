/*
 * Turns numbers into display text and such text back into numbers. A formatter resolves its flags
 * and decimals, asking the user's defaults through two function pointers where needed, scales to a
 * Chinese unit if wanted, writes the value as decimal digits into STDigits and lets render() put
 * the text together. Rounding is done on the digits, not on the double. The parser checks the form
 * of a text first and returns DBL_MAX when it fails. The function pointers are atomic and the tick
 * cache belongs to its thread.
 */
#include "commonhelper/NumberFormat.h"

#include <atomic>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace QY {

namespace {

// While these are null, the precision falls back to 2 and the user's segmentation flags count as
// 0.
std::atomic<FnNumberFormatDefault> s_pfnPrecision{nullptr};
std::atomic<FnNumberFormatDefault> s_pfnSegmentedFlag{nullptr};

constexpr int kFallbackPrecision = 2;
// The shortest fixed text of any double fits: 309 whole digits, or "0." and
// 324 decimals for the smallest subnormal.
constexpr int kDigitBuffer = 400;
// Whole digits (one spare for a carry), separators, sign, decimals, unit, "%".
constexpr int kTextBuffer = 2 * kDigitBuffer;
// The longest text the formatters write: a sign, the whole digits of the
// largest double (309, and one more for a carry) in groups of three, a
// point with the most decimals, a unit and "%".
constexpr int kMaxWholeDigits = 310;
// In numbers: 1 + 310 + 103 + 1 + kMaxFormatDecimals + 1 + 1, with 309 / 3 = 103 separators. The
// parser also uses it as the longest input it reads.
constexpr int kLongestText = 1 + kMaxWholeDigits + (kMaxWholeDigits - 1) / 3 + 1 + kMaxFormatDecimals + 1 + 1;
static_assert(kLongestText < kTextBuffer, "the formatters' buffer holds their longest text");

constexpr char16_t kWan = 0x4E07; // 万
constexpr char16_t kYi = 0x4EBF;  // 亿

struct STStyle {
    bool bGroup = false;
    char16_t cSeparator = u',';
    bool bPercent = false;
    bool bTrim = false;
    bool bPlus = false;
    bool bChineseUnit = false;
};

STStyle resolveStyle(CNumberFormatFlags flags, char16_t cSeparator)
{
    int bits = flags.toInt();
    if (bits & utils::FormatNumberUserSegmented) {
        const FnNumberFormatDefault pfn = s_pfnSegmentedFlag.load(std::memory_order_acquire);
        const int user = pfn ? pfn() : 0;
        // The user's flags are merged with the caller's, so they may switch on more than grouping.
        // The request bit is cleared on both sides, as it is answered here.
        bits = (bits & ~utils::FormatNumberUserSegmented) | (user & ~utils::FormatNumberUserSegmented);
    }
    STStyle style;
    // NoSegment beats both grouping flags, including one that came from the user's defaults.
    style.bGroup = (bits & (utils::FormatNumberSegmented | utils::FormatNumberSegmentedCount)) != 0 &&
                   (bits & utils::FormatNumberNoSegment) == 0;
    style.cSeparator = cSeparator;
    style.bPercent = (bits & (utils::FormatNumberPercent | utils::FormatNumberRatioPercent)) != 0;
    style.bTrim = (bits & utils::FormatNumberTrimZero) != 0;
    style.bPlus = (bits & utils::FormatNumberPlusSign) != 0;
    style.bChineseUnit = (bits & utils::FormatNumberChineseUnit) != 0;
    return style;
}

int resolveDecimals(int decimals)
{
    // A negative count asks for the user's precision, and a negative answer falls back to 2. The
    // cap below keeps the decimals within STDigits::fraction.
    if (decimals < 0) {
        const FnNumberFormatDefault pfn = s_pfnPrecision.load(std::memory_order_acquire);
        decimals = pfn ? pfn() : kFallbackPrecision;
        if (decimals < 0)
            decimals = kFallbackPrecision;
    }
    return decimals > kMaxFormatDecimals ? kMaxFormatDecimals : decimals;
}

// A number as decimal digits: the whole part (at least one digit) and exactly
// the wanted decimals.
struct STDigits {
    bool bNegative = false;
    char whole[kDigitBuffer + 1];
    int nWhole = 0;
    char fraction[kMaxFormatDecimals];
    int nFraction = 0;
};

// The digits of value (finite) rounded half away from zero at decimals.
bool digitsOfDouble(double value, int decimals, STDigits& out)
{
    char text[kDigitBuffer];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // Rounding thus starts from the number as one would write it: 1.005 gives 1.01 at two
    // decimals, although its binary value lies slightly below 1.005.
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    const char* p = text;
    const char* end = r.ptr;
    out.bNegative = false;
    if (p < end && *p == '-') {
        out.bNegative = true;
        ++p;
    }
    // Whole digits go from index 1 so that a carry can prepend a "1".
    int nWhole = 0;
    while (p < end && *p != '.')
        out.whole[1 + nWhole++] = *p++;
    const char* fraction = p < end ? p + 1 : end;
    const int nAvailable = static_cast<int>(end - fraction);

    out.nFraction = decimals;
    for (int i = 0; i < decimals; ++i)
        out.fraction[i] = i < nAvailable ? fraction[i] : '0';

    // The first dropped digit decides alone. The sign is kept apart, so the magnitude is rounded
    // up and -2.5 at no decimals becomes -3.
    bool bCarry = nAvailable > decimals && fraction[decimals] >= '5';
    for (int i = decimals - 1; bCarry && i >= 0; --i) {
        if (out.fraction[i] == '9') {
            out.fraction[i] = '0';
        } else {
            ++out.fraction[i];
            bCarry = false;
        }
    }
    // A carry that ran through all decimals goes on into the whole digits: 199.96 at one decimal
    // turns its 9 into 0, then 199 into 200, giving 200.0.
    for (int i = nWhole; bCarry && i >= 1; --i) {
        if (out.whole[i] == '9') {
            out.whole[i] = '0';
        } else {
            ++out.whole[i];
            bCarry = false;
        }
    }
    if (bCarry) {
        // 9.99 -> 10.0: the new leading digit takes the spare slot.
        out.whole[0] = '1';
        out.nWhole = nWhole + 1;
        return true;
    }
    // Without a new leading digit the digits move down over the spare slot, so that whole starts
    // at index 0 either way. The ranges overlap, hence memmove.
    std::memmove(out.whole, out.whole + 1, static_cast<std::size_t>(nWhole));
    out.nWhole = nWhole;
    return true;
}

void digitsOfInteger(long long value, int decimals, STDigits& out)
{
    out.bNegative = value < 0;
    // Negating as unsigned also works for LLONG_MIN, whose magnitude does not fit a long long.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::to_chars_result r = std::to_chars(out.whole, out.whole + sizeof(out.whole), magnitude);
    out.nWhole = static_cast<int>(r.ptr - out.whole);
    out.nFraction = decimals;
    std::memset(out.fraction, '0', static_cast<std::size_t>(decimals));
}

QString render(const STDigits& digits, const STStyle& style, char16_t cUnit, bool bEmptyIfZero)
{
    // Zero is judged on the rounded digits: -0.004 at two decimals prints "0.00" without a sign,
    // or nothing when bEmptyIfZero is set.
    bool bZero = true;
    for (int i = 0; bZero && i < digits.nWhole; ++i)
        bZero = digits.whole[i] == '0';
    for (int i = 0; bZero && i < digits.nFraction; ++i)
        bZero = digits.fraction[i] == '0';
    if (bZero && bEmptyIfZero)
        return QString();

    char16_t text[kTextBuffer];
    int n = 0;
    if (!bZero && digits.bNegative)
        text[n++] = u'-';
    else if (!bZero && style.bPlus)
        text[n++] = u'+';
    for (int i = 0; i < digits.nWhole; ++i) {
        // A separator goes before a digit when the count of digits from it to the end is a
        // multiple of three: 1234567 gets one at i = 1 and i = 4, giving 1,234,567.
        if (style.bGroup && i > 0 && (digits.nWhole - i) % 3 == 0)
            text[n++] = style.cSeparator;
        text[n++] = static_cast<char16_t>(digits.whole[i]);
    }
    // Trimming shortens only this local count. 2.50 becomes 2.5, and 5.00 becomes 5 without a
    // point, because the point is written only when decimals are left.
    int nFraction = digits.nFraction;
    if (style.bTrim)
        while (nFraction > 0 && digits.fraction[nFraction - 1] == '0')
            --nFraction;
    if (nFraction > 0) {
        text[n++] = u'.';
        for (int i = 0; i < nFraction; ++i)
            text[n++] = static_cast<char16_t>(digits.fraction[i]);
    }
    if (cUnit)
        text[n++] = cUnit;
    if (style.bPercent)
        text[n++] = u'%';
    return QString(reinterpret_cast<const QChar*>(text), n);
}

// Scales a value of 1e4 or more to 万 or 亿 units.
char16_t chineseUnit(double& value)
{
    // The unit is chosen by magnitude, so negative values scale too: -12345678 becomes -1234.5678
    // with 万 and prints as -1234.57万 at two decimals.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e8) {
        value /= 1e8;
        return kYi;
    }
    if (magnitude >= 1e4) {
        value /= 1e4;
        return kWan;
    }
    return 0;
}

QString formatDouble(double value, int decimals, CNumberFormatFlags flags, bool bEmptyIfZero,
                     const QString& invalidText, char16_t cSeparator)
{
    // DBL_MAX marks a missing value, as in the result of a failed parse, and must not be printed
    // as a number.
    if (!std::isfinite(value) || value == DBL_MAX)
        return invalidText;
    const STStyle style = resolveStyle(flags, cSeparator);
    const char16_t cUnit = style.bChineseUnit ? chineseUnit(value) : 0;
    STDigits digits;
    if (!digitsOfDouble(value, resolveDecimals(decimals), digits))
        return invalidText;
    return render(digits, style, cUnit, bEmptyIfZero);
}

QString formatInteger(long long value, int precision, CNumberFormatFlags flags)
{
    const STStyle style = resolveStyle(flags, u',');
    const int decimals = resolveDecimals(precision);
    STDigits digits;
    // Only scaled values pass through a double; the others keep their exact digits. Comparing with
    // both limits avoids negating LLONG_MIN.
    if (style.bChineseUnit && (value >= 10000 || value <= -10000)) {
        double scaled = static_cast<double>(value);
        const char16_t cUnit = chineseUnit(scaled);
        if (!digitsOfDouble(scaled, decimals, digits))
            return defaultInvalidText();
        return render(digits, style, cUnit, false);
    }
    digitsOfInteger(value, decimals, digits);
    return render(digits, style, 0, false);
}

bool isGroupSeparator(char16_t c) { return c == u',' || c == u' ' || c == 0x00A0 || c == 0x202F; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

const QString& defaultInvalidText()
{
    static const QString s_strInvalid = QStringLiteral("非法值");
    return s_strInvalid;
}

QString formatDoubleNumber(double value, int decimals, CNumberFormatFlags flags, bool bEmptyIfZero,
                           const QString& invalidText)
{
    return formatDouble(value, decimals, flags, bEmptyIfZero, invalidText, u',');
}

QString formatDoubleNumberSpace(double value, int decimals, CNumberFormatFlags flags, bool bEmptyIfZero,
                                const QString& invalidText)
{
    return formatDouble(value, decimals, flags, bEmptyIfZero, invalidText, u' ');
}

QString formatIntNumber(int value, int precision, CNumberFormatFlags flags)
{
    // The int marker has to be caught before widening, since as a long long it would print like an
    // ordinary number.
    if (value == INT_MAX)
        return defaultInvalidText();
    return formatInteger(value, precision, flags);
}

QString formatLonglongNumber(long long value, int precision, CNumberFormatFlags flags)
{
    if (value == LLONG_MAX)
        return defaultInvalidText();
    return formatInteger(value, precision, flags);
}

namespace {

int tickDecimals(double tick)
{
    if (!std::isfinite(tick) || !(tick > 0) || tick == DBL_MAX)
        return kFallbackPrecision;
    constexpr int kTickDecimals = 10;
    char text[kDigitBuffer];
    // Printing at 10 decimals rounds binary noise away before the trailing zeros are dropped: 0.25
    // reads "0.2500000000" and gives 2, a computed 0.30000000000000004 gives 1, and 5 gives 0.
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof(text), tick, std::chars_format::fixed, kTickDecimals);
    if (r.ec != std::errc())
        return kFallbackPrecision;
    const char* dot = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(r.ptr - text)));
    if (!dot)
        return 0;
    const char* last = r.ptr;
    while (last > dot + 1 && last[-1] == '0')
        --last;
    const int decimals = static_cast<int>(last - dot - 1);
    // A tick too small for 10 decimals read as zero: the finest we print.
    if (decimals == 0 && tick < 1)
        return kTickDecimals;
    return decimals;
}

} // namespace

int priceTick2Precision(double tick)
{
    // A ladder formats many prices of one tick in a row.
    thread_local double s_dLastTick = 0;
    thread_local int s_iLastDecimals = kFallbackPrecision;
    // The starting pair is consistent, as a tick of 0 yields the fallback precision anyway. A NaN
    // tick differs from itself and is worked out on each call.
    if (tick != s_dLastTick) {
        s_iLastDecimals = tickDecimals(tick);
        s_dLastTick = tick;
    }
    return s_iLastDecimals;
}

QString formatPriceDoubleNumber(double value, double tick)
{
    if (!std::isfinite(value) || value == DBL_MAX)
        return defaultInvalidText();
    STDigits digits;
    if (!digitsOfDouble(value, priceTick2Precision(tick), digits))
        return defaultInvalidText();
    // The plain style neither groups nor trims, so the tick alone sets the decimals: 12.5 at a
    // tick of 0.01 prints 12.50.
    return render(digits, STStyle(), 0, false);
}

// Copies the text without its separators into an ASCII buffer while checking its form, then leaves
// the conversion to from_chars. ok is cleared first, so each early return reports failure through
// it as well as through DBL_MAX.
double parseDoubleNumber(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && p->isSpace())
        ++p;
    while (end > p && end[-1].isSpace())
        --end;
    // Bounds the buffer: each character read adds at most one to it.
    if (end - p > kLongestText)
        return DBL_MAX;

    char buffer[kLongestText + 1];
    int n = 0;
    if (p < end && (p->unicode() == u'-' || p->unicode() == u'+')) {
        // A plus is skipped, not copied, because from_chars accepts only a minus.
        if (p->unicode() == u'-')
            buffer[n++] = '-';
        ++p;
    }
    // Whole part: digit groups of three after the first group of one to three.
    char16_t cSeparator = 0;
    int nGroup = 0;
    int nDigits = 0;
    while (p < end) {
        const char16_t c = p->unicode();
        if (isDigit(c)) {
            buffer[n++] = static_cast<char>(c);
            ++nGroup;
            ++nDigits;
        } else if (isGroupSeparator(c)) {
            const bool bFirst = cSeparator == 0;
            // Rejects a change of separator, an empty or too long first group and later groups
            // that are not of three: "1,234 567", ",123", "1234,567" and "1,23,456" all fail.
            if ((!bFirst && c != cSeparator) || nGroup == 0 || nGroup > 3 || (!bFirst && nGroup != 3))
                return DBL_MAX;
            cSeparator = c;
            nGroup = 0;
        } else {
            break;
        }
        ++p;
    }
    // The last group has no separator after it to trigger the check above, so "1,23" is caught
    // here. Without separators a run of digits may have any length.
    if (cSeparator != 0 && nGroup != 3)
        return DBL_MAX;
    if (p < end && p->unicode() == u'.') {
        buffer[n++] = '.';
        ++p;
        while (p < end && isDigit(p->unicode())) {
            buffer[n++] = static_cast<char>(p->unicode());
            ++nDigits;
            ++p;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass while "." fails.
    if (nDigits == 0)
        return DBL_MAX;
    if (p < end && (p->unicode() == u'e' || p->unicode() == u'E')) {
        buffer[n++] = 'e';
        ++p;
        if (p < end && (p->unicode() == u'-' || p->unicode() == u'+'))
            buffer[n++] = static_cast<char>((p++)->unicode());
        int nExponent = 0;
        while (p < end && isDigit(p->unicode())) {
            buffer[n++] = static_cast<char>((p++)->unicode());
            ++nExponent;
        }
        if (nExponent == 0)
            return DBL_MAX;
    }
    double scale = 1;
    if (p < end && p->unicode() == kWan) {
        scale = 1e4;
        ++p;
    } else if (p < end && p->unicode() == kYi) {
        scale = 1e8;
        ++p;
    }
    // The percent sign is dropped without dividing, so "12.5%" reads as 12.5.
    if (p < end && p->unicode() == u'%')
        ++p;
    if (p != end)
        return DBL_MAX;

    double value = 0;
    const std::from_chars_result r = std::from_chars(buffer, buffer + n, value);
    // Fails on a value outside the range of a double, such as 1e999, and on characters left
    // unread.
    if (r.ec != std::errc() || r.ptr != buffer + n)
        return DBL_MAX;
    value *= scale;
    // The unit can push a valid number past the range: 1e308 with 万 becomes infinite.
    if (!std::isfinite(value))
        return DBL_MAX;
    if (ok)
        *ok = true;
    return value;
}

void setNumberFormatDefaults(FnNumberFormatDefault pfnPrecision, FnNumberFormatDefault pfnSegmentedFlag)
{
    // The release stores pair with the acquire loads of the formatters. They are two separate
    // stores, so a formatter running meanwhile may see one new pointer and one old.
    s_pfnPrecision.store(pfnPrecision, std::memory_order_release);
    s_pfnSegmentedFlag.store(pfnSegmentedFlag, std::memory_order_release);
}


} // namespace QY
