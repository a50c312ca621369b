/*
 * Exercises a table column delegate that draws a radio button image in its rows and moves the
 * check from row to row on clicks. It keeps a status for each row key, with the rectangle of the
 * last painted image among it, and separately the key of the checked row; changes go to its owner
 * as events. A row has to be visible and painted before the mouse can work on it, because hits are
 * tested against that stored rectangle. The first tests call the delegate directly with made-up
 * events. The later ones click in a real table, assign one delegate to another and drop the
 * delegate while it reports.
 */
#include "foundation/BaseTableColumnRatioBtnDelegate.h"
#include "foundation/UiEventId.h"

#include "records/HpfTableHost.h"
#include "uiresource/UiResource.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using namespace wntest;
using QY::CBaseTableColumnRatioBtnDelegate;

namespace {

// Comes back as the second value of the repaint events, where the row events carry 0 and name
// their row by its key.
const int kColumn = 3;

// Direct calls, as a table makes them, with the owner recording.
struct STDelegateFixture {
    STDelegateFixture()
        : delegate(kColumn, &host)
    {
    }
    // Paints the row into a cell so that its image rectangle is known.
    QImage paint(const std::string& key, QRect cell = QRect(0, 0, 60, 24))
    {
        // right() and bottom() are the last pixels inside, so the default cell gives 59 + 10 = 69
        // by 23 + 10 = 33. The margin beyond the cell would show anything drawn outside it.
        QImage image(cell.right() + 10, cell.bottom() + 10, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without the fill two images could not be compared.
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.handlePaint(key, cell, &painter, false);
        return image;
    }
    // QMap::value returns a default status for an unknown key and adds nothing. A test that must
    // know whether a row exists has to ask contains() instead.
    QRect imageRect(const std::string& key) const { return delegate.getStatusMap().value(key).rect; }
    // The tests below establish the numbers: 0 normal, 1 hovered, 2 pressed, 3 disabled.
    int state(const std::string& key) const { return delegate.getStatusMap().value(key).state; }
    void mouse(QEvent::Type type, const std::string& key, QPoint pos)
    {
        // The two button arguments follow Qt's convention: the first is the button that caused the
        // event, the second the buttons still held. A move has neither, a press has the left one
        // in both, a release only as the cause.
        QMouseEvent event(type, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // The same cell as the default of paint(), so positions taken from imageRect() fit it.
        const QRect cell(0, 0, 60, 24);
        if (type == QEvent::MouseMove)
            delegate.handleMouseMove(key, cell, &event, 0);
        else if (type == QEvent::MouseButtonPress)
            delegate.handlePress(key, cell, &event, 0);
        else
            delegate.handleRelease(key, cell, &event, 0);
    }
    // The two positions are separate so that a test can press inside the image and release
    // elsewhere. No move is sent in between.
    void click(const std::string& key, QPoint pressAt, QPoint releaseAt)
    {
        mouse(QEvent::MouseButtonPress, key, pressAt);
        mouse(QEvent::MouseButtonRelease, key, releaseAt);
    }
    // A visible row, painted.
    void addRow(const std::string& key)
    {
        // Visibility comes first, since an invisible row is not drawn and the tests aim at the
        // rectangle that painting stores.
        delegate.setItemVisible(key, true, false);
        paint(key);
    }

    // Declared before the delegate, so that it exists when the delegate receives its address and
    // is destroyed after it.
    CRecordingHost host;
    CBaseTableColumnRatioBtnDelegate delegate;
};

// Draws the expected picture without the delegate: the canvas of paint() with the resource's
// pixmap at the given corner. Whole images can then be compared, which also catches stray drawing.
// Only the top left corner of at is used.
QImage pixmapAt(const QString& key, QRect cell, QRect at)
{
    QImage image(cell.right() + 10, cell.bottom() + 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(at.topLeft(), QY::CUiResource::instance()->getPixmap(key));
    return image;
}

TEST(RatioBtnDelegate, AnUnknownRowDrawsNothingIgnoresTheMouseAndIsNotCreatedByQueries)
{
    STDelegateFixture f;
    // An unknown row reads as false in all three queries, even for enabled, although a newly
    // created row starts out enabled.
    EXPECT_FALSE(f.delegate.itemChecked("r1"));
    EXPECT_FALSE(f.delegate.itemVisible("r1"));
    EXPECT_FALSE(f.delegate.itemEnabled("r1"));
    QImage blank(69, 33, QImage::Format_ARGB32); // as paint() makes it for its cell
    blank.fill(Qt::white);
    EXPECT_EQ(f.paint("r1"), blank);
    // For an unknown row even a null painter does no harm.
    f.delegate.handlePaint("r1", QRect(0, 0, 60, 24), nullptr, false);
    f.mouse(QEvent::MouseMove, "r1", QPoint(30, 12));
    f.click("r1", QPoint(30, 12), QPoint(30, 12));
    // Checked after the queries, the painting and the mouse, so that each of them had its chance
    // to add a row.
    EXPECT_TRUE(f.delegate.getStatusMap().isEmpty());
    EXPECT_TRUE(f.host.events().isEmpty());
    EXPECT_EQ(f.delegate.getText("r1"), QString());
    EXPECT_TRUE(f.delegate.isDrawTextSelf());

    // An invisible row is known but draws nothing either.
    f.delegate.setItemChecked("r2", true, false);
    // Unlike the queries, setItemChecked created the row, with enabled on and visible off. Being
    // checked is therefore not enough to be drawn.
    EXPECT_TRUE(f.delegate.itemEnabled("r2"));
    EXPECT_FALSE(f.delegate.itemVisible("r2"));
    EXPECT_EQ(f.paint("r2"), blank);
}

TEST(RatioBtnDelegate, PaintsTheImageOfItsStatusCentredInTheCell)
{
    // The size of one image serves for all four cases, so the test expects the four to be equally
    // large.
    const QSize size = QY::CUiResource::instance()->getPixmap(QStringLiteral("img_radio_button_checked")).size();
    ASSERT_FALSE(size.isEmpty());
    const struct {
        bool checked;
        bool enabled;
        const char* key;
    } cases[] = {
        {false, true, "img_radio_button_unchecked"},
        {true, true, "img_radio_button_checked"},
        {false, false, "img_radio_button_unchecked_d"},
        {true, false, "img_radio_button_checked_d"},
    };
    for (const auto& c : cases) {
        STDelegateFixture f;
        f.delegate.setItemVisible("r", true, false);
        // The check is set before the row is disabled, because a disabled row refuses check
        // changes.
        f.delegate.setItemChecked("r", c.checked, false);
        f.delegate.setItemEnabled("r", c.enabled, false);
        // The cell does not start at 0, which shows that the image is placed relative to the cell.
        // The odd sides test the halving: an image 16 wide would start at 10 + 15 / 2 = 17.
        const QRect cell(10, 5, 31, 21);
        const QImage drawn = f.paint("r", cell);
        const QRect at(10 + (31 - size.width()) / 2, 5 + (21 - size.height()) / 2, size.width(), size.height());
        EXPECT_EQ(f.imageRect("r"), at) << c.key;
        EXPECT_EQ(drawn, pixmapAt(QString::fromLatin1(c.key), cell, at)) << c.key;
    }
    // A cell narrower than the image: the offset truncates toward zero.
    STDelegateFixture f;
    f.delegate.setItemVisible("r", true, false);
    f.paint("r", QRect(4, 4, size.width() - 1, size.height() - 3));
    // The differences are -1 in width and -3 in height, which give offsets of 0 and -1. Rounding
    // down would give -1 and -2.
    EXPECT_EQ(f.imageRect("r").topLeft(), QPoint(4, 4 + (-3) / 2));
    EXPECT_EQ(f.imageRect("r").topLeft(), QPoint(4, 3));
}

TEST(RatioBtnDelegate, ClickInsideTheImageChecksTheRowAndSilentlyUnchecksThePrevious)
{
    STDelegateFixture f;
    f.addRow("a");
    f.addRow("b");
    // Row a gets its check without a click, and the events of that are dropped so that the ones
    // below belong to the click on b.
    f.delegate.changeCheckedItem("a", false);
    f.host.clear();
    const QPoint inside = f.imageRect("b").center();
    f.mouse(QEvent::MouseButtonPress, "b", inside);
    // The press changes only the look and asks for a repaint; the check waits for the release.
    EXPECT_EQ(f.state("b"), 2);
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""}})) << f.host.dump();
    f.host.clear();
    f.mouse(QEvent::MouseButtonRelease, "b", inside);
    // The toggle event carries 1. The change event carries 2 for checked, the number of
    // Qt::Checked, and would carry 0 for unchecked. No event tells that row a has lost its check.
    EXPECT_TRUE(f.host.matches({{EventRowCheckToggled, 0, 1, "b"},
                                {EventRowCheckChanged, 0, 2, "b"},
                                {EventColumnRepaint, kColumn, 0, ""}}))
        << f.host.dump();
    EXPECT_TRUE(f.delegate.itemChecked("b"));
    EXPECT_FALSE(f.delegate.itemChecked("a"));
    // The release returns the row to normal, not to hovered, although the pointer is still over
    // the image.
    EXPECT_EQ(f.state("b"), 0);

    // A release on the row that is checked already changes nothing.
    f.host.clear();
    // As usual for a radio button, a second click does not take the check away.
    f.click("b", inside, inside);
    EXPECT_EQ(f.host.count(EventRowCheckChanged), 0);
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 0);
    EXPECT_TRUE(f.delegate.itemChecked("b"));
}

TEST(RatioBtnDelegate, PressOutsideTheImageOrReleaseOutsideItChecksNothing)
{
    STDelegateFixture f;
    f.addRow("a");
    const QRect image = f.imageRect("a");
    const QPoint inside = image.center();
    // Just left of the image: the hit test goes by the image rectangle, not by the cell.
    const QPoint outside(image.left() - 3, image.center().y());

    f.mouse(QEvent::MouseButtonPress, "a", outside);
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_TRUE(f.host.events().isEmpty());

    f.mouse(QEvent::MouseButtonPress, "a", inside);
    f.host.clear();
    f.mouse(QEvent::MouseButtonRelease, "a", outside);
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_FALSE(f.delegate.itemChecked("a"));
    // The row was drawn pressed, so giving up the click still needs one repaint to show it as
    // normal again.
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""}})) << f.host.dump();

    // Pressed on a, released over b: a goes back to normal, b is untouched.
    f.addRow("b");
    f.mouse(QEvent::MouseButtonPress, "a", inside);
    f.host.clear();
    // Both rows were painted into the same default cell, so their rectangles are equal and only
    // the key tells that the release belongs to another row.
    f.mouse(QEvent::MouseButtonRelease, "b", f.imageRect("b").center());
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_FALSE(f.delegate.itemChecked("b"));
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""}})) << f.host.dump();
}

TEST(RatioBtnDelegate, HoverFollowsThePointerOverTheImages)
{
    STDelegateFixture f;
    f.addRow("a");
    f.addRow("b");
    const QPoint inside = f.imageRect("a").center();
    const QPoint outside(f.imageRect("a").right() + 4, inside.y());

    // Over the cell but beside the image nothing is hovered, and no repaint is asked for.
    f.mouse(QEvent::MouseMove, "a", outside);
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_TRUE(f.host.events().isEmpty());
    f.mouse(QEvent::MouseMove, "a", inside);
    EXPECT_EQ(f.state("a"), 1);
    EXPECT_EQ(f.host.count(EventColumnRepaint), 1);
    f.mouse(QEvent::MouseMove, "a", inside + QPoint(1, 0)); // still inside: nothing new
    EXPECT_EQ(f.host.count(EventColumnRepaint), 1);
    f.mouse(QEvent::MouseMove, "a", outside);
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_EQ(f.host.count(EventColumnRepaint), 2);

    // From a's image straight onto b's: a is reset and b hovered, one repaint.
    f.mouse(QEvent::MouseMove, "a", inside);
    f.host.clear();
    // The event names only row b, so the delegate itself has to find row a, which was hovered
    // before.
    f.mouse(QEvent::MouseMove, "b", f.imageRect("b").center());
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_EQ(f.state("b"), 1);
    EXPECT_EQ(f.host.count(EventColumnRepaint), 1);
    // Over another row beside its image: the hovered row is reset.
    f.mouse(QEvent::MouseMove, "a", outside);
    EXPECT_EQ(f.state("b"), 0);
}

TEST(RatioBtnDelegate, ADisabledRowIgnoresPressesAndCheckChanges)
{
    STDelegateFixture f;
    f.addRow("a");
    f.host.clear();
    f.delegate.setItemEnabled("a", false, true);
    // Disabled shows up twice, in the enabled flag and as state 3. The mouse must not overwrite
    // that state, as the end of the test checks again.
    EXPECT_EQ(f.state("a"), 3);
    EXPECT_FALSE(f.delegate.itemEnabled("a"));
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""}}));
    f.host.clear();
    f.delegate.setItemEnabled("a", false, true); // unchanged: nothing
    // From here on both the mouse and calls from code try to change the disabled row, and none of
    // them may cause an event.
    f.click("a", f.imageRect("a").center(), f.imageRect("a").center());
    f.mouse(QEvent::MouseMove, "a", f.imageRect("a").center());
    f.delegate.setItemChecked("a", true, true);
    f.delegate.changeCheckedItem("a", true);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
    EXPECT_FALSE(f.delegate.itemChecked("a"));
    EXPECT_EQ(f.state("a"), 3);

    // Enabling puts the state back to 0. The last argument is false, so no repaint is reported
    // even though the row changed.
    f.delegate.setItemEnabled("a", true, false);
    EXPECT_EQ(f.state("a"), 0);
    EXPECT_TRUE(f.host.events().isEmpty());
}

TEST(RatioBtnDelegate, ChangeCheckedItemUnchecksTheCheckedRowFirst)
{
    STDelegateFixture f;
    // The row is not known yet, so this call creates it. Its second argument decides only about
    // the repaint event; the check event comes in either case.
    f.delegate.changeCheckedItem("a", false);
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 2, "a"}})) << f.host.dump();
    f.host.clear();
    f.delegate.changeCheckedItem("b", true);
    // In contrast to a click, the previous row is reported here as well. Its 0 comes before the 2
    // of the new row, so a receiver that follows these events does not see two checked rows in
    // between.
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 0, "a"},
                                {EventRowCheckChanged, 0, 2, "b"},
                                {EventColumnRepaint, kColumn, 0, ""}}))
        << f.host.dump();
    EXPECT_FALSE(f.delegate.itemChecked("a"));
    EXPECT_TRUE(f.delegate.itemChecked("b"));
    f.host.clear();
    f.delegate.changeCheckedItem("b", false); // the same row: unchecked, then checked again
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 0, "b"}, {EventRowCheckChanged, 0, 2, "b"}}));
    EXPECT_TRUE(f.delegate.itemChecked("b"));
}

TEST(RatioBtnDelegate, SetItemCheckedEmptiesTheCheckedKeyOnlyForTheCheckedRow)
{
    STDelegateFixture f;
    f.delegate.changeCheckedItem("a", false);
    // This sets the flag of x without making x the remembered checked row. Both x and a are now
    // checked, and the next change unchecks only a.
    f.delegate.setItemChecked("x", true, true); // another row: the checked key stays "a"
    f.host.clear();
    f.delegate.changeCheckedItem("b", false);
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 0, "a"}, {EventRowCheckChanged, 0, 2, "b"}}))
        << f.host.dump();
    EXPECT_TRUE(f.delegate.itemChecked("x")); // and nothing unchecked it

    f.host.clear();
    // b is the remembered row, so its key is forgotten along with the check. The change event
    // comes although no repaint was asked for.
    f.delegate.setItemChecked("b", false, false);
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 0, "b"}}));
    f.host.clear();
    f.delegate.setItemChecked("b", false, true); // unchanged: nothing at all
    EXPECT_TRUE(f.host.events().isEmpty());
    f.delegate.changeCheckedItem("c", false); // no checked row any more: no b 0
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 2, "c"}})) << f.host.dump();
}

TEST(RatioBtnDelegate, RemoveKeyOnTheCheckedRowLeavesItsKeyCheckedUntilAClickRecreatesIt)
{
    STDelegateFixture f;
    f.addRow("a");
    f.addRow("b");
    f.delegate.changeCheckedItem("a", false);
    // This drops the status of a but not the remembered checked key, which still says a.
    f.delegate.removeKey("a");
    EXPECT_FALSE(f.delegate.getStatusMap().contains("a"));
    f.host.clear();
    // Checking b unchecks the remembered row a, and writing that status puts a back into the map.
    f.click("b", f.imageRect("b").center(), f.imageRect("b").center());
    // The first repaint belongs to the press, the last one to the release. Nothing is reported
    // about a.
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""},
                                {EventRowCheckToggled, 0, 1, "b"},
                                {EventRowCheckChanged, 0, 2, "b"},
                                {EventColumnRepaint, kColumn, 0, ""}}))
        << f.host.dump();
    // The removed row came back with the defaults.
    ASSERT_TRUE(f.delegate.getStatusMap().contains("a"));
    const CBaseTableColumnRatioBtnDelegate::CheckStatus fresh = f.delegate.getStatusMap().value("a");
    EXPECT_FALSE(fresh.checked);
    EXPECT_FALSE(fresh.visible);
    EXPECT_TRUE(fresh.enabled);
    EXPECT_EQ(fresh.state, 0);
}

TEST(RatioBtnDelegate, NotifyFlagsStatusMapAndClear)
{
    STDelegateFixture f;
    f.delegate.setItemVisible("a", true, false);
    f.delegate.setItemVisible("b", true, true);
    f.delegate.setItemVisible("b", true, true); // unchanged
    // Three calls but one repaint: the first did not ask for it and the third changed nothing.
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""}}));

    QMap<std::string, CBaseTableColumnRatioBtnDelegate::CheckStatus> map;
    map["z"].visible = true;
    map["z"].checked = true;
    f.host.clear();
    // Replaces all rows, so a and b are gone afterwards, and reports a repaint without having a
    // flag for it.
    f.delegate.setStatusMap(map);
    EXPECT_TRUE(f.host.matches({{EventColumnRepaint, kColumn, 0, ""}}));
    EXPECT_EQ(f.delegate.getStatusMap().keys(), QList<std::string>{"z"});
    EXPECT_TRUE(f.delegate.itemChecked("z"));

    // A copy starts with the same rows and goes its own way.
    CBaseTableColumnRatioBtnDelegate copy(f.delegate);
    copy.setItemVisible("y", true, false);
    EXPECT_EQ(copy.getStatusMap().size(), 2);
    EXPECT_EQ(f.delegate.getStatusMap().size(), 1);

    // Makes z the remembered checked row, so that there is a key for clear() to forget.
    f.delegate.changeCheckedItem("z", false);
    f.delegate.clear();
    EXPECT_TRUE(f.delegate.getStatusMap().isEmpty());
    f.host.clear();
    f.delegate.changeCheckedItem("w", false); // the checked key went with clear()
    EXPECT_TRUE(f.host.matches({{EventRowCheckChanged, 0, 2, "w"}})) << f.host.dump();
}

// The same delegate in a real table with three rows, k0 to k2. Events sent to the table are listed
// by ids(), and those that travel on to its host are counted there.
struct STTableFixture : STTableHost {
    STTableFixture()
        : STTableHost({{"k0", ""}, {"k1", ""}, {"k2", ""}})
        , delegate(new CBaseTableColumnRatioBtnDelegate(ColText, table))
    {
        table->setColumnDelegate(ColText, delegate);
        // The rows become visible before show(), so that the first painting of the table already
        // stores the image rectangles the clicks aim at.
        for (const char* key : {"k0", "k1", "k2"})
            delegate->setItemVisible(key, true, false);
        show();
    }
    QRect cell(int row) const { return STTableHost::cell(row, ColText); }
    QRect imageRect(const std::string& key) const { return delegate->getStatusMap().value(key).rect; }
    QVector<int> ids() const { return table->ids(); }

    CBaseTableColumnRatioBtnDelegate* delegate;
};

TEST(RatioBtnDelegateWidget, RealClicksInATableCheckOneRowAtATime)
{
    STTableFixture f;
    // Stored by the table's own painting in the coordinates of the viewport, so its centre can be
    // clicked without conversion.
    const QRect image = f.imageRect("k1");
    ASSERT_TRUE(f.cell(1).contains(image)) << "painted in its cell";
    click(f.viewport(), image.center());
    // One repaint from the press, then the toggle, the change and a second repaint from the
    // release.
    EXPECT_EQ(f.ids(), (QVector<int>{EventColumnRepaint, EventRowCheckToggled, EventRowCheckChanged,
                                     EventColumnRepaint}));
    EXPECT_TRUE(f.delegate->itemChecked("k1"));
    // 226 and 225 climb past the table to its host; the repaints stay with it.
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 1);
    EXPECT_EQ(f.host.count(EventRowCheckChanged), 1);
    EXPECT_EQ(f.host.count(EventColumnRepaint), 0);

    f.table->m_lstEvents.clear();
    click(f.viewport(), f.imageRect("k2").center());
    EXPECT_TRUE(f.delegate->itemChecked("k2"));
    EXPECT_FALSE(f.delegate->itemChecked("k1"));

    // Pressed on k0's image, released below the rows: nothing is checked.
    press(f.viewport(), f.imageRect("k0").center());
    // Two pixels above the lower end of the viewport, in the same column but under the last row.
    // The press on k0 must end without a check, and k2 keeps its own.
    release(f.viewport(), QPoint(f.cell(0).center().x(), f.viewport()->height() - 2));
    EXPECT_FALSE(f.delegate->itemChecked("k0"));
    EXPECT_TRUE(f.delegate->itemChecked("k2"));

    // A hover over an image is drawn hovered and back.
    move(f.viewport(), f.imageRect("k1").center());
    EXPECT_EQ(f.delegate->getStatusMap().value("k1").state, 1);
    // Still in row k1 but at the left edge of its cell, beside the image.
    move(f.viewport(), QPoint(f.cell(1).left() + 2, f.cell(1).center().y()));
    EXPECT_EQ(f.delegate->getStatusMap().value("k1").state, 0);
}

TEST(RatioBtnDelegateWidget, AnAssignedDelegateOutlivesItsSource)
{
    STTableFixture f;
    // Belongs to the same table but is not set for the column, so the table goes on using
    // f.delegate and never paints this one.
    auto* source = new CBaseTableColumnRatioBtnDelegate(ColText, f.table);
    for (const char* key : {"k0", "k1", "k2"})
        source->setItemVisible(key, true, false);
    // One status that differs from the fixture's own rows, to recognise the copied ones by.
    source->setItemEnabled("k2", false, false);
    *f.delegate = *source;
    // The target has to work alone from here on. Anything it still shared with the source, such as
    // a mark that tells whether the delegate is alive, would now be wrong and could stop a click
    // halfway.
    delete source;
    EXPECT_FALSE(f.delegate->itemEnabled("k2")) << "the rows' states came across";
    // The assigned rows come from a delegate that was never painted, so their image rectangles
    // have to be stored again before a click can hit. repaint() paints at once, where update()
    // would wait for the event loop.
    f.viewport()->repaint();
    f.table->m_lstEvents.clear();

    click(f.viewport(), f.imageRect("k1").center());
    EXPECT_EQ(f.ids(), (QVector<int>{EventColumnRepaint, EventRowCheckToggled, EventRowCheckChanged,
                                     EventColumnRepaint}))
        << "the whole click is reported, not stopped as if the delegate had gone";
    EXPECT_TRUE(f.delegate->itemChecked("k1"));

    f.table->m_lstEvents.clear();
    // A change from code reports the change and the repaint but no toggle, which belongs to
    // clicks.
    f.delegate->setItemChecked("k0", true, true);
    EXPECT_EQ(f.ids(), (QVector<int>{EventRowCheckChanged, EventColumnRepaint}));

    // Assigned to itself it stays as it was.
    CBaseTableColumnRatioBtnDelegate& same = *f.delegate;
    *f.delegate = same;
    EXPECT_TRUE(f.delegate->itemChecked("k1"));
}

TEST(RatioBtnDelegateWidget, AReceiverMayDropTheDelegateWhileItReports)
{
    STTableFixture f;
    // The callback is stored in the table it refers to. The QPointer becomes null when the table
    // is deleted, and the callback then does nothing.
    QPointer<CRecordingTable> table = f.table;
    // This runs inside the delegate's own report, so the column loses its delegate while the
    // release is still being handled.
    f.table->m_fnOnEvent = [table](int id) {
        if (id == EventRowCheckToggled && table)
            table->setColumnDelegate(ColText, nullptr);
    };
    click(f.viewport(), f.imageRect("k1").center());
    EXPECT_EQ(f.table->columnDelegate(ColText), nullptr);
    // The delegate stopped after the event that dropped it.
    EXPECT_EQ(f.ids(), (QVector<int>{EventColumnRepaint, EventRowCheckToggled}));
}

} // namespace
