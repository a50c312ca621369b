#include "basewidget/HpfTableModel.h"

#include "basewidget/BaseTableFilter.h"
#include "basewidget/HpfShownTree.h"
#include "basewidget/HpfSortKey.h"
#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableStatModel.h"
#include "utils/Crc64.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace QY {

namespace {

int signOf(int r)
{
    return (r > 0) - (r < 0);
}

// The no-value rule of the default compare: a missing cell ends last once
// the sort has applied its order.
template <class T>
int compareWithMarker(T a, T b, T marker, int order)
{
    const bool aMissing = a == marker;
    const bool bMissing = b == marker;
    if (aMissing || bMissing) {
        if (aMissing && bMissing)
            return 0;
        const int missingLast = order == 0 ? 1 : -1;
        return aMissing ? missingLast : -missingLast;
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

// NaN orders after every number (equal to another NaN), so that a sort has
// a strict order to go by.
int compareReals(double a, double b, int order, double tick)
{
    if (a == DBL_MAX || b == DBL_MAX)
        return compareWithMarker(a, b, DBL_MAX, order);
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    if (b - a > tick)
        return -1;
    if (a - b > tick)
        return 1;
    return 0;
}

bool isWholeType(QVariant::Type type)
{
    return type == QVariant::Int || type == QVariant::UInt || type == QVariant::LongLong
           || type == QVariant::ULongLong || type == QVariant::Bool;
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double realOf(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A stable sort of row indexes; most ties are a few rows, where an
// insertion sort needs no buffer.
template <class FnBefore>
void stableSortIndexes(std::uint32_t* first, std::uint32_t* last, FnBefore before)
{
    if (last - first > 16) {
        std::stable_sort(first, last, before);
        return;
    }
    for (std::uint32_t* i = first + 1; i < last; ++i) {
        const std::uint32_t index = *i;
        std::uint32_t* j = i;
        for (; j > first && before(index, *(j - 1)); --j)
            *j = *(j - 1);
        *j = index;
    }
}

// The filters of one model as its merge reads them, with the ranges already
// parsed; the default onfilterColumn finds them here.
struct STFilters {
    QMap<int, HpfFilter> m_mapFilters;
    QMap<int, std::vector<STFilterRange>> m_mapRanges;
    // The same side by side for the merge's pass over every row: pointers
    // into the maps, taken again whenever they change.
    struct STFlat {
        int column;
        const HpfFilter* pFilter;
        const std::vector<STFilterRange>* pRanges;
    };
    std::vector<STFlat> m_vecFlat;
    void flatten()
    {
        m_vecFlat.clear();
        for (auto it = m_mapFilters.constBegin(); it != m_mapFilters.constEnd(); ++it) {
            const auto ranges = m_mapRanges.constFind(it.key());
            m_vecFlat.push_back({it.key(), &it.value(), ranges != m_mapRanges.constEnd() ? &ranges.value() : nullptr});
        }
    }
};
// Initial-exec: read once per row by the filter pass, without a call.
thread_local const STFilters* s_pFiltersInUse __attribute__((tls_model("initial-exec"))) = nullptr;

thread_local int s_iFreezes = 0;

} // namespace

namespace hpf_detail {

// The keys of the stored rows: the top 32 bits of each key's hash and the
// row's place, in one open-addressed table; a hit is checked against the
// row's own key. The table grows by a quarter, not by doubling, so that it
// stays between 60 % and 75 % full whatever the number of rows.
class CKeyIndex
{
public:
    template <class FnSame>
    bool find(std::uint64_t hash, FnSame same, int& seq) const
    {
        if (m_vecSlots.empty())
            return false;
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t i = homeOf(tag);; i = nextOf(i)) {
            const STSlot& slot = m_vecSlots[i];
            if (slot.tag == 0)
                return false;
            if (slot.tag == tag && same(slot.seq)) {
                seq = slot.seq;
                return true;
            }
        }
    }
    void insert(std::uint64_t hash, int seq)
    {
        if ((m_iCount + 1) * 4 > m_vecSlots.size() * 3)
            grow();
        place(tagOf(hash), seq);
        ++m_iCount;
    }
    void erase(std::uint64_t hash, int seq)
    {
        if (m_vecSlots.empty())
            return;
        const std::uint32_t tag = tagOf(hash);
        std::size_t i = homeOf(tag);
        for (;; i = nextOf(i)) {
            if (m_vecSlots[i].tag == 0)
                return;
            if (m_vecSlots[i].tag == tag && m_vecSlots[i].seq == seq)
                break;
        }
        // Backward shift: later entries of the run move up, so that no
        // marker of a removed entry is left behind.
        std::size_t j = i;
        for (;;) {
            j = nextOf(j);
            if (m_vecSlots[j].tag == 0)
                break;
            const std::size_t home = homeOf(m_vecSlots[j].tag);
            const bool bStays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!bStays) {
                m_vecSlots[i] = m_vecSlots[j];
                i = j;
            }
        }
        m_vecSlots[i].tag = 0;
        --m_iCount;
    }
    void clear()
    {
        m_vecSlots.clear();
        m_iCount = 0;
    }
    template <class FnMap>
    void remap(FnMap map)
    {
        for (STSlot& slot : m_vecSlots) {
            if (slot.tag != 0)
                slot.seq = map(slot.seq);
        }
    }

private:
    struct STSlot {
        std::uint32_t tag = 0; // 0: empty
        int seq = 0;
    };
    static std::uint32_t tagOf(std::uint64_t hash)
    {
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        return tag ? tag : 1;
    }
    // The home slot scales the tag, stirred so that keys alike spread, to
    // the table; growing needs no key again.
    std::size_t homeOf(std::uint32_t tag) const
    {
        const std::uint32_t stirred = tag * 0x9E3779B1u;
        return static_cast<std::size_t>((static_cast<std::uint64_t>(stirred) * m_vecSlots.size()) >> 32);
    }
    std::size_t nextOf(std::size_t i) const { return i + 1 == m_vecSlots.size() ? 0 : i + 1; }
    void place(std::uint32_t tag, int seq)
    {
        std::size_t i = homeOf(tag);
        while (m_vecSlots[i].tag != 0)
            i = nextOf(i);
        m_vecSlots[i] = {tag, seq};
    }
    void grow()
    {
        std::vector<STSlot> old;
        old.swap(m_vecSlots);
        m_vecSlots.assign(std::max<std::size_t>(16, old.size() + old.size() / 4), STSlot());
        for (const STSlot& slot : old) {
            if (slot.tag != 0)
                place(slot.tag, slot.seq);
        }
    }

    std::vector<STSlot> m_vecSlots;
    std::size_t m_iCount = 0;
};

// A changed row since the shown rows were last worked out: the row it
// replaced (or none for a new key) and the row now stored (none when
// removed). A key changed twice keeps one note.
struct STChange {
    int seq = 0;
    HpfRowPtr oldRow;
    HpfRowPtr newRow;
};

struct STStore {
    mutable std::recursive_mutex m_mutex;
    // Rows in the model's order; a removed row leaves a null until the
    // store is compacted. A row's place (seq) less m_iFrontSeq is its index.
    std::deque<HpfRowPtr> m_dqRows;
    int m_iFrontSeq = 0;
    int m_iRemoved = 0;
    int m_iLive = 0;
    bool m_bAppendSeq = true;
    CKeyIndex m_index;

    std::vector<STChange> m_vecChanges;
    std::unordered_map<int, std::size_t> m_mapChangeOfSeq;
    // Set when the changes are no longer noted (too many, the rows were
    // cleared or renumbered): the shown rows are worked out from all rows.
    bool m_bAfresh = true;
    // Rows dropped while not noted, kept until the next merge.
    std::vector<HpfRowPtr> m_vecDropped;
    // Lists of shown rows a view let go of (letGoOfShownRows), with the rows
    // only they still hold: freed by the next thread that stores rows.
    std::vector<boost::shared_ptr<const CHpfShownRows>> m_vecLetGo;

    // The row being stored through the hooks, with its key and hash, and
    // where its key was found while the store has not changed since.
    const IBaseHpfTableData* m_pKeyedRow = nullptr;
    const std::string* m_pKeyedKey = nullptr;
    std::uint64_t m_iKeyedHash = 0;
    bool m_bKeyedFound = false;
    int m_iKeyedSeq = 0;
    long long m_iKeyedVersion = -1;
    // Counts the changes of the rows' places.
    long long m_iVersion = 0;
    // Counts the times the rows were numbered again (compacted, cleared):
    // until then a place holds rows of one key.
    long long m_iNumbering = 0;

    HpfRowPtr* slotOf(int seq)
    {
        const long long index = static_cast<long long>(seq) - m_iFrontSeq;
        if (index < 0 || index >= static_cast<long long>(m_dqRows.size()))
            return nullptr;
        return &m_dqRows[static_cast<std::size_t>(index)];
    }
    bool find(const std::string& key, std::uint64_t hash, int& seq)
    {
        return m_index.find(
            hash,
            [&](int candidate) {
                const HpfRowPtr* slot = slotOf(candidate);
                return slot && *slot && (*slot)->key() == key;
            },
            seq);
    }
    void noteChange(int seq, HpfRowPtr oldRow, const HpfRowPtr& newRow)
    {
        if (m_bAfresh) {
            if (oldRow)
                m_vecDropped.push_back(std::move(oldRow));
            return;
        }
        auto known = m_mapChangeOfSeq.find(seq);
        if (known != m_mapChangeOfSeq.end()) {
            // The row in between was never shown: it may go now.
            m_vecChanges[known->second].newRow = newRow;
            return;
        }
        m_mapChangeOfSeq.emplace(seq, m_vecChanges.size());
        m_vecChanges.push_back({seq, std::move(oldRow), newRow});
        // Past a quarter of the rows, working everything out afresh is
        // cheaper than taking the changes one by one; but it is one long
        // step, while a view's timed pull takes changes in short slices:
        // more rows than a few milliseconds sort are never done afresh.
        constexpr int kMostAfresh = 4096;
        if (m_iLive <= kMostAfresh
            && m_vecChanges.size() > std::max<std::size_t>(4096, static_cast<std::size_t>(m_iLive) / 4))
            stopNoting();
    }
    void stopNoting()
    {
        for (STChange& change : m_vecChanges) {
            if (change.oldRow)
                m_vecDropped.push_back(std::move(change.oldRow));
        }
        m_vecChanges.clear();
        m_mapChangeOfSeq.clear();
        m_bAfresh = true;
    }
    // Closes the holes and numbers the rows from 0 again.
    void compact()
    {
        std::vector<int> newSeq(m_dqRows.size(), -1);
        std::deque<HpfRowPtr> rows;
        for (std::size_t i = 0; i < m_dqRows.size(); ++i) {
            if (!m_dqRows[i])
                continue;
            newSeq[i] = static_cast<int>(rows.size());
            rows.push_back(std::move(m_dqRows[i]));
        }
        const int front = m_iFrontSeq;
        m_index.remap([&](int seq) { return newSeq[static_cast<std::size_t>(seq - front)]; });
        m_dqRows.swap(rows);
        m_iFrontSeq = 0;
        m_iRemoved = 0;
        ++m_iVersion;
        ++m_iNumbering;
        stopNoting();
    }
};

// The longer sort keys of one sort, in one pool of words, so that the sort
// reads them side by side. Text keys live only while the rows are ordered
// afresh: afterwards a row placed again compares through the rows' own keys,
// read as they are needed. The model's keys (sortKey) stay for as long as
// the order does, so that placing a changed row asks the model for its own
// key alone: a changed row's new key joins the pool and its old one is
// counted dead until the pool is laid out again.
class CKeyPool
{
public:
    // Lets go of the memory too: a pool is filled once per sort.
    void release()
    {
        std::vector<std::uint64_t>().swap(m_vecWords);
        m_iDead = 0;
    }
    static std::size_t countOf(std::uint64_t place) { return static_cast<std::size_t>(place & 0xFFFFFFFFu); }
    void drop(std::uint64_t place) { m_iDead += countOf(place); }
    // Most of the pool is keys of rows that are gone.
    bool wasteful() const { return m_iDead > 4096 && m_iDead * 2 > m_vecWords.size(); }
    // Keeps the memory, for a pool filled again and again.
    void clear()
    {
        m_vecWords.clear();
        m_iDead = 0;
    }
    // Where the key lies (its first word and its size), as the entry keeps it.
    std::uint64_t add(const std::uint64_t* words, std::size_t count)
    {
        const std::uint64_t place = (static_cast<std::uint64_t>(m_vecWords.size()) << 32) | count;
        m_vecWords.insert(m_vecWords.end(), words, words + count);
        return place;
    }
    std::uint64_t add(const std::vector<std::uint64_t>& words) { return add(words.data(), words.size()); }
    const std::uint64_t* words(std::uint64_t place, std::size_t& count) const
    {
        count = countOf(place);
        return m_vecWords.data() + (place >> 32);
    }
    void swap(CKeyPool& other)
    {
        m_vecWords.swap(other.m_vecWords);
        std::swap(m_iDead, other.m_iDead);
    }

private:
    std::vector<std::uint64_t> m_vecWords;
    std::size_t m_iDead = 0;
};

// The traits' tie keys of the rows, kept by the rows' places from sort to
// sort, with their ranks: reading a record's key bytes costs more than the
// rest of a sort's work for a row. A place holds rows of one key until the
// store numbers its rows again, and a row's tie key follows from its key; a
// slot is taken for the row it was read from only.
class CTieKeyCache
{
public:
    struct STSlot {
        const IBaseHpfTableData* pRow = nullptr;
        std::uint64_t place = 0; // in the pool
        std::uint32_t rank = 0;
        char state = 0; // 0 not read, 1 read, 2 the row has none
    };

    // Starts again unless the places are numbered as before and the same
    // traits read the keys.
    void keepFor(long long numbering, std::uint64_t traits)
    {
        if (numbering == m_iNumbering && traits == m_uTraits)
            return;
        clear();
        m_iNumbering = numbering;
        m_uTraits = traits;
    }
    // Makes room for the places low to high; false when they lie too far
    // apart for rows of the count given (nothing is kept for them then).
    bool cover(int low, int high, std::size_t rows)
    {
        const long long first = std::min<long long>(low, m_vecSlots.empty() ? low : m_iBase);
        const long long last = std::max<long long>(high, m_vecSlots.empty() ? high : m_iBase + end() - 1);
        if (static_cast<std::size_t>(last - first) >= 2 * rows + 4096) {
            clear();
            if (static_cast<std::size_t>(high - low) >= 2 * rows + 4096)
                return false;
            return cover(low, high, rows);
        }
        if (!m_vecSlots.empty() && first == m_iBase && last < m_iBase + end())
            return true;
        std::vector<STSlot> grown(static_cast<std::size_t>(last - first + 1));
        std::copy(m_vecSlots.begin(), m_vecSlots.end(), grown.begin() + (m_vecSlots.empty() ? 0 : m_iBase - first));
        m_vecSlots.swap(grown);
        m_iBase = static_cast<int>(first);
        return true;
    }
    STSlot& slot(int seq) { return m_vecSlots[static_cast<std::size_t>(seq - m_iBase)]; }
    // Keeps a row's key (null: it has none); the ranks go.
    void keep(STSlot& slot, const IBaseHpfTableData* pRow, const std::vector<std::uint64_t>* pWords)
    {
        if (slot.state == 1)
            m_pool.drop(slot.place);
        slot.pRow = pRow;
        slot.state = pWords ? 1 : 2;
        slot.place = pWords ? m_pool.add(*pWords) : 0;
        m_bRanked = false;
        m_bUnrankable = false;
    }
    const std::uint64_t* words(const STSlot& slot, std::size_t& count) const { return m_pool.words(slot.place, count); }
    std::size_t size() const { return m_vecSlots.size(); }
    // Ranks hold while no key joins; keys that cannot be ranked together
    // are not tried again until one does.
    bool ranked() const { return m_bRanked; }
    bool unrankable() const { return m_bUnrankable; }
    void setRanked(bool bRanked)
    {
        m_bRanked = bRanked;
        m_bUnrankable = !bRanked;
    }
    std::vector<STSlot>& allSlots() { return m_vecSlots; }
    // Lays the pool out again when most of it is keys replaced.
    void tidy()
    {
        if (!m_pool.wasteful())
            return;
        CKeyPool pool;
        for (STSlot& slot : m_vecSlots) {
            if (slot.state != 1)
                continue;
            std::size_t count = 0;
            const std::uint64_t* words = m_pool.words(slot.place, count);
            slot.place = pool.add(words, count);
        }
        m_pool.swap(pool);
    }

private:
    long long end() const { return static_cast<long long>(m_vecSlots.size()); }
    void clear()
    {
        std::vector<STSlot>().swap(m_vecSlots);
        m_pool.release();
        m_iBase = 0;
        m_bRanked = false;
        m_bUnrankable = false;
    }

    std::vector<STSlot> m_vecSlots;
    CKeyPool m_pool;
    int m_iBase = 0;
    long long m_iNumbering = -1;
    std::uint64_t m_uTraits = 0;
    bool m_bRanked = false;
    bool m_bUnrankable = false;
};

// How the shown rows are ordered now, set when they are ordered afresh.
enum EKeyMode {
    KeySeq,     // no sort: the model's own order
    KeyNone,    // the custom sort alone
    KeyWhole,   // the column's whole numbers
    KeyReal,    // the column's doubles
    KeyText,    // the column's texts
    KeyHook,    // the model's keys (sortKey)
    KeyCompare, // compare() at every comparison
};

struct STOrder {
    EKeyMode mode = KeySeq;
    int column = -1;
    int order = 0;
    bool bCustom = false;
    double tick = 0.00001;
    QVariant::Type valueType = QVariant::Invalid;
    // The column traits are the framework's own: ties go by the key bytes.
    bool bPlainKeyOrder = true;
};

struct STShownState {
    mutable std::recursive_mutex m_mutex;
    CShownTree m_tree;
    boost::shared_ptr<const CHpfShownRows> m_pList;
    CKeyPool m_pool;
    STOrder m_order;
    // Entries' keys are in the pool: while the rows are ordered afresh, and
    // for as long as the order is by the model's keys (see CKeyPool).
    bool m_bPoolKeys = false;
    CHpfSortKey m_scratch;
    CHpfSortKey m_probeKey;
    // The keys of the two sides of a comparison, read from their rows.
    CHpfSortKey m_rowKeys[2];

    int m_iSortColumn = -1;
    int m_iSortOrder = 0;
    std::unique_ptr<CHpfTableModelCompareTraits> m_pTraits[2];
    // Counts the traits set, for the tie keys they read.
    std::uint64_t m_uTraitsSet = 0;
    CTieKeyCache m_tieKeys;
    STFilters m_filters;

    bool m_bOrderAfresh = true;
    bool m_bRowsAfresh = true;
    bool m_bMerging = false;
    // A sliced pull's most changes (0: all), and the pace of placing
    // changes seen so far.
    std::size_t m_iSliceChanges = 0;
    double m_dNsPerChange = 10000;
};

} // namespace hpf_detail

using namespace hpf_detail;

// The work of taking changes into the shown rows, under the lock of the
// shown rows.
class IBaseHpfTableModel::CMerger
{
public:
    // One side of a comparison: an entry, and what a tie may need of its
    // row (a row pointer for the model's hooks, the row's key), taken once.
    struct STSide {
        const STShownEntry* pEntry = nullptr;
        HpfRowPtr* pShared = nullptr;
        std::string* pKey = nullptr;
        char* pHaveKey = nullptr;
        // The row being placed: its key is the model's probe key.
        bool bProbe = false;
        // Where the row's tie key lies in the tie pool (state 0 not read
        // yet, 1 read, 2 none); null: compareKey decides its ties.
        std::uint64_t* pTiePlace = nullptr;
        char* pTieState = nullptr;
        // Known to tie with the other side through the sort key.
        bool bKeyTies = false;
    };

    explicit CMerger(IBaseHpfTableModel& model)
        : m_model(model)
        , m_shown(*model.m_pShown)
        , m_owner(m_shown.m_pList)
        , m_pFiltersBefore(s_pFiltersInUse)
    {
        // The default onfilterColumn finds the ranges read once here.
        s_pFiltersInUse = &m_shown.m_filters;
    }
    ~CMerger() { s_pFiltersInUse = m_pFiltersBefore; }
    CMerger(const CMerger&) = delete;
    CMerger& operator=(const CMerger&) = delete;

    void run();
    int locate(IBaseHpfTableData* pRow, const HpfRowPtr* pShared, int seq);
    // Whether the row passes every filter. Inline: the full filter pass
    // calls it for every stored row.
    bool passFilters(const HpfRowPtr& row)
    {
        for (const STFilters::STFlat& flat : m_shown.m_filters.m_vecFlat) {
            if (!m_model.onfilterColumn(row, flat.column, *flat.pFilter))
                return false;
        }
        return true;
    }

private:
    const HpfRowPtr& sharedOf(STSide& side)
    {
        if (!*side.pShared)
            *side.pShared = HpfRowPtr(m_owner, side.pEntry->pRow);
        return *side.pShared;
    }
    std::string& rowKeyOf(STSide& side)
    {
        if (!*side.pHaveKey) {
            *side.pKey = side.pEntry->pRow->key();
            *side.pHaveKey = 1;
        }
        return *side.pKey;
    }
    int compareSides(STSide& a, STSide& b);
    // The last tie-break: the traits' tie keys where both rows have one,
    // else compareKey.
    int compareTies(STSide& a, STSide& b);
    // Reads a side's tie key into the tie pool once; false without one.
    bool readTieKey(STSide& side);
    // Reads the tie keys of the entries given ahead of their ties' sorts,
    // in the store's order, in which their rows mostly lie in memory,
    // rather than tie by tie; true when they are kept with the rows' places
    // (CTieKeyCache).
    bool readTieKeysAhead(const std::vector<STShownEntry>& entries, const std::vector<std::uint32_t>& tied);
    // Ranks the tie keys read ahead in their order, by radix passes, so
    // that rows whose sort keys tie are ordered by a number; no ranks when
    // a row has no tie key or they differ in kind. bKept: the keys are kept
    // with the rows' places, whose ranks serve later sorts too.
    void rankTieKeys(const std::vector<STShownEntry>& entries, const std::vector<std::uint32_t>& tied, bool bKept);
    // A row's key as the order reads it; false when the model's hook gave
    // none. A longer key goes to the pool while the rows are ordered afresh,
    // to the probe key for a probe.
    bool readKey(IBaseHpfTableData* pRow, const HpfRowPtr* pShared, int seq, bool bProbe, STShownEntry& entry);
    // A row's text or hook key; false when the model's hook gave none.
    bool fillKey(IBaseHpfTableData* pRow, const HpfRowPtr* pShared, CHpfSortKey& key);
    // The longer key of one side of a comparison (slot: which of the two).
    const std::uint64_t* keyWords(STSide& side, int slot, std::size_t& count);
    // The order between a probe and the tree's entries, the probe's row
    // pointer and key taken once.
    auto probeOrder(STSide& probe)
    {
        return [this, &probe](const STShownEntry& a, const STShownEntry& b) {
            const bool bProbeFirst = &a == probe.pEntry;
            HpfRowPtr otherShared;
            std::string otherKey;
            char bOtherKey = 0;
            STSide other{bProbeFirst ? &b : &a, &otherShared, &otherKey, &bOtherKey, false};
            return bProbeFirst ? compareSides(probe, other) : compareSides(other, probe);
        };
    }
    void setupOrder();
    // Orders entries whose keys are not read yet, and builds the tree.
    void orderAndBuild(std::vector<STShownEntry>& entries);
    void sortEntries(std::vector<STShownEntry>& entries);
    void sortByNumbers(std::vector<STShownEntry>& entries);
    // Hook keys: by a radix pass over their first parts, keys tied there
    // and those starting with other parts by comparison, the sequences of
    // each kind of first part then merged.
    void sortByLeadingParts(std::vector<STShownEntry>& entries);
    void sortByComparison(std::vector<STShownEntry>& entries);
    // Merges two ordered sequences of entry indexes into out.
    void mergeOrdered(const std::vector<STShownEntry>& entries, const std::vector<std::uint32_t>& a,
                      const std::vector<std::uint32_t>& b, std::vector<std::uint32_t>& out);
    // Orders entries (given by index) by the whole order; bTied: their sort
    // keys are known to tie, only the rest of the order is left.
    void sortTies(const std::vector<STShownEntry>& entries, std::uint32_t* first, std::uint32_t* last, bool bTied);
    void statisticsAfresh();
    void applyChanges(std::vector<STChange>& changes, std::vector<HpfRowPtr>& gone);
    void publish(std::vector<HpfRowPtr>& gone);

    IBaseHpfTableModel& m_model;
    STShownState& m_shown;
    // Keeps the rows alive for the hooks' row pointers: the newest list
    // (rows the model drops now go to its grave).
    boost::shared_ptr<const CHpfShownRows> m_owner;
    const STFilters* m_pFiltersBefore;
    // The numbering of the store's places the entries come with.
    long long m_iNumbering = 0;
    // What sortTies takes of each row of a tie, kept from tie to tie.
    std::vector<HpfRowPtr> m_vecTieShared;
    std::vector<std::string> m_vecTieKeys;
    std::vector<char> m_vecTieHaveKey;
    std::vector<std::uint32_t> m_vecTiePlaces;
    std::vector<std::uint32_t> m_vecTieIndexes;
    // The traits' tie keys of one tie's rows, read as ties need them.
    CKeyPool m_tiePool;
    CHpfSortKey m_tieScratch;
    std::vector<std::uint64_t> m_vecTiePlace;
    std::vector<char> m_vecTieState;
    // The same by entry index, for the whole sort, while tie keys are read
    // ahead (readTieKeysAhead); empty otherwise.
    std::vector<std::uint64_t> m_vecAheadPlace;
    std::vector<char> m_vecAheadState;
    // The tie keys' ranks by entry index (rankTieKeys); empty without them.
    std::vector<std::uint32_t> m_vecTieRank;
    // The first eight bytes of each entry's row key, big-endian, while a
    // number sort whose ties go by the rows' keys alone runs.
    std::vector<std::uint64_t> m_vecKeyPrefix;
};

int IBaseHpfTableModel::CMerger::compareSides(STSide& a, STSide& b)
{
    const STOrder& o = m_shown.m_order;
    const STShownEntry& x = *a.pEntry;
    const STShownEntry& y = *b.pEntry;
    // A row met on its own way (placed again, or looked for) ties with
    // itself: no need to read its key twice.
    if (x.pRow == y.pRow && x.key == y.key)
        return 0;
    int r = 0;
    switch (a.bKeyTies && b.bKeyTies ? KeyNone : o.mode) {
    case KeySeq:
        return x.seq < y.seq ? -1 : (x.seq > y.seq ? 1 : 0);
    case KeyNone:
        break;
    case KeyWhole:
        r = compareWithMarker(static_cast<long long>(x.key), static_cast<long long>(y.key), LLONG_MAX, o.order);
        break;
    case KeyReal:
        r = compareReals(realOf(x.key), realOf(y.key), o.order, o.tick);
        break;
    case KeyText:
    case KeyHook: {
        std::size_t xCount = 0;
        std::size_t yCount = 0;
        const std::uint64_t* xWords = keyWords(a, 0, xCount);
        const std::uint64_t* yWords = xWords ? keyWords(b, 1, yCount) : nullptr;
        if (xWords && yWords)
            r = CHpfSortKey::compare(xWords, xCount, yWords, yCount, o.order, o.tick);
        else // a row that gives the model's hook no key now: compare() decides
            r = signOf(m_shown.m_pTraits[0]->compare(sharedOf(a), sharedOf(b), o.column, o.order));
        break;
    }
    case KeyCompare:
        r = signOf(m_shown.m_pTraits[0]->compare(sharedOf(a), sharedOf(b), o.column, o.order));
        break;
    }
    if (o.order != 0)
        r = -r;
    // A row found on its own way (its key read again to find it) ties with
    // itself: neither the custom sort nor its key need asking.
    if (r == 0 && x.pRow == y.pRow)
        return 0;
    if (r == 0 && o.bCustom)
        r = signOf(m_shown.m_pTraits[1]->compare(sharedOf(a), sharedOf(b), -1, 0));
    if (r == 0) {
        if (o.bPlainKeyOrder)
            r = signOf(rowKeyOf(a).compare(rowKeyOf(b)));
        else
            r = compareTies(a, b);
    }
    return r;
}

bool IBaseHpfTableModel::CMerger::readTieKey(STSide& side)
{
    if (!side.pTieState)
        return false;
    if (*side.pTieState == 0) {
        m_tieScratch.clear();
        const bool bKey = m_shown.m_pTraits[0]->tieKey(sharedOf(side), m_tieScratch);
        if (bKey)
            *side.pTiePlace = m_tiePool.add(m_tieScratch.words());
        *side.pTieState = bKey ? 1 : 2;
    }
    return *side.pTieState == 1;
}

int IBaseHpfTableModel::CMerger::compareTies(STSide& a, STSide& b)
{
    // Both read before either is looked at: a read may move the pool.
    const bool bKeys = readTieKey(a) && readTieKey(b);
    if (!bKeys)
        return signOf(m_shown.m_pTraits[0]->compareKey(sharedOf(a), rowKeyOf(a), sharedOf(b), rowKeyOf(b)));
    std::size_t aCount = 0;
    std::size_t bCount = 0;
    const std::uint64_t* aWords = m_tiePool.words(*a.pTiePlace, aCount);
    const std::uint64_t* bWords = m_tiePool.words(*b.pTiePlace, bCount);
    return signOf(CHpfSortKey::compare(aWords, aCount, bWords, bCount, 0, 0.0));
}

bool IBaseHpfTableModel::CMerger::readKey(IBaseHpfTableData* pRow, const HpfRowPtr* pShared, int seq, bool bProbe,
                                        STShownEntry& entry)
{
    const STOrder& o = m_shown.m_order;
    entry.pRow = pRow;
    entry.seq = seq;
    entry.key = 0;
    switch (o.mode) {
    case KeySeq:
        entry.key = static_cast<std::uint64_t>(static_cast<long long>(seq));
        return true;
    case KeyWhole: {
        long long value;
        if (o.valueType == QVariant::LongLong || o.valueType == QVariant::ULongLong) {
            value = pRow->getLongLong(o.column);
        } else {
            const int whole = pRow->getInt(o.column);
            value = whole == INT_MAX ? LLONG_MAX : whole;
        }
        entry.key = static_cast<std::uint64_t>(value);
        return true;
    }
    case KeyReal:
        entry.key = bitsOf(pRow->getDouble(o.column));
        return true;
    case KeyText:
    case KeyHook: {
        const bool bPool = !bProbe && m_shown.m_bPoolKeys;
        CHpfSortKey& key = bPool ? m_shown.m_scratch : m_shown.m_probeKey;
        if (!fillKey(pRow, pShared, key))
            return false;
        if (bPool)
            entry.key = m_shown.m_pool.add(key.words());
        return true;
    }
    default:
        return true;
    }
}

bool IBaseHpfTableModel::CMerger::fillKey(IBaseHpfTableData* pRow, const HpfRowPtr* pShared, CHpfSortKey& key)
{
    const STOrder& o = m_shown.m_order;
    key.clear();
    if (o.mode == KeyText) {
        key.addText(pRow->getQString(o.column));
        return true;
    }
    const HpfRowPtr shared = pShared ? *pShared : HpfRowPtr(m_owner, pRow);
    return m_model.sortKey(shared, o.column, key);
}

const std::uint64_t* IBaseHpfTableModel::CMerger::keyWords(STSide& side, int slot, std::size_t& count)
{
    if (side.bProbe) {
        count = m_shown.m_probeKey.words().size();
        return m_shown.m_probeKey.words().data();
    }
    if (m_shown.m_bPoolKeys)
        return m_shown.m_pool.words(side.pEntry->key, count);
    CHpfSortKey& key = m_shown.m_rowKeys[slot];
    if (!fillKey(side.pEntry->pRow, *side.pShared ? side.pShared : nullptr, key))
        return nullptr;
    count = key.words().size();
    return key.words().data();
}

void IBaseHpfTableModel::CMerger::setupOrder()
{
    STOrder o;
    o.column = m_shown.m_iSortColumn;
    o.order = m_shown.m_iSortOrder;
    o.bCustom = !m_model.m_lstCustomSort.isEmpty();
    o.bPlainKeyOrder = typeid(*m_shown.m_pTraits[0]) == typeid(CHpfTableModelCompareTraits);
    if (o.column < 0) {
        o.mode = o.bCustom ? KeyNone : KeySeq;
    } else {
        o.tick = m_model.getCompareTick(o.column);
        if (m_model.isValueCompare(o.column)) {
            o.valueType = m_model.columnType(o.column);
            o.mode = isWholeType(o.valueType) ? KeyWhole : (o.valueType == QVariant::Double ? KeyReal : KeyText);
        } else {
            // The model's keys until a row has none.
            o.mode = KeyHook;
        }
    }
    m_shown.m_order = o;
    m_shown.m_pool.release();
}

void IBaseHpfTableModel::CMerger::sortEntries(std::vector<STShownEntry>& entries)
{
    if (entries.size() < 2)
        return;
    switch (m_shown.m_order.mode) {
    case KeySeq: {
        // Places are unique; rows read from the store come in their order.
        const auto bySeq = [](const STShownEntry& a, const STShownEntry& b) { return a.seq < b.seq; };
        if (!std::is_sorted(entries.begin(), entries.end(), bySeq))
            std::sort(entries.begin(), entries.end(), bySeq);
        return;
    }
    case KeyWhole:
    case KeyReal:
        sortByNumbers(entries);
        return;
    case KeyText:
    case KeyHook:
        if (m_shown.m_bPoolKeys) {
            sortByLeadingParts(entries);
            return;
        }
        break;
    default:
        break;
    }
    sortByComparison(entries);
}

void IBaseHpfTableModel::CMerger::sortByComparison(std::vector<STShownEntry>& entries)
{
    const std::size_t count = entries.size();
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<std::uint32_t>(i);
    sortTies(entries, order.data(), order.data() + count, false);
    std::vector<STShownEntry> sorted;
    sorted.reserve(count);
    for (std::uint32_t i : order)
        sorted.push_back(entries[i]);
    entries.swap(sorted);
}

void IBaseHpfTableModel::CMerger::sortTies(const std::vector<STShownEntry>& entries, std::uint32_t* first,
                                           std::uint32_t* last, bool bTied)
{
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count < 2)
        return;
    m_vecTieShared.assign(count, HpfRowPtr());
    if (m_vecTieKeys.size() < count)
        m_vecTieKeys.resize(count);
    m_vecTieHaveKey.assign(count, 0);
    const bool bTieKeys = !m_shown.m_order.bPlainKeyOrder;
    const bool bAhead = bTieKeys && !m_vecAheadState.empty();
    if (bTieKeys && !bAhead) {
        m_tiePool.clear();
        m_vecTiePlace.assign(count, 0);
        m_vecTieState.assign(count, 0);
    }
    std::vector<std::uint32_t>& places = m_vecTiePlaces;
    places.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        places[i] = static_cast<std::uint32_t>(i);
    // Tied keys whose rows' keys alone decide, read ahead: their first
    // bytes, the whole keys when those are the same.
    const bool bByRowKey = bTied && !m_vecKeyPrefix.empty();
    const auto rowKey = [&](std::uint32_t i) -> const std::string& {
        if (!m_vecTieHaveKey[i]) {
            m_vecTieKeys[i] = entries[first[i]].pRow->key();
            m_vecTieHaveKey[i] = 1;
        }
        return m_vecTieKeys[i];
    };
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        if (bByRowKey) {
            const std::uint64_t x = m_vecKeyPrefix[first[a]];
            const std::uint64_t y = m_vecKeyPrefix[first[b]];
            return x != y ? x < y : rowKey(a) < rowKey(b);
        }
        STSide x{&entries[first[a]], &m_vecTieShared[a], &m_vecTieKeys[a], &m_vecTieHaveKey[a], false};
        STSide y{&entries[first[b]], &m_vecTieShared[b], &m_vecTieKeys[b], &m_vecTieHaveKey[b], false};
        x.bKeyTies = bTied;
        y.bKeyTies = bTied;
        if (bTieKeys) {
            const std::size_t xi = bAhead ? first[a] : a;
            const std::size_t yi = bAhead ? first[b] : b;
            std::uint64_t* pPlaces = bAhead ? m_vecAheadPlace.data() : m_vecTiePlace.data();
            char* pStates = bAhead ? m_vecAheadState.data() : m_vecTieState.data();
            x.pTiePlace = pPlaces + xi;
            x.pTieState = pStates + xi;
            y.pTiePlace = pPlaces + yi;
            y.pTieState = pStates + yi;
        }
        return compareSides(x, y) < 0;
    };
    // Stable, so that a comparison that is not a strict order (doubles
    // within the tick, a subclass's compare) keeps its ties.
    stableSortIndexes(places.data(), places.data() + count, before);
    std::vector<std::uint32_t>& indexes = m_vecTieIndexes;
    indexes.assign(first, last);
    for (std::size_t i = 0; i < count; ++i)
        first[i] = indexes[places[i]];
}

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t(1) << 63;

// An unsigned number that orders as compare() orders the double: negative
// values by their bits reversed, -0.0 just before 0.0 (they tie there), NaN
// after +inf.
std::uint64_t radixOfReal(double value)
{
    if (std::isnan(value))
        return ~std::uint64_t(0);
    const std::uint64_t bits = bitsOf(value);
    return (bits & kSignBit) ? ~bits : bits | kSignBit;
}

std::uint64_t keyPrefix(const std::string& key)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

struct STRadixItem {
    std::uint64_t key;
    std::uint32_t index;
};

// A stable LSD radix sort a byte at a time; a byte that all keys share
// costs no pass.
void radixSort(std::vector<STRadixItem>& items)
{
    const std::size_t count = items.size();
    if (count < 2)
        return;
    constexpr int kBytes = 8;
    std::vector<std::array<std::uint32_t, 256>> counts(kBytes);
    for (auto& digit : counts)
        digit.fill(0);
    for (const STRadixItem& item : items) {
        for (int b = 0; b < kBytes; ++b)
            ++counts[static_cast<std::size_t>(b)][(item.key >> (8 * b)) & 0xFF];
    }
    std::vector<STRadixItem> other(count);
    for (int b = 0; b < kBytes; ++b) {
        std::array<std::uint32_t, 256>& digit = counts[static_cast<std::size_t>(b)];
        if (digit[(items[0].key >> (8 * b)) & 0xFF] == count)
            continue;
        std::uint32_t offset = 0;
        for (std::uint32_t& bucket : digit) {
            const std::uint32_t size = bucket;
            bucket = offset;
            offset += size;
        }
        for (const STRadixItem& item : items)
            other[digit[(item.key >> (8 * b)) & 0xFF]++] = item;
        items.swap(other);
    }
}

// Orders items whose keys all start with a text part, or all with a bytes
// part, by radix passes over two 64-bit slices of it (CHpfSortKey::partSlice)
// past those every key shares, the second a tie-break of the first, so that
// mostly only keys that tie in both are left to compare whole. The slices
// stay in item.key and next[item.index] (descending: reversed) for finding
// those ties. wordsOf(index, count) gives an item's key words.
template <class FnWords>
void radixBySlices(std::vector<STRadixItem>& items, int order, FnWords wordsOf, std::vector<std::uint64_t>& next)
{
    if (items.size() < 2)
        return;
    const auto slice = [&](std::uint32_t index, std::size_t at, std::size_t& slices) {
        std::size_t count = 0;
        const std::uint64_t* words = wordsOf(index, count);
        std::uint64_t bits = 0;
        CHpfSortKey::partSlice(words, count, at, bits, slices);
        return bits;
    };
    // The slices every key shares: keys differ first past them.
    std::size_t shared = 0;
    for (;;) {
        std::size_t slices = 0;
        const std::uint64_t first = slice(items[0].index, shared, slices);
        std::size_t longest = slices;
        bool bDiffer = false;
        for (std::size_t i = 1; i < items.size(); ++i) {
            bDiffer = bDiffer || slice(items[i].index, shared, slices) != first;
            longest = std::max(longest, slices);
        }
        if (bDiffer || shared + 1 >= longest)
            break;
        ++shared;
    }
    const auto image = [&](std::uint64_t bits) { return order != 0 ? ~bits : bits; };
    std::size_t slices = 0;
    for (STRadixItem& item : items) {
        next[item.index] = image(slice(item.index, shared + 1, slices));
        item.key = next[item.index];
    }
    radixSort(items);
    for (STRadixItem& item : items)
        item.key = image(slice(item.index, shared, slices));
    radixSort(items);
}

} // namespace

// Numbers are sorted by a radix sort of unsigned images of their values,
// which reads each value a few times where a comparison sort reads it log n
// times; rows without a value go last in either order, and rows whose
// values compare equal (doubles within the tick) go on to the rest of the
// order.
void IBaseHpfTableModel::CMerger::sortByNumbers(std::vector<STShownEntry>& entries)
{
    const STOrder& o = m_shown.m_order;
    const bool bReal = o.mode == KeyReal;
    const std::size_t count = entries.size();
    std::vector<STRadixItem> items;
    items.reserve(count);
    std::vector<std::uint32_t> missing;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t key = entries[i].key;
        const auto index = static_cast<std::uint32_t>(i);
        if (bReal ? realOf(key) == DBL_MAX : static_cast<long long>(key) == LLONG_MAX) {
            missing.push_back(index);
            continue;
        }
        const std::uint64_t image = bReal ? radixOfReal(realOf(key)) : key ^ kSignBit;
        items.push_back({o.order != 0 ? ~image : image, index});
    }
    radixSort(items);
    std::vector<std::uint32_t> order;
    order.reserve(count);
    for (const STRadixItem& item : items)
        order.push_back(item.index);
    order.insert(order.end(), missing.begin(), missing.end());

    // The ties of two rows or more, found from the sorted images alone. A tie
    // runs while the values compare equal to its first; within it every two
    // do (they lie within the tick of the first, on one side of it).
    const std::size_t valued = items.size();
    const auto valueOf = [&](std::size_t i) {
        const std::uint64_t image = o.order != 0 ? ~items[i].key : items[i].key;
        return image == ~std::uint64_t(0) ? std::numeric_limits<double>::quiet_NaN()
                                          : realOf((image & kSignBit) ? image ^ kSignBit : ~image);
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ties;
    std::size_t start = 0;
    double first = valued && bReal ? valueOf(0) : 0;
    for (std::size_t i = 1; i <= valued; ++i) {
        bool bTie = false;
        if (i < valued) {
            bTie = bReal ? compareReals(first, valueOf(i), o.order, o.tick) == 0 : items[i].key == items[start].key;
        }
        if (bTie)
            continue;
        if (i - start > 1)
            ties.emplace_back(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i));
        start = i;
        if (bReal && i < valued)
            first = valueOf(i);
    }
    if (count - valued > 1)
        ties.emplace_back(static_cast<std::uint32_t>(valued), static_cast<std::uint32_t>(count));
    items = {};
    for (const auto& tie : ties)
        sortTies(entries, order.data() + tie.first, order.data() + tie.second, true);

    std::vector<STShownEntry> sorted;
    sorted.reserve(count);
    for (std::uint32_t i : order)
        sorted.push_back(entries[i]);
    entries.swap(sorted);
}

void IBaseHpfTableModel::CMerger::sortByLeadingParts(std::vector<STShownEntry>& entries)
{
    const STOrder& o = m_shown.m_order;
    const std::size_t count = entries.size();
    // One group per kind of first part: kinds order them, not their images.
    constexpr int kGroups = 4;
    std::vector<STRadixItem> groups[kGroups];
    std::vector<std::uint32_t> others;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t words = 0;
        const std::uint64_t* key = m_shown.m_pool.words(entries[i].key, words);
        CHpfSortKey::ELead kind = CHpfSortKey::LeadWhole;
        std::uint64_t bits = 0;
        const auto index = static_cast<std::uint32_t>(i);
        if (!CHpfSortKey::leadingPart(key, words, kind, bits)) {
            others.push_back(index);
            continue;
        }
        std::uint64_t image = bits;
        if (kind == CHpfSortKey::LeadWhole)
            image = bits ^ kSignBit;
        else if (kind == CHpfSortKey::LeadReal)
            image = radixOfReal(realOf(bits));
        groups[kind].push_back({o.order != 0 ? ~image : image, index});
    }
    // Reals tie within the tick of a run's first value, as the keys compare
    // them; NaN ties only with NaN.
    const auto sameReal = [&](std::uint32_t a, std::uint32_t b) {
        std::size_t words = 0;
        const double x = realOf(m_shown.m_pool.words(entries[a].key, words)[1]);
        const double y = realOf(m_shown.m_pool.words(entries[b].key, words)[1]);
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) && std::isnan(y);
        return !(y - x > o.tick) && !(x - y > o.tick);
    };
    const auto poolWords = [&](std::uint32_t index, std::size_t& words) {
        return m_shown.m_pool.words(entries[index].key, words);
    };
    // The second slices of text and bytes keys (see radixBySlices).
    std::vector<std::uint64_t> next(count, 0);
    for (int g = 0; g < kGroups; ++g) {
        if (g == CHpfSortKey::LeadText || g == CHpfSortKey::LeadBytes)
            radixBySlices(groups[g], o.order, poolWords, next);
        else
            radixSort(groups[g]);
    }
    // Distinct reals within the tick of each other can chain (a ties b, b
    // ties c, a before c), which no order holds: such a sort goes by
    // comparison alone, as it went before the radix pass, so that it keeps
    // the order it always gave.
    const std::vector<STRadixItem>& reals = groups[CHpfSortKey::LeadReal];
    for (std::size_t i = 1; i < reals.size(); ++i) {
        std::size_t words = 0;
        const double x = realOf(m_shown.m_pool.words(entries[reals[i - 1].index].key, words)[1]);
        const double y = realOf(m_shown.m_pool.words(entries[reals[i].index].key, words)[1]);
        const double gap = std::fabs(y - x);
        if (gap > 0 && gap <= o.tick) {
            sortByComparison(entries);
            return;
        }
    }
    // Keys whose first parts tie (or whose texts share their first units)
    // compare as a whole: the runs of each group.
    std::vector<std::uint32_t> sorted[kGroups];
    struct STRun {
        std::size_t first;
        std::size_t last;
        bool bKeysTie; // the whole keys tie, not only their first parts
    };
    std::vector<STRun> runs[kGroups];
    // Rows whose whole keys tie go on to the tie keys: read ahead.
    const bool bTieKeysAhead = !o.bPlainKeyOrder && !o.bCustom;
    std::vector<std::uint32_t> tied;
    // The same words: keys that tie with every other such key (reals of a
    // later part that tie only within the tick need not).
    const auto sameKey = [&](std::uint32_t a, std::uint32_t b) {
        std::size_t aCount = 0;
        std::size_t bCount = 0;
        const std::uint64_t* aWords = m_shown.m_pool.words(entries[a].key, aCount);
        const std::uint64_t* bWords = m_shown.m_pool.words(entries[b].key, bCount);
        return aCount == bCount && std::equal(aWords, aWords + aCount, bWords);
    };
    for (int g = 0; g < kGroups; ++g) {
        const std::vector<STRadixItem>& items = groups[g];
        sorted[g].reserve(items.size());
        for (const STRadixItem& item : items)
            sorted[g].push_back(item.index);
        const bool bReal = g == CHpfSortKey::LeadReal;
        std::size_t start = 0;
        for (std::size_t i = 1; i <= items.size(); ++i) {
            if (i < items.size()
                && (bReal ? sameReal(items[start].index, items[i].index)
                          : items[i].key == items[start].key && next[items[i].index] == next[items[start].index]))
                continue;
            if (i - start > 1) {
                bool bKeysTie = true;
                for (std::size_t k = start; k < i; ++k) {
                    const bool bSame = k == start || sameKey(items[start].index, items[k].index);
                    bKeysTie = bKeysTie && bSame;
                    if (bSame && bTieKeysAhead)
                        tied.push_back(items[k].index);
                }
                runs[g].push_back({start, i, bKeysTie});
            }
            start = i;
        }
    }
    if (tied.size() > 1) {
        rankTieKeys(entries, tied, readTieKeysAhead(entries, tied));
    }
    std::vector<std::uint32_t> order;
    for (int g = 0; g < kGroups; ++g) {
        for (const STRun& run : runs[g]) {
            std::uint32_t* first = sorted[g].data() + run.first;
            std::uint32_t* last = sorted[g].data() + run.last;
            // Stable: rows of one rank (equal tie keys) keep their order, as
            // a comparison sort of them keeps it.
            if (run.bKeysTie && !m_vecTieRank.empty())
                stableSortIndexes(first, last,
                                  [&](std::uint32_t a, std::uint32_t b) { return m_vecTieRank[a] < m_vecTieRank[b]; });
            else
                sortTies(entries, first, last, run.bKeysTie);
        }
        std::vector<std::uint32_t> merged;
        mergeOrdered(entries, order, sorted[g], merged);
        order.swap(merged);
    }
    sortTies(entries, others.data(), others.data() + others.size(), false);
    std::vector<std::uint64_t>().swap(m_vecAheadPlace);
    std::vector<char>().swap(m_vecAheadState);
    std::vector<std::uint32_t>().swap(m_vecTieRank);
    std::vector<std::uint32_t> merged;
    mergeOrdered(entries, order, others, merged);
    std::vector<STShownEntry> result;
    result.reserve(count);
    for (std::uint32_t i : merged)
        result.push_back(entries[i]);
    entries.swap(result);
}

bool IBaseHpfTableModel::CMerger::readTieKeysAhead(const std::vector<STShownEntry>& entries,
                                                  const std::vector<std::uint32_t>& tied)
{
    m_tiePool.clear();
    m_vecAheadPlace.assign(entries.size(), 0);
    m_vecAheadState.assign(entries.size(), 0);
    std::vector<STRadixItem> items;
    items.reserve(tied.size());
    for (std::uint32_t i : tied)
        items.push_back({static_cast<std::uint64_t>(static_cast<long long>(entries[i].seq)) ^ kSignBit, i});
    radixSort(items);
    CTieKeyCache& cache = m_shown.m_tieKeys;
    cache.keepFor(m_iNumbering, m_shown.m_uTraitsSet);
    const bool bKept = !items.empty()
                       && cache.cover(entries[items.front().index].seq, entries[items.back().index].seq, entries.size());
    const auto keptFor = [&](std::size_t n) -> CTieKeyCache::STSlot* {
        if (!bKept)
            return nullptr;
        const STShownEntry& entry = entries[items[n].index];
        CTieKeyCache::STSlot& slot = cache.slot(entry.seq);
        return slot.pRow == entry.pRow && slot.state != 0 ? &slot : nullptr;
    };
    // One row pointer for the hooks, handed from row to row without
    // touching its count.
    HpfRowPtr shared(m_owner, static_cast<IBaseHpfTableData*>(nullptr));
    std::string rowKey;
    char bRowKey = 0;
    constexpr std::size_t kAhead = 8;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const std::uint32_t i = items[n].index;
        if (const CTieKeyCache::STSlot* pKept = keptFor(n)) {
            m_vecAheadState[i] = pKept->state;
            if (pKept->state == 1) {
                std::size_t count = 0;
                const std::uint64_t* words = cache.words(*pKept, count);
                m_vecAheadPlace[i] = m_tiePool.add(words, count);
            }
            continue;
        }
        // Only rows read now are worth fetching ahead.
        if (n + kAhead < items.size() && !keptFor(n + kAhead))
            prefetchRow(entries[items[n + kAhead].index].pRow);
        shared = HpfRowPtr(std::move(shared), entries[i].pRow);
        STSide side{&entries[i], &shared, &rowKey, &bRowKey, false, &m_vecAheadPlace[i], &m_vecAheadState[i]};
        const bool bKey = readTieKey(side);
        if (bKept)
            cache.keep(cache.slot(entries[i].seq), entries[i].pRow, bKey ? &m_tieScratch.words() : nullptr);
    }
    cache.tidy();
    return bKept;
}

namespace {

// Ranks keys by their order, equal keys sharing a rank (ranks[index]),
// by radix passes and whole comparisons of the keys the slices leave tied;
// false, with no ranks, unless every key starts with a text part or every
// key with a bytes part. wordsOf(index, count) gives an item's key words;
// next is scratch of the ranks' size.
template <class FnWords>
bool rankKeys(std::vector<STRadixItem>& items, FnWords wordsOf, std::vector<std::uint64_t>& next,
              std::vector<std::uint32_t>& ranks)
{
    int kind = -1;
    for (const STRadixItem& item : items) {
        std::size_t count = 0;
        const std::uint64_t* words = wordsOf(item.index, count);
        CHpfSortKey::ELead lead = CHpfSortKey::LeadWhole;
        std::uint64_t bits = 0;
        if (!CHpfSortKey::leadingPart(words, count, lead, bits)
            || (lead != CHpfSortKey::LeadText && lead != CHpfSortKey::LeadBytes) || (kind >= 0 && lead != kind))
            return false;
        kind = lead;
    }
    radixBySlices(items, 0, wordsOf, next);
    const auto compareWhole = [&](std::uint32_t a, std::uint32_t b) {
        std::size_t aCount = 0;
        std::size_t bCount = 0;
        const std::uint64_t* aWords = wordsOf(a, aCount);
        const std::uint64_t* bWords = wordsOf(b, bCount);
        return CHpfSortKey::compare(aWords, aCount, bWords, bCount, 0, 0.0);
    };
    std::vector<std::uint32_t> order;
    order.reserve(items.size());
    for (const STRadixItem& item : items)
        order.push_back(item.index);
    const auto sliceTie = [&](std::size_t a, std::size_t b) {
        return items[a].key == items[b].key && next[items[a].index] == next[items[b].index];
    };
    std::uint32_t rank = 0;
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        while (end < items.size() && sliceTie(start, end))
            ++end;
        if (end - start > 1) {
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                             order.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](std::uint32_t a, std::uint32_t b) { return compareWhole(a, b) < 0; });
        }
        for (std::size_t k = start; k < end; ++k) {
            if (k > start && compareWhole(order[k - 1], order[k]) != 0)
                ++rank;
            ranks[order[k]] = rank;
        }
        ++rank;
        start = end;
    }
    return true;
}

} // namespace

void IBaseHpfTableModel::CMerger::rankTieKeys(const std::vector<STShownEntry>& entries,
                                              const std::vector<std::uint32_t>& tied, bool bKept)
{
    m_vecTieRank.clear();
    // Every tied row needs a tie key: a row without one goes to compareKey,
    // which orders it against the others alone.
    for (std::uint32_t i : tied) {
        if (m_vecAheadState[i] != 1)
            return;
    }
    CTieKeyCache& cache = m_shown.m_tieKeys;
    // The kept keys are ranked all at once, when the ties are a good part of
    // them: later sorts find the ranks made.
    if (bKept && !cache.ranked() && !cache.unrankable() && tied.size() * 4 >= cache.size()) {
        std::vector<CTieKeyCache::STSlot>& kept = cache.allSlots();
        std::vector<STRadixItem> items;
        items.reserve(kept.size());
        for (std::size_t s = 0; s < kept.size(); ++s) {
            if (kept[s].state == 1)
                items.push_back({0, static_cast<std::uint32_t>(s)});
        }
        const auto keptWords = [&](std::uint32_t index, std::size_t& count) {
            return cache.words(kept[index], count);
        };
        std::vector<std::uint64_t> next(kept.size(), 0);
        std::vector<std::uint32_t> ranks(kept.size(), 0);
        const bool bRanked = rankKeys(items, keptWords, next, ranks);
        if (bRanked) {
            for (std::size_t s = 0; s < kept.size(); ++s)
                kept[s].rank = ranks[s];
        }
        cache.setRanked(bRanked);
    }
    if (bKept && cache.ranked()) {
        m_vecTieRank.assign(entries.size(), 0);
        for (std::uint32_t i : tied)
            m_vecTieRank[i] = cache.slot(entries[i].seq).rank;
        return;
    }
    std::vector<STRadixItem> items;
    items.reserve(tied.size());
    for (std::uint32_t i : tied)
        items.push_back({0, i});
    const auto tieWords = [&](std::uint32_t index, std::size_t& count) {
        return m_tiePool.words(m_vecAheadPlace[index], count);
    };
    std::vector<std::uint64_t> next(entries.size(), 0);
    m_vecTieRank.assign(entries.size(), 0);
    if (!rankKeys(items, tieWords, next, m_vecTieRank))
        m_vecTieRank.clear();
}

void IBaseHpfTableModel::CMerger::mergeOrdered(const std::vector<STShownEntry>& entries,
                                               const std::vector<std::uint32_t>& a,
                                               const std::vector<std::uint32_t>& b, std::vector<std::uint32_t>& out)
{
    const auto before = [&](std::uint32_t x, std::uint32_t y) {
        HpfRowPtr shared[2];
        std::string keys[2];
        char bKeys[2] = {0, 0};
        STSide sx{&entries[x], &shared[0], &keys[0], &bKeys[0], false};
        STSide sy{&entries[y], &shared[1], &keys[1], &bKeys[1], false};
        return compareSides(sx, sy) < 0;
    };
    out.clear();
    out.reserve(a.size() + b.size());
    // Sequences of different first parts mostly follow one another whole.
    if (a.empty() || b.empty() || !before(b.front(), a.back())) {
        out.insert(out.end(), a.begin(), a.end());
        out.insert(out.end(), b.begin(), b.end());
    } else if (before(b.back(), a.front())) {
        out.insert(out.end(), b.begin(), b.end());
        out.insert(out.end(), a.begin(), a.end());
    } else {
        std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), [&](std::uint32_t x, std::uint32_t y) {
            return before(x, y);
        });
    }
}

void IBaseHpfTableModel::CMerger::orderAndBuild(std::vector<STShownEntry>& entries)
{
    const STOrder& o = m_shown.m_order;
    const EKeyMode mode = o.mode;
    m_shown.m_bPoolKeys = mode == KeyText || mode == KeyHook;
    // Ties of a number sort are many (rows of one price): the first bytes of
    // the rows' keys are read with the values, while the rows are at hand.
    const bool bKeyPrefix = (mode == KeyWhole || mode == KeyReal) && !o.bCustom && o.bPlainKeyOrder;
    if (bKeyPrefix)
        m_vecKeyPrefix.resize(entries.size());
    constexpr std::size_t kAhead = 8;
    // Without a sort the keys are the places: no row is read.
    const std::size_t reading = mode == KeySeq || mode == KeyNone ? 0 : entries.size();
    if (!reading) {
        for (STShownEntry& entry : entries)
            entry.key = mode == KeySeq ? static_cast<std::uint64_t>(static_cast<long long>(entry.seq)) : 0;
    }
    // Rows are read in the store's order, in which they mostly lie in
    // memory as they came, rather than in the order shown, which scatters
    // the reads (the entries themselves stay where they are).
    std::vector<std::uint32_t> visit;
    if (reading) {
        const auto bySeq = [](const STShownEntry& a, const STShownEntry& b) { return a.seq < b.seq; };
        if (!std::is_sorted(entries.begin(), entries.end(), bySeq)) {
            std::vector<STRadixItem> items;
            items.reserve(reading);
            for (std::size_t i = 0; i < reading; ++i)
                items.push_back({static_cast<std::uint64_t>(static_cast<long long>(entries[i].seq)) ^ kSignBit,
                                 static_cast<std::uint32_t>(i)});
            radixSort(items);
            visit.reserve(reading);
            for (const STRadixItem& item : items)
                visit.push_back(item.index);
        }
    }
    const auto entryAt = [&](std::size_t i) -> STShownEntry& { return entries[visit.empty() ? i : visit[i]]; };
    const bool bHookKeys = mode == KeyHook && reading;
    if (bHookKeys)
        m_model.readingSortKeys(o.column, true);
    for (std::size_t i = 0; i < reading && i < kAhead; ++i)
        prefetchRow(entryAt(i).pRow);
    for (std::size_t n = 0; n < reading; ++n) {
        const std::size_t i = visit.empty() ? n : visit[n];
        STShownEntry& entry = entries[i];
        if (n + kAhead < reading)
            prefetchRow(entryAt(n + kAhead).pRow);
        if (bKeyPrefix)
            m_vecKeyPrefix[i] = keyPrefix(entry.pRow->key());
        if (!readKey(entry.pRow, nullptr, entry.seq, false, entry)) {
            // A row without a key of the model's: the column sorts through
            // compare() instead.
            m_shown.m_order.mode = KeyCompare;
            break;
        }
    }
    if (bHookKeys)
        m_model.readingSortKeys(o.column, false);
    const bool bPoolKeys = m_shown.m_order.mode != KeyCompare && m_shown.m_bPoolKeys;
    m_shown.m_bPoolKeys = bPoolKeys;
    sortEntries(entries);
    if (bPoolKeys && m_shown.m_order.mode != KeyHook) {
        // Rows placed later compare through the rows' own keys.
        for (STShownEntry& entry : entries)
            entry.key = 0;
        m_shown.m_bPoolKeys = false;
    }
    if (!m_shown.m_bPoolKeys)
        m_shown.m_pool.release();
    std::vector<std::uint64_t>().swap(m_vecKeyPrefix);
    m_shown.m_tree.build(entries);
}

int IBaseHpfTableModel::CMerger::locate(IBaseHpfTableData* pRow, const HpfRowPtr* pShared, int seq)
{
    CShownTree& tree = m_shown.m_tree;
    if (tree.size() == 0)
        return -1;
    STShownEntry probe;
    if (!readKey(pRow, pShared, seq, true, probe))
        return tree.findRow(pRow);
    HpfRowPtr probeShared = pShared ? *pShared : HpfRowPtr();
    std::string probeKey;
    char bProbeKey = 0;
    STSide probeSide{&probe, &probeShared, &probeKey, &bProbeKey, true};
    auto cmp = probeOrder(probeSide);
    // Rows that tie through the whole order are looked at one by one.
    for (int rank = tree.lowerBound(probe, cmp); rank < tree.size(); ++rank) {
        const STShownEntry e = tree.entryAt(rank);
        if (e.pRow == pRow)
            return rank;
        if (cmp(e, probe) != 0)
            break;
    }
    // The row changed in place since it was placed: look for it.
    return tree.findRow(pRow);
}

void IBaseHpfTableModel::CMerger::applyChanges(std::vector<STChange>& changes, std::vector<HpfRowPtr>& gone)
{
    CShownTree& tree = m_shown.m_tree;
    CHpfTableStatModel& stats = *m_model.m_pStatModel;
    const bool bStats = m_model.m_bStatistics && stats.hasStatColumns();
    CHpfTableStatModel::CPass pass = bStats ? stats.beginPass(false) : CHpfTableStatModel::CPass();
    bool bStatsLost = false;

    for (STChange& change : changes) {
        IBaseHpfTableData* old = change.oldRow.get();
        if (!old)
            continue;
        int rank = -1;
        if (change.newRow.get() == old) {
            // Changed in place and sent again: its old values are gone.
            rank = tree.findRow(old);
            bStatsLost = true;
        } else if (passFilters(change.oldRow)) {
            rank = locate(old, &change.oldRow, change.seq);
        }
        if (rank >= 0) {
            const STShownEntry removed = tree.removeAt(rank);
            if (m_shown.m_bPoolKeys)
                m_shown.m_pool.drop(removed.key);
            pass.removeRow(old, m_owner);
        }
        gone.push_back(std::move(change.oldRow));
    }
    std::vector<STShownEntry> keyless;
    // Kept keys: the new row's key goes to the pool with its entry.
    const bool bProbe = !m_shown.m_bPoolKeys;
    for (STChange& change : changes) {
        IBaseHpfTableData* row = change.newRow.get();
        if (!row || !passFilters(change.newRow))
            continue;
        STShownEntry entry;
        if (!keyless.empty() || !readKey(row, &change.newRow, change.seq, bProbe, entry)) {
            keyless.push_back({row, 0, change.seq});
            continue;
        }
        std::string probeKey;
        char bProbeKey = 0;
        STSide probeSide{&entry, &change.newRow, &probeKey, &bProbeKey, bProbe};
        auto cmp = probeOrder(probeSide);
        tree.insert(entry, cmp);
        pass.addRow(row, m_owner);
    }
    if (!keyless.empty()) {
        // A row the model's hook gave no key: every row orders through
        // compare() from now on.
        std::vector<STShownEntry> entries;
        entries.reserve(static_cast<std::size_t>(tree.size()) + keyless.size());
        tree.forEachEntry([&](const STShownEntry& e) { entries.push_back({e.pRow, 0, e.seq}); });
        for (const STShownEntry& e : keyless) {
            entries.push_back(e);
            pass.addRow(e.pRow, m_owner);
        }
        m_shown.m_order.mode = KeyCompare;
        m_shown.m_bPoolKeys = false;
        m_shown.m_pool.release();
        sortEntries(entries);
        tree.build(entries);
    } else if (m_shown.m_bPoolKeys && m_shown.m_pool.wasteful()) {
        // The kept keys laid out again, in the rows' order.
        CKeyPool pool;
        std::vector<STShownEntry> entries;
        entries.reserve(static_cast<std::size_t>(tree.size()));
        std::vector<std::uint64_t> words;
        tree.forEachEntry([&](const STShownEntry& e) {
            std::size_t count = 0;
            const std::uint64_t* from = m_shown.m_pool.words(e.key, count);
            words.assign(from, from + count);
            entries.push_back({e.pRow, pool.add(words), e.seq});
        });
        m_shown.m_pool.swap(pool);
        tree.build(entries);
    }

    if (bStatsLost) {
        stats.resetStatMap();
    } else if (pass.isValid()) {
        if (pass.needsRescan()) {
            pass.beginRescan();
            tree.forEachEntry([&](const STShownEntry& e) { pass.rescanRow(e.pRow, m_owner); });
            pass.endRescan();
        }
        stats.endPass(pass);
    }
}

void IBaseHpfTableModel::CMerger::statisticsAfresh()
{
    CHpfTableStatModel& stats = *m_model.m_pStatModel;
    if (!m_model.m_bStatistics || !stats.hasStatColumns() || !stats.isDirty())
        return;
    CHpfTableStatModel::CPass pass = stats.beginPass(true);
    m_shown.m_tree.forEachEntry([&](const STShownEntry& e) { pass.addRow(e.pRow, m_owner); });
    stats.endPass(pass);
}

void IBaseHpfTableModel::CMerger::publish(std::vector<HpfRowPtr>& gone)
{
    const boost::shared_ptr<STGrave>& grave = m_shown.m_pList->grave();
    grave->m_vecRows.insert(grave->m_vecRows.end(), std::make_move_iterator(gone.begin()),
                            std::make_move_iterator(gone.end()));
    gone.clear();
    if (m_shown.m_tree.root() == m_shown.m_pList->root())
        return;
    auto next = boost::make_shared<STGrave>();
    grave->m_pNext = next;
    m_shown.m_pList = boost::shared_ptr<const CHpfShownRows>(new CHpfShownRows(m_shown.m_tree.root(), next));
}

void IBaseHpfTableModel::CMerger::run()
{
    STStore& store = *m_model.m_pStore;
    std::vector<STChange> changes;
    std::vector<HpfRowPtr> gone;
    std::vector<STShownEntry> all;
    bool bAfresh = false;
    {
        std::lock_guard<std::recursive_mutex> lock(store.m_mutex);
        bAfresh = store.m_bAfresh || m_shown.m_bRowsAfresh;
        m_iNumbering = store.m_iNumbering;
        const std::size_t slice = m_shown.m_iSliceChanges;
        if (slice && !bAfresh && !m_shown.m_bOrderAfresh && store.m_vecChanges.size() > slice) {
            // The first changes now, the rest at the next pull: each seq has
            // one change, so the rest stay as the store noted them.
            const auto end = store.m_vecChanges.begin() + static_cast<std::ptrdiff_t>(slice);
            changes.assign(std::make_move_iterator(store.m_vecChanges.begin()), std::make_move_iterator(end));
            store.m_vecChanges.erase(store.m_vecChanges.begin(), end);
            store.m_mapChangeOfSeq.clear();
            for (std::size_t i = 0; i < store.m_vecChanges.size(); ++i)
                store.m_mapChangeOfSeq.emplace(store.m_vecChanges[i].seq, i);
        } else {
            changes.swap(store.m_vecChanges);
            store.m_mapChangeOfSeq.clear();
        }
        gone.swap(store.m_vecDropped);
        if (bAfresh) {
            store.m_bAfresh = false;
            // Written in place rather than pushed: this runs for every row.
            all.resize(store.m_dqRows.size());
            STShownEntry* pOut = all.data();
            int seq = store.m_iFrontSeq;
            for (const HpfRowPtr& row : store.m_dqRows) {
                if (row)
                    *pOut++ = {row.get(), 0, seq};
                ++seq;
            }
            all.resize(static_cast<std::size_t>(pOut - all.data()));
        }
    }
    if (!bAfresh && changes.empty() && gone.empty() && !m_shown.m_bOrderAfresh)
        return;

    if (bAfresh) {
        // Rows dropped since the last list may still be in it: to its grave.
        for (STChange& change : changes) {
            if (change.oldRow)
                gone.push_back(std::move(change.oldRow));
        }
        if (!m_shown.m_filters.m_vecFlat.empty()) {
            // One row pointer for the hooks, handed from row to row without
            // touching its count; the rows that pass stay, in place.
            HpfRowPtr shared(m_owner, static_cast<IBaseHpfTableData*>(nullptr));
            constexpr std::size_t kAhead = 8;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (i + kAhead < all.size())
                    prefetchRow(all[i + kAhead].pRow);
                shared = HpfRowPtr(std::move(shared), all[i].pRow);
                if (passFilters(shared))
                    all[kept++] = all[i];
            }
            all.resize(kept);
        }
        setupOrder();
        orderAndBuild(all);
        m_shown.m_bRowsAfresh = false;
        m_shown.m_bOrderAfresh = false;
        m_model.m_pStatModel->resetStatMap();
        statisticsAfresh();
    } else {
        const auto start = std::chrono::steady_clock::now();
        applyChanges(changes, gone);
        // Few changes say little of the pace.
        constexpr std::size_t kPaced = 64;
        if (changes.size() >= kPaced) {
            const double ns = static_cast<double>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
            m_shown.m_dNsPerChange = (m_shown.m_dNsPerChange + ns / static_cast<double>(changes.size())) / 2;
        }
        if (m_shown.m_bOrderAfresh) {
            std::vector<STShownEntry> entries;
            entries.reserve(static_cast<std::size_t>(m_shown.m_tree.size()));
            m_shown.m_tree.forEachEntry([&](const STShownEntry& e) { entries.push_back({e.pRow, 0, e.seq}); });
            setupOrder();
            orderAndBuild(entries);
            m_shown.m_bOrderAfresh = false;
        }
        statisticsAfresh();
    }
    publish(gone);
}

CHpfTableModelCompareTraits::CHpfTableModelCompareTraits(IBaseHpfTableModel* pModel)
    : m_pModel(pModel)
{
}

CHpfTableModelCompareTraits::~CHpfTableModelCompareTraits() = default;

int CHpfTableModelCompareTraits::compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const
{
    if (!m_pModel)
        return 0;
    return column >= 0 ? m_pModel->compare(left, right, column, order) : m_pModel->customSort(left, right);
}

int CHpfTableModelCompareTraits::compareKey(const HpfRowPtr&, std::string& leftKey, const HpfRowPtr&,
                                            std::string& rightKey) const
{
    return signOf(leftKey.compare(rightKey));
}

bool CHpfTableModelCompareTraits::tieKey(const HpfRowPtr&, CHpfSortKey&) const
{
    return false;
}

IBaseHpfTableModel::CFreeze::CFreeze()
{
    ++s_iFreezes;
}

IBaseHpfTableModel::CFreeze::~CFreeze()
{
    --s_iFreezes;
}

IBaseHpfTableModel::IBaseHpfTableModel(bool bStatistics)
    : m_bStatistics(bStatistics)
    , m_pStore(std::make_unique<STStore>())
    , m_pShown(std::make_unique<STShownState>())
    , m_pStatModel(std::make_unique<CHpfTableStatModel>(this))
{
    m_pShown->m_pList =
        boost::shared_ptr<const CHpfShownRows>(new CHpfShownRows(nullptr, boost::make_shared<STGrave>()));
    m_pShown->m_pTraits[0] = std::make_unique<CHpfTableModelCompareTraits>(this);
    m_pShown->m_pTraits[1] = std::make_unique<CHpfTableModelCompareTraits>(this);
}

IBaseHpfTableModel::~IBaseHpfTableModel()
{
    // Lists handed out keep showing their rows after the model is gone.
    std::lock_guard<std::recursive_mutex> shownLock(m_pShown->m_mutex);
    std::lock_guard<std::recursive_mutex> storeLock(m_pStore->m_mutex);
    std::vector<HpfRowPtr>& grave = m_pShown->m_pList->grave()->m_vecRows;
    for (HpfRowPtr& row : m_pStore->m_dqRows) {
        if (row)
            grave.push_back(std::move(row));
    }
    for (STChange& change : m_pStore->m_vecChanges) {
        if (change.oldRow)
            grave.push_back(std::move(change.oldRow));
    }
    for (HpfRowPtr& row : m_pStore->m_vecDropped)
        grave.push_back(std::move(row));
}

int IBaseHpfTableModel::columnCount()
{
    return 0;
}

QString IBaseHpfTableModel::columnHeader(int)
{
    return {};
}

QVariant::Type IBaseHpfTableModel::columnType(int)
{
    return QVariant::String;
}

QString IBaseHpfTableModel::getStatDispalyQString(int column)
{
    if (!columnStatEnable(column))
        return {};
    const EHpfTableStatType type = m_pStatModel->columnStatType(column);
    const bool bWhole = isWholeType(columnType(column));
    if (type == HpfStatCount || (bWhole && type != HpfStatAverage && !isOpenPrecFactorAttibute(column))) {
        const long long whole = getStatColumnLongLong(column);
        return whole == LLONG_MAX ? QString() : QString::number(whole);
    }
    const double value = getStatColumnDouble(column);
    if (value == DBL_MAX)
        return {};
    int decimals = m_pStatModel->columnStatDecimals(column);
    if (isOpenPrecFactorAttibute(column))
        decimals = getStatColumnPrecFactor(column);
    else if (decimals < 0)
        decimals = 2;
    return QString::number(value, 'f', std::min(decimals, 15));
}

bool IBaseHpfTableModel::columnFlashChange(int)
{
    return false;
}

const QColor* IBaseHpfTableModel::getBackgroundColor(int)
{
    return nullptr;
}

CFlags<utils::EFormatNumberFlag> IBaseHpfTableModel::columnFlag(int)
{
    return {};
}

double IBaseHpfTableModel::getCompareTick(int)
{
    return 0.00001;
}

bool IBaseHpfTableModel::onfilterColumn(const HpfRowPtr& row, int column, const HpfFilter& filter)
{
    if (!row || filter.second.isEmpty())
        return true;
    if (filter.first != FilterRange)
        return textPassesFilter(filter, row->getFilterQString(column));
    double value = 0;
    if (!row->getRangeFilterNumber(column, value))
        return false;
    // The merge's filters come with their ranges read once; a filter handed
    // in from elsewhere is read here.
    if (const STFilters* known = s_pFiltersInUse) {
        for (const STFilters::STFlat& flat : known->m_vecFlat) {
            if (flat.pFilter == &filter && flat.pRanges)
                return valueInFilterRanges(value, *flat.pRanges);
        }
    }
    return valueInFilterRanges(value, parseFilterRanges(filter.second));
}

int IBaseHpfTableModel::compare(const HpfRowPtr& left, const HpfRowPtr& right, int column, int order) const
{
    if (!left || !right)
        return !left ? (right ? -1 : 0) : 1;
    auto* self = const_cast<IBaseHpfTableModel*>(this);
    switch (self->columnType(column)) {
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
        return compareWithMarker(left->getInt(column), right->getInt(column), INT_MAX, order);
    case QVariant::LongLong:
    case QVariant::ULongLong:
        return compareWithMarker(left->getLongLong(column), right->getLongLong(column), LLONG_MAX, order);
    case QVariant::Double:
        return compareReals(left->getDouble(column), right->getDouble(column), order, self->getCompareTick(column));
    default:
        return signOf(left->getQString(column).compare(right->getQString(column)));
    }
}

bool IBaseHpfTableModel::isReverseSortAfterInit()
{
    return false;
}

bool IBaseHpfTableModel::isValueCompare(int)
{
    return false;
}

bool IBaseHpfTableModel::sortKey(const HpfRowPtr&, int, CHpfSortKey&)
{
    return false;
}

void IBaseHpfTableModel::readingSortKeys(int, bool) {}

bool IBaseHpfTableModel::removeDataByKey(const std::string& key)
{
    const std::uint64_t hash = utils::hash(key);
    {
        STStore& store = *m_pStore;
        std::lock_guard<std::recursive_mutex> lock(store.m_mutex);
        int seq = 0;
        if (!store.find(key, hash, seq))
            return false;
        HpfRowPtr old = std::move(*store.slotOf(seq));
        store.m_index.erase(hash, seq);
        ++store.m_iVersion;
        --store.m_iLive;
        ++store.m_iRemoved;
        store.noteChange(seq, std::move(old), HpfRowPtr());
        if (store.m_iRemoved > 64 && store.m_iRemoved > store.m_iLive)
            store.compact();
    }
    setUpdated(true);
    return true;
}

HpfRowPtr IBaseHpfTableModel::getDataByKey(const std::string& key)
{
    STStore& store = *m_pStore;
    const std::uint64_t hash = utils::hash(key);
    std::lock_guard<std::recursive_mutex> lock(store.m_mutex);
    int seq = 0;
    return store.find(key, hash, seq) ? *store.slotOf(seq) : HpfRowPtr();
}

HpfRowPtr IBaseHpfTableModel::getDataByKey(const QString& key)
{
    return getDataByKey(key.toStdString());
}

void IBaseHpfTableModel::clear()
{
    {
        STStore& store = *m_pStore;
        std::lock_guard<std::recursive_mutex> lock(store.m_mutex);
        store.stopNoting();
        for (HpfRowPtr& row : store.m_dqRows) {
            if (row)
                store.m_vecDropped.push_back(std::move(row));
        }
        store.m_dqRows.clear();
        store.m_index.clear();
        ++store.m_iVersion;
        ++store.m_iNumbering;
        store.m_iFrontSeq = 0;
        store.m_iRemoved = 0;
        store.m_iLive = 0;
    }
    setUpdated(true);
}

void IBaseHpfTableModel::orderAfreshLocked(bool bRows)
{
    m_pShown->m_bOrderAfresh = true;
    if (bRows)
        m_pShown->m_bRowsAfresh = true;
}

void IBaseHpfTableModel::sortByColumnID(int column, int order)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
        m_pShown->m_iSortColumn = column < 0 ? -1 : column;
        m_pShown->m_iSortOrder = order;
        orderAfreshLocked(false);
    }
    setUpdated(true);
}

int IBaseHpfTableModel::customSort(HpfRowPtr, HpfRowPtr) const
{
    return 0;
}

void IBaseHpfTableModel::_addData(const HpfRowPtr& row)
{
    _doAddData(row);
}

void IBaseHpfTableModel::_doAddData(const HpfRowPtr& row)
{
    if (!row)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
    std::uint64_t hash = 0;
    const std::string key = keyOfLocked(row, hash);
    storeLocked(row, key, hash);
}

void IBaseHpfTableModel::_updateData(const HpfRowPtr& row)
{
    _doAddData(row);
}

std::string IBaseHpfTableModel::keyOfLocked(const HpfRowPtr& row, std::uint64_t& hash) const
{
    const STStore& store = *m_pStore;
    if (row.get() == store.m_pKeyedRow && store.m_pKeyedKey) {
        hash = store.m_iKeyedHash;
        return *store.m_pKeyedKey;
    }
    std::string key = row->key();
    hash = utils::hash(key);
    return key;
}

void IBaseHpfTableModel::_updateDelegateData(const std::string&) {}

QMap<int, HpfExtraData> IBaseHpfTableModel::_getDelegateData(const std::string&)
{
    return {};
}

// Adds the row of a new key, or puts it in the place of its key's row.
bool IBaseHpfTableModel::storeLocked(const HpfRowPtr& row, const std::string& key, std::uint64_t hash)
{
    STStore& store = *m_pStore;
    int seq = 0;
    const bool bCached = row.get() == store.m_pKeyedRow && store.m_iKeyedVersion == store.m_iVersion;
    const bool bKnown = bCached ? store.m_bKeyedFound : store.find(key, hash, seq);
    if (bCached)
        seq = store.m_iKeyedSeq;
    if (bKnown) {
        HpfRowPtr& slot = *store.slotOf(seq);
        HpfRowPtr old = std::move(slot);
        slot = row;
        store.noteChange(seq, std::move(old), row);
        return false;
    }
    // Places are 32-bit: number the rows afresh long before they run out.
    const long long back = static_cast<long long>(store.m_iFrontSeq) + static_cast<long long>(store.m_dqRows.size());
    if (back >= INT_MAX - 1 || store.m_iFrontSeq <= INT_MIN + 1)
        store.compact();
    if (store.m_bAppendSeq || store.m_dqRows.empty()) {
        seq = store.m_iFrontSeq + static_cast<int>(store.m_dqRows.size());
        store.m_dqRows.push_back(row);
    } else {
        seq = --store.m_iFrontSeq;
        store.m_dqRows.push_front(row);
    }
    store.m_index.insert(hash, seq);
    ++store.m_iVersion;
    ++store.m_iLive;
    store.noteChange(seq, HpfRowPtr(), row);
    return true;
}

// One row through the store hooks; true when its key was new.
bool IBaseHpfTableModel::storeRowLocked(const HpfRowPtr& row, const std::string& key, std::uint64_t hash)
{
    STStore& store = *m_pStore;
    store.m_pKeyedRow = row.get();
    store.m_pKeyedKey = &key;
    store.m_iKeyedHash = hash;
    int seq = 0;
    const bool bNew = !store.find(key, hash, seq);
    store.m_bKeyedFound = !bNew;
    store.m_iKeyedSeq = seq;
    store.m_iKeyedVersion = store.m_iVersion;
    if (bNew)
        _addData(row);
    else
        _updateData(row);
    store.m_pKeyedRow = nullptr;
    store.m_pKeyedKey = nullptr;
    _updateDelegateData(key);
    return bNew;
}

bool IBaseHpfTableModel::addData(const HpfRowPtr& row)
{
    if (!row)
        return false;
    const std::string key = row->key();
    const std::uint64_t hash = utils::hash(key);
    bool bNew = false;
    std::vector<boost::shared_ptr<const CHpfShownRows>> letGo;
    {
        std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
        bNew = storeRowLocked(row, key, hash);
        letGo.swap(m_pStore->m_vecLetGo);
    }
    setUpdated(true);
    return bNew;
}

bool IBaseHpfTableModel::updateData(const HpfRowPtr& row)
{
    if (!row)
        return false;
    return !addData(row);
}

void IBaseHpfTableModel::updateDatas(const QVector<HpfRowPtr>& rows)
{
    // The keys are taken aside, so that the store's step is short.
    std::vector<std::pair<std::string, std::uint64_t>> keys;
    keys.reserve(static_cast<std::size_t>(rows.size()));
    for (const HpfRowPtr& row : rows) {
        std::string key = row ? row->key() : std::string();
        const std::uint64_t hash = row ? utils::hash(key) : 0;
        keys.emplace_back(std::move(key), hash);
    }
    std::vector<boost::shared_ptr<const CHpfShownRows>> letGo;
    {
        std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i])
                storeRowLocked(rows[i], keys[static_cast<std::size_t>(i)].first, keys[static_cast<std::size_t>(i)].second);
        }
        letGo.swap(m_pStore->m_vecLetGo);
    }
    setUpdated(true);
}

void IBaseHpfTableModel::letGoOfShownRows(boost::shared_ptr<const CHpfShownRows> rows)
{
    if (!rows)
        return;
    // A model no thread stores rows in for a while keeps only a few.
    constexpr std::size_t kMostKept = 8;
    std::vector<boost::shared_ptr<const CHpfShownRows>> letGo;
    {
        std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
        if (m_pStore->m_vecLetGo.size() >= kMostKept)
            letGo.swap(m_pStore->m_vecLetGo);
        m_pStore->m_vecLetGo.push_back(std::move(rows));
    }
}

bool IBaseHpfTableModel::containData(const std::string& key) const
{
    STStore& store = *m_pStore;
    const std::uint64_t hash = utils::hash(key);
    std::lock_guard<std::recursive_mutex> lock(store.m_mutex);
    int seq = 0;
    return store.find(key, hash, seq);
}

void IBaseHpfTableModel::mergeLocked()
{
    STShownState& shown = *m_pShown;
    if (shown.m_bMerging || s_iFreezes > 0)
        return;
    shown.m_bMerging = true;
    struct STDone {
        bool& flag;
        ~STDone() { flag = false; }
    } done{shown.m_bMerging};
    CMerger(*this).run();
}

HpfRowPtr IBaseHpfTableModel::getData(int index)
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    mergeLocked();
    const boost::shared_ptr<const CHpfShownRows>& list = m_pShown->m_pList;
    if (index < 0 || static_cast<std::size_t>(index) >= list->size())
        return {};
    const STShownEntry e = m_pShown->m_tree.entryAt(index);
    {
        // The store's own pointer when the row is still the stored one.
        std::lock_guard<std::recursive_mutex> storeLock(m_pStore->m_mutex);
        const HpfRowPtr* slot = m_pStore->slotOf(e.seq);
        if (slot && slot->get() == e.pRow)
            return *slot;
    }
    return HpfRowPtr(list, e.pRow);
}

QVector<HpfRowPtr> IBaseHpfTableModel::getDatas()
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    mergeLocked();
    const boost::shared_ptr<const CHpfShownRows>& list = m_pShown->m_pList;
    QVector<HpfRowPtr> rows;
    rows.reserve(static_cast<int>(list->size()));
    std::lock_guard<std::recursive_mutex> storeLock(m_pStore->m_mutex);
    m_pShown->m_tree.forEachEntry([&](const STShownEntry& e) {
        const HpfRowPtr* slot = m_pStore->slotOf(e.seq);
        rows.push_back(slot && slot->get() == e.pRow ? *slot : HpfRowPtr(list, e.pRow));
    });
    return rows;
}

QVector<HpfRowPtr> IBaseHpfTableModel::getAllDatas() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
    QVector<HpfRowPtr> rows;
    rows.reserve(m_pStore->m_iLive);
    for (const HpfRowPtr& row : m_pStore->m_dqRows) {
        if (row)
            rows.push_back(row);
    }
    return rows;
}

int IBaseHpfTableModel::size() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
    return m_pStore->m_iLive;
}

int IBaseHpfTableModel::shownSize()
{
    return static_cast<int>(shownRows()->size());
}

boost::shared_ptr<const CHpfShownRows> IBaseHpfTableModel::shownRows()
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    mergeLocked();
    return m_pShown->m_pList;
}

boost::shared_ptr<const CHpfShownRows> IBaseHpfTableModel::shownRowsInSlices(bool& bMore)
{
    // What a view's pull may spend placing changes, leaving the turn of the
    // event loop room for the paint; a slice never goes below kLeast.
    constexpr double kSliceNs = 6e6;
    constexpr std::size_t kLeast = 256;
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    STShownState& shown = *m_pShown;
    shown.m_iSliceChanges = std::max(kLeast, static_cast<std::size_t>(kSliceNs / std::max(1.0, shown.m_dNsPerChange)));
    mergeLocked();
    shown.m_iSliceChanges = 0;
    {
        std::lock_guard<std::recursive_mutex> storeLock(m_pStore->m_mutex);
        bMore = !m_pStore->m_vecChanges.empty();
    }
    if (bMore)
        setUpdated(true);
    return shown.m_pList;
}

int IBaseHpfTableModel::shownIndexOf(const boost::shared_ptr<const CHpfShownRows>& rows, const std::string& key)
{
    if (!rows)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    if (rows != m_pShown->m_pList)
        return rows->indexOfKey(key);
    // The row the newest list holds for the key: the stored one, or the one
    // a change not taken in yet replaced.
    HpfRowPtr placed;
    int seq = 0;
    {
        STStore& store = *m_pStore;
        const std::uint64_t hash = utils::hash(key);
        std::lock_guard<std::recursive_mutex> storeLock(store.m_mutex);
        // Rows or filters not taken in yet: the list's own index knows.
        if (store.m_bAfresh || m_pShown->m_bRowsAfresh)
            return rows->indexOfKey(key);
        if (store.find(key, hash, seq)) {
            auto change = store.m_mapChangeOfSeq.find(seq);
            placed = change == store.m_mapChangeOfSeq.end() ? *store.slotOf(seq)
                                                             : store.m_vecChanges[change->second].oldRow;
        } else {
            for (const STChange& change : store.m_vecChanges) {
                if (!change.newRow && change.oldRow && change.oldRow->key() == key) {
                    placed = change.oldRow;
                    seq = change.seq;
                    break;
                }
            }
        }
    }
    if (!placed)
        return -1;
    CMerger merger(*this);
    if (!merger.passFilters(placed))
        return -1;
    return merger.locate(placed.get(), &placed, seq);
}

void IBaseHpfTableModel::setAppendSeq(bool bAppend)
{
    std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
    m_pStore->m_bAppendSeq = bAppend;
}

bool IBaseHpfTableModel::appendSeq() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pStore->m_mutex);
    return m_pStore->m_bAppendSeq;
}

long long IBaseHpfTableModel::columnsRevision() const
{
    return m_iColumnsRevision.load();
}

void IBaseHpfTableModel::markColumnsChanged()
{
    ++m_iColumnsRevision;
    // The columns' types may be others: the order reads its keys afresh.
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    orderAfreshLocked(false);
}

bool IBaseHpfTableModel::tryUpdated()
{
    return m_bUpdated.exchange(false);
}

void IBaseHpfTableModel::setUpdated(bool bUpdated)
{
    m_bUpdated.store(bUpdated);
}

void IBaseHpfTableModel::setColumnStatEnable(int column, bool bOn, EHpfTableStatType type, int decimals,
                                             const HpfStatPredicate& predicate)
{
    if (!m_bStatistics)
        return;
    m_pStatModel->setColumnStatEnable(column, bOn, type, decimals, predicate);
}

bool IBaseHpfTableModel::columnStatEnable(int column) const
{
    return m_bStatistics && m_pStatModel->columnStatEnable(column);
}

void IBaseHpfTableModel::setColumnStatType(int column, EHpfTableStatType type)
{
    m_pStatModel->setColumnStatType(column, type);
}

double IBaseHpfTableModel::getStatColumnDouble(int column)
{
    return m_bStatistics ? m_pStatModel->getStatValueByColumn(column) : DBL_MAX;
}

long long IBaseHpfTableModel::getStatColumnLongLong(int column)
{
    return m_bStatistics ? m_pStatModel->getStatLongLongByColumn(column) : LLONG_MAX;
}

bool IBaseHpfTableModel::isOpenPrecFactorAttibute(int column)
{
    return m_bStatistics && m_pStatModel->isPrecFactor(column);
}

int IBaseHpfTableModel::getStatColumnPrecFactor(int column)
{
    return m_bStatistics ? m_pStatModel->precFactor(column) : 0;
}

CHpfTableStatModel* IBaseHpfTableModel::getStatModel()
{
    return m_pStatModel.get();
}

void IBaseHpfTableModel::refreshStatistics()
{
    if (!m_bStatistics || !m_pStatModel->hasStatColumns())
        return;
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    if (m_pShown->m_bMerging)
        return;
    mergeLocked();
    CHpfTableStatModel& stats = *m_pStatModel;
    if (!stats.isDirty())
        return;
    CHpfTableStatModel::CPass pass = stats.beginPass(true);
    const boost::shared_ptr<const CHpfShownRows>& list = m_pShown->m_pList;
    m_pShown->m_tree.forEachEntry([&](const STShownEntry& e) { pass.addRow(e.pRow, list); });
    stats.endPass(pass);
}

void IBaseHpfTableModel::_clearStatMap()
{
    m_pStatModel->clearStatMap();
}

void IBaseHpfTableModel::_resetStatMap()
{
    m_pStatModel->resetStatMap();
}

void IBaseHpfTableModel::_updateStatColumnData(const HpfRowPtr&, const std::string&)
{
    // The statistics are worked out afresh from the shown rows at the next
    // question, which counts this row when it is shown.
    m_pStatModel->resetStatMap();
}

void IBaseHpfTableModel::filterColumn(int column, const HpfFilter& filter)
{
    if (column < 0)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
        STFilters& filters = m_pShown->m_filters;
        if (filter.second.isEmpty()) {
            filters.m_mapFilters.remove(column);
            filters.m_mapRanges.remove(column);
        } else {
            filters.m_mapFilters.insert(column, filter);
            if (filter.first == FilterRange)
                filters.m_mapRanges.insert(column, parseFilterRanges(filter.second));
            else
                filters.m_mapRanges.remove(column);
        }
        filters.flatten();
        orderAfreshLocked(true);
    }
    setUpdated(true);
}

void IBaseHpfTableModel::clearFilter()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
        STFilters& filters = m_pShown->m_filters;
        if (filters.m_mapFilters.isEmpty())
            return;
        filters.m_mapFilters.clear();
        filters.m_mapRanges.clear();
        filters.flatten();
        orderAfreshLocked(true);
    }
    setUpdated(true);
}

QMap<int, HpfFilter> IBaseHpfTableModel::columnFilters() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    return m_pShown->m_filters.m_mapFilters;
}

int IBaseHpfTableModel::sortColumn() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    return m_pShown->m_iSortColumn;
}

int IBaseHpfTableModel::sortOrder() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    return m_pShown->m_iSortOrder;
}

void IBaseHpfTableModel::setCustomSortList(const QList<QPair<int, int>>& list)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
        m_lstCustomSort = list;
        orderAfreshLocked(false);
    }
    setUpdated(true);
}

QList<QPair<int, int>> IBaseHpfTableModel::getCustomSortList() const
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    return m_lstCustomSort;
}

void IBaseHpfTableModel::setCompareTraits(int place, CHpfTableModelCompareTraits* pTraits)
{
    std::unique_ptr<CHpfTableModelCompareTraits> owned(pTraits);
    if (!owned || place < 0 || place > 1)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    m_pShown->m_pTraits[place] = std::move(owned);
    ++m_pShown->m_uTraitsSet;
    m_pShown->m_order.bPlainKeyOrder = typeid(*m_pShown->m_pTraits[0]) == typeid(CHpfTableModelCompareTraits);
    orderAfreshLocked(false);
}

CHpfTableModelCompareTraits* IBaseHpfTableModel::compareTraits(int place) const
{
    std::lock_guard<std::recursive_mutex> lock(m_pShown->m_mutex);
    return place < 0 || place > 1 ? nullptr : m_pShown->m_pTraits[place].get();
}

} // namespace QY
