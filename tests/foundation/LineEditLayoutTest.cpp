/*
 * Pins the pixel layout of two line edits that place an icon, labels, a unit button and spin
 * arrows around their text. The short one puts labels and arrows at the right, the left-label one
 * puts them at the left. The tests set up the parts, show the edit at a fixed size and compare the
 * child widgets' geometry with the text margins, which must grow by exactly the room the parts
 * take. What the edit paints itself, such as a single label, a pixmap or the empty hint, is
 * checked by grabbing the edit and searching the image for a marker colour or for changed columns.
 */
#include "EditTestSupport.h"
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/LeftLabelLineEdit.h"
#include "foundation/ShortLineEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <cmath>

using wntest::labelWidth;

namespace {

// A QColor that the default palette never paints.
const QColor kMarker(255, 0, 255);

QPixmap markerPixmap(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(kMarker);
    return pixmap;
}

// Columns of the image where it differs from the other one.
QPair<int, int> differingColumns(const QImage& a, const QImage& b)
{
    // Both stay -1 when no column differs, so callers test for a value below 0.
    int first = -1;
    int last = -1;
    // With the columns in the outer loop, first and last become the leftmost and rightmost hit,
    // and one hit is enough to leave a column. b is read at a's coordinates, so both images must
    // have the same size.
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return qMakePair(first, last);
}

// The columns where the image shows the marker colour.
QPair<int, int> markerColumns(const QImage& image)
{
    // A result of -1 means that the marker is nowhere in the image.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)) == kMarker) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return qMakePair(first, last);
}

// The width expected from the button's present text: 12 pixels for each character plus 2, so one
// character gives 14 and two give 26. Call it again after the current label has changed.
int unitButtonWidth(const QY::CLineEdit& edit)
{
    return static_cast<int>(edit.unitButton()->text().size()) * 12 + 2;
}

} // namespace

// --- the narrow line edit

TEST(ShortLineEdit, LabelTakesItsMeasuredWidthAndSpinSitsBeforeIt)
{
    WN::CShortLineEdit edit(1, nullptr);
    edit.setLabels({"手"});
    edit.setSpin(QString(), qMakePair(true, 1.0));
    wntest::showSized(&edit, 90, 24);
    const int t = labelWidth(edit);
    ASSERT_GT(t, 0);
    // One pixel is kept free at the right, so 89 is the usable end of a 90 pixel edit. The label
    // takes its text width plus 4, and r is where the arrows end. With t = 12, r is 73 and the
    // arrows start at 55.
    const int r = 89 - (t + 4);
    // The arrows are stacked, each 18 wide and 9 high: the upper one at y = (24 - 18) / 2 = 3, the
    // lower one at 3 + 9 = 12.
    EXPECT_EQ(edit.upSpinButton()->geometry(), QRect(r - 18, 3, 18, 9));
    EXPECT_EQ(edit.downSpinButton()->geometry(), QRect(r - 18, 12, 18, 9));
    EXPECT_FALSE(edit.upSpinButton()->isHidden());
    EXPECT_EQ(edit.textLeftMargin(), 1);
    // The free pixel, t + 4 for the label and 18 for the arrows. The text therefore ends where the
    // arrows begin.
    EXPECT_EQ(edit.textRightMargin(), t + 5 + 18);

    // A longer label in a bigger font moves the arrows with it.
    QFont big = edit.labelFont();
    big.setPixelSize(20);
    edit.setLabelFont(big);
    edit.setLabels({"股/手"});
    // Measured again, since both the font and the text have changed since t was taken.
    const int t2 = labelWidth(edit);
    EXPECT_GT(t2, t);
    EXPECT_EQ(edit.upSpinButton()->x(), 89 - (t2 + 4) - 18);
    EXPECT_EQ(edit.textRightMargin(), t2 + 5 + 18);
}

TEST(ShortLineEdit, SpinArrowsAreAtMost18PixelsWideAndShrinkWithTheHeight)
{
    // The expected side is the smaller of 18 and the height of the edit.
    struct {
        int iHeight;
        int iSide;
    } cases[] = {{40, 18}, {24, 18}, {19, 18}, {18, 18}, {14, 14}, {9, 9}};
    for (const auto& c : cases) {
        WN::CShortLineEdit edit(1, nullptr);
        edit.setSpin(QString(), qMakePair(true, 1.0));
        wntest::showSized(&edit, 60, c.iHeight);
        const int h = c.iHeight;
        const int s = c.iSide;
        // All divisions cut off the remainder. At height 9 the side is 9 and each arrow is 4 high,
        // so they start at 0 and 4 and the last pixel row stays empty.
        EXPECT_EQ(edit.upSpinButton()->geometry(), QRect(59 - s, (h - s) / 2, s, s / 2)) << h;
        EXPECT_EQ(edit.downSpinButton()->geometry(), QRect(59 - s, h / 2, s, s / 2)) << h;
        EXPECT_EQ(edit.textRightMargin(), 1 + s) << h;
    }
}

TEST(ShortLineEdit, SeveralLabelsUseTheUnitButtonAtTheRightEdge)
{
    WN::CShortLineEdit edit(1, nullptr);
    edit.setLabels({"股", "手"});
    edit.setSpin(QString(), qMakePair(true, 1.0));
    wntest::showSized(&edit, 100, 24);
    ASSERT_NE(edit.unitButton(), nullptr);
    const int w = unitButtonWidth(edit);
    EXPECT_EQ(w, 14);
    // The one-character button starts at 99 - 14 = 85, and the arrows stand directly before it at
    // 67.
    EXPECT_EQ(edit.unitButton()->geometry(), QRect(99 - w, 3, w, 18));
    EXPECT_EQ(edit.upSpinButton()->x(), 99 - w - 18);
    EXPECT_EQ(edit.textRightMargin(), w + 1 + 18);

    // Without the label flag nothing is kept for the labels.
    edit.setLabelVisible(false);
    EXPECT_TRUE(edit.unitButton()->isHidden());
    EXPECT_EQ(edit.textRightMargin(), 1 + 18);
    // The arrows move into the room that the hidden button leaves, from 67 to 81.
    EXPECT_EQ(edit.upSpinButton()->x(), 99 - 18);
}

TEST(ShortLineEdit, IconIsCentredWithHalvesRoundedUp)
{
    struct {
        int iHeight;
    } cases[] = {{24}, {25}, {17}, {15}};
    for (const auto& c : cases) {
        WN::CShortLineEdit edit(1, nullptr);
        edit.setIconKey("img_single_account");
        ASSERT_NE(edit.iconWidget(), nullptr);
        const int ih = edit.iconWidget()->sizeHint().height();
        wntest::showSized(&edit, 80, c.iHeight);
        // Adding 0.5 and taking the floor rounds halves up on both sides of zero. 1.5 becomes 2,
        // and -0.5, for an icon taller than the edit, becomes 0 where std::round would give -1.
        const int y = static_cast<int>(std::floor((c.iHeight - ih) / 2.0 + 0.5));
        // The icon keeps its own height until that exceeds the height of the edit less one pixel
        // at top and bottom.
        EXPECT_EQ(edit.iconWidget()->geometry(), QRect(1, y, 14, std::min(ih, c.iHeight - 2))) << c.iHeight;
        EXPECT_EQ(edit.textLeftMargin(), 15);
        EXPECT_EQ(edit.textRightMargin(), 1);
    }
    // Without the icon flag the text starts at the edge again.
    WN::CShortLineEdit edit(1, nullptr);
    edit.setIconKey("img_single_account");
    edit.setIconVisible(false);
    wntest::showSized(&edit, 80, 24);
    EXPECT_EQ(edit.textLeftMargin(), 1);
    EXPECT_TRUE(edit.iconWidget()->isHidden());
}

TEST(ShortLineEdit, SpinFollowsTheCurrentLabel)
{
    WN::CShortLineEdit edit(1, nullptr);
    edit.setLabels({"股", "手"});
    // The arrows are tied to the second label, while the first one is current at the start. They
    // stay hidden until the unit button switches the label.
    edit.setSpin("手", qMakePair(true, 100.0));
    wntest::showSized(&edit, 100, 24);
    EXPECT_TRUE(edit.upSpinButton()->isHidden());
    wntest::click(edit.unitButton());
    EXPECT_EQ(edit.curLabel(), "手");
    EXPECT_FALSE(edit.upSpinButton()->isHidden());
    // The button's width is worked out anew, because its text may have changed with the click.
    EXPECT_EQ(edit.textRightMargin(), unitButtonWidth(edit) + 1 + 18);
}

// --- the left-label line edit

TEST(LeftLabelLineEdit, IconLabelAndArrowsFollowEachOtherFromTheLeft)
{
    WN::CLeftLabelLineEdit edit(2, nullptr);
    edit.setIconKey("img_single_account");
    edit.setLabels({"数量"});
    edit.setSpin(QString(), qMakePair(true, 1.0));
    wntest::showSized(&edit, 200, 24);
    const int t = labelWidth(edit);
    ASSERT_GT(t, 0);
    EXPECT_EQ(edit.iconWidget()->geometry(), QRect(1, 1, 14, 22));
    // 15 is the free pixel at the left plus the 14 pixel icon; the label adds its text width and
    // 4.
    const int spinX = 15 + t + 4;
    // In this edit the arrows stand side by side: each 20 wide and 18 high with 1 pixel between
    // them, 41 in all. y is (24 - 20) / 2 = 2.
    EXPECT_EQ(edit.upSpinButton()->geometry(), QRect(spinX, 2, 20, 18));
    EXPECT_EQ(edit.downSpinButton()->geometry(), QRect(spinX + 21, 2, 20, 18));
    EXPECT_EQ(edit.textLeftMargin(), spinX + 41);
    EXPECT_EQ(edit.textRightMargin(), 1);
}

TEST(LeftLabelLineEdit, ArrowsShrinkBelow20PixelsAndTheMarginMatches)
{
    struct {
        int iHeight;
        int iSide;
    } cases[] = {{30, 20}, {20, 20}, {16, 16}};
    for (const auto& c : cases) {
        WN::CLeftLabelLineEdit edit(2, nullptr);
        edit.setSpin(QString(), qMakePair(true, 1.0));
        wntest::showSized(&edit, 120, c.iHeight);
        const int s = c.iSide;
        // At height 16 the side is 16 and y is 0. The arrows are 16 by 14 at x = 1 and x = 18, and
        // the text margin is 34.
        const int y = (c.iHeight - s) / 2;
        EXPECT_EQ(edit.upSpinButton()->geometry(), QRect(1, y, s, s - 2)) << c.iHeight;
        EXPECT_EQ(edit.downSpinButton()->geometry(), QRect(1 + s + 1, y, s, s - 2)) << c.iHeight;
        EXPECT_EQ(edit.textLeftMargin(), 1 + 2 * s + 1) << c.iHeight;
    }
}

TEST(LeftLabelLineEdit, UnitButtonFollowsTheIconAndPrecedesTheArrows)
{
    WN::CLeftLabelLineEdit edit(2, nullptr);
    edit.setIconKey("img_single_account");
    edit.setLabels({"万元", "元"});
    edit.setSpin(QString(), qMakePair(true, 1.0));
    wntest::showSized(&edit, 200, 24);
    const int w = unitButtonWidth(edit);
    EXPECT_EQ(w, 26);
    // The button follows the icon directly, without the 4 extra pixels of a painted label. With w
    // = 26 it covers 15 to 40, the arrows start at 41 and the text margin is 82.
    EXPECT_EQ(edit.unitButton()->geometry(), QRect(15, 3, w, 18));
    EXPECT_EQ(edit.upSpinButton()->x(), 15 + w);
    EXPECT_EQ(edit.textLeftMargin(), 15 + w + 41);
    // Nothing overlaps: icon, button, arrows, text.
    EXPECT_LT(edit.iconWidget()->geometry().right(), edit.unitButton()->x());
    // QRect::right() is x + width - 1, the last column inside. Less-than thus lets neighbours
    // touch but not share a column.
    EXPECT_LT(edit.unitButton()->geometry().right(), edit.upSpinButton()->x());
    EXPECT_LT(edit.upSpinButton()->geometry().right(), edit.downSpinButton()->x());
    EXPECT_LE(edit.downSpinButton()->geometry().right(), edit.textLeftMargin());
}

TEST(LeftLabelLineEdit, SingleLabelIsDrawnInTheRoomAtTheLeft)
{
    WN::CLeftLabelLineEdit edit(2, nullptr);
    edit.setLabels({"价格"});
    // A single label is painted by the edit and has no widget whose geometry could be read, so its
    // box is found by its background colour.
    edit.setLabelBackgroundColor(kMarker);
    wntest::showSized(&edit, 160, 24);
    const int t = labelWidth(edit);
    const QImage image = edit.grab().toImage();
    // The box starts 2 pixels before the text (at the left edge) and is the
    // text's width + 2 wide, so it ends with the text.
    const QPair<int, int> box = markerColumns(image);
    EXPECT_EQ(box.first, 1);
    // Start 1 plus width t + 2, less 1 to get the last column inside: t = 24 gives 26.
    EXPECT_EQ(box.second, 1 + t + 2 - 1);
    EXPECT_LE(box.second, edit.textLeftMargin());
}

TEST(LeftLabelLineEdit, PixmapPrecedesTheLabelIsRecordedAndClickable)
{
    WN::CLeftLabelLineEdit edit(2, nullptr);
    edit.setIconKey("img_single_account");
    edit.setLabels({"价格"});
    edit.setLabelPixmap(markerPixmap(8));
    edit.setLabelPixmapVisible(true);
    wntest::showSized(&edit, 160, 24);
    const int t = labelWidth(edit);
    // The pixmap adds its 8 pixels and a gap of 1 between the icon and the label.
    EXPECT_EQ(edit.textLeftMargin(), 15 + 8 + 1 + t + 4);
    (void)edit.grab();
    // The rectangle is that of the last paint, hence the grab before reading it. y is (24 - 8) / 2
    // = 8.
    EXPECT_EQ(edit.lastPixmapRect(), QRect(15, 8, 8, 8));

    QSignalSpy clicks(&edit, &QY::CLineEdit::sigLabelPixmapClicked);
    wntest::click(&edit, edit.lastPixmapRect().center());
    EXPECT_EQ(clicks.count(), 1);
    // This point lies in the text area near the right end, so the count must stay at 1.
    wntest::click(&edit, QPoint(edit.width() - 5, 12));
    EXPECT_EQ(clicks.count(), 1);

    // Without the flag no pixmap is drawn or kept.
    edit.setLabelPixmapVisible(false);
    (void)edit.grab();
    EXPECT_TRUE(edit.lastPixmapRect().isEmpty());
    EXPECT_EQ(edit.textLeftMargin(), 15 + t + 4);
}

TEST(LeftLabelLineEdit, EmptyHintIsDrawnWhereTheTextStarts)
{
    WN::CLeftLabelLineEdit edit(2, nullptr);
    edit.setLabels({"数量"});
    edit.setSpin(QString(), qMakePair(true, 1.0));
    wntest::showSized(&edit, 220, 24);
    // The hint shows only while the edit has no focus.
    edit.clearFocus();
    // Taken before the hint is set, so that the two images differ by the hint alone.
    const QImage plain = edit.grab().toImage();
    edit.setEmptyHintText("请输入数量");
    edit.setEmptyHintColor(kMarker);
    const QImage hinted = edit.grab().toImage();
    // Comparing the images also finds the blended edge pixels of the letters, which a search for
    // the exact marker colour would pass over.
    const QPair<int, int> columns = differingColumns(plain, hinted);
    ASSERT_GE(columns.first, 0) << "the hint was drawn";
    EXPECT_GT(columns.first, edit.textLeftMargin());
    EXPECT_LT(columns.second, edit.width() - edit.textRightMargin());
    // With a text the hint goes.
    edit.setText("12");
    const QImage typed = edit.grab().toImage();
    EXPECT_LT(markerColumns(typed).first, 0);
}

TEST(LeftLabelLineEdit, BackgroundPainterPaintsUnderTheTextAndLabel)
{
    WN::CLeftLabelLineEdit edit(2, nullptr);
    edit.setLabels({"价格"});
    // The whole rectangle gets the marker, so a pixel of another colour shows that something was
    // drawn on top later.
    edit.setBackgroundPainter([](QPainter& painter, const QRect& rect, const QY::CLineEdit&) {
        painter.fillRect(rect, kMarker);
    });
    edit.setText("88");
    wntest::showSized(&edit, 160, 24);
    const QImage image = edit.grab().toImage();
    // The painter's colour shows at both ends, the label and the text over it.
    EXPECT_EQ(QColor(image.pixel(0, 0)), kMarker);
    EXPECT_EQ(QColor(image.pixel(159, 23)), kMarker);
    const int t = labelWidth(edit);
    int covered = 0;
    // The label's text starts at x = 3, two pixels inside its box, so columns 3 to 2 + t are
    // searched for pixels that the label covers.
    for (int x = 3; x < 3 + t; ++x)
        for (int y = 0; y < 24; ++y)
            covered += QColor(image.pixel(x, y)) != kMarker ? 1 : 0;
    EXPECT_GT(covered, 0) << "the label is drawn over the background";
}
