// A table cell's text drawn from its kept measures lands on the very pixels
// QPainter::drawText(rect, alignment | single line, elided text) gives.
#include "basewidget/TableCellText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage blank(qreal ratio)
{
    // At ratio 1.5 this is 240 by 60 device pixels, still addressed as 160 by 40 once the ratio is
    // set.
    QImage image(QSize(160, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, which would make the comparison random without the
    // fill.
    image.fill(Qt::white);
    return image;
}

// Qt's own way, as the cell painter drew before it kept measures.
QImage byQt(const QFont& font, const QRect& area, int alignment, const QString& text, qreal ratio)
{
    QImage image = blank(ratio);
    QPainter painter(&image);
    // Fixed here and in byCellText alike, so the application's own direction cannot make the two
    // images differ.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A text that fits comes back from elidedText unchanged; a wider one is cut to the area's
    // width before it is aligned.
    painter.drawText(area, alignment | Qt::TextSingleLine,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
    return image;
}

// Takes the caller's object by reference, so that what one call keeps is there for the next. The
// text goes in whole, and eliding is left to draw.
QImage byCellText(QY::CTableCellText& cellText, const QFont& font, const QRect& area, int alignment,
                  const QString& text, qreal ratio)
{
    QImage image = blank(ratio);
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(font);
    painter.setPen(Qt::black);
    cellText.draw(&painter, area, alignment, text, font, Qt::ElideRight);
    return image;
}

} // namespace

// Compares whole images for 11 cases, 5 alignments, 3 pixel ratios and 2 passes, 330 comparisons
// in all. It needs a running QApplication for its fonts.
TEST(TableCellText, DrawsEveryTextOnQtsOwnPixels)
{
    struct STCase {
        const char* what;
        QString text;
        int pixelSize;
        bool bBold;
        // In logical pixels, and inside the 160 by 40 image for every case; the widest ends at x =
        // 124.
        QRect area;
    };
    const STCase cases[] = {
        {"a price that fits", QStringLiteral("1,234.56"), 13, false, {4, 4, 90, 24}},
        {"a negative number, bold", QStringLiteral("-0.0001"), 12, true, {3, 2, 70, 23}},
        {"a text too wide: elided", QStringLiteral("2026-12-28 09:30:00"), 13, false, {4, 4, 60, 24}},
        {"Chinese text in a fallback font", QStringLiteral("贵州茅台 买入"), 14, false, {4, 4, 120, 24}},
        {"spaces at both ends", QStringLiteral("  10 手 "), 13, false, {4, 4, 90, 24}},
        {"a row lower than the text: clipped", QStringLiteral("Wy|gj"), 17, false, {4, 4, 90, 10}},
        {"a glyph wider than its advance at the edge", QStringLiteral("W"), 11, true, {4, 4, 13, 24}},
        {"a right-to-left letter: Qt lays it out", QStringLiteral("abc \u05D0"), 13, false, {4, 4, 90, 24}},
        {"a tab: Qt lays it out", QStringLiteral("a\tb"), 13, false, {4, 4, 90, 24}},
        {"an underlined font: Qt draws it", QStringLiteral("1.00%"), 13, false, {4, 4, 90, 24}},
        {"one character wider than the cell", QStringLiteral("M"), 21, false, {4, 4, 8, 24}},
    };
    const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                              Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                              Qt::AlignRight | Qt::AlignBottom};
    // One object serves all cases, so measures kept for one text, font, area or ratio must not
    // leak into the next. Making it inside the loops would lose that check.
    QY::CTableCellText cellText;
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFont font = QApplication::font();
        font.setPixelSize(c.pixelSize);
        font.setBold(c.bBold);
        // The description itself switches the underline on, so rewording that case without
        // "underlined" would silently turn it into a plain text case.
        font.setUnderline(QByteArray(c.what).contains("underlined"));
        for (int alignment : alignments) {
            // 1.5: a fractional scale, where the painter places the glyphs.
            for (qreal ratio : {1.0, 1.5, 2.0}) {
                // EXPECT_TRUE on two images reports only false, so the traces are what name the
                // failing combination.
                SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", pixel ratio " << ratio);
                // Twice: measured, then from the kept measures.
                for (int pass = 0; pass < 2; ++pass)
                    EXPECT_TRUE(byCellText(cellText, font, c.area, alignment, c.text, ratio)
                                == byQt(font, c.area, alignment, c.text, ratio));
            }
        }
    }
}
