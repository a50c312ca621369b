/*
 * Backs one table row with a record. updateData walks the record's fields, nested records
 * included, runs those that have a column through the formatter and caches raw values, units and
 * colours by column. The number getters try the cached raw value before they go back to the
 * record, while display text is formatted anew at each request. Columns of the model's extra data
 * are answered by that data under the row's key. The model is held weakly, so methods lock it for
 * their own call and must cope with its absence. One mutex guards the record pointer and the
 * caches.
 */
#include "recordtables/HpfData.h"

#include "HpfDataFieldFormatter.h"
#include "RecordRules.h"

#include "recordtables/HpfDataModel.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "env/Config.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TradeUnits.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <boost/pointer_cast.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <mutex>

namespace WN {

namespace {

using Lock = std::lock_guard<boost::recursive_mutex>;

// Operation types of the special edition's transfers, which the statistics
// leave out.
constexpr int OpTransferIn = 1156;
constexpr int OpTransferOut = 1157;

const QColor* colorOf(const QString& key)
{
    return QY::CUiResource::instance()->getColor(key);
}

// A function-local static, so the reference handed out stays valid after the call and the string
// is built once.
const QString& defaultColorKey()
{
    static const QString s_key = QStringLiteral("clr_text_default");
    return s_key;
}

// Range-checked conversions of the raw value; a value out of range, and a
// marker, read as the target's marker.
int doubleToInt(double value)
{
    double whole = 0;
    // For example, 3e9 does not fit an int and comes back as INT_MAX, the same result as for
    // DBL_MAX.
    return value != DBL_MAX && wn_detail::truncateToInt32(value, whole) && whole != INT_MAX ? static_cast<int>(whole)
                                                                                           : INT_MAX;
}

long long doubleToLongLong(double value)
{
    long long whole = 0;
    return value != DBL_MAX && wn_detail::truncateToInt64(value, whole) ? whole : LLONG_MAX;
}

// The market and code of a record of the kinds that count volumes in lots;
// false for any other kind.
bool instrumentOf(const boost::shared_ptr<gqservice::IData>& record, std::string& market, std::string& code)
{
    // The kind is tested first and the class second, so a record whose class does not match its
    // kind gives false. In that case market and code keep what the caller passed in.
    switch (record->getBaseId()) {
    case gqservice::KindOrderInfo:
        if (const auto info = boost::dynamic_pointer_cast<gqservice::COrderInfo>(record)) {
            market = info->market();
            code = info->stockCode();
            return true;
        }
        return false;
    case gqservice::KindOrderDetail:
    case gqservice::KindDealDetail:
    case gqservice::KindPositionDetail:
    case gqservice::KindDealStatics:
    case gqservice::KindPositionStatics:
    case gqservice::KindRemarkDealStatics:
        if (const auto instrument = boost::dynamic_pointer_cast<gqservice::CInstrumentRecord>(record)) {
            market = instrument->market();
            code = instrument->stockCode();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The market, code and account fields of the kinds whose quantities may be
// digital coins.
struct STCoinFields {
    int iKind;
    int iMarket;
    int iCode;
    int iAccount;
};
// One row per kind: the loop in digicoinQuantityPrecision returns at the first row that matches,
// so a second row for the same kind would have no effect. The kinds are the same four that
// isDigicoinVolField knows.
const STCoinFields s_coinFields[] = {
    {gqservice::KindOrderDetail, 54202, 54206, 54201},
    {gqservice::KindDealDetail, 54402, 54406, 54401},
    {gqservice::KindDealStatics, 54602, 54604, 54601},
    {gqservice::KindPositionStatics, 54702, 54705, 54701},
};

// The quantity decimals of a digital-coin record; false when the record is
// not one.
bool digicoinQuantityPrecision(const boost::shared_ptr<gqservice::IData>& record, int kind, int& precision)
{
    for (const STCoinFields& fields : s_coinFields) {
        if (fields.iKind != kind)
            continue;
        const boost::shared_ptr<gqservice::IData> account = record->getIData(fields.iAccount);
        // The broker type sits in the nested account record. A record without an account reads as
        // -1 and leaves through the test below, with precision untouched.
        const int broker = account ? account->getInt(gqservice::CAccountInfo::FieldBrokerType) : -1;
        if (broker != gqservice::KvBrokerDigicoin)
            return false;
        precision = getDigicoinQuantityPrec(record->getString(fields.iMarket), record->getString(fields.iCode));
        return true;
    }
    return false;
}

// The open/close field of a kind whose cells align by side in the futures
// lines; 0 for none.
int openCloseField(int kind, int traderType)
{
    // These four kinds give their field whatever the trader type is; the kinds in the second
    // switch do so for KvTraderFuture alone.
    switch (kind) {
    case gqservice::KindPositionDetail:
        return 54509;
    case gqservice::KindPositionStatics:
        return 54707;
    case gqservice::KindPositionSumStatics:
        return 86711;
    case record_rules::KindFuturesDealSum:
        return 87607;
    default:
        break;
    }
    // For example, KindDealDetail gives 54412 under KvTraderFuture and 0 under KvTraderQuickTrade,
    // although alignFlag lets both types through.
    if (traderType != gqservice::KvTraderFuture)
        return 0;
    switch (kind) {
    case gqservice::KindDealDetail:
        return 54412;
    case gqservice::KindDealStatics:
        return 54607;
    case gqservice::KindStockDealStatics:
        return 1633606;
    default:
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// OriginData

CHpfData::OriginData::OriginData()
    : m_llValue(0)
    , m_eType(TypeLongLong)
{
}

// The setters store value and type as a pair, because the conversions below read the member that
// m_eType names. Changing one without the other would make them read the wrong member.
void CHpfData::OriginData::setDouble(double value)
{
    m_dValue = value;
    m_eType = TypeDouble;
}

void CHpfData::OriginData::setInt(int value)
{
    m_iValue = value;
    m_eType = TypeInt;
}

void CHpfData::OriginData::setLongLong(long long value)
{
    m_llValue = value;
    m_eType = TypeLongLong;
}

void CHpfData::OriginData::setBool(bool value)
{
    m_bValue = value;
    m_eType = TypeBool;
}

double CHpfData::OriginData::toDouble() const
{
    switch (m_eType) {
    case TypeDouble:
        return m_dValue;
    case TypeInt:
        // Each numeric type has its own marker for a missing value, so the marker is translated
        // and not cast. An int of INT_MAX becomes DBL_MAX; a plain cast would turn it into the
        // ordinary number 2147483647.
        return m_iValue == INT_MAX ? DBL_MAX : m_iValue;
    case TypeLongLong:
        return m_llValue == LLONG_MAX ? DBL_MAX : static_cast<double>(m_llValue);
    case TypeBool:
        return m_bValue ? 1 : 0;
    }
    return DBL_MAX;
}

int CHpfData::OriginData::toInt() const
{
    switch (m_eType) {
    case TypeDouble:
        return doubleToInt(m_dValue);
    case TypeInt:
        return m_iValue;
    case TypeLongLong:
        // LLONG_MAX needs no test of its own: it fails the range check like any number too large
        // for an int, such as 5000000000, and both give INT_MAX.
        return m_llValue >= INT_MIN && m_llValue <= INT_MAX ? static_cast<int>(m_llValue) : INT_MAX;
    case TypeBool:
        return m_bValue ? 1 : 0;
    }
    return INT_MAX;
}

long long CHpfData::OriginData::toLongLong() const
{
    switch (m_eType) {
    case TypeDouble:
        return doubleToLongLong(m_dValue);
    case TypeInt:
        // Widening needs the same translation: INT_MAX is a valid long long, so without it a
        // missing int would read as a real quantity.
        return m_iValue == INT_MAX ? LLONG_MAX : m_iValue;
    case TypeLongLong:
        return m_llValue;
    case TypeBool:
        return m_bValue ? 1 : 0;
    }
    return LLONG_MAX;
}

bool CHpfData::OriginData::toBool() const
{
    switch (m_eType) {
    case TypeDouble:
        // The markers are not zero, so they are excluded by name; otherwise a missing value would
        // read as true.
        return m_dValue != DBL_MAX && m_dValue != 0;
    case TypeInt:
        return m_iValue != INT_MAX && m_iValue != 0;
    case TypeLongLong:
        return m_llValue != LLONG_MAX && m_llValue != 0;
    case TypeBool:
        return m_bValue;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The row

CHpfData::CHpfData(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
                   boost::shared_ptr<CHpfDataModel> model)
    : m_pDefaultColor(colorOf(defaultColorKey()))
    , m_pModel(model)
{
    // Colours are reset before the record is formatted. The other way round, the reset would clear
    // the column colours that updateData has just stored.
    resetColorKey(fieldColumnMap);
    updateData(record, fieldColumnMap, false);
}

CHpfData::~CHpfData()
{
    Lock lock(m_mutex);
    m_mapColors.clear();
    m_mapOriginData.clear();
    m_mapUnits.clear();
}

boost::shared_ptr<CHpfDataModel> CHpfData::model() const
{
    return m_pModel.lock();
}

// Null covers both a missing model and a column without a descriptor, so callers need one test for
// the two cases.
gqservice::FieldDes* CHpfData::columnDescriptor(const boost::shared_ptr<CHpfDataModel>& model, int column) const
{
    gqservice::FieldDes* descriptor = nullptr;
    if (!model || !model->getFieldDesID(column, descriptor))
        return nullptr;
    return descriptor;
}

bool CHpfData::isExtraColumn(const boost::shared_ptr<CHpfDataModel>& model, int column) const
{
    return model && model->getExtraDataModel()->exist(column);
}

void CHpfData::resetColorKey(const QMap<int, int>&)
{
    // Looked up before the lock is taken, as in setAllColorKey, so the call into the resources
    // does not run under the row's mutex.
    const QColor* color = colorOf(defaultColorKey());
    Lock lock(m_mutex);
    m_pDefaultColor = color;
    m_mapColors.clear();
}

void CHpfData::updateData(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
                          bool bKeepColors)
{
    {
        Lock lock(m_mutex);
        m_pData = record;
        // Units are cleared here and not in updateDataImpl, which calls itself for nested records
        // and would wipe what its outer level had already stored.
        m_mapUnits.clear();
    }
    // Comes before the fields are walked, so that precFactor already answers for the new record
    // while its cells are formatted.
    updatePrecFactorAttibute(record);
    updateDataImpl(record, fieldColumnMap, bKeepColors);
}

void CHpfData::updatePrecFactorAttibute(const boost::shared_ptr<gqservice::IData>& record)
{
    if (!record)
        return;
    {
        Lock lock(m_mutex);
        // Reset first: a row that moves from a digital-coin record to another one must not keep
        // the old precision, and the block below sets the pair again just for digital coins.
        m_bPrecFactor = false;
        m_iPrecFactor = 0;
    }
    const boost::shared_ptr<CHpfDataModel> owner = model();
    int precision = 0;
    // The trader type is tested first, so the account and instrument fields are read for
    // KvTraderGlobal tables alone.
    if (owner && owner->tradeType() == gqservice::KvTraderGlobal
        && digicoinQuantityPrecision(record, record->getBaseId(), precision)) {
        Lock lock(m_mutex);
        m_bPrecFactor = true;
        m_iPrecFactor = precision;
    }
}

void CHpfData::updateDataImpl(const boost::shared_ptr<gqservice::IData>& record, const QMap<int, int>& fieldColumnMap,
                              bool bKeepColors)
{
    // Also ends the recursion where a nested field holds no record.
    if (!record)
        return;
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (!owner)
        return;
    // The kind of the record walked: a nested record formats its fields as
    // its own (a display text takes the row's kind, getIDataString).
    const int kind = record->getBaseId();
    for (const auto& entry : record->getFieldDes()) {
        const gqservice::FieldDes* descriptor = entry.second;
        if (!descriptor)
            continue;
        const int fieldId = entry.first;
        if (descriptor->dataType() == gqservice::KV_DATA_IDATA) {
            // Nested records are walked with the same column map, so their fields land in this
            // row's columns; a field whose iDataType is -1 is passed over. If one field id occurs
            // at two levels, the value walked last stays in the caches.
            if (descriptor->iDataType() != -1)
                updateDataImpl(record->getIData(fieldId), fieldColumnMap, bKeepColors);
            continue;
        }
        // Fields without a column are skipped before any formatting is done for them.
        const auto column = fieldColumnMap.constFind(fieldId);
        if (column == fieldColumnMap.cend())
            continue;
        // The text is needed here as an output of the formatter but is not cached. Raw value, unit
        // and colour are kept below; getIDataString builds the text again when a cell asks for it.
        QString text;
        QString colorKey = defaultColorKey();
        QString unit;
        OriginData raw;
        getDataFieldDisplayString(record, descriptor, fieldId, text, colorKey, unit, raw, kind, column.value());
        // Asked before the lock: the row never calls its model while it holds it.
        const bool bKeepRaw =
            descriptor->dataType() != gqservice::KV_DATA_STRING && owner->columnStatEnable(column.value());
        // A column the formatting leaves at the default colour shows the
        // row's colour, which setAllColorKey may have changed.
        const QColor* color = colorKey == defaultColorKey() ? nullptr : colorOf(colorKey);

        // The caches are keyed by short. Readers such as columnValue and getColor cast the same
        // way, so column ids have to fit into a short.
        const auto key = static_cast<short>(column.value());
        Lock lock(m_mutex);
        if (bKeepRaw)
            m_mapOriginData.insert(key, raw);
        // An empty unit is removed and not stored, because isStockUnitEmpty tests whether the
        // column has an entry, not what the entry holds.
        if (unit.isEmpty())
            m_mapUnits.remove(key);
        else
            m_mapUnits.insert(key, unit);
        // With bKeepColors the colours set through setColorKey survive the update; without it the
        // formatter's choice replaces them.
        if (!bKeepColors) {
            if (color)
                m_mapColors.insert(key, color);
            else
                m_mapColors.remove(key);
        }
    }
}

boost::shared_ptr<gqservice::IData> CHpfData::getIData() const
{
    // The shared pointer is copied under the lock. The caller's copy keeps the record alive even
    // if updateData puts another one in its place meanwhile.
    Lock lock(m_mutex);
    return m_pData;
}

boost::shared_ptr<gqservice::IData> CHpfData::getData()
{
    return getIData();
}

// Sets the colour of the whole row and drops the column colours, those from setColorKey included.
// To combine the two, call this one first and setColorKey after it.
void CHpfData::setAllColorKey(const QString& key)
{
    // No theme holds the empty key: asking for it only logs a warning.
    const QColor* color = colorOf(key.isEmpty() ? defaultColorKey() : key);
    Lock lock(m_mutex);
    m_pDefaultColor = color;
    m_mapColors.clear();
}

// The colour lasts until setAllColorKey or resetColorKey clears the map, or until updateData
// formats the column again without bKeepColors.
void CHpfData::setColorKey(int column, const QString& key)
{
    const QColor* color = colorOf(key);
    Lock lock(m_mutex);
    m_mapColors.insert(static_cast<short>(column), color);
}

// Finds the record that holds a field by a depth-first search: the record itself, then each nested
// record together with everything below it before the next one is tried. The first holder met
// wins. The result is null for a null record and for a field that none of them holds.
boost::shared_ptr<gqservice::IData> CHpfData::getFieldIDataPtr(const boost::shared_ptr<gqservice::IData>& record,
                                                               int fieldId)
{
    if (!record)
        return {};
    if (record->holdsField(fieldId))
        return record;
    for (const auto& entry : record->getFieldDes()) {
        if (!entry.second || entry.second->dataType() != gqservice::KV_DATA_IDATA)
            continue;
        const boost::shared_ptr<gqservice::IData> nested = record->getIData(entry.first);
        if (!nested)
            continue;
        if (nested->holdsField(fieldId))
            return nested;
        if (boost::shared_ptr<gqservice::IData> deeper = getFieldIDataPtr(nested, fieldId))
            return deeper;
    }
    return {};
}

// Reads the plain field value from whichever record holds it. When it returns false, value is left
// untouched, so an invalid QVariant passed in stays invalid; getQString then yields an empty text.
bool CHpfData::getData(const int&, QVariant& value, const boost::shared_ptr<gqservice::IData>& record,
                       gqservice::FieldDes* descriptor)
{
    if (!descriptor)
        return false;
    const int fieldId = descriptor->fieldId();
    const boost::shared_ptr<gqservice::IData> holder = getFieldIDataPtr(record, fieldId);
    if (!holder)
        return false;
    switch (descriptor->dataType()) {
    case gqservice::KV_DATA_BOOL:
        value = QVariant(holder->getBool(fieldId));
        return true;
    case gqservice::KV_DATA_INT:
    // Enums are read as plain ints, so number getters return the code and not its display name.
    case gqservice::KV_DATA_ENUM:
        value = QVariant(holder->getInt(fieldId));
        return true;
    case gqservice::KV_DATA_INT64:
        value = QVariant(static_cast<qlonglong>(holder->getLong(fieldId)));
        return true;
    case gqservice::KV_DATA_DOUBLE:
        value = QVariant(holder->getDouble(fieldId));
        return true;
    case gqservice::KV_DATA_STRING:
        value = QVariant(QY::sToQs(holder->getString(fieldId)));
        return true;
    default:
        return false;
    }
}

bool CHpfData::getData(const int& column, QVariant& value)
{
    gqservice::FieldDes* descriptor = columnDescriptor(model(), column);
    return descriptor && getData(column, value, getIData(), descriptor);
}

void CHpfData::getDataFieldDisplayString(const boost::shared_ptr<gqservice::IData>& record,
                                         const gqservice::FieldDes* descriptor, int fieldId, QString& text,
                                         QString& colorKey, QString& unit, OriginData& raw, int rowKind,
                                         int column) const
{
    // On an early return the outputs keep what the caller put into them, so colorKey has to be
    // preset; both callers start it at the default key.
    if (!descriptor || !record)
        return;
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (!owner)
        return;
    // The formatter lives for this one cell and writes through the references it is given, so its
    // results are in the caller's variables once run returns.
    CHpfDataFieldFormatter(*this, owner, record, *descriptor, fieldId, rowKind, column, {text, colorKey, unit, raw})
        .run();
}

QString CHpfData::getIDataString(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    const gqservice::FieldDes* descriptor = columnDescriptor(owner, column);
    if (!descriptor)
        return {};
    const boost::shared_ptr<gqservice::IData> record = getIData();
    const boost::shared_ptr<gqservice::IData> holder = getFieldIDataPtr(record, descriptor->fieldId());
    if (!holder)
        return {};
    QString text;
    QString colorKey = defaultColorKey();
    QString unit;
    OriginData raw;
    // A holder was found, so record cannot be null here. The holder supplies the field while the
    // kind comes from the row's own record; colour, unit and raw value are dropped.
    getDataFieldDisplayString(holder, descriptor, descriptor->fieldId(), text, colorKey, unit, raw,
                              record->getBaseId(), column);
    return text;
}

// ---------------------------------------------------------------------------
// Row interface

QString CHpfData::getDisplayQString(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return getEmptyValue(owner->getExtraDataModel()->getString(key(), column));
    return getEmptyValue(getIDataString(column));
}

// Gives the value as plain text straight from the record, without the precision, flags and units
// of the formatter that getDisplayQString goes through.
QString CHpfData::getQString(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return owner->getExtraDataModel()->getString(key(), column);
    QVariant value;
    getData(column, value);
    return value.toString();
}

// True means that data holds the number; false leaves the caller with value, which may be a string
// or invalid. A string field holding "12.5" returns false, for example, and getDouble then gets
// 12.5 from the QVariant's own conversion.
bool CHpfData::columnValue(int column, OriginData& data, QVariant& value)
{
    {
        Lock lock(m_mutex);
        auto it = m_mapOriginData.constFind(static_cast<short>(column));
        if (it != m_mapOriginData.cend()) {
            data = it.value();
            return true;
        }
    }
    // Runs after the inner block has released the lock, since getData asks the model for the
    // column's descriptor.
    getData(column, value);
    switch (static_cast<int>(value.type())) {
    case QVariant::Bool:
        data.setBool(value.toBool());
        return true;
    case QVariant::Int:
        data.setInt(value.toInt());
        return true;
    case QVariant::LongLong:
        data.setLongLong(value.toLongLong());
        return true;
    case QVariant::Double:
        data.setDouble(value.toDouble());
        return true;
    default:
        return false;
    }
}

int CHpfData::getInt(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return owner->getExtraDataModel()->getInt(key(), column);
    OriginData data;
    QVariant value;
    // An invalid QVariant converts to 0, so a column with neither a raw value nor a field reads as
    // 0 and not as INT_MAX. getDouble and getLongLong behave alike.
    return columnValue(column, data, value) ? data.toInt() : value.toInt();
}

double CHpfData::getDouble(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return owner->getExtraDataModel()->getDouble(key(), column);
    OriginData data;
    QVariant value;
    return columnValue(column, data, value) ? data.toDouble() : value.toDouble();
}

long long CHpfData::getLongLong(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return owner->getExtraDataModel()->getLonglong(key(), column);
    OriginData data;
    QVariant value;
    return columnValue(column, data, value) ? data.toLongLong() : value.toLongLong();
}

const QColor* CHpfData::getColor(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    if (isExtraColumn(owner, column))
        return owner->getExtraDataModel()->getColor(key(), column);
    const QColor* color = nullptr;
    {
        Lock lock(m_mutex);
        // The column's own colour comes first and the row's colour stands in for a column without
        // an entry; updateDataImpl leaves out entries for the default key for this reason.
        color = m_mapColors.value(static_cast<short>(column), m_pDefaultColor);
    }
    // Covers a cached pointer that is null, and asks the resources after the lock is released.
    return color ? color : colorOf(defaultColorKey());
}

// The extra data looks its cells up under this key; a row without a record has the empty one.
std::string CHpfData::key()
{
    const boost::shared_ptr<gqservice::IData> record = getIData();
    return record ? record->getKey() : std::string();
}

std::uint64_t CHpfData::hashKey()
{
    // The record's own hash of its key (kept with the key), the same number
    // as utils::hash of the key text without building the text.
    const boost::shared_ptr<gqservice::IData> record = getIData();
    return record ? record->getHashKey(0) : 0;
}

QString CHpfData::getDisplayUnit(int column)
{
    Lock lock(m_mutex);
    return m_mapUnits.value(static_cast<short>(column));
}

QY::CAlignFlags CHpfData::alignFlag(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    const boost::shared_ptr<gqservice::IData> record = getIData();
    if (!owner || !record)
        return QY::noAlign();
    const int t = owner->tradeType();
    // openCloseField answers for the position kinds under any trader type, so this test is what
    // keeps the tables of other types without alignment.
    if (t != gqservice::KvTraderFuture && t != gqservice::KvTraderFutureOption && t != gqservice::KvTraderQuickTrade
        && t != gqservice::KvTraderPortfolio)
        return QY::noAlign();
    const int field = openCloseField(record->getBaseId(), t);
    const gqservice::FieldDes* descriptor = columnDescriptor(owner, column);
    // Of the row's cells, just the one showing the open/close field is aligned.
    if (field == 0 || !descriptor || descriptor->fieldId() != field)
        return QY::noAlign();
    const boost::shared_ptr<gqservice::IData> holder = getFieldIDataPtr(record, field);
    // KvEntrustBuy goes to the left. Any other value goes to the right, and so does a field that
    // no record holds.
    const bool bOpen = holder && holder->getInt(field) == gqservice::KvEntrustBuy;
    return (bOpen ? QY::AlignLeft : QY::AlignRight) | QY::AlignVCenter;
}

bool CHpfData::isIgnoreSummary()
{
    if (!getConfig()->isVeskClient())
        return false;
    const boost::shared_ptr<gqservice::IData> record = getIData();
    if (!record)
        return false;
    // Orders and deals are recognised by the operation type of their order, summaries by their
    // stock code. Other kinds stay in the statistics.
    switch (record->getBaseId()) {
    case gqservice::KindOrderDetail:
    case gqservice::KindDealDetail:
        if (const auto trade = boost::dynamic_pointer_cast<gqservice::CTradeRecord>(record)) {
            const boost::shared_ptr<gqservice::COrderInfo> info = trade->orderInfo();
            // Without order information the type is -1, which matches neither transfer, so the row
            // is counted.
            const int op = info ? info->operationType() : -1;
            return op == OpTransferIn || op == OpTransferOut;
        }
        return false;
    case gqservice::KindOrderSummary:
        if (const auto summary = boost::dynamic_pointer_cast<gqservice::COrderSummary>(record))
            return summary->stockCode() == "TRANSFER";
        return false;
    default:
        return false;
    }
}

// Hands out flag and factor under one lock, so that the two belong to the same record.
bool CHpfData::precFactor(int& factor) const
{
    Lock lock(m_mutex);
    factor = m_iPrecFactor;
    return m_bPrecFactor;
}

bool CHpfData::isPrecFactorAtttibute()
{
    int factor = 0;
    return precFactor(factor);
}

int CHpfData::getPrecFactor()
{
    int factor = 0;
    precFactor(factor);
    return factor;
}

// Judges by record kind and field id alone. Whether this record really is a digital coin is what
// isPrecFactorAtttibute tells, so a caller needs both answers.
bool CHpfData::isPrecFactorColumn(int column)
{
    const boost::shared_ptr<CHpfDataModel> owner = model();
    const boost::shared_ptr<gqservice::IData> record = getIData();
    if (!owner || !record || isExtraColumn(owner, column))
        return false;
    const gqservice::FieldDes* descriptor = columnDescriptor(owner, column);
    return descriptor && isDigicoinVolField(descriptor->fieldId(), record->getBaseId());
}

// ---------------------------------------------------------------------------
// Units and lots

QString CHpfData::entrustColorKey(int direction)
{
    switch (direction) {
    case gqservice::KvEntrustBuy:
        return QStringLiteral("clr_global_rise");
    case gqservice::KvEntrustSell:
        return QStringLiteral("clr_global_fall");
    default:
        return defaultColorKey();
    }
}

// Decides which instruments have their volume counted in lots; getVolumeUnit returns 1 for the
// others.
bool CHpfData::showUnit(const std::string& market, const std::string& code)
{
    return isStockA(market, code) || isStockB(market, code) || isShanghaiStockIPO(market, code)
           || isNew3BoardMarket(market) || isHGTMarket(market) || isSGTMarket(market);
}

// Gives the number by which a quantity is divided to show it in lots, where 1 leaves it as it is.
// With a trade unit of 100, a quantity of 2500 becomes 25.
int CHpfData::getVolumeUnit() const
{
    const boost::shared_ptr<gqservice::IData> record = getIData();
    std::string market;
    std::string code;
    if (!record || !instrumentOf(record, market, code))
        return 1;
    const int kind = record->getBaseId();
    // Shares are kept when the instrument has no lots or the user has chosen shares. Government
    // loan repurchases keep them in the two position kinds, while their orders and deals go on to
    // the trade unit.
    if (!showUnit(market, code) || getUserConfig()->m_bVolumeInShares.load()
        || ((kind == gqservice::KindPositionDetail || kind == gqservice::KindPositionStatics)
            && isGovernmentLoanRepurchase(market, code)))
        return 1;
    // A lot that is not known (0) would divide by zero.
    const int unit = gqservice::getStockTradeUnit(market, code, 0);
    return unit > 0 ? unit : 1;
}

QString CHpfData::getStockUnit() const
{
    const boost::shared_ptr<gqservice::IData> record = getIData();
    std::string market;
    std::string code;
    if (!record || !instrumentOf(record, market, code))
        return {};
    // Orders alone carry an operation type that can affect the unit; for the other kinds -1 is
    // passed on.
    int operation = -1;
    boost::shared_ptr<gqservice::CAccountInfo> account;
    switch (record->getBaseId()) {
    case gqservice::KindOrderInfo:
        if (const auto info = boost::dynamic_pointer_cast<gqservice::COrderInfo>(record))
            operation = info->operationType();
        break;
    case gqservice::KindOrderDetail:
        if (const auto order = boost::dynamic_pointer_cast<gqservice::COrderDetail>(record)) {
            const boost::shared_ptr<gqservice::COrderInfo> info = order->orderInfo();
            operation = info ? info->operationType() : -1;
        }
        break;
    default:
        break;
    }
    // A record of another class leaves the account null, and the overload below then goes straight
    // to the lookup by market and code.
    if (const auto instrument = boost::dynamic_pointer_cast<gqservice::CInstrumentRecord>(record))
        account = instrument->account();
    return getStockUnit(market, code, account, operation);
}

QString CHpfData::getStockUnit(const std::string& market, const std::string& code,
                               const boost::shared_ptr<gqservice::CAccountInfo>& account, int operation)
{
    if (account) {
        const int broker = account->brokerType();
        // For these two broker types the unit depends on the instrument itself, so it is fetched
        // first. If it is not found, or is neither a digital coin nor one of the two stock types,
        // control falls through to the general lookup.
        if (broker == gqservice::KvBrokerGlobal || broker == gqservice::KvBrokerDigicoin) {
            const CExchangeClient::InstrumentPtr instrument =
                utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(market, code);
            if (instrument) {
                // Tested before the stock types, so a digital-coin account gets the instrument's
                // quote unit whatever its code looks like.
                if (isDigicoinAcc(account))
                    return QY::sToQs(instrument->coinQuoteUnit);
                if (isOuterUSStock(instrument, code) || isOutterHkStock(instrument, code))
                    return QStringLiteral("股");
            }
        }
    }
    return QY::sToQs(gqservice::getStockUnit(market, code, CExchangeClient::InstrumentPtr(), operation));
}

// Relies on updateDataImpl storing non-empty units alone, so a missing entry means that the column
// has no unit.
bool CHpfData::isStockUnitEmpty(int column) const
{
    Lock lock(m_mutex);
    return !m_mapUnits.contains(static_cast<short>(column));
}

// Lists the quantity fields for the kinds in s_coinFields. The two have to agree: the table
// decides whether a record gets a precision, and this list decides which of its columns count as
// quantities.
bool CHpfData::isDigicoinVolField(int fieldId, int kind)
{
    switch (kind) {
    case gqservice::KindOrderDetail:
        return fieldId == 54216 || fieldId == 54220 || fieldId == 54221;
    case gqservice::KindDealDetail:
        return fieldId == 54415;
    case gqservice::KindDealStatics:
        return fieldId == 54610;
    case gqservice::KindPositionStatics:
        return fieldId == 54710;
    default:
        return false;
    }
}

} // namespace WN
