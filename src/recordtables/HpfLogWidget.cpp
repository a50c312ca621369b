/*
 * Shows a growing text log as rows of fixed height, with selection, copying, search marks and
 * optional line wrapping. dataCallBack() only hands text to the shared cache; a timer polls the
 * cache, and a visible view with new text then goes through updateScroll(), which sets the bars
 * and redraws. Drawing goes into a pixmap that paintEvent() merely copies, so a change to rows,
 * selection or colours shows only after reDrawGraph(). The first row and the horizontal offset are
 * held both here and in the bars, and handleEvent() brings bar moves back. The view sticks to the
 * newest line while m_bFollowTail is set.
 */
#include "recordtables/HpfLogWidget.h"

#include "foundation/UiEventId.h"

#include "basewidget/StandScrollBar.h"
#include "uiresource/UiResource.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWheelEvent>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace WN {

namespace {

// Given to the bars on construction and compared with the argument a in handleEvent(), so the
// values must differ to tell the two bars apart.
enum EBarId { VerticalBar = 0, HorizontalBar = 1 };

// Text that arrives between two ticks is drawn in one go, however many callbacks delivered it.
constexpr int kTickMs = 100;
constexpr int kBarExtent = 6;
// Shared by the bar's single step and the Left and Right keys, so both move the text equally far.
constexpr int kHorizontalStep = 200;
// Kept free of text at the top and the bottom of the view.
constexpr int kClipInset = 2;

// The numbers are places in the list built by menuStyleSheet(), not the order of appearance; %8
// stands before %4 here. %9 and %10 take whole image declarations rather than colours.
const char* const kMenuSheet =
    " QMenu {menu-scrollable: 1; background-color: %1; border:1px solid %2;}QMenu::icon {left:10px}"
    "QMenu::item {color: %8; spacing: 20px; padding: 6px 34px;background-color: %4;border:%3;}"
    "QMenu::item:selected {background-color: %5;}QMenu::item:hover {background-color: %6;}"
    "QMenu::item:pressed {background-color: %7;}QMenu::indicator:non-exclusive:checked {%9;}"
    "QMenu::right-arrow {%10;}";

// Puts values[n - 1] in place of every %n in one pass, so that a value that
// itself holds "%" is never substituted again (QString::arg would).
QString fillPlaceholders(const QString& pattern, const QStringList& values)
{
    QString out;
    out.reserve(pattern.size() + 256);
    for (int i = 0; i < pattern.size(); ++i) {
        // n stays 0 when no digits follow the sign, and such a "%" is copied as it is. All digits
        // are read before the lookup, so "%10" means the tenth value and not the first one
        // followed by "0".
        int n = 0;
        int end = i + 1;
        while (pattern.at(i) == QLatin1Char('%') && end < pattern.size() && pattern.at(end).isDigit())
            n = n * 10 + pattern.at(end++).digitValue();
        if (n >= 1 && n <= values.size()) {
            out += values.at(n - 1);
            // The loop's own ++i then lands on the character after the last digit. With "%10;" at
            // index 0, end is 3, i becomes 2 and the next round reads ";".
            i = end - 1;
        } else {
            out += pattern.at(i);
        }
    }
    return out;
}

QString menuStyleSheet()
{
    const QY::CUiResource* res = QY::CUiResource::instance();
    QStringList values;
    // The order is binding: these eight keys fill %1 to %8, and the two images appended below
    // become %9 and %10. Inserting a key in between shifts every later placeholder.
    for (const char* key : {"clr_menubar_background_new", "clr_menubar_border_new", "clr_menubar_item_border_new",
                            "clr_menubar_item_background_normal_new", "clr_menubar_item_background_selected_new",
                            "clr_menubar_item_background_hover_new", "clr_menubar_item_background_pressed_new",
                            "clr_menubar_item_text_new"})
        values << res->getColorSheetByKey(QLatin1String(key));
    values << res->getImageSheet(QStringLiteral("img_menu_check"))
           << res->getImageSheet(QStringLiteral("img_menu_arrow"));
    return fillPlaceholders(QLatin1String(kMenuSheet), values);
}

} // namespace

CHpfLogWidget::CHpfLogWidget(int id, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("vobe_lorvane_basewidget"), false, parent)
    , m_pCache(boost::make_shared<CModelTextCache>())
    , m_iId(id)
{
    // Fetches the colours and the font before anything can draw, since drawGraph() dereferences
    // them without a check.
    initDraw();
    createUi();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CHpfLogWidget::slotTimeout);
    m_pTimer->start(kTickMs);
    setFocusPolicy(Qt::WheelFocus);
}

CHpfLogWidget::~CHpfLogWidget()
{
    // The order matters: clear() still uses the cache and both bars, so it has to run before the
    // cache pointer is dropped, and no tick may come after that.
    m_pTimer->stop();
    clear();
    // Jobs still queued keep the cache alive until they have run.
    m_pCache.reset();
}

// Touches no widget state and asks for no repaint. The text appears at the first tick that finds
// the view visible and the cache dirty.
void CHpfLogWidget::dataCallBack(const QString& text, int type)
{
    m_pCache->dataCallBack(text, type);
}

void CHpfLogWidget::clear()
{
    m_pCache->clear();
    m_iLineCount = 0;
    m_iFirstRow = 0;
    m_iHOffset = 0;
    // Both widths fall back to the view's, because m_iWidestLine otherwise only grows and a long
    // line that has been removed would keep the horizontal range wide.
    m_iContentWidth = m_rcView.width();
    m_iWidestLine = m_rcView.width();
    m_pVScrollBar->setValue(0);
    m_pHScrollBar->setValue(0);
    // After the bar's event, which would judge the tail by the old count.
    m_bFollowTail = true;
    m_strSearch.clear();
    m_mapMatches.clear();
}

// Renders the pixmap first and then schedules the paint; update() alone would show the old picture
// again.
void CHpfLogWidget::reDrawGraph()
{
    drawBackground(m_rcView);
    update();
}

void CHpfLogWidget::themeChanged()
{
    initDraw();
    updateScroll();
    update();
}

// Runs again on every theme change, as the colours and the font are kept as pointers obtained from
// the resource object. The destructor does not delete them.
void CHpfLogWidget::initDraw()
{
    const QY::CUiResource* res = QY::CUiResource::instance();
    m_pTextColor = res->getColor(QStringLiteral("clr_lineedit_btn_text_normal_new"));
    m_pSelectColor = res->getColor(QStringLiteral("ic_clr_table_selected_background"));
    m_pMatchColor = res->getColor(QStringLiteral("ic_clr_syntax_edit_highlight"));
    m_pFont = res->getFont(QStringLiteral("fnt_output_log_text"));
    m_iTextWidth = m_rcView.width() - 2 * kMargin;
}

// The bars start hidden with a minimum of 0; updateScroll() shows each one when there is something
// to scroll, and resizeEvent() places them.
void CHpfLogWidget::createUi()
{
    m_pVScrollBar = new QY::CStandScrollBar(VerticalBar, Qt::Vertical, this);
    m_pVScrollBar->setFixedWidth(kBarExtent);
    m_pVScrollBar->setSingleStep(1);
    m_pVScrollBar->setMinimum(0);
    m_pVScrollBar->hide();
    m_pHScrollBar = new QY::CStandScrollBar(HorizontalBar, Qt::Horizontal, this);
    m_pHScrollBar->setFixedHeight(kBarExtent);
    m_pHScrollBar->setSingleStep(kHorizontalStep);
    m_pHScrollBar->setMinimum(0);
    m_pHScrollBar->hide();
}

void CHpfLogWidget::resetLayout()
{
    m_iTextWidth = m_rcView.width() - 2 * kMargin;
    // Wrapping depends on this width, so the cache has to learn it before the rows are counted or
    // drawn. resizeEvent() therefore calls updateScroll() after this method.
    m_pCache->setSplitWidth(m_iTextWidth);
    drawBackground(m_rcView);
}

// Brings bars, row count and first row in line with the cache, then redraws. Needs m_iContentWidth
// and m_iVisibleRows to be current, so callers set those first.
void CHpfLogWidget::updateScroll()
{
    const int viewWidth = m_rcView.width();
    if (m_iContentWidth > viewWidth) {
        if (m_pHScrollBar->isHidden()) {
            m_pHScrollBar->show();
            m_pHScrollBar->raise();
        }
        // The range is the hidden part only: content of 1100 px in a view of 800 px gives offsets
        // from 0 to 300.
        m_pHScrollBar->setMaximum(m_iContentWidth - viewWidth);
    } else {
        m_pHScrollBar->hide();
        // Nothing left to scroll over: the text starts at the margin again
        // (the bar's event sets the offset).
        m_pHScrollBar->setMaximum(0);
    }

    m_iLineCount = m_pCache->getDataSize();
    if (m_iLineCount > m_iVisibleRows) {
        // With 500 rows and 40 visible the maximum is 460, which shows rows 460 to 499. The
        // maximum is raised before setValue(), because a slider limits its value to its range.
        m_pVScrollBar->setMaximum(m_iLineCount - m_iVisibleRows);
        if (m_bFollowTail) {
            // Set before the bar moves, so that handleEvent() finds both values equal and does not
            // draw a second time. Without tail following the first row stays put while text is
            // added below.
            m_iFirstRow = m_iLineCount - m_iVisibleRows;
            m_pVScrollBar->setValue(m_iFirstRow);
        }
        if (m_pVScrollBar->isHidden()) {
            m_pVScrollBar->show();
            m_pVScrollBar->raise();
        }
    } else {
        m_iFirstRow = 0;
        m_pVScrollBar->hide();
    }
    reDrawGraph();
}

// Splits the height left over by whole rows between top and bottom. If rows were 20 px high, a
// view of 405 px would hold 20 of them and leave 2 px above. The result is negative when the view
// is lower than one row, as m_iVisibleRows is at least 1.
int CHpfLogWidget::topMargin() const
{
    return (m_rcView.height() - m_iVisibleRows * kLineHeight) / 2;
}

// A negative current row means that none is chosen and counts as not visible, which makes the Up
// and Down keys start from an edge of the view.
bool CHpfLogWidget::currentRowVisible() const
{
    return m_iCurrentRow >= m_iFirstRow && m_iCurrentRow < m_iFirstRow + m_iVisibleRows;
}

void CHpfLogWidget::drawBackground(const QRect& r)
{
    // The pixmap is null until the first resize, and a painter cannot be opened on it. The
    // rectangle serves only for this check; the whole view is always redrawn.
    if (r.isEmpty() || m_pixmap.isNull())
        return;
    QPainter painter(&m_pixmap);
    // Filled before the clip is set, so the inset strips get the background colour too and no
    // remains of earlier text stay there.
    painter.fillRect(m_rcView, QY::CUiResource::instance()->color(QStringLiteral("ic_clr_table_background")));
    painter.setClipRect(QRect(0, kClipInset, m_rcView.width(), m_rcView.height() - 2 * kClipInset));
    drawGraph(&painter);
}

// Paints back to front: selection, then search marks, then text, so a mark covers the selection
// and the letters stay readable on both. Only the rows on screen are fetched from the cache.
void CHpfLogWidget::drawGraph(QPainter* p)
{
    const int top = topMargin();
    // The rows that start inside the view, the last one maybe cut.
    const int rows = std::max(0, (height() - top) / kLineHeight + 1);
    const QVector<CModelTextCache::LogTextPtr> pieces = m_pCache->getDataRange(m_iFirstRow, rows);
    if (pieces.isEmpty())
        return;
    p->setPen(*m_pTextColor);
    p->setFont(*m_pFont);
    const QFontMetrics metrics(*m_pFont);
    // Scrolling right moves the start of the text to the left, past the view's edge if need be.
    const int x = kMargin - m_iHOffset;
    for (int n = 0; n < pieces.size(); ++n) {
        const LogTextData& piece = *pieces[n];
        const int i = m_iFirstRow + n;
        const int y = n * kLineHeight + top;
        if (m_bSelectAll || i == m_iCurrentRow)
            p->fillRect(QRect(x, y, metrics.horizontalAdvance(piece.strText), kLineHeight), *m_pSelectColor);
        if (!m_strSearch.isEmpty()) {
            // Marks are looked up by line group and piece text, the same pair findText() stores. A
            // row index would no longer fit once wrapping changes the rows.
            const auto found = m_mapMatches.constFind(qMakePair(piece.iGroup, piece.strText));
            if (found != m_mapMatches.constEnd()) {
                for (const QPair<int, int>& match : found.value())
                    p->fillRect(QRect(match.first, y, match.second, kLineHeight), *m_pMatchColor);
            }
        }
        // The offset is added to the width because x has already lost it, which keeps the right
        // edge at the view's width less one margin at any scroll position.
        p->drawText(QRect(x, y, m_iTextWidth + m_iHOffset, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    piece.strText);
    }
}

void CHpfLogWidget::slotTimeout()
{
    // Visibility is tested first, so a hidden view leaves the dirty flag alone and catches up at
    // the first tick after it is shown.
    if (!isVisible() || !m_pCache->takeDirty())
        return;
    m_iWidestLine = std::max(m_iWidestLine, m_pCache->getWidestLine() + 2 * kMargin);
    // While wrapping is on, the widest line is only remembered; the content stays as wide as it
    // was and gains no horizontal range from long lines.
    if (!m_pCache->isAutoLine())
        m_iContentWidth = m_iWidestLine;
    updateScroll();
}

void CHpfLogWidget::slotClear(bool)
{
    clear();
}

void CHpfLogWidget::slotSelectAll(bool)
{
    m_bSelectAll = true;
    reDrawGraph();
}

void CHpfLogWidget::slotCopySelect(bool)
{
    onCopySelect();
}

// Flips the cache's own state and ignores the action's checked argument, so the cache remains the
// one place that holds the mode.
void CHpfLogWidget::slotAutoLine(bool)
{
    m_pCache->setAutoLine(!m_pCache->isAutoLine());
    if (!m_pCache->isAutoLine()) {
        m_iWidestLine = std::max(m_iWidestLine, m_pCache->getWidestLine() + 2 * kMargin);
        m_iContentWidth = m_iWidestLine;
        // Unwrapping can leave far fewer rows. From row 900 of 1000 pieces to 300 lines with 40
        // visible, the first row becomes 260; a log shorter than the view gives 0.
        m_iFirstRow = std::max(0, std::min(m_iFirstRow, m_pCache->getDataSize() - m_iVisibleRows));
    } else {
        m_iContentWidth = m_rcView.width();
    }
    updateScroll();
}

// Select-all takes precedence over the current row. A single row is one piece, so with wrapping on
// only that part of the line is copied. With nothing chosen, or no piece at the row, the clipboard
// receives an empty string.
void CHpfLogWidget::onCopySelect()
{
    QString text;
    if (m_bSelectAll) {
        m_pCache->getAllText(text);
    } else if (m_iCurrentRow >= 0) {
        if (const CModelTextCache::LogTextPtr piece = m_pCache->getData(m_iCurrentRow))
            text = piece->strText;
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void CHpfLogWidget::handleModifierKey(QKeyEvent* e)
{
    // Alt or Shift without Ctrl ends here, and keyPressEvent() does not pass such keys on to the
    // parent either.
    if (!(e->modifiers() & Qt::ControlModifier))
        return;
    switch (e->key()) {
    case Qt::Key_A:
        m_bSelectAll = true;
        reDrawGraph();
        break;
    case Qt::Key_C:
        onCopySelect();
        break;
    case Qt::Key_Home:
        m_iFirstRow = 0;
        m_bSelectAll = false;
        reDrawGraph();
        m_pVScrollBar->setValue(0);
        break;
    case Qt::Key_End:
        // Moving the bar afterwards lets its event work out m_bFollowTail again, so jumping to the
        // end resumes following and Ctrl+Home on a long log stops it.
        m_iFirstRow = std::max(0, m_iLineCount - m_iVisibleRows);
        m_bSelectAll = false;
        reDrawGraph();
        m_pVScrollBar->setValue(m_iFirstRow);
        break;
    default:
        break;
    }
}

bool CHpfLogWidget::handleEvent(int id, int a, int, QString, void*)
{
    if (id != EventScrollBarMoved)
        return false;
    if (a == VerticalBar) {
        const int first = m_pVScrollBar->value();
        // Following is on exactly when the last row is at the bottom: with 500 rows and 40
        // visible, a value of 460 turns it on and 459 turns it off.
        m_bFollowTail = first + m_iVisibleRows == m_iLineCount;
        if (first != m_iFirstRow) {
            m_iFirstRow = first;
            reDrawGraph();
        }
    } else if (a == HorizontalBar) {
        const int offset = m_pHScrollBar->value();
        if (offset != m_iHOffset) {
            m_iHOffset = offset;
            reDrawGraph();
        }
    }
    return true;
}

void CHpfLogWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Integer division drops the fraction, so a click in the narrow space above the first row
    // still counts as that row.
    m_iCurrentRow = std::min(m_iFirstRow + (e->pos().y() - topMargin()) / kLineHeight, m_iLineCount);
    m_bSelectAll = false;
    reDrawGraph();
}

void CHpfLogWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    // The first press of the double click has already made the row current and ended select-all,
    // so this copies the row under the pointer.
    onCopySelect();
}

void CHpfLogWidget::wheelEvent(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    // Accepted even when nothing moves, so that a parent does not start to scroll once the log has
    // reached its end.
    e->accept();
    if (delta.y() != 0) {
        if (m_iLineCount <= m_iVisibleRows
            || (m_pVScrollBar->value() >= m_pVScrollBar->maximum() && delta.y() < 0)
            || (m_pVScrollBar->value() <= m_pVScrollBar->minimum() && delta.y() > 0))
            return;
        // The bar turns the wheel angle into steps itself, and the new position comes back through
        // handleEvent().
        QCoreApplication::sendEvent(m_pVScrollBar, e);
    } else if (delta.x() != 0) {
        if (m_pHScrollBar->maximum() <= m_rcView.width()
            || (m_pHScrollBar->value() >= m_pHScrollBar->maximum() && delta.x() < 0)
            || (m_pHScrollBar->value() <= m_pHScrollBar->minimum() && delta.x() > 0))
            return;
        QCoreApplication::sendEvent(m_pHScrollBar, e);
    }
}

void CHpfLogWidget::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        handleModifierKey(e);
        return;
    }
    // The greatest horizontal offset. With 300 the Right key goes 0, 200, 300, and Left goes back
    // 300, 100, 0.
    const int margin = m_iContentWidth - m_rcView.width();
    switch (e->key()) {
    case Qt::Key_Up:
        // When the current row has been scrolled away, the key picks the row at the view's edge
        // instead of jumping back to the old place.
        if (!currentRowVisible()) {
            m_iCurrentRow = m_iFirstRow + m_iVisibleRows - 1;
        } else {
            m_iCurrentRow = std::max(0, m_iCurrentRow - 1);
            if (m_iCurrentRow < m_iFirstRow) {
                m_iFirstRow = m_iCurrentRow;
                m_pVScrollBar->setValue(m_iFirstRow);
            }
        }
        m_bSelectAll = false;
        reDrawGraph();
        break;
    case Qt::Key_Down:
        if (!currentRowVisible()) {
            m_iCurrentRow = m_iFirstRow;
        } else {
            m_iCurrentRow = std::min(m_iCurrentRow + 1, m_iLineCount - 1);
            if (m_iCurrentRow > m_iFirstRow + m_iVisibleRows - 1) {
                // One step is enough, since the row was visible before and moved by one.
                ++m_iFirstRow;
                m_pVScrollBar->setValue(m_iFirstRow);
            }
        }
        m_bSelectAll = false;
        reDrawGraph();
        break;
    case Qt::Key_Left:
        if (margin < 1 || m_iHOffset > margin)
            break;
        m_iHOffset = std::max(0, m_iHOffset - kHorizontalStep);
        m_pHScrollBar->setValue(m_iHOffset);
        reDrawGraph();
        break;
    case Qt::Key_Right:
        if (margin < 1 || m_iHOffset >= margin)
            break;
        m_iHOffset = std::min(m_iHOffset + kHorizontalStep, margin);
        m_pHScrollBar->setValue(m_iHOffset);
        reDrawGraph();
        break;
    case Qt::Key_PageUp:
        m_iFirstRow = std::max(0, m_iFirstRow - m_iVisibleRows);
        m_bSelectAll = false;
        reDrawGraph();
        m_pVScrollBar->setValue(m_iFirstRow);
        break;
    case Qt::Key_PageDown:
        // Stops at the last full page: from row 440 of 500 with 40 visible it goes to 460 rather
        // than 480. The outer bound covers logs shorter than the view.
        m_iFirstRow = std::max(0, std::min(m_iFirstRow + m_iVisibleRows, m_iLineCount - m_iVisibleRows));
        m_bSelectAll = false;
        reDrawGraph();
        m_pVScrollBar->setValue(m_iFirstRow);
        break;
    default:
        // Not the view's: the parent may take it (Escape, Return).
        QY::CBaseWidget::keyPressEvent(e);
        break;
    }
}

void CHpfLogWidget::keyReleaseEvent(QKeyEvent* e)
{
    // Calls QWidget's handler directly and passes over CBaseWidget, unlike the default case of
    // keyPressEvent().
    QWidget::keyReleaseEvent(e);
}

void CHpfLogWidget::paintEvent(QPaintEvent*)
{
    if (!isVisible() || m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(m_rcView.topLeft(), m_pixmap);
}

void CHpfLogWidget::resizeEvent(QResizeEvent*)
{
    // An empty size keeps the previous layout and pixmap, and an unchanged size saves a new pixmap
    // and another wrapping pass.
    if (size().isEmpty() || size() == m_rcView.size())
        return;
    m_rcView = rect();
    m_iVisibleRows = std::max(1, m_rcView.height() / kLineHeight);
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels but painted in logical ones: 800 by 400 at ratio 2 gives 1600 by
    // 800 pixels, and the drawing code needs no scaling. It must exist before resetLayout() draws
    // into it.
    m_pixmap = QPixmap(m_rcView.size() * ratio);
    m_pixmap.setDevicePixelRatio(ratio);
    m_iContentWidth = std::max(m_iContentWidth, m_rcView.width());
    resetLayout();
    m_pVScrollBar->setGeometry(m_rcView.width() - m_pVScrollBar->width(), 0, m_pVScrollBar->width(),
                               m_rcView.height());
    m_pVScrollBar->setPageStep(m_iVisibleRows);
    m_pHScrollBar->setGeometry(0, m_rcView.height() - m_pHScrollBar->height(), m_rcView.width(),
                               m_pHScrollBar->height());
    m_pHScrollBar->setPageStep(m_rcView.width() / 2);
    updateScroll();
}

void CHpfLogWidget::contextMenuEvent(QContextMenuEvent*)
{
    // exec() runs its own event loop, in which this widget can be destroyed along with its child
    // menu. The guarded pointer is then null and deleting it does nothing; no member may be used
    // after exec().
    const QPointer<QMenu> menu = new QMenu(this);
    menu->setStyleSheet(menuStyleSheet());
    menu->addAction(QStringLiteral("全选"), this, &CHpfLogWidget::slotSelectAll);
    menu->addAction(QStringLiteral("复制"), this, &CHpfLogWidget::slotCopySelect);
    QAction* autoLine = menu->addAction(QStringLiteral("自动换行"), this, &CHpfLogWidget::slotAutoLine);
    autoLine->setCheckable(true);
    autoLine->setChecked(m_pCache->isAutoLine());
    menu->addAction(QStringLiteral("清空"), this, &CHpfLogWidget::slotClear);
    menu->exec(QCursor::pos());
    // The view may be gone with its menu by now.
    delete menu.data();
}

// Marks all occurrences, including those cut in two by wrapping, and returns whether there was
// one. The search is case sensitive. Empty text finds nothing but still removes the old marks.
bool CHpfLogWidget::findText(const QString& text)
{
    m_mapMatches.clear();
    m_strSearch = text;
    const int position = m_pVScrollBar->value();
    int firstHit = -1;
    bool bFound = false;
    // Hits are counts of pieces, one higher than a row index. Keeps the first hit past the top
    // row, or else the latest one before it: with position 10 and hits 4, 9, 15 and 30 it settles
    // on 15.
    const auto noteHit = [&](int hit) {
        bFound = true;
        if (firstHit == -1 || firstHit < position + 1)
            firstHit = hit;
    };
    if (!text.isEmpty()) {
        const QFontMetrics metrics(*m_pFont);
        const int width = metrics.horizontalAdvance(text);
        const int length = text.size();
        const int x0 = kMargin - m_iHOffset;
        // Pieces are stored in line order, so a line's pieces stand together.
        const QVector<CModelTextCache::LogTextPtr> pieces = m_pCache->getDataRange(0, m_pCache->getDataSize());
        int start = 0;
        while (start < pieces.size()) {
            const int group = pieces[start]->iGroup;
            int end = start + 1;
            while (end < pieces.size() && pieces[end]->iGroup == group)
                ++end;
            const int walked = end;
            bool bWhole = false;
            for (int i = start; i < end; ++i) {
                const QString& piece = pieces[i]->strText;
                QList<QPair<int, int>>* list = nullptr;
                int x = 0;
                int previousEnd = -1;
                // Continues behind each match, so matches never overlap: "aa" occurs once in
                // "aaa".
                for (int k = piece.indexOf(text); k >= 0; k = piece.indexOf(text, k + length)) {
                    // Later matches build on the previous x and measure just the gap. For "ab" in
                    // "ab-ab" the second x is the first plus the widths of "ab" and "-".
                    x = previousEnd < 0 ? metrics.horizontalAdvance(piece.left(k)) + x0
                                        : x + width + metrics.horizontalAdvance(piece.mid(previousEnd, k - previousEnd));
                    if (!list)
                        list = &m_mapMatches[qMakePair(group, piece)];
                    list->append(qMakePair(x, width));
                    previousEnd = k + length;
                }
                if (list) {
                    bWhole = true;
                    noteHit(walked);
                }
            }
            if (end - start > 1) {
                // Tries each way to cut the text at a wrap: for "error" and k = 2, one piece must
                // end in "er" and the next begin with "ror". Both halves get their own mark, the
                // second at the start of its row.
                for (int k = 1; k < length; ++k) {
                    const QString head = text.left(k);
                    const QString tail = text.mid(k);
                    for (int i = start; i + 1 < end; ++i) {
                        const QString& earlier = pieces[i]->strText;
                        const QString& later = pieces[i + 1]->strText;
                        if (!earlier.endsWith(head) || !later.startsWith(tail))
                            continue;
                        m_mapMatches[qMakePair(group, earlier)].append(
                            qMakePair(metrics.horizontalAdvance(earlier.left(earlier.lastIndexOf(head))) + x0,
                                      metrics.horizontalAdvance(head)));
                        m_mapMatches[qMakePair(group, later)].append(qMakePair(x0, metrics.horizontalAdvance(tail)));
                        noteHit(bWhole ? walked : walked - 1);
                    }
                }
            }
            start = end;
        }
    }
    // Scrolls only for a hit below the view: with position 10 and 40 rows, hit 51 sets the bar to
    // 50, the row index of that hit.
    if (firstHit > position + m_iVisibleRows)
        m_pVScrollBar->setValue(firstHit - 1);
    reDrawGraph();
    return bFound;
}

} // namespace WN
