#pragma once
// Number-format flags of the utility library, as carried by field
// descriptors and handed to the common helper's formatters.

namespace utils {

enum EFormatNumberFlag : int {
    FormatNumberNone = 0,
    // Digit grouping: "1,234,567.89".
    FormatNumberSegmented = 0x1,
    // Append "%" after the number (the value is printed as given).
    FormatNumberPercent = 0x2,
    // Strip trailing zeros of the decimals ("1.50" -> "1.5", "2.00" -> "2").
    FormatNumberTrimZero = 0x4,
    // A leading "+" on positive values.
    FormatNumberPlusSign = 0x8,
    // Units of ten thousand ("万") and a hundred million ("亿") for large values.
    FormatNumberChineseUnit = 0x10,
    // "%" after the number, as ratio fields carry it (prints as FormatNumberPercent).
    FormatNumberRatioPercent = 0x10000,
    // Digit grouping of counts such as day counts (prints as FormatNumberSegmented).
    FormatNumberSegmentedCount = 0x20000,
    // Never group digits, whatever else is asked (prices that are parsed back).
    FormatNumberNoSegment = 0x40000,
    // Use the user's digit-grouping choice in place of this bit.
    FormatNumberUserSegmented = 0x100000,
};

} // namespace utils

// A typed set of flag bits.
template <class E>
class CFlags
{
public:
    constexpr CFlags() = default;
    constexpr CFlags(E flag) : m_iValue(static_cast<int>(flag)) {}
    constexpr explicit CFlags(int value) : m_iValue(value) {}

    constexpr bool testFlag(E flag) const
    {
        return static_cast<int>(flag) == 0 ? m_iValue == 0 : (m_iValue & static_cast<int>(flag)) == static_cast<int>(flag);
    }
    constexpr int toInt() const { return m_iValue; }
    constexpr CFlags operator|(CFlags other) const { return CFlags(m_iValue | other.m_iValue); }
    constexpr CFlags operator&(CFlags other) const { return CFlags(m_iValue & other.m_iValue); }
    constexpr CFlags operator~() const { return CFlags(~m_iValue); }
    CFlags& operator|=(CFlags other)
    {
        m_iValue |= other.m_iValue;
        return *this;
    }
    CFlags& operator&=(CFlags other)
    {
        m_iValue &= other.m_iValue;
        return *this;
    }
    constexpr bool operator==(CFlags other) const { return m_iValue == other.m_iValue; }
    constexpr bool operator!=(CFlags other) const { return m_iValue != other.m_iValue; }

private:
    int m_iValue = 0;
};

// An int of flag bits (as stored in a field descriptor) as number-format flags.
constexpr CFlags<utils::EFormatNumberFlag> CFlag(int value)
{
    return CFlags<utils::EFormatNumberFlag>(value);
}
