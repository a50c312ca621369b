/*
 * Drives CCheckBox and CMenu both as a user would and from code. Simulated clicks and keys go to a
 * box inside a recording host, whose event list is then compared whole. Sizes are checked against
 * font metrics and the indicator's pixmap, and painting by sampling grabbed images for colours
 * read from the same resources. The theme belongs to the shared CUiResource instance, so the tests
 * that switch to dark set light again before they end.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "basewidget/CheckBox.h"
#include "basewidget/Menu.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

using wntest::CRecordingHost;

namespace {

// Takes the middle pixel of a resource image as the reference colour, so expectations follow the
// theme in force instead of fixed values.
QColor centreOf(const char* imageKey)
{
    const QImage image = QY::CUiResource::instance()->getImage(imageKey);
    return image.pixelColor(image.rect().center());
}

} // namespace

TEST(CheckBox, AUsersToggleDeliversItsIdAndStateAndCodeDeliversNothing)
{
    CRecordingHost host;
    auto* box = new QY::CCheckBox(7, "记住密码", &host);
    box->resize(box->sizeHint());
    wntest::showAndWait(&host);

    wntest::click(box);
    EXPECT_TRUE(box->isChecked());
    wntest::click(box, QPoint(box->width() - 2, box->height() / 2)); // on the text: the whole box answers
    EXPECT_FALSE(box->isChecked());
    box->setFocus();
    wntest::key(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    // The box is checked at this point, so setChecked(false) and toggle() are two real changes
    // made by code, and the last click lands on a disabled box. None of them may add to the three
    // user toggles with states 1, 0, 1.
    box->setChecked(false);
    box->toggle();
    box->setEnabled(false);
    wntest::click(box);
    EXPECT_TRUE(host.matches({{QY::BaseEventCheckBoxToggled, 7, 1, ""},
                              {QY::BaseEventCheckBoxToggled, 7, 0, ""},
                              {QY::BaseEventCheckBoxToggled, 7, 1, ""}}))
        << host.dump();
}

TEST(CheckBox, TextsSitBesideTheIndicatorAndABareBoxCentresIt)
{
    const QFontMetrics fm(*QY::CUiResource::instance()->getFont("fnt_default_normal"));
    const QSize indicator = QY::CUiResource::instance()->getPixmap("img_checkbox_unchecked").size();
    ASSERT_TRUE(indicator.isValid());

    const QY::CCheckBox right(1, "右侧");
    // A text costs its own advance plus a gap of 4 px, so one text adds 4 and two texts add 8.
    EXPECT_EQ(right.sizeHint().width(), indicator.width() + 4 + fm.horizontalAdvance("右侧"));
    EXPECT_EQ(right.text(), "右侧");
    const QY::CCheckBox both(2, "左", "右", nullptr);
    EXPECT_EQ(both.leftText(), "左");
    EXPECT_EQ(both.sizeHint().width(), indicator.width() + 8 + fm.horizontalAdvance("左") + fm.horizontalAdvance("右"));
    const QY::CCheckBox bare(3, "");
    EXPECT_EQ(bare.sizeHint(), indicator);

    // The indicator of the two-text box sits after the left text.
    QY::CCheckBox twoTexts(4, "左", "", nullptr);
    twoTexts.setChecked(true);
    twoTexts.resize(twoTexts.sizeHint());
    const QImage shot = twoTexts.grab().toImage();
    const QColor tick = centreOf("img_checkbox_checked");
    // The indicator starts after the left text and its 4 px gap. The tick's colour must be absent
    // before that column and cover more than 20 pixels within the indicator's width.
    const int leftEdge = fm.horizontalAdvance("左") + 4;
    EXPECT_EQ(wntest::countPixelsNear(shot, tick, 8, QRect(0, 0, leftEdge, shot.height())), 0);
    EXPECT_GT(wntest::countPixelsNear(shot, tick, 8, QRect(leftEdge, 0, indicator.width(), shot.height())), 20);

    // A box larger than its indicator and with no text centres it.
    QY::CCheckBox star(5, "");
    star.setOneStateImage("img_checked_star", "img_unchecked_star");
    EXPECT_EQ(star.checkedImageKey(), "img_checked_star");
    EXPECT_EQ(star.uncheckedImageKey(), "img_unchecked_star");
    star.setChecked(true);
    // At 40 by 40 the centre pixel is (20, 20). The empty strip of 10 columns on the left rules
    // out a star drawn from the left edge.
    star.setFixedSize(40, 40);
    const QImage big = star.grab().toImage();
    EXPECT_EQ(big.pixelColor(20, 20), centreOf("img_checked_star"));
    EXPECT_EQ(wntest::countPixelsNear(big, centreOf("img_checked_star"), 8, QRect(0, 0, 10, 40)), 0);
}

TEST(CheckBox, OneStateImagesFollowTheTheme)
{
    QY::CCheckBox star(1, "");
    star.setOneStateImage("img_checked_star", "img_unchecked_star");
    star.setChecked(true);
    star.resize(star.sizeHint());
    const QColor light = star.grab().toImage().pixelColor(star.rect().center());
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    // The image keys are not set again after the switch, so the box itself has to fetch the new
    // theme's images.
    const QColor dark = star.grab().toImage().pixelColor(star.rect().center());
    QY::CUiResource::instance()->setTheme("light");
    EXPECT_NE(light, dark);
}

TEST(Menu, LookFollowsTheTheme)
{
    QY::CMenu menu;
    const QString light = menu.styleSheet();
    EXPECT_TRUE(light.contains(QY::CUiResource::instance()->getColorSheetByKey("ic_clr_menu_background")));
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    const QString dark = menu.styleSheet();
    EXPECT_TRUE(dark.contains(QY::CUiResource::instance()->getColorSheetByKey("ic_clr_menu_background")));
    QY::CUiResource::instance()->setTheme("light");
    EXPECT_NE(light, dark);
    // Going back to light must give exactly the first style sheet, with nothing left over from
    // dark.
    EXPECT_EQ(menu.styleSheet(), light);

    // Painted with the theme's colours.
    menu.addAction("股票账号");
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() / 2),
              *QY::CUiResource::instance()->getColor("ic_clr_menu_background"));
}
