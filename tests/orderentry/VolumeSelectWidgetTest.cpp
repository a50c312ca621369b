/*
 * Checks a volume selector: its preset buttons, its layout, the events it sends to the host, and
 * the reference button it keeps hidden. Volumes reach it through the shared user configuration, so
 * a test writes them before it builds the selector, sets a trade type or calls
 * setRadioButtonTextByID(), which are the points where the list is read. Clicks on child widgets
 * arrive at the recording host as events that carry ids, and the host then asks the selector for
 * the volume, step or reference behind them. The VolumeSelect fixture resets the configuration
 * around each test, so no list carries over.
 */
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/ShortLineEdit.h"
#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/VolumeSelectWidget.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "user/UserConfig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <vector>

using wntest::CRecordingHost;
using wntest::STEv;
using WN::CPercentageWidget;
using WN::CVolumeSelectWidget;

namespace {

// Stores the list for one trade type, replacing the one before. A selector that has been given no
// trade type reads the KvTraderFuture list, which is why most tests fill that one.
void setVolumes(int traderType, const QVector<int>& volumes)
{
    WN::TradeVolumeSetting setting;
    setting.volumes = volumes;
    WN::getUserConfig()->getTradingVolumeConfig()->setTradeVolumeSetting(traderType, 0, setting);
}

// Looks at direct children only and includes hidden buttons. The order is that of the child list
// and says nothing about where a button stands in the row.
std::vector<CPercentageWidget*> presetButtons(const QWidget& selector)
{
    std::vector<CPercentageWidget*> buttons;
    for (QObject* child : selector.children())
        if (auto* button = qobject_cast<CPercentageWidget*>(child))
            buttons.push_back(button);
    return buttons;
}

// The id stays with its button while the position changes with the volumes, so clicks are aimed by
// id. Hidden presets are found too; null means no button has the id.
CPercentageWidget* presetWithId(const QWidget& selector, int id)
{
    for (CPercentageWidget* button : presetButtons(selector))
        if (button->getID() == id)
            return button;
    return nullptr;
}

// The shown presets from left to right.
std::vector<CPercentageWidget*> shownPresets(const QWidget& selector)
{
    // isHidden() asks only about the button itself, so presets count as shown even while their
    // window is not. Sorting by x is needed because the child order does not follow the layout.
    std::vector<CPercentageWidget*> shown;
    for (CPercentageWidget* button : presetButtons(selector))
        if (!button->isHidden())
            shown.push_back(button);
    std::sort(shown.begin(), shown.end(),
              [](const CPercentageWidget* l, const CPercentageWidget* r) { return l->x() < r->x(); });
    return shown;
}

QStringList shownTexts(const QWidget& selector)
{
    QStringList texts;
    for (const CPercentageWidget* button : shownPresets(selector))
        texts << button->text();
    return texts;
}

// Same order as shownTexts(), so the two lists can be compared entry by entry.
QVector<int> shownIds(const QWidget& selector)
{
    QVector<int> ids;
    for (const CPercentageWidget* button : shownPresets(selector))
        ids << button->getID();
    return ids;
}

QY::CSmallNormalButton* referenceButton(const QWidget& selector)
{
    return selector.findChild<QY::CSmallNormalButton*>();
}

// The selector may hold several push buttons; the settings button is the one with id 7, the same
// number its click event carries.
QY::CPushButton* settingButton(const QWidget& selector)
{
    for (auto* button : selector.findChildren<QY::CPushButton*>())
        if (button->id() == 7)
            return button;
    return nullptr;
}

class VolumeSelect : public ::testing::Test
{
protected:
    // The configuration is shared by the whole process. Resetting it on both sides protects this
    // test from earlier ones and later tests from this one.
    void SetUp() override { WN::getUserConfig()->resetToDefaults(); }
    void TearDown() override { WN::getUserConfig()->resetToDefaults(); }
};

} // namespace

// A preset's id is the index of its volume in the setting, whatever its place in the row. {100, 0,
// 5, 0, 0, 0} shows "5" with id 2 and then "100" with id 0, while the zeros hide ids 1, 3, 4 and
// 5. Only when no volume in the list is above zero do the six defaults appear.
TEST_F(VolumeSelect, PresetsComeFromTheSettingSortedByVolume)
{
    struct {
        const char* what;
        QVector<int> volumes;
        QStringList texts;  // left to right
        QVector<int> ids;   // of the shown buttons, left to right
    } cases[] = {
        {"zeros only give the defaults", {0, 0, 0, 0, 0, 0}, {"1", "5", "10", "20", "30", "50"}, {0, 1, 2, 3, 4, 5}},
        {"an empty list gives the defaults", {}, {"1", "5", "10", "20", "30", "50"}, {0, 1, 2, 3, 4, 5}},
        {"zeros beyond six buttons stay unused", {0, 0, 0, 0, 0, 0, 0, 0}, {"1", "5", "10", "20", "30", "50"},
         {0, 1, 2, 3, 4, 5}},
        {"zeros hide their buttons, the rest sort by volume", {100, 0, 5, 0, 0, 0}, {"5", "100"}, {2, 0}},
        {"equal volumes: the later id first", {50, 10, 50, 0, 0, 0}, {"10", "50", "50"}, {1, 2, 0}},
        {"a button beyond a shorter list is hidden", {200, 100}, {"100", "200"}, {1, 0}},
        {"one configured volume", {0, 0, 0, 300, 0, 0}, {"300"}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setVolumes(gqservice::KvTraderFuture, c.volumes);
        CRecordingHost host;
        auto* selector = new CVolumeSelectWidget(&host);
        selector->resize(400, 25);
        wntest::showAndWait(&host);
        EXPECT_EQ(shownTexts(*selector), c.texts);
        EXPECT_EQ(shownIds(*selector), c.ids);
        EXPECT_EQ(selector->height(), 25);
        // Neighbours share one pixel column.
        const auto shown = shownPresets(*selector);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i]->x(), shown[i - 1]->x() + shown[i - 1]->width() - 1);
    }
}

TEST_F(VolumeSelect, APresetClickChoosesItsVolume)
{
    setVolumes(gqservice::KvTraderFuture, {100, 0, 5, 0, 0, 0});
    CRecordingHost host;
    auto* selector = new CVolumeSelectWidget(&host);
    selector->resize(400, 25);
    wntest::showAndWait(&host);
    // -1 stands for no checked preset, as 0 is a valid id.
    EXPECT_EQ(selector->getCheckedButtonID(), -1);
    // Despite its name the call returns the volume of the checked preset, and 0 when none is
    // checked.
    EXPECT_EQ(selector->getPercentRate(), 0);

    wntest::click(presetWithId(*selector, 0));
    // The event carries the preset's id, not its volume: the button showing 100 reports 0.
    EXPECT_TRUE(host.matches({STEv{EventPresetChosen, 0, 0, ""}})) << host.dump();
    EXPECT_EQ(selector->getCheckedButtonID(), 0);
    EXPECT_EQ(selector->getPercentRate(), 100);
    EXPECT_EQ(presetWithId(*selector, 0)->text(), "100");

    // A second click keeps the choice and tells the host again.
    wntest::click(presetWithId(*selector, 0));
    EXPECT_EQ(host.count(EventPresetChosen), 2);
    EXPECT_TRUE(presetWithId(*selector, 0)->bIsChecked());

    // Checking one preset releases the other, so at most one volume is current.
    wntest::click(presetWithId(*selector, 2));
    EXPECT_EQ(selector->getPercentRate(), 5);
    EXPECT_FALSE(presetWithId(*selector, 0)->bIsChecked());
    EXPECT_EQ(host.last()->a, 2);

    // The host's own choices raise nothing; an id without a preset answers 0.
    host.clear();
    // Id 4 has volume 0 in this list and its button is hidden. It can still be the checked id, but
    // there is no volume behind it.
    selector->setButtonCheckedByID(4);
    EXPECT_EQ(selector->getCheckedButtonID(), 4);
    EXPECT_EQ(selector->getPercentRate(), 0);
    selector->setAllButtonUnChecked();
    EXPECT_EQ(selector->getCheckedButtonID(), -1);
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
}

TEST_F(VolumeSelect, ATradeTypeWithoutASettingChangesNothing)
{
    setVolumes(gqservice::KvTraderFuture, {10, 20, 0, 0, 0, 0});
    CRecordingHost host;
    auto* selector = new CVolumeSelectWidget(&host);
    selector->resize(400, 25);
    wntest::showAndWait(&host);
    ASSERT_EQ(shownTexts(*selector), (QStringList{"10", "20"}));
    wntest::click(presetWithId(*selector, 1));

    // Gold has no setting yet, so the old buttons, their volumes and the checked id 1 all stay.
    selector->setTradeType(gqservice::KvTraderGold);
    EXPECT_EQ(shownTexts(*selector), (QStringList{"10", "20"}));
    EXPECT_EQ(selector->getPercentRate(), 20);

    // A setting for the new trade type takes over at the next reload.
    setVolumes(gqservice::KvTraderGold, {3, 1, 2});
    selector->setRadioButtonTextByID();
    EXPECT_EQ(shownTexts(*selector), (QStringList{"1", "2", "3"}));
    // Id 1 stood for 20 at the right end; in {3, 1, 2} it stands for 1 and has moved to the left
    // end.
    EXPECT_EQ(selector->getPercentRate(), 1) << "the checked id stays, with its new volume";

    // The stock line reads its own list.
    setVolumes(gqservice::KvTraderStock, {100, 500});
    // Setting the trade type reads the list by itself; no separate reload is needed when the
    // setting is already there.
    selector->setTradeType(gqservice::KvTraderStock);
    EXPECT_EQ(shownTexts(*selector), (QStringList{"100", "500"}));

    // Without any setting at all no preset shows.
    WN::getUserConfig()->resetToDefaults();
    // A missing setting differs from an empty list: the empty list gives the six defaults, the
    // missing one gives no presets at all.
    auto* bare = new CVolumeSelectWidget(&host);
    bare->resize(400, 25);
    bare->show();
    EXPECT_TRUE(shownPresets(*bare).empty());
    EXPECT_EQ(bare->getPercentRate(), 0);
}

// x walks along the row as the selector lays it out. For the defaults and a settings button of
// width w, the button stands at 5, the presets at w + 11, w + 46 and w + 81, the edit at w + 117,
// and the size hint is w + 162 wide.
TEST_F(VolumeSelect, RowStartsAtTheLeftOffsetWithTheSettingsButtonThenPresetsThenTheEdit)
{
    struct {
        const char* what;
        int presetOffset;
        int leftOffset;
        QString caption;
        bool bSettingShown;
    } cases[] = {
        {"the defaults", 8, 0, QString(), true},
        {"a left offset and a smaller preset offset", 4, 10, QString(), true},
        {"a caption before the settings button", 8, 3, QStringLiteral("数量"), true},
        {"a hidden settings button keeps its room", 8, 0, QString(), false},
        {"an empty caption takes no room", 8, 0, QStringLiteral(""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setVolumes(gqservice::KvTraderFuture, {1, 2, 3, 0, 0, 0});
        CRecordingHost host;
        // The last argument becomes the id of the volume edit.
        auto* selector = new CVolumeSelectWidget(&host, {WN::VolumeReferenceAvailable}, c.presetOffset, c.leftOffset, 3);
        // A null caption means the setter is never called and getLabel() returns null. A caption
        // that is empty but not null creates a label that stays hidden and takes no width.
        if (!c.caption.isNull())
            selector->setSimpleTypeText(c.caption);
        selector->setSettingBtnVisible(c.bSettingShown);
        selector->resize(400, 25);
        wntest::showAndWait(&host);

        int x = c.leftOffset;
        if (QY::CSimpleTextWidget* caption = selector->getLabel()) {
            EXPECT_EQ(caption->isVisible(), !c.caption.isEmpty());
            if (!c.caption.isEmpty()) {
                EXPECT_EQ(caption->pos(), QPoint(x, 0));
                EXPECT_EQ(caption->height(), 24);
                EXPECT_EQ(caption->text(), c.caption);
                x += caption->width();
            }
        } else {
            EXPECT_TRUE(c.caption.isNull());
        }
        QY::CPushButton* setting = settingButton(*selector);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->isVisible(), c.bSettingShown);
        // Checked for the hidden button as well, because the presets after it are placed as if it
        // were shown.
        EXPECT_EQ(setting->pos(), QPoint(x + 5, 5));
        EXPECT_GT(setting->width(), 0);
        // The width is read from the button rather than fixed here; the preset offset counts from
        // two pixels inside its right edge.
        x += 5 + setting->width() + c.presetOffset - 2;
        const auto shown = shownPresets(*selector);
        ASSERT_EQ(shown.size(), 3u);
        for (const CPercentageWidget* button : shown) {
            EXPECT_EQ(button->pos(), QPoint(x, 0));
            EXPECT_EQ(button->size(), QSize(36, 24));
            // Neighbours overlap by one pixel, so buttons 36 px wide follow each other every 35
            // px.
            x += button->width() - 1;
        }
        auto* edit = selector->findChild<WN::CShortLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // After the last preset x points at that button's final pixel column, so x + 1 leaves
        // neither a gap nor an overlap.
        EXPECT_EQ(edit->geometry(), QRect(x + 1, 0, 45, 24));
        EXPECT_EQ(selector->sizeHint(), QSize(x + 1 + 45, 25));
        EXPECT_FALSE(referenceButton(*selector)->isVisible()) << "the reference button never shows";
    }
}

TEST_F(VolumeSelect, TheEditsSpinArrowsAndTheSettingsButtonReachTheHost)
{
    setVolumes(gqservice::KvTraderFuture, {1, 2, 3, 0, 0, 0});
    CRecordingHost host;
    auto* selector = new CVolumeSelectWidget(&host, {}, 8, 0, 12);
    selector->resize(400, 25);
    wntest::showAndWait(&host);
    auto* edit = selector->findChild<WN::CShortLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->id(), 12);
    EXPECT_EQ(selector->increment(), 1);

    // Up, up and down take the step from 1 to 3 and back to 2. All three events look alike, with
    // the edit's id and 0, so the host learns the new value only by asking increment().
    wntest::click(edit->upSpinButton());
    wntest::click(edit->upSpinButton());
    wntest::click(edit->downSpinButton());
    EXPECT_TRUE(host.matches({STEv{EventPresetChosen, 12, 0, ""}, STEv{EventPresetChosen, 12, 0, ""},
                              STEv{EventPresetChosen, 12, 0, ""}}))
        << host.dump();
    EXPECT_EQ(selector->increment(), 2);
    // The edit keeps to whole numbers from 1.
    wntest::click(edit->downSpinButton());
    // The click before this one brought the step from 2 to 1; this one finds it at the lower limit
    // and leaves it there.
    wntest::click(edit->downSpinButton());
    EXPECT_EQ(selector->increment(), 1);

    host.clear();
    wntest::click(settingButton(*selector));
    EXPECT_TRUE(host.matches({STEv{EventVolumeSettingsClicked, 7, 0, ""}})) << host.dump();

    // A child's event 95 without a step, and clicks of other buttons, stay
    // inside; other events climb on.
    host.clear();
    // Acts as a further child of the selector, so that events can be raised without a real control
    // behind them.
    auto* child = new CRecordingHost(selector);
    child->raise(EventLineEditEvent95, 12, 0);
    child->raise(EventButtonClicked, 3);
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
    // With a step other than 0, event 95 turns into the same preset event the arrows cause, and
    // the step itself is dropped. The toggle event passes through unchanged.
    child->raise(EventLineEditEvent95, 12, -1);
    child->raise(EventCheckBoxToggled, 4, 1);
    EXPECT_TRUE(host.matches({STEv{EventPresetChosen, 12, 0, ""}, STEv{EventCheckBoxToggled, 4, 1, ""}}))
        << host.dump();
}

// The given references are sorted and duplicates removed, and each click moves to the next entry,
// wrapping after the last. From 0 in {0, 1, 3} the clicks give 1, 3, 0, 1. A current reference
// that is not in the cycle, such as 4 in {0, 1, 2}, goes to the first entry.
TEST_F(VolumeSelect, TheReferenceButtonStepsThroughTheCycle)
{
    struct {
        const char* what;
        std::vector<WN::EVolumeReference> references;
        int start;
        std::vector<int> steps; // the reference after each click
    } cases[] = {
        {"{3, 0, 3, 1} sorts to 0, 1, 3", {WN::VolumeReferenceYesterdayPosition, WN::VolumeReferenceAvailable,
                                           WN::VolumeReferenceYesterdayPosition, WN::VolumeReferenceTotal},
         0, {1, 3, 0, 1}},
        {"no references give 0, 1, 2", {}, 0, {1, 2, 0}},
        {"a reference outside the cycle steps to its first entry", {}, 4, {0, 1}},
        {"a cycle without 0 starts from its first entry", {WN::VolumeReferenceNetValue, WN::VolumeReferenceAdjustedPosition},
         0, {2, 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingHost host;
        auto* selector = new CVolumeSelectWidget(&host, c.references);
        selector->setRateReference(static_cast<WN::EVolumeReference>(c.start));
        QY::CSmallNormalButton* button = referenceButton(*selector);
        ASSERT_NE(button, nullptr);
        for (int expected : c.steps) {
            // click() works on a button that is not visible; this one stays hidden and the host
            // window is not shown here.
            button->click();
            EXPECT_EQ(selector->getRateReference(), expected);
        }
        // One event for each click and none for the setRateReference() call above, which would
        // otherwise raise the count.
        EXPECT_EQ(host.count(EventRateReferenceChanged), static_cast<int>(c.steps.size())) << host.dump();
        // The event does not say which reference is current; the host has to ask
        // getRateReference().
        EXPECT_TRUE(host.last()->a == 0 && host.last()->b == 0);
    }

    // The ratio never steps.
    CRecordingHost host;
    auto* selector = new CVolumeSelectWidget(&host);
    // The ratio lies outside the default cycle just as 4 does, yet it does not step to the first
    // entry, and the click raises no event.
    selector->setRateReference(WN::VolumeReferenceRatio);
    referenceButton(*selector)->click();
    EXPECT_EQ(selector->getRateReference(), WN::VolumeReferenceRatio);
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
}

// Reference 1 is worded by trade type: 1 and 8 show total assets, while 2, 64 and 1024 show
// equity. For 256 it is replaced by reference 2, so the value read back differs from the one set.
TEST_F(VolumeSelect, TheReferenceTextFollowsTheTradeType)
{
    struct {
        const char* what;
        int tradeType;
        int reference;
        QString text;
        int referenceAfter;
    } cases[] = {
        {"available", 2, 0, "可　用", 0},
        {"stock total assets", 1, 1, "总资产", 1},
        {"credit total assets", 8, 1, "总资产", 1},
        {"futures equity", 2, 1, "权　益", 1},
        {"global equity", 64, 1, "权　益", 1},
        {"futures options equity", 1024, 1, "权　益", 1},
        {"national equities exchange: net value, as reference 2", 256, 1, "净　值", 2},
        {"another trade type keeps the text", 32, 1, "可　用", 1},
        {"net value", 2, 2, "净　值", 2},
        {"yesterday's position", 2, 3, "昨持仓", 3},
        {"adjusted yesterday's position", 2, 4, "昨仓调", 4},
        {"ratio", 2, 5, "比例", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingHost host;
        auto* selector = new CVolumeSelectWidget(&host);
        // Puts a known text on the button first. The case that keeps its text, trade type 32, can
        // only be recognised by this wording still being there.
        selector->setRateReference(WN::VolumeReferenceAvailable);
        selector->setTradeType(static_cast<gqservice::EKvTraderType>(c.tradeType));
        selector->setRateReference(static_cast<WN::EVolumeReference>(c.reference));
        EXPECT_EQ(referenceButton(*selector)->text(), c.text);
        EXPECT_EQ(selector->getRateReference(), c.referenceAfter);
    }

    // Reference 2 from the 256 rule keeps the cycle's place of 1: the next
    // step lands on 2 again, and still tells the host.
    CRecordingHost host;
    auto* selector = new CVolumeSelectWidget(&host);
    selector->setTradeType(gqservice::KvTraderNeeq);
    selector->setRateReference(WN::VolumeReferenceTotal);
    ASSERT_EQ(selector->getRateReference(), WN::VolumeReferenceNetValue);
    referenceButton(*selector)->click();
    EXPECT_EQ(selector->getRateReference(), WN::VolumeReferenceNetValue);
    EXPECT_EQ(host.count(EventRateReferenceChanged), 1);
    // The place in the cycle is now that of 2, the last of 0, 1, 2, so this click wraps to 0.
    referenceButton(*selector)->click();
    EXPECT_EQ(selector->getRateReference(), WN::VolumeReferenceAvailable);

    // The type set on the selector is passed on to the reference button, even after the button
    // exists.
    selector->setBtnType(QY::NormalButtonSecondary);
    EXPECT_EQ(referenceButton(*selector)->buttonType(), QY::NormalButtonSecondary);
}
