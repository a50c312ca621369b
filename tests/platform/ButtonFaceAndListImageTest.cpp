// The push button's face image and per-state text colours, and the widget
// list's nine-grid background and fixed gaps.
#include "basewidget/PushButton.h"
#include "basewidget/WidgetList.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace wntest;

namespace {

// The nine-grid test image is red in its corners, green along its edges and blue in the centre, so
// a pixel's colour tells which part it was drawn from.
const QColor kRed(0xFF, 0, 0);
const QColor kGreen(0, 0xFF, 0);
const QColor kBlue(0, 0, 0xFF);

QColor resourceColor(const char* key)
{
    return QY::CUiResource::instance()->color(key);
}

// Face colour at a corner of the button, and whether its text shows in the colour.
struct STShot {
    QColor face;
    bool bTextInColor;
};

STShot shotOf(QY::CPushButton& button, const char* textColorKey)
{
    const QImage image = button.grab().toImage();
    // Leaves out 8 pixels at the sides and 4 above and below, so only the area of the text is
    // searched: 44 by 16 of a 60 by 24 button. The face is read at (1, 1), away from the text.
    const QRect middle = image.rect().adjusted(8, 4, -8, -4);
    // Smooth text edges blend with the face, so a handful of pixels near the colour is enough.
    return {image.pixelColor(1, 1), countPixelsNear(image, resourceColor(textColorKey), 40, middle) > 10};
}

// A button with a text on the face of key, a colour per state, at its own size.
QY::CPushButton* faceButton(QWidget* host, const char* key, int id)
{
    auto* button = new QY::CPushButton(key, id, host);
    button->setText(QStringLiteral("确定"));
    button->setTextColorKey("test_clr_face_normal", "test_clr_face_hover", "test_clr_face_pressed",
                            "test_clr_face_disabled");
    // Comes last because the expected size depends on the text set above.
    button->resize(button->expectedSize());
    return button;
}

TEST(ButtonFace, AnImageThatHoldsTheTextIsTheFaceWithStateImagesAndColours)
{
    CRecordingHost host;
    auto* button = faceButton(&host, "test_img_face", 4);
    showAndWait(&host);
    ASSERT_TRUE(button->isImageFace());
    // The text fits into the image, so no padding is added around it.
    EXPECT_EQ(button->expectedSize(), QSize(60, 24)) << "the face's own size";

    // The rows form one sequence on the same button, not separate cases: each starts from the
    // state the row before left, so their order matters. Checked shows the pressed face, and
    // disabled wins over both checked and hovered.
    const struct {
        const char* what;
        const char* face; // the state image shown
        const char* textKey;
    } states[] = {
        {"normal", "#2060C0", "test_clr_face_normal"},   {"hovered", "#20A040", "test_clr_face_hover"},
        {"pressed", "#C02020", "test_clr_face_pressed"}, {"released, still hovered", "#20A040", "test_clr_face_hover"},
        {"checked", "#C02020", "test_clr_face_pressed"}, {"disabled", "#808080", "test_clr_face_disabled"},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.what);
        const QString what = QString::fromLatin1(s.what);
        // "normal" matches no branch and leaves the new button as it is.
        if (what == "hovered")
            enter(button);
        else if (what == "pressed")
            press(button);
        else if (what.startsWith("released"))
            release(button);
        else if (what == "checked") {
            // Made checkable only now, so the click completed above did not toggle it;
            // setChecked() has no effect on a button that is not checkable.
            button->setCheckable(true);
            button->setChecked(true);
        } else if (what == "disabled")
            button->setEnabled(false);
        EXPECT_EQ(button->currentTextColorKey(), s.textKey);
        const STShot shot = shotOf(*button, s.textKey);
        EXPECT_EQ(shot.face, QColor(s.face));
        EXPECT_TRUE(shot.bTextInColor);
    }
    // Press and release make up the one click; checking by code adds no event.
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 4, 0, ""}})) << host.dump();
}

TEST(ButtonFace, OneKeyColoursEveryStateButDisabledAndAFaceMissingAStateImageStays)
{
    CRecordingHost host;
    auto* button = faceButton(&host, "test_img_face", 4);
    // Replaces the four colours that faceButton() set. The disabled one goes too, so a disabled
    // button turns to the standard disabled key and not to the earlier test colour.
    button->setTextColorKey("test_clr_face_pressed");
    showAndWait(&host);
    EXPECT_EQ(button->currentTextColorKey(), "test_clr_face_pressed");
    enter(button);
    EXPECT_EQ(button->currentTextColorKey(), "test_clr_face_pressed");
    button->setEnabled(false);
    EXPECT_EQ(button->currentTextColorKey(), "ic_clr_btn_text_disabled");

    // The same face under a key with no state images: its own image throughout.
    auto* plain = faceButton(&host, "test_img_face_h", 5);
    plain->move(0, 40);
    // A child added to a window that is already visible stays hidden until it is shown.
    plain->show();
    enter(plain);
    // This key names the green hover image of the other test. No further state images exist for
    // it, so hovering and pressing both keep the green.
    EXPECT_EQ(plain->grab().toImage().pixelColor(1, 1), QColor("#20A040"));
    press(plain);
    EXPECT_EQ(plain->grab().toImage().pixelColor(1, 1), QColor("#20A040"));
    release(plain);
}

TEST(ButtonFace, AnImageTooSmallForTheTextStaysAnIconBesideIt)
{
    QY::CPushButton button("test_img_face", 4);
    button.setText(QStringLiteral("一段放不进按钮图片里的文字"));
    EXPECT_FALSE(button.isImageFace());
    const QFontMetrics fm(QY::CUiResource::instance()->font("fnt_btn_default"));
    // As an icon the image keeps its 60 pixels and adds a gap of 2 to the text's width and
    // padding.
    EXPECT_EQ(button.expectedSize().width(), fm.horizontalAdvance(button.text()) + 16 + 60 + 2);
    button.setText(QString());
    EXPECT_FALSE(button.isImageFace()) << "no text: an image button";
    // The 60 by 24 image with 2 pixels of padding on each side.
    EXPECT_EQ(button.expectedSize(), QSize(64, 28));
}

TEST(WidgetListBackground, TheImageStretchesAsANineGridAtItsCutLines)
{
    // The cuts at 5 and 25 give corners of 5 pixels. At 100 by 60 the last corner starts at (95,
    // 55), so (97, 54) is still edge. At scale 2 the corners take 10 pixels: 9 is red, 10 no
    // longer. At 6 by 6 two corners would need 10 pixels, so they share the 6 and no centre is
    // left.
    const struct {
        const char* what;
        double scale;
        QSize size;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"top-left corner", 1, {100, 60}, {4, 4}, kRed},
        {"bottom-right corner", 1, {100, 60}, {95, 55}, kRed},
        {"top edge stretched", 1, {100, 60}, {50, 2}, kGreen},
        {"left edge stretched", 1, {100, 60}, {2, 30}, kGreen},
        {"right edge next to its corner", 1, {100, 60}, {97, 54}, kGreen},
        {"centre stretched", 1, {100, 60}, {50, 30}, kBlue},
        {"centre starts at the cut", 1, {100, 60}, {5, 5}, kBlue},
        {"scaled: the corner doubles", 2, {100, 60}, {9, 9}, kRed},
        {"scaled: the edge starts later", 2, {100, 60}, {10, 30}, kBlue},
        {"smaller than the corners: they shrink", 1, {6, 6}, {2, 2}, kRed},
        {"smaller than the corners: far corner", 1, {6, 6}, {5, 5}, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the list is created, so that the list works with this scale from the start.
        ASSERT_TRUE(QY::CUiResource::instance()->setScale(c.scale));
        QY::CWidgetList list(Qt::Horizontal, "test_img_nine_grid", 5, 25, 5, 25);
        EXPECT_EQ(list.backgroundImageKey(), "test_img_nine_grid");
        list.resize(c.size);
        EXPECT_EQ(list.grab().toImage().pixelColor(c.at), c.expected);
    }
    // The scale belongs to the shared store and would carry over into later tests.
    QY::CUiResource::instance()->setScale(1);
}

TEST(WidgetListBackground, CutsBeyondTheImageAndAMissingImage)
{
    // Cuts past the image: no right or bottom border, the rest stretches.
    QY::CWidgetList wide(Qt::Horizontal, "test_img_nine_grid", 5, 90, 5, 90);
    wide.resize(100, 60);
    const QImage image = wide.grab().toImage();
    // The near corner and the top edge are still drawn as usual, although the far cuts leave no
    // fixed part on the other side.
    EXPECT_EQ(image.pixelColor(2, 2), kRed);
    EXPECT_EQ(image.pixelColor(50, 2), kGreen);

    // A key the theme lacks paints nothing of its own.
    QY::CWidgetList missing(Qt::Horizontal, "test_img_no_such_image", 5, 25, 5, 25);
    QY::CWidgetList plain(Qt::Horizontal);
    // Both lists need the same size, since images of different sizes are never equal.
    missing.resize(40, 20);
    plain.resize(40, 20);
    EXPECT_EQ(missing.grab().toImage(), plain.grab().toImage());
}

TEST(WidgetListBackground, AFixedSpaceKeepsItsGapAlongTheList)
{
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(orientation == Qt::Horizontal ? "row" : "column");
        QY::CWidgetList list(orientation);
        list.setSpacing(0);
        auto* first = new QWidget(&list);
        auto* second = new QWidget(&list);
        first->setFixedSize(10, 10);
        second->setFixedSize(10, 10);
        list.addFixedWidget(first, QY::AnchorStart, false);
        list.addFixedSpace(7);
        list.addFixedSpace(0);
        // Zero and negative gaps add nothing and take nothing back, so the total stays 7 and does
        // not become 7 - 3 = 4.
        list.addFixedSpace(-3);
        list.addFixedWidget(second, QY::AnchorStart, false);
        // Takes the rest of the 100 pixels, so the second widget stays right behind the gap.
        list.addStretchSpace();
        list.resize(100, 100);
        // The list is not shown and no events are processed here, so the positions are read
        // directly after this call.
        list.updateWidgetLength();
        if (orientation == Qt::Horizontal)
            EXPECT_EQ(second->x(), first->geometry().right() + 1 + 7);
        else
            EXPECT_EQ(second->y(), first->geometry().bottom() + 1 + 7);
    }
}

} // namespace
