/*
 * Holds the values of one record whose fields are described by a kind layout: numbers and bools as
 * atomic 64-bit words, texts and nested records in vectors under a shared mutex. Getters bring a
 * word or a text into an STValue and convert it to the asked type; setters convert the other way
 * and return false, with nothing stored, when a value does not fit. A write to a key field raises
 * a change count, which tells when the cached key and its hash must be rebuilt. Changes of nesting
 * take a global lock before the record's own, and locks run from a holder down to what it holds.
 */
#include "dynamicrecord/DynamicData.h"

#include "dynamicrecord/TypeManager.h"
#include "traderservice/TraderHelpers.h"
#include "utils/Crc64.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace gqservice {

// A decoded value: the whole value (ints, 64-bit ints, bools) or the double,
// and whether it holds no value.
struct CDynamicData::STValue {
    // bDouble tells which of whole and real counts; with bMissing set the converters ignore both.
    bool bDouble = false;
    bool bMissing = false;
    long long whole = 0;
    double real = 0;
};

namespace {

using STValue = CDynamicData::STValue;

// memcpy keeps the exact bit pattern; a cast would convert the number, and reading it through a
// pointer of another type is undefined.
double bitsToDouble(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t doubleToBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}


// Turns a stored word back into a value. The no-value marker depends on the type: DBL_MAX,
// LLONG_MAX or, for int and enumeration, INT_MAX. A bool has none, so a cleared bool reads as
// false.
STValue decode(EKV_DATA_TYPE type, std::uint64_t bits)
{
    STValue v;
    switch (type) {
    case KV_DATA_DOUBLE:
        v.bDouble = true;
        v.real = bitsToDouble(bits);
        v.bMissing = v.real == DBL_MAX;
        break;
    case KV_DATA_INT64:
        v.whole = static_cast<long long>(bits);
        v.bMissing = v.whole == LLONG_MAX;
        break;
    case KV_DATA_BOOL:
        v.whole = bits ? 1 : 0;
        break;
    default:
        // Ints are stored widened to 64 bits with their sign, so -1 comes back as -1.
        v.whole = static_cast<long long>(bits);
        v.bMissing = v.whole == INT_MAX;
        break;
    }
    return v;
}

// Whole part of a finite double that fits [low, high], or false.
bool truncateInRange(double d, double low, double high, long long& out)
{
    // Tested before the cast, because casting a double beyond the range of long long is undefined.
    // For ints the margin of one lets -2147483648.5 through, which truncates to INT_MIN.
    if (!std::isfinite(d) || d <= low - 1.0 || d >= high + 1.0)
        return false;
    const double t = std::trunc(d);
    if (t < low || t > high)
        return false;
    out = static_cast<long long>(t);
    return true;
}

// A value outside the int range reads as no value instead of being clamped or wrapped: 3.9 gives
// 3, while 3000000000 gives INT_MAX.
int toInt(const STValue& v)
{
    if (v.bMissing)
        return INT_MAX;
    if (v.bDouble) {
        long long t = 0;
        return truncateInRange(v.real, INT_MIN, INT_MAX, t) ? static_cast<int>(t) : INT_MAX;
    }
    return v.whole >= INT_MIN && v.whole <= INT_MAX ? static_cast<int>(v.whole) : INT_MAX;
}

long long toLong(const STValue& v)
{
    if (v.bMissing)
        return LLONG_MAX;
    if (v.bDouble) {
        long long t = 0;
        // The nearest doubles inside the 64-bit range.
        return truncateInRange(v.real, -9223372036854774784.0, 9223372036854774784.0, t) ? t : LLONG_MAX;
    }
    return v.whole;
}

double toDouble(const STValue& v)
{
    if (v.bMissing)
        return DBL_MAX;
    // A whole value beyond 2^53 may be rounded here.
    return v.bDouble ? v.real : static_cast<double>(v.whole);
}

bool toBool(const STValue& v)
{
    if (v.bMissing)
        return false;
    return v.bDouble ? v.real != 0.0 : v.whole != 0;
}

std::string toText(const STValue& v)
{
    if (v.bMissing)
        return {};
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same double (0.1 stays 0.1)
    // whatever the locale is; 64 characters are more than the longest such text needs.
    std::to_chars_result result =
        v.bDouble ? std::to_chars(buffer, buffer + sizeof buffer, v.real) : std::to_chars(buffer, buffer + sizeof buffer, v.whole);
    return std::string(buffer, result.ptr);
}

// Where the number after its one optional sign begins: from_chars takes a
// "-" of its own but no "+", and a "+" must not be followed by another sign.
const char* afterPlus(const char* begin, const char* end)
{
    // "+5" continues at the 5, "-5" is left whole for from_chars, and "+-5" gives null. A lone "+"
    // leaves nothing to read, which the callers refuse.
    if (begin == end || *begin != '+')
        return begin;
    ++begin;
    return begin != end && (*begin == '-' || *begin == '+') ? nullptr : begin;
}

bool parseWhole(const std::string& text, long long& out)
{
    const char* end = text.data() + text.size();
    const char* begin = afterPlus(text.data(), end);
    if (!begin || begin == end)
        return false;
    std::from_chars_result result = std::from_chars(begin, end, out);
    // The check of the end refuses trailing characters: from_chars alone would take the 12 out of
    // "12abc".
    return result.ec == std::errc() && result.ptr == end;
}

bool parseReal(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const char* begin = afterPlus(text.data(), end);
    if (!begin || begin == end)
        return false;
    std::from_chars_result result = std::from_chars(begin, end, out);
    // from_chars also reads "inf" and "nan"; neither counts as a number here.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// A text written into a numeric field: the bits of its value when it is a
// well-formed number that the type holds (0, 1, "true" or "false" for a
// bool), false otherwise. A number that meets the type's no-value marker is
// no value to write: only the empty text clears a field.
bool bitsOfText(EKV_DATA_TYPE type, const std::string& text, std::uint64_t& bits)
{
    if (type == KV_DATA_BOOL) {
        const bool bTrue = text == "true" || text == "1";
        if (!bTrue && text != "false" && text != "0")
            return false;
        bits = bTrue ? 1 : 0;
        return true;
    }
    long long whole = 0;
    double real = 0;
    // The whole form is tried first, because a large 64-bit integer sent through a double could
    // lose digits.
    const bool bWhole = parseWhole(text, whole);
    if (!bWhole && !parseReal(text, real))
        return false;
    switch (type) {
    case KV_DATA_DOUBLE:
        real = bWhole ? static_cast<double>(whole) : real;
        if (real == DBL_MAX)
            return false;
        bits = doubleToBits(real);
        return true;
    case KV_DATA_INT64:
        if (!bWhole && !truncateInRange(real, -9223372036854774784.0, 9223372036854774784.0, whole))
            return false;
        if (whole == LLONG_MAX)
            return false;
        bits = static_cast<std::uint64_t>(whole);
        return true;
    default: // int and enumeration
        if (!bWhole && !truncateInRange(real, INT_MIN, INT_MAX, whole))
            return false;
        // "12.7" arrives here as 12 and is stored; "2147483647" is refused as the marker and
        // "2147483648" as too large.
        if (whole < INT_MIN || whole >= INT_MAX)
            return false;
        bits = static_cast<std::uint64_t>(whole);
        return true;
    }
}

// A text field read as a number: empty or unreadable text has no value.
STValue parseText(const std::string& text)
{
    STValue v;
    // "12" comes out as a whole number, "12.0" as a double, since parseWhole stops at the point;
    // toInt gives 12 for both.
    if (parseWhole(text, v.whole))
        return v;
    if (parseReal(text, v.real)) {
        v.bDouble = true;
        return v;
    }
    if (text == "true") {
        v.whole = 1;
        return v;
    }
    if (text == "false")
        return v;
    v.bMissing = true;
    v.bDouble = true;
    v.real = DBL_MAX;
    return v;
}

// Every change of which record holds which: records are trees as long as
// each such change checks and stores under this one lock.
std::mutex s_nestingMutex;

// Whether target is from itself or anywhere below it, however deep (a
// record shared along two ways is looked at once). Runs under the nesting
// lock, so that no record's nesting changes meanwhile.
bool reaches(const boost::shared_ptr<IData>& from, const IData* target)
{
    // A stack of its own replaces recursion, so deep nesting cannot exhaust the call stack; the
    // shared pointers keep waiting records alive.
    std::vector<boost::shared_ptr<IData>> pending{from};
    std::unordered_set<const IData*> seen;
    while (!pending.empty()) {
        const boost::shared_ptr<IData> record = std::move(pending.back());
        pending.pop_back();
        if (record.get() == target)
            return true;
        if (!seen.insert(record.get()).second)
            continue;
        for (const auto& entry : record->getFieldDes()) {
            if (!entry.second || entry.second->dataType() != KV_DATA_IDATA)
                continue;
            if (boost::shared_ptr<IData> below = record->getIData(entry.first))
                pending.push_back(std::move(below));
        }
    }
    return false;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

// The layout gives the sizes of the other stores and must therefore be initialised before them,
// which depends on the order of declaration in the class.
CDynamicData::CDynamicData(int kind)
    : m_pLayout(TypeManager::instance()->getKindLayout(kind))
    , m_pWords(new std::atomic<std::uint64_t>[static_cast<std::size_t>(m_pLayout->wordCount())])
    , m_vecTexts(static_cast<std::size_t>(m_pLayout->textCount()))
    , m_vecRecords(static_cast<std::size_t>(m_pLayout->recordCount()))
    , m_vecOwnRecords(static_cast<std::size_t>(m_pLayout->recordCount()), nullptr)
{
    // The new array of atomics is filled from the layout's initial words. Relaxed stores are
    // enough, as no other thread knows the record yet.
    const auto& initial = m_pLayout->initialWords();
    for (std::size_t i = 0; i < initial.size(); ++i)
        m_pWords[i].store(initial[i], std::memory_order_relaxed);
}

CDynamicData::~CDynamicData() = default;

int CDynamicData::getBaseId() const
{
    return m_pLayout->kind();
}

std::pair<int, int> CDynamicData::getKindPair() const
{
    return {m_pLayout->kind(), m_pLayout->extendedKind()};
}

// Words are read without a lock; a text is parsed under the shared lock. Returns false for a field
// with neither a word nor a text slot, which the getters turn into their no-value marker, or false
// for getBool.
bool CDynamicData::readValue(int fieldId, STValue& value) const
{
    int index = 0;
    switch (m_pLayout->slotStore(fieldId, index)) {
    case CKindLayout::SlotWord:
        value = decode(m_pLayout->wordType(index), m_pWords[static_cast<std::size_t>(index)].load(std::memory_order_relaxed));
        return true;
    case CKindLayout::SlotText: {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        value = parseText(m_vecTexts[static_cast<std::size_t>(index)]);
        return true;
    }
    default:
        return false;
    }
}

int CDynamicData::getInt(int fieldId) const
{
    STValue v;
    return readValue(fieldId, v) ? toInt(v) : INT_MAX;
}

long long CDynamicData::getLong(int fieldId) const
{
    STValue v;
    return readValue(fieldId, v) ? toLong(v) : LLONG_MAX;
}

double CDynamicData::getDouble(int fieldId) const
{
    STValue v;
    return readValue(fieldId, v) ? toDouble(v) : DBL_MAX;
}

bool CDynamicData::getBool(int fieldId) const
{
    STValue v;
    return readValue(fieldId, v) && toBool(v);
}

std::string CDynamicData::getString(int fieldId) const
{
    int index = 0;
    switch (m_pLayout->slotStore(fieldId, index)) {
    case CKindLayout::SlotWord:
        // A number field without a value gives the empty text, the same text that setData takes to
        // clear it.
        return toText(decode(m_pLayout->wordType(index), m_pWords[static_cast<std::size_t>(index)].load(std::memory_order_relaxed)));
    case CKindLayout::SlotText: {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        return m_vecTexts[static_cast<std::size_t>(index)];
    }
    default:
        return {};
    }
}

boost::shared_ptr<IData> CDynamicData::getIData(int fieldId) const
{
    int index = 0;
    if (m_pLayout->slotStore(fieldId, index) != CKindLayout::SlotRecord)
        return {};
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    // The shared pointer is copied under the lock, so the caller's record stays alive even if the
    // field is replaced right afterwards.
    return m_vecRecords[static_cast<std::size_t>(index)];
}

// The setters for int, long long, bool and double end here; bIsDouble tells which of the two
// values counts. Returns false with the field untouched when the value does not fit: 3.9 goes into
// an int field as 3, 3000000000 is refused.
bool CDynamicData::storeNumber(int fieldId, long long wholeValue, double doubleValue, bool bIsDouble)
{
    // The caller's no-value marker stays a no-value in the field's type.
    const bool bMissing = bIsDouble ? doubleValue == DBL_MAX : wholeValue == LLONG_MAX;
    int index = 0;
    switch (m_pLayout->slotStore(fieldId, index)) {
    case CKindLayout::SlotWord: {
        const EKV_DATA_TYPE type = m_pLayout->wordType(index);
        std::uint64_t bits = 0;
        long long whole = wholeValue;
        switch (type) {
        case KV_DATA_BOOL:
            // A bool word has no marker, so a missing value is stored as false.
            bits = !bMissing && (bIsDouble ? doubleValue != 0.0 : wholeValue != 0);
            break;
        case KV_DATA_DOUBLE:
            // DBL_MAX is finite and passes as the marker; infinities and NaN are refused.
            if (bIsDouble && !std::isfinite(doubleValue))
                return false;
            bits = doubleToBits(bMissing ? DBL_MAX : (bIsDouble ? doubleValue : static_cast<double>(wholeValue)));
            break;
        case KV_DATA_INT64:
            if (bMissing)
                whole = LLONG_MAX;
            else if (bIsDouble && !truncateInRange(doubleValue, -9223372036854774784.0, 9223372036854774784.0, whole))
                return false;
            bits = static_cast<std::uint64_t>(whole);
            break;
        default: // int and enumeration
            if (bMissing)
                whole = INT_MAX;
            else if (bIsDouble ? !truncateInRange(doubleValue, INT_MIN, INT_MAX, whole)
                               : (wholeValue < INT_MIN || wholeValue > INT_MAX))
                return false;
            bits = static_cast<std::uint64_t>(whole);
            break;
        }
        m_pWords[static_cast<std::size_t>(index)].store(bits, std::memory_order_relaxed);
        // Counted after the store: if the count came first, a reader could cache the old value
        // under the new count and keep it.
        keyFieldChanged(fieldId);
        return true;
    }
    case CKindLayout::SlotText: {
        STValue v;
        v.bMissing = bMissing;
        v.bDouble = bIsDouble;
        v.whole = wholeValue;
        v.real = doubleValue;
        if (bIsDouble && !std::isfinite(doubleValue))
            return false;
        // A missing value becomes the empty text. The text is built before the lock is taken, so
        // readers wait only for the assignment.
        const std::string text = toText(v);
        {
            std::unique_lock<std::shared_mutex> lock(m_mutex);
            m_vecTexts[static_cast<std::size_t>(index)] = text;
        }
        keyFieldChanged(fieldId);
        return true;
    }
    default:
        return false;
    }
}

bool CDynamicData::setData(int fieldId, int value)
{
    // storeNumber knows one marker for whole numbers, so INT_MAX is widened to LLONG_MAX;
    // otherwise a double field would receive 2147483647.0 instead of no value.
    return storeNumber(fieldId, value == INT_MAX ? LLONG_MAX : value, 0, false);
}

bool CDynamicData::setData(int fieldId, long long value)
{
    return storeNumber(fieldId, value, 0, false);
}

bool CDynamicData::setData(int fieldId, bool value)
{
    return storeNumber(fieldId, value ? 1 : 0, 0, false);
}

bool CDynamicData::setData(int fieldId, double value)
{
    return storeNumber(fieldId, 0, value, true);
}

bool CDynamicData::setData(int fieldId, const std::string& value)
{
    int index = 0;
    switch (m_pLayout->slotStore(fieldId, index)) {
    case CKindLayout::SlotText: {
        {
            std::unique_lock<std::shared_mutex> lock(m_mutex);
            m_vecTexts[static_cast<std::size_t>(index)] = value;
        }
        keyFieldChanged(fieldId);
        return true;
    }
    case CKindLayout::SlotWord: {
        // Empty text clears a number field: a bool becomes false, the other types get their
        // marker.
        if (value.empty())
            return storeNumber(fieldId, LLONG_MAX, 0, false);
        std::uint64_t bits = 0;
        if (!bitsOfText(m_pLayout->wordType(index), value, bits))
            return false;
        m_pWords[static_cast<std::size_t>(index)].store(bits, std::memory_order_relaxed);
        keyFieldChanged(fieldId);
        return true;
    }
    default:
        return false;
    }
}

bool CDynamicData::setData(int fieldId, const boost::shared_ptr<IData>& record)
{
    int index = 0;
    if (m_pLayout->slotStore(fieldId, index) != CKindLayout::SlotRecord)
        return false;
    if (record) {
        // An iDataType() of -1 puts no limit on the record's kind; otherwise its base id must
        // match.
        const FieldDes* descriptor = m_pLayout->field(fieldId);
        if (descriptor && descriptor->iDataType() != -1 && record->getBaseId() != descriptor->iDataType())
            return false;
    }
    // Records are trees: a record never holds itself, however deep. The
    // check and the store go under one lock with every other such change.
    std::lock_guard<std::mutex> nesting(s_nestingMutex);
    if (record && reaches(record, this))
        return false;
    // Taken after the nesting lock, in the same order as in copyValuesFrom, and only after
    // reaches(), which takes the shared locks of the records it visits.
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    const auto i = static_cast<std::size_t>(index);
    // Example: an own count of 5 and an old nested count of 3 sum to 8. Putting in a record with
    // count 0 adds 1 + 3, so the sum becomes 9; adding only 1 would give 6, a sum that an older
    // key may have been cached under.
    const std::uint64_t gone = m_pLayout->isKeyField(fieldId) ? 1 + recordRevision(i) : 0;
    m_vecRecords[i] = record;
    // Null for an empty field and for another implementation of IData. The pointer does not own
    // the record, so it must change together with m_vecRecords under the same lock.
    m_vecOwnRecords[i] = dynamic_cast<const CDynamicData*>(record.get());
    countKeyChanges(gone);
    return true;
}

void CDynamicData::countKeyChanges(std::uint64_t count)
{
    // After the value is in place: a reader that sees the new count sees
    // the new value.
    if (count != 0)
        m_uKeyChanges.fetch_add(count, std::memory_order_release);
}

void CDynamicData::keyFieldChanged(int fieldId)
{
    if (m_pLayout->isKeyField(fieldId))
        countKeyChanges(1);
}

// Runs under the lock (either kind).
std::uint64_t CDynamicData::recordRevision(std::size_t index) const
{
    std::uint64_t revision = 0;
    // An empty field, or a record of another class, adds 0.
    const CDynamicData* nested = m_vecOwnRecords[index];
    if (nested)
        nested->keyRevision(revision);
    return revision;
}

bool CDynamicData::keyRevision(std::uint64_t& revision) const
{
    // The acquire load pairs with the release in countKeyChanges.
    revision = m_uKeyChanges.load(std::memory_order_acquire);
    const std::vector<int>& keySlots = m_pLayout->keyRecordSlots();
    if (keySlots.empty())
        return true;
    // Every count only grows, and the replacement of a nested record adds
    // more than the record it replaces counted: the sum grows with every
    // change of the key, however deep.
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (int index : keySlots) {
        const auto i = static_cast<std::size_t>(index);
        if (!m_vecRecords[i])
            continue;
        const CDynamicData* nested = m_vecOwnRecords[i];
        std::uint64_t nestedRevision = 0;
        // A nested record of another class has no count to read; false tells currentKey that a
        // cached key cannot be checked.
        if (!nested || !nested->keyRevision(nestedRevision))
            return false;
        revision += nestedRevision;
    }
    return true;
}

// Runs under the exclusive lock.
std::string CDynamicData::keyPiece(int fieldId) const
{
    // Reads the stores directly, because the getters would lock m_mutex again while the caller
    // holds it. A nested getKey() may take its own lock: records are trees, so the way down does
    // not come back here.
    int index = 0;
    switch (m_pLayout->slotStore(fieldId, index)) {
    case CKindLayout::SlotWord:
        return toText(decode(m_pLayout->wordType(index),
                             m_pWords[static_cast<std::size_t>(index)].load(std::memory_order_relaxed)));
    case CKindLayout::SlotText:
        return m_vecTexts[static_cast<std::size_t>(index)];
    case CKindLayout::SlotRecord: {
        const auto& record = m_vecRecords[static_cast<std::size_t>(index)];
        return record ? record->getKey() : std::string();
    }
    default:
        return {};
    }
}

// Returns the hash of the key and, when pKey is given, the key text as well. The cached pair
// serves while the revision is unchanged; otherwise the pieces of the key fields are joined with
// KEY_SPLITTER and hashed anew.
std::uint64_t CDynamicData::currentKey(std::string* pKey) const
{
    std::uint64_t revision = 0;
    // Called before m_mutex is taken here, since keyRevision may lock it itself.
    const bool bTracked = keyRevision(revision);
    if (bTracked) {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        if (m_bKeyValid && m_uKeyRevision == revision) {
            if (pKey)
                *pKey = m_strKey;
            return m_uKeyHash;
        }
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    std::string key;
    bool bFirst = true;
    for (int fieldId : m_pLayout->keyFields()) {
        if (!bFirst)
            key += KEY_SPLITTER;
        key += keyPiece(fieldId);
        bFirst = false;
    }
    m_strKey = std::move(key);
    m_uKeyHash = utils::hash(m_strKey);
    // A change counted after the revision was read makes the next call
    // build the key again.
    m_uKeyRevision = revision;
    // A key whose changes cannot be counted is never marked valid and is built again at each call.
    m_bKeyValid = bTracked;
    if (pKey)
        *pKey = m_strKey;
    return m_uKeyHash;
}

std::string CDynamicData::getKey() const
{
    std::string key;
    currentKey(&key);
    return key;
}

std::uint64_t CDynamicData::getHashKey(int seed) const
{
    // The seed is not part of the cache, so calls with different seeds share one built key.
    return seedKeyHash(currentKey(nullptr), seed);
}

// Gives a negative number, 0 or a positive number; any record sorts after a null one. When the
// other record is of another class or has other key fields, or when there are no key fields, the
// key texts are compared instead.
int CDynamicData::compareKey(const boost::shared_ptr<IData>& other) const
{
    if (!other)
        return 1;
    if (other.get() == this)
        return 0;
    const auto* same = dynamic_cast<const CDynamicData*>(other.get());
    if (!same || same->m_pLayout->keyFields() != m_pLayout->keyFields() || m_pLayout->keyFields().empty())
        return compareKeyText(other);
    // Field by field, numbers as numbers, so that order 9 sorts before 10.
    for (int fieldId : m_pLayout->keyFields()) {
        const FieldDes* descriptor = m_pLayout->field(fieldId);
        int r = 0;
        switch (descriptor ? descriptor->dataType() : KV_DATA_UNKNOWN) {
        case KV_DATA_BOOL:
        case KV_DATA_INT:
        case KV_DATA_ENUM:
        case KV_DATA_INT64: {
            // A field without a value reads as LLONG_MAX and so sorts last.
            const long long a = getLong(fieldId);
            const long long b = other->getLong(fieldId);
            r = a < b ? -1 : (a > b ? 1 : 0);
            break;
        }
        case KV_DATA_DOUBLE: {
            const double a = getDouble(fieldId);
            const double b = other->getDouble(fieldId);
            r = a < b ? -1 : (a > b ? 1 : 0);
            break;
        }
        case KV_DATA_IDATA: {
            const auto left = getIData(fieldId);
            const auto right = other->getIData(fieldId);
            // An empty nested field sorts before a filled one, and two empty ones tie.
            r = !left ? (right ? -1 : 0) : left->compareKey(right);
            break;
        }
        default:
            r = sign(getString(fieldId).compare(other->getString(fieldId)));
            break;
        }
        if (r != 0)
            return r;
    }
    return 0;
}

// Appends the key fields in order as bytes, with numbers in a form whose comparison as unsigned
// bytes gives the order of compareKey. After false, out may already hold the bytes of earlier
// fields, so the caller must not use it as a key.
bool CDynamicData::keyOrderBytes(std::string& out) const
{
    const std::vector<int>& keyFields = m_pLayout->keyFields();
    if (keyFields.empty()) {
        appendOrderedText(getKey(), out);
        return true;
    }
    const auto appendWord = [&](std::uint64_t word) {
        // Highest byte first, so that the first differing byte decides, and a fixed eight bytes,
        // so that the next field starts at the same place in both keys.
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((word >> shift) & 0xFF));
    };
    constexpr std::uint64_t kSignBit = std::uint64_t(1) << 63;
    for (int fieldId : keyFields) {
        const FieldDes* descriptor = m_pLayout->field(fieldId);
        switch (descriptor ? descriptor->dataType() : KV_DATA_UNKNOWN) {
        case KV_DATA_BOOL:
        case KV_DATA_INT:
        case KV_DATA_ENUM:
        case KV_DATA_INT64:
            // Flipping the sign bit puts negatives below positives: -1 becomes 7FFFFFFFFFFFFFFF, 0
            // becomes 8000000000000000 and 1 becomes 8000000000000001.
            appendWord(static_cast<std::uint64_t>(getLong(fieldId)) ^ kSignBit);
            break;
        case KV_DATA_DOUBLE: {
            double value = getDouble(fieldId);
            // NaN has no place in an order, so no bytes can stand for it.
            if (std::isnan(value))
                return false;
            if (value == 0)
                value = 0; // -0.0 ties with 0.0
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            // The bits of negative doubles grow as the value falls, hence the inversion: -2.0
            // becomes 3FFFFFFFFFFFFFFF, -1.0 becomes 400FFFFFFFFFFFFF and 1.0 becomes
            // BFF0000000000000, which sort in that order.
            appendWord((bits & kSignBit) ? ~bits : bits | kSignBit);
            break;
        }
        case KV_DATA_IDATA: {
            const auto nested = getIData(fieldId);
            // This byte puts an empty nested field before a filled one, as compareKey does.
            out.push_back(nested ? '\1' : '\0');
            if (nested && !nested->keyOrderBytes(out))
                return false;
            break;
        }
        default: {
            int index = 0;
            if (m_pLayout->slotStore(fieldId, index) != CKindLayout::SlotText) {
                appendOrderedText(getString(fieldId), out);
                break;
            }
            // Straight from the stored text: a sort reads this for many rows.
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            appendOrderedText(m_vecTexts[static_cast<std::size_t>(index)], out);
            break;
        }
        }
    }
    return true;
}

const std::map<int, FieldDes*>& CDynamicData::getFieldDes() const
{
    return m_pLayout->fields();
}

FieldDes* CDynamicData::getFieldDes(int fieldId) const
{
    return m_pLayout->field(fieldId);
}

// Takes over the values of a record with the same layout object. Returns false, with nothing
// changed, for another layout or when a nested record of other holds this one. The nested records
// themselves are shared afterwards, not cloned.
bool CDynamicData::copyValuesFrom(const CDynamicData& other)
{
    if (&other == this)
        return true;
    if (other.m_pLayout != m_pLayout)
        return false;
    // The nested records come along: a change of nesting like any other.
    std::unique_lock<std::mutex> nesting(s_nestingMutex, std::defer_lock);
    // A layout without record fields cannot change any nesting and is spared the global lock.
    if (m_pLayout->recordCount() > 0)
        nesting.lock();
    std::vector<std::string> texts;
    std::vector<boost::shared_ptr<IData>> records;
    {
        // Copied out first, so that the locks of both records are not held together; two threads
        // copying in opposite directions could otherwise wait for each other for ever.
        std::shared_lock<std::shared_mutex> lock(other.m_mutex);
        texts = other.m_vecTexts;
        records = other.m_vecRecords;
    }
    for (const auto& record : records)
        if (record && reaches(record, this))
            return false;
    for (int i = 0; i < m_pLayout->wordCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_pWords[index].store(other.m_pWords[index].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // One for the copy itself, plus the counts of the nested key records about to be replaced,
    // read while those are still in place.
    std::uint64_t gone = 1;
    for (int index : m_pLayout->keyRecordSlots())
        gone += recordRevision(static_cast<std::size_t>(index));
    m_vecTexts = std::move(texts);
    m_vecRecords = std::move(records);
    // The typed pointers must follow the new records before the lock is released, or
    // recordRevision could read a record that is already gone.
    for (std::size_t i = 0; i < m_vecRecords.size(); ++i)
        m_vecOwnRecords[i] = dynamic_cast<const CDynamicData*>(m_vecRecords[i].get());
    countKeyChanges(gone);
    return true;
}

} // namespace gqservice
