/*
 * Paints a check box by hand as one row of left text, indicator and right text, and reports the
 * user's toggles as events. The size hint and the painting share one font, one gap and one
 * indicator size, so their arithmetic must change together. Colours are stored as keys and looked
 * up at each paint.
 */
#include "basewidget/CheckBox.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

namespace QY {
namespace {
const int kTextGap = 4; // between the indicator and a text
} // namespace

CCheckBox::CCheckBox(int id, const QString& text, QWidget* parent)
    : CCheckBox(id, QString(), text, parent)
{
}

CCheckBox::CCheckBox(int id, const QString& leftText, const QString& rightText, QWidget* parent)
    : CEventWidgetT<QCheckBox>(parent)
    , m_iId(id)
    , m_strLeftText(leftText)
    , m_imgChecked(QStringLiteral("img_checkbox_checked"))
    , m_imgUnchecked(QStringLiteral("img_checkbox_unchecked"))
{
    setText(rightText);
    // The Tab key gives focus but a click does not, so clicking does not bring up the dashed focus
    // frame.
    setFocusPolicy(Qt::TabFocus);
    // clicked() follows the user's toggles only.
    connect(this, &QAbstractButton::clicked, this, [this](bool bChecked) {
        deliverEvent(BaseEventCheckBoxToggled, m_iId, bChecked ? 1 : 0, QString(), nullptr);
    });
}

void CCheckBox::setOneStateImage(const QString& checkedKey, const QString& uncheckedKey)
{
    m_imgChecked = CImage(checkedKey);
    m_imgUnchecked = CImage(uncheckedKey);
    // The new images may differ in size, so layouts have to ask for the hint again.
    updateGeometry();
    update();
}

QFont CCheckBox::textFont() const
{
    return *CUiResource::instance()->getFont(QStringLiteral("fnt_default_normal"));
}

QSize CCheckBox::indicatorSize() const
{
    // Takes the larger width and height of both images, so the texts keep their place when the
    // state changes.
    return m_imgUnchecked.size().expandedTo(m_imgChecked.size());
}

void CCheckBox::setTextColorKey(const QString& key)
{
    m_strTextColorKey = key;
    update();
}

QSize CCheckBox::sizeHint() const
{
    const QFontMetrics fm(textFont());
    const QSize indicator = indicatorSize();
    int width = indicator.width();
    int height = indicator.height();
    for (const QString& part : {m_strLeftText, text()}) {
        if (part.isEmpty())
            continue;
        // Each text brings its own gap: an indicator 16 wide with a right text of 40 gives 16 + 4
        // + 40 = 60.
        width += kTextGap + fm.horizontalAdvance(part);
        height = std::max(height, fm.height());
    }
    return QSize(width, height);
}

QSize CCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

bool CCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics fm(textFont());
    const QSize indicator = indicatorSize();
    const int leftWidth = m_strLeftText.isEmpty() ? 0 : fm.horizontalAdvance(m_strLeftText) + kTextGap;
    QRect indicatorArea(leftWidth, 0, indicator.width(), height());
    if (m_strLeftText.isEmpty() && text().isEmpty())
        indicatorArea = rect();
    (isChecked() ? m_imgChecked : m_imgUnchecked).draw(painter, indicatorArea, isEnabled());

    CUiResource* store = CUiResource::instance();
    painter.setFont(textFont());
    painter.setPen(*store->getColor(isEnabled() ? m_strTextColorKey : QStringLiteral("ic_clr_checkbox_text_disabled")));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!m_strLeftText.isEmpty())
        painter.drawText(QRect(0, 0, leftWidth - kTextGap, height()), flags, m_strLeftText);
    if (!text().isEmpty()) {
        // QRect::right() is left + width - 1, hence the extra 1: an indicator 16 wide at 0 ends at
        // 15, so the text starts at 20 and a box 60 wide leaves it 40.
        const QRect area(indicatorArea.right() + 1 + kTextGap, 0, width() - indicatorArea.right() - 1 - kTextGap,
                         height());
        // Compared in whole pixels, as the size hint measures: a box given its
        // own width never elides its text.
        const QString shown = fm.horizontalAdvance(text()) <= area.width()
                                  ? text()
                                  : fm.elidedText(text(), Qt::ElideRight, area.width());
        painter.drawText(area, flags, shown);
    }
    if (hasFocus()) {
        painter.setPen(QPen(*store->getColor(QStringLiteral("ic_clr_btn_focus")), 1, Qt::DashLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so without
        // the shrinking its right and bottom sides would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace QY
