/*
 * Drives a button group through mouse clicks and through code, and covers two free helpers: the
 * recursive popup style and the test for options on futures. The fixture puts three buttons into a
 * group whose parent is a recording host, so a test compares both the checked id and the events
 * that climbed to the host. Clicks must leave events there, while changes made by code must leave
 * none.
 */
#include "compositewidget/PushButtonGroup.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/PushButton.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderHelpers.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResourceChangeHandler.h"
#include "uiutility/PopupStyle.h"
#include "utils/Singleton.h"

#include <gtest/gtest.h>

using namespace wntest;

namespace {

class PushButtonGroup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        group = new QY::CPushButtonGroup(Qt::Horizontal, &host);
        // The ids are added out of numeric order, so that ids() is seen to keep the order of
        // adding.
        for (int id : {11, 13, 12}) {
            auto* button = new QY::CPushButton(QString(), id, group);
            button->setText(QString::number(id));
            button->setFixedSize(60, 22);
            group->addButton(button);
        }
        showAndWait(&host);
    }
    QY::CPushButton* button(int id) const { return group->buttonByID(id); }

    CRecordingHost host;
    QY::CPushButtonGroup* group = nullptr;
};

} // namespace

TEST_F(PushButtonGroup, AClickChecksOneButtonAndClimbsWithItsId)
{
    EXPECT_EQ(group->ids(), (QList<int>{11, 13, 12}));
    // With nothing checked yet, the group reports -1.
    EXPECT_EQ(group->checkedID(), -1);
    click(button(13));
    EXPECT_EQ(group->checkedID(), 13);
    click(button(12));
    EXPECT_EQ(group->checkedID(), 12);
    EXPECT_FALSE(button(13)->isChecked());
    // Clicking the checked button keeps it checked.
    click(button(12));
    EXPECT_TRUE(button(12)->isChecked());
    // Three clicks give three events, so the click on the button that was already checked is
    // reported too.
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 13, 0, QString()},
                              {QY::BaseEventButtonClicked, 12, 0, QString()},
                              {QY::BaseEventButtonClicked, 12, 0, QString()}}))
        << host.dump();
}

TEST_F(PushButtonGroup, ByCodeNothingIsDeliveredAndUnknownIdsAreRefused)
{
    EXPECT_TRUE(group->setCheckedByID(11));
    EXPECT_EQ(group->checkedID(), 11);
    // An unknown id is refused and the earlier check on 11 stays.
    EXPECT_FALSE(group->setCheckedByID(99));
    EXPECT_EQ(group->checkedID(), 11);
    // Id 13 is already taken, so the group refuses the second button and its count stays 3.
    EXPECT_FALSE(group->addButton(new QY::CPushButton(QString(), 13, group)));
    EXPECT_EQ(group->count(), 3);

    EXPECT_TRUE(group->setVisibleByID(11, false));
    EXPECT_FALSE(group->isVisibleByID(11));
    // Hiding a button does not uncheck it.
    EXPECT_EQ(group->checkedID(), 11);
    EXPECT_FALSE(group->setVisibleByID(99, false));
    EXPECT_TRUE(host.events().isEmpty());
}

TEST(PopupStyle, EveryHandlerOfTheTreeTakesTheStyle)
{
    QWidget root;
    auto* outer = new QY::CPushButton(QString(), 1, &root);
    // Declared after root, so it is destroyed first and leaves its parent's child list before root
    // deletes what remains there.
    QWidget plain(&root);
    auto* inner = new QY::CPushButton(QString(), 2, &plain);
    QY::recursiveSetPopupStyle(&root, 1);
    EXPECT_EQ(outer->popupStyle(), 1);
    EXPECT_EQ(inner->popupStyle(), 1);
    // Starting from the inner button restyles only what lies below that start, so the outer one
    // keeps 1.
    QY::recursiveSetPopupStyle(inner, 0);
    EXPECT_EQ(inner->popupStyle(), 0);
    EXPECT_EQ(outer->popupStyle(), 1);
    // A null start must simply return.
    QY::recursiveSetPopupStyle(nullptr, 1);
}

TEST(FutureOptionCode, OnlyOptionsOnFuturesAndFuturesIndices)
{
    struct Case {
        const char* what;
        const char* market;
        const char* code;
        bool bFutureOption;
    } cases[] = {
        {"a soybean-meal option", "DC", "m2409-C-3350", true},
        {"an index option", "CF", "IO2406-C-3500", true},
        {"a 50ETF option", "SO", "10007101", false},
        {"the future itself", "DC", "m2409", false},
        {"an unknown code", "DC", "m2409-C-9999", false},
    };
    // The code m2409-C-9999 has the form of an option but is not a known one, so form alone is not
    // enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gqservice::isFutureOptionCode(c.market, c.code), c.bFutureOption);
    }
}
