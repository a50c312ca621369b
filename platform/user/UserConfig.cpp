/*
 * Keeps a user's settings in memory and fills them from a JSON text. loadFromData reads into an
 * STSettings and lists of accounts, groups and products, buildBook links the lists into an account
 * book, and apply publishes both, so a refused text changes nothing. Plain values are atomics read
 * without a lock, while strings, sets and the account book are guarded by m_mutex. Hint flags are
 * also kept per user by the persist service, and the kept values are laid over the loaded ones.
 * The free functions reach the current configuration through the CUserManager singleton.
 */
#include "user/UserConfig.h"

#include "commonhelper/NumberFormat.h"
#include "persist/PersistService.h"
#include "user/UserManager.h"
#include "utils/JsonReader.h"
#include "utils/LogCenter.h"
#include "utils/Singleton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>

namespace WN {

const char* const CUserConfig::kSampleResource = ":/user/SampleUserConfig.json";
const char* const CUserConfig::kHintStore = "user";

namespace {
// Loops over the hints cast an index to EHintFlag and use the same index for kHintNames and
// aHints, so the enumerators have to run from 0 to 4 in the order of the names. A new hint needs
// an enumerator, a name, a default in STSettings and a case in hintFlag.
const int kHintFlagCount = 5;
// The names of the hint flags in the settings file and in the kept record.
const char* const kHintNames[kHintFlagCount] = {"algorithm", "randVolume", "timeInterval", "kvAlgorithm",
                                                "customAlgorithm"};
} // namespace

namespace {

// The formatters of the common helper library read the user's defaults here.
int userDefaultPrecision() { return getUserConfig()->getPrecisionFormatFlag(); }
int userSegmentedFlag() { return getUserConfig()->getSegmentedFormatFlag(); }
// The static object hands over the two functions while the library's statics are set up. Just
// their addresses are passed here, so this constructor does not itself ask for the user
// configuration at that early moment.
struct CFormatDefaultsInstaller {
    CFormatDefaultsInstaller() { QY::setNumberFormatDefaults(&userDefaultPrecision, &userSegmentedFlag); }
} s_formatDefaultsInstaller;

// Brings a number of decimals into 0..QY::kMaxFormatDecimals, so -1 becomes 0. The setter stores
// the result, while loadFromData compares it with the input to find a value out of range.
int clampPrecision(int decimals)
{
    return decimals < 0 ? 0 : (decimals > QY::kMaxFormatDecimals ? QY::kMaxFormatDecimals : decimals);
}

using utils::CJsonReader;

// Returns a reference to a function static, so a caller may hold on to it. A code without a name
// gives the empty text, which loadFromData and changeMoneyTypeString use as their test for an
// unknown currency.
const QString& currencyName(int code)
{
    static const QString s_strCny = QStringLiteral("人民币");
    static const QString s_strUsd = QStringLiteral("美元");
    static const QString s_strHkd = QStringLiteral("港币");
    static const QString s_strNone;
    switch (code) {
    case DisplayCurrencyCny:
        return s_strCny;
    case DisplayCurrencyUsd:
        return s_strUsd;
    case DisplayCurrencyHkd:
        return s_strHkd;
    default:
        return s_strNone;
    }
}

// Lets changeMoneyTypeString tell a currency suffix from other bracketed text. A currency added to
// currencyName has to join this list too, or its old suffix would stay in front of the new one.
bool isCurrencyName(const QStringRef& name)
{
    for (int code : {DisplayCurrencyCny, DisplayCurrencyUsd, DisplayCurrencyHkd})
        if (name == currencyName(code))
            return true;
    return false;
}

} // namespace

// The staging copy that loadFromData fills before anything is published. Its initial values are
// also what resetToDefaults applies, and several of them serve as the fallback for a value read
// from the JSON text. A new setting needs a field here and a line in apply.
struct CUserConfig::STSettings {
    bool bVolumeInShares = true;
    int iDisplayCurrency = DisplayCurrencyCny;
    int iRateConversion = 0;
    int iGlobalCurrency = 0;
    bool bDayCountSegmented = false;
    bool bFullText = false;
    bool bSegmented = true;
    int iPrecision = 2;
    int iRole = 0;
    int iVeskUserType = 0;
    bool bHKTradePlatform = false;
    bool bShowFiccTradeTypeList = false;
    bool bKvAlgoPlus2 = false;
    bool bRoundTrading = false;
    bool bShowValidity = false;
    int iTraderTypeSet = 0;
    // DBL_MAX is also what the constructor stores, so a reset brings the rates back to their state
    // at construction.
    double dHgtRate = DBL_MAX;
    double dSgtRate = DBL_MAX;
    bool bHkConnectVolumeInLots = false;
    bool bFillHkPriceSteps = false;
    bool bLadderQuickOrderEnabled = false;
    int iLadderVolumeMode = 0;
    double dCumulativeVolumeRatio = 1.0;
    bool bCommandApproveMode = false;
    bool bSwitchThemeWithCommandMode = false;
    bool bRootRoleTradeAuth = false;
    bool bDispatchUserAuth = false;
    WorkFlowMap mapWorkFlows;
    std::set<std::string> setLoggedInUsers;
    std::string strUserId;
    std::string strUserName;
    QString strEmptyValueText;
    QString strComitmentInfo;
    std::set<int> setAuths;
    CTradingVolumeConfig::SettingMap mapTradingVolume;
    bool aHints[kHintFlagCount] = {true, true, true, true, true};
};

CUserConfig::CUserConfig()
    : m_dHgtRate(DBL_MAX)
    , m_dSgtRate(DBL_MAX)
{
}

// Both branches are lvalues of the same atomic type, so the conditional picks the member itself
// and load or store works on it without a copy.
double CUserConfig::getDisplayExchangeRate(bool bSgt) const
{
    return (bSgt ? m_dSgtRate : m_dHgtRate).load();
}

void CUserConfig::setDisplayExchangeRate(bool bSgt, double rate)
{
    (bSgt ? m_dSgtRate : m_dHgtRate).store(rate);
}

void CUserConfig::setCumulativeVolumeRatio(double ratio)
{
    // A NaN leaves the ratio as it was. Without this test it would be stored as
    // kMinCumulativeVolumeRatio, because std::max returns its first argument when the comparison
    // is false.
    if (std::isnan(ratio))
        return;
    // Limits the ratio to kMinCumulativeVolumeRatio..1.0, so 1.5 is stored as 1.0. loadFromData
    // refuses such a value instead of limiting it.
    m_dCumulativeVolumeRatio.store(std::min(1.0, std::max(kMinCumulativeVolumeRatio, ratio)));
}

utils::EFormatNumberFlag CUserConfig::getSegmentedFormatFlag() const
{
    return m_bSegmented.load() ? utils::FormatNumberSegmented : utils::FormatNumberNone;
}

void CUserConfig::setSegmentedFormat(bool bOn)
{
    m_bSegmented.store(bOn);
}

int CUserConfig::getPrecisionFormatFlag() const
{
    return m_iPrecision.load();
}

void CUserConfig::setPrecisionFormatFlag(int decimals)
{
    m_iPrecision.store(clampPrecision(decimals));
}

std::string CUserConfig::getUserId() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_strUserId;
}

std::string CUserConfig::getUserNameStr() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_strUserName;
}

void CUserConfig::setUser(const std::string& userId, const std::string& userName)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_strUserId = userId;
    m_strUserName = userName;
}

// Needs both bit 0x1 of the flags and the trader type. With flags 4 the result is false whatever
// trader types the user has; with flags 5 the bit tests here and in isSgtFlag both pass.
bool CUserConfig::isHgtFlag(int hkConnectFlags) const
{
    return (hkConnectFlags & 0x1) != 0 && hasTraderType(gqservice::KvTraderHGT);
}

bool CUserConfig::isSgtFlag(int hkConnectFlags) const
{
    return (hkConnectFlags & 0x4) != 0 && hasTraderType(gqservice::KvTraderSGT);
}

bool CUserConfig::hasUserAuth(int auth) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_setAuths.count(auth) != 0;
}

void CUserConfig::setUserAuths(const std::set<int>& auths)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_setAuths = auths;
}

QString CUserConfig::getEmptyValueText() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_strEmptyValueText;
}

void CUserConfig::setEmptyValueText(const QString& text)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_strEmptyValueText = text;
}

QString CUserConfig::getComitmentInfo() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_strComitmentInfo;
}

void CUserConfig::setComitmentInfo(const QString& text)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_strComitmentInfo = text;
}

// The vector is a copy, so the caller can walk it without the lock while setAccounts or a load
// replaces the book. The account objects are shared with the book, not copied.
QVector<boost::shared_ptr<CAccount>> CUserConfig::getAccountDatas() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_book.lstAccounts;
}

// An unknown key gives a null pointer. The method takes the shared lock itself and
// std::shared_mutex may not be locked twice by one thread, so call it before locking m_mutex, as
// getProductFlowByAccount does.
boost::shared_ptr<CAccount> CUserConfig::getAccountData(const QString& key) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_book.mapAccounts.value(key);
}

bool CUserConfig::hasAccount(gqservice::EKVBrokerType brokerType, const QString& key) const
{
    const boost::shared_ptr<CAccount> account = getAccountData(key);
    return account && account->getBrokerType() == brokerType;
}

// The first match in list order wins, which is the order of the accounts passed to buildBook. The
// result is empty when no account has the broker type.
std::string CUserConfig::getOneBrokerTypeAccountKey(gqservice::EKVBrokerType brokerType) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const auto& account : m_book.lstAccounts)
        if (account->getBrokerType() == brokerType)
            return account->getKey();
    return std::string();
}

QVector<boost::shared_ptr<CAccountGroup>> CUserConfig::getAccountGroups(gqservice::EKVBrokerType brokerType) const
{
    QVector<boost::shared_ptr<CAccountGroup>> groups;
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const auto& group : m_book.lstGroups)
        if (group->getBrokerType() == brokerType)
            groups.append(group);
    return groups;
}

// A name is looked up within its broker type, so two types may use the same group name. buildBook
// does not refuse a repeated pair of type and name; the first such group is the one found here.
boost::shared_ptr<CAccountGroup> CUserConfig::getAccountGroup(gqservice::EKVBrokerType brokerType,
                                                              const QString& name) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const auto& group : m_book.lstGroups)
        if (group->getBrokerType() == brokerType && group->getName() == name)
            return group;
    return boost::shared_ptr<CAccountGroup>();
}

bool CUserConfig::hasAccountGroup(gqservice::EKVBrokerType brokerType, const QString& name) const
{
    return static_cast<bool>(getAccountGroup(brokerType, name));
}

// A key that belongs to an account of another broker type gives null, just like an unknown key, so
// callers get nothing but accounts of the two Hong Kong connect types.
boost::shared_ptr<gqservice::CAccountInfo> CUserConfig::getGgtAccInfoByKey(const std::string& key) const
{
    const boost::shared_ptr<CAccount> account = getAccountData(QString::fromStdString(key));
    if (account && (account->getBrokerType() == gqservice::KvBrokerHGT
                    || account->getBrokerType() == gqservice::KvBrokerSGT))
        return account;
    return boost::shared_ptr<gqservice::CAccountInfo>();
}

// The mark is read from the user's own account with the same key, not from the object passed in.
// An account the user does not hold therefore gives false.
bool CUserConfig::isNeedTranslateSgtAcc(const boost::shared_ptr<gqservice::CAccountInfo>& account) const
{
    if (!account)
        return false;
    const boost::shared_ptr<CAccount> own = getAccountData(QString::fromStdString(account->getKey()));
    return own && own->isSgtTranslated();
}

boost::shared_ptr<gqservice::CProduct> CUserConfig::getProduct(const std::string& productId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_book.mapProducts.value(QString::fromStdString(productId));
}

// Goes from account key to product id to product. Null covers three cases: an unknown account, an
// account without a product id, and an id that the book has no product for. No lock is held here
// because both lookups take m_mutex themselves.
boost::shared_ptr<gqservice::CProduct> CUserConfig::getAccountProduct(const std::string& accountKey) const
{
    const boost::shared_ptr<CAccount> account = getAccountData(QString::fromStdString(accountKey));
    if (!account || account->getProductId().empty())
        return boost::shared_ptr<gqservice::CProduct>();
    return getProduct(account->getProductId());
}

boost::shared_ptr<gqservice::CProduct>
CUserConfig::getAccountProduct(const boost::shared_ptr<gqservice::CAccountInfo>& account) const
{
    return account ? getAccountProduct(account->getKey()) : boost::shared_ptr<gqservice::CProduct>();
}

bool CUserConfig::hasProductSignalList(const boost::shared_ptr<gqservice::CProduct>& product) const
{
    return product && product->hasSignalList();
}

bool CUserConfig::hasProductFileList(const boost::shared_ptr<gqservice::CProduct>& product) const
{
    return product && product->hasFileList();
}

// Builds products first, then the group names of each key, then accounts, then groups, since each
// later step uses the earlier ones. It touches no member of the configuration. On false, out may
// be partly filled, so pass an empty book and drop it after a failure.
bool CUserConfig::buildBook(const QVector<STAccountEntry>& accounts, const QVector<STGroupEntry>& groups,
                            const QVector<gqservice::CProduct>& products, STAccountBook& out)
{
    for (const gqservice::CProduct& product : products) {
        const QString id = QString::fromStdString(product.getId());
        // An empty or repeated id refuses the whole input, because the map could hold just one of
        // two products with the same id.
        if (id.isEmpty() || out.mapProducts.contains(id))
            return false;
        out.mapProducts.insert(id, boost::shared_ptr<gqservice::CProduct>(new gqservice::CProduct(product)));
    }
    // Turns the group lists round, from account key to group names, so that each account can be
    // given its names as it is created. Groups G1 {a, b} and G2 {b} give a: [G1] and b: [G1, G2].
    QHash<QString, QStringList> groupNamesOfKey;
    for (const STGroupEntry& group : groups)
        for (const QString& key : group.lstAccountKeys) {
            QStringList& names = groupNamesOfKey[key];
            // A key listed twice in one group, or two groups of the same name, still adds the name
            // once.
            if (!names.contains(group.strName))
                names.append(group.strName);
        }
    for (const STAccountEntry& entry : accounts) {
        const QString key = QString::fromStdString(entry.strKey);
        if (key.isEmpty() || out.mapAccounts.contains(key))
            return false;
        const auto stored = boost::make_shared<CAccount>(entry.strKey, entry.strDisplayId, entry.strName,
                                                         entry.eBrokerType);
        stored->setProductId(entry.strProductId);
        stored->setSgtTranslated(entry.bSgtTranslated);
        // An empty short name is not written, so the account's field stays as the constructor left
        // it.
        if (!entry.strShortName.isEmpty())
            stored->setData(gqservice::CAccountInfo::FieldShortName, entry.strShortName.toStdString());
        stored->setGroupNames(groupNamesOfKey.value(key));
        // The list keeps the input order and the map serves lookups by key. Both hold the same
        // object, so a change made through one is seen through the other.
        out.lstAccounts.append(stored);
        out.mapAccounts.insert(key, stored);
    }
    for (const STGroupEntry& group : groups) {
        QMap<QString, boost::shared_ptr<CAccount>> members;
        // The groups share the account objects stored above. A key without an account is not
        // refused: it goes into the map with a null pointer, so code that uses the members has to
        // allow for null.
        for (const QString& key : group.lstAccountKeys)
            members.insert(key, out.mapAccounts.value(key));
        out.lstGroups.append(boost::shared_ptr<CAccountGroup>(
            new CAccountGroup(group.strName, group.eBrokerType, std::move(members))));
    }
    return true;
}

// The new book is built without the lock, so readers are held up just for the exchange. On false
// the current book stays as it was. The other settings, work flows among them, are left alone in
// either case.
bool CUserConfig::setAccounts(const QVector<STAccountEntry>& accounts, const QVector<STGroupEntry>& groups,
                              const QVector<gqservice::CProduct>& products)
{
    STAccountBook book;
    if (!buildBook(accounts, groups, products, book))
        return false;
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_book = std::move(book);
    return true;
}

// Publishes a complete set of settings. The atomics are stored one by one, while the members
// written under m_mutex change together for readers that take the lock. The book is moved out of
// the argument, so the caller must not use it afterwards.
void CUserConfig::apply(const STSettings& s, STAccountBook&& book)
{
    m_bVolumeInShares.store(s.bVolumeInShares);
    m_iDisplayCurrency.store(s.iDisplayCurrency);
    m_iRateConversion.store(s.iRateConversion);
    m_iGlobalCurrency.store(s.iGlobalCurrency);
    m_bDayCountSegmented.store(s.bDayCountSegmented);
    m_bFullText.store(s.bFullText);
    m_bSegmented.store(s.bSegmented);
    m_iPrecision.store(s.iPrecision);
    m_iRole.store(s.iRole);
    m_iVeskUserType.store(s.iVeskUserType);
    m_bHKTradePlatform.store(s.bHKTradePlatform);
    m_bShowFiccTradeTypeList.store(s.bShowFiccTradeTypeList);
    m_bKvAlgoPlus2.store(s.bKvAlgoPlus2);
    m_bRoundTrading.store(s.bRoundTrading);
    m_bShowValidity.store(s.bShowValidity);
    m_iTraderTypeSet.store(s.iTraderTypeSet);
    m_dHgtRate.store(s.dHgtRate);
    m_dSgtRate.store(s.dSgtRate);
    m_bHkConnectVolumeInLots.store(s.bHkConnectVolumeInLots);
    m_bFillHkPriceSteps.store(s.bFillHkPriceSteps);
    m_bLadderQuickOrderEnabled.store(s.bLadderQuickOrderEnabled);
    m_iLadderVolumeMode.store(s.iLadderVolumeMode);
    m_dCumulativeVolumeRatio.store(s.dCumulativeVolumeRatio);
    commandApproveMode.store(s.bCommandApproveMode);
    switchThemeWithCommandMode.store(s.bSwitchThemeWithCommandMode);
    m_bRootRoleTradeAuth.store(s.bRootRoleTradeAuth);
    m_bDispatchUserAuth.store(s.bDispatchUserAuth);
    // Sets the flags in memory without writing the kept record, which is the work of storeHint.
    for (int i = 0; i < kHintFlagCount; ++i)
        hintFlag(static_cast<EHintFlag>(i)).store(s.aHints[i]);
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_strUserId = s.strUserId;
    m_strUserName = s.strUserName;
    m_strEmptyValueText = s.strEmptyValueText;
    m_strComitmentInfo = s.strComitmentInfo;
    m_setAuths = s.setAuths;
    m_mapWorkFlows = s.mapWorkFlows;
    m_setLoggedInUsers = s.setLoggedInUsers;
    m_book = std::move(book);
    // The trading-volume configuration has a mutex of its own. Releasing m_mutex first means the
    // two are not held together, which leaves no lock order to keep between them.
    lock.unlock();
    m_tradingVolume.replaceAll(s.mapTradingVolume);
}

// Also clears the user id, the accounts and the trading-volume settings. The kept hints are not
// read here, so all five hints are on afterwards until a load or a setter changes them.
void CUserConfig::resetToDefaults()
{
    apply(STSettings(), STAccountBook());
}

// Reads the whole text before it judges it: each problem is marked on r, and reading goes on with
// fallback values that are thrown away in the end. Nothing is published until every check has
// passed, so on false the current settings stand.
bool CUserConfig::loadFromData(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        GQ_LOG_WARN(this, "user configuration refused: {} at offset {}", error.errorString().toStdString(),
                    error.offset);
        return false;
    }
    const QJsonObject root = doc.object();
    CJsonReader r;
    STSettings s;

    const QJsonObject user = r.readObject(root, "user");
    s.strUserId = r.readString(user, "id").toStdString();
    s.strUserName = r.readString(user, "name").toStdString();
    s.iRole = r.readInt(user, "role", 0);
    s.iVeskUserType = r.readInt(user, "veskUserType", 0);
    for (const QJsonValue& v : r.readArray(user, "rights"))
        s.setAuths.insert(r.readInt(v, 0));
    s.bRootRoleTradeAuth = r.readBool(user, "rootRoleTradeAuth", false);
    s.bDispatchUserAuth = r.readBool(user, "dispatchUserAuth", false);

    const QJsonObject commandMode = r.readObject(root, "commandMode");
    s.bCommandApproveMode = r.readBool(commandMode, "approveMode", false);
    s.bSwitchThemeWithCommandMode = r.readBool(commandMode, "switchTheme", false);
    // An element that is not a string marks the load as failed. The empty id pushed for it does no
    // harm, because a failed load is dropped as a whole.
    const auto readIds = [&r](const QJsonArray& values) {
        std::vector<std::string> ids;
        for (const QJsonValue& value : values) {
            if (!value.isString())
                r.fail();
            ids.push_back(value.toString().toStdString());
        }
        return ids;
    };
    for (const QJsonValue& v : r.readArray(root, "workFlows")) {
        const QJsonObject o = r.asObject(v);
        STWorkFlow flow;
        flow.iKind = r.readInt(o, "kind", 0);
        flow.strProductId = r.readStdString(o, "product");
        for (const QJsonValue& node : r.readArray(o, "nextNodes")) {
            const QJsonObject n = r.asObject(node);
            flow.lstNextNodes.push_back(boost::make_shared<gqservice::CProductWorkFlowNode>(
                r.readStdString(n, "name"), readIds(r.readArray(n, "users"))));
        }
        for (std::string& id : readIds(r.readArray(o, "sameLevelUsers")))
            flow.lstSameLevelUsers.push_back(std::move(id));
        const int id = r.readInt(o, "id", 0);
        // Id 0 is refused because getProductFlowByAccount returns 0 to say that there is no flow.
        // emplace reports false for a repeated id, which fails the load instead of silently
        // keeping the first flow.
        if (id == 0 || !s.mapWorkFlows.emplace(id, std::move(flow)).second)
            r.fail();
    }
    for (std::string& id : readIds(r.readArray(root, "loggedInUsers")))
        s.setLoggedInUsers.insert(std::move(id));

    // Two forms are accepted: an array whose numbers are joined with OR, or a single number that
    // is already the mask. [1, 4] and 5 give the same set.
    const QJsonValue traderTypes = root.value(QLatin1String("traderTypes"));
    if (traderTypes.isArray()) {
        for (const QJsonValue& v : traderTypes.toArray())
            s.iTraderTypeSet |= r.readInt(v, 0);
    } else {
        s.iTraderTypeSet = r.readInt(traderTypes, 0);
    }

    const QJsonObject display = r.readObject(root, "display");
    s.bVolumeInShares = r.readBool(display, "volumeInShares", s.bVolumeInShares);
    const QString currency = r.readString(display, "currency", QStringLiteral("0"));
    // The currency is a text of one character, and the stored code is that character's UTF-16
    // value: "0" gives 48, not 0. Text of another length, or a character without a currency name,
    // fails the load.
    if (currency.size() == 1 && !currencyName(currency.at(0).unicode()).isEmpty())
        s.iDisplayCurrency = currency.at(0).unicode();
    else
        r.fail();
    s.iRateConversion = r.readInt(display, "rateConversion", 0);
    s.iGlobalCurrency = r.readInt(display, "globalCurrency", 0);
    s.bDayCountSegmented = r.readBool(display, "dayCountSegmented", false);
    s.bFullText = r.readBool(display, "fullText", false);
    s.bSegmented = r.readBool(display, "segmented", s.bSegmented);
    s.iPrecision = r.readInt(display, "precision", s.iPrecision);
    // A precision out of range is refused, not corrected: -1 is limited to 0, which differs from
    // the value read.
    if (s.iPrecision != clampPrecision(s.iPrecision))
        r.fail();
    s.strEmptyValueText = r.readString(display, "emptyValueText");
    s.strComitmentInfo = r.readString(root, "commitmentInfo");
    const QJsonObject rates = r.readObject(display, "exchangeRates");
    s.dHgtRate = r.readDouble(rates, "HG", s.dHgtRate);
    s.dSgtRate = r.readDouble(rates, "SG", s.dSgtRate);

    // These are the starting values of the flags; applyKeptHints may replace them at the end of
    // the load.
    const QJsonObject hints = r.readObject(root, "hints");
    for (int i = 0; i < kHintFlagCount; ++i)
        s.aHints[i] = r.readBool(hints, kHintNames[i], true);

    const QJsonObject platform = r.readObject(root, "platform");
    s.bHKTradePlatform = r.readBool(platform, "hkTradePlatform", false);
    s.bShowFiccTradeTypeList = r.readBool(platform, "showFiccTradeTypeList", false);
    s.bKvAlgoPlus2 = r.readBool(platform, "kvAlgoPlus2", false);
    s.bRoundTrading = r.readBool(platform, "roundTrading", false);
    s.bShowValidity = r.readBool(platform, "showValidity", false);

    const QJsonObject ladder = r.readObject(root, "quoteLadder");
    s.bHkConnectVolumeInLots = r.readBool(ladder, "hkConnectVolumeInLots", false);
    s.bFillHkPriceSteps = r.readBool(ladder, "fillHkPriceSteps", false);
    s.bLadderQuickOrderEnabled = r.readBool(ladder, "quickOrderEnabled", false);
    s.iLadderVolumeMode = r.readInt(ladder, "volumeMode", 0);
    s.dCumulativeVolumeRatio = r.readDouble(ladder, "cumulativeVolumeRatio", 1.0);
    // The range test is negated as a whole so that a NaN fails as well, since both comparisons are
    // false for it.
    if (!(s.dCumulativeVolumeRatio >= kMinCumulativeVolumeRatio && s.dCumulativeVolumeRatio <= 1.0))
        r.fail();

    QVector<gqservice::CProduct> products;
    for (const QJsonValue& v : r.readArray(root, "products")) {
        const QJsonObject o = r.asObject(v);
        products.append(gqservice::CProduct(r.readString(o, "id").toStdString(), r.readString(o, "name"),
                                            r.readBool(o, "signalList", false), r.readBool(o, "fileList", false)));
    }
    QVector<STAccountEntry> accounts;
    for (const QJsonValue& v : r.readArray(root, "accounts")) {
        const QJsonObject o = r.asObject(v);
        const QString key = r.readString(o, "key");
        const int brokerType = r.readInt(o, "brokerType", 0);
        // 0 is the fallback given to readInt, so values of 0 or below are refused before they can
        // stand for a broker type in the book. The same rule holds for groups.
        if (brokerType <= 0)
            r.fail();
        // The account key serves as the fallback for the display id. Repeated or empty keys are
        // not looked for here; buildBook refuses them.
        accounts.append({key.toStdString(), r.readString(o, "displayId", key), r.readString(o, "name"),
                         static_cast<gqservice::EKVBrokerType>(brokerType), r.readString(o, "product").toStdString(),
                         r.readBool(o, "sgtTranslated", false), r.readString(o, "shortName")});
    }
    QVector<STGroupEntry> groups;
    for (const QJsonValue& v : r.readArray(root, "groups")) {
        const QJsonObject o = r.asObject(v);
        const int brokerType = r.readInt(o, "brokerType", 0);
        if (brokerType <= 0)
            r.fail();
        STGroupEntry group{r.readString(o, "name"), static_cast<gqservice::EKVBrokerType>(brokerType), QStringList()};
        for (const QJsonValue& key : r.readArray(o, "accounts")) {
            if (!key.isString())
                r.fail();
            group.lstAccountKeys.append(key.toString());
        }
        groups.append(group);
    }

    for (const QJsonValue& v : r.readArray(root, "tradingVolume")) {
        const QJsonObject o = r.asObject(v);
        const auto readList = [&r, &o](const char* key) {
            QVector<int> values;
            for (const QJsonValue& value : r.readArray(o, key))
                values.append(r.readInt(value, 0));
            return values;
        };
        // Filled through a pointer to non-const and stored as a pointer to const, which keeps it
        // fixed once readers can reach it.
        boost::shared_ptr<TradeVolumeSetting> setting(new TradeVolumeSetting);
        setting->volumes = readList("volumes");
        setting->ratiosOpTrue = readList("ratiosOpTrue");
        setting->ratiosOpFalse = readList("ratiosOpFalse");
        setting->fixedRowForType0 = r.readBool(o, "fixedRowForType0", false);
        setting->fixedRowForType1 = r.readBool(o, "fixedRowForType1", false);
        const auto key = std::make_pair(r.readInt(o, "traderType", 0), r.readInt(o, "constantsType", 0));
        // The pair of both types must be unique: (4, 1) and (4, 2) can stand side by side, but a
        // second (4, 1) fails the load. A trader type of 0 is refused too.
        if (key.first == 0 || !s.mapTradingVolume.emplace(key, setting).second)
            r.fail();
    }

    STAccountBook book;
    // buildBook runs just when everything was read without a problem, so it does not see the
    // fallback values of a failed read.
    if (!r.m_bOk || !buildBook(accounts, groups, products, book)) {
        GQ_LOG_WARN(this, "user configuration refused: a value has the wrong type or a key is repeated");
        return false;
    }
    apply(s, std::move(book));
    // Has to follow apply for two reasons: apply sets the flags from the text and would overwrite
    // the kept ones, and the record's key is made from the user id that apply has just stored.
    applyKeptHints();
    return true;
}

// Returns the kind and the id of a flow for the account's product, or (0, 0) without one. An
// account without a product returns early, so it cannot match a flow whose product id is empty as
// well.
QPair<int, int> CUserConfig::getProductFlowByAccount(const std::string& accountKey) const
{
    const boost::shared_ptr<CAccount> account = getAccountData(QString::fromStdString(accountKey));
    if (!account || account->getProductId().empty())
        return qMakePair(0, 0);
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    for (const auto& entry : m_mapWorkFlows)
        if (entry.second.strProductId == account->getProductId())
            return qMakePair(entry.second.iKind, entry.first);
    return qMakePair(0, 0);
}

// The list is copied under the lock, but the nodes in it are shared with the stored flow. An
// unknown flow id gives an empty list, which looks the same as a flow without next nodes.
std::list<boost::shared_ptr<gqservice::CProductWorkFlowNode>> CUserConfig::getNextUserNodesForOpAccount(int flowId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_mapWorkFlows.find(flowId);
    return it == m_mapWorkFlows.end() ? std::list<boost::shared_ptr<gqservice::CProductWorkFlowNode>>()
                                      : it->second.lstNextNodes;
}

std::list<std::string> CUserConfig::getSameLevelUsers(int flowId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_mapWorkFlows.find(flowId);
    return it == m_mapWorkFlows.end() ? std::list<std::string>() : it->second.lstSameLevelUsers;
}

bool CUserConfig::getUserLoginStatus(const std::string& userId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_setLoggedInUsers.count(userId) != 0;
}

// Calling it twice with the same state changes nothing further. A load or a reset replaces the
// whole set, so marks made here last until then.
void CUserConfig::setUserLoginStatus(const std::string& userId, bool bLoggedIn)
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    if (bLoggedIn)
        m_setLoggedInUsers.insert(userId);
    else
        m_setLoggedInUsers.erase(userId);
}

// Gives the atomic itself, so callers can load or store through it. HintAlgorithm leaves the
// switch and shares the last return, so a value outside the enumerators also ends at a real flag.
std::atomic<bool>& CUserConfig::hintFlag(EHintFlag flag)
{
    switch (flag) {
    case HintRandVolume:
        return shouldHintRandVolume;
    case HintTimeInterval:
        return shouldHintTimeInterval;
    case HintKvAlgorithm:
        return shouldHintKvAlgorithmHelpDialog;
    case HintCustomAlgorithm:
        return shouldHintCustomAlgorithmHelpDialog;
    case HintAlgorithm:
        break;
    }
    return shouldHintAlgorithm;
}

// Each user gets a record of their own, and all work without a user id shares "hint_flags". If the
// name check turns down "a/b", its bytes 61 2f 62 make the key "hint_flags.x612f62".
std::string CUserConfig::hintRecordKey() const
{
    const std::string userId = getUserId();
    if (userId.empty())
        return "hint_flags";
    if (persist::CPersistService::isValidName(userId))
        return "hint_flags." + userId;
    // A user id that cannot name a file is kept by its bytes in hex.
    return "hint_flags.x" + QByteArray::fromStdString(userId).toHex().toStdString();
}

void CUserConfig::storeHint(EHintFlag flag, bool bHint)
{
    // The mutex covers the store, the snapshot of all flags and the queueing of the write. Without
    // it, two threads could queue their snapshots in the wrong order and leave the older one as
    // the kept record. hintRecordKey locks m_mutex inside, so m_hintMutex must not be taken while
    // m_mutex is held.
    std::lock_guard<std::mutex> lock(m_hintMutex);
    hintFlag(flag).store(bHint);
    bson::BSONObjBuilder builder;
    for (int i = 0; i < kHintFlagCount; ++i)
        builder.append(kHintNames[i], hintFlag(static_cast<EHintFlag>(i)).load());
    persist::CPersistService::instance()->asyncWriteData(kHintStore, hintRecordKey(), builder.obj(), false);
}

void CUserConfig::applyKeptHints()
{
    // The same mutex as in storeHint, so a setter on another thread cannot slip in between reading
    // the record and storing its flags, which would put the old value back.
    std::lock_guard<std::mutex> lock(m_hintMutex);
    const bson::BSONObj kept = persist::CPersistService::instance()->readData(kHintStore, hintRecordKey());
    for (int i = 0; i < kHintFlagCount; ++i) {
        const bson::BSONElement e = kept.getField(kHintNames[i]);
        // A flag that is absent from the record or is not a boolean keeps the value it was loaded
        // with.
        if (e.isBoolean())
            hintFlag(static_cast<EHintFlag>(i)).store(e.boolean());
    }
}

void CUserConfig::setShouldHintAlgorithm(bool bHint)
{
    storeHint(HintAlgorithm, bHint);
    // Sent after storeHint has returned and released m_hintMutex, so a directly connected slot can
    // read the new value or call a hint setter without locking itself out. The signal goes out
    // even when the value has not changed; the other hint setters send none.
    emit sigShouldHintAlgorithm(HintAlgorithm, bHint);
}

void CUserConfig::setShouldHintRandVolume(bool bHint)
{
    storeHint(HintRandVolume, bHint);
}

void CUserConfig::setShouldHintTimeInterval(bool bHint)
{
    storeHint(HintTimeInterval, bHint);
}

void CUserConfig::setShouldHintKvAlgorithmHelpDialog(bool bHint)
{
    storeHint(HintKvAlgorithm, bHint);
}

void CUserConfig::setShouldHintCustomAlgorithmHelpDialog(bool bHint)
{
    storeHint(HintCustomAlgorithm, bHint);
}

// A file that cannot be opened leaves the settings as they are, and so does an empty one, since
// loadFromData finds no JSON object in it.
bool CUserConfig::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GQ_LOG_WARN(this, "user configuration not loaded: cannot read {}", path.toStdString());
        return false;
    }
    return loadFromData(file.readAll());
}

CUserConfig* getUserConfig()
{
    return utils::CSingletonT<CUserManager>::instance()->getUserConfig();
}

CUserConfig* getUserConfigShadow()
{
    return utils::CSingletonT<CUserManager>::instance()->getUserConfigShadow();
}

// This and the next few functions ask the current configuration on each call, so their answers
// follow a load or a reset.
bool hasRootRoleTradeAuth()
{
    return getUserConfig()->hasRootRoleTradeAuth();
}

bool hasDispatchUserAuth()
{
    return getUserConfig()->hasDispatchUserAuth();
}

bool hasKvAlgoPlus2()
{
    return getUserConfig()->hasKvAlgoPlus2();
}

bool hasRoundTrading()
{
    return getUserConfig()->hasRoundTrading();
}

bool hasShowFiccTradeTypeList()
{
    return getUserConfig()->isShowFiccTradeTypeList();
}

// An id outside the table gives an empty text, so a caller that shows the result has to provide
// for that case.
QString getRoleNameById(int roleId)
{
    switch (roleId) {
    case 90:
        return QStringLiteral("投资总监");
    case 91:
        return QStringLiteral("投资决策委员");
    case 100:
        return QStringLiteral("投资顾问");
    case 101:
        return QStringLiteral("基金经理");
    case 102:
        return QStringLiteral("投资经理");
    case 200:
        return QStringLiteral("交易员");
    case 300:
        return QStringLiteral("风控专员");
    case 400:
        return QStringLiteral("平仓员");
    case 500:
        return QStringLiteral("系统管理员");
    default:
        return QString();
    }
}

// Puts the display currency behind each part of a text split at "-", replacing a currency already
// there. With 美元 as the display currency, "A-B[港币]" becomes "A[美元]-B[美元]".
QString changeMoneyTypeString(const QString& text, gqservice::EKvTraderType type)
{
    const int t = static_cast<int>(type);
    // Compared as whole values, not bit by bit, so a mask that joins two trader types returns the
    // text unchanged.
    if (t != gqservice::KvTraderHGT && t != gqservice::KvTraderSGT && t != gqservice::KvTraderOverseaStock)
        return text;
    const QString& currency = currencyName(getUserConfig()->m_iDisplayCurrency.load());
    if (currency.isEmpty())
        return text;
    QStringList parts = text.split(QLatin1Char('-'));
    for (QString& part : parts) {
        // Empty parts stay empty, so doubled or outer dashes survive the join: "A--B" keeps both
        // dashes.
        if (part.isEmpty())
            continue;
        if (part.endsWith(QLatin1Char(']'))) {
            const int open = part.lastIndexOf(QLatin1Char('['));
            // The length leaves out both brackets: in "B[港币]" with size 5 and open 1, 5 - 1 - 2 =
            // 2 characters are compared. Brackets around other text are kept, and the currency
            // goes behind them.
            if (open >= 0 && isCurrencyName(part.midRef(open + 1, part.size() - open - 2)))
                part.truncate(open);
        }
        part += QLatin1Char('[') + currency + QLatin1Char(']');
    }
    return parts.join(QLatin1Char('-'));
}

QString getEmptyValue(const QString& text)
{
    return text.isEmpty() ? getUserConfig()->getEmptyValueText() : text;
}

} // namespace WN
