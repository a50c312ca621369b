/*
 * Paints one selectable text button and reports presses on it by id. Setters store the text, the
 * checked and focus flags and the colour keys. paintEvent then picks one of two painters by the
 * checked flag, and these turn the keys into colours through colorOf. A press changes no state
 * here: it only emits sigBtnClick, and whoever receives it calls setChecked and setWidgetFocusIn
 * to show the result.
 */
#include "orderentry/PercentageWidget.h"

#include "uiresource/UiResource.h"

#include <QPainter>
#include <QPolygon>

namespace WN {
namespace {
// The legs of the corner flag, from the lower right corner; the dashed frame's inset.
const int kFlagSize = 11;
const int kFocusInset = 2;

// Looks the key up on each call, which is why the widget stores keys and not colours: a repaint
// after a theme change picks up what the resource then holds.
QColor colorOf(const QString& key)
{
    return *QY::CUiResource::instance()->getColor(key);
}
} // namespace

// These keys are starting values. The setters can replace them, and themeChanged replaces all but
// the dashed line key when the popup style is 1.
CPercentageWidget::CPercentageWidget(int id, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("vobe_percentagewidget_widget"), false, parent)
    , m_iId(id)
    , m_strTextColorKey(QStringLiteral("clr_percent_widget_back_text2"))
    , m_strLineColorKey(QStringLiteral("clr_control_border_grey"))
    , m_strBgColorKey(QStringLiteral("clr_percent_widget_not_select_bg"))
    , m_strSelectTextColorKey(QStringLiteral("clr_percent_widget_text"))
    , m_strSelectLineColorKey(QStringLiteral("clr_control_border_grey"))
    , m_strSelectBgColorKey(QStringLiteral("clr_percent_widget_select_bg"))
    , m_strSelectFlagBgColorKey(QStringLiteral("clr_percent_widget_flag"))
    , m_strDashLineColorKey(QStringLiteral("clr_percent_widget_text"))
{
}

CPercentageWidget::~CPercentageWidget() = default;

// Adds no child: it relabels this one button. The id given here replaces the constructor's and is
// the one later presses report.
void CPercentageWidget::addBtn(int id, const QString& text)
{
    m_strText = text;
    m_iId = id;
    update();
}

void CPercentageWidget::setText(const QString& text)
{
    m_strText = text;
    update();
}

void CPercentageWidget::setChecked(bool bChecked)
{
    m_bChecked = bChecked;
    update();
}

void CPercentageWidget::setDrawLine(bool bDrawLine)
{
    m_bDrawLine = bDrawLine;
}

void CPercentageWidget::setWidgetFocusIn(bool bFocusIn)
{
    m_bFocusIn = bFocusIn;
    update();
}

void CPercentageWidget::setTextColorKey(const QString& key)
{
    m_strTextColorKey = key;
    update();
}

void CPercentageWidget::setLineColorKey(const QString& key)
{
    m_strLineColorKey = key;
    update();
}

void CPercentageWidget::setBgColorKey(const QString& key)
{
    m_strBgColorKey = key;
}

void CPercentageWidget::setSelectTextColorKey(const QString& key)
{
    m_strSelectTextColorKey = key;
    update();
}

void CPercentageWidget::setSelectLineColorKey(const QString& key)
{
    m_strSelectLineColorKey = key;
    update();
}

void CPercentageWidget::setSelectBgColorKey(const QString& key)
{
    m_strSelectBgColorKey = key;
    update();
}

void CPercentageWidget::setSelectFlagBgColorKey(const QString& key)
{
    m_strSelectFlagBgColorKey = key;
    update();
}

void CPercentageWidget::setDashLineColorKey(const QString& key)
{
    m_strDashLineColorKey = key;
    update();
}

// With popup style 1 this overwrites keys set earlier through the setters; with another style the
// keys stay and only a repaint follows. The select text key must be assigned before the line and
// flag keys, which copy it.
void CPercentageWidget::themeChanged()
{
    if (popupStyle() == 1) {
        m_strTextColorKey = QStringLiteral("clr_percent_widget_back_text2_popup");
        m_strLineColorKey = QStringLiteral("clr_control_border_grey_popup");
        m_strBgColorKey = QStringLiteral("clr_percent_widget_not_select_bg_popup");
        m_strSelectTextColorKey = QStringLiteral("clr_order_direction_widget_stock_buy_flag_popup");
        m_strSelectLineColorKey = m_strSelectTextColorKey;
        m_strSelectFlagBgColorKey = m_strSelectTextColorKey;
        m_strSelectBgColorKey = QStringLiteral("clr_order_direction_widget_stock_buy_select_popup");
    }
    update();
}

void CPercentageWidget::mousePressEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mousePressEvent(event);
    // Last: the receiver may delete this button.
    emit sigBtnClick(m_iId);
}

void CPercentageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(*QY::CUiResource::instance()->getFont(QStringLiteral("fnt_percent_widget_text")));
    if (m_bChecked)
        paintChecked(painter);
    else
        paintUnchecked(painter);
}

// Being disabled changes only the fill; frame and text keep their colours.
void CPercentageWidget::paintUnchecked(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    // The fill stops one pixel short because drawRect puts its right and bottom edges on the last
    // column and row. At 60 x 24 the fill covers x 0 to 58 and y 0 to 22, the frame edges lie at x
    // 59 and y 23.
    painter.fillRect(QRect(0, 0, w - 1, h - 1),
                     colorOf(isEnabled() ? m_strBgColorKey : QStringLiteral("clr_disabled_widget_text")));
    painter.setPen(colorOf(m_strLineColorKey));
    painter.drawRect(0, 0, w - 1, h - 1);
    if (m_bDrawLine)
        painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.setPen(colorOf(m_strTextColorKey));
    painter.drawText(rect(), Qt::AlignCenter, m_strText);
}

void CPercentageWidget::paintChecked(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(0, 0, w - 1, h - 1), colorOf(m_strSelectBgColorKey));
    painter.setPen(colorOf(m_strSelectLineColorKey));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    if (m_bDrawLine)
        painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.setPen(colorOf(m_strSelectTextColorKey));
    painter.drawText(QRect(0, 0, w - 1, h), Qt::AlignCenter, m_strText);

    // The flag is drawn after the text and so lies over it. At 60 x 24 its corners are (48, 23),
    // (59, 12) and (59, 23).
    const QColor flag = colorOf(m_strSelectFlagBgColorKey);
    painter.setPen(flag);
    painter.setBrush(flag);
    painter.drawPolygon(QPolygon({QPoint(w - 1 - kFlagSize, h - 1), QPoint(w - 1, h - 1 - kFlagSize),
                                  QPoint(w - 1, h - 1)}));
    // Without this reset the dashed polygon below would be filled with the flag colour and hide
    // the text.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(colorOf(QStringLiteral("clr_percent_widget_back_text1")));
    // Two strokes form a tick inside the flag: at 60 x 24 from (53, 19) to (56, 22), then from
    // (56, 21) up to (58, 17).
    painter.drawLine(w - 7, h - 5, w - 4, h - 2);
    painter.drawLine(w - 4, h - 3, w - 2, h - 7);

    // Only the checked painter looks at the focus flag, so setting it on an unchecked button shows
    // nothing.
    if (m_bFocusIn) {
        painter.setPen(QPen(colorOf(m_strDashLineColorKey), 1, Qt::DashLine));
        painter.drawPolygon(QPolygon({QPoint(kFocusInset, kFocusInset), QPoint(w - kFocusInset, kFocusInset),
                                      QPoint(w - kFocusInset, h - kFocusInset),
                                      QPoint(kFocusInset, h - kFocusInset)}));
    }
}

} // namespace WN
