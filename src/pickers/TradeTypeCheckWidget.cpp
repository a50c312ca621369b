/*
 * Shows one check box per entry of the caller's list and writes each toggle straight back into
 * that list. The widget keeps the pointer, not a copy, so the list must outlive it, and no
 * separate step is needed to apply the choices.
 */
#include "pickers/TradeTypeCheckWidget.h"

#include "foundation/UiEventId.h"

#include "basewidget/CheckBox.h"
#include "basewidget/VScrollWidgetList.h"
#include "basewidget/WidgetList.h"
#include "uiresource/UiResource.h"

#include <QPainter>

namespace WN {

CTradeTypeCheckWidget::CTradeTypeCheckWidget(int, QList<QY::STTradeType>* pList, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("tradeType_check_widget"), false, parent)
    , m_pList(pList)
{
    Q_ASSERT(pList);
    auto* inner = new QY::CWidgetList(Qt::Vertical, this);
    inner->setMargin(10, 20, 0, 0);
    inner->setFixedSize(250, 220);
    auto* boxes = new QY::CVScrollWidgetList(QY::VScrollBarAsNeeded, inner);
    for (const QY::STTradeType& entry : *pList) {
        auto* box = new QY::CCheckBox(entry.id, QString(), entry.name, inner);
        // The panel is white in every theme: its texts and boxes keep the light look.
        box->setTextColorKey(QStringLiteral("wn_clr_tradetype_check_text"));
        box->setOneStateImage(QStringLiteral("wn_img_tradetype_checked"), QStringLiteral("wn_img_tradetype_unchecked"));
        box->setFixedSize(200, 30);
        // Sets the starting state from the entry; later changes flow the other way, from box to
        // entry, through handleEvent.
        box->setChecked(entry.checked);
        boxes->addWidget(box);
    }
    inner->addStretchWidget(boxes, 1, QY::AnchorFill, true);
    setInnerStretchWidget(inner, 0, 0, 0, 0);
}

bool CTradeTypeCheckWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventCheckBoxToggled)
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    for (QY::STTradeType& entry : *m_pList) {
        // The box was created with the entry's id, which comes back in a, while b is 1 for
        // checked. If ids repeat, the first entry takes the change.
        if (entry.id == a) {
            entry.checked = b == 1;
            break;
        }
    }
    return true;
}

void CTradeTypeCheckWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(*QY::CUiResource::instance()->getColor(QStringLiteral("clr_setting_page_border")));
    // A one-pixel outline reaches one pixel past the rectangle's size, hence the minus one: at 260
    // by 230 the last column drawn is 259 and the last row 229.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

} // namespace WN
