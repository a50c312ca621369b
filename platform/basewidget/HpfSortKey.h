#pragma once
// A row's sort key for one column, as a model hands it to the framework
// (IBaseHpfTableModel::sortKey): a short list of parts, compared in the
// order they were added; the first part that differs decides.
//
// A sort asks each row for its key once, keeps the keys together and orders
// the rows by them instead of calling compare() at every comparison; a
// changed row is placed by its key against the keys of the rows on its way,
// asked again (the keys are not kept after the sort). Keys order as
// compare() does for order 0; the framework reverses the answer for a
// descending sort, as it reverses compare()'s. Parts:
// - addWhole: a whole number, by value;
// - addReal: a real number, equal to another within the column's compare
//   tick (getCompareTick), as compare() takes doubles; NaN after every
//   number;
// - addText: a text by its UTF-16 units, as QString::compare;
// - addBytes: bytes one by one as unsigned, as std::string::compare;
// - addMissing: no value, after every value in either order (the rule of a
//   missing cell in compare());
// - addFirst: a rank before every part of another kind, missing ones too,
//   which the sort's order reverses like a value (rows that have nothing to
//   compare by, such as a row without a record).
// Parts of different kinds at one place order first, whole, real, text,
// bytes; a key that ends where the other goes on orders first. A key the
// framework hands a model arrives empty.
//
// A sort orders keys by a radix pass over their first parts (numbers, and
// the first units of texts), then compares only the keys it leaves tied.

#include "utils/WnPlatformExport.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace QY {

class WNPLATFORM_EXPORT CHpfSortKey
{
public:
    void clear() { m_vecWords.clear(); }
    bool isEmpty() const { return m_vecWords.empty(); }

    void addWhole(long long value);
    void addReal(double value);
    void addText(const QString& text);
    void addBytes(const std::string& bytes);
    void addMissing();
    void addFirst(long long rank);

    // The key as the framework stores it.
    const std::vector<std::uint64_t>& words() const { return m_vecWords; }

    // Negative, 0 or positive as key a orders before, with or after key b
    // for a sort of the given order (0 ascending), before the framework
    // reverses a descending answer; reals within tick are equal.
    static int compare(const std::uint64_t* a, std::size_t aWords, const std::uint64_t* b, std::size_t bWords,
                       int order, double tick);

    // The first part of a stored key, for a radix pass over it: its kind
    // (LeadWhole ...) and 64 bits of it: a whole's or a real's bits, a
    // text's first four units or bytes' first eight, zero-padded (two texts
    // whose bits differ order as their bits). False for a key that is empty
    // or starts with another part.
    enum ELead { LeadWhole, LeadReal, LeadText, LeadBytes };
    static bool leadingPart(const std::uint64_t* words, std::size_t count, ELead& kind, std::uint64_t& bits);
    // Further into a first part that is a text or bytes, for radix passes
    // past what a set of keys shares: the 64 bits of its slice-th slice
    // (four units of a text, eight bytes), zero-padded as leadingPart's
    // (slice 0), and how many slices the part has. False for a key that
    // starts with another part.
    static bool partSlice(const std::uint64_t* words, std::size_t count, std::size_t slice, std::uint64_t& bits,
                          std::size_t& slices);

private:
    void addUnits(int kind, const ushort* units, std::size_t count);

    std::vector<std::uint64_t> m_vecWords;
};

} // namespace QY
