// The dialog frame: its own buttons, the inner widget's place, what the test
// hook sees; and the widgets the notices are built from.
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/ImageWidget.h"
#include "basewidget/MediumNormalButton.h"
#include "basewidget/PushButton.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "dialog/CommonDialog.h"
#include "dialog/DialogTestHook.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using QY::CDialogTestHook;
using QY::CModalAnswer;
using namespace wntest;

namespace {

// A dialog with a text, an accept button and a button of its own with id 7. The two public members
// let a test refuse the acceptance and count how often it went through. The child widgets belong
// to their Qt parents, so the raw pointers are valid as long as the dialog is.
class CProbeDialog : public QY::CCommonDialog
{
public:
    CProbeDialog()
    {
        setTitle(QStringLiteral("委托确认"));
        m_pBody = new QY::CWidgetList(Qt::Vertical, this);
        m_pText = new QY::CSimpleTextWidget(QStringLiteral("确认以 15.15 元买入 40000 股?"), m_pBody);
        m_pBody->addFixedWidget(m_pText, QY::AnchorStart, false);
        m_pOk = new QY::CMediumNormalButton(QY::DialogButtonAccept, true, m_pBody);
        m_pOk->setText(QStringLiteral("确定"));
        m_pBody->addFixedWidget(m_pOk, QY::AnchorEnd, false);
        m_pOwn = new QY::CPushButton(QString(), 7, m_pBody);
        m_pOwn->setText(QStringLiteral("详情"));
        m_pBody->addFixedWidget(m_pOwn, QY::AnchorEnd, false);
        setInnerWidget(m_pBody);
        // The geometry test computes its expected rectangles from this size.
        resize(320, 200);
    }

    bool m_bAllowOk = true;
    int m_iOkCalls = 0;
    QY::CWidgetList* m_pBody;
    QY::CSimpleTextWidget* m_pText;
    QY::CMediumNormalButton* m_pOk;
    QY::CPushButton* m_pOwn;

protected:
    bool checkOK() override { return m_bAllowOk; }
    void onOK() override { ++m_iOkCalls; }
};

} // namespace

// Accepting asks checkOK() first and calls onOK() only if it agrees; exec() then returns the
// button's id.
TEST(DialogFrame, TheAcceptButtonChecksThenAcceptsAndEndsWith102)
{
    CProbeDialog dialog;
    {
        // The scope answers the modal dialog in place of a user, so exec() returns by itself. The
        // inner block ends it before the next scope is set up.
        CDialogTestHook::CScope scope(CModalAnswer::button(QY::DialogButtonAccept));
        EXPECT_EQ(dialog.exec(), int(QY::DialogButtonAccept));
        EXPECT_EQ(dialog.m_iOkCalls, 1);
    }
    dialog.m_bAllowOk = false;
    {
        // checkOK refuses: the dialog stays open until the user closes it.
        CDialogTestHook::CScope scope([&](QDialog* shown, const QY::STModalRecord&) {
            // Deferred to the event loop so that the clicks happen while exec() is running, after
            // this hook has returned its answer. Using the shown dialog as context drops the timer
            // if the dialog goes away first.
            QTimer::singleShot(0, shown, [&] {
                click(dialog.m_pOk);
                EXPECT_TRUE(dialog.isVisible());
                click(dialog.closeButton());
            });
            return CModalAnswer::live(5000);
        });
        EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
        // Still 1 from the first run: the refused click did not reach onOK().
        EXPECT_EQ(dialog.m_iOkCalls, 1);
    }
}

// The dialog consumes its three frame buttons and returns false for any other id in the table,
// which leaves the event to whoever is above it. Plain 0 and 1 are therefore free for a dialog's
// own use.
TEST(DialogFrame, CloseAndCancelRejectAndOtherEventsClimbOn)
{
    struct STCase {
        const char* what;
        int a;
        bool bHandled;
    };
    const STCase cases[] = {
        {"the close control", QY::DialogButtonClose, true},
        {"cancel", QY::DialogButtonCancel, true},
        {"accept", QY::DialogButtonAccept, true},
        {"a dialog's own OK (0)", 0, false},
        {"a dialog's own Cancel (1)", 1, false},
        {"another button", 7, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row, since a handled button closes the dialog and would affect the
        // next row.
        CProbeDialog dialog;
        EXPECT_EQ(dialog.handleEvent(QY::BaseEventButtonClicked, c.a, 0, QString(), nullptr), c.bHandled);
    }
    CProbeDialog dialog;
    // The same id under another event type is not handled: the event type counts, not just the
    // number.
    EXPECT_FALSE(dialog.handleEvent(QY::BaseEventLinkClicked, QY::DialogButtonAccept, 0, QString(), nullptr));

    // Its own button's click reaches the host above the dialog.
    CRecordingHost host;
    dialog.setEventParent(&host);
    CDialogTestHook::CScope scope(CModalAnswer::button(7));
    dialog.exec();
    EXPECT_EQ(host.count(QY::BaseEventButtonClicked), 1);
    EXPECT_EQ(host.last()->a, 7);
    // The dialog's own button does not pass through the accept path.
    EXPECT_EQ(dialog.m_iOkCalls, 0);
}

TEST(DialogFrame, ADisabledOrHiddenCloseControlCannotBePressed)
{
    CProbeDialog dialog;
    dialog.setCloseButtonEnabled(false);
    EXPECT_FALSE(dialog.pressModalButton(QY::DialogButtonClose));
    // Enabled again before it is hidden, so that the next refusal can come from the hidden state
    // alone.
    dialog.setCloseButtonEnabled(true);
    dialog.setCloseButtonVisible(false);
    EXPECT_FALSE(dialog.pressModalButton(QY::DialogButtonClose));
    dialog.setCloseButtonVisible(true);
    EXPECT_TRUE(dialog.pressModalButton(QY::DialogButtonClose));
}

TEST(DialogFrame, TheHookSeesTitleTextsAndButtons)
{
    CProbeDialog dialog;
    CDialogTestHook::CScope scope(CModalAnswer::dismiss());
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    const QY::STModalRecord shown = CDialogTestHook::lastRecord();
    EXPECT_EQ(shown.strTitle, QStringLiteral("委托确认"));
    EXPECT_EQ(shown.strText, QStringLiteral("确认以 15.15 元买入 40000 股?"));
    // Buttons are listed in the order they were added, and the frame's close control is not among
    // them.
    EXPECT_EQ(shown.lstButtonTexts, (QStringList{QStringLiteral("确定"), QStringLiteral("详情")}));
    EXPECT_TRUE(shown.flags.testFlag(Qt::FramelessWindowHint));
}

// The inner widget loses the border on all four sides and the title height at the top. The metrics
// are compared with the resource values first, so the rectangles do not rest on an unchecked
// number.
TEST(DialogFrame, TheInnerWidgetFillsTheFrameBelowTheTitleBar)
{
    CProbeDialog dialog;
    // A hidden widget gets its resize at the next showing.
    showAndWait(&dialog);
    const int bm = dialog.getBorderMargin();
    const int T = dialog.getTitleHeight();
    EXPECT_EQ(bm, QY::CUiResource::instance()->getSize("siz_dialog_border_margin"));
    EXPECT_EQ(T, QY::CUiResource::instance()->getSize("siz_dialog_title_height"));
    EXPECT_EQ(dialog.m_pBody->geometry(), QRect(bm, bm + T, 320 - 2 * bm, 200 - 2 * bm - T));
    dialog.resize(400, 260);
    EXPECT_EQ(dialog.m_pBody->geometry(), QRect(bm, bm + T, 400 - 2 * bm, 260 - 2 * bm - T));
    // The four numbers are distances from the left, top, right and bottom edges. The width becomes
    // 400 - (bm + 15) - (bm + 1) = 400 - 2 * bm - 16, and the height 260 - (T + bm) - (bm + 1) =
    // 260 - 2 * bm - T - 1.
    dialog.setInnerStretchWidget(dialog.m_pBody, bm + 15, T + bm, bm + 1, bm + 1);
    EXPECT_EQ(dialog.m_pBody->geometry(), QRect(bm + 15, T + bm, 400 - 2 * bm - 16, 260 - 2 * bm - T - 1));
    // The close control sits in the title bar.
    const QRect close = dialog.closeButton()->geometry();
    EXPECT_GE(close.top(), bm);
    EXPECT_LE(close.bottom(), bm + T);
    // 200 is half of the current width of 400, so the control has to lie in the right half.
    EXPECT_GT(close.left(), 200);
}

TEST(DialogFrame, TheTitleBarPaintsTheTitleOnItsColour)
{
    CProbeDialog dialog;
    showAndWait(&dialog);
    const QImage shot = dialog.grab().toImage();
    const QColor titleBackground = *QY::CUiResource::instance()->getColor("clr_dialog_title_background");
    const QColor titleText = *QY::CUiResource::instance()->getColor("clr_dialog_title_text");
    const int y = dialog.getBorderMargin() + dialog.getTitleHeight() / 2;
    // Sampled two pixels below the border in the middle of the bar, away from the start where the
    // title is looked for.
    EXPECT_EQ(shot.pixelColor(dialog.width() / 2, dialog.getBorderMargin() + 2), titleBackground);
    bool bTextSeen = false;
    // Scans two neighbouring rows at mid-height and stops at the first exact match. Smoothed glyph
    // edges blend with the background, so one pixel of the pure text colour is enough.
    for (int x = 0; x < 120 && !bTextSeen; ++x)
        bTextSeen = shot.pixelColor(x, y) == titleText || shot.pixelColor(x, y + 1) == titleText;
    EXPECT_TRUE(bTextSeen) << "no pixel of the title's colour left in the title bar";
    dialog.hide();
}

TEST(NoticeWidgets, ALineSpaceAddsToEveryLineButTheLast)
{
    QY::CSimpleTextWidget text(QStringLiteral("算法交易是为客户提供的一种智能交易策略，将大额委托拆分为小额委托，降低对市场的冲击。"
                                              "并根据市场行情调整报价，以求尽快成交。"));
    text.setFlag(Qt::TextWordWrap);
    text.setFontKey(QStringLiteral("fnt_default_normal_fix"));
    const int plain = text.heightForWidth(200);
    const QFontMetrics fm(*QY::CUiResource::instance()->getFont("fnt_default_normal_fix"));
    // Adding half a line before the integer division rounds to the nearest count: with a height of
    // 62 and a spacing of 15, (62 + 7) / 15 = 4.
    const int lines = (plain + fm.lineSpacing() / 2) / fm.lineSpacing();
    ASSERT_GE(lines, 3);
    text.setLineSpace(6);
    // With 4 lines and a space of 6, 18 pixels are added, as there are three gaps. The tolerance
    // allows one pixel of rounding per line.
    EXPECT_NEAR(text.heightForWidth(200), plain + 6 * (lines - 1), lines);
    // A negative line space is stored as 0 and so cannot pull the lines together.
    text.setLineSpace(-4);
    EXPECT_EQ(text.lineSpace(), 0);
    EXPECT_EQ(text.heightForWidth(200), plain);
    text.setFixFont();
    EXPECT_EQ(text.fontKey(), QStringLiteral("fnt_default_normal_fix"));
}

TEST(NoticeWidgets, ALineFeedBreaksASpacedTextAsItBreaksAPlainOne)
{
    struct STCase {
        const char* what;
        int iLineSpace;
    };
    const STCase cases[] = {{"no line space", 0}, {"a line space of 6", 6}};
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        QY::CSimpleTextWidget broken(QStringLiteral("②套利比例取值:\r\n    1到200的整数."));
        // Has one space where the other text has the line break, so the two differ in nothing
        // else.
        QY::CSimpleTextWidget joined(QStringLiteral("②套利比例取值:     1到200的整数."));
        for (QY::CSimpleTextWidget* text : {&broken, &joined}) {
            text->setFlag(Qt::TextWordWrap);
            text->setFixFont();
            text->setLineSpace(c.iLineSpace);
        }
        // One line joined; two broken at the line feed, the line space between them.
        const int oneLine = joined.heightForWidth(1000);
        EXPECT_LT(oneLine, 2 * QFontMetrics(*QY::CUiResource::instance()->getFont("fnt_default_normal_fix")).height());
        // With a line of 15 and a space of 6, about 36 is expected. A carriage return counted as a
        // break of its own would add a third line and exceed the tolerance.
        EXPECT_NEAR(broken.heightForWidth(1000), 2 * oneLine + c.iLineSpace, 3);
    }
}

TEST(NoticeWidgets, ImageWidgetsTakeTheImageSizeOrStretchAsANineGrid)
{
    QY::CImageWidget picture(0, QStringLiteral("img_btn_medium_help"));
    const QSize imageSize = QY::CUiResource::instance()->getPixmap("img_btn_medium_help").size();
    ASSERT_FALSE(imageSize.isEmpty());
    EXPECT_EQ(picture.size(), imageSize);
    // Equal minimum and maximum mean that the widget is fixed to the image's size.
    EXPECT_EQ(picture.minimumSize(), picture.maximumSize());

    // An unknown image name gives an empty widget instead of an error.
    QY::CImageWidget missing(0, QStringLiteral("img_no_such_picture"));
    EXPECT_EQ(missing.size(), QSize(0, 0));

    QY::CWidgetList list(Qt::Vertical);
    list.resize(300, 40);
    auto* line = new QY::CImageWidget(0, QStringLiteral("img_horizontal_seperator"), 2, 17, 0, 1, &list);
    line->setFixedHeight(2);
    list.addFixedWidget(line, QY::AnchorFill, false);
    // Lays the list out at once, so the width can be checked before the list has been shown.
    list.updateWidgetLength();
    EXPECT_EQ(line->width(), 300) << "a nine-grid line spans the list";
    showAndWait(&list);
    const QImage shot = list.grab().toImage();
    // The middle is compared with points near both ends, which shows that the line is painted
    // across the whole width; the last check makes sure that the colour is not just the
    // background.
    const QColor lineColour = shot.pixelColor(150, line->y());
    EXPECT_EQ(shot.pixelColor(10, line->y()), lineColour);
    EXPECT_EQ(shot.pixelColor(290, line->y()), lineColour);
    EXPECT_NE(lineColour, shot.pixelColor(150, line->y() + 10));
}

// Ten rows of 30 pixels need at least 300, three times the height of the area, so there is
// something to scroll.
TEST(NoticeWidgets, AFreeListTakesItsHeightAndScrollsInItsArea)
{
    QY::CScrollArea area;
    area.resize(200, 100);
    auto* list = new QY::CWidgetList(Qt::Vertical);
    list->setFixedWidth(180);
    for (int i = 0; i < 10; ++i) {
        auto* row = new QY::CSimpleTextWidget(QStringLiteral("第 %1 段说明").arg(i + 1), list);
        row->setFixedSize(160, 30);
        list->addFixedWidget(row, QY::AnchorStart, false);
    }
    area.setWidget(list);
    // Gives the list its height from its rows; the width stays at the fixed 180.
    list->updateList();
    EXPECT_EQ(list->width(), 180);
    EXPECT_GE(list->height(), 300);
    showAndWait(&area);
    // An angle delta of -120 is one notch of a usual wheel turned towards the user, which scrolls
    // down. The pixel delta is left empty, so the angle has to be used.
    QWheelEvent down(QPointF(50, 50), area.mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    area.handleWheel(&down);
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}
