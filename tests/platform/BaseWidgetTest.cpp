/*
 * Checks text, image, button and list widgets through simulated mouse input, their geometry and
 * their rendered pixels. Clicks arrive as events in a recording host, where the expected list also
 * shows which clicks had to stay silent. Expected sizes are built from the resource store's own
 * font metrics plus fixed paddings, so they follow the font in use. The store is shared by the
 * whole process, so a test that changes its theme sets it back.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "basewidget/BaseWidget.h"
#include "basewidget/Image.h"
#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/WidgetList.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include <limits>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

// The pointer is dereferenced unchecked, so the key has to exist in the store. The colour is read
// at the call, which means a call after setTheme() gives the new theme's value.
QColor resourceColor(const char* key)
{
    return *QY::CUiResource::instance()->getColor(key);
}

// Measures with the font the widgets take from the store; here too the key must exist.
QFontMetrics metricsOf(const char* fontKey)
{
    return QFontMetrics(*QY::CUiResource::instance()->getFont(fontKey));
}

// A button whose click is taken over, as derived buttons do.
class CSilentButton : public QY::CPushButton
{
public:
    using QY::CPushButton::CPushButton;
    int m_iClicks = 0;

protected:
    // The base method is not called, so a click is counted here and no event reaches the host.
    void slotClicked(bool) override { ++m_iClicks; }
};

} // namespace

TEST(BaseWidgets, LinkClickDeliversItsIdAndTextAndPlainTextNothing)
{
    CRecordingHost host;
    auto* link = new QY::CSimpleTextWidget(true, 7, "删除", &host);
    auto* plain = new QY::CSimpleTextWidget("行情", &host);
    plain->move(0, 40);
    wntest::showAndWait(&host);
    ASSERT_GT(link->width(), 0) << "a free-standing text takes its own size";

    // Of the three clicks only the left one on the link may be delivered; the right button and the
    // plain text send nothing.
    wntest::click(link);
    wntest::click(link, QPoint(), Qt::RightButton);
    wntest::click(plain);
    EXPECT_TRUE(host.matches({{QY::BaseEventLinkClicked, 7, 0, "删除"}})) << host.dump();

    // A press that leaves the link before the release is no click.
    host.clear();
    wntest::press(link);
    // The point lies 5 pixels past the link's right edge. The click on the disabled link that
    // follows must be silent too, so one check for an empty record covers both.
    wntest::release(link, QPoint(link->width() + 5, 2));
    link->setEnabled(false);
    wntest::click(link);
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
}

TEST(BaseWidgets, TextThatLetsTheMousePassLeavesTheClickToTheWidgetBeneath)
{
    CRecordingHost host;
    // Siblings stack in the order of their creation, and neither is moved, so the two texts of
    // equal size cover each other completely.
    new QY::CSimpleTextWidget(true, 3, "撤单", &host); // beneath
    auto* over = new QY::CSimpleTextWidget(true, 4, "撤单", &host);
    EXPECT_EQ(over->mouseEventRule(), QY::CSimpleTextWidget::MouseEventsHandled);
    wntest::showAndWait(&host);
    // Through the window, as the platform delivers a click to what is under it.
    const auto clickWindow = [&host, over] {
        // Sending the click to the window lets Qt find the widget under the point; sent straight
        // to the upper text it would bypass the rule being tested. windowHandle() needs the native
        // window, so the host is shown first.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, over->geometry().center());
    };
    clickWindow();
    over->setMouseEventRule(QY::CSimpleTextWidget::MouseEventsPassThrough);
    clickWindow();
    // 7 is not one of the rules and falls back to handling the mouse, so the third click goes to
    // the upper link again. The expected ids are therefore 4, 3, 4.
    over->setMouseEventRule(7);
    EXPECT_EQ(over->mouseEventRule(), QY::CSimpleTextWidget::MouseEventsHandled);
    clickWindow();
    EXPECT_TRUE(host.matches({{QY::BaseEventLinkClicked, 4, 0, "撤单"}, {QY::BaseEventLinkClicked, 3, 0, "撤单"},
                              {QY::BaseEventLinkClicked, 4, 0, "撤单"}}))
        << host.dump();
}

TEST(BaseWidgets, TextSizeFollowsTheTextAndItsLimit)
{
    const QFontMetrics fm = metricsOf("fnt_default_normal");
    QY::CSimpleTextWidget text("");
    EXPECT_EQ(text.sizeHint(), QSize(0, 0)) << "no text takes no room";
    // The second argument limits the text's width in pixels; 100000 is far beyond these texts, so
    // the text alone decides.
    text.setText(" ", 100000);
    EXPECT_EQ(text.sizeHint().height(), fm.height()) << "a blank keeps one line";
    text.setText("委托数量", 100000);
    EXPECT_EQ(text.sizeHint(), QSize(fm.horizontalAdvance("委托数量") + 4, fm.height()));
    // setText() resizes a free-standing text at once, without a layout or a show.
    EXPECT_EQ(text.size(), text.sizeHint());
    text.setText("委托数量", 10);
    // The limit applies to the text part only and the 4 extra pixels come on top: 10 gives 14, and
    // -5 gives 0 + 4.
    EXPECT_EQ(text.sizeHint().width(), 10 + 4);
    text.setText("x", -5);
    EXPECT_EQ(text.sizeHint().width(), 4) << "a negative limit counts as 0";

    text.setFlag(Qt::AlignLeft | Qt::TextWordWrap);
    text.setText("第一段很长的说明文字，需要在窄的宽度里换行显示", 100000);
    EXPECT_TRUE(text.hasHeightForWidth());
    // At 60 pixels the sentence has to break into more than two lines.
    EXPECT_GT(text.heightForWidth(60), 2 * fm.height());
}

TEST(BaseWidgets, TextAtItsOwnWidthIsDrawnWholeAndALongerOneElided)
{
    const QString text = "委托已提交，合同编号 A240618000123(4s后关闭)";
    QY::CSimpleTextWidget fitting(text);
    QY::CSimpleTextWidget roomy(text);
    QY::CSimpleTextWidget narrow(text);
    roomy.resize(fitting.width() + 40, fitting.height());
    narrow.resize(fitting.width() / 2, fitting.height());
    // The roomy widget has 40 spare pixels and so no reason to elide. Cut to the fitting widget's
    // area, its picture is the reference for undamaged text.
    const QImage whole = roomy.grab().toImage().copy(fitting.rect());
    EXPECT_EQ(fitting.grab().toImage(), whole) << "no ellipsis at the size hint";
    // Both pictures cover the same left half, so they differ only because shortening the text
    // changed what is drawn there.
    EXPECT_NE(narrow.grab().toImage(), whole.copy(narrow.rect()));
}

TEST(BaseWidgets, ListPlacesWidgetsByLengthAndAnchor)
{
    QY::CWidgetList row(Qt::Horizontal);
    // Without margins and spacing, each position is simply the sum of the widths before it.
    row.setMargin(0, 0, 0, 0);
    row.setSpacing(0);
    row.resize(300, 40);
    auto* start = new QY::CSimpleTextWidget("上", &row);
    auto* centre = new QY::CSimpleTextWidget("中", &row);
    auto* fill = new QY::CSimpleTextWidget("满", &row);
    auto* kept = new QY::CSimpleTextWidget("留", &row);
    auto* last = new QY::CSimpleTextWidget("尾", &row);
    // The anchor works across the row: start keeps the widget at the top, centre in the middle,
    // end at the bottom, and fill stretches it to the full height of 40.
    row.addFixedWidget(start, QY::AnchorStart, false);
    row.addFixedWidget(centre, QY::AnchorCenter, false);
    row.addFixedWidget(fill, QY::AnchorFill, false);
    row.addFixedWidget(kept, QY::AnchorFill, true);
    auto* wide = new QY::CSimpleTextWidget("宽", &row);
    row.addStretchWidget(wide, 1, QY::AnchorStart, false);
    // The order of adding sets the place in the row, not the order of creation: this text was
    // created before the wide one but stands after it.
    row.addFixedWidget(last, QY::AnchorEnd, false);
    wntest::showAndWait(&row);

    EXPECT_EQ(start->geometry(), QRect(QPoint(0, 0), start->sizeHint()));
    EXPECT_EQ(centre->x(), start->width());
    EXPECT_EQ(centre->y(), (40 - centre->height()) / 2);
    EXPECT_EQ(fill->height(), 40);
    EXPECT_EQ(fill->width(), fill->sizeHint().width()) << "fixed along the row";
    // right() and bottom() name the last pixel inside, so in a 300 by 40 row the far corner is
    // (299, 39).
    EXPECT_EQ(last->geometry().right(), 299);
    EXPECT_EQ(last->geometry().bottom(), 39);
    EXPECT_EQ(wide->x(), kept->geometry().right() + 1);
    EXPECT_EQ(wide->geometry().right() + 1, last->x()) << "the stretch widget takes what is left";
    EXPECT_EQ(wide->y(), 0);

    // Hiding a widget closes its gap unless it was added with the keep flag.
    QY::CWidgetList gaps(Qt::Horizontal);
    gaps.setSpacing(0);
    auto* closing = new QY::CSimpleTextWidget("合", &gaps);
    auto* keeping = new QY::CSimpleTextWidget("留", &gaps);
    auto* marker = new QY::CSimpleTextWidget("尾", &gaps);
    gaps.addFixedWidget(closing, QY::AnchorFill, false);
    gaps.addFixedWidget(keeping, QY::AnchorFill, true);
    gaps.addFixedWidget(marker, QY::AnchorFill, false);
    // Takes up the spare width at the end, so the marker's place depends only on what stands
    // before it.
    gaps.addStretchSpace();
    gaps.resize(300, 30);
    wntest::showAndWait(&gaps);
    // The margins of this list are left at their defaults, so later positions are compared with
    // this one instead of with fixed numbers.
    const int x0 = marker->x();
    keeping->hide();
    // Hiding a widget only posts a layout request; the positions are renewed when it is processed.
    QApplication::processEvents();
    EXPECT_EQ(marker->x(), x0);
    closing->hide();
    QApplication::processEvents();
    // A hidden widget keeps its size, so its width still tells how far the marker moved left.
    EXPECT_EQ(marker->x(), x0 - closing->width());
    EXPECT_TRUE(kept->isVisible());
}

TEST(BaseWidgets, BaseWidgetFillsWithOneInnerWidget)
{
    QY::CBaseWidget outer("outer_widget", true, nullptr);
    EXPECT_EQ(outer.objectName(), "outer_widget");
    // Qt needs this attribute to paint a style sheet background on a plain QWidget subclass.
    EXPECT_TRUE(outer.testAttribute(Qt::WA_StyledBackground));
    outer.resize(200, 50);
    auto* first = new QWidget;
    auto* second = new QWidget;
    outer.setInnerStretchWidget(first, 1, 2, 3, 4);
    outer.setInnerStretchWidget(second, 5, 0, 0, 0);
    wntest::showAndWait(&outer);
    // The second call's margins replace the first ones and do not add up: x is 5, not 6, and the
    // width is 200 - 5 = 195.
    EXPECT_EQ(second->geometry(), QRect(5, 0, 195, 50));
    EXPECT_EQ(first->parentWidget(), &outer) << "the replaced widget is kept, not deleted";
    // A widget cannot be its own child, so the call must leave the earlier inner widget in place.
    outer.setInnerStretchWidget(&outer, 0, 0, 0, 0); // refused, no loop
    EXPECT_EQ(second->geometry(), QRect(5, 0, 195, 50));
}

TEST(BaseWidgets, PushButtonDeliversItsIdUnlessTakenOver)
{
    CRecordingHost host;
    auto* button = new QY::CPushButton("img_single_account", 12, &host);
    auto* silent = new CSilentButton("", 13, &host);
    // No layout manages the buttons, so each is given its expected size by hand.
    button->resize(button->expectedSize());
    silent->setText("确定");
    silent->resize(silent->expectedSize());
    silent->move(0, 40);
    wntest::showAndWait(&host);

    EXPECT_EQ(button->expectedSize(), QSize(20, 20)) << "the 16 px image and a padding of 2";
    wntest::click(button);
    wntest::click(silent);
    button->setEnabled(false);
    wntest::click(button);
    // Three clicks, one event: the second button keeps its click to itself and the disabled one
    // ignores it.
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 12, 0, ""}})) << host.dump();
    EXPECT_EQ(silent->m_iClicks, 1);

    const QFontMetrics fm = metricsOf("fnt_btn_default");
    EXPECT_EQ(silent->expectedSize().width(), fm.horizontalAdvance("确定") + 16);
    silent->setImage("img_multiple_account", 1);
    EXPECT_EQ(silent->imageKey(), "img_multiple_account");
    // setImage() adapts the button's size itself; no resize() is called after it.
    EXPECT_EQ(silent->size(), silent->expectedSize());
    // The image adds 18 pixels to the former width of text + 16: its own 16 and a gap of 2.
    EXPECT_EQ(silent->width(), fm.horizontalAdvance("确定") + 16 + 16 + 2);
}

TEST(BaseWidgets, NormalButtonFaceFollowsTypeStateAndTheme)
{
    QY::CSmallNormalButton primary(1, true, QY::NormalButtonPrimary);
    QY::CSmallNormalButton secondary(2, false, QY::NormalButtonSecondary);
    primary.resize(80, 24);
    secondary.resize(80, 24);
    // The constructor's bool decides whether the Tab key can reach the button; in neither case
    // does a click take the focus.
    EXPECT_EQ(primary.focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(secondary.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QY::CSmallNormalButton(3, false, static_cast<QY::ENormalButtonType>(9)).buttonType(),
              QY::NormalButtonPrimary)
        << "an unknown type falls back";

    // The face's colour shows beside the (empty) text.
    const QPoint inside(10, 12);
    EXPECT_EQ(primary.grab().toImage().pixelColor(inside), resourceColor("ic_clr_btn_primary_background"));
    EXPECT_EQ(secondary.grab().toImage().pixelColor(inside), resourceColor("ic_clr_btn_secondary_background"));
    primary.setEnabled(false);
    EXPECT_EQ(primary.grab().toImage().pixelColor(inside), resourceColor("ic_clr_btn_primary_background_disabled"));

    // The buttons already exist when the theme changes, so the new colour shows that they look it
    // up when painting. The literal colour makes sure the dark value itself is used.
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    EXPECT_EQ(secondary.grab().toImage().pixelColor(inside), QColor("#2B313A"));
    QY::CUiResource::instance()->setTheme("light");
}

TEST(BaseWidgets, ImageDrawsCentredAndFadedWhenDisabled)
{
    QY::CImage image("img_valueInvest_cell_lock");
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(QY::CImage("").isNull());

    // Returns the opacity at a point inside the image and at one outside. The 16 pixel image
    // centred on 40 starts at (40 - 16) / 2 = 12, so (15, 23) is its own pixel (3, 11), while (5,
    // 5) stays canvas.
    auto alphaAt = [&image](bool bEnabled) {
        QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so the outside point would mean nothing without this.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        image.draw(painter, canvas.rect(), bEnabled);
        painter.end();
        return std::make_pair(qAlpha(canvas.pixel(15, 23)), qAlpha(canvas.pixel(5, 5)));
    };
    const auto enabled = alphaAt(true);
    const auto disabled = alphaAt(false);
    EXPECT_EQ(enabled.first, 255) << "the lock body sits in the middle";
    EXPECT_EQ(enabled.second, 0);
    EXPECT_GT(disabled.first, 0);
    // Disabled must be clearly weaker than 255, yet still visible.
    EXPECT_LT(disabled.first, 160);
}

TEST(BaseWidgets, ListKeepsSpareRoomAtItsEndAndAddsFixedGaps)
{
    QY::CWidgetList row(Qt::Horizontal);
    row.setMargin(0, 0, 0, 0);
    row.setSpacing(2);
    auto* first = new QWidget(&row);
    auto* second = new QWidget(&row);
    auto* third = new QWidget(&row);
    for (QWidget* w : {first, second, third})
        w->setFixedSize(30, 20);
    row.addFixedWidget(first, QY::AnchorFill, false);
    row.addFixedSpace(20);
    row.addFixedWidget(second, QY::AnchorFill, false);
    row.addFixedSpace(-5);
    row.addFixedWidget(third, QY::AnchorFill, false);
    row.resize(400, 20);
    wntest::showAndWait(&row);
    EXPECT_EQ(first->x(), 0);
    // The fixed gap does not bring a spacing of its own: 52, not 54. The third widget follows at
    // 52 + 30 + 2 = 84.
    EXPECT_EQ(second->x(), 30 + 20 + 2) << "the gap and one spacing";
    EXPECT_EQ(third->x(), second->geometry().right() + 1 + 2) << "a negative gap is none";
    // Adds up to 114. The remaining 286 of the 400 pixels go behind the last widget and do not
    // spread the others.
    EXPECT_EQ(row.sizeHint().width(), 3 * 30 + 20 + 2 * 2);

    // The end spacer makes no list an expanding one in its parent's layout.
    QWidget parent;
    auto* layout = new QHBoxLayout(&parent);
    auto* list = new QY::CWidgetList(Qt::Horizontal, &parent);
    list->addFixedWidget(new QY::CSimpleTextWidget("名称", list), QY::AnchorFill, false);
    layout->addWidget(list);
    // An expanding list would claim room from its neighbours in the parent's layout. The column
    // below is checked along its own direction.
    EXPECT_FALSE(layout->itemAt(0)->expandingDirections() & Qt::Horizontal);
    auto* column = new QY::CWidgetList(Qt::Vertical, &parent);
    layout->addWidget(column);
    EXPECT_FALSE(layout->itemAt(1)->expandingDirections() & Qt::Vertical);
}

TEST(BaseWidgets, TextAttributeEmboldensTheFont)
{
    QY::CSimpleTextWidget plain("Bold 粗体");
    QY::CSimpleTextWidget bold("Bold 粗体");
    bold.setTextAttribute(QY::TextAttributeBold);
    EXPECT_EQ(bold.textAttribute(), QY::TextAttributeBold);
    // Equal widths are allowed, as bold glyphs need not be wider than normal ones.
    EXPECT_GE(bold.sizeHint().width(), plain.sizeHint().width());
    bold.resize(bold.sizeHint());
    // Both get the same area, so the pixel counts compare only the weight of the strokes.
    plain.resize(bold.size());
    const QColor ink = resourceColor("clr_text_default");
    EXPECT_GT(wntest::countPixelsNear(bold.grab().toImage(), ink, 40),
              wntest::countPixelsNear(plain.grab().toImage(), ink, 40));
    bold.setTextAttribute(QY::TextAttributeNone);
    EXPECT_EQ(bold.sizeHint(), plain.sizeHint());
    plain.resize(bold.size());
    // Taking the attribute off must restore the drawing to the pixel, not just the size.
    EXPECT_EQ(bold.grab().toImage(), plain.grab().toImage());
}

TEST(BaseWidgets, NineGridFaceStretchesOverTheButtonAndFollowsItsState)
{
    // A derived button reads the last-click time its guard would use.
    class CGuardedButton : public QY::CPushButton
    {
    public:
        using QY::CPushButton::CPushButton;
        double lastClick() const { return m_dLastClickTime; }
    };
    CRecordingHost host;
    // A 24 x 24 face whose right 16 columns hold the arrow.
    auto* button = new CGuardedButton("wn_img_accounts_filter_btn", 17, 4, 8, 4, 20, &host);
    EXPECT_TRUE(button->isNineGridFace());
    EXPECT_TRUE(button->isImageFace()) << "even without a text";
    // The cuts at columns 4 and 8 keep columns 0 to 3 and 8 to 23 fixed; the cuts at rows 4 and 20
    // keep 4 rows at each end. Only what lies between them stretches.
    EXPECT_EQ(button->expectedSize(), QSize(4 + 16, 4 + 4)) << "the fixed parts";
    button->setText("全部账号");
    // The time passed since minus infinity is infinite, so it exceeds whatever interval a guard
    // compares it with.
    EXPECT_EQ(button->lastClick(), -std::numeric_limits<double>::infinity()) << "never swallows a first click";
    const QFontMetrics fm = metricsOf("fnt_btn_default");
    EXPECT_EQ(button->expectedSize(), QSize(fm.horizontalAdvance("全部账号") + 16, 24));
    // In a 24 pixel image a cut at 30 counts as 24, and the second cut at 2 lies before it and
    // counts as 24 too: 24 fixed columns and no stretching ones.
    EXPECT_EQ(QY::CPushButton("wn_img_accounts_filter_btn", 1, 30, 2, 0, 0, nullptr).expectedSize(), QSize(24, 24))
        << "cuts beyond the image or crossing count as its edge";

    button->setGeometry(0, 0, 160, 24);
    wntest::showAndWait(&host);
    const QImage face = QY::CUiResource::instance()->getImage("wn_img_accounts_filter_btn");
    const QImage shot = button->grab().toImage();
    // The face's middle fills the middle, its right part keeps the arrow at the right end.
    EXPECT_EQ(shot.pixelColor(60, 3), face.pixelColor(6, 3));
    // The fixed right part starts at 160 - 16 = 144, so face column 17, the tenth of that part,
    // lands on 153.
    EXPECT_EQ(shot.pixelColor(160 - 24 + 17, 12), face.pixelColor(17, 12));
    EXPECT_EQ(shot.pixelColor(0, 12), face.pixelColor(0, 12));

    wntest::enter(button, QPoint(10, 10));
    const QImage hoverFace = QY::CUiResource::instance()->getImage("wn_img_accounts_filter_btn_h");
    // If the two faces had the same colour here, the next check would pass without any hover
    // effect.
    ASSERT_NE(hoverFace.pixelColor(6, 3), face.pixelColor(6, 3));
    EXPECT_EQ(button->grab().toImage().pixelColor(60, 3), hoverFace.pixelColor(6, 3)) << "the theme's hover face";
    wntest::leave(button);

    button->setEnabled(false);
    const QColor faded = button->grab().toImage().pixelColor(160 - 24 + 17, 12);
    EXPECT_NE(faded, face.pixelColor(17, 12)) << "no disabled face: the face faded";
    // Enabled again because the click below has to be delivered.
    button->setEnabled(true);

    wntest::click(button);
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 17, 0, ""}})) << host.dump();
}
