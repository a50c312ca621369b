/*
 * Merges JSON schema documents into maps of field descriptors, kind definitions and enumerations,
 * and derives from them the slot layout by which records of a kind store their values. loadSchema
 * parses a document and fills the maps under the exclusive lock. getKindLayout builds a layout on
 * first request and caches it until a later document touches the kind or the one it extends.
 * Layouts point at descriptors owned by the field map, so neither descriptors nor replaced layouts
 * are freed while the registry exists. Lookups take the shared lock, and the lock is not
 * recursive, so code running under it must not call the public lookups.
 */
#include "dynamicrecord/TypeManager.h"

#include "dynamicrecord/IData.h"
#include "utils/LogCenter.h"
#include "utils/Singleton.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cfloat>
#include <climits>
#include <cstring>
#include <mutex>

namespace gqservice {

namespace {

// Gives the bit pattern that marks a numeric slot as holding no value. An int or enum slot gets
// INT_MAX widened to 64 bits, an int64 slot LLONG_MAX, and a double slot the raw bits of DBL_MAX.
// A type without a marker, such as bool, starts at 0.
std::uint64_t markerBits(EKV_DATA_TYPE type)
{
    switch (type) {
    case KV_DATA_INT:
    case KV_DATA_ENUM:
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(INT_MAX));
    case KV_DATA_INT64:
        return static_cast<std::uint64_t>(LLONG_MAX);
    case KV_DATA_DOUBLE: {
        const double marker = DBL_MAX;
        std::uint64_t bits = 0;
        // Copies the bits unchanged; a cast would convert the number and lose the pattern.
        std::memcpy(&bits, &marker, sizeof bits);
        return bits;
    }
    default:
        return 0;
    }
}

// Accepts a type either as its enumerator number or as one of the names below. On failure type is
// left as it was.
bool parseDataType(const QJsonValue& value, EKV_DATA_TYPE& type)
{
    if (value.isDouble()) {
        // A fractional number turns into -1 here instead of being rounded to a neighbouring type.
        const int n = value.toInt(-1);
        if (n < KV_DATA_BOOL || n > KV_DATA_IDATA)
            return false;
        type = static_cast<EKV_DATA_TYPE>(n);
        return true;
    }
    static const std::map<QString, EKV_DATA_TYPE> s_mapNames = {
        {"bool", KV_DATA_BOOL},     {"int", KV_DATA_INT},     {"int64", KV_DATA_INT64},
        {"double", KV_DATA_DOUBLE}, {"text", KV_DATA_STRING}, {"enum", KV_DATA_ENUM},
        {"record", KV_DATA_IDATA},
    };
    // A value that is neither number nor string reads as an empty string, which is not in the
    // table, so a missing type is refused too.
    auto it = s_mapNames.find(value.toString());
    if (it == s_mapNames.end())
        return false;
    type = it->second;
    return true;
}

// JSON numbers are doubles, so this checks that one is whole and fits an int: 7.0 passes, 7.5 and
// 3000000000 do not.
bool isInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The range tests must come first, because converting a double outside the int range is
    // undefined behaviour.
    return d >= INT_MIN && d <= INT_MAX && d == static_cast<double>(static_cast<int>(d));
}

// A list of ints, or false when any entry is not one.
bool parseIntList(const QJsonValue& value, std::vector<int>& out)
{
    if (!value.isArray())
        return false;
    // Replaces what out held. When a later entry fails, the entries before it remain in out, so
    // the result counts only when true is returned.
    out.clear();
    for (const QJsonValue& entry : value.toArray()) {
        if (!isInt(entry))
            return false;
        out.push_back(entry.toInt());
    }
    return true;
}

// {"<trader type>": "name", ...}
bool parseNames(const QJsonValue& value, std::map<int, std::string>& out)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool bOk = false;
        // JSON keys are strings, so the trader type has to be converted; a key like "abc" ends the
        // parse with false.
        const int type = it.key().toInt(&bOk);
        if (!bOk || !it.value().isString())
            return false;
        out[type] = it.value().toString().toStdString();
    }
    return true;
}

} // namespace

// Finds own and extended fields alike, and gives null for an id that is in neither kind.
FieldDes* CKindLayout::field(int fieldId) const
{
    auto it = m_mapFields.find(fieldId);
    return it == m_mapFields.end() ? nullptr : it->second;
}

// Finds the slot without a map search: the id splits into kind and field number, and the number
// indexes the array of that kind. Id 1207 is field 7 of kind 12. index is written only when a slot
// is found.
CKindLayout::ESlotStore CKindLayout::slotStore(int fieldId, int& index) const
{
    if (fieldId < 0)
        return SlotNone;
    const int kind = fieldId / 100;
    int code = -1;
    if (kind == m_iKind)
        code = m_arrOwnSlots[fieldId % 100];
    else if (m_iExtendedKind != -1 && kind == m_iExtendedKind)
        code = m_arrExtendedSlots[fieldId % 100];
    if (code < 0)
        return SlotNone;
    // The low two bits name the store and the rest is the index: code 13 is index 3 in the text
    // store, since 13 >> 2 is 3 and 13 & 3 is 1.
    index = code >> 2;
    return static_cast<ESlotStore>(code & 3);
}

bool CKindLayout::isKeyField(int fieldId) const
{
    for (int id : m_vecKeyFields) {
        if (id == fieldId)
            return true;
    }
    return false;
}

TypeManager* TypeManager::instance()
{
    return utils::CSingletonT<TypeManager>::instance();
}

// Resource schemas are merged before the constructor returns, so the registry is filled by the
// time a caller can use it.
TypeManager::TypeManager()
{
    loadResources();
}

TypeManager::~TypeManager() = default;

void TypeManager::loadResources()
{
    QDir dir(QStringLiteral(":/dynamicrecord/schema"));
    // Sorting by name fixes the merge order. That matters because the first definition of a field,
    // key or enumeration value stays, and default column order follows load order.
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            // No lock is needed for this write, as the method runs only from the constructor,
            // before another thread can reach the object. The remaining files still load.
            m_lstErrors << QStringLiteral("%1: cannot be read").arg(name);
            continue;
        }
        loadSchema(file.readAll(), name);
    }
}

// Merging is not all or nothing: valid entries stay even when false is returned. The result and
// pErrors concern this call alone, while m_lstErrors gathers the problems of all calls. pErrors is
// appended to, not cleared.
bool TypeManager::loadSchema(const QByteArray& json, const QString& sourceName, QStringList* pErrors)
{
    QStringList errors;
    const Fail fail = [&](const QString& what) { errors << QStringLiteral("%1: %2").arg(sourceName, what); };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    {
        // Held over the whole merge, including the removal of stale layouts, so that no reader
        // meets new fields together with an old cached layout.
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        if (!document.isObject()) {
            fail(QStringLiteral("not a JSON object (%1)").arg(parseError.errorString()));
        } else {
            const QJsonObject root = document.object();
            std::set<int> touchedKinds;
            for (const QJsonValue& kindValue : root.value(QStringLiteral("kinds")).toArray())
                parseKindLocked(kindValue.toObject(), touchedKinds, fail);
            parseEnumsLocked(root.value(QStringLiteral("enums")).toObject(), fail);
            // Layouts of the kinds touched, and of kinds extended by them, are
            // built again on their next use; records keep the layout they have.
            for (auto it = m_mapLayouts.begin(); it != m_mapLayouts.end();) {
                const CKindLayout* layout = it->second;
                // A layout takes its slots from its kind and the one kind that directly extends
                // into it, so these two tests cover them. If kind 12 extends 30 and was laid out
                // before 30 was loaded, loading 30 drops that layout and the next request includes
                // the new fields. Erasing affects only the cache; m_vecLayoutStore still owns the
                // object.
                if (touchedKinds.count(layout->kind()) || touchedKinds.count(layout->extendedKind()))
                    it = m_mapLayouts.erase(it);
                else
                    ++it;
            }
        }
        m_lstErrors << errors;
    }
    // Logging happens after the lock is released, so other threads do not wait for it.
    for (const QString& error : errors)
        GQ_LOG_WARN(this, "record schema: {}", error.toStdString());
    if (pErrors)
        *pErrors << errors;
    return errors.isEmpty();
}

// Adds one entry of "kinds" to the definition of that kind. Several entries, in one document or
// many, may contribute to the same kind: fields and moreColumns accumulate, while extends, key and
// columns are fixed by the first entry that gives them.
void TypeManager::parseKindLocked(const QJsonObject& object, std::set<int>& touchedKinds, const Fail& fail)
{
    const QJsonValue kindValue = object.value(QStringLiteral("kind"));
    if (!isInt(kindValue) || kindValue.toInt() < 0) {
        fail(QStringLiteral("a kind without a valid \"kind\" number"));
        return;
    }
    const int kind = kindValue.toInt();
    const QString where = QStringLiteral("kind %1: ").arg(kind);
    // Creates the definition on first mention, so hasKind() is true from here on even if the entry
    // brings no fields.
    STKindDef& def = m_mapKinds[kind];
    def.m_iKind = kind;
    touchedKinds.insert(kind);

    // A member that may be given once: a second, different value is refused.
    auto once = [&](const char* name, std::vector<int>& target, bool& bHas) {
        // An absent member changes nothing. Lists are compared in order: after [1201, 1202], the
        // same list again is accepted silently, but [1202, 1201] is refused. The flag is needed
        // because an empty list also counts as given.
        if (!object.contains(QLatin1String(name)))
            return;
        std::vector<int> ids;
        if (!parseIntList(object.value(QLatin1String(name)), ids))
            fail(where + QStringLiteral("\"%1\" is not a list of numbers").arg(name));
        else if (bHas && target != ids)
            fail(where + QStringLiteral("\"%1\" given twice; the first stays").arg(name));
        else {
            target = ids;
            bHas = true;
        }
    };
    if (object.contains(QStringLiteral("extends"))) {
        const QJsonValue value = object.value(QStringLiteral("extends"));
        if (!isInt(value))
            fail(where + QStringLiteral("\"extends\" is not a kind number"));
        else if (def.m_bHasExtends && def.m_iExtendedKind != value.toInt())
            fail(where + QStringLiteral("\"extends\" given twice; the first stays"));
        else {
            // The extended kind need not be known yet; buildLayout looks it up when a layout is
            // requested, so files may come in either order.
            def.m_iExtendedKind = value.toInt();
            def.m_bHasExtends = true;
        }
    }
    once("key", def.m_vecKeyFields, def.m_bHasKey);
    once("columns", def.m_vecColumns, def.m_bHasColumns);
    if (object.contains(QStringLiteral("moreColumns"))) {
        std::vector<int> more;
        if (!parseIntList(object.value(QStringLiteral("moreColumns")), more))
            fail(where + QStringLiteral("\"moreColumns\" is not a list of numbers"));
        def.m_vecMoreColumns.insert(def.m_vecMoreColumns.end(), more.begin(), more.end());
    }
    for (const QJsonValue& fieldValue : object.value(QStringLiteral("fields")).toArray())
        parseFieldLocked(fieldValue.toObject(), def, fail);
}

// Registers one field. A bad id, a repeated id or an unknown type drops the field; after those
// checks nothing returns early, so later problems are reported and the field is still added.
void TypeManager::parseFieldLocked(const QJsonObject& f, STKindDef& def, const Fail& fail)
{
    const QJsonValue idValue = f.value(QStringLiteral("id"));
    // For kind 12 only ids 1200 to 1299 pass, which keeps id % 100 unique within the kind as a
    // slot array index. The test for negatives is separate because -5 / 100 is 0 and would match
    // kind 0.
    if (!isInt(idValue) || idValue.toInt() < 0 || idValue.toInt() / 100 != def.m_iKind) {
        fail(QStringLiteral("kind %1: a field whose id is missing or not of this kind").arg(def.m_iKind));
        return;
    }
    const int id = idValue.toInt();
    const QString where = QStringLiteral("field %1: ").arg(id);
    // Replacing a descriptor would invalidate pointers already handed out and held in layouts.
    if (m_mapFields.count(id)) {
        fail(where + QStringLiteral("defined twice; the first stays"));
        return;
    }
    EKV_DATA_TYPE type = KV_DATA_UNKNOWN;
    if (!parseDataType(f.value(QStringLiteral("type")), type)) {
        fail(where + QStringLiteral("unknown \"type\""));
        return;
    }
    auto descriptor = std::make_unique<FieldDes>(id, type);
    descriptor->setName(f.value(QStringLiteral("name")).toString().toStdString());
    const int precision = f.value(QStringLiteral("precision")).toInt(0);
    if (precision < INT8_MIN || precision > INT8_MAX)
        fail(where + QStringLiteral("\"precision\" out of range; 0 used"));
    else
        descriptor->setPrecision(static_cast<std::int8_t>(precision));
    // A missing or non-integer flag counts as 0.
    descriptor->setFormatFlag(f.value(QStringLiteral("flag")).toInt(0));
    if (type == KV_DATA_IDATA)
        descriptor->setIDataType(f.value(QStringLiteral("kind")).toInt(-1));
    descriptor->setEnumTypeName(f.value(QStringLiteral("enum")).toString().toStdString());
    // Without an explicit order a field takes the counter. The counter advances for fields with an
    // explicit order too, so the third accepted field defaults to 2 whatever the first two gave.
    descriptor->setOrder(f.contains(QStringLiteral("order")) ? f.value(QStringLiteral("order")).toDouble() : m_dNextOrder);
    m_dNextOrder += 1;

    // A list of numbers, or a report when the member is given but is none.
    auto numbers = [&](const char* name) {
        std::vector<int> out;
        // An absent member gives an empty list without a report, so the loops over the result
        // simply do nothing.
        if (f.contains(QLatin1String(name)) && !parseIntList(f.value(QLatin1String(name)), out))
            fail(where + QStringLiteral("\"%1\" is not a list of numbers").arg(name));
        return out;
    };
    for (int n : numbers("properties")) {
        if (!descriptor->setProperty(n))
            fail(where + QStringLiteral("property %1 out of 0-63").arg(n));
    }
    // Each rule maps a number to a list of paths, each a list of field ids: "3": [[1201, 3002],
    // [1204]] becomes setFunc(3, {{1201, 3002}, {1204}}).
    const QJsonObject rules = f.value(QStringLiteral("rules")).toObject();
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        bool bOk = false;
        const int n = it.key().toInt(&bOk);
        std::vector<std::vector<int>> paths;
        bool bPathsOk = bOk && it.value().isArray();
        for (const QJsonValue& path : it.value().toArray()) {
            std::vector<int> ids;
            // Once false this stays false, so one bad path rejects the whole rule rather than
            // leaving it with some of its paths.
            bPathsOk = bPathsOk && parseIntList(path, ids);
            paths.push_back(ids);
        }
        if (!bPathsOk)
            fail(where + QStringLiteral("rule \"%1\" is not a list of paths").arg(it.key()));
        else
            descriptor->setFunc(n, paths);
    }
    std::map<int, std::string> names;
    if (f.contains(QStringLiteral("names")) && !parseNames(f.value(QStringLiteral("names")), names))
        fail(where + QStringLiteral("\"names\" is not {\"trader type\": \"name\"}"));
    for (const auto& entry : names)
        descriptor->setNameForType(entry.first, entry.second);
    // Without "visible" all bits start set; with it only the listed bits are. "hidden" then clears
    // bits from either start: visible [1, 4] and hidden [4] go from 0 to 5 to 1, while hidden [2]
    // alone gives -3.
    int mask = f.contains(QStringLiteral("visible")) ? 0 : -1;
    for (int bits : numbers("visible"))
        mask |= bits;
    for (int bits : numbers("hidden"))
        mask &= ~bits;
    descriptor->setVisibleMask(mask);
    if (!f.value(QStringLiteral("column")).toBool(true))
        def.m_setNoColumn.insert(id);
    // The id list and the descriptor map are extended together, which lets buildLayout use at() on
    // every listed id. Map growth does not move the descriptor itself, so raw pointers to it stay
    // valid.
    def.m_vecFieldIds.push_back(id);
    m_mapFields.emplace(id, std::move(descriptor));
}

// Merges enumeration values type by type. A type may be spread over several documents, and a value
// already present keeps its first entry.
void TypeManager::parseEnumsLocked(const QJsonObject& enums, const Fail& fail)
{
    for (auto it = enums.begin(); it != enums.end(); ++it) {
        auto& items = m_mapEnums[it.key().toStdString()];
        const QJsonObject itemObject = it.value().toObject();
        for (auto item = itemObject.begin(); item != itemObject.end(); ++item) {
            bool bOk = false;
            const int value = item.key().toInt(&bOk);
            const QString where = QStringLiteral("enum %1 value %2: ").arg(it.key(), item.key());
            if (!bOk) {
                fail(where + QStringLiteral("the value is not a number"));
                continue;
            }
            if (items.count(value)) {
                fail(where + QStringLiteral("defined twice; the first stays"));
                continue;
            }
            STEnumItem entry;
            // A plain string is the short form for an item with one name; the object form adds
            // names per trader type. Faulty "names" are reported, but the item is still added.
            if (item.value().isString()) {
                entry.m_strName = item.value().toString().toStdString();
            } else {
                const QJsonObject detail = item.value().toObject();
                entry.m_strName = detail.value(QStringLiteral("name")).toString().toStdString();
                if (detail.contains(QStringLiteral("names"))
                    && !parseNames(detail.value(QStringLiteral("names")), entry.m_mapNames))
                    fail(where + QStringLiteral("\"names\" is not {\"trader type\": \"name\"}"));
            }
            items.emplace(value, std::move(entry));
        }
    }
}

QStringList TypeManager::loadErrors() const
{
    // The list is copied while the lock is held, so the caller's copy is unaffected by later
    // merges.
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_lstErrors;
}

// Tries the cache under the shared lock first, so that readers do not block each other once a
// layout exists.
const CKindLayout* TypeManager::getKindLayout(int kind) const
{
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        auto it = m_mapLayouts.find(kind);
        if (it != m_mapLayouts.end())
            return it->second;
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // A shared lock cannot be upgraded, so another thread may have built this layout between the
    // two locks. Looking again keeps both callers on one layout.
    auto it = m_mapLayouts.find(kind);
    if (it != m_mapLayouts.end())
        return it->second;
    const CKindLayout* layout = buildLayout(kind);
    // The empty layout of an unknown kind is cached as well; loadSchema drops it when a document
    // defines that kind.
    m_mapLayouts[kind] = layout;
    return layout;
}

// Runs under the exclusive lock.
const CKindLayout* TypeManager::buildLayout(int kind) const
{
    auto layout = std::make_unique<CKindLayout>();
    layout->m_iKind = kind;
    // The arrays start zeroed, and code 0 means word slot 0, so unused entries must be set to -1
    // to read as no slot.
    layout->m_arrOwnSlots.fill(-1);
    layout->m_arrExtendedSlots.fill(-1);

    auto defIt = m_mapKinds.find(kind);
    if (defIt != m_mapKinds.end()) {
        const STKindDef& def = defIt->second;
        // A kind that names itself is treated as extending nothing; otherwise its fields would be
        // placed twice.
        layout->m_iExtendedKind = def.m_iExtendedKind == kind ? -1 : def.m_iExtendedKind;
        layout->m_vecKeyFields = def.m_vecKeyFields;

        // Gives each field of one kind the next free index in its store. Own and extended fields
        // share the counters: with two own text fields at 0 and 1, the first extended text field
        // gets index 2.
        auto place = [&](const STKindDef& source, std::array<int, 100>& slotCodes) {
            for (int id : source.m_vecFieldIds) {
                FieldDes* descriptor = m_mapFields.at(id).get();
                layout->m_mapFields[id] = descriptor;
                int code = -1;
                switch (descriptor->dataType()) {
                case KV_DATA_STRING:
                    code = (layout->m_iTextCount++ << 2) | CKindLayout::SlotText;
                    break;
                case KV_DATA_IDATA:
                    code = (layout->m_iRecordCount++ << 2) | CKindLayout::SlotRecord;
                    break;
                default:
                    // The code is taken before the push, when the size is the index of the new
                    // slot. Initial words and word types grow in step, so one index serves both.
                    code = (static_cast<int>(layout->m_vecInitialWords.size()) << 2) | CKindLayout::SlotWord;
                    layout->m_vecInitialWords.push_back(markerBits(descriptor->dataType()));
                    layout->m_vecWordTypes.push_back(descriptor->dataType());
                    break;
                }
                slotCodes[id % 100] = code;
            }
        };
        place(def, layout->m_arrOwnSlots);
        const STKindDef* extended = nullptr;
        if (layout->m_iExtendedKind != -1) {
            auto extIt = m_mapKinds.find(layout->m_iExtendedKind);
            if (extIt != m_mapKinds.end()) {
                extended = &extIt->second;
                // Only the direct parent is placed; what that kind itself extends is not followed.
                place(*extended, layout->m_arrExtendedSlots);
            }
        }
        // Must follow both place() calls, because slotStore() reads the arrays they fill. A key
        // field may belong to the extended kind.
        for (int id : layout->m_vecKeyFields) {
            int index = 0;
            if (layout->slotStore(id, index) == CKindLayout::SlotRecord)
                layout->m_vecKeyRecordSlots.push_back(index);
        }

        auto addColumn = [&](int id) {
            // Ids with no descriptor are passed over without a report.
            auto fieldIt = m_mapFields.find(id);
            if (fieldIt != m_mapFields.end())
                layout->m_vecColumns.push_back(fieldIt->second.get());
        };
        // An explicit list is taken as given, record fields and fields marked "column": false
        // included. Otherwise own fields come first, then extended ones, with those two sorts left
        // out.
        if (def.m_bHasColumns) {
            for (int id : def.m_vecColumns)
                addColumn(id);
        } else {
            for (const STKindDef* source : {&def, extended}) {
                if (!source)
                    continue;
                for (int id : source->m_vecFieldIds) {
                    if (!source->m_setNoColumn.count(id) && m_mapFields.at(id)->dataType() != KV_DATA_IDATA)
                        addColumn(id);
                }
            }
        }
        // Extra columns follow either choice. Only this kind's own list is used, not that of the
        // extended kind.
        for (int id : def.m_vecMoreColumns)
            addColumn(id);
    }
    // The store owns the layout through a pointer, so growth of the vector leaves earlier layouts
    // at their addresses.
    m_vecLayoutStore.push_back(std::move(layout));
    return m_vecLayoutStore.back().get();
}

// Collects columns into an ordered set, so a descriptor listed by several kinds appears once.
TypeManager::FieldSet TypeManager::getAllFields(const std::vector<int>& metaIds, EKvTraderType traderType) const
{
    FieldSet fields;
    for (int metaId : metaIds) {
        // Skips unknown ids before getKindLayout(), which would build and cache an empty layout
        // for each.
        if (!hasKind(metaId))
            continue;
        for (FieldDes* descriptor : getKindLayout(metaId)->columns()) {
            if (descriptor->visibleByType(traderType))
                fields.insert(descriptor);
        }
    }
    return fields;
}

std::string TypeManager::getFieldChsNameByType(const FieldDes* descriptor, EKvTraderType traderType) const
{
    return descriptor ? descriptor->nameByType(traderType) : std::string();
}

bool TypeManager::getFieldVisibleByType(const FieldDes* descriptor, EKvTraderType traderType) const
{
    return descriptor && descriptor->visibleByType(traderType);
}

// For the path {1205, 3002}, where 1205 is a record field, this steps into that nested record and
// returns it if it holds 3002. A path of one id tests the starting record itself.
boost::shared_ptr<IData> TypeManager::getLastIData(const boost::shared_ptr<IData>& record,
                                                    const std::vector<int>& path) const
{
    if (!record || path.empty())
        return {};
    boost::shared_ptr<IData> current = record;
    // Stops before the last id, which is tested rather than followed.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const FieldDes* descriptor = current->getFieldDes(path[i]);
        if (!descriptor || descriptor->dataType() != KV_DATA_IDATA)
            continue;
        current = current->getIData(path[i]);
        if (!current)
            return {};
    }
    return current->holdsField(path.back()) ? current : boost::shared_ptr<IData>();
}

std::string TypeManager::getEnumItemName(const char* enumTypeName, int value, EKvTraderType traderType) const
{
    // A null name becomes an empty one, because constructing a std::string from null is undefined.
    return getEnumItemName(std::string(enumTypeName ? enumTypeName : ""), value, traderType);
}

std::string TypeManager::getEnumItemName(const std::string& enumTypeName, int value, EKvTraderType traderType) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    auto type = m_mapEnums.find(enumTypeName);
    if (type == m_mapEnums.end())
        return {};
    auto item = type->second.find(value);
    if (item == type->second.end())
        return {};
    // The result is a string of its own, made before the shared lock is released.
    return pickNameByType(item->second.m_strName, item->second.m_mapNames, static_cast<int>(traderType));
}

FieldDes* TypeManager::getFieldDes(int fieldId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    auto it = m_mapFields.find(fieldId);
    // The pointer remains usable after unlocking, since descriptors are neither removed nor
    // replaced.
    return it == m_mapFields.end() ? nullptr : it->second.get();
}

bool TypeManager::hasKind(int kind) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_mapKinds.count(kind) != 0;
}

} // namespace gqservice
