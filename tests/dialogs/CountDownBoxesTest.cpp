// The count-down boxes: the restart box's results, count, faces, layout and
// cascade, and the trading prompt's count. Live modal loops tick every few
// milliseconds (CCountDownTick).
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "dialogs/CountDownDialog.h"
#include "dialogs/ReBootCountDownDialog.h"
#include "foundation/CountDownTick.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "dialog/DialogTestHook.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using QY::CDialogTestHook;
using QY::CModalAnswer;
using QY::CReBootCountDownDialog;

namespace {

// Every live loop here runs on this tick: a count of 3 ends after about 15 ms, and one of 600
// would need about 3 seconds, which leaves ample time for a click.
const int kTickMs = 5;

// Reaches the count of shown boxes.
class CActiveBoxes : public CReBootCountDownDialog
{
public:
    // A derived class may read a protected static of its base, so no object of this class is
    // needed.
    static int count() { return s_nActive; }
};

// Gives each test the short tick and takes it back afterwards. A test must hide or close every box
// it shows, since the count of shown boxes is static and is checked for 0 at the end.
class CountDownBoxes : public ::testing::Test
{
protected:
    void SetUp() override { WN::CCountDownTick::setIntervalMs(kTickMs); }
    void TearDown() override
    {
        // The interval is static too: without this call the 5 ms would carry over to whichever
        // test runs next.
        WN::CCountDownTick::setIntervalMs(0);
        // A box still counted here would also shift the place of the boxes shown by later tests.
        EXPECT_EQ(CActiveBoxes::count(), 0);
    }
};

// Builds a box without showing it, and the caller owns it until it closes. The three button texts
// belong to ids 1, 2 and 3 in that order; a null style record selects the default faces.
CReBootCountDownDialog* makeBox(int seconds, QY::CCountDownType kind = QY::CountDownReboot,
                                const QY::CCDButtonStyle* styles = nullptr)
{
    return new CReBootCountDownDialog(styles, QMessageBox::Warning, QStringLiteral("重启提醒"),
                                      QStringLiteral("系统将在"), seconds, QStringLiteral("秒后重启"), kind, true,
                                      QStringLiteral("立即重启"), QStringLiteral("稍后提醒"),
                                      QStringLiteral("取消"));
}

// Blocks until the box has its answer, so a CDialogTestHook::CScope must be in place before the
// call. The scope's handler decides whether a real loop runs or a scripted answer comes back.
int chooseRestart(int seconds)
{
    return CReBootCountDownDialog::getChooseResult(nullptr, nullptr, QStringLiteral("重启提醒"),
                                                   QStringLiteral("交易终端将在"), seconds,
                                                   QStringLiteral("秒后自动重启"), QY::CountDownReboot, true,
                                                   QStringLiteral("立即重启"), QStringLiteral("稍后提醒"),
                                                   QStringLiteral("取消"));
}

// The box holds several labels of this class, so the digits are told apart by their font key.
// Gives null if no label has it.
QY::CSimpleTextWidget* countLabel(QWidget* box)
{
    for (QY::CSimpleTextWidget* label : box->findChildren<QY::CSimpleTextWidget*>())
        if (label->fontKey() == QLatin1String("fnt_default_digit_large_heavy"))
            return label;
    return nullptr;
}

// Null is a useful answer here: the test of the box kinds takes it as proof that a box has no
// link.
QY::CSimpleTextWidget* linkLabel(QWidget* box)
{
    for (QY::CSimpleTextWidget* label : box->findChildren<QY::CSimpleTextWidget*>())
        if (label->isLink())
            return label;
    return nullptr;
}

// isVisibleTo() asks whether the button would be visible once the box is, so the search also works
// on a box that has not been shown. A hidden button counts as missing.
QY::CPushButton* buttonWithId(QWidget* box, int id)
{
    for (QY::CPushButton* button : box->findChildren<QY::CPushButton*>())
        if (button->id() == id && button->isVisibleTo(box))
            return button;
    return nullptr;
}

// Runs the box's modal loop for real; fnInside (if any) acts once it runs.
CDialogTestHook::FHandler live(std::function<void(QDialog*)> fnInside)
{
    // The action is captured by value because the handler outlives the call that made it.
    return [fnInside](QDialog* dialog, const QY::STModalRecord&) {
        // The handler runs before the modal loop starts, so the action is queued with a zero timer
        // and runs once the loop handles events. With the dialog as the timer's context, the
        // action is dropped if the dialog is gone by then.
        if (fnInside)
            QTimer::singleShot(0, dialog, [dialog, fnInside] { fnInside(dialog); });
        return CModalAnswer::live(5000);
    };
}

} // namespace

// Each case opens a real box through chooseRestart() and checks both the number returned and what
// the hook recorded: the link gives 4, a button gives its own id and the end of the count gives 0.
TEST_F(CountDownBoxes, GetChooseResultGivesTheLinkTheButtonOrZeroAtTheEndOfTheCount)
{
    struct STCase {
        const char* what;
        int seconds;
        std::function<void(QDialog*)> fnInside;
        int iResult;
    };
    // Cases without an action must end by themselves, or the loop would not give 0. A start of 0
    // or -2 ends like a count that ran out; -1 is the exception and has its own test.
    const STCase cases[] = {
        {"the link", 600, [](QDialog* box) { wntest::click(linkLabel(box)); }, 4},
        {"the second button", 600, [](QDialog* box) { wntest::click(buttonWithId(box, 2)); }, 2},
        {"the count runs out", 3, nullptr, 0},
        {"started at 0", 0, nullptr, 0},
        {"started below -1", -2, nullptr, 0},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One scope per case: the record count is expected to be 1 in every round, so records must
        // not add up across the cases.
        CDialogTestHook::CScope scope(live(c.fnInside));
        EXPECT_EQ(chooseRestart(c.seconds), c.iResult);
        ASSERT_EQ(CDialogTestHook::recordCount(), 1);
        const QY::STModalRecord record = CDialogTestHook::lastRecord();
        // Shows that the loop really ran and the result did not come from a scripted answer.
        EXPECT_TRUE(record.bLive);
        EXPECT_EQ(record.strTitle, QStringLiteral("重启提醒"));
        EXPECT_TRUE(record.flags & Qt::WindowStaysOnTopHint);
        // The link is not in this list, although it can end the box as well: only the three
        // buttons are recorded.
        EXPECT_EQ(record.lstButtonTexts, (QStringList{"立即重启", "稍后提醒", "取消"}));
    }
}

// Covers ids 1 and 3, which the live cases do not click. The scripted answer must come back
// through the same call as a real one, but without a show that would raise the static count.
TEST_F(CountDownBoxes, AnAnsweredBoxGivesItsButtonAndLeavesTheCascadeAlone)
{
    for (int iButton : {1, 3}) {
        SCOPED_TRACE(iButton);
        CDialogTestHook::CScope scope(CModalAnswer::button(iButton));
        EXPECT_EQ(chooseRestart(600), iButton);
        EXPECT_EQ(CActiveBoxes::count(), 0) << "never shown, never counted";
    }
}

TEST_F(CountDownBoxes, ACountOfMinusOneWaitsForAButton)
{
    // Set inside the timer's action and checked after the loop. If the box closed early, the
    // checks in the action would be skipped, and this value would still be 0.
    int iTicksSeen = 0;
    CDialogTestHook::CScope scope(live([&iTicksSeen](QDialog* box) {
        // Long enough for 40 ticks; the box is still open and its digits unchanged.
        QTimer::singleShot(40 * kTickMs, box, [box, &iTicksSeen] {
            iTicksSeen = 40;
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(countLabel(box)->text(), QStringLiteral("-1"));
            wntest::click(buttonWithId(box, 3));
        });
    }));
    // 3 is the id of the clicked button; a count that had run out would have given 0.
    EXPECT_EQ(chooseRestart(-1), 3);
    EXPECT_EQ(iTicksSeen, 40);
}

// The ticks are direct calls of the slot with no event loop in between, so the digits can be read
// exactly after each one.
TEST_F(CountDownBoxes, DigitsCountDownWithALeadingZeroBelowTenAndTheBoxEndsAtZero)
{
    struct STCase {
        const char* what;
        int seconds;
        QStringList lstShown; // at the start, then after each tick
    };
    // The start value is shown as it is, "5", and only ticks pad it: 5 becomes "04", while 12
    // passes "11" and "10" before "09". Five entries mean four ticks, so the box from 5 stands at
    // 1 afterwards.
    const STCase cases[] = {
        {"from 5", 5, {"5", "04", "03", "02", "01"}},
        {"from 12", 12, {"12", "11", "10", "09", "08"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The box deletes itself when it closes; the QPointer then turns null instead of dangling.
        QPointer<CReBootCountDownDialog> box = makeBox(c.seconds);
        QSignalSpy finished(box.data(), &QDialog::finished);
        QStringList lstShown{countLabel(box)->text()};
        // Starts at 1 because entry 0 was read before the first tick.
        for (int i = 1; i < c.lstShown.size(); ++i) {
            box->slot_MessageTimeout();
            lstShown << countLabel(box)->text();
        }
        EXPECT_EQ(lstShown, c.lstShown);
        EXPECT_EQ(finished.count(), 0);
        if (c.seconds == 5) {
            // The fifth tick takes the count from 1 to 0 and ends the box with result 0.
            box->slot_MessageTimeout();
            ASSERT_EQ(finished.count(), 1);
            EXPECT_EQ(finished.first().first().toInt(), 0);
            // The box's deletion is only posted when it closes. No event loop runs here to deliver
            // it, so it is sent by hand; the null receiver stands for all objects.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(box.isNull()) << "the box deletes itself when it closes";
        }
        // Frees the box from 12, which is still open. For the box from 5 the pointer is null and
        // the delete does nothing.
        delete box.data();
    }
}

TEST_F(CountDownBoxes, TheStyleRecordPicksEachButtonsFace)
{
    // The entries follow the button ids: the first two buttons are negative and the third
    // positive, which differs from the default only in the first button.
    const QY::CCDButtonStyle twoNegative = {
        {QY::CountDownButtonNegative, QY::CountDownButtonNegative, QY::CountDownButtonPositive}};
    struct STCase {
        const char* what;
        const QY::CCDButtonStyle* styles;
        QStringList lstImages;
        QStringList lstTextColors;
    };
    const STCase cases[] = {
        {"record (1, 1, 0)",
         &twoNegative,
         {"img_btn_negative", "img_btn_negative", "img_btn_positive"},
         {"clr_btn_text_negative", "clr_btn_text_negative", "clr_btn_text_positive"}},
        {"no record: (0, 1, 0)",
         nullptr,
         {"img_btn_positive", "img_btn_negative", "img_btn_positive"},
         {"clr_btn_text_positive", "clr_btn_text_negative", "clr_btn_text_positive"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // This box is neither shown nor closed, so it does not delete itself and the unique_ptr
        // stays its only owner.
        std::unique_ptr<CReBootCountDownDialog> box(makeBox(-1, QY::CountDownReboot, c.styles));
        QStringList lstImages;
        QStringList lstTextColors;
        for (int id = 1; id <= 3; ++id) {
            QY::CPushButton* button = buttonWithId(box.get(), id);
            ASSERT_NE(button, nullptr);
            lstImages << button->imageKey();
            lstTextColors << button->currentTextColorKey();
            EXPECT_TRUE(button->isNineGridFace());
            // The same size is expected with and without a record: it follows the box's kind, as
            // the next test shows, not the style.
            EXPECT_EQ(button->size(), QSize(96, 29));
        }
        EXPECT_EQ(lstImages, c.lstImages);
        EXPECT_EQ(lstTextColors, c.lstTextColors);
    }
}

// The restart kind takes a click of id 4 as its own answer and ends with 4. The other kind has no
// link, stays open and lets the click climb to its event parent.
TEST_F(CountDownBoxes, OnlyTheRestartKindHasTheLinkAndEndsOnId4)
{
    struct STCase {
        const char* what;
        QY::CCountDownType kind;
        bool bLink;
        QSize buttonSize;
        int iClimbed; // clicks of id 4 reaching the parent
    };
    const STCase cases[] = {
        {"restart reminder", QY::CountDownReboot, true, QSize(96, 29), 0},
        {"other kind", QY::CountDownCommon, false, QSize(72, 29), 1},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        wntest::CRecordingHost host;
        QPointer<CReBootCountDownDialog> box = makeBox(-1, c.kind);
        // Clicks the box does not consume arrive at this host, where they are counted.
        box->setEventParent(&host);
        EXPECT_EQ(linkLabel(box) != nullptr, c.bLink);
        EXPECT_EQ(buttonWithId(box, 1)->size(), c.buttonSize);
        QSignalSpy finished(box.data(), &QDialog::finished);
        // A button of the host's own with id 4, inside the box.
        auto* foreign = new QY::CPushButton(QString(), 4, box);
        foreign->setText(QStringLiteral("设置"));
        foreign->setGeometry(0, 0, 60, 24);
        wntest::showAndWait(box);
        wntest::click(foreign);
        EXPECT_EQ(host.count(EventButtonClicked), c.iClimbed);
        EXPECT_EQ(finished.count(), c.bLink ? 1 : 0);
        // The signal's arguments may be read only where one is expected: first() on an empty spy
        // is not allowed.
        if (c.bLink) {
            EXPECT_EQ(finished.first().first().toInt(), 4);
        }
        // The box of the other kind is still open here. Hiding it takes it off the static count
        // that TearDown checks.
        box->hide();
        delete box.data();
    }
}

// The gap is the free width shared by three gaps: 350 - 2 * 96 = 158, and 158 / 3 gives 52 in
// whole pixels. The second button therefore starts at 52 + 96 + 52 = 200, and the remainder stays
// at the right.
TEST_F(CountDownBoxes, TwoButtonsOfNinetySixInABoxOf350AreSpaced52Apart)
{
    std::unique_ptr<CReBootCountDownDialog> box(new CReBootCountDownDialog(
        nullptr, QMessageBox::Information, QStringLiteral("重启提醒"), QStringLiteral("将在"), 30,
        QStringLiteral("秒后重启"), QY::CountDownReboot, true, QStringLiteral("立即重启"),
        QStringLiteral("稍后"), QString()));
    ASSERT_EQ(box->width(), 350);
    QY::CPushButton* first = buttonWithId(box.get(), 1);
    QY::CPushButton* second = buttonWithId(box.get(), 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(buttonWithId(box.get(), 3), nullptr) << "an empty text makes no button";
    EXPECT_EQ(first->x(), 52);
    EXPECT_EQ(second->x(), 52 + 96 + 52);
    EXPECT_EQ(first->y(), second->y());
    // Asked relative to the box, because the box itself is not shown in this test.
    EXPECT_FALSE(box->closeButton()->isVisibleTo(box.get()));
}

// The place is set when a box is shown and depends on how many are already up: with none it is
// centred, with one it lands 4 pixels further right and down.
TEST_F(CountDownBoxes, EachBoxShownIsPlacedFourPixelsFurtherAndTheCountComesBack)
{
    std::unique_ptr<CReBootCountDownDialog> first(makeBox(-1));
    std::unique_ptr<CReBootCountDownDialog> second(makeBox(-1));
    wntest::showAndWait(first.get());
    // Read only after the show, since that is what places the box.
    const QPoint firstPlace = first->pos();
    EXPECT_EQ(CActiveBoxes::count(), 1);
    wntest::showAndWait(second.get());
    EXPECT_EQ(CActiveBoxes::count(), 2);
    EXPECT_EQ(first->pos(), firstPlace) << "the first stays";
    EXPECT_EQ(second->pos(), firstPlace + QPoint(4, 4)) << "both are centred; the second moves on by 4";
    second->hide();
    first->hide();
    EXPECT_EQ(CActiveBoxes::count(), 0);
    // Shown again alone, the first is centred again, where it was first placed.
    first->move(0, 0);
    // The move to (0, 0) just before matters: a box that merely kept its old place could otherwise
    // pass the next check.
    wntest::showAndWait(first.get());
    EXPECT_EQ(first->pos(), firstPlace);
    first->hide();
}

// Only a tick that lands on 0 accepts. From 3 that is the third tick; from 0 the first tick
// already gives -1, so the count runs on below zero and the prompt stays open.
TEST_F(CountDownBoxes, ThePromptCountsOnItsOkButtonAndAcceptsAtZero)
{
    struct STCase {
        const char* what;
        int seconds;
        int ticks;
        QStringList lstTexts; // at the start, then after each tick
        bool bAccepted;
    };
    const STCase cases[] = {
        {"from 3: accepted on the third tick", 3, 3, {"确定(3s)", "确定(2s)", "确定(1s)", "确定(0s)"}, true},
        {"from 0: waits below zero", 0, 2, {"确定(0s)", "确定(-1s)", "确定(-2s)"}, false},
        {"from -5", -5, 1, {"确定(-5s)", "确定(-6s)"}, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<WN::CCountDownDialog> prompt = new WN::CCountDownDialog;
        QSignalSpy finished(prompt.data(), &QDialog::finished);
        QY::CPushButton* ok = buttonWithId(prompt, 0);
        EXPECT_TRUE(ok->text().isEmpty()) << "no text before setTimeInterval";
        prompt->setTimeInterval(c.seconds);
        QStringList lstTexts{ok->text()};
        for (int i = 0; i < c.ticks; ++i) {
            // Checked before each tick, so an acceptance can only come from the last one.
            EXPECT_EQ(finished.count(), 0);
            // Called by name through the meta-object, which also reaches a slot that is not
            // public. In the same thread it runs at once, so the text can be read on the next
            // line.
            QMetaObject::invokeMethod(prompt, "slotTimeout");
            // Reading the button is still valid after the accepting tick, because the prompt's
            // deletion is only posted until sendPostedEvents() below.
            lstTexts << ok->text();
        }
        EXPECT_EQ(lstTexts, c.lstTexts);
        ASSERT_EQ(finished.count(), c.bAccepted ? 1 : 0);
        if (c.bAccepted) {
            EXPECT_EQ(finished.first().first().toInt(), int(QDialog::Accepted));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(prompt.isNull());
        }
        // Frees the prompts that were not accepted; for the accepted one the pointer is already
        // null.
        delete prompt.data();
    }
}

// The result is not the button's id but nearly its reverse: OK has id 0 and gives 1, Cancel has id
// 1 and gives 0. Closing the prompt counts as Cancel.
TEST_F(CountDownBoxes, ShowDialogReturnsOneForOkOrTheEndOfTheCountAndZeroForCancel)
{
    struct STCase {
        const char* what;
        QString title;
        int seconds;
        CDialogTestHook::FHandler handler;
        int iResult;
        QString shownTitle;
    };
    // An empty title is replaced by the default one, which is why three different endings expect
    // it. A count of 30 lasts about 150 ms here, while the clicks are queued for the start of the
    // loop.
    const STCase cases[] = {
        {"the count of 3 runs out", QString(), 3, live(nullptr), 1, QStringLiteral("交易提示")},
        {"OK", QStringLiteral("撤单确认"), 30, live([](QDialog* d) { wntest::click(buttonWithId(d, 0)); }), 1,
         QStringLiteral("撤单确认")},
        {"Cancel", QString(), 30, live([](QDialog* d) { wntest::click(buttonWithId(d, 1)); }), 0,
         QStringLiteral("交易提示")},
        {"answered Cancel", QString(), 30,
         [](QDialog*, const QY::STModalRecord&) { return CModalAnswer::button(1); }, 0, QStringLiteral("交易提示")},
        {"closed", QString(), 30, [](QDialog*, const QY::STModalRecord&) { return CModalAnswer::dismiss(); }, 0,
         QStringLiteral("交易提示")},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogTestHook::CScope scope(c.handler);
        EXPECT_EQ(WN::CCountDownDialog::showDialog(c.title, QStringLiteral("委托数量超过可用数量的一半，是否继续？"),
                                                   c.seconds),
                  c.iResult);
        const QY::STModalRecord record = CDialogTestHook::lastRecord();
        EXPECT_EQ(record.strTitle, c.shownTitle);
        EXPECT_EQ(record.strText, QStringLiteral("委托数量超过可用数量的一半，是否继续？"));
        // The recorded OK text holds the starting count, so it reads "确定(3s)" even in the case
        // where the count then runs out.
        EXPECT_EQ(record.lstButtonTexts, (QStringList{QStringLiteral("确定(%1s)").arg(c.seconds), "取消"}));
        EXPECT_TRUE(record.flags & Qt::WindowStaysOnTopHint);
    }
}
