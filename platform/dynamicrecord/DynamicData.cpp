#include "dynamicrecord/DynamicData.h"

#include "dynamicrecord/TypeManager.h"
#include "traderservice/TraderHelpers.h"
#include "utils/Crc64.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

namespace gqservice {

// A decoded value: the whole value (ints, 64-bit ints, bools) or the double,
// and whether it holds no value.
struct CDynamicData::STValue {
    bool bDouble = false;
    bool bMissing = false;
    long long whole = 0;
    double real = 0;
};

namespace {

using STValue = CDynamicData::STValue;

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
        v.whole = static_cast<long long>(bits);
        v.bMissing = v.whole == INT_MAX;
        break;
    }
    return v;
}

// Whole part of a finite double that fits [low, high], or false.
bool truncateInRange(double d, double low, double high, long long& out)
{
    if (!std::isfinite(d) || d <= low - 1.0 || d >= high + 1.0)
        return false;
    const double t = std::trunc(d);
    if (t < low || t > high)
        return false;
    out = static_cast<long long>(t);
    return true;
}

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
    std::to_chars_result result =
        v.bDouble ? std::to_chars(buffer, buffer + sizeof buffer, v.real) : std::to_chars(buffer, buffer + sizeof buffer, v.whole);
    return std::string(buffer, result.ptr);
}

bool parseWhole(const std::string& text, long long& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    std::from_chars_result result = std::from_chars(begin, end, out);
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

bool parseReal(const std::string& text, double& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    std::from_chars_result result = std::from_chars(begin, end, out);
    return begin != end && result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// A text field read as a number: empty or unreadable text has no value.
STValue parseText(const std::string& text)
{
    STValue v;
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

bool reaches(const IData* from, const IData* target, int depth)
{
    if (!from || depth > 32)
        return false;
    if (from == target)
        return true;
    for (const auto& entry : from->getFieldDes()) {
        if (entry.second && entry.second->dataType() == KV_DATA_IDATA
            && reaches(from->getIData(entry.first).get(), target, depth + 1))
            return true;
    }
    return false;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

CDynamicData::CDynamicData(int kind)
    : m_pLayout(TypeManager::instance()->getKindLayout(kind))
    , m_pWords(new std::atomic<std::uint64_t>[static_cast<std::size_t>(m_pLayout->wordCount())])
    , m_vecTexts(static_cast<std::size_t>(m_pLayout->textCount()))
    , m_vecRecords(static_cast<std::size_t>(m_pLayout->recordCount()))
{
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
    return m_vecRecords[static_cast<std::size_t>(index)];
}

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
            bits = !bMissing && (bIsDouble ? doubleValue != 0.0 : wholeValue != 0);
            break;
        case KV_DATA_DOUBLE:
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
        invalidateKey(fieldId);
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
        const std::string text = toText(v);
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        m_vecTexts[static_cast<std::size_t>(index)] = text;
        if (m_pLayout->isKeyField(fieldId))
            m_bKeyValid = false;
        return true;
    }
    default:
        return false;
    }
}

bool CDynamicData::setData(int fieldId, int value)
{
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
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        m_vecTexts[static_cast<std::size_t>(index)] = value;
        if (m_pLayout->isKeyField(fieldId))
            m_bKeyValid = false;
        return true;
    }
    case CKindLayout::SlotWord: {
        if (value.empty())
            return storeNumber(fieldId, LLONG_MAX, 0, false);
        const STValue v = parseText(value);
        if (v.bMissing)
            return false;
        return storeNumber(fieldId, v.whole, v.real, v.bDouble);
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
        const FieldDes* descriptor = m_pLayout->field(fieldId);
        if (descriptor && descriptor->iDataType() != -1 && record->getBaseId() != descriptor->iDataType())
            return false;
        // Records are trees: a record never holds itself, however deep.
        if (reaches(record.get(), this, 0))
            return false;
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_vecRecords[static_cast<std::size_t>(index)] = record;
    if (m_pLayout->isKeyField(fieldId))
        m_bKeyValid = false;
    return true;
}

void CDynamicData::invalidateKey(int fieldId)
{
    if (!m_pLayout->isKeyField(fieldId))
        return;
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_bKeyValid = false;
}

// Runs under the exclusive lock.
std::string CDynamicData::keyPiece(int fieldId) const
{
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

std::string CDynamicData::getKey() const
{
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        if (m_bKeyValid)
            return m_strKey;
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    if (!m_bKeyValid) {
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
        m_bKeyValid = true;
    }
    return m_strKey;
}

std::uint64_t CDynamicData::getHashKey(int seed) const
{
    getKey();
    std::uint64_t hash = 0;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        hash = m_uKeyHash;
    }
    return seedKeyHash(hash, seed);
}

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

const std::map<int, FieldDes*>& CDynamicData::getFieldDes() const
{
    return m_pLayout->fields();
}

FieldDes* CDynamicData::getFieldDes(int fieldId) const
{
    return m_pLayout->field(fieldId);
}

bool CDynamicData::copyValuesFrom(const CDynamicData& other)
{
    if (&other == this)
        return true;
    if (other.m_pLayout != m_pLayout)
        return false;
    std::vector<std::string> texts;
    std::vector<boost::shared_ptr<IData>> records;
    {
        std::shared_lock<std::shared_mutex> lock(other.m_mutex);
        texts = other.m_vecTexts;
        records = other.m_vecRecords;
    }
    for (int i = 0; i < m_pLayout->wordCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_pWords[index].store(other.m_pWords[index].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_vecTexts = std::move(texts);
    m_vecRecords = std::move(records);
    m_bKeyValid = false;
    return true;
}

} // namespace gqservice
