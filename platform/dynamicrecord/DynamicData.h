#pragma once
// The in-memory record of the dynamic-record library.
//
// A record takes the layout of its kind from the registry when it is made:
// numeric fields (bool, int, 64-bit, double, enumeration) live in 64-bit
// words that are read and written atomically, texts and nested records
// under a reader/writer lock. Every field starts without a value. The key
// is made of the kind's key fields joined by "|" (a nested record field
// gives its own key) and is cached until a key field changes, also a key
// field of a nested record that the key names (however deep).
//
// Made with boost::make_shared and shared between threads; the record
// classes of the trader-structure library derive from it.

#include "dynamicrecord/IData.h"
#include "utils/WnPlatformExport.h"

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <vector>

namespace gqservice {

class CKindLayout;

class WNPLATFORM_EXPORT CDynamicData : public IData
{
public:
    explicit CDynamicData(int kind);
    ~CDynamicData() override;
    CDynamicData(const CDynamicData&) = delete;
    CDynamicData& operator=(const CDynamicData&) = delete;

    int getBaseId() const override;
    std::pair<int, int> getKindPair() const override;
    std::uint64_t getHashKey(int seed = 0) const override;

    int getInt(int fieldId) const override;
    long long getLong(int fieldId) const override;
    double getDouble(int fieldId) const override;
    bool getBool(int fieldId) const override;
    std::string getString(int fieldId) const override;
    boost::shared_ptr<IData> getIData(int fieldId) const override;

    std::string getKey() const override;
    int compareKey(const boost::shared_ptr<IData>& other) const override;
    // Field by field as compareKey takes records of one kind: numbers as
    // eight big-endian bytes of their order, texts and a key of no fields
    // ended where they order, a nested record after a byte telling whether
    // there is one. False for a NaN key value, which compareKey ties with
    // every value, and a nested record of another class without the form.
    bool keyOrderBytes(std::string& out) const override;

    const std::map<int, FieldDes*>& getFieldDes() const override;
    FieldDes* getFieldDes(int fieldId) const override;

    using IData::setData;
    bool setData(int fieldId, int value) override;
    bool setData(int fieldId, long long value) override;
    bool setData(int fieldId, bool value) override;
    bool setData(int fieldId, double value) override;
    bool setData(int fieldId, const std::string& value) override;
    bool setData(int fieldId, const boost::shared_ptr<IData>& record) override;

    // Copies every value of another record of the same layout (nested
    // records are shared, not copied); false, and nothing changed, for a
    // record of another kind or one whose nested records hold this one.
    bool copyValuesFrom(const CDynamicData& other);

    struct STValue;

private:
    // The field's value as a number; false for a field the record lacks.
    bool readValue(int fieldId, STValue& value) const;
    bool storeNumber(int fieldId, long long wholeValue, double doubleValue, bool bIsDouble);
    // Counts changes of the key (keyFieldChanged: one when fieldId is a key
    // field).
    void countKeyChanges(std::uint64_t count);
    void keyFieldChanged(int fieldId);
    // The key revision of the nested record in a record slot, 0 for none;
    // under the lock.
    std::uint64_t recordRevision(std::size_t index) const;
    // The key changes counted by this record and by the nested records its
    // key names; it grows with every change of the key. False
    // when a nested key record is not one of ours, whose changes cannot be
    // seen: its holder then builds its key on every call.
    bool keyRevision(std::uint64_t& revision) const;
    // The key's hash, and its text when pKey is given, built again when the
    // key changed since it was cached.
    std::uint64_t currentKey(std::string* pKey) const;
    std::string keyPiece(int fieldId) const;

    const CKindLayout* m_pLayout;
    std::unique_ptr<std::atomic<std::uint64_t>[]> m_pWords;
    mutable std::shared_mutex m_mutex;
    std::vector<std::string> m_vecTexts;
    std::vector<boost::shared_ptr<IData>> m_vecRecords;
    // m_vecRecords seen as records of ours (null for another record class).
    std::vector<const CDynamicData*> m_vecOwnRecords;
    std::atomic<std::uint64_t> m_uKeyChanges{0};
    mutable std::string m_strKey;
    mutable std::uint64_t m_uKeyHash = 0;
    mutable std::uint64_t m_uKeyRevision = 0;
    mutable bool m_bKeyValid = false;
};

} // namespace gqservice
