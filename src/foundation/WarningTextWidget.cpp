#include "foundation/WarningTextWidget.h"

#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"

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
    auto* list = new QY::CWidgetList(Qt::Horizontal, this);
    list->setMargin(0, 0, 0, 0);
    m_pTextWidget = new QY::CSimpleTextWidget(m_strText.isEmpty() ? QStringLiteral(" ") : m_strText, list);
    m_pTextWidget->setColorKey(QStringLiteral("clr_warning_text"));
    list->addFixedWidget(m_pTextWidget, QY::AnchorCenter, false);
    list->addStretchSpace();
    setInnerStretchWidget(list, 0, 0, 0, 0);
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
    painter.drawRect(0, 0, width() - 2, height() - 2);
}

} // namespace WN
