// The multi-select combo: its face, the pop-up's ticks, links, search,
// single select, closing and table placement, with real clicks and keys,
// and the pop-up's life beside a combo that a host deletes.
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "SelectComboTestSupport.h"

#include "foundation/UiEventId.h"
#include "pickers/CustomSelectComboBox.h"
#include "pickers/CustomSelectComboBoxDialog.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/LineEdit.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/WidgetList.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QTableView>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>

using wntest::CRecordingHost;
using WN::CCustomSelectComboBox;
using WN::CCustomSelectComboBoxDialog;

namespace {

// Handed to the combo but absent from what the host receives: the change events expected below
// carry 0 and 0 as their numbers.
const int kComboId = 7;
// The noun goes into the face text ("已选中 2 个产品") and the name column's header ("产品名称"). It also
// decides whether select-all and select-none raise an event at the host, as the test with a second
// noun shows.
const QString kProduct = QStringLiteral("产品");

// The key identifies an item in the tick sets, while the name is what the search matches. Tests
// therefore compare keys and type parts of names.
boost::shared_ptr<QY::STCustomData> item(const QString& key, const QString& name)
{
    return boost::make_shared<QY::STCustomData>(QY::STCustomData{key, name});
}

// Decodes as UTF-8 because the search test also builds Chinese filter values with it. The result
// is a set, so the order of the arguments doesn't matter.
QSet<QString> keys(std::initializer_list<const char*> list)
{
    QSet<QString> set;
    for (const char* k : list)
        set.insert(QString::fromUtf8(k));
    return set;
}

// A host window with one combo over four products.
class CustomCombo : public ::testing::Test
{
protected:
    void SetUp() override { make(kProduct); }
    // The second window has no parent, so nothing else would free it; deleting it while still null
    // does nothing. Resetting the host frees the combo as its child, and a combo already deleted
    // by a test has left the host's child list, so it isn't freed twice.
    void TearDown() override
    {
        delete m_pOther;
        m_pHost.reset();
    }

    // May be called again within a test: assigning the new host destroys the previous one together
    // with its combo, so pointers taken before the call must not be used afterwards.
    void make(const QString& noun)
    {
        m_pHost = std::make_unique<CRecordingHost>();
        m_pHost->resize(400, 120);
        m_pCombo = new CCustomSelectComboBox(kComboId, noun, m_pHost.get());
        m_pCombo->setGeometry(10, 10, 200, 26);
        // The first entry spells out std::pair so that the element type can be deduced; the braced
        // entries after it take that type. Two names contain 沪 and 主力 (p1 and p2) and one contains
        // 螺纹 (p3), which the row counts in the search tests depend on.
        for (const auto& [k, n] : {std::pair{"p1", "沪铜主力"}, {"p2", "沪铝主力"}, {"p3", "螺纹钢"}, {"p4", "铁矿石"}})
            m_pCombo->addItem(item(k, QString::fromUtf8(n)));
        wntest::showAndWait(m_pHost.get());
    }

    // Searches the host's descendants on each call, so it gives null when there is no pop-up below
    // the host. A pop-up made by a combo without a parent can't be found this way.
    CCustomSelectComboBoxDialog* popup() const { return m_pHost->findChild<CCustomSelectComboBoxDialog*>(); }
    QY::CBaseTableColumnCheckBoxDelegate* boxes() const { return popup()->checkDelegate(); }
    QWidget* viewport() const { return popup()->table()->tableView()->viewport(); }

    // A failed ASSERT returns from this helper but not from the calling test. The final repaint
    // draws the table at once instead of waiting for the event loop, so the rows are painted
    // before a test asks for a box's position.
    void open()
    {
        m_pCombo->showPopup();
        ASSERT_TRUE(popup()->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
        viewport()->repaint();
    }
    // Repaints first because an earlier tick or search may have changed the rows. A null rectangle
    // would give a meaningless click point, so the helper stops there and names the key.
    void clickBox(const char* key)
    {
        viewport()->repaint();
        const QRect box = boxes()->itemRect(key);
        ASSERT_FALSE(box.isNull()) << key;
        wntest::click(viewport(), box.center());
    }
    // Counts the rows left by the search, not the combo's items: with 沪 typed it gives 2 of the 4.
    int shownRows() const { return popup()->table()->rowCount(); }

    std::unique_ptr<CRecordingHost> m_pHost;
    CCustomSelectComboBox* m_pCombo = nullptr;
    QWidget* m_pOther = nullptr;
};

TEST_F(CustomCombo, FaceShowsTheFrameTheCountAndTheArrow)
{
    QY::CUiResource* store = QY::CUiResource::instance();
    const QColor border = *store->getColor("clr_combox_border");
    const QColor bg = *store->getColor("clr_combox_bg");
    m_pCombo->setCheckItemsKey(keys({"p1", "p3"}));
    const QImage round = m_pCombo->grab().toImage();
    m_pCombo->setRound(false);
    const QImage square = m_pCombo->grab().toImage();
    const int h = m_pCombo->height();

    // The rounded frame leaves the corner out; the square one draws it.
    EXPECT_EQ(wntest::countPixelsNear(round, border, 8, QRect(0, 0, 1, 1)), 0);
    // The probed area is a single pixel, so the count is 0 or 1. The same corner pixel is read
    // from both images, which makes the frame's shape the difference being tested.
    EXPECT_EQ(wntest::countPixelsNear(square, border, 8, QRect(0, 0, 1, 1)), 1);
    // The left edge is probed at half height and the bottom edge at x 100, both away from the
    // corners, where the rounded frame must still be drawn.
    EXPECT_EQ(wntest::countPixelsNear(round, border, 8, QRect(0, h / 2, 1, 1)), 1);
    EXPECT_EQ(wntest::countPixelsNear(round, border, 8, QRect(100, h - 1, 1, 1)), 1);

    // The text, in the widget's pen and font, left in x 8 .. w - 18.
    EXPECT_TRUE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 2 个产品"), bg));
    // Guards the check itself: a comparison that accepted any text would pass the line above but
    // fail here, where just the number differs.
    EXPECT_FALSE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 3 个产品"), bg));

    // State 1 of the arrow (the normal look), nothing of the other states.
    const QRect arrowArea(m_pCombo->width() - 20, 0, 10, h);
    const QColor normal = QColor("#595F68");
    // At a width of 200 the area spans x 180 to 189, beyond the text comparison, which ends at x
    // 177. The tolerance of 24 and the floor of more than 6 pixels avoid demanding an exact shape.
    EXPECT_GT(wntest::countPixelsNear(square, normal, 24, arrowArea), 6);
    EXPECT_EQ(wntest::countPixelsNear(square, QColor("#0A5FBF"), 24, arrowArea), 0);
}

TEST_F(CustomCombo, AnEmptyComboCountsZeroAndOpensAnEmptyTable)
{
    m_pCombo->clear();
    const QImage face = m_pCombo->grab().toImage();
    // No item is present, so the key is dropped instead of being kept for later. The unchanged
    // image then proves that the face didn't count it.
    m_pCombo->setCheckItemsKey(keys({"p1"}));
    EXPECT_TRUE(m_pCombo->checkItems().isEmpty());
    EXPECT_EQ(m_pCombo->grab().toImage(), face); // still "已选中 0 个产品"
    open();
    EXPECT_EQ(shownRows(), 0);
    EXPECT_EQ(popup()->model()->columnHeader(1), QStringLiteral("产品名称"));
}

TEST_F(CustomCombo, SetCheckItemsKeyKeepsOnlyKeysOfPresentItems)
{
    struct {
        const char* what;
        QSet<QString> given;
        QSet<QString> expected;
    } cases[] = {
        {"some keys unknown", keys({"p2", "x", "p4", ""}), keys({"p2", "p4"})},
        {"only unknown keys", keys({"x", "y"}), {}},
        {"every key", keys({"p1", "p2", "p3", "p4"}), keys({"p1", "p2", "p3", "p4"})},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with p3 ticked. Without this, the two cases that expect an empty set
        // could pass even if the new keys were ignored.
        m_pCombo->setCheckItemsKey(keys({"p3"}));
        m_pCombo->setCheckItemsKey(c.given);
        EXPECT_EQ(m_pCombo->checkItems(), c.expected);
    }

    // Before the items arrive nothing is kept.
    CCustomSelectComboBox early(1, kProduct, m_pHost.get());
    // Ticks are checked against the items present at the moment of the call, so callers must add
    // the items first; adding "a" afterwards doesn't revive its tick.
    early.setCheckItemsKey(keys({"a"}));
    early.addItem(item("a", "甲"));
    EXPECT_TRUE(early.checkItems().isEmpty());
}

TEST_F(CustomCombo, TicksInThePopupReachTheComboAndRaiseOneChangeAtTheHost)
{
    // Ticking from code raises no event: the count of 2 below is fully explained by the two
    // clicks. The sets go from {p2} to {p1, p2} and then to {p1}.
    m_pCombo->setCheckItemsKey(keys({"p2"}));
    open();
    EXPECT_TRUE(boxes()->itemChecked("p2"));
    EXPECT_FALSE(boxes()->itemChecked("p1"));
    clickBox("p1");
    clickBox("p2");
    EXPECT_EQ(m_pCombo->checkItems(), keys({"p1"}));
    ASSERT_EQ(m_pHost->count(EventSelectionChanged), 2);
    EXPECT_TRUE(*m_pHost->last(EventSelectionChanged) == (wntest::STRecordedEvent{EventSelectionChanged, 0, 0, QString(), nullptr}));
    EXPECT_EQ(m_pHost->count(EventRowCheckToggled), 0); // consumed in the pop-up
}

TEST_F(CustomCombo, SelectAllAndNoneWithTheProductNounAndAnother)
{
    for (const QString& noun : {kProduct, QStringLiteral("账户")}) {
        SCOPED_TRACE(noun.toStdString());
        // The noun is given at construction, so trying another one takes a new host and combo.
        // This also starts the event count from zero for each noun.
        make(noun);
        open();
        // Narrows the table to p1 and p2 before the links are used, so that ticking all four
        // proves select-all works on the items and not on the visible rows.
        wntest::typeChinese(popup()->searchEdit(), QStringLiteral("沪"));
        EXPECT_EQ(shownRows(), 2);
        wntest::click(popup()->selectAllLink(), popup()->selectAllLink()->rect().center());
        // Rows the search hides are ticked too.
        EXPECT_EQ(m_pCombo->checkItems(), keys({"p1", "p2", "p3", "p4"}));
        EXPECT_TRUE(boxes()->itemChecked("p4"));
        wntest::click(popup()->selectNoneLink(), popup()->selectNoneLink()->rect().center());
        EXPECT_TRUE(m_pCombo->checkItems().isEmpty());
        EXPECT_FALSE(boxes()->itemChecked("p1"));
        const QVector<wntest::STRecordedEvent> changes = m_pHost->eventsWithId(EventSelectionChanged);
        if (noun == kProduct) {
            // One event for select-all and one for select-none, although four items change each
            // time. With the other noun the ticks change just the same, but the host hears
            // nothing.
            ASSERT_EQ(changes.size(), 2);
            EXPECT_TRUE(changes[0] == (wntest::STRecordedEvent{EventSelectionChanged, 0, 0, QString(), nullptr}));
        } else {
            EXPECT_TRUE(changes.isEmpty());
        }
        EXPECT_EQ(m_pHost->count(EventLinkClicked), 0);
    }
}

TEST_F(CustomCombo, SingleSelectKeepsTheLastTickOnly)
{
    m_pCombo->setSingleSelect(true);
    EXPECT_TRUE(m_pCombo->getSingleSelect());
    open();
    EXPECT_FALSE(popup()->selectAllLink()->isVisible());
    EXPECT_FALSE(popup()->selectNoneLink()->isVisible());
    // The second tick replaces the first, so the set goes from {p1} to {p3}, and the box of p1
    // must be cleared in the table as well.
    clickBox("p1");
    clickBox("p3");
    EXPECT_EQ(m_pCombo->checkItems(), keys({"p3"}));
    EXPECT_FALSE(boxes()->itemChecked("p1"));
    EXPECT_TRUE(boxes()->itemChecked("p3"));

    // Switched off: the links come back, the table stays over the top row.
    m_pCombo->setSingleSelect(false);
    EXPECT_TRUE(popup()->selectAllLink()->isVisible());
    EXPECT_EQ(popup()->topOffset(), 0);
    // The table's geometry is relative to the main list, while the rule rectangle is in the
    // pop-up's coordinates, so the list's position has to be added before the two can be compared.
    EXPECT_EQ(popup()->table()->geometry().translated(popup()->mainList()->pos()), popup()->tableRuleRect());
    // With single select off a tick adds again: p3 is still ticked from before, so p1 joins it.
    clickBox("p1");
    EXPECT_EQ(m_pCombo->checkItems(), keys({"p1", "p3"}));
}

TEST_F(CustomCombo, SearchFiltersTheNameColumnByTheWholeText)
{
    open();
    wntest::typeChinese(popup()->searchEdit(), QStringLiteral("主力"));
    const QMap<int, QY::HpfFilter> filters = popup()->model()->columnFilters();
    // Column 1 holds the names, and it must be the sole filtered column. The typed text is one
    // filter value, 主力, not a value for each character.
    ASSERT_EQ(filters.keys(), QList<int>{1});
    EXPECT_EQ(filters[1].first, QY::FilterContain);
    EXPECT_EQ(filters[1].second, keys({"主力"}));
    EXPECT_EQ(shownRows(), 2);

    // Emptying the edit drops the filter.
    for (int i = 0; i < 2; ++i)
        wntest::key(popup()->searchEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(popup()->model()->columnFilters().isEmpty());
    EXPECT_EQ(shownRows(), 4);

    // Reopening starts with an empty edit and every row.
    wntest::typeChinese(popup()->searchEdit(), QStringLiteral("螺纹"));
    EXPECT_EQ(shownRows(), 1);
    m_pCombo->hidePopup();
    open();
    EXPECT_TRUE(popup()->searchEdit()->text().isEmpty());
    EXPECT_TRUE(popup()->model()->columnFilters().isEmpty());
    EXPECT_EQ(shownRows(), 4);
    EXPECT_EQ(m_pHost->count(EventSearchTextChanged), 0);
}

TEST_F(CustomCombo, ThePopupClosesOnDeactivationOnlyWithThePointerOutside)
{
    // A separate top-level window is needed because the pop-up has to lose activation to
    // something. It is kept in a member so that TearDown frees it even when an ASSERT ends the
    // test early.
    m_pOther = new QWidget;
    m_pOther->setGeometry(600, 600, 100, 100);
    wntest::showAndWait(m_pOther);
    struct {
        const char* what;
        bool bPointerInside;
        bool bStaysOpen;
    } cases[] = {
        {"pointer outside", false, false},
        {"pointer over the pop-up", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wntest::click(m_pCombo, QPoint(20, 10));
        QApplication::processEvents();
        ASSERT_TRUE(popup()->isVisible());
        // The pop-up must really be active first, or activating the other window would cause no
        // deactivation and the case would test nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(popup()));
        const QRect area = popup()->frameGeometry();
        // The pointer is placed before the activation moves because the pop-up decides by it.
        // Forty pixels beyond the bottom right corner lies outside the frame on both axes.
        QCursor::setPos(c.bPointerInside ? area.center() : area.bottomRight() + QPoint(40, 40));
        m_pOther->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pOther));
        EXPECT_EQ(popup()->isVisible(), c.bStaysOpen);
        // In the second case the pop-up is still open here, so it is closed by hand to leave both
        // cases with the same end state.
        m_pCombo->hidePopup();
    }
    EXPECT_NE(popup(), nullptr); // closing keeps it
}

// A pop-up of other frame measures, for the placing rule.
class CFramedPopup : public CCustomSelectComboBoxDialog
{
public:
    // The base constructor runs before the two measures are set, and virtual calls made there
    // wouldn't reach the overrides below. The layout must therefore be run again once construction
    // is complete, as the test does.
    CFramedPopup(int t, int b)
        : CCustomSelectComboBoxDialog(1, QStringLiteral("产品"), nullptr)
        , m_iT(t)
        , m_iB(b)
    {
    }

protected:
    int titleBarHeight() const override { return m_iT; }
    int borderWidth() const override { return m_iB; }

private:
    int m_iT;
    int m_iB;
};

TEST(CustomComboLayout, TheTableIsPlacedByTitleBorderAndTopOffset)
{
    // The expected values fit an area of 485 by 270: x is b, y is t + b + 30, the width 485 - 2b
    // and the height 240 - t - 2b. For t 10 and b 1 this gives 1, 41, 483 and 228. Single select
    // drops the 30, so y becomes 11 and the height 258.
    struct {
        const char* what;
        int t, b;
        bool bSingle;
        QRect expected;
    } cases[] = {
        {"no frame", 0, 0, false, QRect(0, 30, 485, 240)},
        {"title band and border", 10, 1, false, QRect(1, 41, 483, 228)},
        {"a wide frame", 32, 4, false, QRect(4, 66, 477, 200)},
        {"single select: no top offset", 10, 1, true, QRect(1, 11, 483, 258)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFramedPopup popup(c.t, c.b);
        if (c.bSingle)
            popup.setSingleSelect(true);
        popup.layoutTable();
        EXPECT_EQ(popup.tableRuleRect(), c.expected);
        wntest::showAndWait(&popup);
        QApplication::processEvents();
        // Shown, and after the main list's own layout has run.
        EXPECT_EQ(popup.table()->geometry().translated(popup.mainList()->pos()), c.expected);
        // Makes the main list lay itself out once more; the table must keep its place and not be
        // moved by the list's own arrangement.
        popup.mainList()->updateWidgetLength();
        QApplication::processEvents();
        EXPECT_EQ(popup.table()->geometry().translated(popup.mainList()->pos()), c.expected);
    }
}

TEST_F(CustomCombo, DeletingTheComboWithItsPopupOpenFreesThePopup)
{
    open();
    const QPointer<CCustomSelectComboBoxDialog> pop(popup());
    delete m_pCombo;
    // Checked without running the event loop, so the pop-up must be gone by the time the combo's
    // destructor returns, not merely scheduled for deletion.
    EXPECT_TRUE(pop.isNull());
}

TEST_F(CustomCombo, AHostDeletingTheComboOnTheChangeEventLeavesNoTickBehind)
{
    open();
    const QPointer<CCustomSelectComboBoxDialog> pop(popup());
    const QPointer<CCustomSelectComboBox> combo(m_pCombo);
    m_pHost->deleteOn(EventSelectionChanged, m_pCombo);
    // The combo is destroyed while the click in its pop-up is still being handled, so the code
    // that raised the event must not touch the combo afterwards.
    clickBox("p2");
    EXPECT_TRUE(combo.isNull());
    // The pop-up outlives the combo for a moment because its own mouse handling is still on the
    // stack. It is hidden and then freed by a deferred delete.
    ASSERT_FALSE(pop.isNull());
    EXPECT_FALSE(pop->isVisible()); // hidden at once
    // Events reaching it before it goes write nothing.
    pop->setAllChecked(true);
    // Deferred deletes are asked for by name, since the test runs outside a nested event loop and
    // ordinary event processing may leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pop.isNull());
    EXPECT_EQ(m_pHost->count(EventSelectionChanged), 1);
}

TEST_F(CustomCombo, AHostDeletingThePanelOfComboAndPopupOnTheChangeEvent)
{
    auto* panel = new QWidget(m_pHost.get());
    panel->setGeometry(0, 40, 300, 60);
    auto* combo = new CCustomSelectComboBox(2, kProduct, panel);
    combo->setGeometry(0, 0, 200, 26);
    combo->addItem(item("a", "甲"));
    panel->show();
    const QPointer<QWidget> alive(panel);
    m_pHost->deleteOn(EventSelectionChanged, panel);
    combo->showPopup();
    auto* pop = panel->findChild<CCustomSelectComboBoxDialog*>();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pop));
    QWidget* view = pop->table()->tableView()->viewport();
    view->repaint();
    // This click destroys the panel and the combo in it, so combo, pop and view are not used from
    // here on.
    wntest::click(view, pop->checkDelegate()->itemRect("a").center());
    EXPECT_TRUE(alive.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pHost->count(EventSelectionChanged), 1);
}

TEST(CustomComboParent, AComboPlacedAfterItWasMadeReachesItsHost)
{
    CRecordingHost host;
    auto* combo = new CCustomSelectComboBox(3, kProduct, nullptr);
    combo->addItem(item("a", "甲"));
    // The host arrives after construction, so the combo has to look up its parent when it raises
    // the event, not remember the null it was made with.
    combo->setParent(&host);
    combo->setGeometry(0, 0, 200, 26);
    wntest::showAndWait(&host);
    combo->showPopup();
    // The pop-up has no parent here, so a search below the host would miss it. If it isn't the
    // active pop-up, the visible top-level windows are scanned.
    auto* pop = qobject_cast<CCustomSelectComboBoxDialog*>(QApplication::activePopupWidget());
    if (!pop) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<CCustomSelectComboBoxDialog*>(w); p && p->isVisible())
                pop = p;
        }
    }
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pop));
    QWidget* view = pop->table()->tableView()->viewport();
    view->repaint();
    wntest::click(view, pop->checkDelegate()->itemRect("a").center());
    EXPECT_EQ(host.count(EventSelectionChanged), 1);
    EXPECT_EQ(combo->checkItems(), keys({"a"}));
    // The combo takes its parentless pop-up with it (a leak check would tell).
    const QPointer<CCustomSelectComboBoxDialog> gone(pop);
    delete combo;
    EXPECT_TRUE(gone.isNull());
}

TEST_F(CustomCombo, AChangeEventReachingTheComboGoesOnToItsParentOnce)
{
    struct CInner : QY::CBaseWidget {
        explicit CInner(QWidget* parent) : QY::CBaseWidget("inner", false, parent) {}
        void raise() { deliverEvent(EventSelectionChanged, 4, 5, QStringLiteral("x")); }
    };
    // The inner widget sends 4, 5 and "x", yet the host must see zeros and an empty text, and see
    // them once: the combo takes the event in and raises its own in its place.
    auto* inner = new CInner(m_pCombo);
    inner->raise();
    ASSERT_EQ(m_pHost->count(EventSelectionChanged), 1);
    EXPECT_TRUE(*m_pHost->last(EventSelectionChanged) == (wntest::STRecordedEvent{EventSelectionChanged, 0, 0, QString(), nullptr}));
}

} // namespace
