/*
 * Names a plain widget and sets its background flag, lets one child fill it through its layout,
 * and answers whether a widget is placed by its parent's layout, searching nested layouts
 * recursively.
 */
#include "basewidget/BaseWidget.h"

#include <QLayout>
#include <QVBoxLayout>

namespace QY {
namespace {

bool layoutHolds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

} // namespace

CBaseWidget::CBaseWidget(const QString& objectName, bool bStyledBackground, QWidget* parent)
    : CEventWidgetT<QWidget>(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground, bStyledBackground);
}

void CBaseWidget::setInnerStretchWidget(QWidget* w, int left, int top, int right, int bottom)
{
    if (!w || w == this)
        return;
    QLayout* pLayout = layout();
    if (!pLayout)
        pLayout = new QVBoxLayout(this);
    // takeAt() gives up ownership of the item, so it is deleted here; deleting a widget's item
    // leaves the widget alive and still a child of its parent.
    while (QLayoutItem* item = pLayout->takeAt(0))
        delete item;
    pLayout->setContentsMargins(left, top, right, bottom);
    pLayout->setSpacing(0);
    pLayout->addWidget(w);
}

bool isPlacedByLayout(const QWidget* w)
{
    const QWidget* parent = w ? w->parentWidget() : nullptr;
    return parent && parent->layout() && layoutHolds(parent->layout(), w);
}

} // namespace QY
