/*
 * Checks the ratio selector of an order form against the trade volume setting held in the user
 * configuration. A test first stores ratios, then builds the selector in a recording host, which
 * loads them according to trade type, system type and operation flag; it then reads back texts,
 * geometry, rates and recorded events. Buttons are told apart by id: 0 to 3 are the configured
 * ratios, 4 to 7 the fixed ones and 9 the settings button. The configuration is shared by all
 * tests, so it is reset before and after each of them.
 */
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/RateSelectWidget.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "user/UserConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using wntest::CRecordingHost;
using wntest::STEv;
using WN::CPercentageWidget;
using WN::CRateSelectWidget;

namespace {

const int kMask = 0x3FF3FFFF;

// Ratios are in thousandths: 125 reads 12.5% and 1000 is everything. Their position in the list
// becomes the button id, and 0 stands for a ratio not set. Call this before building the selector,
// as the tests do, so that the values are there when it loads. The two flags ask for a second row
// under system type 0 and 1 respectively.
void setRatios(const QVector<int>& ratios, bool bFixedRowForType0 = false, bool bFixedRowForType1 = false,
               const QVector<int>& ratiosOpFalse = {})
{
    WN::TradeVolumeSetting setting;
    setting.ratiosOpTrue = ratios;
    setting.ratiosOpFalse = ratiosOpFalse;
    setting.fixedRowForType0 = bFixedRowForType0;
    setting.fixedRowForType1 = bFixedRowForType1;
    WN::getUserConfig()->getTradingVolumeConfig()->setTradeVolumeSetting(kMask, 0, setting);
}

// findChildren() searches the whole tree below the selector, so the lookup does not depend on how
// the buttons are nested. Hidden buttons are found as well.
CPercentageWidget* buttonWithId(const QWidget& selector, int id)
{
    for (auto* button : selector.findChildren<CPercentageWidget*>())
        if (button->getID() == id)
            return button;
    return nullptr;
}

// The shown buttons of ids [first, last], left to right.
std::vector<CPercentageWidget*> shownButtons(const QWidget& selector, int first, int last)
{
    // isHidden() asks whether the button itself was hidden, whereas isVisible() would also be
    // false while a parent is not shown. The children come in no promised screen order, hence the
    // sort by x, which suffices because each id range the callers pass stands in a single row.
    std::vector<CPercentageWidget*> shown;
    for (auto* button : selector.findChildren<CPercentageWidget*>())
        if (!button->isHidden() && button->getID() >= first && button->getID() <= last)
            shown.push_back(button);
    std::sort(shown.begin(), shown.end(),
              [](const CPercentageWidget* l, const CPercentageWidget* r) { return l->x() < r->x(); });
    return shown;
}

std::vector<CPercentageWidget*> shownConfigured(const QWidget& selector)
{
    return shownButtons(selector, 0, 3);
}

// The fixed ids run against the screen order: 4 is 50%, 5 is 30%, 6 is 25% and 7 is 20%, while the
// row reads 20% to 50% from left to right.
std::vector<CPercentageWidget*> shownFixed(const QWidget& selector)
{
    return shownButtons(selector, 4, 7);
}

QStringList textsOf(const std::vector<CPercentageWidget*>& buttons)
{
    QStringList texts;
    for (const CPercentageWidget* button : buttons)
        texts << button->text();
    return texts;
}

QVector<int> idsOf(const std::vector<CPercentageWidget*>& buttons)
{
    QVector<int> ids;
    for (const CPercentageWidget* button : buttons)
        ids << button->getID();
    return ids;
}

// The reference button is found by this search too, as a CSmallNormalButton, so it is excluded by
// type and cannot be mistaken for the button wanted, whatever its id.
QY::CPushButton* buttonOfId(const QWidget& selector, int id)
{
    for (auto* button : selector.findChildren<QY::CPushButton*>())
        if (button->id() == id && !qobject_cast<QY::CSmallNormalButton*>(button))
            return button;
    return nullptr;
}

// The selector belongs to the host's widget tree, which deletes it together with the host. The
// pointers are therefore valid only as long as the fixture.
struct RateFixture {
    explicit RateFixture(int tradeType = gqservice::KvTraderStock, int systemType = 0, int presetOffset = 8,
                         int leftOffset = 0)
    {
        selector = new CRateSelectWidget(&host, {}, presetOffset, leftOffset);
        selector->setTradeType(static_cast<gqservice::EKvTraderType>(tradeType));
        selector->setRateSystemType(static_cast<WN::ERateSystemType>(systemType));
        // The types are set first because they decide between one and two rows. Passing the
        // selector's own height back keeps that result, 25 or 50, while the width is made ample.
        selector->resize(400, selector->height());
        wntest::showAndWait(&host);
        reference = host.findChild<QY::CSmallNormalButton*>();
        setting = buttonOfId(*selector, 9);
    }

    CRecordingHost host;
    CRateSelectWidget* selector = nullptr;
    QY::CSmallNormalButton* reference = nullptr;
    QY::CPushButton* setting = nullptr;
};

// Resetting on both sides keeps a test independent of what ran before it, and TearDown() runs even
// when an ASSERT has ended the test early.
class RateSelect : public ::testing::Test
{
protected:
    void SetUp() override { WN::getUserConfig()->resetToDefaults(); }
    void TearDown() override { WN::getUserConfig()->resetToDefaults(); }
};

} // namespace

TEST_F(RateSelect, RatiosComeFromTheSettingInOneOrTwoRows)
{
    // Shown ratios are sorted by value, so the ids appear out of order. Take {100, 0, 300, 0}: ids
    // 0 and 2 hold 10% and 30%, the zeros at ids 1 and 3 become 1% and 2%, and sorting gives the
    // ids 1, 3, 0, 2. With two rows zeros are hidden instead of filled in, and if no ratio remains
    // the second row goes as well, so the height falls from 50 to 25.
    struct {
        const char* what;
        QVector<int> ratios;
        bool bFixedRowForType0;
        int tradeType;
        QStringList texts; // shown configured buttons, left to right
        QVector<int> ids;
        bool bFixedShown;
        int height;
    } cases[] = {
        {"one row of zeros takes the defaults", {0, 0, 0, 0}, false, 1, {"1%", "2%", "3%", "5%"}, {0, 1, 2, 3}, false,
         25},
        {"zeros take the first default not configured", {100, 0, 300, 0}, false, 1, {"1%", "2%", "10%", "30%"},
         {1, 3, 0, 2}, false, 25},
        {"1000 reads 全部, tenths show", {1000, 333, 125, 50}, false, 2, {"5%", "12.5%", "33.3%", "全部"},
         {3, 2, 1, 0}, false, 25},
        {"equal ratios: the later id first", {100, 100, 0, 0}, false, 8, {"1%", "2%", "10%", "10%"}, {2, 3, 1, 0},
         false, 25},
        {"a button beyond a shorter list is hidden", {250}, false, 256, {"25%"}, {0}, false, 25},
        {"two rows hide the zeros", {200, 0, 0, 0}, true, 1, {"20%"}, {0}, true, 50},
        {"two rows of zeros only: one row high", {0, 0, 0, 0}, true, 1, {}, {}, true, 25},
        {"trade type 32 shows the fixed ratios only", {100, 200, 300, 500}, false, 32, {}, {}, true, 25},
        {"two rows for trade type 32: the fixed ratios only", {100, 200, 300, 500}, true, 32, {}, {}, true, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the fixture is built, since building it is what loads the ratios.
        setRatios(c.ratios, c.bFixedRowForType0);
        RateFixture f(c.tradeType);
        EXPECT_EQ(textsOf(shownConfigured(*f.selector)), c.texts);
        EXPECT_EQ(idsOf(shownConfigured(*f.selector)), c.ids);
        EXPECT_EQ(f.selector->height(), c.height);
        if (c.bFixedShown)
            EXPECT_EQ(textsOf(shownFixed(*f.selector)), (QStringList{"20%", "25%", "30%", "50%"}));
        else
            EXPECT_TRUE(shownFixed(*f.selector).empty());
        EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
    }
}

TEST_F(RateSelect, TwoRowsLineUpUnderTheFixedRatios)
{
    setRatios({200, 0, 500, 0}, true);
    RateFixture f(gqservice::KvTraderStock, 0, 8, 4);
    ASSERT_EQ(f.selector->height(), 50);
    EXPECT_EQ(f.reference->geometry(), QRect(4, 0, 40, 25));
    const auto fixed = shownFixed(*f.selector);
    ASSERT_EQ(fixed.size(), 4u);
    // Left offset 4, the reference button's 40, then the preset offset 8 less 2 gives 50 for the
    // first ratio.
    int x = 4 + 40 + 6;
    for (const CPercentageWidget* button : fixed) {
        EXPECT_EQ(button->pos(), QPoint(x, 0));
        EXPECT_EQ(button->height(), 25);
        // Neighbours overlap by one pixel so that their borders fall together: with a width of 36,
        // the button after the one at 50 starts at 85.
        x += button->width() - 1;
    }
    EXPECT_EQ(fixed[0]->width(), 36);
    EXPECT_EQ(fixed[3]->width(), 37);
    // The settings button ends the first row.
    EXPECT_EQ(f.setting->pos(), QPoint(x + 5, 5));

    const auto configured = shownConfigured(*f.selector);
    // The zeros take no place in the second row. The 50% ratio therefore moves up to second and
    // takes the position and width of the fixed 25% above it, not those of the fixed 50%.
    ASSERT_EQ(textsOf(configured), (QStringList{"20%", "50%"}));
    for (size_t i = 0; i < configured.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(configured[i]->x(), fixed[i]->x());
        EXPECT_EQ(configured[i]->width(), fixed[i]->width());
        EXPECT_EQ(configured[i]->y(), 24) << "sharing the first row's bottom line";
    }
    EXPECT_EQ(configured[0]->width(), 36);
}

TEST_F(RateSelect, OneRowPutsTheSettingsButtonAfterTheLastRatio)
{
    // A null caption means that the reference button stays. In every case x is walked along the
    // row from the left offset, so the expected positions follow from the actual widths and no
    // text width is written into the table.
    struct {
        const char* what;
        int tradeType;
        int presetOffset;
        int leftOffset;
        QString caption;
    } cases[] = {
        {"the configured ratios after the reference button", 1, 8, 0, QString()},
        {"offsets move the row", 2, 4, 10, QString()},
        {"a caption in place of the reference button", 1, 8, 0, QStringLiteral("比例")},
        {"the fixed ratios alone: the settings button follows them", 32, 8, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRatios({100, 200, 300, 500});
        CRecordingHost host;
        auto* selector = new CRateSelectWidget(&host, {}, c.presetOffset, c.leftOffset);
        selector->setTradeType(static_cast<gqservice::EKvTraderType>(c.tradeType));
        if (!c.caption.isNull())
            selector->setSimpleTypeText(c.caption);
        selector->resize(400, 25);
        wntest::showAndWait(&host);

        int x = c.leftOffset;
        // findChild() also returns a hidden widget, so the pointer can be used in the caption
        // case, where the button exists but is not shown.
        auto* reference = selector->findChild<QY::CSmallNormalButton*>();
        if (c.caption.isNull()) {
            EXPECT_TRUE(reference->isVisible());
            EXPECT_EQ(reference->pos(), QPoint(x, 0));
            x += reference->width();
        } else {
            EXPECT_FALSE(reference->isVisible());
            ASSERT_NE(selector->getLabel(), nullptr);
            EXPECT_EQ(selector->getLabel()->pos(), QPoint(x, 0));
            x += selector->getLabel()->width();
        }
        // With the reference button 40 wide, offsets 8 and 0 put the first ratio at 0 + 40 + 6 =
        // 46, and offsets 4 and 10 put it at 10 + 40 + 2 = 52.
        x += c.presetOffset - 2;
        auto shown = shownFixed(*selector);
        const auto configured = shownConfigured(*selector);
        // Just one of the two groups is shown in each case, four fixed ratios for trade type 32
        // and four configured ones otherwise. Joining them lets one loop serve both without their
        // order mattering.
        shown.insert(shown.end(), configured.begin(), configured.end());
        ASSERT_EQ(shown.size(), 4u);
        for (const CPercentageWidget* button : shown) {
            EXPECT_EQ(button->pos(), QPoint(x, 0));
            x += button->width() - 1;
        }
        QY::CPushButton* setting = buttonOfId(*selector, 9);
        EXPECT_EQ(setting->pos(), QPoint(x + 5, 5));
        // The hint ends at the settings button's right edge and includes the left offset. It does
        // not depend on the 400 pixels the selector was given.
        EXPECT_EQ(selector->sizeHint(), QSize(x + 5 + setting->width(), 25));
    }
}

TEST_F(RateSelect, TheHalfButtonsWidthFollowsTradeAndSystemType)
{
    struct {
        const char* what;
        int tradeType;
        int systemType;
        int width;
    } cases[] = {
        {"credit, system type 0", 8, 0, 39},
        {"credit, system type 1", 8, 1, 35},
        {"stock, system type 0", 1, 0, 37},
        {"stock options, system type 1", 32, 1, 35},
        {"stock options, system type 0", 32, 0, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are set so that the second row is there under either system type, wherever
        // the trade type allows configured ratios.
        setRatios({100, 200, 300, 500}, true, true);
        RateFixture f(c.tradeType, c.systemType);
        // Id 4 is the fixed 50%, the last in its row, and its width is the one that varies here.
        const CPercentageWidget* half = buttonWithId(*f.selector, 4);
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(half->text(), "50%");
        EXPECT_EQ(half->width(), c.width);
        // The fourth configured ratio lines up under it, where it shows.
        const auto configured = shownConfigured(*f.selector);
        EXPECT_EQ(configured.size(), c.tradeType == 32 ? 0u : 4u);
        if (!configured.empty()) {
            // The configured ratios are sorted by x, so back() is the fourth, directly under the
            // 50% button. If only the fixed row followed the types, the two right edges would
            // part.
            EXPECT_EQ(configured.back()->width(), c.width);
        }
    }
}

TEST_F(RateSelect, AClickChoosesASecondClickTakesItBack)
{
    // Two rows are used so that configured and fixed ratios can be clicked in one test. The zeros
    // at ids 1 and 3 are hidden, leaving 10% at id 0 and everything at id 2.
    setRatios({100, 0, 1000, 0}, true);
    RateFixture f(gqservice::KvTraderFuture);
    CPercentageWidget* tenth = buttonWithId(*f.selector, 0);
    ASSERT_EQ(tenth->text(), "10%");

    wntest::click(tenth);
    EXPECT_EQ(f.selector->getCheckedButtonID(), 0);
    // The rate is the stored ratio divided by 1000, here 100 / 1000.
    EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 0.1);
    EXPECT_FALSE(f.selector->isAllPercent());
    wntest::click(tenth);
    // The value after the id tells the two clicks apart: 0 when the ratio is chosen, 1 when it is
    // taken back. After that the selector reports id -1 and rate 0.
    EXPECT_TRUE(f.host.matches({STEv{EventPresetChosen, 0, 0, ""}, STEv{EventPresetChosen, 0, 1, ""}}))
        << f.host.dump();
    EXPECT_EQ(f.selector->getCheckedButtonID(), -1);
    EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 0.0);

    // Everything, then a fixed ratio: the choice moves.
    f.host.clear();
    wntest::click(buttonWithId(*f.selector, 2));
    EXPECT_TRUE(f.selector->isAllPercent());
    EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 1.0);
    wntest::click(buttonWithId(*f.selector, 6));
    EXPECT_EQ(f.selector->getCheckedButtonID(), 6);
    EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 0.25);
    EXPECT_FALSE(buttonWithId(*f.selector, 2)->bIsChecked());
    // Moving from id 2 to id 6 raises one event for the new choice and none for the one given up,
    // so a host must not wait for a release.
    EXPECT_TRUE(f.host.matches({STEv{EventPresetChosen, 2, 0, ""}, STEv{EventPresetChosen, 6, 0, ""}}))
        << f.host.dump();

    // The host's own choices raise nothing.
    f.host.clear();
    f.selector->setButtonCheckedByID(4);
    EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 0.5);
    f.selector->clearAllChecked();
    EXPECT_EQ(f.selector->getCheckedButtonID(), -1);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
}

TEST_F(RateSelect, DefaultsHoldTheirOwnRatiosAndTheFixedOnesHoldWithoutASetting)
{
    // Zeros in a stored setting are not the same as no setting: here the defaults fill the
    // buttons, while after the reset below no configured button is shown at all.
    setRatios({0, 0, 0, 0});
    {
        // The inner block ends this host and selector before the configuration is reset, so the
        // second fixture starts with nothing of the first still alive.
        RateFixture f(gqservice::KvTraderStock);
        wntest::click(buttonWithId(*f.selector, 3));
        // Id 3 was stored as 0 and shows the default 5%. The rate must come from what the button
        // shows, not from the stored zero.
        EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 0.05);
    }
    WN::getUserConfig()->resetToDefaults();
    RateFixture f(gqservice::KvTraderStock);
    EXPECT_TRUE(shownConfigured(*f.selector).empty());
    EXPECT_EQ(textsOf(shownFixed(*f.selector)), (QStringList{"20%", "25%", "30%", "50%"}));
    wntest::click(buttonWithId(*f.selector, 5));
    EXPECT_DOUBLE_EQ(f.selector->getPercentRate(), 0.3);
}

TEST_F(RateSelect, ReloadsFollowTheOperationFlagTheSystemTypeAndTheTradeType)
{
    // The two lists share no ratio except 50%, and only system type 1 asks for a second row. Each
    // setter below therefore has a visible effect if it reloads the buttons.
    setRatios({100, 200, 300, 500}, false, true, {250, 500, 750, 1000});
    RateFixture f(gqservice::KvTraderStock);
    EXPECT_EQ(textsOf(shownConfigured(*f.selector)), (QStringList{"10%", "20%", "30%", "50%"}));
    f.selector->setOpType(false);
    EXPECT_EQ(textsOf(shownConfigured(*f.selector)), (QStringList{"25%", "50%", "75%", "全部"}));
    wntest::click(buttonWithId(*f.selector, 3));
    EXPECT_TRUE(f.selector->isAllPercent());
    // Drops the click's event, so that the final check speaks for the reloads alone: changing the
    // types must not tell the host of a choice.
    f.host.clear();

    f.selector->setRateSystemType(WN::RateSystemType1);
    EXPECT_EQ(f.selector->height(), 50);
    EXPECT_EQ(shownFixed(*f.selector).size(), 4u);
    // Going back must hide the fixed row again and take the height down with it, not merely add a
    // row when one is asked for.
    f.selector->setRateSystemType(WN::RateSystemType0);
    EXPECT_EQ(f.selector->height(), 25);
    EXPECT_TRUE(shownFixed(*f.selector).empty());

    // This trade type shows the fixed ratios only, although four configured ones are stored.
    f.selector->setTradeType(gqservice::KvTraderGold);
    EXPECT_TRUE(shownConfigured(*f.selector).empty());
    EXPECT_EQ(shownFixed(*f.selector).size(), 4u);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
}

TEST_F(RateSelect, TheReferenceAndSettingsButtonsReachTheHost)
{
    setRatios({100, 200, 300, 500});
    CRecordingHost host;
    // The list sets the order in which clicks step through the references. The start is the
    // available amount, the second entry, so the first click leads to the total and the next wraps
    // round to the front.
    auto* selector = new CRateSelectWidget(&host, {WN::RateReferenceYesterdayPosition, WN::RateReferenceAvailable,
                                                   WN::RateReferenceTotal});
    selector->resize(400, 25);
    wntest::showAndWait(&host);
    auto* reference = selector->findChild<QY::CSmallNormalButton*>();
    EXPECT_EQ(reference->size(), QSize(40, 25));
    // This first text has an ordinary space between the characters, while the one set after a full
    // round has a wide one. The two strings compare as different, so they cannot be exchanged in
    // the checks.
    EXPECT_EQ(reference->text(), "可 用") << "until the first change";

    wntest::click(reference);
    EXPECT_EQ(selector->getRateReference(), WN::RateReferenceTotal);
    EXPECT_EQ(reference->text(), "总资产");
    wntest::click(reference);
    EXPECT_EQ(selector->getRateReference(), WN::RateReferenceYesterdayPosition);
    EXPECT_EQ(reference->text(), "昨持仓");
    wntest::click(reference);
    EXPECT_EQ(reference->text(), "可　用");
    wntest::click(buttonOfId(*selector, 9));
    // The reference events carry no new value, only zeros and an empty text, so the host has to
    // ask getRateReference(). The settings event carries its button's id, 9.
    EXPECT_TRUE(host.matches({STEv{EventRateReferenceChanged, 0, 0, ""}, STEv{EventRateReferenceChanged, 0, 0, ""},
                              STEv{EventRateReferenceChanged, 0, 0, ""}, STEv{EventVolumeSettingsClicked, 9, 0, ""}}))
        << host.dump();

    host.clear();
    // This reference is not in the list given to the constructor. It can be set and shows its
    // text, but a click finds nothing to step to: the value stays and no event is raised.
    selector->setRateReference(WN::RateReferenceRatio);
    EXPECT_EQ(reference->text(), "比例");
    wntest::click(reference);
    EXPECT_EQ(selector->getRateReference(), WN::RateReferenceRatio);
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();

    // The caption takes the reference button's place; an empty text keeps it.
    selector->setSimpleTypeText(QStringLiteral("比例"));
    // The null text leaves the earlier caption in place, so it cannot be used to bring the
    // reference button back.
    selector->setSimpleTypeText(QString());
    EXPECT_FALSE(reference->isVisible());
    EXPECT_TRUE(selector->getLabel()->isVisible());
}
