/*
 * Searches the keyboard manager for a text, drops the rows an optional filter refuses and paints
 * the rest as a list. setSearchText() fills the row vector that painting, hit testing and choosing
 * all read. Keys arrive through moveCurrent() and chooseCurrent(), the mouse through rowAt(); both
 * ways meet in setCurrentIndex() and end in sigItemChosen. Trade type, flag and filter are only
 * stored when set, so they must be in place before the search they are meant for.
 */
#include "keyboard/StockCodeSmartKeyboardWidget.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace WN {
namespace {
const int kPadding = 6;
const int kMinWidth = 240;
} // namespace

CStockCodeSmartKeyboardWidget::CStockCodeSmartKeyboardWidget(IKeyboardManager* pManager, int filterFlag,
                                                             QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_pManager(pManager)
    , m_iFilterFlag(filterFlag)
{
    setObjectName(QStringLiteral("stock_code_smart_keyboard"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events come only while a button is held, and hovering could not
    // select a row.
    setMouseTracking(true);
}

CStockCodeSmartKeyboardWidget::~CStockCodeSmartKeyboardWidget() = default;

void CStockCodeSmartKeyboardWidget::setTradeType(gqservice::EKvTraderType tradeType)
{
    m_eTradeType = tradeType;
}

int CStockCodeSmartKeyboardWidget::setSearchText(const QString& text)
{
    m_strSearchText = text;
    m_lstItems = m_pManager ? m_pManager->search(text, m_eTradeType, m_iFilterFlag, kMaxItems)
                            : QVector<STKeyboardItem>();
    if (m_fnItemFilter) {
        m_lstItems.erase(std::remove_if(m_lstItems.begin(), m_lstItems.end(),
                                        [this](const STKeyboardItem& item) { return !m_fnItemFilter(item.strCode); }),
                         m_lstItems.end());
    }
    // The old index could name another instrument or lie past the new end; chooseCurrent() indexes
    // the rows without a bounds check of its own.
    m_iCurrent = -1;
    // An empty result still gets one row, for the no-match line, and 2 pixels go to the border:
    // with 20-pixel rows, 3 matches give 62 and none gives 22.
    resize(std::max(width(), kMinWidth), std::max(1, count()) * rowHeight() + 2);
    update();
    return count();
}

STKeyboardItem CStockCodeSmartKeyboardWidget::item(int index) const
{
    return index >= 0 && index < count() ? m_lstItems[index] : STKeyboardItem();
}

void CStockCodeSmartKeyboardWidget::setCurrentIndex(int index)
{
    // Keeps m_iCurrent either -1 or a valid row.
    const int current = index >= 0 && index < count() ? index : -1;
    if (current != m_iCurrent) {
        m_iCurrent = current;
        update();
    }
}

void CStockCodeSmartKeyboardWidget::moveCurrent(int delta)
{
    if (count() == 0 || delta == 0)
        return;
    if (m_iCurrent < 0) {
        setCurrentIndex(delta > 0 ? 0 : count() - 1);
        return;
    }
    // The remainder of a negative number is negative in C++, so count() is added before the second
    // one: from row 0 of 5, delta -1 gives -1, then 4.
    setCurrentIndex(((m_iCurrent + delta) % count() + count()) % count());
}

bool CStockCodeSmartKeyboardWidget::chooseCurrent()
{
    if (m_iCurrent < 0)
        return false;
    // A copy, because a slot may start a new search and replace the rows while the signal's
    // references are still in use.
    const STKeyboardItem chosen = m_lstItems[m_iCurrent];
    emit sigItemChosen(chosen.strCode, chosen.strName);
    return true;
}

void CStockCodeSmartKeyboardWidget::showUnder(QWidget* w)
{
    if (!w)
        return;
    resize(std::max(w->width(), kMinWidth), std::max(1, count()) * rowHeight() + 2);
    // The pop-up is a window of its own, so move() expects screen coordinates.
    move(w->mapToGlobal(QPoint(0, w->height())));
    show();
}

int CStockCodeSmartKeyboardWidget::rowHeight() const
{
    const int size = QY::CUiResource::instance()->getSize(QStringLiteral("siz_keyboard_row_height"));
    return size > 0 ? size : QFontMetrics(QY::CUiResource::instance()->font(QStringLiteral("fnt_keyboard_item"))).height() + 6;
}

QRect CStockCodeSmartKeyboardWidget::rowRect(int index) const
{
    return QRect(1, 1 + index * rowHeight(), width() - 2, rowHeight());
}

int CStockCodeSmartKeyboardWidget::rowAt(const QPoint& pos) const
{
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 1)
        return -1;
    // Undoes the 1-pixel top offset of rowRect(): with 20-pixel rows, y 20 is still row 0 and y 21
    // is row 1.
    const int row = (pos.y() - 1) / rowHeight();
    return row < count() ? row : -1;
}

void CStockCodeSmartKeyboardWidget::themeChanged()
{
    // Colours are looked up at each paint, so a repaint is enough.
    update();
}

void CStockCodeSmartKeyboardWidget::scaleChanged()
{
    resize(width(), std::max(1, count()) * rowHeight() + 2);
    update();
}

void CStockCodeSmartKeyboardWidget::paintEvent(QPaintEvent*)
{
    const QY::CUiResource* res = QY::CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), res->color(QStringLiteral("clr_keyboard_back")));
    painter.setPen(res->color(QStringLiteral("clr_keyboard_border")));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(res->font(QStringLiteral("fnt_keyboard_item")));
    if (m_lstItems.isEmpty()) {
        painter.setPen(res->color(QStringLiteral("clr_keyboard_name")));
        painter.drawText(rowRect(0).adjusted(kPadding, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("无匹配的合约"));
        return;
    }
    const int codeWidth = width() * 2 / 5;
    for (int i = 0; i < count(); ++i) {
        const QRect row = rowRect(i);
        if (i == m_iCurrent)
            painter.fillRect(row, res->color(QStringLiteral("clr_keyboard_current_back")));
        painter.setPen(res->color(QStringLiteral("clr_keyboard_code")));
        painter.drawText(row.adjusted(kPadding, 0, 0, 0).intersected(QRect(row.left(), row.top(), codeWidth, row.height())),
                         Qt::AlignLeft | Qt::AlignVCenter, m_lstItems[i].strCode);
        painter.setPen(res->color(QStringLiteral("clr_keyboard_name")));
        painter.drawText(row.adjusted(codeWidth, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         m_lstItems[i].strName);
    }
}

void CStockCodeSmartKeyboardWidget::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->pos());
    // Off the rows the last current row stays, so Enter can still choose it.
    if (row >= 0)
        setCurrentIndex(row);
    QWidget::mouseMoveEvent(event);
}

void CStockCodeSmartKeyboardWidget::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->pos());
    if (event->button() != Qt::LeftButton || row < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press may arrive without a move before it, and chooseCurrent() reads only the current row.
    setCurrentIndex(row);
    chooseCurrent();
}

} // namespace WN
