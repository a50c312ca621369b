/*
 * Shows one page at a time under a painted header. Three parallel lists hold the page, title and
 * fixed width of a tab, and the position in them is the tab's index, so they must grow together.
 * Tab positions are not stored: hit testing, painting and the placing of extra buttons add up the
 * widths from tabPageWidth() from x = 0, which keeps the clickable and the drawn areas the same. A
 * left press goes through tabAt() to activateTab(), which switches the pages and emits the signal.
 */
#include "compositewidget/StandardTabControl.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace QY {
namespace {
const int kTabPadding = 16;    // on each side of a title
const int kExtraGap = 10;      // before each extra button
const int kIndicatorHeight = 2; // the current tab's underline

// Measuring and painting both take the font from here, so a width computed for a title fits the
// text that is drawn.
QFont tabFont()
{
    return *CUiResource::instance()->getFont(QStringLiteral("fnt_default_normal"));
}
} // namespace

CStandardTabControl::CStandardTabControl(QWidget* parent)
    : CBaseWidget(QStringLiteral("standard_tab_control"), false, parent)
{
}

int CStandardTabControl::addTab(QWidget* page, const QString& title)
{
    if (!page || page == this)
        return -1;
    page->setParent(this);
    m_lstPages.append(page);
    m_lstTitles.append(title);
    m_vecFixedWidths.append(0);
    const int index = m_lstPages.size() - 1;
    // The first page becomes current without activateTab(), so sigTabActivated is not emitted for
    // it.
    if (m_iCurrent < 0)
        m_iCurrent = index;
    page->setVisible(index == m_iCurrent);
    layoutContent();
    update();
    return index;
}

QWidget* CStandardTabControl::page(int index) const
{
    return index >= 0 && index < m_lstPages.size() ? m_lstPages[index] : nullptr;
}

QString CStandardTabControl::tabText(int index) const
{
    return index >= 0 && index < m_lstTitles.size() ? m_lstTitles[index] : QString();
}

void CStandardTabControl::activateTab(int index)
{
    if (index < 0 || index >= m_lstPages.size())
        return;
    // Activating the current tab again still sets the pages' visibility and repaints, but emits no
    // signal.
    const bool bChanged = index != m_iCurrent;
    m_iCurrent = index;
    for (int i = 0; i < m_lstPages.size(); ++i)
        if (m_lstPages[i])
            m_lstPages[i]->setVisible(i == index);
    update();
    if (bChanged)
        emit sigTabActivated(index);
}

int CStandardTabControl::tabPageWidth(int index) const
{
    if (index < 0 || index >= m_lstTitles.size())
        return 0;
    if (m_vecFixedWidths[index] > 0)
        return m_vecFixedWidths[index];
    // A title 40 pixels wide gives a tab of 40 + 2 * 16 = 72 pixels.
    return QFontMetrics(tabFont()).horizontalAdvance(m_lstTitles[index]) + 2 * kTabPadding;
}

QVector<int> CStandardTabControl::tabPageWidths() const
{
    QVector<int> widths;
    for (int i = 0; i < m_lstTitles.size(); ++i)
        widths.append(tabPageWidth(i));
    return widths;
}

void CStandardTabControl::setTabPageWidth(int index, int width)
{
    if (index < 0 || index >= m_vecFixedWidths.size())
        return;
    // Zero means "not fixed", so a negative width is stored as 0 and tabPageWidth() measures the
    // title again.
    m_vecFixedWidths[index] = std::max(0, width);
    layoutContent();
    update();
}

int CStandardTabControl::headerHeight() const
{
    return CUiResource::instance()->getSize(QStringLiteral("ic_siz_tab_header_height"));
}

void CStandardTabControl::addExtraButton(QWidget* button)
{
    if (!button || button == this || m_lstExtraButtons.contains(button))
        return;
    button->setParent(this);
    m_lstExtraButtons.append(button);
    button->show();
    layoutContent();
}

int CStandardTabControl::tabAt(const QPoint& pos) const
{
    if (pos.y() < 0 || pos.y() >= headerHeight())
        return -1;
    int x = 0;
    for (int i = 0; i < m_lstTitles.size(); ++i) {
        const int w = tabPageWidth(i);
        // The left edge belongs to the tab and the right edge to the next one: with widths 80 and
        // 100, x = 79 gives tab 0, x = 80 gives tab 1 and x = 180 gives -1.
        if (pos.x() >= x && pos.x() < x + w)
            return i;
        x += w;
    }
    return -1;
}

void CStandardTabControl::layoutContent()
{
    const int header = headerHeight();
    const QRect pageArea(0, header, width(), std::max(0, height() - header));
    // A page or button that was deleted elsewhere reads as null through its QPointer and is
    // skipped.
    for (QWidget* page : m_lstPages)
        if (page)
            page->setGeometry(pageArea);
    int x = 0;
    for (int w : tabPageWidths())
        x += w;
    for (QWidget* button : m_lstExtraButtons) {
        if (!button)
            continue;
        // With tabs ending at 180 and two buttons 24 wide, the first goes to 190 and the second to
        // 190 + 24 + 10 = 224.
        x += kExtraGap;
        const QSize size = button->size();
        button->move(x, std::max(0, (header - size.height()) / 2));
        x += size.width();
    }
}

void CStandardTabControl::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    layoutContent();
}

void CStandardTabControl::mousePressEvent(QMouseEvent* event)
{
    const int index = event->button() == Qt::LeftButton ? tabAt(event->pos()) : -1;
    if (index < 0) {
        CBaseWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    activateTab(index);
}

void CStandardTabControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUiResource* store = CUiResource::instance();
    const int header = headerHeight();
    painter.fillRect(QRect(0, 0, width(), header), *store->getColor(QStringLiteral("ic_clr_tab_background")));
    painter.fillRect(QRect(0, header - 1, width(), 1), *store->getColor(QStringLiteral("clr_line")));
    painter.setFont(tabFont());
    int x = 0;
    for (int i = 0; i < m_lstTitles.size(); ++i) {
        const int w = tabPageWidth(i);
        const QRect tab(x, 0, w, header);
        const bool bCurrent = i == m_iCurrent;
        painter.setPen(*store->getColor(bCurrent ? QStringLiteral("ic_clr_tab_text_active")
                                                 : QStringLiteral("ic_clr_tab_text")));
        // A fixed width may be smaller than the title, so the text is elided to the tab.
        painter.drawText(tab, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(tabFont()).elidedText(m_lstTitles[i], Qt::ElideRight, w));
        // Drawn after the header's bottom line, so that the underline covers it: in a header 32
        // high the line is row 31 and the underline rows 30 and 31.
        if (bCurrent)
            painter.fillRect(QRect(x, header - kIndicatorHeight, w, kIndicatorHeight),
                             *store->getColor(QStringLiteral("ic_clr_tab_indicator")));
        x += w;
    }
}

} // namespace QY
