/*
 * Shows a warning text inside a red frame on a pale red face. The text sits in a horizontal list
 * that fills the widget, and stretch space after it takes up the spare width. The list's padding
 * comes from the UI resources and is read again when the scale changes.
 */
#include "foundation/WarningTextWidget.h"

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "uiresource/UiResource.h"

#include <QPainter>

namespace WN {
namespace {
const QColor kFrameColor(255, 0, 0);
const QColor kFaceColor(255, 238, 238);
} // namespace

CWarningTextWidget::CWarningTextWidget(QString text, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("warning_text_widget"), false, parent)
    , m_strText(std::move(text))
{
    m_pList = new QY::CWidgetList(Qt::Horizontal, this);
    m_pTextWidget = new QY::CSimpleTextWidget(m_strText.isEmpty() ? QStringLiteral(" ") : m_strText, m_pList);
    m_pTextWidget->setColorKey(QStringLiteral("clr_warning_text"));
    m_pList->addFixedWidget(m_pTextWidget, QY::AnchorCenter, false);
    m_pList->addStretchSpace();
    setInnerStretchWidget(m_pList, 0, 0, 0, 0);
    applyPadding();
}

// The text keeps its distance from the frame at both ends.
void CWarningTextWidget::applyPadding()
{
    const int padding = QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_warning_text_padding"));
    m_pList->setMargin(padding, 0, padding, 0);
    updateGeometry();
}

void CWarningTextWidget::scaleChanged()
{
    // The new padding is in place before the base class handles the change of scale.
    applyPadding();
    QY::CBaseWidget::scaleChanged();
}

void CWarningTextWidget::setText(QString text)
{
    m_strText = std::move(text);
    m_pTextWidget->setText(m_strText, 100000);
    update();
}

void CWarningTextWidget::setVisual(bool)
{
}

void CWarningTextWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(kFrameColor);
    painter.setBrush(kFaceColor);
    // A one-pixel outline reaches one pixel beyond the given size: at width 100 the rectangle is
    // 98 wide and its right edge falls on column 98.
    painter.drawRect(0, 0, width() - 2, height() - 2);
}

} // namespace WN
