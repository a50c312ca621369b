#pragma once
// A trading-service record, always held by boost::shared_ptr.
//
// Fields are read by field id; a field id is the record kind x 100 plus a
// number. A field without a value reads the no-value marker of its getter:
// INT_MAX, LLONG_MAX, the largest double, false, "" or an empty record.
// Getters never change the record and may run on several threads at once,
// also while another thread writes with setData: a reader sees either the
// old or the new value, never a torn one.

#include "dynamicrecord/FieldDes.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace gqservice {

class WNPLATFORM_EXPORT IData
{
public:
    virtual ~IData();

    // The record kind.
    virtual int getBaseId() const = 0;
    // (own kind, extended kind or -1). The record holds a field when the
    // field id / 100 is one of the two.
    virtual std::pair<int, int> getKindPair() const = 0;
    // 64-bit hash of the key; with seed 0 it equals utils::hash(getKey()),
    // another seed is folded in after the key.
    virtual std::uint64_t getHashKey(int seed = 0) const = 0;

    virtual int getInt(int fieldId) const = 0;
    virtual long long getLong(int fieldId) const = 0;
    virtual double getDouble(int fieldId) const = 0;
    virtual bool getBool(int fieldId) const = 0;
    // UTF-8 text.
    virtual std::string getString(int fieldId) const = 0;
    virtual boost::shared_ptr<IData> getIData(int fieldId) const = 0;

    // The same getters through a descriptor (a null descriptor reads the
    // no-value marker).
    virtual int getIntByFieldDes(const FieldDes* descriptor) const;
    virtual long long getLongByFieldDes(const FieldDes* descriptor) const;
    virtual double getDoubleByFieldDes(const FieldDes* descriptor) const;
    virtual bool getBoolByFieldDes(const FieldDes* descriptor) const;
    virtual std::string getStringByFieldDes(const FieldDes* descriptor) const;
    virtual boost::shared_ptr<IData> getIDataByFieldDes(const FieldDes* descriptor) const;

    // The identity of the record within its kind (UTF-8).
    virtual std::string getKey() const = 0;
    // Negative, 0 or positive as this record's key orders before, with or
    // after the other's; a missing other orders first.
    virtual int compareKey(const boost::shared_ptr<IData>& other) const = 0;
    // The key as bytes that, compared one by one as unsigned, order as
    // compareKey orders records of this kind, for a sort to read once per
    // record instead of comparing pairs. False (the default) for a record
    // without such a form.
    virtual bool keyOrderBytes(std::string& out) const;

    // The record's descriptors by field id, ascending. The map belongs to
    // the registry and lives as long as the process.
    virtual const std::map<int, FieldDes*>& getFieldDes() const = 0;
    // One descriptor, or null when the record has no such field.
    virtual FieldDes* getFieldDes(int fieldId) const = 0;

    // Writes a value, converted to the field's type. False, and nothing
    // changed, for a field the record does not hold or a value the field
    // cannot take (a number beyond the range of an int field, a record of
    // another kind). A text goes into a numeric field only when it is a
    // well-formed number (one optional sign) that the field's type holds,
    // other than its no-value marker: 0, 1, "true" or "false" for a bool;
    // the empty text clears the field.
    virtual bool setData(int fieldId, int value) = 0;
    virtual bool setData(int fieldId, long long value) = 0;
    virtual bool setData(int fieldId, bool value) = 0;
    virtual bool setData(int fieldId, double value) = 0;
    virtual bool setData(int fieldId, const std::string& value) = 0;
    virtual bool setData(int fieldId, const boost::shared_ptr<IData>& record) = 0;
    // Spelled-out forms, so that literals pick the intended overload.
    bool setData(int fieldId, long value) { return setData(fieldId, static_cast<long long>(value)); }
    bool setData(int fieldId, const char* value) { return setData(fieldId, std::string(value ? value : "")); }

    // Whether the record holds fieldId by its kind pair.
    bool holdsField(int fieldId) const;

protected:
    // getHashKey out of the key's hash: seed 0 gives it back, another seed
    // is folded in after it as its decimal text.
    static std::uint64_t seedKeyHash(std::uint64_t keyHash, int seed);
    // compareKey by the key texts alone (byte order).
    int compareKeyText(const boost::shared_ptr<IData>& other) const;
    // Appends a text to key-order bytes so that it ends where it orders: a
    // zero byte goes as 0 1, the end as 0 0.
    static void appendOrderedText(const std::string& text, std::string& out);
};

} // namespace gqservice
