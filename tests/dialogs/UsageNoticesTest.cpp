// The usage notices: when tryHelp shows them, what accepting stores, and the
// one window each keeps.
#include "NoticeTestSupport.h"

#include "support/Input.h"

#include "basewidget/SimpleTextWidget.h"
#include "dialog/DialogTestHook.h"
#include "uiresource/UiResource.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <cstdlib>

#include <gtest/gtest.h>

using QY::CDialogTestHook;
using QY::CModalAnswer;
using namespace wntest;

namespace {

// The flags and the notice windows outlive a test, so every test starts and ends with all five
// reminders switched on.
class UsageNotices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setAllFlags(true);
        // The time-interval notice keeps its box between showings (and so
        // between tests): start each test with it cleared.
        CDialogTestHook::CScope scope([](QDialog* dialog, const QY::STModalRecord&) {
            // Dismissing stores nothing, so clearing the box here leaves the flags just set to
            // true as they are.
            reminderBox(dialog)->setChecked(false);
            return CModalAnswer::dismiss();
        });
        // doHelp runs the hook above before it returns. That hook's scope ends with SetUp, so this
        // showing is not counted in the tests.
        WN::CTimeIntervalHelpDialog::doHelp();
    }
    void TearDown() override { setAllFlags(true); }
};

// The tests that loop over every notice use this list, so a new enumerator has to be added here to
// be covered.
const ENotice kAllNotices[] = {NoticeAlgorithm, NoticeRandVolume, NoticeTimeInterval, NoticeKvAlgorithm,
                               NoticeCustomAlgorithm};

// Clicks inside the live modal loop, as the user would: the box when
// bToggleBox, then the accept button.
CModalAnswer clickInside(QDialog* dialog, bool bToggleBox)
{
    // The hook runs before the modal loop does, so the clicks are queued and fire once the loop
    // handles events. The box comes first because accepting stores its state and closes the
    // notice. With the dialog as context, the queued clicks are dropped if it is destroyed.
    QTimer::singleShot(0, dialog, [dialog, bToggleBox] {
        if (bToggleBox)
            click(reminderBox(dialog));
        click(acceptButton(dialog));
    });
    // Has the hook let the real modal loop run, so the result comes from the clicks and not from a
    // prepared answer.
    return CModalAnswer::live(5000);
}

} // namespace

// Calls each notice's tryHelp through the table with one list of order types and counts the
// windows shown. A dismissal must leave the flag as it was, whether or not the notice appeared.
TEST_F(UsageNotices, TryHelpShowsTheNoticeOnlyForItsOrderTypesWhileTheFlagIsSet)
{
    struct STCase {
        const char* what;
        ENotice which;
        bool bFlag;
        std::initializer_list<int> orderTypes;
        bool bShown;
    };
    // The rows pair each match with near misses: type 13 brings up the smart algorithm notice but
    // not the round trip one, and type 16 the reverse. Two legs of type 2 still give one window,
    // so showing is decided per call and not per leg. Only the time interval notice appears for an
    // empty list.
    const STCase cases[] = {
        {"algorithm, order type 1", NoticeAlgorithm, true, {1}, true},
        {"algorithm, order type 7", NoticeAlgorithm, true, {7}, true},
        {"algorithm, a later leg of type 7", NoticeAlgorithm, true, {0, 2, 7}, true},
        {"algorithm, types 0 and 5 only", NoticeAlgorithm, true, {0, 5}, false},
        {"algorithm, no legs", NoticeAlgorithm, true, {}, false},
        {"algorithm, flag cleared", NoticeAlgorithm, false, {1}, false},
        {"random volume, second leg of type 2", NoticeRandVolume, true, {0, 2}, true},
        {"random volume, two legs of type 2 show it once", NoticeRandVolume, true, {2, 2}, true},
        {"random volume, types 0 and 5 only", NoticeRandVolume, true, {0, 5}, false},
        {"random volume, flag cleared", NoticeRandVolume, false, {2}, false},
        {"random volume, algorithm legs", NoticeRandVolume, true, {1, 7}, false},
        {"smart algorithm, type 13", NoticeKvAlgorithm, true, {13}, true},
        {"smart algorithm, type 16", NoticeKvAlgorithm, true, {16}, false},
        {"smart algorithm, flag cleared", NoticeKvAlgorithm, false, {13}, false},
        {"round trip, type 16", NoticeCustomAlgorithm, true, {16}, true},
        {"round trip, type 13", NoticeCustomAlgorithm, true, {13}, false},
        {"round trip, flag cleared", NoticeCustomAlgorithm, false, {16}, false},
        {"time interval needs no orders", NoticeTimeInterval, true, {}, true},
        {"time interval, flag cleared", NoticeTimeInterval, false, {}, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The other four flags stay set, so a row with a cleared flag passes only if the notice
        // looks at its own flag.
        setAllFlags(true);
        setFlag(c.which, c.bFlag);
        // A new scope for each row starts the count at zero, which the expected 1 or 0 relies on.
        CDialogTestHook::CScope scope(CModalAnswer::dismiss());
        notice(c.which).tryHelp(legs(c.orderTypes));
        ASSERT_EQ(CDialogTestHook::recordCount(), c.bShown ? 1 : 0);
        if (c.bShown) {
            EXPECT_EQ(CDialogTestHook::lastRecord().strTitle, notice(c.which).title);
        }
        // Closing the notice leaves the flag.
        EXPECT_EQ(flagOf(c.which), c.bFlag);
    }
}

// The flag is the opposite of the box at the moment of accepting. In the first showing the box
// opens clear, the click ticks it and false is stored. In the second it opens ticked, the same
// click clears it and true is stored.
TEST_F(UsageNotices, AcceptingWithTheBoxTickedThenClearedStoresFalseThenTrue)
{
    for (ENotice which : kAllNotices) {
        SCOPED_TRACE(notice(which).name);
        ASSERT_TRUE(flagOf(which));
        // Filled by the hook before any click, so it holds the state in which each showing opened.
        QVector<bool> lstBoxAtStart;
        CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
            lstBoxAtStart << reminderBox(dialog)->isChecked();
            return clickInside(dialog, true);
        });
        notice(which).doHelp();
        EXPECT_FALSE(flagOf(which)) << "a ticked box declines further reminders";
        notice(which).doHelp();
        EXPECT_TRUE(flagOf(which)) << "a cleared box asks for them again";

        ASSERT_EQ(CDialogTestHook::recordCount(), 2);
        // Both showings of this notice are in the scope's records, and each must have been closed
        // by a real click on the accept button.
        for (const QY::STModalRecord& shown : CDialogTestHook::records()) {
            EXPECT_TRUE(shown.bLive);
            EXPECT_EQ(shown.iResult, int(QY::DialogButtonAccept));
            EXPECT_TRUE(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(shown.lstButtonTexts.contains(QStringLiteral("接受")));
        }
        // The time interval notice meets this too, although its box is not set from the flag: it
        // was left ticked by the first showing. It opens clear the first time because SetUp
        // cleared it.
        EXPECT_EQ(lstBoxAtStart, (QVector<bool>{false, true}));
    }
}

TEST_F(UsageNotices, TheSetterRunsOnEveryAcceptAndNotOnAClose)
{
    // Storing true over true cannot be seen in the flag itself, so the test counts the signal the
    // setter sends. It is sent even when the value stays the same.
    QSignalSpy spy(WN::getUserConfig(), &WN::CUserConfig::sigShouldHintAlgorithm);
    {
        // Accepted as shown: the box is clear, so the flag is stored again as true.
        CDialogTestHook::CScope scope([](QDialog* dialog, const QY::STModalRecord&) {
            // Accepts without touching the box, so the value stored equals the one already there.
            return clickInside(dialog, false);
        });
        WN::CAlgorithmHelpDialog::doHelp();
    }
    ASSERT_EQ(spy.count(), 1);
    // The second argument of the signal carries the stored value.
    EXPECT_EQ(spy.at(0).at(1).toBool(), true);
    {
        // The close control ends the dialog as rejected, which is how it differs from the accept
        // button's own result.
        CDialogTestHook::CScope scope(CModalAnswer::button(QY::DialogButtonClose));
        WN::CAlgorithmHelpDialog::doHelp();
        EXPECT_EQ(CDialogTestHook::lastRecord().iResult, int(QDialog::Rejected));
    }
    {
        CDialogTestHook::CScope scope(CModalAnswer::dismiss());
        WN::CAlgorithmHelpDialog::doHelp();
    }
    // Two more showings have passed since the accept, and the count has not moved.
    EXPECT_EQ(spy.count(), 1) << "the close control and Escape store nothing";
    EXPECT_TRUE(flagOf(NoticeAlgorithm));
}

// Shows each notice three times, with its flag true, true and then false, and leaves the box
// ticked each time without accepting. This separates a box that is set from the flag at each
// showing from one that keeps what the user left.
TEST_F(UsageNotices, ASecondShowingIsTheSameWindowWithItsBoxSetFromTheFlag)
{
    for (ENotice which : kAllNotices) {
        SCOPED_TRACE(notice(which).name);
        // A guarded pointer turns null when its window is deleted. With plain pointers, a new
        // window at the same address could pass for the old one.
        QVector<QPointer<QDialog>> lstShown;
        QVector<bool> lstBoxAtStart;
        CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
            lstShown << dialog;
            // Read before the box is ticked below, since the tick would hide how the showing
            // began.
            lstBoxAtStart << reminderBox(dialog)->isChecked();
            // The user ticks the box and closes the notice with the frame.
            reminderBox(dialog)->setChecked(true);
            // Closing this way must not store the tick, so the flag is still true at the second
            // showing.
            return CModalAnswer::button(QY::DialogButtonClose);
        });
        notice(which).doHelp();
        EXPECT_TRUE(flagOf(which));
        notice(which).doHelp();
        // Cleared elsewhere (another window's notice) between the showings.
        setFlag(which, false);
        // The flag is now false, so a box that follows it opens ticked.
        notice(which).doHelp();
        setFlag(which, true);

        ASSERT_EQ(lstShown.size(), 3);
        EXPECT_FALSE(lstShown[0].isNull());
        EXPECT_EQ(lstShown[0], lstShown[1]);
        EXPECT_EQ(lstShown[1], lstShown[2]);
        // Without a parent, no other window deletes the notice when it goes, so it can be kept for
        // later showings.
        EXPECT_EQ(lstShown[0]->parent(), nullptr);
        if (which == NoticeTimeInterval) {
            // Not set again: the box as the user left it.
            EXPECT_EQ(lstBoxAtStart, (QVector<bool>{false, true, true}));
        } else {
            // The second showing opens clear although the box was left ticked, because the flag
            // was still true. The third opens ticked because the flag was cleared in between.
            EXPECT_EQ(lstBoxAtStart, (QVector<bool>{false, false, true}));
        }
    }
}

// Either entry must lead to the one kept window; a window for each would let their boxes drift
// apart.
TEST_F(UsageNotices, TryHelpAndDoHelpOfTheTimeIntervalNoticeShareItsWindow)
{
    QVector<QDialog*> lstShown;
    CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
        lstShown << dialog;
        return CModalAnswer::dismiss();
    });
    WN::CTimeIntervalHelpDialog::tryHelp();
    WN::CTimeIntervalHelpDialog::doHelp();
    // Two showings also prove that tryHelp did not skip its own, as SetUp had set the flag.
    ASSERT_EQ(lstShown.size(), 2);
    EXPECT_EQ(lstShown[0], lstShown[1]);
}

TEST_F(UsageNotices, TheFrameShowsTitleReminderTextAndAcceptButton)
{
    struct STCase {
        ENotice which;
        const char* ending; // how the box's text ends: the random-volume text keeps its ASCII comma
        // In a notice that scrolls, the accept button may lie below the visible part, so its lower
        // edge is not compared with the dialog's height.
        bool bScrolls;
    };
    const STCase cases[] = {
        {NoticeAlgorithm, "我已阅读、充分理解并接受算法交易使用提示，不再提醒", true},
        {NoticeRandVolume, "我已阅读、充分理解并接受随机量交易使用提示, 不再提醒", false},
        {NoticeTimeInterval, "我已阅读、充分理解并接受隔时交易使用提示，不再提醒", false},
        {NoticeKvAlgorithm, "我已阅读、充分理解并接受智能算法使用提示，不再提醒", true},
        {NoticeCustomAlgorithm, "我已阅读、充分理解并接受回转算法使用提示，不再提醒", true},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(notice(c.which).name);
        QRect boxRect;
        QRect acceptRect;
        QSize dialogSize;
        // These four are filled while the notice is open and checked after doHelp returns. The
        // button can still be used then because the notice keeps its window after closing.
        QY::CMediumNormalButton* accept = nullptr;
        CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
            // Measured while the notice is shown, then closed with the frame.
            QTimer::singleShot(0, dialog, [&, dialog] {
                // By the time this runs the hook has returned and its dialog parameter is gone, so
                // the pointer was captured by copy. The other captures live in the loop body,
                // which waits in doHelp.
                accept = acceptButton(dialog);
                // A widget's own position is relative to its parent, so both rectangles are mapped
                // to the dialog before they are compared.
                boxRect = QRect(reminderBox(dialog)->mapTo(dialog, QPoint()), reminderBox(dialog)->size());
                acceptRect = QRect(accept->mapTo(dialog, QPoint()), accept->size());
                dialogSize = dialog->size();
                // No text runs past the list that holds it (its line ends would be cut).
                for (QWidget* text : dialog->findChildren<QWidget*>()) {
                    // QRect::right() is the left edge plus the width minus one. A text 100 wide at
                    // 0 in a parent 100 wide ends at 99, exactly the limit.
                    if (qobject_cast<QY::CSimpleTextWidget*>(text) || qobject_cast<QLabel*>(text)) {
                        EXPECT_LE(text->geometry().right(), text->parentWidget()->width() - 1)
                            << text->metaObject()->className();
                    }
                }
                // Ends the modal loop, so doHelp can return with the measurements taken.
                click(static_cast<QY::CCommonDialog*>(dialog)->closeButton());
            });
            return CModalAnswer::live(5000);
        });
        notice(c.which).doHelp();
        // Null here means the queued measuring never ran, and the checks below would have nothing
        // to work on.
        ASSERT_TRUE(accept);
        const QY::STModalRecord shown = CDialogTestHook::lastRecord();
        EXPECT_EQ(shown.iResult, int(QDialog::Rejected));
        EXPECT_EQ(shown.strTitle, notice(c.which).title);
        // The check box counts among the recorded button texts and comes before the accept button.
        EXPECT_EQ(shown.lstButtonTexts, (QStringList{QString::fromUtf8(c.ending), QStringLiteral("接受")}));
        EXPECT_EQ(accept->id(), int(QY::DialogButtonAccept));
        EXPECT_GE(acceptRect.width(), QY::CUiResource::instance()->getSize("siz_user_agreement_dialog_btn_width"));
        // The box at the left of the bottom row, the accept button at its right.
        EXPECT_GT(acceptRect.left(), boxRect.right());
        // The centres may lie at most 2 pixels apart, so a small difference from rounding still
        // counts as one row.
        EXPECT_LT(std::abs(acceptRect.center().y() - boxRect.center().y()), 3);
        EXPECT_LE(acceptRect.right(), dialogSize.width());
        // Below a long text it is scrolled to; the notices without a scroll area show it.
        if (!c.bScrolls) {
            EXPECT_LE(acceptRect.bottom(), dialogSize.height());
        }
    }
}

// The expected sizes are computed from the resource keys, so a changed resource value moves both
// sides. Only the offsets added to them are fixed here.
TEST_F(UsageNotices, FixedSizesFollowTheSizeKeys)
{
    QY::CUiResource* store = QY::CUiResource::instance();
    const int W = store->getSize("wn_siz_user_algorithm_help_dialog_width");
    const int H = store->getSize("wn_siz_user_algorithm_help_dialog_height");
    const int HRand = store->getSize("wn_siz_user_rand_volume_help_dialog_height");
    const int bm = store->getSize("siz_dialog_border_margin");
    struct STCase {
        ENotice which;
        QSize size;
    };
    // The border margin counts on both sides, hence twice. If W were 500 and bm 10, the algorithm
    // notice would be 520 wide and the smart algorithm one 530.
    const STCase cases[] = {
        {NoticeAlgorithm, QSize(W + 2 * bm, H - 30 + 2 * bm)},
        {NoticeRandVolume, QSize(W + 2 * bm, HRand + 2 * bm)},
        {NoticeTimeInterval, QSize(W + 2 * bm, H + 60 + 2 * bm)},
        {NoticeKvAlgorithm, QSize(W + 10 + 2 * bm, H + 2 * bm)},
        {NoticeCustomAlgorithm, QSize(W + 10 + 2 * bm, H + 2 * bm)},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(notice(c.which).name);
        // Stays invalid until the hook fills it, so a notice that never appears fails the
        // comparison below.
        QSize size;
        CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
            size = dialog->size();
            // Equal minimum and maximum sizes are what keep the user from resizing the window.
            EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
            return CModalAnswer::dismiss();
        });
        notice(c.which).doHelp();
        EXPECT_EQ(size, c.size);
    }
}
