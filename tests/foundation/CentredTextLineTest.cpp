/*
 * Checks that CCentredTextLine paints the same pixels as drawText with both centring flags,
 * comparing whole images made in the same run. For each case one line first draws another text,
 * then the case's text twice, which covers both a fresh layout and a kept one.
 */
#include "foundation/CentredTextLine.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>

TEST(CentredTextLine, DrawsPixelForPixelAsDrawTextAndFollowsItsText)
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFont font;
        font.setPixelSize(c.pixelSize);
        const QRect area(QPoint(0, 0), c.size);
        auto paint = [&](const std::function<void(QPainter&)>& draw) {
            // Each call paints on a new, filled image with its own painter, so neither pixels nor
            // painter settings pass from one draw to the next.
            QImage image(c.size, QImage::Format_RGB32);
            image.fill(QColor(238, 241, 245));
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(QColor(200, 38, 27));
            draw(painter);
            return image;
        };
        const QImage expected =
            paint([&](QPainter& p) { p.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8(c.text)); });
        // Declared inside the loop, so each case starts with nothing kept.
        WN::CCentredTextLine line;
        // Laid out for another text, font and size first: the draw lays it out again.
        paint([&](QPainter& p) {
            // Overrides the case's font for this draw alone; the next call to paint sets it again.
            p.setFont(QFont());
            line.draw(p, QRect(0, 0, 30, 30), QStringLiteral("0.0100"));
        });
        // A layout left over from the other text, font or 30 by 30 area would show as differing
        // pixels.
        EXPECT_EQ(paint([&](QPainter& p) { line.draw(p, area, QString::fromUtf8(c.text)); }), expected);
        // And again from what it kept.
        EXPECT_EQ(paint([&](QPainter& p) { line.draw(p, area, QString::fromUtf8(c.text)); }), expected);
    }
}
