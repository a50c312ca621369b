/*
 * Serves a table of records: turns the fields registered for a record kind into columns, orders
 * the rows and formats the column totals. initColumns filters and names the fields through
 * STRuleContext, then swaps the finished maps in under the column lock, which the readers take
 * shared. Sorting has two forms that must agree: compare() judges a pair of rows, while sortKey()
 * writes one key per row. Columns that m_pExtraDataModel knows hold no record field; their cells,
 * order and totals come from there, looked up by a row's hash key. setMetaID and setTradeType
 * store the new value, clear the model and build the columns again.
 */
#include "recordtables/HpfDataModel.h"

#include "recordtables/HpfData.h"

#include "RecordCompare.h"
#include "RecordRules.h"

#include "foundation/SharedHelpers.h"

#include "basewidget/HpfSortKey.h"
#include "basewidget/HpfTableData.h"
#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/TypeManager.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserManager.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"
#include "utils/TextCase.h"

#include <boost/make_shared.hpp>
#include <boost/thread/locks.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <typeinfo>
#include <utility>

namespace WN {

namespace {

using ReadLock = boost::shared_lock<boost::shared_mutex>;
using WriteLock = boost::unique_lock<boost::shared_mutex>;

using namespace record_rules;

// The model whose sort reads its keys on this thread with an extra column's
// cells taken (readingSortKeys).
thread_local const CHpfDataModel* t_pKeysOf = nullptr;

// The kind whose fields a credit asset table shows after the asset fields.
constexpr int kAssetMetaId = 543;
constexpr int kCreditAssetMetaId = 13903;
constexpr int kOrderMetaId = 542;

// Money fields of the Hong Kong connect tables, whose headers carry the
// display currency.
bool isHkMoneyField(int f)
{
    // Each isValueIn call ends its list with kEnd, so a new id goes in before it.
    return isValueIn(f, 54225, 54226, 54230, 54418, 54611, 54612, 54712, 54713, 54714, 54722, 54734, 86508, 86509,
                     86511, 86513, 86705, 86707, 86708, 86709, 87411, 1633610, 1633611, kEnd);
}

bool isHkTraderType(int t)
{
    return t == TtSgt || t == TtHgt;
}

int userRole()
{
    return utils::CSingletonT<CUserManager>::instance()->getUserConfig()->getRole();
}

// Picks which half of a two-part header columnHeader shows, and whether columnType reports a
// volume column as Double.
bool volumeInShares()
{
    return getUserConfig()->m_bVolumeInShares.load();
}

// Everything the column rules ask of the switches and the user library,
// asked once per build and outside the column lock.
struct STRuleContext {
    int iMetaId = -1;
    int iTradeType = 0;
    int iRole = 0;
    bool bNoCommission = false;
    bool bFixedIncome = false;
    bool bBondValuation = false;
    // When false, fields 53827 to 53830 still become columns but are built invisible, unlike the
    // fields skips() drops.
    bool bBasketInfo = true;
    bool bPbDisplay = false;
    bool bShowFiccList = false;
    bool bHkPlatform = false;
    // Replaces the header of field 53828 unless it is empty.
    QString strTraderRoleName;

    STRuleContext(int metaId, int tradeType)
        : iMetaId(metaId)
        , iTradeType(tradeType)
        , iRole(userRole())
    {
        luawrapper::LuaModuleCtrl* ctrl = switches();
        bNoCommission = ctrl->checkModule(luawrapper::LuaModuleAuthCatalogOrder, "mdl_order_deal_no_comssion");
        bFixedIncome =
            ctrl->checkModule(luawrapper::LuaModuleAuthCatalogTradeType, "mdl_tradetype_fixed_income_business");
        bBondValuation = ctrl->checkModule(luawrapper::LuaModuleAuthCatalogAuth, "mdl_auth_ficc_bond_pos_valuation");
        bBasketInfo = ctrl->checkModule({"mdl_order", "mdl_order_basketinfo_for_deal"});
        bPbDisplay = ctrl->checkModule({"mdl_order", "mdl_order_pb_display"});
        bShowFiccList = hasShowFiccTradeTypeList();
        bHkPlatform = getUserConfig()->hasHKTradePlatform();
        strTraderRoleName = getRoleNameById(200);
    }

    // Fixed-income columns stay hidden from a user who neither sees the
    // fixed-income trade types nor may work with them.
    bool hidesFixedIncome() const
    {
        // Only TtBasket and TtLine10000 can hide these columns, and only while bShowFiccList is
        // off. Then role 300 with bFixedIncome on still sees them, whereas role 100 does not,
        // whatever bFixedIncome says.
        const int t = iTradeType;
        return (t == TtBasket || t == TtLine10000) && !bShowFiccList
               && (!isValueIn(iRole, 500, 300, kEnd) || !bFixedIncome);
    }

    // A field skipped here gets no column at all and uses up no column id, so the accepted fields
    // after it move down by one.
    bool skips(int f) const
    {
        const int t = iTradeType;
        if ((t == TtStock || t == TtCredit) && (f == 54319 || f == 1684208))
            return true;
        if ((f == 54330 || f == 1684227)
            && isValueIn(t, TtStock, TtBasket, TtCredit, TtLine10000, TtPortfolio, TtQuickTrade, kEnd))
            return true;
        if (bNoCommission
            && isValueIn(f, 54311, 54305, 54611, 54719, 54721, 54418, 54226, 1633610, 87619, 87621, kEnd))
            return true;
        if (f >= 80600 && f <= 80699 && hidesFixedIncome())
            return true;
        // The bond valuation range has two conditions: its own module must be on, and the
        // fixed-income rule must not hide it. Either one failing drops the field.
        if (f >= 1643100 && f <= 1643199 && (!bBondValuation || hidesFixedIncome()))
            return true;
        return false;
    }

    // The header of a field, starting from its registry name; a later rule
    // wins over an earlier one.
    QString header(int f, QString text) const
    {
        // The rules run top to bottom on one text, and a field that no rule matches keeps its
        // registry name.
        const int t = iTradeType;
        // Roles other than the four tested here keep the registry name of field 53805, as does
        // each role when bPbDisplay is off or the table is not the order table.
        if (iMetaId == kOrderMetaId && bPbDisplay && f == 53805) {
            if (iRole == 100)
                text = QStringLiteral("建议编号");
            else if (isValueIn(iRole, 101, 200, 102, kEnd))
                text = QStringLiteral("决策编号");
        }
        if ((t == TtStock || t == TtBasket) && bHkPlatform) {
            if (f == 54741)
                text = QStringLiteral("北向拥股");
            else if (f == 54742)
                text = QStringLiteral("北向可用");
        }
        if (f == 53828 && !strTraderRoleName.isEmpty())
            text = strTraderRoleName;
        // Field 54722 is in the money list but is kept from the currency change: for TtHgt the
        // chain below gives it a fixed text, and for TtSgt it keeps its registry name.
        if (isHkTraderType(t) && isHkMoneyField(f) && f != 54722)
            text = changeMoneyTypeString(text, static_cast<gqservice::EKvTraderType>(t));
        else if (t == TtStockOption && (f == 54353 || f == 54749))
            text = QStringLiteral("实时保证金");
        else if (t == TtLine10000 && (f == 86707 || f == 54722))
            text = QStringLiteral("市值[人民币]");
        // This second chain is tested whatever the first one did, so a match here replaces the
        // text chosen above.
        const bool bStockLike = t == TtStock || t == TtCredit;
        if ((f == 54310 || f == 1684210) && bStockLike)
            text = QStringLiteral("证券可用资金");
        else if ((f == 54328 || f == 1684231) && bStockLike)
            text = QStringLiteral("证券可取资金");
        else if (f == 54340)
            text = QStringLiteral("港股市值[港币]");
        else if (f == 54319 && isHkTraderType(t))
            text = QStringLiteral("港股市值[人民币]");
        else if (f == 54722 && t == TtHgt)
            text = QStringLiteral("港股市值[人民币]");
        else if (f == 1634718)
            text = QStringLiteral("沪市A股市值");
        else if (f == 1634719)
            text = QStringLiteral("深市A股市值");
        return text;
    }
};

int alignOf(const gqservice::FieldDes& des, QVariant::Type type)
{
    // The properties are tested in a fixed order, so left beats centre and centre beats right when
    // several are set. With none set, text goes left (129) and everything else, QVariant::Invalid
    // included, goes right (130).
    if (des.getProperty(PropAlignLeft))
        return 129;
    if (des.getProperty(PropAlignCenter))
        return 132;
    if (des.getProperty(PropAlignRight))
        return 130;
    return type == QVariant::String ? 129 : 130;
}

using record_compare::compareNullRowsFirst;
using record_compare::signOf;

// Code fields whose texts order whatever their case.
bool isCaseBlindField(int f)
{
    // compareField and fieldSortKey both ask this before they look at the data type, so an id
    // added here changes both sort forms together.
    return isValueIn(f, 54506, 54705, 59805, 86702, 87605, 87805, kEnd);
}

// The account field breaks no ties.
constexpr int kNoTieBreakField = 50407;
// Custom sort keys from here on are field ids; below, the model's own.
constexpr int kFirstFieldSortKey = 1001;

// The record class that holds a trade-time field; null for other fields.
const gqservice::CTradeRecord* tradeTimeRecord(const gqservice::IData& record, int f)
{
    // The result is also null when the record is not of the class that holds the field.
    // compareField then calls the pair equal, and fieldSortKey gives no key.
    if (f == gqservice::COrderDetail::FieldOrderTime)
        return dynamic_cast<const gqservice::COrderDetail*>(&record);
    if (f == gqservice::CDealDetail::FieldDealTime)
        return dynamic_cast<const gqservice::CDealDetail*>(&record);
    return nullptr;
}

bool isTradeTimeField(int f)
{
    return f == gqservice::COrderDetail::FieldOrderTime || f == gqservice::CDealDetail::FieldDealTime;
}

CHpfData* recordRow(const QY::HpfRowPtr& row)
{
    // The result is borrowed from the row and lives no longer than it. A null row gives null, and
    // so does a row of another kind; a class derived from CHpfData misses the type check and is
    // found by the cast below.
    QY::IBaseHpfTableData* pRow = row.get();
    // Nearly every row is a plain record row: a type check spares the
    // cast's walk, which a sort pays per row.
    if (pRow && typeid(*pRow) == typeid(CHpfData))
        return static_cast<CHpfData*>(pRow);
    return dynamic_cast<CHpfData*>(pRow);
}

// The key's answer to compareNullRowsFirst: absent before present.
template <class P>
bool addPresence(const P& p, QY::CHpfSortKey& key)
{
    // 0 sorts before 1, so a row lacking the part comes first. The result tells the caller whether
    // there is a value to add after the mark.
    key.addWhole(p ? 1 : 0);
    return static_cast<bool>(p);
}

// What a row without a value to compare has instead, in compare()'s order:
// rows that are not record rows, then rows without a record, then records
// without the field (or a column without a field).
enum EKeyRank { RankNotRecordRow, RankNoRecord, RankNoField };

// The session rank above the time, which a 32-bit int cannot reach.
constexpr long long kTradeTimeRankStep = 1LL << 33;

} // namespace

// Ties between rows of equal sort values go to the records' own key order.
class CIDataCompareTraits : public QY::CHpfTableModelCompareTraits
{
public:
    explicit CIDataCompareTraits(CHpfDataModel* pModel)
        : QY::CHpfTableModelCompareTraits(pModel)
    {
    }

    virtual int compareKey(const QY::HpfRowPtr& left, std::string& leftKey, const QY::HpfRowPtr& right,
                           std::string& rightKey) const override
    {
        // The records' own order applies only when both rows hold a record; if either lacks one,
        // the pair is ordered by the key texts in the base class.
        CHpfData* pLeft = recordRow(left);
        CHpfData* pRight = recordRow(right);
        if (pLeft && pRight) {
            const boost::shared_ptr<gqservice::IData> a = pLeft->getIData();
            const boost::shared_ptr<gqservice::IData> b = pRight->getIData();
            if (a && b)
                return a->compareKey(b);
        }
        return QY::CHpfTableModelCompareTraits::compareKey(left, leftKey, right, rightKey);
    }

    // A record's key-order bytes; a row compareKey takes by its key text
    // (no record) keeps to compareKey, as its pairs with records do.
    virtual bool tieKey(const QY::HpfRowPtr& row, QY::CHpfSortKey& key) const override
    {
        CHpfData* pRow = recordRow(row);
        const boost::shared_ptr<gqservice::IData> record = pRow ? pRow->getIData() : nullptr;
        // Kept from row to row (a sort reads one per tied row); one per
        // thread, as sorts may run on several.
        thread_local std::string t_bytes;
        // The buffer still holds the previous row's bytes, and they would run into this row's key
        // if they were not dropped first.
        t_bytes.clear();
        if (!record || !record->keyOrderBytes(t_bytes))
            return false;
        key.addBytes(t_bytes);
        return true;
    }
};

CHpfDataModel::CHpfDataModel(int metaId, gqservice::EKvTraderType traderType)
    : QY::IBaseHpfTableModel(true)
    , m_pExtraDataModel(boost::make_shared<CHpfExtraDataModel>())
    , m_iMetaId(metaId)
    , m_iTradeType(traderType)
{
    setCompareTraits(0, new CIDataCompareTraits(this));
    setCompareTraits(1, new CIDataCompareTraits(this));
    m_pExtraDataModel->setStatModel(getStatModel());
    // With -1 no columns are built here; the model has none until setMetaID, setTradeType or
    // addColumn makes some.
    if (metaId != -1)
        initColumns(getMetaIDs(metaId, traderType));
}

CHpfDataModel::~CHpfDataModel() = default;

void CHpfDataModel::setMetaID(int metaId)
{
    if (metaId == m_iMetaId.load())
        return;
    // Stored before the rebuild because initColumns reads the id back from the member for its
    // rules. Setting the id already in use returns above and leaves rows and columns alone.
    m_iMetaId.store(metaId);
    clear();
    initColumns(getMetaIDs(metaId, tradeType()));
}

int CHpfDataModel::getMetaID() const
{
    return m_iMetaId.load();
}

void CHpfDataModel::setTradeType(gqservice::EKvTraderType traderType)
{
    if (traderType == m_iTradeType.load())
        return;
    // As in setMetaID, the store has to come first: initColumns takes the trade type from the
    // member, not from an argument. The extra columns go too, since the rebuild replaces the whole
    // property map and numbers columns from 0 again.
    m_iTradeType.store(traderType);
    clear();
    m_pExtraDataModel->clearColumn();
    initColumns(getMetaIDs(getMetaID(), traderType));
}

gqservice::EKvTraderType CHpfDataModel::tradeType() const
{
    return static_cast<gqservice::EKvTraderType>(m_iTradeType.load());
}

std::vector<int> CHpfDataModel::getMetaIDs(int metaId, gqservice::EKvTraderType traderType) const
{
    // An asset table for TtCredit yields {543, 13903}, so initColumns asks the registry for both
    // kinds at once; for TtStock it yields {543} alone.
    std::vector<int> ids{metaId};
    const int t = traderType;
    if (metaId == kAssetMetaId && (t == TtCredit || t == TtCreditSet))
        ids.push_back(kCreditAssetMetaId);
    return ids;
}

// Enums count as text here, which governs alignment and leaves them without a total, although
// compareField and fieldSortKey order them by their integer value. A type not listed becomes
// Invalid.
QVariant::Type CHpfDataModel::dataTypeToQtType(gqservice::EKV_DATA_TYPE type)
{
    switch (type) {
    case gqservice::KV_DATA_BOOL:
        return QVariant::Bool;
    case gqservice::KV_DATA_INT:
        return QVariant::Int;
    case gqservice::KV_DATA_INT64:
        return QVariant::LongLong;
    case gqservice::KV_DATA_DOUBLE:
        return QVariant::Double;
    case gqservice::KV_DATA_STRING:
    case gqservice::KV_DATA_ENUM:
        return QVariant::String;
    default:
        return QVariant::Invalid;
    }
}

// Uses the stored meta id and trade type for the rules but metaIds for the field set, so the
// members must be set before the call. The registry and user library are asked before the write
// lock is taken.
void CHpfDataModel::initColumns(const std::vector<int>& metaIds)
{
    const int t = m_iTradeType.load();
    const STRuleContext rules(m_iMetaId.load(), t);
    const gqservice::TypeManager* registry = gqservice::TypeManager::instance();
    const gqservice::TypeManager::FieldSet fields =
        registry->getAllFields(metaIds, static_cast<gqservice::EKvTraderType>(t));

    // The new columns are made aside and put in place at once, so that a
    // reader on another thread never meets a half-built set.
    QMap<int, int> fieldColumns;
    QMap<int, CHpfDataColumnProperty> properties;
    QMap<int, gqservice::FieldDes*> descriptors;
    // Cleared ahead of the loop, as each accepted field sets up its total again through
    // setColumnStatEnable; clearing later would discard those settings.
    _clearStatMap();

    int counter = -1;
    for (gqservice::FieldDes* des : fields) {
        if (!des)
            continue;
        const int f = des->fieldId();
        if (rules.skips(f))
            continue;

        CHpfDataColumnProperty property;
        property.m_iFieldId = f;
        // The column is kept and numbered, only not visible, so the ids of the columns after it do
        // not depend on this switch.
        if (!rules.bBasketInfo && f >= 53827 && f <= 53830)
            property.m_bVisible = false;
        property.m_qsHeader =
            rules.header(f, QY::sToQs(registry->getFieldChsNameByType(des, static_cast<gqservice::EKvTraderType>(t))));
        const QVariant::Type type = dataTypeToQtType(des->dataType());
        property.m_iType = type;
        property.m_iAlign = alignOf(*des, type);
        property.m_bStat = des->getProperty(PropStatistic);
        property.m_bBold = des->getProperty(PropBold);
        property.m_bVolume = des->getProperty(PropVolume);

        // Ids run 0 to n-1 over the accepted fields.
        const int column = ++counter;
        // Called for each column, also with bStat false, so that a column without a total is
        // stated as such and not left out.
        setColumnStatEnable(column, property.m_bStat, QY::HpfStatSum, -1, QY::HpfStatPredicate());

        fieldColumns.insert(f, column);
        descriptors.insert(column, des);
        properties.insert(column, std::move(property));
    }

    // Held just for the swaps and the vector. The lock is declared after the local maps and so is
    // released before them, which means the old contents they now hold are freed without keeping
    // readers waiting.
    WriteLock lock(m_mutexColumns);
    m_mapFieldColumn.swap(fieldColumns);
    m_mapColumnProperty.swap(properties);
    m_mapFieldDes.swap(descriptors);
    // The vector mirrors m_mapFieldDes, so it is rebuilt under the same lock; otherwise a reader
    // could pair new properties with old descriptors.
    columnMapToVectorLocked();
    markColumnsChanged();
}

// Takes the write lock itself. Code that already holds m_mutexColumns must call the Locked form,
// as the mutex is not recursive and a second lock on the same thread would never be granted.
void CHpfDataModel::columnMapToVector()
{
    WriteLock lock(m_mutexColumns);
    columnMapToVectorLocked();
}

// The caller holds the write lock. The result is indexed by column id: descriptors at 0, 1 and 3
// give four slots with a null at 2.
void CHpfDataModel::columnMapToVectorLocked()
{
    m_vecFieldDes.resize(0);
    if (m_mapFieldDes.isEmpty())
        return;
    const int last = m_mapFieldDes.lastKey();
    if (last < 0)
        return;
    m_vecFieldDes.fill(nullptr, last + 1);
    for (auto it = m_mapFieldDes.cbegin(); it != m_mapFieldDes.cend(); ++it) {
        // A negative key has no slot here; readColumn still finds it through its map lookup.
        if (it.key() >= 0)
            m_vecFieldDes[it.key()] = it.value();
    }
}

// Either pointer may be null to say that part is not wanted. The result is true if at least one
// wanted part was found, and a part not found leaves the caller's variable untouched, so callers
// set it to a default beforehand.
bool CHpfDataModel::readColumn(int column, CHpfDataColumnProperty* pProperty, gqservice::FieldDes** ppDes) const
{
    ReadLock lock(m_mutexColumns);
    bool bFound = false;
    if (pProperty) {
        auto it = m_mapColumnProperty.constFind(column);
        if (it != m_mapColumnProperty.cend()) {
            // Copy-constructed, then moved: Qt's out-of-line assignment would
            // hide the texts' reference counts from the thread checker.
            *pProperty = CHpfDataColumnProperty(it.value());
            bFound = true;
        }
    }
    if (ppDes) {
        gqservice::FieldDes* des = nullptr;
        // The vector is the quick way for ids from 0 up; the map is asked when the id lies outside
        // it or its slot is null. A column made by addColumn has no descriptor in either.
        if (column >= 0 && column < m_vecFieldDes.size())
            des = m_vecFieldDes.at(column);
        if (!des)
            des = m_mapFieldDes.value(column, nullptr);
        if (des) {
            *ppDes = des;
            bFound = true;
        }
    }
    return bFound;
}

// Counts invisible columns and those from addColumn as well as the ones built from fields.
int CHpfDataModel::columnCount()
{
    ReadLock lock(m_mutexColumns);
    return m_mapColumnProperty.size();
}

QString CHpfDataModel::columnHeader(int column)
{
    CHpfDataColumnProperty property;
    readColumn(column, &property, nullptr);
    // A header of the form "X-Y" carries two readings: X while volumes are in shares, Y otherwise.
    // With no dash the text is used as it is, with two or more dashes the full header is shown,
    // and an unknown column gives an empty text.
    const QStringList parts = property.m_qsHeader.split(QLatin1Char('-'));
    if (parts.size() == 1)
        return parts.front();
    if (parts.size() == 2)
        return volumeInShares() ? parts.at(0) : parts.at(1);
    return property.m_qsHeader;
}

// The lock covers only the copying of the two values, so the user settings are asked without it.
QVariant::Type CHpfDataModel::columnType(int column)
{
    int type = QVariant::Invalid;
    bool bVolume = false;
    {
        ReadLock lock(m_mutexColumns);
        auto it = m_mapColumnProperty.constFind(column);
        if (it != m_mapColumnProperty.cend()) {
            type = it->m_iType;
            bVolume = it->m_bVolume;
        }
    }
    // Volumes not counted in shares can have a fraction, so the column reports Double even when
    // its field is a whole number. getStatDispalyQString deals with that mismatch.
    if (bVolume && !volumeInShares())
        return QVariant::Double;
    // Asked once per process: the framework asks for types all the time.
    static const bool s_bAllDouble = switches()->checkModule({"mdl_order", "mdl_order_otc_fund_trading"});
    // When on, this overrides the stored type of each column, text included. The answer is kept
    // until the process ends, so changing the switch later has no effect on it.
    if (s_bAllDouble)
        return QVariant::Double;
    return static_cast<QVariant::Type>(type);
}

bool CHpfDataModel::columnFlashChange(int column)
{
    gqservice::FieldDes* des = nullptr;
    // The lookup must stay on the left: des is still null when the column has no descriptor.
    return getFieldDesID(column, des) && des->getProperty(PropFlash);
}

const QColor* CHpfDataModel::getBackgroundColor(int row)
{
    return QY::CUiResource::instance()->getColor(row % 2 != 0 ? QStringLiteral("clr_table_background2")
                                                              : QStringLiteral("clr_table_background"));
}

CFlags<utils::EFormatNumberFlag> CHpfDataModel::columnFlag(int column)
{
    gqservice::FieldDes* des = nullptr;
    return getFieldDesID(column, des) ? CFlag(des->formatFlag()) : CFlags<utils::EFormatNumberFlag>();
}

int CHpfDataModel::compare(const QY::HpfRowPtr& left, const QY::HpfRowPtr& right, int column, int order) const
{
    int r = 0;
    // Extra columns have no field descriptor, so they are handled before any record is looked at;
    // a row is matched to its cell by hash key.
    if (m_pExtraDataModel->exist(column)) {
        // A true result means at least one side is absent and r holds the answer. Past this check
        // both rows may be dereferenced, and the checks further down work the same way.
        if (compareNullRowsFirst(left, right, r))
            return r;
        r = m_pExtraDataModel->compare(left->hashKey(), right->hashKey(), column);
        if (r != 0)
            return r;
        // getDefaultSortFieldID gives -1 in this class, which turns tie-breaking off here and in
        // the field branch below.
        const int tieField = getDefaultSortFieldID();
        const int tieColumn = tieField >= 0 ? getColumnIdByFileId(tieField) : -1;
        // A tie column that is itself extra would come back here for ever.
        if (tieColumn >= 0 && tieColumn != column && !m_pExtraDataModel->exist(tieColumn))
            return compare(left, right, tieColumn, order);
        return r;
    }
    CHpfData* pLeft = recordRow(left);
    CHpfData* pRight = recordRow(right);
    if (compareNullRowsFirst(pLeft, pRight, r))
        return r;
    const boost::shared_ptr<gqservice::IData> a = pLeft->getIData();
    const boost::shared_ptr<gqservice::IData> b = pRight->getIData();
    if (compareNullRowsFirst(a, b, r))
        return r;
    gqservice::FieldDes* des = nullptr;
    if (!getFieldDesID(column, des))
        return 0;
    const int f = des->fieldId();
    // Values are read from the record that getFieldIDataPtr returns for the field, which may be
    // null even though the row has a record. That is the last level of absence before real values
    // are compared.
    const boost::shared_ptr<gqservice::IData> subA = CHpfData::getFieldIDataPtr(a, f);
    const boost::shared_ptr<gqservice::IData> subB = CHpfData::getFieldIDataPtr(b, f);
    if (compareNullRowsFirst(subA, subB, r))
        return r;
    r = compareField(*subA, *subB, *des, column, order);
    const int g = getDefaultSortFieldID();
    if (r != 0 || f == kNoTieBreakField || g < 0 || g == f)
        return r;
    const boost::shared_ptr<gqservice::IData> tieA = CHpfData::getFieldIDataPtr(a, g);
    const boost::shared_ptr<gqservice::IData> tieB = CHpfData::getFieldIDataPtr(b, g);
    if (compareNullRowsFirst(tieA, tieB, r))
        return r;
    // Ties are settled by text whatever the field's type, so "10" comes before "9". sortKeyOf adds
    // the same text to its key.
    return signOf(tieA->getString(g).compare(tieB->getString(g)));
}

// Each branch has a counterpart in fieldSortKey, and the two must change together or the order
// would depend on which form a sort uses. The order argument goes to the helpers that deal with
// invalid markers.
int CHpfDataModel::compareField(const gqservice::IData& left, const gqservice::IData& right,
                                const gqservice::FieldDes& des, int column, int order) const
{
    using namespace record_compare;
    const int f = des.fieldId();
    // Tested before the data type because a trade time also needs the record's market: futures are
    // told apart from other markets when the times are compared.
    if (isTradeTimeField(f)) {
        const gqservice::CTradeRecord* a = tradeTimeRecord(left, f);
        const gqservice::CTradeRecord* b = tradeTimeRecord(right, f);
        if (!a || !b)
            return 0;
        return compareTradeTime(isFutureMarket(a->market()), a->time(), isFutureMarket(b->market()), b->time());
    }
    if (isCaseBlindField(f))
        return signOf(utils::toUpper(left.getString(f)).compare(utils::toUpper(right.getString(f))));
    switch (des.dataType()) {
    case gqservice::KV_DATA_BOOL:
        return compareWithInvalidInt(left.getBoolByFieldDes(&des) ? 1 : 0, right.getBoolByFieldDes(&des) ? 1 : 0,
                                     order);
    case gqservice::KV_DATA_INT:
    case gqservice::KV_DATA_ENUM:
        return compareWithInvalidInt(left.getIntByFieldDes(&des), right.getIntByFieldDes(&des), order);
    case gqservice::KV_DATA_INT64:
        return compareWithInvalidInt64(left.getLongByFieldDes(&des), right.getLongByFieldDes(&des), order);
    case gqservice::KV_DATA_DOUBLE:
        // getCompareTick is not a const method, hence the cast; it supplies the tolerance for this
        // column.
        return compareWithInvalidDouble(left.getDoubleByFieldDes(&des), right.getDoubleByFieldDes(&des), order,
                                        const_cast<CHpfDataModel*>(this)->getCompareTick(column));
    case gqservice::KV_DATA_STRING:
        return signOf(left.getString(f).compare(right.getString(f)));
    default:
        return 0;
    }
}

void CHpfDataModel::readingSortKeys(int column, bool bStart)
{
    // The cells stay taken for the next sort of the column (see CColumnKeys).
    if (!bStart) {
        // The mark belongs to the thread, so the end call has to come from the thread that made
        // the start call; from another one the mark would stay set where the sort began.
        t_pKeysOf = nullptr;
        m_keysColumn = STKeyColumn();
        return;
    }
    // The plan is worked out once per sort, sparing sortKey the column lookups and their lock for
    // each row.
    m_keysColumn = keyColumn(column);
    if (m_keysColumn.bExtra)
        m_pExtraDataModel->takeColumnKeys(column, m_keysColumn.tick, m_columnKeys);
    // Set last, when the plan and the cells are ready, since from here on sortKey on this thread
    // uses them.
    t_pKeysOf = this;
}

// Gathers what sortKeyOf needs to know about a column apart from the row. A field column gets its
// descriptor and tie field; an extra column gets its tick and, where allowed, a tie column.
CHpfDataModel::STKeyColumn CHpfDataModel::keyColumn(int column) const
{
    STKeyColumn plan;
    plan.column = column;
    plan.bExtra = m_pExtraDataModel->exist(column);
    plan.tieField = getDefaultSortFieldID();
    if (!plan.bExtra) {
        getFieldDesID(column, plan.pDes);
        return plan;
    }
    plan.tick = const_cast<CHpfDataModel*>(this)->getCompareTick(column);
    // A tie column that is itself extra would come back here for ever.
    const int tieColumn = plan.tieField >= 0 ? getColumnIdByFileId(plan.tieField) : -1;
    if (tieColumn >= 0 && tieColumn != column && !m_pExtraDataModel->exist(tieColumn))
        plan.tieColumn = tieColumn;
    return plan;
}

// The prepared plan serves only the thread, model and column named in readingSortKeys. Any other
// call, including the one sortKeyOf makes for a tie column, works out a plan for that single row.
bool CHpfDataModel::sortKey(const QY::HpfRowPtr& row, int column, QY::CHpfSortKey& key)
{
    if (t_pKeysOf == this && column == m_keysColumn.column)
        return sortKeyOf(row, m_keysColumn, key);
    return sortKeyOf(row, keyColumn(column), key);
}

bool CHpfDataModel::sortKeyOf(const QY::HpfRowPtr& row, const STKeyColumn& plan, QY::CHpfSortKey& key)
{
    if (plan.bExtra) {
        if (!row)
            return false;
        // Compares addresses, not contents: m_columnKeys was filled for the member plan alone.
        // Passing a copy of that plan would lead to the slower lookup in the extra model.
        const bool bTaken = &plan == &m_keysColumn;
        const bool bKey = bTaken ? m_columnKeys.key(row->hashKey(), key)
                                 : m_pExtraDataModel->sortKey(row->hashKey(), plan.column, plan.tick, key);
        // The tie column's key follows the cell's key and so counts only between equal cells. The
        // nested call goes no deeper, because keyColumn never picks an extra column as the tie
        // column.
        return bKey && (plan.tieColumn < 0 || sortKey(row, plan.tieColumn, key));
    }
    // A row without a value ranks before every value (the levels of
    // compare() in turn); a row with one starts its key with the value, so
    // that number columns take the radix pass.
    CHpfData* pRow = recordRow(row);
    // The three ranks follow the order of the null checks in compare(): no record row, then no
    // record, then no field. Rows of the same rank get equal keys.
    if (!pRow) {
        key.addFirst(RankNotRecordRow);
        return true;
    }
    const boost::shared_ptr<gqservice::IData> record = pRow->getIData();
    if (!record) {
        key.addFirst(RankNoRecord);
        return true;
    }
    gqservice::FieldDes* des = plan.pDes;
    if (!des) {
        key.addFirst(RankNoField);
        return true;
    }
    const int f = des->fieldId();
    const boost::shared_ptr<gqservice::IData> sub = CHpfData::getFieldIDataPtr(record, f);
    if (!sub) {
        key.addFirst(RankNoField);
        return true;
    }
    // False means that this row cannot be expressed as a key at all, not that it ranks first;
    // whatever was added so far is no complete key.
    if (!fieldSortKey(*sub, *des, key))
        return false;
    const int g = plan.tieField;
    // The same conditions as in compare(): the account field, a missing tie field, or a tie field
    // equal to the sorted one adds nothing more.
    if (f == kNoTieBreakField || g < 0 || g == f)
        return true;
    // A row with a tie record gets value, 1, text; one without gets value, 0, and thus precedes
    // the others of equal value.
    const boost::shared_ptr<gqservice::IData> tie = CHpfData::getFieldIDataPtr(record, g);
    if (addPresence(tie, key))
        key.addBytes(tie->getString(g));
    return true;
}

// Writes the part of the key that stands for compareField. Returns false where the value has no
// fixed place among the others, which leaves the row without a key.
bool CHpfDataModel::fieldSortKey(const gqservice::IData& record, const gqservice::FieldDes& des,
                                 QY::CHpfSortKey& key) const
{
    const int f = des.fieldId();
    if (isTradeTimeField(f)) {
        const gqservice::CTradeRecord* trade = tradeTimeRecord(record, f);
        if (!trade)
            return false;
        const int time = record_compare::tradeTimeValue(trade->time());
        // Two 32-bit times differ by less than 2^33, so the rank always decides first and the time
        // only within a rank. Rank 1 with time 93000 gives 8589934592 + 93000 = 8590027592, above
        // any time of rank 0.
        key.addWhole(record_compare::nightSessionRank(isFutureMarket(trade->market()), time) * kTradeTimeRankStep
                     + time);
        return true;
    }
    if (isCaseBlindField(f)) {
        key.addBytes(utils::toUpper(record.getString(f)));
        return true;
    }
    switch (des.dataType()) {
    case gqservice::KV_DATA_BOOL:
        key.addWhole(record.getBoolByFieldDes(&des) ? 1 : 0);
        break;
    case gqservice::KV_DATA_INT:
    case gqservice::KV_DATA_ENUM: {
        // INT_MAX marks a field without a value. It is added as missing and not as a number, so it
        // is not taken for the largest value; LLONG_MAX and DBL_MAX get the same treatment below.
        const int value = record.getIntByFieldDes(&des);
        if (value == INT_MAX)
            key.addMissing();
        else
            key.addWhole(value);
        break;
    }
    case gqservice::KV_DATA_INT64: {
        const long long value = record.getLongByFieldDes(&des);
        if (value == LLONG_MAX)
            key.addMissing();
        else
            key.addWhole(value);
        break;
    }
    case gqservice::KV_DATA_DOUBLE: {
        const double value = record.getDoubleByFieldDes(&des);
        // compare() ties NaN with every value, which no key can.
        if (std::isnan(value))
            return false;
        if (value == DBL_MAX)
            key.addMissing();
        else
            key.addReal(value);
        break;
    }
    case gqservice::KV_DATA_STRING:
        key.addBytes(record.getString(f));
        break;
    // Nothing is added, so all values of such a type are equal here, just as compareField returns
    // 0 for them.
    default:
        break;
    }
    return true;
}

// Walks the custom sort list and lets the first entry that tells the rows apart decide. If either
// row has no data, the pair counts as equal and the list is not read.
int CHpfDataModel::customSort(QY::HpfRowPtr left, QY::HpfRowPtr right) const
{
    CHpfData* pLeft = recordRow(left);
    CHpfData* pRight = recordRow(right);
    const boost::shared_ptr<gqservice::IData> a = pLeft ? pLeft->getData() : boost::shared_ptr<gqservice::IData>();
    const boost::shared_ptr<gqservice::IData> b = pRight ? pRight->getData() : boost::shared_ptr<gqservice::IData>();
    if (!a || !b)
        return 0;
    using record_compare::compareWithMarker;
    const auto byField = [&](int f) {
        // The left record's descriptor decides how both sides are read; a field unknown to it
        // counts as a tie, and the next entry gets its turn.
        const gqservice::FieldDes* des = a->getFieldDes(f);
        if (!des)
            return 0;
        switch (des->dataType()) {
        case gqservice::KV_DATA_INT:
        case gqservice::KV_DATA_ENUM:
            // The direction is passed as 0 in each case because the loop below applies it by
            // changing the sign, which turns the marker's place around along with the rest.
            return compareWithMarker(a->getInt(f), b->getInt(f), INT_MAX, 0);
        case gqservice::KV_DATA_INT64:
            return compareWithMarker(a->getLong(f), b->getLong(f), LLONG_MAX, 0);
        case gqservice::KV_DATA_DOUBLE:
            return record_compare::compareWithInvalidDouble(a->getDouble(f), b->getDouble(f), 0, 1e-5);
        case gqservice::KV_DATA_STRING:
            return signOf(QY::sToQs(a->getString(f)).compare(QY::sToQs(b->getString(f))));
        default:
            return 0;
        }
    };
    for (const QPair<int, int>& entry : getCustomSortList()) {
        // Key 1000 still goes to customFieldSort, while 1001 is read as a field id. signOf reduces
        // the answer to a sign before it may be negated.
        int r = entry.first < kFirstFieldSortKey ? signOf(customFieldSort(a, b, entry.first)) : byField(entry.first);
        // A non-zero second member reverses this entry alone: -1 becomes 1, and a tie stays 0 and
        // moves on to the next entry.
        if (entry.second != 0)
            r = -r;
        if (r != 0)
            return r;
    }
    return 0;
}

// The column's reported type picks the format, then the descriptor or the extra column's info
// refines it. Types other than whole numbers and doubles have no total and give an empty text.
QString CHpfDataModel::getStatDispalyQString(int column)
{
    const bool bExtra = m_pExtraDataModel->exist(column);
    const QVariant::Type type = columnType(column);
    gqservice::FieldDes* des = nullptr;
    {
        ReadLock lock(m_mutexColumns);
        des = m_mapFieldDes.value(column, nullptr);
    }
    const bool bClamp = des && des->getProperty(PropClamp);
    int flags = des ? des->formatFlag() : utils::FormatNumberNone;
    CExtraColumnInfo info;
    const bool bInfo = bExtra && m_pExtraDataModel->getColumnInfo(column, info);
    // An extra column's own flags replace those of a descriptor. The user-segmented flag stands
    // for the user's setting, which is looked up here and takes the place of the whole flag set.
    if (bInfo)
        flags = (info.m_eFormatFlag & utils::FormatNumberUserSegmented) ? getUserConfig()->getSegmentedFormatFlag()
                                                                         : info.m_eFormatFlag;
    const QString& invalid = QY::defaultInvalidText();

    switch (type) {
    case QVariant::Int:
    case QVariant::LongLong: {
        // With this attribute on, the total is read as a double and shown with the decimals of the
        // column's factor, even though the column itself is a whole-number one.
        if (!bExtra && isOpenPrecFactorAttibute(column)) {
            double value = getStatColumnDouble(column);
            if (bClamp && value < 0)
                value = 0;
            return QY::formatDoubleNumber(value, getStatColumnPrecFactor(column), utils::FormatNumberNone, false,
                                          invalid);
        }
        long long sum = 0;
        if (bExtra) {
            const double value = m_pExtraDataModel->getStatData(column);
            // Only a value inside the 64-bit range converts; the marker,
            // NaN and anything beyond show nothing.
            if (!(value >= -0x1p63 && value < 0x1p63))
                return {};
            // The upper bound is exclusive because 2^63 is one more than LLONG_MAX, and converting
            // it would be undefined. Negating the whole range test also catches NaN, for which
            // both comparisons are false.
            sum = static_cast<long long>(value);
        } else {
            sum = getStatColumnLongLong(column);
        }
        return wholeStatText(sum, bClamp);
    }
    case QVariant::Double: {
        double value = bExtra ? m_pExtraDataModel->getStatData(column) : getStatColumnDouble(column);
        if (bClamp && value < 0)
            value = 0;
        // Adding up times of day gives nothing meaningful to show, so such a column has no total
        // text.
        if (des && des->getProperty(PropTimeSeconds))
            return {};
        // Later choices win: the descriptor's precision, then the user's setting for money fields,
        // then the extra column's own, where -1 again means the user's setting.
        int precision = des ? des->precision() : 0;
        if (des && isMoneyField(des->fieldId()))
            precision = getUserConfig()->getPrecisionFormatFlag();
        if (bInfo)
            precision = info.m_iPrecision == -1 ? getUserConfig()->getPrecisionFormatFlag() : info.m_iPrecision;
        if (des && des->getProperty(PropSpaced))
            return QY::formatDoubleNumberSpace(value, precision, flags | getUserConfig()->getSegmentedFormatFlag(),
                                               false, invalid);
        // Reached when columnType reports Double for a field stored as another type, as with
        // volumes not counted in shares.
        if (des && des->dataType() != gqservice::KV_DATA_DOUBLE) {
            // A whole sum shows as one; anything else (a value outside the
            // 32-bit range among them) with two decimals.
            const bool bWhole = value >= INT_MIN && value <= INT_MAX
                                && std::fabs(value - static_cast<double>(static_cast<int>(value))) <= 1e-5;
            // The range test comes first so that the cast to int is never made on a value it
            // cannot hold. A sum of 300 is whole, while 2.5 and 3000000000 are both formatted here
            // with two decimals.
            if (!bWhole)
                return QY::formatDoubleNumber(value, 2, flags, false, invalid);
            return QY::formatLonglongNumber(static_cast<long long>(value), 0, utils::FormatNumberNone);
        }
        return QY::formatDoubleNumber(value, precision, flags, false, invalid);
    }
    default:
        return {};
    }
}

// Sends the setting to whichever model owns the column's total. An extra column must already be in
// the extra model, or the setting goes to the base class.
void CHpfDataModel::setColumnStatEnable(int column, bool bOn, QY::EHpfTableStatType type, int decimals,
                                        const QY::HpfStatPredicate& predicate)
{
    if (m_pExtraDataModel->exist(column))
        m_pExtraDataModel->setColumnStatEnable(column, bOn, type, decimals, predicate);
    else
        QY::IBaseHpfTableModel::setColumnStatEnable(column, bOn, type, decimals, predicate);
}

void CHpfDataModel::resetStatData()
{
    // The totals have to be reset before the loop, which adds the rows one by one; otherwise they
    // would be counted on top of the old sums.
    _resetStatMap();
    // A copy taken once, so the column lock is not held while the rows are updated.
    const QMap<int, int> fields = fieldColumnMap();
    for (const QY::HpfRowPtr& row : getDatas()) {
        CHpfData* pRow = recordRow(row);
        if (!pRow)
            continue;
        // Refreshes the row from the record it already holds before its values enter the totals.
        // Rows that are not record rows are passed over.
        pRow->updateData(pRow->getIData(), fields, true);
        _updateStatColumnData(row, pRow->key());
    }
}

void CHpfDataModel::clear()
{
    QY::IBaseHpfTableModel::clear();
}

void CHpfDataModel::_updateDelegateData(const std::string& key)
{
    QY::IBaseHpfTableModel::_updateDelegateData(key);
    m_pExtraDataModel->updateDelegateData(key);
}

QMap<int, QY::HpfExtraData> CHpfDataModel::_getDelegateData(const std::string& key)
{
    return m_pExtraDataModel->getDelegateData(key);
}

void CHpfDataModel::setInfo(double) {}

QString CHpfDataModel::getStat1QString()
{
    return {};
}

QString CHpfDataModel::getStat1ColorKey()
{
    return QStringLiteral("clr_text_default");
}

// -1 stands for no tie field; compare() and keyColumn test for a negative value before using it.
int CHpfDataModel::getDefaultSortFieldID() const
{
    return -1;
}

// Calls each pair equal, so an entry with a key below 1001 has no effect in customSort and the
// next one decides.
int CHpfDataModel::customFieldSort(boost::shared_ptr<gqservice::IData>, boost::shared_ptr<gqservice::IData>, int) const
{
    return 0;
}

// The column gets a property but no field or descriptor, so getColumnIdByFileId cannot find it and
// getFieldDesID returns false for it.
int CHpfDataModel::addColumn(const CHpfDataColumnProperty& property, const QString& text, bool bExtra)
{
    int column = 0;
    {
        WriteLock lock(m_mutexColumns);
        // Ids run from 0 without gaps, so the current count is the next free one: with columns 0
        // to 4 the new one is 5. Reading the size and inserting under one write lock keeps two
        // callers from getting the same id.
        column = m_mapColumnProperty.size();
        m_mapColumnProperty.insert(column, property);
    }
    // Done after the column lock is released, so the extra model is not called with it held.
    if (bExtra)
        m_pExtraDataModel->addColumn(column, CExtraColumnInfo(text, 2, utils::FormatNumberNone));
    return column;
}

// Returns a copy, which stays as it was when initColumns later swaps in new maps.
QMap<int, int> CHpfDataModel::fieldColumnMap() const
{
    ReadLock lock(m_mutexColumns);
    return m_mapFieldColumn;
}

QMap<int, CHpfDataColumnProperty> CHpfDataModel::columnPropertyMap() const
{
    ReadLock lock(m_mutexColumns);
    return m_mapColumnProperty;
}

// -1 when the field has no column, either because the table lacks it or because the rules skipped
// it.
int CHpfDataModel::getColumnIdByFileId(int fieldId) const
{
    ReadLock lock(m_mutexColumns);
    return m_mapFieldColumn.value(fieldId, -1);
}

bool CHpfDataModel::getColumnProperty(const int& column, CHpfDataColumnProperty& out) const
{
    return readColumn(column, &out, nullptr);
}

bool CHpfDataModel::getFieldDesID(int column, gqservice::FieldDes*& out) const
{
    return readColumn(column, nullptr, &out);
}

boost::shared_ptr<CHpfExtraDataModel> CHpfDataModel::getExtraDataModel() const
{
    return m_pExtraDataModel;
}

void CHpfDataModel::setDisplayAllowMinus(bool bAllow)
{
    m_bAllowMinus.store(bAllow);
}

bool CHpfDataModel::getDisplayAllowMinus() const
{
    return m_bAllowMinus.load();
}

// Renews the currency in the money headers without rebuilding the columns, so rows and column ids
// stay as they are. It does nothing without a meta id or for trade types other than TtSgt and
// TtHgt.
void CHpfDataModel::resetColumnHeader()
{
    const int metaId = getMetaID();
    const int t = m_iTradeType.load();
    if (metaId == -1 || !isHkTraderType(t))
        return;
    const auto traderType = static_cast<gqservice::EKvTraderType>(t);
    const gqservice::TypeManager* registry = gqservice::TypeManager::instance();
    QVector<QPair<int, QString>> headers;
    // The texts are all made here, before the write lock, so the registry and the currency lookup
    // never hold up readers.
    for (gqservice::FieldDes* des : registry->getAllFields(getMetaIDs(metaId, traderType), traderType)) {
        if (!des || !isHkMoneyField(des->fieldId()))
            continue;
        QString text = QY::sToQs(registry->getFieldChsNameByType(des, traderType));
        if (des->fieldId() != 54722)
            text = changeMoneyTypeString(text, traderType);
        headers.append(qMakePair(des->fieldId(), text));
    }

    WriteLock lock(m_mutexColumns);
    for (auto& entry : headers) {
        // The registry also lists fields that initColumns skipped; they have no column, and their
        // texts are dropped.
        auto column = m_mapFieldColumn.constFind(entry.first);
        if (column == m_mapFieldColumn.cend())
            continue;
        auto property = m_mapColumnProperty.find(column.value());
        // Swapped, not assigned, for the same reason as in readColumn.
        if (property != m_mapColumnProperty.end())
            property->m_qsHeader.swap(entry.second);
    }
}

} // namespace WN
