/*
 * Checks the line edit's layout, units, spin arrows and colours on widgets that are really shown.
 * Geometry is compared with widths measured in the edit's own label font, and the frame and
 * selection tests count pixels in a grabbed picture. Spin results are read from the text and from
 * the host's recorded events. The theme belongs to a shared resource object, so the tests that
 * change it use a fixture that puts the default back.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "basewidget/DoubleValidator.h"
#include "basewidget/LineEdit.h"
#include "compositewidget/TimeEdit.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QIntValidator>
#include <QPainter>
#include <QSignalSpy>
#include <QTime>

#include <functional>

using wntest::CRecordingHost;

namespace {
// Measured with the edit's own font, so the expected positions hold whichever font the platform
// supplies.
int labelWidth(const QY::CLineEdit& edit)
{
    return QFontMetrics(edit.labelFont()).horizontalAdvance(edit.curLabel());
}

// Pixels of the key's colour along the edit's top edge.
int topEdgeInk(QWidget* edit, const char* colorKey)
{
    // Counts along a strip one pixel high that leaves out 4 pixels at each end. An edit 120 wide
    // gives 112 pixels to count, so a limit of 100 allows for a few that differ.
    const QImage image = edit->grab().toImage();
    return wntest::countPixelsNear(image, *QY::CUiResource::instance()->getColor(colorKey), 8,
                                   QRect(4, 0, image.width() - 8, 1));
}

class LineEditFrame : public ::testing::Test
{
protected:
    // Runs even when a test stops early at a failed assertion, so a theme set here does not leak
    // into later tests.
    void TearDown() override { QY::CUiResource::instance()->setTheme(QY::CUiResource::defaultTheme()); }
};
} // namespace

TEST(LineEdit, BaseLayoutPutsLabelAtTheRightAndArrowsBeforeIt)
{
    QY::CLineEdit edit(1, nullptr);
    edit.setIconKey("img_single_account");
    edit.setLabels({"元"});
    edit.setSpin(QString(), qMakePair(true, 0.01));
    edit.resize(120, 24);
    wntest::showAndWait(&edit);
    const int t = labelWidth(edit);
    // The right edge of the arrows. With a label 12 pixels wide, r is 119 - 16 = 103: the arrows
    // span 83 to 102, two of height 10 fill y 2 to 21, and the right margin is 1 + 12 + 4 + 20 =
    // 37.
    const int r = 119 - (t + 4);
    EXPECT_EQ(edit.upSpinButton()->geometry(), QRect(r - 20, 2, 20, 10));
    EXPECT_EQ(edit.downSpinButton()->geometry(), QRect(r - 20, 12, 20, 10));
    EXPECT_EQ(edit.textLeftMargin(), 15);
    EXPECT_EQ(edit.textRightMargin(), 1 + t + 4 + 20);

    // Several labels: a unit button as wide as its text and padding.
    edit.setLabels({"万元", "元"});
    ASSERT_NE(edit.unitButton(), nullptr);
    // The button is 18 high in an edit of 24, which leaves 3 above and below. The arrows keep
    // their 20 pixels in the margin, but the gap of 4 used beside a plain label is gone.
    const int w = QFontMetrics(edit.labelFont()).horizontalAdvance("万元") + 16;
    EXPECT_EQ(edit.unitButton()->geometry(), QRect(119 - w, 3, w, 18));
    EXPECT_EQ(edit.textRightMargin(), 1 + w + 20);
}

TEST(LineEdit, UnitButtonClickMovesToTheNextLabel)
{
    QY::CLineEdit edit(1, nullptr);
    edit.setLabels({"股", "手", "张"});
    edit.resize(100, 24);
    wntest::showAndWait(&edit);
    QSignalSpy changes(&edit, &QY::CLineEdit::sigLabelChanged);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        wntest::click(edit.unitButton());
        // Joins the current label and the button's text, so a doubled character proves that both
        // moved together. The third click wraps to the first label.
        seen << edit.curLabel() + edit.unitButton()->text();
    }
    EXPECT_EQ(seen, (QStringList{"手手", "张张", "股股"}));
    EXPECT_EQ(changes.count(), 3);
    // An index past the last label is ignored: it stays at 0, where the third click left it.
    edit.setCurLabelIndex(7);
    EXPECT_EQ(edit.curLabelIndex(), 0);
    // With one label there is nothing to switch, so the button goes away and unitButton() returns
    // null.
    edit.setLabels({"股"});
    EXPECT_EQ(edit.unitButton(), nullptr);
}

TEST(LineEdit, SpinArrowsStepWithinTheValidatorAndReportTheDirection)
{
    CRecordingHost host;
    auto* edit = new QY::CLineEdit(33, &host);
    edit->setSpin(QString(), qMakePair(true, 0.5));
    QY::CDoubleValidator validator(0, 2, 0.5);
    edit->setValidator(&validator);
    edit->resize(100, 24);
    wntest::showAndWait(&host);

    struct {
        const char* before;
        bool bUp;
        const char* after;
    } cases[] = {
        {"1.0", true, "1.5"}, {"1.5", true, "2.0"}, {"2.0", true, "2.0"}, // the top holds
        {"0.5", false, "0.0"}, {"0.0", false, "0.0"},                     // so does the bottom
        {"", true, "0.5"},                                                // empty counts as 0
    };
    for (const auto& c : cases) {
        // QLineEdit's setText clears the modified flag, so finding it set after the click shows
        // that the arrow marked the text as changed.
        edit->setText(c.before);
        host.clear();
        wntest::click(c.bUp ? edit->upSpinButton() : edit->downSpinButton());
        EXPECT_EQ(edit->text().toStdString(), c.after) << c.before;
        EXPECT_TRUE(edit->isModified());
        // The direction is reported for each click, even when the value is held at 2.0 or 0.0 and
        // the text stays the same.
        EXPECT_TRUE(host.matches({{QY::BaseEventLineEditSpin, 33, c.bUp ? 1 : -1, ""}})) << host.dump();
    }
    // The validator is a local that is destroyed before the host and its edit, so the edit lets go
    // of it here.
    edit->setValidator(nullptr);

    // An integer validator steps whole numbers; no validator takes the step's decimals.
    QIntValidator integers(1, 5);
    edit->setValidator(&integers);
    edit->setSpin(QString(), qMakePair(true, 1.0));
    edit->setInt(5);
    edit->stepBy(1);
    EXPECT_EQ(edit->toInt(), 5);
    edit->setValidator(nullptr);
    edit->setSpin(QString(), qMakePair(true, 0.25));
    // Text that is not a number counts as 0, so one step down gives 0 - 0.25. Without a validator
    // no lower bound applies, and the step's two decimals shape the result.
    edit->setText("abc");
    edit->stepBy(-1);
    EXPECT_EQ(edit->text(), "-0.25");
    // Starts as true, so the false seen afterwards must have been written by toInt, which cannot
    // read -0.25 as a whole number.
    bool ok = true;
    EXPECT_EQ(edit->toInt(&ok), 0);
    EXPECT_FALSE(ok);
}

TEST(LineEdit, LabelColoursAndFontsFollowKeysUnlessSet)
{
    QY::CLineEdit edit(1, nullptr);
    const QColor keyed = edit.labelColor();
    edit.setLabelColor(Qt::red);
    EXPECT_EQ(edit.labelColor(), QColor(Qt::red));
    // Setting a key drops the colour set directly. The result equals the colour read at the start,
    // before anything was set.
    edit.setLabelColorKey("clr_lineedit_label");
    EXPECT_EQ(edit.labelColor(), keyed);
    QFont font = edit.emptyHintFont();
    font.setPixelSize(31);
    edit.setEmptyHintFont(font);
    EXPECT_EQ(edit.emptyHintFont().pixelSize(), 31);
    edit.setEmptyHintFontKey("fnt_default_normal");
    EXPECT_NE(edit.emptyHintFont().pixelSize(), 31);
}

// The style's own frame is a shade of the window colour, nearly invisible in
// the dark theme: the edit draws the theme's border over it.
TEST_F(LineEditFrame, FrameTakesTheThemeBorderAndTheFocusColour)
{
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(QY::CUiResource::instance()->setTheme(theme));
        QWidget window;
        auto* edit = new QY::CLineEdit(1, &window);
        // A second edit to hold the focus, so that the first can be grabbed both with and without
        // it.
        auto* other = new QY::CLineEdit(2, &window);
        edit->setGeometry(0, 0, 120, 24);
        other->setGeometry(0, 30, 120, 24);
        wntest::showAndWait(&window);
        other->setFocus();
        EXPECT_GE(topEdgeInk(edit, "clr_lineedit_border"), 100) << "the theme's border, not the style's";

        edit->setFocus();
        EXPECT_GE(topEdgeInk(edit, "clr_lineedit_border_focus"), 100);
        // The focus colour replaces the normal border along this edge rather than being drawn
        // beside it.
        EXPECT_EQ(topEdgeInk(edit, "clr_lineedit_border"), 0);

        // A background painter owns the whole look: no frame is drawn.
        edit->setBackgroundPainter([](QPainter& painter, const QRect& rect, const QY::CLineEdit&) {
            painter.fillRect(rect, Qt::magenta);
        });
        other->setFocus();
        EXPECT_EQ(topEdgeInk(edit, "clr_lineedit_border"), 0);
        EXPECT_EQ(topEdgeInk(edit, "clr_lineedit_border_focus"), 0);
    }
}

// White on the dark theme's focus blue is hard to read: selected text in an
// edit takes the application palette's selection colours, as a host's own
// edits do.
TEST_F(LineEditFrame, SelectedTextTakesTheApplicationSelectionColours)
{
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    QWidget window;
    auto* edit = new QY::CLineEdit(1, &window);
    edit->setText(QStringLiteral("600000"));
    edit->setGeometry(0, 0, 120, 24);
    auto* time = new QY::CTimeEdit(2, &window);
    time->setTime(QTime(9, 30));
    time->setGeometry(0, 30, 120, 24);
    wntest::showAndWait(&window);

    const struct {
        const char* what;
        QWidget* widget;
        std::function<void()> select;
    } cases[] = {
        {"a line edit with all its text selected", edit, [edit] { edit->selectAll(); }},
        {"a time edit with its hour selected", time,
         [time] {
             time->setCurrentSection(QDateTimeEdit::HourSection);
             time->setSelectedSection(QDateTimeEdit::HourSection);
         }},
    };
    QY::CUiResource* store = QY::CUiResource::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.widget->setFocus();
        // Selects after the focus has moved, so that the grab shows a focused edit with exactly
        // the selection chosen here.
        c.select();
        const QImage image = c.widget->grab().toImage();
        // Inside the frame, left of the spin arrows: the text and its selection.
        const QRect text(3, 3, 40, image.height() - 6);
        // In an edit 24 high the area is 40 by 18, or 720 pixels. At least 60 must show the
        // highlight; glyphs and unselected background may take the rest.
        EXPECT_GE(wntest::countPixelsNear(image, *store->getColor("clr_palette_highlight"), 2, text), 60);
        // The area has to stay inside the frame for this check, because the focused frame itself
        // is drawn in this colour.
        EXPECT_EQ(wntest::countPixelsNear(image, *store->getColor("clr_lineedit_border_focus"), 2, text), 0);
    }
}
