/*
 * Checks small composite widgets through what a user or host would notice: where the parts lie,
 * which pixels they paint and which events reach the host. A typical test builds the widget under
 * a CRecordingHost, shows it so that layout and painting have run, and then measures geometry,
 * compares grabbed images or matches the recorded events. Theme and scale belong to the one
 * CUiResource instance, so tests that change them hold a ThemeGuard, declared first so that it
 * outlives the widgets. Modal boxes would block, so a CDialogTestHook scope supplies their answers
 * and keeps a record of each box for the checks that follow.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/ComboxNameWidget.h"
#include "foundation/LabelComboBox.h"
#include "foundation/LineWidgetList.h"
#include "foundation/LiteOpMessageBox.h"
#include "foundation/StandardRefreshButtonTabControl.h"
#include "foundation/StretchRadioButtonGroup.h"
#include "foundation/UiEventId.h"

#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNoNormalButton.h"
#include "dialog/DialogTestHook.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using QY::CDialogTestHook;
using QY::CModalAnswer;
using wntest::CRecordingHost;

namespace {

// The result is dereferenced without a check, so the key must be one the resource knows. The
// colour is returned by value and belongs to the theme set at the time of the call; ask again
// after a theme change.
QColor resourceColor(const char* key)
{
    return *QY::CUiResource::instance()->getColor(key);
}

// Built anew from the current font, so metrics taken before a scale change must not be reused
// after it.
QFontMetrics defaultMetrics()
{
    return QFontMetrics(*QY::CUiResource::instance()->getFont("fnt_default_normal"));
}

// Sums the absolute differences of red, green and blue and ignores alpha, so the result runs from
// 0 to 765. White against (14, 122, 239) gives 241 + 133 + 16 = 390.
int colorDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Restores the light theme and scale 1 however a test ends.
struct ThemeGuard {
    // Being a destructor, this also runs when a failed ASSERT returns from the middle of a test.
    ~ThemeGuard()
    {
        QY::CUiResource::instance()->setTheme("light");
        QY::CUiResource::instance()->setScale(1.0);
    }
};

} // namespace

TEST(LabelComboBox, ANewLabelIsPaintedAtOnce)
{
    CRecordingHost host;
    auto* combo = new WN::CLabelComboBox(1, &host);
    combo->setGeometry(10, 10, 160, 24);
    wntest::showAndWait(&host);
    // Counting starts after the window is up, so the paints of showing it cannot satisfy the check
    // below.
    wntest::CPaintCounter paints(combo);
    combo->setLabel("账户");
    EXPECT_GE(paints.settle(), 1);
}

TEST(LabelComboBox, LabelEndsBeforeTheArrowAndAnEmptyLabelPaintsAPlainBox)
{
    ThemeGuard guard;
    CRecordingHost host;
    auto* labelled = new WN::CLabelComboBox(1, &host);
    auto* plain = new QY::CCustomFocusComboBox(2, &host);
    // A braced list in a range-for needs elements of one type, hence the casts to the common base.
    for (QY::CComboBox* combo : {static_cast<QY::CComboBox*>(labelled), static_cast<QY::CComboBox*>(plain)}) {
        combo->addItem("100");
        combo->resize(160, 24);
        combo->setFocusPolicy(Qt::NoFocus); // no focus frame on either
    }
    // Both boxes are 24 high, so at y 40 the plain one does not overlap the labelled one.
    plain->move(0, 40);
    wntest::showAndWait(&host);
    EXPECT_EQ(labelled->grab().toImage(), plain->grab().toImage()) << "no label: a plain combo box";

    labelled->setLabel("元");
    for (const char* theme : {"light", "dark"}) {
        QY::CUiResource::instance()->setTheme(theme);
        const QImage with = labelled->grab().toImage();
        const QImage without = plain->grab().toImage();
        const QFontMetrics fm = defaultMetrics();
        // The label's right edge lies 22 pixels before the end of the 160 wide box, and its height
        // is centred in 24. A label 12 wide and 16 high would cover x 126 to 137 and y 4 to 19.
        const QRect labelArea(160 - fm.horizontalAdvance("元") - 22, (24 - fm.height()) / 2,
                              fm.horizontalAdvance("元"), fm.height());
        const QColor background = resourceColor("clr_combox_bg");
        // Smoothed glyph edges blend text and background, so the changed pixel farthest from the
        // background is the best sample of the pure text colour. Starting at the background itself
        // lets the first stronger pixel replace it.
        QColor strongest = background;
        int changed = 0;
        // The plain box serves as the reference: a pixel that differs between the two images must
        // come from the label, and so must lie inside its area.
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                ++changed;
                EXPECT_TRUE(labelArea.contains(x, y)) << theme << " " << x << "," << y;
                if (colorDistance(with.pixelColor(x, y), background) > colorDistance(strongest, background))
                    strongest = with.pixelColor(x, y);
            }
        // Without a minimum of changed pixels the loop would also pass for a label that painted
        // nothing.
        EXPECT_GT(changed, 5) << theme;
        // The label's colour follows the theme.
        EXPECT_LT(colorDistance(strongest, resourceColor("clr_text_default")), 120) << theme;
    }
}

TEST(ComboxNameWidget, NameTakesItsLengthTheComboTheRestAndBothCarryTheId)
{
    ThemeGuard guard;
    CRecordingHost host;
    auto* widget = new WN::CComboxNameWidget(7, &host);
    widget->setGeometry(0, 0, 300, 24);
    widget->getCombobox()->addItem("普通账户", 11);
    widget->getCombobox()->addItem("信用账户", 12);
    wntest::showAndWait(&host);
    widget->setName("账户类型");
    QY::CSimpleTextWidget* label = widget->nameLabel();
    // The label takes its text plus 4, a gap of 4 follows, and the combo box gets what is left of
    // 300. A text 48 wide gives a label of 52 and a combo box at x 56 that is 244 wide.
    const int labelWidth = defaultMetrics().horizontalAdvance("账户类型") + 4;
    EXPECT_EQ(label->width(), labelWidth);
    EXPECT_EQ(label->id(), 7);
    EXPECT_EQ(widget->getCombobox()->id(), 7);
    EXPECT_EQ(widget->getCombobox()->geometry(), QRect(labelWidth + 4, 0, 300 - labelWidth - 4, 24));

    // Drops anything recorded while the combo box was filled and shown, because matches() below
    // compares the whole list.
    host.clear();
    widget->getCombobox()->setCurrentIndex(1);
    // One change raises two events in this order, both with the widget's id 7 and the new index 1,
    // not the item's data 12.
    EXPECT_TRUE(host.matches({{EventSelectionChanged, 7, 1, ""}, {EventComboIndexChanged, 7, 1, ""}})) << host.dump();

    // No event loop turn lies between the scale change and the checks, so the new lengths must be
    // in place when setScale returns.
    QY::CUiResource::instance()->setScale(2.0);
    const int scaledWidth = label->sizeHint().width();
    // Shows that the scale really changed the hint; otherwise the next check would hold with
    // nothing recomputed.
    EXPECT_GT(scaledWidth, labelWidth);
    EXPECT_EQ(label->width(), scaledWidth) << "a scale change recomputes the lengths at once";
    // The label grows with the scale, but the gap before the combo box stays at 4.
    EXPECT_EQ(widget->getCombobox()->x(), scaledWidth + 4);
}

TEST(LineWidgetList, FrameColourFollowsTheSelector)
{
    struct {
        // Selector 1 alone picks the line colour; the other values tried, 2 and -1 included, fall
        // back to the combo box border.
        int iSelector;
        const char* key;
    } cases[] = {{0, "clr_combox_border"}, {1, "clr_line"}, {2, "clr_combox_border"}, {-1, "clr_combox_border"}};
    for (const auto& c : cases) {
        WN::CLineWidgetList list(Qt::Horizontal);
        // The margin of one pixel keeps the filling child off the outermost pixels, which leaves
        // them for the frame. In a list of 120 by 40 the child covers x 1 to 118 and y 1 to 38.
        list.setMargin(1, 1, 1, 1);
        list.addStretchWidget(new QWidget, 1, QY::AnchorFill, false);
        list.resize(120, 40);
        list.setColor(c.iSelector);
        const QImage shot = list.grab().toImage();
        const QColor frame = resourceColor(c.key);
        // Two opposite corners and the middle of each of the four edges.
        for (QPoint p : {QPoint(0, 0), QPoint(119, 39), QPoint(60, 0), QPoint(0, 20), QPoint(119, 20), QPoint(60, 39)})
            EXPECT_EQ(shot.pixelColor(p), frame) << c.iSelector << " at " << p.x() << "," << p.y();
        EXPECT_NE(shot.pixelColor(60, 20), frame) << "only the edges";
        // One step in from the corner the frame has already ended, so it is one pixel thick.
        EXPECT_NE(shot.pixelColor(1, 1), frame);
    }
    // If the two keys had the same colour, the table above could not tell the selectors apart.
    ASSERT_NE(resourceColor("clr_line"), resourceColor("clr_combox_border"));
}

TEST(LiteOpMessageBox, StaticBoxesStayOnTopHaveNoDefaultAndAreFreedAfterTheirExec)
{
    // A QPointer turns null when its dialog is deleted, which lets the test ask afterwards whether
    // the boxes are gone.
    QVector<QPointer<QDialog>> shown;
    CDialogTestHook::CScope scope([&](QDialog* dialog, const QY::STModalRecord&) {
        shown.append(dialog);
        // The same answer goes to both boxes. The first has a Yes button and returns it; the
        // second has just Ok and ends with that instead.
        return CModalAnswer::button(QMessageBox::Yes);
    });
    QWidget parent;
    QY::CButtonStyle style;
    style.setButtonText(QMessageBox::Yes, "继续");
    EXPECT_EQ(WN::CLiteOpMessageBox::information(&style, &parent, "提示", "委托已提交", QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    EXPECT_EQ(WN::CLiteOpMessageBox::critical(nullptr, nullptr, "错误", "连接断开"), QMessageBox::Ok)
        << "a button the box lacks is no answer: dismissed by its only button";

    const QVector<QY::STModalRecord> records = CDialogTestHook::records();
    // The records are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].strTitle, "提示");
    EXPECT_EQ(records[0].strText, "委托已提交");
    EXPECT_EQ(records[0].iIcon, int(QMessageBox::Information));
    EXPECT_TRUE(records[0].lstButtonTexts.contains("继续")) << records[0].lstButtonTexts.join(",").toStdString();
    EXPECT_EQ(records[1].iIcon, int(QMessageBox::Critical));
    EXPECT_EQ(records[1].lstButtonTexts, QStringList{"确定"});
    for (const auto& record : records) {
        EXPECT_TRUE(record.flags.testFlag(Qt::WindowStaysOnTopHint));
        // 0 is QMessageBox::NoButton, so Return has no preset answer to trigger.
        EXPECT_EQ(record.iDefaultButton, 0);
    }
    for (const auto& box : shown)
        EXPECT_TRUE(box.isNull()) << "a box outlived its call";
    EXPECT_TRUE(parent.findChildren<QDialog*>().isEmpty());
}

TEST(LiteOpMessageBox, RealClickOnAButtonAnswersTheBox)
{
    CDialogTestHook::CScope scope([](QDialog* dialog, const QY::STModalRecord&) {
        // The click has to wait until the box runs its own event loop, which happens after this
        // callback has returned. With the dialog as context, the timer does nothing if the box is
        // already gone.
        QTimer::singleShot(0, dialog, [dialog] {
            auto* box = static_cast<QMessageBox*>(dialog);
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        return CModalAnswer::live(2000);
    });
    EXPECT_EQ(WN::CLiteOpMessageBox::information(nullptr, nullptr, "提示", "是否撤单?", QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_TRUE(CDialogTestHook::lastRecord().bLive);

    // Built directly and never executed, so the hook plays no part: this checks what the
    // constructor alone sets up.
    WN::CLiteOpMessageBox box(nullptr, QMessageBox::Warning, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.defaultButton(), nullptr);
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "only the static boxes add it";
}

TEST(StretchRadioButtonGroup, ButtonsShareTheLengthAndTheCheckedIdIsRecorded)
{
    CRecordingHost host;
    auto* group = new WN::CStretchRadioButtonGroup(&host, 4, 0, Qt::Horizontal);
    // Two gaps of 4 leave 296 for three buttons, which is 98.67 each. Whole pixels therefore mean
    // a mix of 98 and 99, hence the tolerance of 1, while the sum must still be exact.
    group->setGeometry(0, 0, 304, 20);
    QY::CRadioButton* buy = group->addStretchButton("买入", 1, false);
    EXPECT_EQ(group->checkedId(), -1) << "an unchecked button keeps the record";
    QY::CRadioButton* sell = group->addStretchButton("卖出", 2, true);
    EXPECT_EQ(group->checkedId(), 2);
    QY::CRadioButton* both = group->addStretchButton("双向", 3, false);
    EXPECT_EQ(group->checkedId(), 2);
    EXPECT_EQ(group->buttons().size(), 3);
    wntest::showAndWait(&host);
    // Lets posted layout work finish before the buttons are measured.
    QApplication::processEvents();

    for (QY::CRadioButton* b : {buy, sell, both})
        EXPECT_NEAR(b->width(), (304 - 2 * 4) / 3.0, 1.0) << b->text().toStdString();
    EXPECT_EQ(buy->width() + sell->width() + both->width() + 2 * 4, 304);
    EXPECT_GT(buy->width(), buy->sizeHint().width()) << "wider than its own length: the group's own resize is left out";
    // QRect::right() is left + width - 1, so a button that ends flush in a width of 304 reports
    // 303.
    EXPECT_EQ(both->geometry().right(), 303);

    QVector<int> changes;
    group->setChangeStateCallbackFunc([&](int id, QString) { changes.append(id); });
    wntest::click(both, QPoint(both->width() - 5, 10)); // the whole stretched button answers
    EXPECT_EQ(group->checkedId(), 3);
    EXPECT_TRUE(both->isChecked());
    EXPECT_FALSE(sell->isChecked());
    // The click unchecks one button and checks another, yet the callback runs once, with the newly
    // checked id.
    EXPECT_EQ(changes, QVector<int>{3});

    // A second checked button takes the check from the first.
    group->addStretchButton("融卖", 4, true);
    // Adding a checked button later moves the record and the check together, so two buttons are
    // not left checked.
    EXPECT_EQ(group->checkedId(), 4);
    EXPECT_FALSE(both->isChecked());
}

TEST(StretchRadioButtonGroup, ButtonsShareTheWholeLengthInEitherOrientationAtAnySize)
{
    const int kSpacing = 4;
    struct {
        const char* what;
        Qt::Orientation orientation;
        // Without its two gaps, no length here divides by three: 296, 596, 202 and 412 leave 2, 2,
        // 1 and 1. The spare pixels must therefore go to buttons rather than stay in the gaps.
        QSize size;
    } cases[] = {
        {"a row", Qt::Horizontal, QSize(304, 20)},
        {"a wider row", Qt::Horizontal, QSize(604, 20)},
        {"a column", Qt::Vertical, QSize(120, 210)},
        {"a taller column", Qt::Vertical, QSize(120, 420)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingHost host;
        host.resize(c.size + QSize(20, 20));
        auto* group = new WN::CStretchRadioButtonGroup(&host, kSpacing, 0, c.orientation);
        group->setGeometry(QRect(QPoint(0, 0), c.size));
        QVector<QY::CRadioButton*> buttons;
        // The list grows after the button has been made, so the ids run 1, 2, 3 and just the first
        // button starts checked.
        for (const char* text : {"限价", "市价", "对手价"})
            buttons << group->addStretchButton(text, buttons.size() + 1, buttons.isEmpty());
        wntest::showAndWait(&host);
        QApplication::processEvents();

        const bool bRow = c.orientation == Qt::Horizontal;
        const int length = bRow ? c.size.width() : c.size.height();
        int sum = 0;
        for (QY::CRadioButton* b : buttons) {
            // The size along the group's direction is shared out; the size across it is filled by
            // each button.
            const int along = bRow ? b->width() : b->height();
            EXPECT_NEAR(along, (length - 2 * kSpacing) / 3.0, 1.0) << b->text().toStdString();
            EXPECT_EQ(bRow ? b->height() : b->width(), bRow ? c.size.height() : c.size.width()) << "fills across";
            sum += along;
        }
        EXPECT_EQ(sum + 2 * kSpacing, length) << "no spare length left in the gaps";
        // The geometry is in the group's coordinates, while the click point built from its size is
        // relative to the button.
        const QRect last = buttons.last()->geometry();
        EXPECT_EQ(bRow ? last.right() : last.bottom(), length - 1);
        // The whole stretched button answers a click, far from its text.
        const QPoint farEnd = bRow ? QPoint(last.width() - 3, last.height() / 2) : QPoint(last.width() / 2, last.height() - 3);
        wntest::click(buttons.last(), farEnd);
        // The first button was checked at creation, so an id of 3 can come only from the click.
        EXPECT_EQ(group->checkedId(), 3);
    }
}

TEST(StandardRefreshButtonTabControl, RefreshButtonFollowsTheTabPagesAndReportsRefresh)
{
    CRecordingHost host;
    auto* empty = new WN::CStandardRefreshButtonTabControl(&host);
    empty->setGeometry(0, 0, 300, 150);
    auto* tabs = new WN::CStandardRefreshButtonTabControl(&host);
    auto* page = new QWidget;
    // Placed inside a page, so its click has to pass through the tab control on the way to the
    // host.
    auto* pageButton = new QY::CSmallNoNormalButton(5, false, "明细", page);
    pageButton->move(10, 10);
    tabs->addTab(page, "持仓");
    tabs->addTab(new QWidget, "委托");
    tabs->setGeometry(0, 160, 400, 150);
    wntest::showAndWait(&host);

    EXPECT_EQ(empty->refreshButton()->pos(), QPoint(10, 5)) << "no tabs: just after the start";
    EXPECT_EQ(empty->refreshButton()->text(), "刷新");
    EXPECT_EQ(empty->refreshButton()->id(), 2000);
    const QVector<int> widths = tabs->tabPageWidths();
    // The button follows the last tab title at a distance of 10. Titles 60 and 70 wide would put
    // it at x 140.
    EXPECT_EQ(tabs->refreshButton()->pos(), QPoint(widths[0] + widths[1] + 10, 5));

    wntest::click(tabs->refreshButton());
    // The control raises its own event with zeros; the button's id 2000 does not reach the host.
    EXPECT_TRUE(host.matches({{EventRefreshClicked, 0, 0, ""}})) << host.dump();
    host.clear();
    wntest::click(pageButton);
    EXPECT_TRUE(host.events().isEmpty()) << "every other button click is consumed by the control\n" << host.dump();

    // Five pixels past the first title lies within the second one, so this switches the page.
    wntest::click(tabs, QPoint(widths[0] + 5, 10));
    EXPECT_EQ(tabs->currentIndex(), 1);
    // QWidget::raise() moves a widget to the end of its parent's child list, so being last means
    // lying on top.
    EXPECT_EQ(tabs->children().last(), tabs->refreshButton()) << "raised again above the pages";
}

// The refresh button sits in the tab strip: it must read as an action, not
// as one more tab title.
TEST(StandardRefreshButtonTabControl, RefreshButtonShowsItsIconAndThePlainButtonText)
{
    CRecordingHost host;
    auto* tabs = new WN::CStandardRefreshButtonTabControl(&host);
    tabs->addTab(new QWidget, "持仓");
    tabs->addTab(new QWidget, "委托");
    tabs->setGeometry(0, 0, 400, 150);
    wntest::showAndWait(&host);

    QY::CSmallNoNormalButton* button = tabs->refreshButton();
    EXPECT_EQ(button->imageKey(), "wn_img_tab_refresh");
    QY::CUiResource* store = QY::CUiResource::instance();
    const QImage icon = store->getImage("wn_img_tab_refresh");
    // A null image has no pixels to sample, so the test ends here if the icon is missing.
    ASSERT_FALSE(icon.isNull());
    const int textWidth = QFontMetrics(*store->getFont("fnt_btn_default")).horizontalAdvance("刷新");
    EXPECT_GE(button->width(), textWidth + icon.width()) << "room for the icon and the text";

    // The icon before the text, the text in the plain button colour rather
    // than the current tab's emphasis.
    const QImage image = button->grab().toImage();
    // Leaves out the last textWidth pixels, so text ink at the right end does not count as icon.
    const QRect iconHalf(0, 0, button->width() - textWidth, button->height());
    // (Inside the dashed focus frame, which the button may show.)
    const QRect textHalf(button->width() - textWidth - 4, 4, textWidth, button->height() - 8);
    // Samples the icon's own colour a little below its centre; in an icon of 16 by 16 this is
    // pixel (8, 13).
    const QColor iconColour = icon.pixelColor(icon.width() / 2, icon.height() / 2 + 5);
    EXPECT_GT(wntest::countPixelsNear(image, iconColour, 20, iconHalf), 10);
    // The tolerance is wider than for the icon because smoothed glyphs hold few pixels of the pure
    // colour.
    EXPECT_GT(wntest::countPixelsNear(image, *store->getColor("ic_clr_btn_text"), 60, textHalf), 5);
    EXPECT_EQ(wntest::countPixelsNear(image, *store->getColor("ic_clr_tab_text_active"), 20, textHalf), 0);
}
