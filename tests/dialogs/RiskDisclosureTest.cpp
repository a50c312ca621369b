// The risk disclosure of technology-board convertible bonds: when it asks,
// what counts as consent and the exact record accepting stores.
#include "dialogs/RiskDisclosureDialog.h"

#include "dialog/BaseDialog.h"
#include "dialog/DialogTestHook.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "persist/PersistService.h"
#include "utils/Singleton.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using QY::CDialogTestHook;
using QY::CModalAnswer;

namespace {

// The store and key also appear as folder and file name in the path the last test opens, so a
// change here needs the same change there.
const char kStore[] = "KvQuickInitData";
const char kKey[] = "KcbConvertibaleBondAgreementRecord";

// Reaches the consent known to the process.
class CConsent : public WN::CRiskDisclosureDialog
{
public:
    // The flag is a static member of the dialog class, reached by deriving from it; no dialog has
    // to be created.
    static bool agreed() { return s_bAgreed; }
    // Once consent is known, tryRiskDisclosure answers true without asking, so a test that expects
    // a question must forget it first.
    static void forget() { s_bAgreed = false; }
};

// With this switch off even a bond order passes without a question, which is why reset() turns it
// on.
void setSwitch(bool bOn)
{
    utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->setModule(
        "mdl_auth", "mdl_auth_kcb_convertibale_bond_agreement", bOn);
}

gqservice::CCodeOrderParam order(const char* market, const char* code)
{
    gqservice::CCodeOrderParam leg;
    leg.stockInfo.market = market;
    leg.stockInfo.stockCode = code;
    return leg;
}

// Only the second order is a bond that needs the disclosure: the first appears alone among the
// orders that ask nothing. A check that looked at the first order only would miss it.
const std::vector<gqservice::CCodeOrderParam> kBondOrder = {order("SH", "600519"), order("SH", "118031")};

// The callback chooses the type of the stored element, so cases can write a boolean, a number or a
// text under the same name. The cases read straight afterwards without waitForWrites, so they
// count on a read seeing a write that was just queued.
void store(const std::function<void(bson::BSONObjBuilder&)>& fill)
{
    bson::BSONObjBuilder builder;
    fill(builder);
    persist::CPersistService::instance()->asyncWriteData(kStore, kKey, builder.obj(), false);
}

// What landed in the store, once the service's worker wrote it.
QByteArray storedBytes()
{
    return persist::CPersistService::instance()->storedBytes(kStore, kKey);
}

// The known consent, the module switch and the stored records all outlast a single test. They are
// reset before and after each one, so the result does not depend on the order in which tests run.
class RiskDisclosure : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        CConsent::forget();
        setSwitch(true);
        persist::CPersistService::instance()->clear();
    }
};

} // namespace

TEST_F(RiskDisclosure, TheDisclosureShowsOnlyForABondWithoutAStoredBooleanTrue)
{
    struct STCase {
        const char* what;
        bool bSwitch;
        std::vector<gqservice::CCodeOrderParam> orders;
        std::function<void(bson::BSONObjBuilder&)> stored; // null: no record
        bool bShown;
        // Tells two kinds of true answer apart: with nothing to ask about, consent stays unknown,
        // while a stored true makes it known to the process.
        bool bAgreedAfter;
    };
    auto storedTrue = [](bson::BSONObjBuilder& b) { b.append("agreed", true); };
    // The rows that must read nothing still have a true in the store, so a needless read would
    // show up as consent afterwards. Their orders are near misses: 118031 under the other market,
    // and 11803, one digit short.
    const STCase cases[] = {
        {"an empty list reads nothing", true, {}, storedTrue, false, false},
        {"no bond reads nothing", true, {order("SH", "600519"), order("SZ", "118031"), order("SH", "11803")},
         storedTrue, false, false},
        {"the switch off", false, kBondOrder, nullptr, false, false},
        {"no record", true, kBondOrder, nullptr, true, false},
        {"a record without the element", true, kBondOrder, [](bson::BSONObjBuilder& b) { b.append("other", true); },
         true, false},
        {"a stored false", true, kBondOrder, [](bson::BSONObjBuilder& b) { b.append("agreed", false); }, true,
         false},
        {"a stored int32 1", true, kBondOrder, [](bson::BSONObjBuilder& b) { b.append("agreed", 1); }, true, false},
        {"a stored text", true, kBondOrder, [](bson::BSONObjBuilder& b) { b.append("agreed", "true"); }, true,
         false},
        {"a stored true", true, kBondOrder, storedTrue, false, true},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so each row has to clear what the row before it
        // left.
        reset();
        setSwitch(c.bSwitch);
        if (c.stored)
            store(c.stored);
        // Any dialog that appears is dismissed, so the call returns true only when nothing was
        // asked.
        CDialogTestHook::CScope scope(CModalAnswer::dismiss());
        EXPECT_EQ(WN::CRiskDisclosureDialog::tryRiskDisclosure(c.orders), !c.bShown) << "declined when shown";
        // The count starts again with each scope. The test stops here on a mismatch because
        // lastRecord() below needs a showing.
        ASSERT_EQ(CDialogTestHook::recordCount(), c.bShown ? 1 : 0);
        if (c.bShown) {
            const QY::STModalRecord record = CDialogTestHook::lastRecord();
            EXPECT_EQ(record.strTitle, QStringLiteral("风险揭示书"));
            EXPECT_EQ(record.lstButtonTexts, (QStringList{"接受", "取消"}));
            EXPECT_TRUE(record.strText.contains(QStringLiteral("科创板可转换公司债券")));
        }
        EXPECT_EQ(CConsent::agreed(), c.bAgreedAfter);
    }
}

TEST_F(RiskDisclosure, AcceptingStoresTheFourteenBytesAndTheNextCallAsksNothing)
{
    CDialogTestHook::CScope scope(CModalAnswer::button(QY::DialogButtonAccept));
    EXPECT_TRUE(WN::CRiskDisclosureDialog::tryRiskDisclosure(kBondOrder));
    EXPECT_EQ(CDialogTestHook::recordCount(), 1);
    EXPECT_EQ(CDialogTestHook::lastRecord().iResult, int(QY::DialogButtonAccept));
    // A list of single characters gets no terminator, so sizeof is 14. The length must be passed
    // on: without it QByteArray would stop at the first zero and hold one byte.
    const char kExpected[] = {0x0E, 0x00, 0x00, 0x00, 0x08, 'a', 'g', 'r', 'e', 'e', 'd', 0x00, 0x01, 0x00};
    EXPECT_EQ(storedBytes(), QByteArray(kExpected, sizeof(kExpected)));
    EXPECT_TRUE(CConsent::agreed());

    // Known for the process: a stored false is not even read.
    store([](bson::BSONObjBuilder& b) { b.append("agreed", false); });
    // Still inside the same scope, so a count of 1 means this second call opened no dialog.
    EXPECT_TRUE(WN::CRiskDisclosureDialog::tryRiskDisclosure(kBondOrder));
    EXPECT_EQ(CDialogTestHook::recordCount(), 1);
}

TEST_F(RiskDisclosure, DecliningStoresNothingAndAsksAgain)
{
    // Cancel and plain dismissal must behave alike. Each is tried twice in one scope, and the
    // count of 2 shows that a refusal is not remembered.
    for (const CModalAnswer& answer : {CModalAnswer::button(QY::DialogButtonCancel), CModalAnswer::dismiss()}) {
        SCOPED_TRACE(answer.kind());
        CDialogTestHook::CScope scope(answer);
        EXPECT_FALSE(WN::CRiskDisclosureDialog::tryRiskDisclosure(kBondOrder));
        EXPECT_FALSE(WN::CRiskDisclosureDialog::tryRiskDisclosure(kBondOrder));
        EXPECT_EQ(CDialogTestHook::recordCount(), 2);
        EXPECT_TRUE(persist::CPersistService::instance()->readData(kStore, kKey).isEmpty());
        EXPECT_TRUE(storedBytes().isEmpty());
        EXPECT_FALSE(CConsent::agreed());
    }
}

TEST_F(RiskDisclosure, AConsentStoredInFilesHoldsAtTheNextStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The service is a shared instance that outlives this test, while the temporary folder is
    // deleted when the test ends.
    persist::CPersistService* service = persist::CPersistService::instance();
    service->setStorageFolder(folder.path());
    {
        // The inner block ends this hook before the restart below, so the next scope answers
        // differently and counts from zero.
        CDialogTestHook::CScope scope(CModalAnswer::button(QY::DialogButtonAccept));
        EXPECT_TRUE(WN::CRiskDisclosureDialog::tryRiskDisclosure(kBondOrder));
    }
    // The record is written asynchronously, so the file can be opened only after the pending
    // writes are done.
    service->waitForWrites();
    QFile file(QDir(folder.path()).filePath(QStringLiteral("KvQuickInitData/KcbConvertibaleBondAgreementRecord.bson")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().size(), 14);

    // The next start: nothing known to the process, the record read from its file.
    CConsent::forget();
    // With the process's consent forgotten and the service's records cleared, the file is the one
    // place left from which a true can come.
    service->clear();
    // If the dialog were shown after all, dismissing it would make the call return false and the
    // count 1.
    CDialogTestHook::CScope scope(CModalAnswer::dismiss());
    EXPECT_TRUE(WN::CRiskDisclosureDialog::tryRiskDisclosure(kBondOrder));
    EXPECT_EQ(CDialogTestHook::recordCount(), 0);
    EXPECT_TRUE(CConsent::agreed());
    service->setStorageFolder(QString());
}
