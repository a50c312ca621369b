#pragma once
// The descriptor of one record field: id, value type, precision, number-format
// flag, nested kind, enumeration type name, numbered properties and rules,
// Chinese names per trader type and the trader types that may see it.
//
// Descriptors belong to the metadata registry (TypeManager), which fills them
// while it loads its schema and never frees or changes them afterwards, so
// any thread may read them and hold their pointers for the life of the
// process. Tests build their own with the setters before sharing them.

#include "dynamicrecord/DataType.h"
#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gqservice {

class WNPLATFORM_EXPORT FieldDes
{
public:
    // Rule number -> its paths; each path is a list of field ids.
    using FuncMap = std::map<int, std::vector<std::vector<int>>>;

    // Column order of the registry's field sets: by order value, then id.
    struct classCompare {
        bool operator()(const FieldDes* left, const FieldDes* right) const;
    };

    FieldDes(int fieldId, EKV_DATA_TYPE dataType);

    int fieldId() const { return m_iFieldId; }
    // The record kind that owns the field (field id / 100).
    int kind() const { return m_iFieldId / 100; }
    EKV_DATA_TYPE dataType() const { return m_eDataType; }
    std::int8_t precision() const { return m_cPrecision; }
    // Number-format flag bits; read them as flags with CFlag(formatFlag()).
    int formatFlag() const { return m_iFormatFlag; }
    // Kind of the nested record of a record field, -1 for none.
    int iDataType() const { return m_iIDataType; }
    // Type name of an enumeration field; never null ("" for none).
    const char* enumTypeName() const { return m_strEnumTypeName.c_str(); }
    double order() const { return m_dOrder; }

    // Numbered property n (0 to 63); other numbers are never set.
    bool getProperty(int n) const;
    // True when rule n exists; it then points at (n, paths).
    bool findFunc(int n, FuncMap::const_iterator& it) const;
    const FuncMap& funcs() const { return m_mapFuncs; }

    // The default Chinese name (UTF-8).
    const std::string& name() const { return m_strName; }
    // The name for a trader type: a name given for exactly that type, else
    // the first (lowest) given type that shares a bit with it, else the
    // default name.
    const std::string& nameByType(EKvTraderType traderType) const;
    // Visible for a trader type when the visibility bits share one with it;
    // type 0 (none given) always sees the field.
    bool visibleByType(EKvTraderType traderType) const;
    int visibleMask() const { return m_iVisibleMask; }

    // Set-up, before the descriptor is shared.
    void setPrecision(std::int8_t precision) { m_cPrecision = precision; }
    void setFormatFlag(int flag) { m_iFormatFlag = flag; }
    void setIDataType(int kind) { m_iIDataType = kind; }
    void setEnumTypeName(const std::string& name) { m_strEnumTypeName = name; }
    void setOrder(double order) { m_dOrder = order; }
    // False (nothing stored) for a number outside 0 to 63.
    bool setProperty(int n, bool bOn = true);
    void setFunc(int n, const std::vector<std::vector<int>>& paths) { m_mapFuncs[n] = paths; }
    void setName(const std::string& name) { m_strName = name; }
    void setNameForType(int traderType, const std::string& name) { m_mapNames[traderType] = name; }
    void setVisibleMask(int mask) { m_iVisibleMask = mask; }

private:
    int m_iFieldId;
    EKV_DATA_TYPE m_eDataType;
    std::int8_t m_cPrecision = 0;
    int m_iFormatFlag = 0;
    int m_iIDataType = -1;
    std::string m_strEnumTypeName;
    double m_dOrder = 0;
    std::uint64_t m_uProperties = 0;
    FuncMap m_mapFuncs;
    std::string m_strName;
    std::map<int, std::string> m_mapNames;
    int m_iVisibleMask = -1;
};

// The name for a trader type out of a default name and names given per
// type: exactly that type, else the first (lowest) given type sharing a bit
// with it, else the default.
WNPLATFORM_EXPORT const std::string& pickNameByType(const std::string& plain, const std::map<int, std::string>& byType,
                                                    int traderType);

} // namespace gqservice
