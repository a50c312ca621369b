// The algorithm help button: its image follows the algorithm notice's flag.
#include "NoticeTestSupport.h"

#include "dialogs/AlgorithmHelpButton.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "dialog/DialogTestHook.h"
#include "uievent/BaseEventId.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using QY::CDialogTestHook;
using QY::CModalAnswer;
using namespace wntest;

namespace {

// Shown while the flag still asks for the notice; the other key is shown once the flag is cleared.
const QString kPending = QStringLiteral("img_btn_medium_error");
const QString kAccepted = QStringLiteral("img_btn_medium_help");

// The flag belongs to the shared user configuration, so it is set to true on both sides of a test
// and the tests may clear it freely.
class AlgorithmHelpButtonThreads : public ::testing::Test
{
protected:
    void SetUp() override { WN::getUserConfig()->setShouldHintAlgorithm(true); }
    void TearDown() override { WN::getUserConfig()->setShouldHintAlgorithm(true); }
};

} // namespace

TEST_F(AlgorithmHelpButtonThreads, TheImageFollowsTheFlagFromConstructionAndAnAccept)
{
    CRecordingHost host;
    {
        // Set before construction, so the button has to read the flag itself; no signal reaches it
        // later in this block.
        WN::getUserConfig()->setShouldHintAlgorithm(false);
        WN::CAlgorithmHelpButton accepted(8, &host);
        EXPECT_EQ(accepted.imageKey(), kAccepted);
    }
    WN::getUserConfig()->setShouldHintAlgorithm(true);
    WN::CAlgorithmHelpButton button(8, &host);
    EXPECT_EQ(button.imageKey(), kPending);

    // The user ticks the box of the algorithm notice and accepts it.
    {
        // The hook answers the modal notice in place of a user. The tick has to come before the
        // accept, since the accept is what stores it.
        CDialogTestHook::CScope scope([](QDialog* dialog, const QY::STModalRecord&) {
            reminderBox(dialog)->setChecked(true);
            return CModalAnswer::button(QY::DialogButtonAccept);
        });
        WN::CAlgorithmHelpDialog::doHelp();
    }
    // No event processing is needed: the change happens on the button's own thread, so the slot
    // has already run.
    EXPECT_EQ(button.imageKey(), kAccepted);
    WN::getUserConfig()->setShouldHintAlgorithm(true);
    EXPECT_EQ(button.imageKey(), kPending);
}

TEST_F(AlgorithmHelpButtonThreads, ASignalFromAWorkerThreadArrivesQueuedOnTheGuiThread)
{
    CRecordingHost host;
    WN::CAlgorithmHelpButton button(8, &host);
    ASSERT_EQ(button.imageKey(), kPending);
    std::thread worker([] { WN::getUserConfig()->setShouldHintAlgorithm(false); });
    worker.join();
    // The worker has ended and the flag is cleared, but the slot call still waits in the GUI
    // thread's queue until processEvents() delivers it.
    EXPECT_EQ(button.imageKey(), kPending) << "the slot runs on the GUI thread, not the worker's";
    QCoreApplication::processEvents();
    EXPECT_EQ(button.imageKey(), kAccepted);
    EXPECT_FALSE(WN::getUserConfig()->shouldHintAlgorithm);
}

TEST_F(AlgorithmHelpButtonThreads, OnlyTheSignalsFlagCountsAndADeadButtonIsLeftAlone)
{
    CRecordingHost host;
    auto button = std::make_unique<WN::CAlgorithmHelpButton>(8, &host);
    struct STCase {
        const char* what;
        int iFlag;
        bool bHint;
        QString image;
    };
    const STCase cases[] = {
        {"cleared, int 0", 0, false, kAccepted},
        {"set, another int", 3, true, kPending},
        {"cleared, a negative int", -1, false, kAccepted},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emitted directly, without changing the stored flag, so the image can only come from the
        // signal's bool. The int is varied to show that it has no influence.
        emit WN::getUserConfig()->sigShouldHintAlgorithm(c.iFlag, c.bHint);
        EXPECT_EQ(button->imageKey(), c.image);
    }
    button.reset();
    // Nothing is connected to the dead button any more.
    WN::getUserConfig()->setShouldHintAlgorithm(false);
    // A change from another thread would be queued for the button, so events are processed
    // afterwards to bring out a call to the destroyed object.
    std::thread worker([] { WN::getUserConfig()->setShouldHintAlgorithm(true); });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.findChildren<WN::CAlgorithmHelpButton*>().isEmpty());
}

TEST_F(AlgorithmHelpButtonThreads, AClickOnlyTellsTheParent)
{
    CRecordingHost host;
    WN::CAlgorithmHelpButton button(8, &host);
    button.resize(button.expectedSize());
    showAndWait(&host);
    // Were a notice to open, the hook would dismiss it and record it, so the test would fail on
    // the count instead of blocking.
    CDialogTestHook::CScope scope(CModalAnswer::dismiss());
    click(&button);
    ASSERT_EQ(host.count(QY::BaseEventButtonClicked), 1);
    // The event carries the ID given to the constructor, which is how the parent tells its buttons
    // apart.
    EXPECT_EQ(host.last(QY::BaseEventButtonClicked)->a, 8);
    EXPECT_EQ(CDialogTestHook::recordCount(), 0) << "the button opens no notice";
}
