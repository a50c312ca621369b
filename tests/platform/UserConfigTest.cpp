/*
 * Exercises the process-wide user configuration through its public calls: JSON goes in by
 * resource, file or byte array, and the tests read back accounts, groups, products and display
 * settings, then the free helpers that consult the same object. A load replaces the whole state,
 * even under concurrent readers, or is refused and leaves it untouched. The objects under test are
 * singletons, so a value set in one test would reach the next; a fixture or closing lines put the
 * defaults back. The last two tests cover quote server and environment settings.
 */
#include "env/Config.h"
#include "env/QuotersConfig.h"
#include "user/UserManager.h"
#include "utils/Singleton.h"

#include <boost/make_shared.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

std::string u8(const QString& text) { return text.toStdString(); }

using gqservice::KvBrokerFuture;
using gqservice::KvBrokerHGT;
using gqservice::KvBrokerStock;
using WN::CUserConfig;

QByteArray sampleJson()
{
    QFile file(QString::fromLatin1(CUserConfig::kSampleResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the vector, so comparing two lists checks count, order and identity of the
// accounts in one step. The thread test relies on this to spot a mixture of two loads.
QStringList keysOf(const QVector<boost::shared_ptr<WN::CAccount>>& accounts)
{
    QStringList keys;
    for (const auto& account : accounts)
        keys << account->getKeyQs();
    return keys;
}

// Gives each test the default configuration and leaves the defaults behind, since tests outside
// this fixture share the same object. The shadow configuration is not covered, so a test that
// changes it has to reset it itself.
class UserConfig : public ::testing::Test
{
protected:
    void SetUp() override { WN::getUserConfig()->resetToDefaults(); }
    void TearDown() override { WN::getUserConfig()->resetToDefaults(); }
};

TEST_F(UserConfig, TheShadowIsAConfigurationOfItsOwn)
{
    CUserConfig* shadow = WN::getUserConfigShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_NE(shadow, WN::getUserConfig());
    EXPECT_EQ(shadow, utils::CSingletonT<WN::CUserManager>::instance()->getUserConfigShadow());
    shadow->resetToDefaults();
    // Writes go in both directions, 0x3 to the main object and 0x40 to the shadow, so state shared
    // between the two would show on one side.
    WN::getUserConfig()->setTraderTypeSet(0x3);
    EXPECT_EQ(shadow->getTraderTypeSet(), 0) << "not kept in step";
    shadow->setTraderTypeSet(0x40);
    EXPECT_EQ(WN::getUserConfig()->getTraderTypeSet(), 0x3);
    ASSERT_TRUE(shadow->loadFromData(sampleJson()));
    EXPECT_EQ(shadow->getTraderTypeSet(), 1 | 2 | 4 | 8 | 32 | 128);
    EXPECT_TRUE(WN::getUserConfig()->getAccountDatas().isEmpty());
    shadow->resetToDefaults();
}

TEST_F(UserConfig, DefaultsBeforeAnyLoad)
{
    const CUserConfig* user = WN::getUserConfig();
    EXPECT_EQ(user, utils::CSingletonT<WN::CUserManager>::instance()->getUserConfig());
    EXPECT_TRUE(user->m_bVolumeInShares);
    // The currency is stored as a character code: '0' is 48, so a comparison with the integer 0
    // would fail.
    EXPECT_EQ(user->m_iDisplayCurrency, '0');
    EXPECT_EQ(user->getSegmentedFormatFlag(), utils::FormatNumberSegmented);
    EXPECT_EQ(user->getPrecisionFormatFlag(), 2);
    EXPECT_FALSE(user->m_bFullText);
    EXPECT_EQ(user->getRole(), 0);
    EXPECT_TRUE(user->getAccountDatas().isEmpty());
    // A look-up that finds nothing answers with a null pointer, or with an empty string where the
    // result is a key. Callers have to test for it before use.
    EXPECT_FALSE(user->getAccountData(QStringLiteral("2_0010012345")));
    EXPECT_EQ(user->getOneBrokerTypeAccountKey(KvBrokerStock), "");
    EXPECT_FALSE(user->getAccountGroup(KvBrokerStock, QStringLiteral("股票组合A")));
    EXPECT_FALSE(WN::hasShowFiccTradeTypeList());
}

TEST_F(UserConfig, SampleLoadsAccountsGroupsAndProducts)
{
    CUserConfig* user = WN::getUserConfig();
    ASSERT_TRUE(user->loadFromFile(QString::fromLatin1(CUserConfig::kSampleResource)));
    EXPECT_EQ(user->getRole(), 200);
    EXPECT_EQ(user->getUserNameStr(), "王磊");
    EXPECT_TRUE(user->hasUserAuth(WN::UserAuthKvAlgorithm));
    EXPECT_FALSE(user->hasUserAuth(1));
    EXPECT_TRUE(user->hasTraderType(gqservice::KvTraderHGT));
    EXPECT_FALSE(user->hasTraderType(gqservice::KvTraderGold));

    const auto accounts = user->getAccountDatas();
    ASSERT_EQ(accounts.size(), 19);
    EXPECT_EQ(accounts.front()->getKey(), "2_0010012345");
    EXPECT_EQ(user->getOneBrokerTypeAccountKey(KvBrokerFuture), "1_88001001");
    const auto futures = user->getAccountData(QStringLiteral("1_88001002"));
    ASSERT_TRUE(futures);
    EXPECT_EQ(u8(futures->getName()), "量化对冲3号-期货");
    EXPECT_EQ(u8(futures->getDisplayId()), "88001002");
    EXPECT_EQ(futures->shortName(), "量化3号期货");
    EXPECT_EQ(user->getAccountData(QStringLiteral("3_0060012345"))->shortName(), "");
    EXPECT_EQ(user->getAccountData(QStringLiteral("2_0010012345"))->shortName(), "稳健1号");
    EXPECT_EQ(futures->getGroupNames(), QStringList{QStringLiteral("期货组合")});
    // Key and broker type must both agree: the same key is found under futures and denied under
    // stock. Groups follow the same rule with their name.
    EXPECT_TRUE(user->hasAccount(KvBrokerFuture, QStringLiteral("1_88001002")));
    EXPECT_FALSE(user->hasAccount(KvBrokerStock, QStringLiteral("1_88001002")));

    const auto stockGroups = user->getAccountGroups(KvBrokerStock);
    ASSERT_EQ(stockGroups.size(), 3);
    EXPECT_EQ(stockGroups.front()->getAccounts().keys(),
              (QStringList{QStringLiteral("2_0010012345"), QStringLiteral("2_0010023456")}));
    EXPECT_TRUE(user->hasAccountGroup(KvBrokerHGT, QStringLiteral("港股通组")));
    EXPECT_FALSE(user->hasAccountGroup(KvBrokerFuture, QStringLiteral("股票组合A")));

    // The product is reached through the key of an account, not through its own id.
    const auto product = user->getAccountProduct("1_88001002");
    ASSERT_TRUE(product);
    EXPECT_EQ(u8(product->getName()), "量化对冲3号");
    EXPECT_TRUE(product->hasFileList());
    EXPECT_FALSE(product->hasSignalList());
    EXPECT_FALSE(user->getAccountProduct("no such account"));
}

TEST_F(UserConfig, AccountsAreAccountRecordsWithTheirLookUps)
{
    CUserConfig* user = WN::getUserConfig();
    ASSERT_TRUE(user->loadFromData(sampleJson()));

    // An account is the trading service's account record.
    const auto account = user->getAccountData(QStringLiteral("2_0010012345"));
    ASSERT_TRUE(account);
    // Binding this reference needs CAccount to derive from CAccountInfo, so code that knows the
    // plain record can be handed an account of the configuration.
    const gqservice::CAccountInfo& record = *account;
    EXPECT_EQ(record.getKey(), "2_0010012345");
    EXPECT_EQ(record.getBaseId(), gqservice::KindAccountInfo);
    EXPECT_EQ(record.brokerType(), int(KvBrokerStock));
    EXPECT_EQ(record.accountNumber(), "0010012345");
    EXPECT_EQ(record.accountName(), "稳健增长1号-普通");
    EXPECT_EQ(account->getGroupNames(), (QStringList{QStringLiteral("股票组合A"), QStringLiteral("量化组合")}));
    EXPECT_EQ(u8(WN::accountDisplayIDQs(record)), "0010012345(稳健增长1号-普通)");

    // Filled field by field to walk the fallbacks: a key alone gives 9_k, a number without a name
    // gives 123 with no empty brackets, and the full record above gives number(name).
    gqservice::CAccountInfo bare;
    bare.setData(gqservice::CAccountInfo::FieldAccountKey, std::string("9_k"));
    EXPECT_EQ(u8(WN::accountDisplayIDQs(bare)), "9_k") << "without a number the key stands in";
    bare.setData(gqservice::CAccountInfo::FieldAccountNumber, std::string("123"));
    EXPECT_EQ(u8(WN::accountDisplayIDQs(bare)), "123");

    // bGgt says whether the key leads to a connect account, bTranslate whether that account is
    // flagged. The last two rows separate the conditions: the stock account exists but is of
    // another kind, and 7_none has the prefix of a connect key but no account behind it.
    struct Case {
        const char* what;
        const char* key;
        bool bGgt;
        bool bTranslate;
    } cases[] = {
        {"Shanghai connect, flagged", "7_0010045678", true, true},
        {"Shanghai connect", "7_0010023456", true, false},
        {"Shenzhen connect", "11_0020023456", true, false},
        {"a stock account", "2_0010012345", false, false},
        {"no such account", "7_none", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ggt = user->getGgtAccInfoByKey(c.key);
        EXPECT_EQ(static_cast<bool>(ggt), c.bGgt);
        if (ggt) {
            EXPECT_EQ(ggt->getKey(), c.key);
        }
        // The probe carries a key and nothing else, so the answer has to come from the configured
        // account with that key, not from fields of the record passed in.
        auto probe = boost::make_shared<gqservice::CAccountInfo>();
        probe->setData(gqservice::CAccountInfo::FieldAccountKey, std::string(c.key));
        EXPECT_EQ(user->isNeedTranslateSgtAcc(probe), c.bTranslate) << "asked with a plain account record";
    }
    EXPECT_FALSE(user->isNeedTranslateSgtAcc(boost::shared_ptr<gqservice::CAccountInfo>()));

    // The two lists are independent, hence all four combinations. The rows without a product pass
    // a null pointer to hasProductSignalList and hasProductFileList, which must answer false
    // instead of dereferencing it.
    struct ProductCase {
        const char* what;
        const char* account;
        bool bProduct;
        bool bSignal;
        bool bFile;
    } products[] = {
        {"both lists", "2_0010012345", true, true, true},
        {"a signal list only", "2_0010023456", true, true, false},
        {"a file list only", "2_0010056789", true, false, true},
        {"neither list", "2_0010067890", true, false, false},
        {"no product", "2_0010034567", false, false, false},
        {"no account", "2_none", false, false, false},
    };
    for (const ProductCase& c : products) {
        SCOPED_TRACE(c.what);
        const auto product = user->getAccountProduct(c.account);
        EXPECT_EQ(static_cast<bool>(product), c.bProduct);
        EXPECT_EQ(user->hasProductSignalList(product), c.bSignal);
        EXPECT_EQ(user->hasProductFileList(product), c.bFile);
    }
}

TEST_F(UserConfig, ALoadReplacesEverythingAndARefusedOneChangesNothing)
{
    CUserConfig* user = WN::getUserConfig();
    ASSERT_TRUE(user->loadFromData(sampleJson()));
    // The texts break rules on syntax, the top-level object, value types, ranges, required fields
    // or uniqueness. Precision 16 is one past the limit of 15, and 1.5 is not whole;
    // volumeInShares wants a boolean, so 1 is refused. The repeated account key "a" is refused
    // although the broker types differ, so keys are unique across broker types.
    const char* refused[] = {
        "{not json",
        "[1, 2]",
        R"({"user": {"role": "200"}})",
        R"({"user": []})",
        R"({"display": {"currency": "9"}})",
        R"({"display": {"precision": 16}})",
        R"({"display": {"precision": 1.5}})",
        R"({"display": {"volumeInShares": 1}})",
        R"({"accounts": [{"key": "a", "brokerType": 2}, {"key": "a", "brokerType": 1}]})",
        R"({"accounts": [{"key": "", "brokerType": 2}]})",
        R"({"accounts": [{"key": "a"}]})",
        R"({"accounts": ["a"]})",
        R"({"groups": [{"name": "g", "brokerType": 2, "accounts": [1]}]})",
        R"({"products": [{"id": "P"}, {"id": "P"}]})",
        R"({"quoteLadder": {"cumulativeVolumeRatio": 0}})",
        R"({"quoteLadder": {"cumulativeVolumeRatio": 1.5}})",
        R"({"quoteLadder": {"fillHkPriceSteps": "yes"}})",
    };
    for (const char* json : refused) {
        EXPECT_FALSE(user->loadFromData(QByteArray(json))) << json;
        // Role and account count both come from the sample loaded first, so a load that cleared
        // them before failing would be caught.
        EXPECT_EQ(user->getRole(), 200) << json;
        EXPECT_EQ(user->getAccountDatas().size(), 19) << json;
    }
    EXPECT_FALSE(user->loadFromFile(QStringLiteral("/nonexistent/user.json")));
    EXPECT_EQ(user->getAccountDatas().size(), 19);

    // Whatever the new file leaves out takes the default.
    ASSERT_TRUE(user->loadFromData(R"({"user": {"role": 101}, "display": {"precision": 4}})"));
    EXPECT_EQ(user->getRole(), 101);
    EXPECT_EQ(user->getPrecisionFormatFlag(), 4);
    EXPECT_TRUE(user->getAccountDatas().isEmpty());
    EXPECT_EQ(user->getUserNameStr(), "");

    ASSERT_TRUE(user->loadFromData(R"({"display": {"fullText": true}})"));
    EXPECT_TRUE(user->m_bFullText);
    EXPECT_FALSE(user->loadFromData(R"({"display": {"fullText": "yes"}})"));
    EXPECT_TRUE(user->m_bFullText);
    user->resetToDefaults();
    EXPECT_FALSE(user->m_bFullText);
}

// A group may list keys for which no account exists. The entry remains with a null account, so
// code walking a group has to check each value.
TEST_F(UserConfig, GroupMembersThatNameNoAccountStayAsNullEntries)
{
    CUserConfig* user = WN::getUserConfig();
    ASSERT_TRUE(user->setAccounts({{"2_a", QStringLiteral("A"), QStringLiteral("甲"), KvBrokerStock, ""}},
                                  {{QStringLiteral("组"), KvBrokerStock, {QStringLiteral("2_x"), QStringLiteral("2_a")}}},
                                  {}));
    const auto group = user->getAccountGroup(KvBrokerStock, QStringLiteral("组"));
    ASSERT_TRUE(group);
    // The keys come out sorted, 2_a before 2_x, although they were given the other way round. The
    // list also proves that the entry for 2_x exists: value() returns null for an absent key too,
    // so the null check below could not tell the difference.
    EXPECT_EQ(group->getAccounts().keys(), (QStringList{QStringLiteral("2_a"), QStringLiteral("2_x")}));
    EXPECT_TRUE(group->getAccounts().value(QStringLiteral("2_a")));
    EXPECT_FALSE(group->getAccounts().value(QStringLiteral("2_x")));
    EXPECT_FALSE(user->setAccounts({{"k", {}, {}, KvBrokerStock, ""}, {"k", {}, {}, KvBrokerFuture, ""}},
                                   {}, {}));
    EXPECT_EQ(user->getAccountDatas().size(), 1);
}

// The volumes pointer is fetched once, before the first load, and stays in use through loads and
// the reset. The settings must therefore change inside the same object; replacing that object
// would leave such pointers dangling.
TEST_F(UserConfig, TradingVolumeSettingsLoadWithTheRestAndGoWithAReset)
{
    CUserConfig* user = WN::getUserConfig();
    const WN::CTradingVolumeConfig* volumes = user->getTradingVolumeConfig();
    EXPECT_FALSE(volumes->getTradeVolumeSetting(gqservice::KvTraderStock, 0));
    EXPECT_TRUE(volumes->getContantsVolume(gqservice::KvTraderStock, 0).isEmpty());

    ASSERT_TRUE(user->loadFromData(sampleJson()));
    const auto stock = volumes->getTradeVolumeSetting(gqservice::KvTraderStock, 0);
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->volumes, (QVector<int>{100, 200, 500, 1000, 2000, 5000}));
    EXPECT_EQ(volumes->getContants(gqservice::KvTraderStock, 0), stock->volumes);
    // Zeros stay in their places, so a caller has to expect 0 among the volumes.
    EXPECT_EQ(volumes->getContantsVolume(gqservice::KvTraderCredit, 0), (QVector<int>{100, 0, 500, 1000, 0, 3000}));
    EXPECT_FALSE(volumes->getTradeVolumeSetting(gqservice::KvTraderStock, 1)) << "another constants type";
    EXPECT_FALSE(volumes->getTradeVolumeSetting(gqservice::KvTraderGold, 0));
    // The mask serves as a key by its exact value, not as a set of bits to test: bit 16 is set in
    // it, yet the look-ups for gold find nothing.
    const int mask = 0x3FF3FFFF;
    const auto ratios = volumes->getTradeVolumeSetting(mask, 0);
    ASSERT_TRUE(ratios);
    EXPECT_FALSE(ratios->fixedRowForType0);
    EXPECT_TRUE(ratios->fixedRowForType1);
    // The last argument picks one of two lists stored in the same setting: true gives the one
    // starting at 100, false the one starting at 250.
    EXPECT_EQ(volumes->getContantsRadio(mask, 0, true), (QVector<int>{100, 200, 333, 500}));
    EXPECT_EQ(volumes->getContantsRadio(mask, 0, false), (QVector<int>{250, 500, 750, 1000}));
    EXPECT_TRUE(volumes->getContantsRadio(gqservice::KvTraderGold, 0, true).isEmpty());

    // A bad entry refuses the whole file, and the settings stay.
    const char* refused[] = {
        R"({"tradingVolume": [{"constantsType": 0, "volumes": [1]}]})",
        R"({"tradingVolume": [{"traderType": 2, "volumes": ["1"]}]})",
        R"({"tradingVolume": [{"traderType": 2, "fixedRowForType0": 1}]})",
        R"({"tradingVolume": [{"traderType": 2, "volumes": [1]}, {"traderType": 2, "volumes": [2]}]})",
        R"({"tradingVolume": {"traderType": 2}})",
    };
    // In turn the texts lack the trader type, hold text for a number, a number for a boolean, a
    // duplicate, and an object where an array belongs. The duplicate counts as one although
    // neither entry names a constants type, since both omissions mean the same.
    for (const char* json : refused) {
        EXPECT_FALSE(user->loadFromData(QByteArray(json))) << json;
        EXPECT_TRUE(volumes->getTradeVolumeSetting(gqservice::KvTraderStock, 0)) << json;
    }

    // A setting handed out stays as it was when a new one replaces it.
    WN::TradeVolumeSetting futures;
    futures.volumes = {1, 2};
    user->getTradingVolumeConfig()->setTradeVolumeSetting(gqservice::KvTraderStock, 0, futures);
    // The pointer in stock was obtained before the replacement and still shows six volumes, while
    // a new look-up shows the two new ones. A holder that wants current values has to ask again.
    EXPECT_EQ(stock->volumes.size(), 6);
    EXPECT_EQ(volumes->getContantsVolume(gqservice::KvTraderStock, 0), (QVector<int>{1, 2}));
    user->getTradingVolumeConfig()->removeTradeVolumeSetting(gqservice::KvTraderStock, 0);
    EXPECT_FALSE(volumes->getTradeVolumeSetting(gqservice::KvTraderStock, 0));

    user->resetToDefaults();
    EXPECT_FALSE(volumes->getTradeVolumeSetting(mask, 0));
}

// Setters pull a value into range where a load refuses it: 99 becomes 15 here, while a JSON
// precision of 16 rejects the whole file. The helpers take no configuration argument and read the
// shared object, so a setter call changes their result at once.
TEST_F(UserConfig, SettersClampAndFreeHelpersFollowThem)
{
    CUserConfig* user = WN::getUserConfig();
    user->setPrecisionFormatFlag(-3);
    EXPECT_EQ(user->getPrecisionFormatFlag(), 0);
    user->setPrecisionFormatFlag(99);
    EXPECT_EQ(user->getPrecisionFormatFlag(), 15);
    user->setSegmentedFormat(false);
    EXPECT_EQ(user->getSegmentedFormatFlag(), utils::FormatNumberNone);
    user->setShowFiccTradeTypeList(true);
    EXPECT_TRUE(WN::hasShowFiccTradeTypeList());

    EXPECT_EQ(u8(WN::getEmptyValue(QString())), "");
    EXPECT_EQ(u8(WN::getEmptyValue(QStringLiteral("12"))), "12");
    // The replacement stands in for empty text, not for zero, so "0" passes unchanged.
    user->setEmptyValueText(QStringLiteral("--"));
    EXPECT_EQ(u8(WN::getEmptyValue(QString())), "--");
    EXPECT_EQ(u8(WN::getEmptyValue(QStringLiteral("0"))), "0");
}

TEST_F(UserConfig, QuoteLadderSettingsLoadAndTheRatioStaysInItsRange)
{
    CUserConfig* user = WN::getUserConfig();
    EXPECT_FALSE(user->m_bHkConnectVolumeInLots);
    EXPECT_FALSE(user->m_bFillHkPriceSteps);
    EXPECT_FALSE(user->m_bLadderQuickOrderEnabled);
    EXPECT_EQ(user->m_iLadderVolumeMode, 0);
    EXPECT_DOUBLE_EQ(user->getCumulativeVolumeRatio(), 1.0);

    const struct {
        const char* what;
        double ratio;
        double stored;
    } cases[] = {
        {"inside the range", 0.35, 0.35},
        {"the floor itself", 0.01, 0.01},
        {"above one", 2.0, 1.0},
        {"zero", 0.0, 0.01},
        {"negative", -0.5, 0.01},
        {"not a number keeps the ratio", std::nan(""), 0.01},
        {"infinity", HUGE_VAL, 1.0},
    };
    // The rows run on one object and their order matters: the not-a-number row expects 0.01
    // because the row before it stored that. NaN compares false with both bounds, so it has no
    // nearest limit and is ignored; infinity is clamped like any large value, to 1.0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user->setCumulativeVolumeRatio(c.ratio);
        EXPECT_DOUBLE_EQ(user->getCumulativeVolumeRatio(), c.stored);
    }

    ASSERT_TRUE(user->loadFromData(R"({"quoteLadder": {"hkConnectVolumeInLots": true, "fillHkPriceSteps": true,
        "quickOrderEnabled": true, "volumeMode": 1, "cumulativeVolumeRatio": 0.25}})"));
    EXPECT_TRUE(user->m_bHkConnectVolumeInLots);
    EXPECT_TRUE(user->m_bFillHkPriceSteps);
    EXPECT_TRUE(user->m_bLadderQuickOrderEnabled);
    EXPECT_EQ(user->m_iLadderVolumeMode, 1);
    EXPECT_DOUBLE_EQ(user->getCumulativeVolumeRatio(), 0.25);
    ASSERT_TRUE(user->loadFromData(sampleJson()));
    EXPECT_FALSE(user->m_bHkConnectVolumeInLots);
    EXPECT_TRUE(user->m_bFillHkPriceSteps);
    EXPECT_DOUBLE_EQ(user->getCumulativeVolumeRatio(), 1.0);
}

TEST_F(UserConfig, RoleNames)
{
    QStringList names;
    // An empty name stands for an unknown role, so each listed id must give some text, and the
    // growing list catches two ids that share one.
    for (int role : {90, 91, 100, 101, 102, 200, 300, 400, 500}) {
        const QString name = WN::getRoleNameById(role);
        EXPECT_FALSE(name.isEmpty()) << role;
        EXPECT_FALSE(names.contains(name)) << role;
        names << name;
    }
    EXPECT_EQ(u8(WN::getRoleNameById(200)), "交易员");
    EXPECT_TRUE(WN::getRoleNameById(0).isEmpty());
    EXPECT_TRUE(WN::getRoleNameById(-1).isEmpty());
}

TEST_F(UserConfig, MoneyHeadersTakeTheDisplayCurrencyOnce)
{
    CUserConfig* user = WN::getUserConfig();
    const auto hgt = gqservice::KvTraderHGT;
    user->m_iDisplayCurrency = WN::DisplayCurrencyHkd;
    // A currency tag already in the header is replaced, as 人民币 becomes 港币. A dash joins two
    // amounts and each takes its own tag. A bracket that is no currency, such as [净], stays and
    // the tag follows it. Stock headers and empty text come back unchanged.
    struct Case {
        const char* header;
        int type;
        const char* expected;
    } cases[] = {
        {"成交金额", hgt, "成交金额[港币]"},
        {"成交金额[人民币]", hgt, "成交金额[港币]"},
        {"买入金额-卖出金额", hgt, "买入金额[港币]-卖出金额[港币]"},
        {"金额[净]", hgt, "金额[净][港币]"},
        {"成交金额", 0x4000, "成交金额[港币]"},
        {"成交金额", gqservice::KvTraderOverseaStock, "成交金额[港币]"},
        {"成交金额", gqservice::KvTraderStock, "成交金额"},
        {"", hgt, ""},
    };
    for (const auto& c : cases) {
        const QString once = WN::changeMoneyTypeString(QString::fromUtf8(c.header), gqservice::EKvTraderType(c.type));
        EXPECT_EQ(u8(once), c.expected) << c.header;
        // Feeding the result back in must not add a second tag.
        EXPECT_EQ(u8(WN::changeMoneyTypeString(once, gqservice::EKvTraderType(c.type))), u8(once)) << c.header;
    }
    // Applied again after the currency changed, the header follows it.
    const QString hkd = WN::changeMoneyTypeString(QStringLiteral("可用资金"), hgt);
    user->m_iDisplayCurrency = WN::DisplayCurrencyCny;
    EXPECT_EQ(u8(WN::changeMoneyTypeString(hkd, hgt)), "可用资金[人民币]");
}

// The two JSON texts differ in keys, account count, role and groups, so whatever a single call
// returns must match one of them in full. The test stands outside the fixture and therefore ends
// with its own reset.
TEST(UserConfigThreads, WorkersReadWholeConfigurationsWhileTheyReload)
{
    CUserConfig* user = WN::getUserConfig();
    const QByteArray first(R"({"user": {"role": 100}, "display": {"volumeInShares": true},
        "accounts": [{"key": "a1", "brokerType": 2}, {"key": "a2", "brokerType": 2}],
        "groups": [{"name": "A", "brokerType": 2, "accounts": ["a1", "a2"]}]})");
    const QByteArray second(R"({"user": {"role": 101}, "display": {"volumeInShares": false},
        "accounts": [{"key": "b1", "brokerType": 1}, {"key": "b2", "brokerType": 1}, {"key": "b3", "brokerType": 1}],
        "groups": [{"name": "B", "brokerType": 1, "accounts": ["b3"]}]})");
    ASSERT_TRUE(user->loadFromData(first));
    const QStringList firstKeys{QStringLiteral("a1"), QStringLiteral("a2")};
    const QStringList secondKeys{QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")};

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                // Each check is limited to the result of one call. The main thread may load
                // between two calls, so keys from the first text and a role from the second are
                // legal together, and comparing across calls would report false failures.
                const QStringList keys = keysOf(user->getAccountDatas());
                if (keys != firstKeys && keys != secondKeys)
                    ++torn;
                const auto group = user->getAccountGroup(KvBrokerStock, QStringLiteral("A"));
                // Group A exists in the first text alone. Null is therefore a valid answer, but a
                // group that is found must have both members, even if a load follows right after.
                if (group && group->getAccounts().size() != 2)
                    ++torn;
                const int role = user->getRole();
                if (role != 100 && role != 101)
                    ++torn;
                (void)user->m_bVolumeInShares.load();
                (void)WN::changeMoneyTypeString(QStringLiteral("金额"), gqservice::KvTraderHGT);
            }
        });
    for (int i = 0; i < 300; ++i) {
        // The first text is already loaded, so round 0 takes the second and each round swaps the
        // contents instead of repeating them.
        ASSERT_TRUE(user->loadFromData(i % 2 ? first : second));
        user->m_iDisplayCurrency = i % 2 ? WN::DisplayCurrencyHkd : WN::DisplayCurrencyCny;
    }
    // The flag has to be set before the joins, since the readers loop until they see it. The
    // counter is judged after the joins, when no thread can add to it.
    stop = true;
    for (auto& t : readers)
        t.join();
    user->resetToDefaults();
    EXPECT_EQ(torn.load(), 0);
}

TEST(EnvConfig, QuoteServersDeliverEveryLevelUnlessSet)
{
    WN::CQuotersConfig* quoters = WN::getQuotersConfig();
    EXPECT_EQ(quoters, utils::CSingletonT<WN::CQuotersConfig>::instance());
    EXPECT_EQ(quoters->getConfig().quoteLevel, WN::CQuoterServersParam::kAllLevels);
    quoters->setQuoteLevel(2);
    EXPECT_EQ(WN::getQuotersConfig()->getConfig().quoteLevel, 2);
    // No fixture guards this singleton, so the level is restored by hand for later tests.
    quoters->setQuoteLevel(WN::CQuoterServersParam::kAllLevels);
}

TEST(EnvConfig, EditionPrecisionThemeAndRootFolder)
{
    WN::CConfig* config = WN::getConfig();
    config->resetToDefaults();
    EXPECT_EQ(config, utils::CSingletonT<WN::CConfig>::instance());
    EXPECT_FALSE(config->isVeskClient());
    EXPECT_EQ(config->m_iMoneyPrecision, -1);
    EXPECT_EQ(u8(config->getTheme()), "new");
    config->setVeskClient(true);
    config->setTheme(QStringLiteral("skyblue"));
    config->m_iMoneyPrecision = 4;
    EXPECT_TRUE(WN::getConfig()->isVeskClient());
    EXPECT_EQ(u8(WN::getConfig()->getTheme()), "skyblue");
    config->resetToDefaults();
    EXPECT_FALSE(config->isVeskClient());
    EXPECT_EQ(config->m_iMoneyPrecision, -1);

    EXPECT_EQ(u8(WN::getRootDir()), u8(QCoreApplication::applicationDirPath()));
    // The trailing slash is removed, so /opt/terminal/ reads back as /opt/terminal. Until a folder
    // is set the application directory answers, and an empty string returns to that, which also
    // clears the folder for later tests.
    WN::setRootDir(QStringLiteral("/opt/terminal/"));
    EXPECT_EQ(u8(WN::getRootDir()), "/opt/terminal");
    EXPECT_EQ(u8(QDir(WN::getRootDir()).filePath(QStringLiteral("data/qtLicense"))), "/opt/terminal/data/qtLicense");
    WN::setRootDir(QString());
    EXPECT_EQ(u8(WN::getRootDir()), u8(QCoreApplication::applicationDirPath()));
}

} // namespace
