/*
 * Measures and paints a text as a single elided line, as wrapped text, or as wrapped text with
 * extra line spacing, and turns left clicks on a link into an event. Setters that affect the size
 * end in textChanged(), which announces the new size hint and repaints. Measuring and painting
 * share currentFont(), wraps() and layoutSpacedLines(), so that the height asked for fits what is
 * drawn. The hover flag set by the enter and leave events selects a link's underline and default
 * colour.
 */
#include "basewidget/SimpleTextWidget.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <climits>
#include <cmath>

namespace QY {
namespace {
const int kPadding = 2; // on each side of the text
const int kDefaultFlag = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
} // namespace

CSimpleTextWidget::CSimpleTextWidget(const QString& text, QWidget* parent)
    : CSimpleTextWidget(false, 0, text, parent)
{
}

CSimpleTextWidget::CSimpleTextWidget(bool bLink, int id, const QString& text, QWidget* parent)
    : CBaseWidget(QStringLiteral("simple_text_widget"), false, parent)
    , m_iId(id)
    , m_bLink(bLink)
    , m_strText(text)
    , m_strFontKey(QStringLiteral("fnt_default_normal"))
    , m_iFlag(kDefaultFlag)
{
    if (m_bLink)
        setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Comes last because it measures the text, which needs the font key, the flags and the text in
    // place.
    textChanged();
}

void CSimpleTextWidget::setText(const QString& text, int iMaxWidth)
{
    m_strText = text;
    // A limit of 0 leaves a text that is not empty only its padding, 2 + 2 = 4 px.
    m_iMaxWidth = iMaxWidth < 0 ? 0 : iMaxWidth;
    textChanged();
}

void CSimpleTextWidget::textChanged()
{
    updateGeometry();
    // A layout reacts to updateGeometry() and decides the size itself; resizing here as well would
    // work against it. A widget outside a layout has nobody else to resize it.
    if (!isPlacedByLayout(this))
        resize(sizeHint());
    update();
}

void CSimpleTextWidget::setColorKey(const QString& key)
{
    m_strColorKey = key;
    update();
}

void CSimpleTextWidget::setFontKey(const QString& key)
{
    m_strFontKey = key;
    textChanged();
}

void CSimpleTextWidget::setFixFont()
{
    setFontKey(QStringLiteral("fnt_default_normal_fix"));
}

void CSimpleTextWidget::setLineSpace(int iLineSpace)
{
    m_iLineSpace = std::max(0, iLineSpace);
    textChanged();
}

int CSimpleTextWidget::layoutSpacedLines(QTextLayout& layout, int width) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(currentFont());
    // As QPainter::drawText: a line feed (CR LF too) breaks the line.
    QString shown = m_strText;
    // The pair goes first so that CR LF becomes one separator. Were the single LF replaced first,
    // its CR would stay behind and turn into a space at the line's end.
    shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    layout.setText(shown);
    // At least 1 px, so that a widget narrower than its padding still gives the layout a positive
    // width.
    const int lineWidth = std::max(1, width - 2 * kPadding);
    qreal y = 0;
    int lines = 0;
    layout.beginLayout();
    // The spacing goes before each line but the first, so none trails the last: three lines of 15
    // px with a spacing of 4 take 15 + 4 + 15 + 4 + 15 = 53. createLine() returns an invalid line
    // once the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (lines++ > 0)
            y += m_iLineSpace;
        // The width decides which characters fall on this line, so it must be set before the
        // height is read.
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // Rounded up so that a fractional height does not cut the last line.
    return static_cast<int>(std::ceil(y));
}

void CSimpleTextWidget::setTextAttribute(int iAttribute)
{
    m_iTextAttribute = iAttribute;
    textChanged();
}

void CSimpleTextWidget::setFlag(int iFlag)
{
    m_iFlag = iFlag;
    textChanged();
}

void CSimpleTextWidget::setMouseEventRule(int iRule)
{
    m_iMouseEventRule = iRule == MouseEventsPassThrough ? MouseEventsPassThrough : MouseEventsHandled;
    // With this attribute Qt sends the mouse to the widget beneath, so a link set to pass through
    // neither hovers nor clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_iMouseEventRule == MouseEventsPassThrough);
}

QFont CSimpleTextWidget::currentFont() const
{
    QFont font = *CUiResource::instance()->getFont(m_strFontKey);
    if (m_iTextAttribute & TextAttributeBold)
        font.setBold(true);
    if (m_iTextAttribute & TextAttributeItalic)
        font.setItalic(true);
    font.setUnderline(m_bLink && m_bHovered && isEnabled());
    return font;
}

QString CSimpleTextWidget::currentColorKey() const
{
    // An own key wins over all states: the text keeps that colour when hovered or disabled.
    if (!m_strColorKey.isEmpty())
        return m_strColorKey;
    if (!m_bLink)
        return QStringLiteral("clr_text_default");
    if (!isEnabled())
        return QStringLiteral("ic_clr_link_text_disabled");
    return m_bHovered ? QStringLiteral("ic_clr_link_text_hover") : QStringLiteral("ic_clr_link_text");
}

bool CSimpleTextWidget::wraps() const
{
    return (m_iFlag & Qt::TextWordWrap) != 0;
}

QSize CSimpleTextWidget::sizeHint() const
{
    if (m_strText.isEmpty())
        return QSize(0, 0);
    const QFontMetrics fm(currentFont());
    // The limit applies to the text alone, the padding comes on top: a 300 px text limited to 200
    // asks for 204. heightForWidth() takes the same 4 px off again and wraps at 200.
    const int width = std::min(fm.horizontalAdvance(m_strText), m_iMaxWidth);
    if (!wraps())
        return QSize(width + 2 * kPadding, fm.height());
    return QSize(width + 2 * kPadding, heightForWidth(width + 2 * kPadding));
}

QSize CSimpleTextWidget::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze a single line, which is then elided. A wrapped
    // text gives up its minimum height too, since its height depends on the width it gets.
    return wraps() ? QSize(0, 0) : QSize(0, sizeHint().height());
}

bool CSimpleTextWidget::hasHeightForWidth() const
{
    return wraps();
}

int CSimpleTextWidget::heightForWidth(int width) const
{
    if (m_strText.isEmpty())
        return 0;
    const QFontMetrics fm(currentFont());
    if (!wraps())
        return fm.height();
    // QFontMetrics has no notion of extra line spacing, so this case is laid out by hand, just as
    // paintEvent() does.
    if (m_iLineSpace > 0) {
        QTextLayout layout;
        return layoutSpacedLines(layout, width);
    }
    // The height is practically unlimited, so only the width shapes the wrapped text; half of
    // INT_MAX leaves room for sums on the coordinates.
    const QRect bounds = fm.boundingRect(QRect(0, 0, std::max(1, width - 2 * kPadding), INT_MAX / 2), m_iFlag,
                                         m_strText);
    return bounds.height();
}

void CSimpleTextWidget::paintEvent(QPaintEvent*)
{
    if (m_strText.isEmpty())
        return;
    QPainter painter(this);
    const QFont font = currentFont();
    painter.setFont(font);
    painter.setPen(*CUiResource::instance()->getColor(currentColorKey()));
    const QRect area = rect().adjusted(kPadding, 0, -kPadding, 0);
    if (wraps() && m_iLineSpace > 0) {
        QTextLayout layout;
        // Takes the full width, not that of area, because layoutSpacedLines() subtracts the
        // padding itself.
        const int height = layoutSpacedLines(layout, width());
        int top = 0;
        // The block is moved as a whole: 53 px of lines in an area 60 px high start at (60 - 53) /
        // 2 = 3. With neither flag it stays at the top.
        if (m_iFlag & Qt::AlignVCenter)
            top = (area.height() - height) / 2;
        else if (m_iFlag & Qt::AlignBottom)
            top = area.height() - height;
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            // The layout places its lines at the left, so the horizontal alignment is worked out
            // for each line from the width its text really takes.
            qreal left = 0;
            if (m_iFlag & Qt::AlignHCenter)
                left = (area.width() - line.naturalTextWidth()) / 2;
            else if (m_iFlag & Qt::AlignRight)
                left = area.width() - line.naturalTextWidth();
            // The line adds its own y from layoutSpacedLines() to this point, so top is the same
            // for all lines.
            line.draw(&painter, QPointF(area.left() + left, area.top() + top));
        }
        return;
    }
    QString shown = m_strText;
    const QFontMetrics fm(font);
    // Compared in whole pixels, as the size hint measures: a text given its
    // own width is never elided.
    if (!wraps() && fm.horizontalAdvance(m_strText) > area.width())
        shown = fm.elidedText(m_strText, Qt::ElideRight, area.width());
    painter.drawText(area, m_iFlag, shown);
}

void CSimpleTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bLink && event->button() == Qt::LeftButton) {
        m_bPressed = true;
        event->accept();
        return;
    }
    CBaseWidget::mousePressEvent(event);
}

void CSimpleTextWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bLink || event->button() != Qt::LeftButton) {
        CBaseWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // A click needs both the press and the release on the link; moving off before the release
    // cancels it.
    const bool bClicked = m_bPressed && rect().contains(event->pos());
    // Cleared before the event goes out, since no member may be touched after that.
    m_bPressed = false;
    // Last: the receiver may delete this widget.
    if (bClicked)
        deliverEvent(BaseEventLinkClicked, m_iId, 0, m_strText, nullptr);
}

void CSimpleTextWidget::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    CBaseWidget::enterEvent(event);
}

void CSimpleTextWidget::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    CBaseWidget::leaveEvent(event);
}

} // namespace QY
