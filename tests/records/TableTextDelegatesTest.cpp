// The simple-text and progress column delegates painting in a shown table.
#include "HpfTableHost.h"

#include "basewidget/BaseTableColumnProgressWidgetDelegate.h"
#include "basewidget/BaseTableColumnSimpleTextDelegate.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/StandardHpfTable.h"
#include "support/Input.h"
#include "support/Pixels.h"
#include "uiresource/UiResource.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace wntest;

namespace {

// Rows a (甲, 2) and b (乙, 8), shown, the integer column 100 pixels wide.
struct STShownTable : TTableInHost<QY::CStandardHpfTable, CTestModel> {
    STShownTable()
    {
        model.addData(testRow("a", "甲", 2, 2.0));
        model.addData(testRow("b", "乙", 8, 8.0));
        table->updateTable();
        table->setColumnWidth(ColInt, 100);
        showAndWait(&host);
    }
};

TEST(TableTextDelegates, SimpleTextPaintsTheRowsTextInItsOwnColourAndTheTablePaintsNone)
{
    STShownTable t;
    auto* delegate = new QY::CBaseTableColumnSimpleTextDelegate(ColText, t.table);
    EXPECT_TRUE(delegate->isDrawTextSelf());
    EXPECT_EQ(delegate->textAlignment(), Qt::AlignCenter);
    t.table->setColumnDelegate(ColText, delegate);
    EXPECT_EQ(delegate->getText("b"), QStringLiteral("乙"));

    const QColor text = themeColor(QY::tablekey::kText);
    QImage image = t.table->grab().toImage();
    // Glyph edges blend into the background, so pixels within 40 of the text colour count, and
    // more than five of them are taken as a drawn text.
    EXPECT_GT(countPixelsNear(image, text, 40, t.cell(0, ColText)), 5);

    delegate->setTextColorKey(QStringLiteral("clr_global_rise"));
    image = t.table->grab().toImage();
    const QRect cell = t.cell(0, ColText);
    EXPECT_GT(countPixelsNear(image, themeColor("clr_global_rise"), 40, cell), 5);
    EXPECT_EQ(countPixelsNear(image, text, 40, cell), 0); // no second text under it

    // Centred: ink on both sides of the middle, none at the left edge.
    delegate->setTextAlignment(Qt::AlignCenter);
    const QRect left(cell.left(), cell.top(), cell.width() / 2 - 8, cell.height());
    // This still reads the grab made before the alignment was set. It holds because the delegate
    // starts out centred, and the left half less 8 pixels leaves room for half of the single
    // character.
    EXPECT_EQ(countPixelsNear(image, themeColor("clr_global_rise"), 40, left), 0);
    delegate->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    image = t.table->grab().toImage();
    EXPECT_GT(countPixelsNear(image, themeColor("clr_global_rise"), 40, left), 5);
}

TEST(TableTextDelegates, ProgressFractionIsBounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct STCase {
        const char* what;
        double done;
        double total;
        double fraction;
    };
    // The result is done / total held between 0 and 1: 2 / 8 gives 0.25, 12 / 8 = 1.5 gives 1. A
    // total that is zero, negative or infinite gives 0, and so does DBL_MAX on either side, which
    // as the done value would otherwise end up as a full bar.
    const STCase cases[] = {
        {"a quarter", 2, 8, 0.25},
        {"nothing done", 0, 8, 0},
        {"no total", 3, 0, 0},
        {"a negative total", 3, -8, 0},
        {"more done than the total", 12, 8, 1},
        {"a huge ratio", 5000, 0.001, 1},
        {"not a number", std::nan(""), 8, 0},
        {"an infinite total", 3, inf, 0},
        {"the no-value marker done", DBL_MAX, 8, 0},
        {"the no-value marker total", 3, DBL_MAX, 0},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(QY::progressFraction(c.done, c.total), c.fraction);
    }
}

TEST(TableTextDelegates, ProgressItemsPaintTheirBarTextAndStateColour)
{
    STShownTable t;
    auto* delegate = new QY::CBaseTableColumnProgressWidgetDelegate(ColInt, t.table);
    t.table->setColumnDelegate(ColInt, delegate);
    // Doubles are written with two decimals and ints with none, until setItemDecimals says
    // otherwise for the item.
    delegate->setProgress("a", 2.0, 8.0);
    delegate->setProgress("b", 12, 8);
    EXPECT_EQ(delegate->getText("a"), "2.00/8.00");
    EXPECT_EQ(delegate->getText("b"), "12/8");
    EXPECT_EQ(delegate->getText("none"), "");
    EXPECT_EQ(delegate->item("none"), nullptr);
    // Counted after the lookups of an unknown key, so it also shows that getText and item add
    // nothing.
    EXPECT_EQ(delegate->itemCount(), 2);
    delegate->setItemDecimals("a", 0);
    EXPECT_EQ(delegate->getText("a"), "2/8");

    // The bar runs along the groove in proportion, never past it.
    const QColor bar = themeColor("clr_task_progress_background");
    // Counts the exact bar colour along one pixel line, 4 below the cell's top. Text crossing that
    // line would be missing from the count, so the line has to stay clear of the digits.
    auto barWidth = [&](const QImage& image, int row) {
        const QRect cell = t.cell(row, ColInt);
        const int y = cell.top() + 4;
        int width = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            width += image.pixelColor(x, y) == bar ? 1 : 0;
        return width;
    };
    QImage image = t.table->grab().toImage();
    const int grooveWidth = t.cell(0, ColInt).width() - 6;
    // 2 of 8 fills a quarter of the groove, rounded down: 94 pixels would give 23. Row 1 has 12 of
    // 8 and stops at the full groove.
    EXPECT_EQ(barWidth(image, 0), grooveWidth / 4);
    EXPECT_EQ(barWidth(image, 1), grooveWidth);

    delegate->setStateColor(true);
    // Row a shows the failed colour in place of the plain bar, hence its width of 0 below; b has
    // reached its total and takes the succeeded colour.
    delegate->setItemFailed("a", true);
    image = t.table->grab().toImage();
    EXPECT_EQ(barWidth(image, 0), 0);
    EXPECT_GT(countPixelsNear(image, themeColor("ic_clr_progress_failed"), 0, t.cell(0, ColInt)), 20);
    EXPECT_GT(countPixelsNear(image, themeColor("ic_clr_progress_succeeded"), 0, t.cell(1, ColInt)), 20);

    // An invisible item, and a row without one, stay blank.
    delegate->setItemVisible("a", false);
    // Hiding keeps a's item, which is shown again further down, while b's item is gone for good
    // and is missing from the copy's count of 1.
    delegate->removeItem("b");
    image = t.table->grab().toImage();
    for (int row : {0, 1}) {
        EXPECT_EQ(countPixelsNear(image, themeColor("ic_clr_progress_groove"), 0, t.cell(row, ColInt)), 0);
        EXPECT_EQ(countPixelsNear(image, themeColor(QY::tablekey::kText), 60, t.cell(row, ColInt)), 0);
    }

    // A copy carries the items; clear drops them.
    delegate->setItemVisible("a", true);
    QY::CBaseTableColumnProgressWidgetDelegate copy(*delegate);
    EXPECT_EQ(copy.getText("a"), "2/8");
    EXPECT_TRUE(copy.isStateColor());
    delegate->clear();
    EXPECT_EQ(delegate->itemCount(), 0);
    EXPECT_EQ(copy.itemCount(), 1);
}

} // namespace
