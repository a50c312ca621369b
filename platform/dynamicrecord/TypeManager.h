#pragma once
// The metadata registry of the dynamic-record library.
//
// Its schema is data: every JSON file under the resource folder
// ":/dynamicrecord/schema" is loaded, in file-name order, and merged, so that
// a new file adds kinds, fields and enumeration items without touching the
// others (the format is described in schema/README.md beside the files).
// Tests and hosts may merge more with loadSchema().
//
// Everything the registry hands out (descriptors, kind layouts) lives as
// long as the process and never changes once handed out, so any thread may
// read it while another merges more schema.

#include "dynamicrecord/FieldDes.h"
#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

namespace gqservice {

class IData;

// How a record kind stores its fields: which slot each field takes, the key
// fields, the extended kind and the field set a table of this kind shows.
class WNPLATFORM_EXPORT CKindLayout
{
public:
    enum ESlotStore { SlotNone = -1, SlotWord = 0, SlotText = 1, SlotRecord = 2 };

    int kind() const { return m_iKind; }
    int extendedKind() const { return m_iExtendedKind; }
    // Own and extended fields by id, ascending.
    const std::map<int, FieldDes*>& fields() const { return m_mapFields; }
    FieldDes* field(int fieldId) const;
    // Where a field lives: its store and its index in that store.
    ESlotStore slotStore(int fieldId, int& index) const;
    int wordCount() const { return static_cast<int>(m_vecInitialWords.size()); }
    int textCount() const { return m_iTextCount; }
    int recordCount() const { return m_iRecordCount; }
    // The no-value bits each numeric slot starts with, and its value type.
    const std::vector<std::uint64_t>& initialWords() const { return m_vecInitialWords; }
    EKV_DATA_TYPE wordType(int index) const { return m_vecWordTypes[static_cast<std::size_t>(index)]; }
    bool isKeyField(int fieldId) const;
    // Key fields in key order; empty when the kind has no key.
    const std::vector<int>& keyFields() const { return m_vecKeyFields; }
    // The record-store indexes of the key fields that hold nested records.
    const std::vector<int>& keyRecordSlots() const { return m_vecKeyRecordSlots; }
    // The kind's table fields (any order; the registry sorts them).
    const std::vector<FieldDes*>& columns() const { return m_vecColumns; }

private:
    friend class TypeManager;
    int m_iKind = -1;
    int m_iExtendedKind = -1;
    std::map<int, FieldDes*> m_mapFields;
    // Slot codes by field number (id % 100) for the own and the extended
    // kind: (index << 2) | store, -1 for none.
    std::array<int, 100> m_arrOwnSlots{};
    std::array<int, 100> m_arrExtendedSlots{};
    std::vector<std::uint64_t> m_vecInitialWords;
    std::vector<EKV_DATA_TYPE> m_vecWordTypes;
    int m_iTextCount = 0;
    int m_iRecordCount = 0;
    std::vector<int> m_vecKeyFields;
    std::vector<int> m_vecKeyRecordSlots;
    std::vector<FieldDes*> m_vecColumns;
};

class WNPLATFORM_EXPORT TypeManager
{
public:
    using FieldSet = std::set<FieldDes*, FieldDes::classCompare>;

    static TypeManager* instance();

    // The table fields of the kinds in metaIds that traderType may see, in
    // column order; unknown ids add nothing.
    FieldSet getAllFields(const std::vector<int>& metaIds, EKvTraderType traderType) const;
    // The Chinese name (UTF-8) of a field for a trader type; "" for null.
    std::string getFieldChsNameByType(const FieldDes* descriptor, EKvTraderType traderType) const;
    bool getFieldVisibleByType(const FieldDes* descriptor, EKvTraderType traderType) const;
    // The record holding the last field of a path: each earlier id that is
    // a record field of the record reached so far leads into that nested
    // record (other ids leave it as it is). Empty when a nested record is
    // missing, the path is empty or the record reached does not hold the
    // last field.
    boost::shared_ptr<IData> getLastIData(const boost::shared_ptr<IData>& record,
                                          const std::vector<int>& path) const;
    // The name of an enumeration value for a trader type (names per type
    // pick as field names do); "" for an unknown type name or value.
    std::string getEnumItemName(const char* enumTypeName, int value, EKvTraderType traderType) const;
    std::string getEnumItemName(const std::string& enumTypeName, int value, EKvTraderType traderType) const;

    FieldDes* getFieldDes(int fieldId) const;
    bool hasKind(int kind) const;
    // The layout of a kind, never null: an unknown kind has no fields.
    const CKindLayout* getKindLayout(int kind) const;

    // Merges one schema document. Problems are reported (and logged) and
    // skip only the entry they concern; false when there was any.
    bool loadSchema(const QByteArray& json, const QString& sourceName, QStringList* pErrors = nullptr);
    // Every problem met since the registry was made.
    QStringList loadErrors() const;

    TypeManager();
    ~TypeManager();
    TypeManager(const TypeManager&) = delete;
    TypeManager& operator=(const TypeManager&) = delete;

private:
    struct STEnumItem {
        std::string m_strName;
        std::map<int, std::string> m_mapNames;
    };
    struct STKindDef {
        int m_iKind = -1;
        int m_iExtendedKind = -1;
        bool m_bHasExtends = false;
        std::vector<int> m_vecKeyFields;
        bool m_bHasKey = false;
        std::vector<int> m_vecFieldIds;
        std::set<int> m_setNoColumn;
        std::vector<int> m_vecColumns;
        bool m_bHasColumns = false;
        std::vector<int> m_vecMoreColumns;
    };

    using Fail = std::function<void(const QString&)>;
    // Under the exclusive lock.
    void parseKindLocked(const QJsonObject& object, std::set<int>& touchedKinds, const Fail& fail);
    void parseFieldLocked(const QJsonObject& object, STKindDef& def, const Fail& fail);
    void parseEnumsLocked(const QJsonObject& enums, const Fail& fail);
    const CKindLayout* buildLayout(int kind) const;
    void loadResources();

    mutable std::shared_mutex m_mutex;
    std::map<int, std::unique_ptr<FieldDes>> m_mapFields;
    std::map<int, STKindDef> m_mapKinds;
    std::map<std::string, std::map<int, STEnumItem>> m_mapEnums;
    // Layouts handed out; replaced ones are kept so that records made with
    // them stay valid.
    mutable std::map<int, const CKindLayout*> m_mapLayouts;
    mutable std::vector<std::unique_ptr<CKindLayout>> m_vecLayoutStore;
    QStringList m_lstErrors;
    double m_dNextOrder = 0;
};

} // namespace gqservice
