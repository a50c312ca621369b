#pragma once
// The logged-in user's configuration, held by the user library.
//
// One configuration lives for the process (WN::getUserConfig(), never null).
// It starts with the defaults below and no accounts; loadFromFile/loadFromData
// replace all of it from a JSON settings file (see SampleUserConfig.json in the
// resources for the layout), and tests change single settings with the setters.
//
// Threads: every reader may run on any thread. The plain settings are atomics
// (public ones are read and written directly); the accounts, groups, products,
// rights and texts sit behind a reader/writer lock and are handed out as
// copies or as pointers to objects that never change. A reload is seen value
// by value: each value is whole, old or new.
//
// Hint flags: the five usage notices' "still to be shown" flags (true: show
// the notice). They are read directly and written through their setters,
// which keep the user's choice in the persistence service (store "user", key
// "hint_flags.<user id>"); a load takes the settings file's "hints" and then
// the choices kept for its user. setShouldHintAlgorithm raises
// sigShouldHintAlgorithm(HintAlgorithm, new value) on the calling thread, on
// every call.

#include "traderservice/TraderTypes.h"
#include "traderstruct/ProductWorkFlowNode.h"
#include "user/Account.h"
#include "user/TradingVolumeConfig.h"
#include "utils/FormatNumberFlag.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>

namespace WN {

// The currency that money columns are shown in: the trading services'
// money types (a character code).
enum EDisplayCurrency : int {
    DisplayCurrencyCny = gqservice::KvMoneyCny,
    DisplayCurrencyUsd = gqservice::KvMoneyUsd,
    DisplayCurrencyHkd = gqservice::KvMoneyHkd,
};

// Rights of the user, as the trading services number them.
enum EUserAuth : int {
    UserAuthKvAlgorithm = 0,
};

// The hint flags, as the int of sigShouldHintAlgorithm counts them.
enum EHintFlag : int {
    HintAlgorithm = 0,
    HintRandVolume = 1,
    HintTimeInterval = 2,
    HintKvAlgorithm = 3,
    HintCustomAlgorithm = 4,
};

class WNPLATFORM_EXPORT CUserConfig : public QObject
{
    Q_OBJECT
public:
    static const char* const kSampleResource;
    // Where the user's hint choices are kept (persist::CPersistService).
    static const char* const kHintStore;

    CUserConfig();
    CUserConfig(const CUserConfig&) = delete;
    CUserConfig& operator=(const CUserConfig&) = delete;

    // Settings read directly.
    // On: volumes in shares; off: volume fields in lots.
    std::atomic<bool> m_bVolumeInShares{true};
    // EDisplayCurrency.
    std::atomic<int> m_iDisplayCurrency{DisplayCurrencyCny};
    // 0: rates divide foreign amounts; other values multiply.
    std::atomic<int> m_iRateConversion{0};
    // 1: global amounts are converted to the home currency.
    std::atomic<int> m_iGlobalCurrency{0};
    // Day counts grouped in thousands.
    std::atomic<bool> m_bDayCountSegmented{false};
    // On: texts that show only some of their bar-separated parts show whole.
    std::atomic<bool> m_bFullText{false};

    // The usage notices' hint flags: read directly, written by the setters.
    std::atomic<bool> shouldHintAlgorithm{true};
    std::atomic<bool> shouldHintRandVolume{true};
    std::atomic<bool> shouldHintTimeInterval{true};
    std::atomic<bool> shouldHintKvAlgorithmHelpDialog{true};
    std::atomic<bool> shouldHintCustomAlgorithmHelpDialog{true};
    void setShouldHintAlgorithm(bool bHint);
    void setShouldHintRandVolume(bool bHint);
    void setShouldHintTimeInterval(bool bHint);
    void setShouldHintKvAlgorithmHelpDialog(bool bHint);
    void setShouldHintCustomAlgorithmHelpDialog(bool bHint);
    // The persistence key of the current user's hint choices.
    std::string hintRecordKey() const;

    // The rate that turns Hong Kong dollars of the Shanghai (bSgt false) or
    // Shenzhen (bSgt true) connect into the amounts shown; the largest double
    // when none is known (the default).
    double getDisplayExchangeRate(bool bSgt) const;
    void setDisplayExchangeRate(bool bSgt, double rate);

    // The quote ladder's settings.
    // Hong Kong connect volumes are shown and filled in lots of 100.
    std::atomic<bool> m_bHkConnectVolumeInLots{false};
    // A Hong Kong connect book without levels 2 to 5 gets the exchange's
    // price steps in their place.
    std::atomic<bool> m_bFillHkPriceSteps{false};
    // Volume clicks may fill cumulative volumes, a double click may order and
    // the wheel may change the cumulative ratio.
    std::atomic<bool> m_bLadderQuickOrderEnabled{false};
    // 0: the wheel changes the cumulative ratio and the tip shows it; other
    // values: neither.
    std::atomic<int> m_iLadderVolumeMode{0};
    // The ratio applied to cumulative volumes, in [kMinCumulativeVolumeRatio,
    // 1.0]; 1.0 unless set. The setter limits the ratio to that range and
    // ignores a value that is not a number.
    static constexpr double kMinCumulativeVolumeRatio = 0.01;
    double getCumulativeVolumeRatio() const { return m_dCumulativeVolumeRatio.load(); }
    void setCumulativeVolumeRatio(double ratio);

    // The user's digit-grouping flag: FormatNumberSegmented or FormatNumberNone.
    utils::EFormatNumberFlag getSegmentedFormatFlag() const;
    void setSegmentedFormat(bool bOn);
    // The user's decimals for money and default precision (0 to 15).
    int getPrecisionFormatFlag() const;
    void setPrecisionFormatFlag(int decimals);

    int getRole() const { return m_iRole.load(); }
    void setRole(int role) { m_iRole.store(role); }
    std::string getUserId() const;
    std::string getUserNameStr() const;
    void setUser(const std::string& userId, const std::string& userName);
    int getVeskUserType() const { return m_iVeskUserType.load(); }
    void setVeskUserType(int type) { m_iVeskUserType.store(type); }

    // Whether the user's firm trades Hong Kong stocks through its own platform.
    bool hasHKTradePlatform() const { return m_bHKTradePlatform.load(); }
    void setHKTradePlatform(bool bOn) { m_bHKTradePlatform.store(bOn); }
    // Whether the fixed-income trade types are listed for the user.
    bool isShowFiccTradeTypeList() const { return m_bShowFiccTradeTypeList.load(); }
    void setShowFiccTradeTypeList(bool bOn) { m_bShowFiccTradeTypeList.store(bOn); }

    // Whether the user may run the extended splitting algorithm.
    bool hasKvAlgoPlus2() const { return m_bKvAlgoPlus2.load(); }
    void setKvAlgoPlus2(bool bOn) { m_bKvAlgoPlus2.store(bOn); }
    // Round trading (a strategy that closes what it opens within the day):
    // "platform.roundTrading" of the settings file.
    bool hasRoundTrading() const { return m_bRoundTrading.load(); }
    void setRoundTrading(bool bOn) { m_bRoundTrading.store(bOn); }
    // Whether order pads show an order validity time: "platform.showValidity".
    bool isShowValidity() const { return m_bShowValidity.load(); }
    void setShowValidity(bool bOn) { m_bShowValidity.store(bOn); }

    // The user's business lines, an int of gqservice::EKvTraderType bits.
    int getTraderTypeSet() const { return m_iTraderTypeSet.load(); }
    void setTraderTypeSet(int traderTypes) { m_iTraderTypeSet.store(traderTypes); }
    bool hasTraderType(int traderType) const { return traderType != 0 && (getTraderTypeSet() & traderType) == traderType; }
    // Whether an instrument's Hong Kong connect flags (bit 0 Shanghai, bit 2
    // Shenzhen) name a connect that the user trades (business line 128 for
    // Shanghai, 16384 for Shenzhen).
    bool isHgtFlag(int hkConnectFlags) const;
    bool isSgtFlag(int hkConnectFlags) const;

    bool hasUserAuth(int auth) const;
    void setUserAuths(const std::set<int>& auths);

    // What an empty cell shows (WN::getEmptyValue); empty by default.
    QString getEmptyValueText() const;
    void setEmptyValueText(const QString& text);

    // The client's commitment text that the commitment letter shows (the
    // settings' "commitmentInfo"); empty by default. The name's spelling is
    // the terminal's.
    QString getComitmentInfo() const;
    void setComitmentInfo(const QString& text);

    // Instruction approval ("commandMode", "workFlows" and "loggedInUsers" of
    // the settings file).
    // On: the user's orders go as instructions to an approver of the
    // product's work flow. Read and written directly.
    std::atomic<bool> commandApproveMode{false};
    // On: a change of the approval mode also switches the terminal's theme.
    // Read directly.
    std::atomic<bool> switchThemeWithCommandMode{false};
    bool isCommandApproveMode() const { return commandApproveMode.load(); }
    // The approval work flow of the account's product: (the flow's kind, its
    // id); (0, 0) when the account, its product or a flow of the product is
    // unknown.
    QPair<int, int> getProductFlowByAccount(const std::string& accountKey) const;
    // The steps after the user's own in the flow of that id, in order; empty
    // for an unknown flow. The nodes never change.
    std::list<boost::shared_ptr<gqservice::CProductWorkFlowNode>> getNextUserNodesForOpAccount(int flowId) const;
    // The other users at the user's own step of that flow, in order.
    std::list<std::string> getSameLevelUsers(int flowId) const;
    // Whether that user is logged in to the trading services now (false for
    // a user the terminal has not heard of).
    bool getUserLoginStatus(const std::string& userId) const;
    void setUserLoginStatus(const std::string& userId, bool bLoggedIn);
    // The root-role trading right (the user may send an instruction to
    // himself) and the dispatch right (the user hands instructions on).
    bool hasRootRoleTradeAuth() const { return m_bRootRoleTradeAuth.load(); }
    void setRootRoleTradeAuth(bool bOn) { m_bRootRoleTradeAuth.store(bOn); }
    bool hasDispatchUserAuth() const { return m_bDispatchUserAuth.load(); }
    void setDispatchUserAuth(bool bOn) { m_bDispatchUserAuth.store(bOn); }

    // Accounts in the configuration's order.
    QVector<boost::shared_ptr<CAccount>> getAccountDatas() const;
    // The account of a key, or null.
    boost::shared_ptr<CAccount> getAccountData(const QString& key) const;
    bool hasAccount(gqservice::EKVBrokerType brokerType, const QString& key) const;
    // The key of the user's first account of a broker type, or empty.
    std::string getOneBrokerTypeAccountKey(gqservice::EKVBrokerType brokerType) const;
    // The user's Hong Kong connect account (Shanghai, type 7, or Shenzhen,
    // type 11) of that key, or null.
    boost::shared_ptr<gqservice::CAccountInfo> getGgtAccInfoByKey(const std::string& key) const;
    // Whether the settings list the user's account of that record's key
    // among the Shenzhen-Hong Kong connect accounts as well (a per-account
    // flag of the settings file); false for null or an account the user
    // does not have.
    bool isNeedTranslateSgtAcc(const boost::shared_ptr<gqservice::CAccountInfo>& account) const;

    // Groups of a broker type in the configuration's order.
    QVector<boost::shared_ptr<CAccountGroup>> getAccountGroups(gqservice::EKVBrokerType brokerType) const;
    // The group of that name and broker type, or null.
    boost::shared_ptr<CAccountGroup> getAccountGroup(gqservice::EKVBrokerType brokerType, const QString& name) const;
    bool hasAccountGroup(gqservice::EKVBrokerType brokerType, const QString& name) const;

    boost::shared_ptr<gqservice::CProduct> getProduct(const std::string& productId) const;
    // The product of an account, or null when the account or its product is unknown.
    boost::shared_ptr<gqservice::CProduct> getAccountProduct(const std::string& accountKey) const;
    // The same for an account record (its key); null for a null account.
    boost::shared_ptr<gqservice::CProduct> getAccountProduct(const boost::shared_ptr<gqservice::CAccountInfo>& account) const;
    // Whether a product takes orders from a signal list / a file list; false
    // for null.
    bool hasProductSignalList(const boost::shared_ptr<gqservice::CProduct>& product) const;
    bool hasProductFileList(const boost::shared_ptr<gqservice::CProduct>& product) const;

    // Replaces accounts, groups and products. Group members are given as
    // account keys; account group names are filled from the groups. False
    // (no change) for an empty or repeated account key or product id.
    struct STAccountEntry {
        std::string strKey;
        QString strDisplayId;
        QString strName;
        gqservice::EKVBrokerType eBrokerType;
        std::string strProductId;
        bool bSgtTranslated = false;
        // The short name the user gave the account (账号简称); empty for none.
        QString strShortName = QString();
    };
    struct STGroupEntry {
        QString strName;
        gqservice::EKVBrokerType eBrokerType;
        QStringList lstAccountKeys;
    };
    bool setAccounts(const QVector<STAccountEntry>& accounts, const QVector<STGroupEntry>& groups,
                     const QVector<gqservice::CProduct>& products);

    // The trading-volume settings (never null). A load or reset replaces them
    // with the rest of the configuration; tests set their own.
    CTradingVolumeConfig* getTradingVolumeConfig() { return &m_tradingVolume; }
    const CTradingVolumeConfig* getTradingVolumeConfig() const { return &m_tradingVolume; }

    // Replace the whole configuration from a JSON file or text. False, and no
    // change, when it cannot be read or a value has the wrong type.
    bool loadFromFile(const QString& path);
    bool loadFromData(const QByteArray& json);
    // Back to the defaults without accounts (every hint flag set).
    void resetToDefaults();

signals:
    // From setShouldHintAlgorithm, with HintAlgorithm and the new value.
    void sigShouldHintAlgorithm(int iFlag, bool bHint);

private:
    struct STAccountBook {
        QVector<boost::shared_ptr<CAccount>> lstAccounts;
        QHash<QString, boost::shared_ptr<CAccount>> mapAccounts;
        QVector<boost::shared_ptr<CAccountGroup>> lstGroups;
        QHash<QString, boost::shared_ptr<gqservice::CProduct>> mapProducts;
    };
    struct STSettings;
    struct STWorkFlow {
        int iKind = 0;
        std::string strProductId;
        std::list<boost::shared_ptr<gqservice::CProductWorkFlowNode>> lstNextNodes;
        std::list<std::string> lstSameLevelUsers;
    };
    // By flow id.
    using WorkFlowMap = std::map<int, STWorkFlow>;
    static bool buildBook(const QVector<STAccountEntry>& accounts, const QVector<STGroupEntry>& groups,
                          const QVector<gqservice::CProduct>& products, STAccountBook& out);
    void apply(const STSettings& settings, STAccountBook&& book);
    std::atomic<bool>& hintFlag(EHintFlag flag);
    void storeHint(EHintFlag flag, bool bHint);
    // Takes the choices kept for the current user over the loaded flags.
    void applyKeptHints();

    std::atomic<bool> m_bSegmented{true};
    std::atomic<int> m_iPrecision{2};
    std::atomic<int> m_iRole{0};
    std::atomic<int> m_iVeskUserType{0};
    std::atomic<bool> m_bHKTradePlatform{false};
    std::atomic<bool> m_bShowFiccTradeTypeList{false};
    std::atomic<bool> m_bKvAlgoPlus2{false};
    std::atomic<bool> m_bRoundTrading{false};
    std::atomic<bool> m_bShowValidity{false};
    std::atomic<int> m_iTraderTypeSet{0};
    std::atomic<double> m_dHgtRate;
    std::atomic<double> m_dSgtRate;
    std::atomic<double> m_dCumulativeVolumeRatio{1.0};
    std::atomic<bool> m_bRootRoleTradeAuth{false};
    std::atomic<bool> m_bDispatchUserAuth{false};

    // Orders the hint write-throughs, so the kept record is the latest.
    std::mutex m_hintMutex;
    mutable std::shared_mutex m_mutex;
    std::string m_strUserId;
    std::string m_strUserName;
    QString m_strEmptyValueText;
    QString m_strComitmentInfo;
    std::set<int> m_setAuths;
    STAccountBook m_book;
    WorkFlowMap m_mapWorkFlows;
    std::set<std::string> m_setLoggedInUsers;
    CTradingVolumeConfig m_tradingVolume;
};

// utils::CSingletonT<WN::CUserManager>::instance()->getUserConfig().
WNPLATFORM_EXPORT CUserConfig* getUserConfig();

// The shadow copy of the user's configuration: the settings as the terminal's
// settings pages show and edit them before the user applies them. It is a
// configuration object of its own (the defaults until someone loads it), not
// kept in step with getUserConfig(): the settings window copies values into
// it when it opens and back when the user applies. Never null.
WNPLATFORM_EXPORT CUserConfig* getUserConfigShadow();

// getUserConfig()->hasRootRoleTradeAuth() and ->hasDispatchUserAuth().
WNPLATFORM_EXPORT bool hasRootRoleTradeAuth();
WNPLATFORM_EXPORT bool hasDispatchUserAuth();

// getUserConfig()->hasKvAlgoPlus2().
WNPLATFORM_EXPORT bool hasKvAlgoPlus2();
// getUserConfig()->hasRoundTrading().
WNPLATFORM_EXPORT bool hasRoundTrading();

// Whether the fixed-income trade-type list is shown for the user.
WNPLATFORM_EXPORT bool hasShowFiccTradeTypeList();

// The display name of a role (90, 91, 100, 101, 102, 200, 300, 400, 500);
// empty for any other value.
WNPLATFORM_EXPORT QString getRoleNameById(int roleId);

// A money header given the currency its values are shown in: for the Hong
// Kong connect and overseas trader types (0x80, 0x4000, 0x800000) each
// "-"-separated part gets the user's display currency as a trailing tag
// ("成交金额[港币]"), replacing a currency tag it already has, so applying it
// again changes nothing; other trader types keep the text.
WNPLATFORM_EXPORT QString changeMoneyTypeString(const QString& text, gqservice::EKvTraderType type);

// The text a cell shows for a formatted text: the text itself, or the user's
// empty-value text when it is empty.
WNPLATFORM_EXPORT QString getEmptyValue(const QString& text);

} // namespace WN
