/*
 * Encodes a row's sort key as a flat run of 64-bit words and orders two such runs. The add methods
 * append a head word and its value words, and compare() walks both runs part by part, stepping by
 * the size each head implies. Writer and reader share no other record of a part's length, so
 * valueWords() must agree with what each add method pushes. leadingPart() and partSlice() look at
 * the first part alone and hand out 64-bit pieces of it for radix passes.
 */
#include "basewidget/HpfSortKey.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QY {

namespace {

// A part is a head word (kind in the top byte, the unit count of a text in
// the rest) and its value words: one for a number, a text's units four to
// a word, the first unit highest, so that whole words compare as numbers in
// the units' order.
enum EPart : std::uint64_t { PartMissing = 0, PartWhole = 1, PartReal = 2, PartText = 3, PartBytes = 4, PartFirst = 5 };
constexpr int kKindShift = 56;
constexpr std::uint64_t kCountMask = (std::uint64_t(1) << kKindShift) - 1;

std::uint64_t head(std::uint64_t kind, std::uint64_t count)
{
    return (kind << kKindShift) | (count & kCountMask);
}

// Rounds up to whole words: 5 units take (5 + 3) / 4 = 2 words, and an empty text takes none.
std::size_t textWords(std::uint64_t units)
{
    return static_cast<std::size_t>((units + 3) / 4);
}

// A missing part is a head alone, so it falls to the default and counts no value words.
std::size_t valueWords(std::uint64_t headWord)
{
    switch (headWord >> kKindShift) {
    case PartWhole:
    case PartReal:
    case PartFirst:
        return 1;
    case PartText:
    case PartBytes:
        return textWords(headWord & kCountMask);
    default:
        return 0;
    }
}

double realOf(std::uint64_t word)
{
    double value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

} // namespace

void CHpfSortKey::addWhole(long long value)
{
    m_vecWords.push_back(head(PartWhole, 0));
    // Stored as plain two's complement, so negative values look large as unsigned words; compare()
    // casts back to signed before ordering them.
    m_vecWords.push_back(static_cast<std::uint64_t>(value));
}

void CHpfSortKey::addReal(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    m_vecWords.push_back(head(PartReal, 0));
    m_vecWords.push_back(bits);
}

void CHpfSortKey::addText(const QString& text)
{
    addUnits(PartText, text.utf16(), static_cast<std::size_t>(text.size()));
}

// Each byte gets a 16-bit lane of its own, as a text unit does, so compare() orders both by the
// same code. "AB" becomes a head with count 2 and the word 0x0041004200000000. The cast to
// unsigned char keeps bytes above 127 from spreading their sign into the other lanes.
void CHpfSortKey::addBytes(const std::string& bytes)
{
    const std::size_t count = bytes.size();
    m_vecWords.push_back(head(PartBytes, count));
    const std::size_t first = m_vecWords.size();
    m_vecWords.resize(first + textWords(count), 0);
    for (std::size_t i = 0; i < count; ++i)
        m_vecWords[first + i / 4] |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (48 - 16 * (i % 4));
}

void CHpfSortKey::addMissing()
{
    m_vecWords.push_back(head(PartMissing, 0));
}

void CHpfSortKey::addFirst(long long rank)
{
    m_vecWords.push_back(head(PartFirst, 0));
    m_vecWords.push_back(static_cast<std::uint64_t>(rank));
}

bool CHpfSortKey::leadingPart(const std::uint64_t* words, std::size_t count, ELead& kind, std::uint64_t& bits)
{
    if (count == 0)
        return false;
    const std::uint64_t headWord = words[0];
    // A cut key may hold fewer words than its head promises, so the count really present is the
    // limit.
    const std::size_t valueCount = std::min(valueWords(headWord), count - 1);
    switch (headWord >> kKindShift) {
    case PartWhole:
    case PartReal:
        if (valueCount < 1)
            return false;
        kind = (headWord >> kKindShift) == PartWhole ? LeadWhole : LeadReal;
        bits = words[1];
        return true;
    case PartText:
    case PartBytes: {
        kind = (headWord >> kKindShift) == PartText ? LeadText : LeadBytes;
        std::size_t slices = 0;
        // An empty text or bytes part still succeeds here, with bits 0; the slice count is not
        // needed.
        return partSlice(words, count, 0, bits, slices);
    }
    default:
        return false;
    }
}

bool CHpfSortKey::partSlice(const std::uint64_t* words, std::size_t count, std::size_t slice, std::uint64_t& bits,
                            std::size_t& slices)
{
    if (count == 0)
        return false;
    const std::uint64_t headWord = words[0];
    const std::uint64_t kind = headWord >> kKindShift;
    if (kind != PartText && kind != PartBytes)
        return false;
    // Words past the stored ones (a cut key) read as zeros.
    const std::size_t stored = std::min(valueWords(headWord), count - 1);
    // A slice past the end therefore reads as 0 instead of failing, which lets keys of different
    // lengths go through the same radix pass.
    const auto word = [&](std::size_t w) { return w < stored ? words[1 + w] : 0; };
    if (kind == PartText) {
        slices = stored;
        bits = word(slice);
        return true;
    }
    // Bytes take a unit each: the eight of two words fit the 64 bits.
    const auto bytesOf = [](std::uint64_t w) {
        // Drops the empty upper half of each lane: 0x0041004200430044 becomes 0x41424344.
        return ((w >> 24) & 0xFF000000) | ((w >> 16) & 0xFF0000) | ((w >> 8) & 0xFF00) | (w & 0xFF);
    };
    // Two words make one slice, rounded up: 3 stored words give 2 slices, the second with its low
    // half zero.
    slices = (stored + 1) / 2;
    bits = (bytesOf(word(2 * slice)) << 32) | bytesOf(word(2 * slice + 1));
    return true;
}

void CHpfSortKey::addUnits(int kind, const ushort* units, std::size_t count)
{
    m_vecWords.push_back(head(static_cast<std::uint64_t>(kind), count));
    const std::size_t first = m_vecWords.size();
    // The zero fill matters twice: the loop only ORs units in, and the unused lanes of the last
    // word must stay 0.
    m_vecWords.resize(first + textWords(count), 0);
    for (std::size_t i = 0; i < count; ++i)
        m_vecWords[first + i / 4] |= std::uint64_t(units[i]) << (48 - 16 * (i % 4));
}

// Needs whole keys: value words are read by what the heads say, without a check against aWords and
// bWords.
int CHpfSortKey::compare(const std::uint64_t* a, std::size_t aWords, const std::uint64_t* b, std::size_t bWords,
                         int order, double tick)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < aWords && j < bWords) {
        const std::uint64_t ha = a[i];
        const std::uint64_t hb = b[j];
        const std::uint64_t ka = ha >> kKindShift;
        const std::uint64_t kb = hb >> kKindShift;
        // First and missing parts are settled before the kinds are compared by number, because
        // their place in the order does not follow their EPart values.
        if (ka == PartFirst || kb == PartFirst) {
            if (ka != kb)
                return ka == PartFirst ? -1 : 1;
            const auto x = static_cast<long long>(a[i + 1]);
            const auto y = static_cast<long long>(b[j + 1]);
            if (x != y)
                return x < y ? -1 : 1;
            i += 2;
            j += 2;
            continue;
        }
        if (ka == PartMissing || kb == PartMissing) {
            if (ka != kb) {
                // The missing side ends last once the sort applies its order.
                const int missingLast = order == 0 ? 1 : -1;
                // For a descending sort a missing a against a present b gives -1, which the
                // caller's reversal turns into 1, so the missing row is still last.
                return ka == PartMissing ? missingLast : -missingLast;
            }
            ++i;
            ++j;
            continue;
        }
        // The EPart numbers are the sort order of these kinds; renumbering them would reorder
        // rows.
        if (ka != kb)
            return ka < kb ? -1 : 1;
        switch (ka) {
        case PartWhole: {
            const auto x = static_cast<long long>(a[i + 1]);
            const auto y = static_cast<long long>(b[j + 1]);
            if (x != y)
                return x < y ? -1 : 1;
            break;
        }
        case PartReal: {
            const double x = realOf(a[i + 1]);
            const double y = realOf(b[j + 1]);
            const bool xNan = std::isnan(x);
            const bool yNan = std::isnan(y);
            // Every comparison with NaN is false, so without this step a NaN would seem to tie
            // with every number.
            if (xNan || yNan) {
                if (xNan != yNan)
                    return xNan ? 1 : -1;
                break;
            }
            // With a tick of 0.00001, 1.0 and 1.000005 tie and the next part decides. Two equal
            // infinities differ by NaN, fail both tests and tie as well.
            if (y - x > tick)
                return -1;
            if (x - y > tick)
                return 1;
            break;
        }
        default: {
            const std::uint64_t na = ha & kCountMask;
            const std::uint64_t nb = hb & kCountMask;
            const std::size_t words = textWords(std::min(na, nb));
            for (std::size_t w = 0; w < words; ++w) {
                if (a[i + 1 + w] != b[j + 1 + w]) {
                    // Within the shorter text's last word the longer text's
                    // extra units stand against zeros: compare only the
                    // units both have, then the lengths.
                    const std::uint64_t units = std::min<std::uint64_t>(4, std::min(na, nb) - 4 * w);
                    // For "AB" against "ABC", units is 2 and drop is 32: both words shift down to
                    // 0x00410042 and tie, so the lengths decide and "AB" goes first.
                    const int drop = static_cast<int>(16 * (4 - units));
                    const std::uint64_t x = drop >= 64 ? 0 : a[i + 1 + w] >> drop;
                    const std::uint64_t y = drop >= 64 ? 0 : b[j + 1 + w] >> drop;
                    if (x != y)
                        return x < y ? -1 : 1;
                    break;
                }
            }
            if (na != nb)
                return na < nb ? -1 : 1;
            break;
        }
        }
        i += 1 + valueWords(ha);
        j += 1 + valueWords(hb);
    }
    // All shared parts tied, so the key with parts left orders after the one that ran out.
    if (i < aWords || j < bWords)
        return i < aWords ? 1 : -1;
    return 0;
}

} // namespace QY
