/*
 * Checks a strip with two cancel buttons and two order counts: what it shows at rest, the events
 * its clicks send up to the host, where it places its children and how it paints. A click on one
 * of the buttons becomes one EventCancelOrders that carries the side, the count on show and the
 * stock code, while the button's own click event stays inside the strip. The fixture puts the
 * strip in a CRecordingHost, which stores the events for comparison.
 */
#include "marketviews/CancelOrderWidget.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNoNormalButton.h"
#include "uiresource/UiResource.h"
#include "user/UserHelpers.h"

#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <climits>

using namespace wntest;
using WN::CCancelOrderWidget;

namespace {

QColor theme(const char* key)
{
    return QY::CUiResource::instance()->color(QLatin1String(key));
}

class CancelOrderWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(300, 100);
        strip = new CCancelOrderWidget(&host);
        strip->resize(200, CCancelOrderWidget::kHeight);
        showAndWait(&host);
    }
    // The paint test ends with the dark theme set, and the resource object is shared by the whole
    // process, so later tests would otherwise start with the wrong colours.
    void TearDown() override { QY::CUiResource::instance()->setTheme(QStringLiteral("light")); }

    // The fill colour marks pixels the strip did not paint, so a missing edge or background shows
    // up as a mismatch. Empty RenderFlags leave out DrawChildren, which render() would otherwise
    // include by default, so the buttons and labels do not cover the sampled points.
    QImage shot() const
    {
        QImage image(strip->size(), QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        strip->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    CRecordingHost host;
    CCancelOrderWidget* strip = nullptr;
};

} // namespace

TEST_F(CancelOrderWidget, StartsShowingNoOrdersWithoutACode)
{
    EXPECT_EQ(strip->height(), CCancelOrderWidget::kHeight);
    EXPECT_EQ(strip->buyCount(), 0);
    EXPECT_EQ(strip->sellCount(), 0);
    EXPECT_EQ(strip->buyCountText(), QStringLiteral("0"));
    EXPECT_EQ(strip->sellCountText(), QStringLiteral("0"));
    EXPECT_TRUE(strip->stockCode().isEmpty());
    EXPECT_EQ(strip->quoteGraphType(), WN::QuoteTypeStandard);
    EXPECT_EQ(strip->cancelBuysButton()->text(), QStringLiteral("撤买"));
    EXPECT_EQ(strip->cancelSellsButton()->text(), QStringLiteral("撤卖"));
    EXPECT_EQ(strip->cancelBuysButton()->size(), QSize(26, 15));
}

TEST_F(CancelOrderWidget, AClickCancelsTheOrdersOfItsSideWithTheShownCount)
{
    strip->setStockCode(QStringLiteral("SH600000"));
    strip->setOrderNum(3, 12);
    click(strip->cancelBuysButton());
    click(strip->cancelSellsButton());
    EXPECT_TRUE(host.matches({{EventCancelOrders, 18, 3, QStringLiteral("SH600000")},
                              {EventCancelOrders, 19, 12, QStringLiteral("SH600000")}}))
        << host.dump();
    EXPECT_EQ(host.count(EventButtonClicked), 0) << "the button clicks stay inside";
    EXPECT_EQ(host.last()->data, nullptr);

    // A host may delete the strip while it delivers.
    host.clear();
    host.deleteOn(EventCancelOrders, strip);
    // The member strip dangles after this click, so the check goes through a QPointer, and nothing
    // below may use strip again.
    QPointer<CCancelOrderWidget> watch(strip);
    click(strip->cancelBuysButton());
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(host.count(EventCancelOrders), 1);
}

TEST_F(CancelOrderWidget, CountsShowAsWholeNumbersAndPlaceTheirLabelsByLayout)
{
    // The horizontal layout moves the sell button and both right edges 20 pixels to the right of
    // the standard ones (111 to 131, 98 to 118, 183 to 203), while the buy button stays at 8.
    const struct {
        const char* what;
        WN::EQuoteType layout;
        int buysLeft;
        int sellsLeft;
        int buyRight;
        int sellRight;
    } cases[] = {
        {"standard", WN::QuoteTypeStandard, 8, 111, 98, 183},
        {"level-2 horizontal", WN::QuoteTypeLevel2Horizontal, 8, 131, 118, 203},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        strip->resize(260, CCancelOrderWidget::kHeight);
        strip->setQuoteGraphType(c.layout);
        strip->setOrderNum(1234567, 8);
        EXPECT_EQ(strip->buyCountText(), QStringLiteral("1234567"));
        EXPECT_EQ(strip->cancelBuysButton()->pos(), QPoint(c.buysLeft, 0));
        EXPECT_EQ(strip->cancelSellsButton()->pos(), QPoint(c.sellsLeft, 0));
        const auto labels = strip->findChildren<QY::CSimpleTextWidget*>();
        ASSERT_EQ(labels.size(), 2);
        for (QY::CSimpleTextWidget* label : labels) {
            // The texts tell the two labels apart, which is why the counts must differ: "8" is the
            // sell count, and the other label holds the seven-digit buy count.
            const int right = label->text() == QStringLiteral("8") ? c.sellRight : c.buyRight;
            EXPECT_EQ(label->x() + label->sizeHint().width(), right) << label->text().toStdString();
            EXPECT_EQ(label->colorKey(), QStringLiteral("clr_global_rise"));
        }
        // Back to one-digit counts, so the next case has to place its long label afresh.
        strip->setOrderNum(0, 0);
    }
    // A big count keeps all its digits; the event cuts it to int.
    strip->setOrderNum(4294967296LL + 5, 0);
    EXPECT_EQ(strip->buyCountText(), QStringLiteral("4294967301"));
    // The vertical level-2 layout leaves the children where they stand.
    const QPoint before = strip->cancelSellsButton()->pos();
    strip->setQuoteGraphType(WN::QuoteTypeLevel2Vertical);
    strip->resize(250, CCancelOrderWidget::kHeight);
    EXPECT_EQ(strip->cancelSellsButton()->pos(), before);
}

TEST_F(CancelOrderWidget, PaintsTheScreensBackgroundFramedLeftBottomAndRight)
{
    for (const char* name : {"light", "dark"}) {
        SCOPED_TRACE(name);
        QY::CUiResource::instance()->setTheme(QString::fromLatin1(name));
        const struct {
            const char* what;
            int uiStyle;
            int operationType;
            const char* background;
        } cases[] = {
            {"a plain screen", WN::TradeUiNormal, 18, "clr_bidoffer_price_background"},
            {"a direction screen buying", WN::TradeUiDirectionColour, 18, "clr_order_direction_widget_stock_buy"},
            {"a direction screen selling", WN::TradeUiDirectionColour, 19, "clr_order_direction_widget_stock_sell"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            strip->setUiStyle(c.uiStyle);
            strip->setOperationType(c.operationType);
            const QImage image = shot();
            const QColor border = theme("clr_quote_border_line");
            const int w = strip->width();
            const int h = strip->height();
            EXPECT_EQ(image.pixelColor(0, 5), border) << "left";
            EXPECT_EQ(image.pixelColor(w - 1, 5), border) << "right";
            EXPECT_EQ(image.pixelColor(w / 2, h - 1), border) << "bottom";
            EXPECT_EQ(image.pixelColor(w / 2, 0), theme(c.background)) << "no top edge";
            // x = 104 lies between the right edge of the buy count (98) and the sell button (111)
            // in the standard layout.
            EXPECT_EQ(image.pixelColor(104, 8), theme(c.background)) << "between the two halves";
        }
    }
}
