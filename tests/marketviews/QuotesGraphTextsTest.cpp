/*
 * Compares the ladder's own text measuring and drawing with Qt's, width by width and pixel by
 * pixel, for each of its fonts. One helper paints both versions with the same pen, hint and
 * baseline, so a difference can come only from the text code.
 */
#include "marketviews/QuotesGraphTexts.h"

#include "uiresource/UiResource.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using WN::CQuotesGraphTexts;

// A text drawn on its baseline, by the ladder's texts or by Qt itself.
QImage drawn(const QString& text, const QFont& font, CQuotesGraphTexts* texts, CQuotesGraphTexts::EFont which)
{
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    // A null texts selects plain Qt drawing with font; otherwise which names the font and font is
    // not read.
    if (texts) {
        texts->draw(painter, which, 5, 28, text);
    } else {
        painter.setFont(font);
        painter.drawText(QPoint(5, 28), text);
    }
    return image;
}

TEST(QuotesGraphTexts, LaidOutTextsMeasureAndDrawAsQtDoes)
{
    CQuotesGraphTexts texts;
    const QFont name = QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_name"));
    EXPECT_EQ(texts.fontOf(CQuotesGraphTexts::FontName), name);
    // The shipped fonts take the unshaped road for numbers.
    EXPECT_TRUE(texts.laysNumbersOutDirectly(CQuotesGraphTexts::FontPrice));

    // Signs, digits, 32nds, Chinese labels with circled digits and leading blanks are mixed, so
    // that number texts and other texts are both compared.
    const char* const samples[] = {
        "1471.46", "+4.46", "-0.77", "131000", "0.245", "-", "105-05", "110-16 +", "1,234", "12.5%",
        "卖①", "买⑩", "最新", "涨停", "询价上限", "非法值", "3", "  7",
    };
    for (int font = 0; font < CQuotesGraphTexts::FontCount; ++font) {
        const auto which = static_cast<CQuotesGraphTexts::EFont>(font);
        const QFont& f = texts.fontOf(which);
        const QFontMetrics metrics(f);
        for (const char* sample : samples) {
            const QString text = QString::fromUtf8(sample);
            SCOPED_TRACE(std::string(sample) + " in font " + std::to_string(font));
            EXPECT_EQ(texts.widthIn(which, text), metrics.horizontalAdvance(text));
            // width() names no font and has to measure in the name font, whichever font the loop
            // has reached.
            EXPECT_EQ(texts.width(text), QFontMetrics(name).horizontalAdvance(text));
            // Twice: laid out, then from the table.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_EQ(drawn(text, f, &texts, which), drawn(text, f, nullptr, which)) << "pass " << pass;
        }
    }
}

} // namespace
