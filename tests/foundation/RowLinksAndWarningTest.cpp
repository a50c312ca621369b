/*
 * Tests two small row widgets by what their host receives and what they paint. The link tests look
 * up the child text widgets, click them or raise events from an added child, and compare the
 * recorded events in order. The warning tests grab the strip as an image and probe single pixels,
 * then check size hints and the inner text widget. Sizes are set before a window is shown, since
 * the expected positions and pixels are worked out from them.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/DeleteOrEditWidget.h"
#include "foundation/UiEventId.h"
#include "foundation/WarningTextWidget.h"

#include "basewidget/SimpleTextWidget.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

QList<QY::CSimpleTextWidget*> linksOf(QWidget* w)
{
    // The search is recursive and follows the children's order, so the flag cases, which compare
    // an ordered list, also check that delete comes before edit.
    return w->findChildren<QY::CSimpleTextWidget*>();
}

QY::CSimpleTextWidget* linkWithText(QWidget* w, const QString& text)
{
    for (auto* link : linksOf(w))
        if (link->text() == text)
            return link;
    return nullptr;
}

// A child that raises some other link event, as a caller's own link would.
class CChildLink : public QY::CSimpleTextWidget
{
public:
    CChildLink(QWidget* parent)
        : QY::CSimpleTextWidget(true, 5, "其它", parent)
    {
    }
    // Sends an event without a real click. The second number, the text and the data are fixed, so
    // expected records end in 0 and an empty string.
    void raise(int id, int a) { deliverEvent(id, a, 0, QString(), nullptr); }
};

} // namespace

TEST(DeleteOrEdit, LinksReportTheRowAction)
{
    CRecordingHost host;
    auto* row = new WN::CDeleteOrEditWidget(4, true, true, &host);
    row->setGeometry(0, 0, 200, 24);
    wntest::showAndWait(&host);

    QY::CSimpleTextWidget* del = linkWithText(row, "删除");
    QY::CSimpleTextWidget* edit = linkWithText(row, "编辑");
    ASSERT_TRUE(del && edit);
    EXPECT_TRUE(del->isLink() && edit->isLink());
    EXPECT_EQ(del->id(), 0);
    EXPECT_EQ(edit->id(), 1);
    EXPECT_EQ(del->colorKey(), "clr_delete_or_edit_text");
    EXPECT_LT(del->x(), edit->x()) << "delete first";
    const int left = del->x();
    // QRect::right() is the last column inside, hence the + 1: a link at x 100 and 40 wide has
    // right() 139 and leaves 200 - 140 = 60. One pixel of difference is allowed for an odd
    // remainder.
    const int right = 200 - (edit->geometry().right() + 1);
    EXPECT_LE(std::abs(left - right), 1) << "the pair sits in the middle";
    EXPECT_EQ(del->height(), 24);

    wntest::click(del);
    wntest::click(edit);
    EXPECT_TRUE(host.matches({{EventRowDeleteClicked, 4, 0, ""}, {EventRowEditClicked, 4, 0, ""}})) << host.dump();
    EXPECT_EQ(host.events().front().data, nullptr);
}

TEST(DeleteOrEdit, FlagsChooseTheLinksAndOtherEventsPassOn)
{
    struct {
        bool bEdit, bDelete;
        QStringList texts;
    } cases[] = {
        {false, false, {}},
        {true, false, {"编辑"}},
        {false, true, {"删除"}},
        {true, true, {"删除", "编辑"}},
    };
    for (const auto& c : cases) {
        WN::CDeleteOrEditWidget row(1, c.bEdit, c.bDelete, nullptr);
        QStringList texts;
        for (auto* link : linksOf(&row))
            texts << link->text();
        EXPECT_EQ(texts, c.texts) << c.bEdit << c.bDelete;
    }

    CRecordingHost host;
    auto* row = new WN::CDeleteOrEditWidget(9, true, true, &host);
    auto* other = new CChildLink(row);
    other->raise(EventLinkClicked, 5);
    // The 0 equals the delete link's id, yet the event must arrive as it is: the id alone must not
    // turn it into a row action.
    other->raise(EventButtonClicked, 0);
    EXPECT_TRUE(host.matches({{EventLinkClicked, 5, 0, ""}, {EventButtonClicked, 0, 0, ""}})) << host.dump();
}

TEST(WarningText, RedFrameOnALightRedFace)
{
    CRecordingHost host;
    auto* strip = new WN::CWarningTextWidget("拖动排列优先级", &host);
    strip->setGeometry(0, 0, 180, 20);
    wntest::showAndWait(&host);
    EXPECT_EQ(strip->objectName(), "warning_text_widget");

    const QImage image = strip->grab().toImage();
    const QColor red(255, 0, 0);
    const QColor face(255, 238, 238);
    EXPECT_EQ(image.pixelColor(0, 0), red);
    EXPECT_EQ(image.pixelColor(178, 18), red) << "the frame ends at width - 2, height - 2";
    EXPECT_EQ(image.pixelColor(90, 0), red);
    EXPECT_EQ(image.pixelColor(178, 10), red);
    EXPECT_EQ(image.pixelColor(170, 10), face);
    EXPECT_NE(image.pixelColor(179, 19), red);
    EXPECT_NE(image.pixelColor(179, 10), red);
    const QColor text = *QY::CUiResource::instance()->getColor("clr_warning_text");
    EXPECT_GT(wntest::countPixelsNear(image, text, 40, QRect(1, 1, 120, 17)), 5) << "the text shows on the face";
    const int padding = QY::CUiResource::instance()->getSize("wn_siz_warning_text_padding");
    // With a padding of 1 the strip searched below would be 0 wide and the count of 0 would prove
    // nothing; a padding of 3 searches columns 1 and 2.
    ASSERT_GT(padding, 2);
    EXPECT_EQ(wntest::countPixelsNear(image, text, 80, QRect(1, 1, padding - 1, 17)), 0)
        << "the text keeps its distance from the frame";
}

TEST(WarningText, TextIsShownAndAnEmptyOneKeepsTheLine)
{
    const int line = QFontMetrics(*QY::CUiResource::instance()->getFont("fnt_default_normal")).height();
    WN::CWarningTextWidget empty("", nullptr);
    WN::CWarningTextWidget full("仓位超限", nullptr);
    EXPECT_EQ(empty.sizeHint().height(), line);
    EXPECT_EQ(full.sizeHint().height(), line);

    ASSERT_EQ(linksOf(&full).size(), 1);
    QY::CSimpleTextWidget* text = linksOf(&full).front();
    EXPECT_EQ(text->text(), "仓位超限");
    EXPECT_FALSE(text->isLink());
    EXPECT_EQ(text->colorKey(), "clr_warning_text");
    full.setText("可用资金不足");
    EXPECT_EQ(text->text(), "可用资金不足");
    full.setVisual(false);
    EXPECT_EQ(text->text(), "可用资金不足");
    // isHidden() is asked because this strip is not shown, so isVisible() would be false in any
    // case.
    EXPECT_FALSE(text->isHidden());
}
