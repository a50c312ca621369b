/*
 * Checks that CCachedTextLine paints the same pixels as QPainter::drawText by painting both into
 * equal images and comparing them whole. The expected picture is made in the same run with the
 * same fonts, so no reference images are needed. One test makes a line change its text, font and
 * area and then repeat a draw; the other moves texts between two lines that stay alive from draw
 * to draw.
 */
#include "foundation/CachedTextLine.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>

namespace {

// Everything but the drawing itself is fixed here, so two images can differ only through draw.
// Each call has its own painter, so a font set inside draw does not reach the next image.
QImage paintImage(const QSize& size, const QFont& font, Qt::LayoutDirection direction,
                  const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, equal drawings could compare as
    // different.
    image.fill(QColor(238, 241, 245));
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(QColor(200, 38, 27));
    draw(painter);
    return image;
}

} // namespace

TEST(CachedTextLine, DrawsPixelForPixelAsDrawTextAndFollowsItsText)
{
    struct Case {
        const char* what;
        const char* text;
        int pixelSize;
        QSize size;
    } cases[] = {
        {"a price in a cell", "0.0240", 12, {57, 23}},
        {"an odd width and height", "2.4560", 12, {56, 22}},
        {"a small font", "0.1", 9, {57, 23}},
        {"a large font", "0.0812", 20, {80, 28}},
        {"a text wider than the cell", "123456789.0001", 13, {40, 23}},
        {"a text taller than the cell", "0.0712", 17, {57, 9}},
        {"Chinese", "非法值", 12, {57, 23}},
        {"an order text", "卖 5", 12, {88, 23}},
    };
    // Under a right-to-left painter, drawText swaps left and right alignment, so the line has to
    // follow the painter's direction as well as the flags. Two directions, three alignments and
    // eight texts make 48 combinations.
    const int alignments[] = {Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                              Qt::AlignRight | Qt::AlignVCenter};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const int alignment : alignments) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << ", alignment " << alignment << ", direction " << direction);
                QFont font;
                font.setPixelSize(c.pixelSize);
                const QRect area(QPoint(0, 0), c.size);
                const QString text = QString::fromUtf8(c.text);
                const auto paint = [&](const std::function<void(QPainter&)>& draw) {
                    return paintImage(c.size, font, direction, draw);
                };
                // The image ends where the cell does, so for a text larger than its cell only the
                // part inside is compared.
                const QImage expected = paint([&](QPainter& p) { p.drawText(area, alignment, text); });
                // A new line for each combination, so nothing kept from an earlier one can help or
                // spoil the result.
                WN::CCachedTextLine line;
                // Placed for another text, font and size first: the draw places it again.
                paint([&](QPainter& p) {
                    // Replaces the font that paintImage has set, so the first placement differs
                    // from the case's in font too.
                    p.setFont(QFont());
                    line.draw(p, QRect(0, 0, 30, 30), alignment, QStringLiteral("0.0100"));
                });
                EXPECT_EQ(paint([&](QPainter& p) { line.draw(p, area, alignment, text); }), expected);
                // And again from what it kept.
                EXPECT_EQ(paint([&](QPainter& p) { line.draw(p, area, alignment, text); }), expected);
            }
        }
    }
}

// A ladder re-centred moves each price into another cell: the cells share
// the shaped texts, each at its own place.
TEST(CachedTextLine, LinesShareShapedTextsAtTheirOwnPlaces)
{
    // The lambdas below capture the font by reference, so the later setBold changes the expected
    // and the drawn image together.
    QFont font;
    font.setPixelSize(12);
    const QSize size(120, 46);
    const QRect top(0, 0, 120, 23);
    // Starts at 23, just under the upper cell, and the two fill the image height of 46. A text
    // placed in the wrong cell therefore changes the picture.
    const QRect bottom(0, 23, 120, 23);
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto expected = [&](const QString& upper, const QString& lower) {
        return paintImage(size, font, Qt::LeftToRight, [&](QPainter& p) {
            p.drawText(top, centred, upper);
            p.drawText(bottom, centred, lower);
        });
    };
    // Both lines live through all the draws below, so each still holds its previous text when it
    // gets the next.
    WN::CCachedTextLine upperLine, lowerLine;
    const auto drawn = [&](const QString& upper, const QString& lower) {
        return paintImage(size, font, Qt::LeftToRight, [&](QPainter& p) {
            upperLine.draw(p, top, centred, upper);
            lowerLine.draw(p, bottom, centred, lower);
        });
    };
    const QString a = QStringLiteral("9.51");
    const QString b = QStringLiteral("9.52");
    const QString c = QStringLiteral("9.53");
    EXPECT_EQ(drawn(b, a), expected(b, a));
    // 9.52 moves from the upper line to the lower while 9.53 is new. In the draw after this one
    // 9.53 moves down and 9.51 comes back on top.
    EXPECT_EQ(drawn(c, b), expected(c, b)) << "each text moved to the other line";
    EXPECT_EQ(drawn(a, c), expected(a, c));
    font.setBold(true);
    // The texts are those of the draw before, so shaped text looked up by its characters alone
    // would come out in the old weight.
    EXPECT_EQ(drawn(a, c), expected(a, c)) << "the same texts in another font";
}
