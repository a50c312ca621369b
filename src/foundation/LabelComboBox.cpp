/*
 * Paints an extra label inside a combo box, at the right, next to the drop-down arrow. The label's
 * font and colour are copies taken from the resource store, so themeChanged() and scaleChanged()
 * fetch them again after the base class has reacted. paintEvent() lets the base draw first, since
 * its painting would otherwise cover the label.
 */
#include "foundation/LabelComboBox.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace WN {
namespace {
const int kLabelRightGap = 22; // room of the drop-down arrow
} // namespace

CLabelComboBox::CLabelComboBox(int id, QWidget* parent)
    : QY::CCustomFocusComboBox(id, parent)
{
    fetchLabelLook();
}

void CLabelComboBox::fetchLabelLook()
{
    QY::CUiResource* store = QY::CUiResource::instance();
    m_fntLabel = *store->getFont(QStringLiteral("fnt_default_normal"));
    m_clrLabel = *store->getColor(QStringLiteral("clr_text_default"));
}

void CLabelComboBox::setLabel(const QString& label)
{
    m_strLabel = label;
    update();
}

void CLabelComboBox::themeChanged()
{
    QY::CCustomFocusComboBox::themeChanged();
    fetchLabelLook();
    update();
}

void CLabelComboBox::scaleChanged()
{
    QY::CCustomFocusComboBox::scaleChanged();
    fetchLabelLook();
    update();
}

void CLabelComboBox::paintEvent(QPaintEvent* event)
{
    QY::CCustomFocusComboBox::paintEvent(event);
    if (m_strLabel.isEmpty())
        return;
    const QFontMetrics fm(m_fntLabel);
    const int w = fm.horizontalAdvance(m_strLabel);
    const int h = fm.height();
    QPainter painter(this);
    painter.setFont(m_fntLabel);
    painter.setPen(m_clrLabel);
    // Right-aligned before the arrow's room: a label 30 wide in a box of 120 starts at 120 - 30 -
    // 22 = 68 and ends at 98.
    painter.drawText(QRect(width() - w - kLabelRightGap, (height() - h) / 2, w, h),
                     Qt::AlignCenter | Qt::TextSingleLine, m_strLabel);
}

} // namespace WN
