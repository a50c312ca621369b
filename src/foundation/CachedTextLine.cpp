#include "foundation/CachedTextLine.h"

#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

namespace WN {

// A text laid out as QPainter::drawText lays out a line without wrapping.
struct CCachedTextLine::STShaped {
    STShaped(const QString& text, const QFont& font, Qt::LayoutDirection direction)
        : strText(text)
        , font(font)
        , eDirection(direction)
        , layout(text, font)
    {
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // drawText's width for a line that does not wrap.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        dAdvance = line.horizontalAdvance();
        dNatural = line.naturalTextWidth();
        dHeight = line.ascent() + line.descent();
    }

    const QString strText;
    const QFont font;
    const Qt::LayoutDirection eDirection;
    QTextLayout layout;
    qreal dAdvance = 0;
    qreal dNatural = 0;
    qreal dHeight = 0;
};

namespace {

using ShapedPtr = std::shared_ptr<const CCachedTextLine::STShaped>;

// The texts shaped in one font. Painting runs on one thread, but a test or
// a host may paint images elsewhere: each thread keeps its own.
struct STFontTexts {
    QFont font;
    Qt::LayoutDirection eDirection;
    QHash<QString, ShapedPtr> texts;
};

ShapedPtr shapedText(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    // Bounds that no grid reaches in normal use; past them the cache starts
    // again rather than grow.
    constexpr std::size_t kKeptFonts = 16;
    constexpr int kKeptTexts = 4096;
    thread_local std::vector<STFontTexts> s_vecFonts;
    STFontTexts* entry = nullptr;
    for (STFontTexts& fontTexts : s_vecFonts) {
        if (fontTexts.eDirection == direction && fontTexts.font == font) {
            entry = &fontTexts;
            break;
        }
    }
    if (!entry) {
        if (s_vecFonts.size() >= kKeptFonts)
            s_vecFonts.clear();
        s_vecFonts.push_back(STFontTexts{font, direction, {}});
        entry = &s_vecFonts.back();
    }
    ShapedPtr& shaped = entry->texts[text];
    if (!shaped) {
        if (entry->texts.size() > kKeptTexts) {
            entry->texts.clear();
            return std::make_shared<const CCachedTextLine::STShaped>(text, font, direction);
        }
        shaped = std::make_shared<const CCachedTextLine::STShaped>(text, font, direction);
    }
    return shaped;
}

} // namespace

void CCachedTextLine::draw(QPainter& painter, const QRect& rect, int alignment, const QString& text)
{
    if (text.isEmpty())
        return;
    // Qt mirrors a left or right alignment for a right-to-left painter:
    // leave that to drawText.
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (direction != Qt::LeftToRight && !(alignment & Qt::AlignHCenter)) {
        painter.drawText(rect, alignment, text);
        return;
    }
    const QRectF area(rect);
    const QFont& font = painter.font();
    if (!m_pShaped || m_pShaped->strText != text || m_pShaped->eDirection != direction || !(m_pShaped->font == font)) {
        m_pShaped = shapedText(text, font, direction);
        place(area, alignment);
    } else if (area != m_rect || alignment != m_iAlignment) {
        place(area, alignment);
    }
    if (m_bClip) {
        painter.save();
        painter.setClipRect(m_rect, Qt::IntersectClip);
    }
    m_pShaped->layout.lineAt(0).draw(&painter, m_ptOrigin);
    if (m_bClip)
        painter.restore();
}

// Where drawText puts the line in the rect, and whether it clips it there.
void CCachedTextLine::place(const QRectF& rect, int alignment)
{
    m_rect = rect;
    m_iAlignment = alignment;
    const auto left = [&](qreal width) {
        if (alignment & Qt::AlignRight)
            return rect.width() - width;
        return (alignment & Qt::AlignHCenter) ? (rect.width() - width) / 2 : 0.0;
    };
    const qreal top = (rect.height() - m_pShaped->dHeight) / 2;
    m_bClip = !rect.contains(
        QRectF(rect.x() + left(m_pShaped->dNatural), rect.y() + top, m_pShaped->dNatural, m_pShaped->dHeight));
    m_ptOrigin = QPointF(rect.x() + left(m_pShaped->dAdvance), rect.y() + top);
}

} // namespace WN
