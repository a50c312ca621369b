/*
 * Tests two image buttons that show their state through their image. The lock button enables or
 * disables a buddy widget, places itself beside it and reports a toggle to the host instead of a
 * click. The act button flips between two modes and still reports the click. A recording host
 * collects the events, so the tests can check their order and their values.
 */
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/ActButton.h"
#include "foundation/LockButton.h"
#include "foundation/UiEventId.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

class LockButton : public ::testing::Test
{
protected:
    LockButton()
        : m_pBuddy(new QLineEdit(&m_host))
        , m_pLock(new WN::CLockButton(21, &m_host, m_pBuddy))
    {
        m_pBuddy->setGeometry(10, 30, 100, 40);
        wntest::showAndWait(&m_host);
    }
    // Has to stay the first member: members are initialised in the order of declaration, and both
    // widgets below are created with this host.
    CRecordingHost m_host;
    QLineEdit* m_pBuddy;
    WN::CLockButton* m_pLock;
};

} // namespace

TEST_F(LockButton, ClickLocksTheBuddyAndReportsInsteadOfAClick)
{
    EXPECT_FALSE(m_pLock->isLocked());
    EXPECT_EQ(m_pLock->imageKey(), "img_valueInvest_cell_unlock");
    EXPECT_EQ(m_pLock->size(), QSize(20, 20)) << "fitted to its 16 px image";

    wntest::click(m_pLock);
    EXPECT_TRUE(m_pLock->isLocked());
    EXPECT_FALSE(m_pBuddy->isEnabled());
    EXPECT_EQ(m_pLock->imageKey(), "img_valueInvest_cell_lock");
    // Set between the two clicks, so that only the second report carries a text.
    m_pLock->setText("锁定");
    wntest::click(m_pLock);
    EXPECT_TRUE(m_pBuddy->isEnabled());
    EXPECT_EQ(m_pLock->imageKey(), "img_valueInvest_cell_unlock");

    // The third value is the new state, 1 for locked and 0 for unlocked; the last is the button's
    // text.
    EXPECT_TRUE(m_host.matches({{EventLockToggled, 21, 1, ""}, {EventLockToggled, 21, 0, "锁定"}}))
        << m_host.dump() << " (and no EventButtonClicked)";
    EXPECT_EQ(m_host.events().front().data, static_cast<void*>(m_pLock));
}

TEST_F(LockButton, SetLockedReportsEvenWithoutAChange)
{
    // The button starts unlocked, so the first and the third call change nothing, yet each of the
    // three calls reports.
    m_pLock->setLocked(false);
    m_pLock->setLocked(true);
    m_pLock->setLocked(true);
    EXPECT_FALSE(m_pBuddy->isEnabled());
    EXPECT_TRUE(m_host.matches(
        {{EventLockToggled, 21, 0, ""}, {EventLockToggled, 21, 1, ""}, {EventLockToggled, 21, 1, ""}}))
        << m_host.dump();
}

TEST_F(LockButton, SitsRightOfTheBuddyWhileTheBuddyIsShown)
{
    // The buddy's height counts only up to 26, which keeps the button near the top of a tall
    // buddy: 3 pixels down here, not 10.
    m_pLock->moveAddress();
    // x = 10 + 100 + 1; y = 30 + (min(40, 26) - 20) / 2.
    EXPECT_EQ(m_pLock->pos(), QPoint(111, 33));
    m_pBuddy->setGeometry(0, 0, 50, 15);
    m_pLock->setXDeviation(40); // not used for the placement
    m_pLock->moveAddress();
    // -5 / 2 is cut toward zero, so y is -2 and the button starts above its low buddy.
    EXPECT_EQ(m_pLock->pos(), QPoint(51, (15 - 20) / 2));

    // moveAddress also takes over the buddy's visibility, in both directions.
    m_pBuddy->hide();
    m_pLock->moveAddress();
    EXPECT_TRUE(m_pLock->isHidden());
    m_pBuddy->show();
    m_pLock->moveAddress();
    EXPECT_FALSE(m_pLock->isHidden());
}

TEST_F(LockButton, WithoutABuddyItStillLocksAndReports)
{
    auto* alone = new WN::CLockButton(22, &m_host, nullptr);
    alone->move(200, 5);
    alone->show();
    wntest::click(alone);
    alone->moveAddress();
    EXPECT_TRUE(alone->isLocked());
    EXPECT_EQ(alone->pos(), QPoint(200, 5)) << "nothing to place against";
    EXPECT_TRUE(m_host.matches({{EventLockToggled, 22, 1, ""}})) << m_host.dump();

    // A buddy that dies first leaves a button without a buddy.
    delete m_pBuddy;
    // The deleted line edit has left its parent's child list, so the host will not delete it
    // again. m_pBuddy must not be used from here on.
    wntest::click(m_pLock);
    m_pLock->moveAddress();
    EXPECT_TRUE(m_pLock->isLocked());
    // One event from each of the two buttons.
    EXPECT_EQ(m_host.events().size(), 2);
}

TEST(ActButton, ClickSwitchesTheModeAndStillClicks)
{
    CRecordingHost host;
    auto* act = new WN::CActButton(31, &host, true);
    wntest::showAndWait(&host);
    EXPECT_EQ(act->imageKey(), "img_single_account");
    EXPECT_EQ(act->size(), QSize(20, 20));

    wntest::click(act);
    EXPECT_EQ(act->imageKey(), "img_multiple_account");
    wntest::click(act);
    EXPECT_EQ(act->imageKey(), "img_single_account");
    EXPECT_TRUE(host.matches({{EventButtonClicked, 31, 0, ""}, {EventButtonClicked, 31, 0, ""}})) << host.dump();

    host.clear();
    // Setting the mode from code changes the image but, unlike a click, reports nothing.
    act->setActMode(false);
    EXPECT_EQ(act->imageKey(), "img_multiple_account");
    act->updateBtnImage();
    EXPECT_EQ(act->imageKey(), "img_multiple_account");
    EXPECT_TRUE(host.events().isEmpty());

    WN::CActButton multiple(32, nullptr, false);
    EXPECT_EQ(multiple.imageKey(), "img_multiple_account");
    // Through the base class: a new image fits the button whatever the int says.
    QY::CPushButton& base = multiple;
    // An unfitting size first, so that the return to 20 by 20 can be put down to setImage.
    multiple.resize(50, 50);
    base.setImage("img_valueInvest_cell_lock", 0);
    EXPECT_EQ(multiple.size(), QSize(20, 20));
}
