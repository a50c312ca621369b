#include "basewidget/ComboBox.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QListView>

namespace QY {

CComboBox::CComboBox(int id, QWidget* parent)
    : CEventWidgetT<QComboBox>(parent)
    , m_iId(id)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) { indexChanged(index); });
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { activatedByUser(index); });
    m_pBaseView = view();
    applyLook();
}

void CComboBox::removeView()
{
    QAbstractItemView* own = m_pBaseView;
    m_pBaseView = nullptr;
    if (own && view() == own)
        setView(new QListView); // Qt deletes the view it replaces
    else
        delete own;
}

void CComboBox::setBaseView(QAbstractItemView* pView)
{
    if (!pView)
        return;
    if (view() != pView)
        setView(pView);
    m_pBaseView = pView;
    applyViewLook();
}

QString CComboBox::lookSheet() const
{
    CUiResource* store = CUiResource::instance();
    return QStringLiteral("QComboBox { %1 color: %2; background-color: %3; border: 1px solid %4;"
                          " padding: 0px 4px; min-height: 18px; }"
                          " QComboBox:disabled { color: %5; }"
                          " QComboBox::drop-down { width: 20px; border: none; }"
                          " QComboBox::down-arrow { %6; }"
                          " QComboBox::down-arrow:disabled { %7; }")
        .arg(store->getFontFragment(QStringLiteral("fnt_default_normal")),
             store->getColorSheetByKey(QStringLiteral("clr_text_default")),
             store->getColorSheetByKey(QStringLiteral("clr_combox_bg")),
             store->getColorSheetByKey(QStringLiteral("clr_combox_border")),
             store->getColorSheetByKey(QStringLiteral("ic_clr_combox_text_disabled")),
             store->getImageSheet(QStringLiteral("ic_img_combox_arrow")),
             store->getImageSheet(QStringLiteral("ic_img_combox_arrow_d")));
}

void CComboBox::applyLook()
{
    setStyleSheet(lookSheet());
    applyViewLook();
}

void CComboBox::applyViewLook()
{
    if (!m_pBaseView)
        return;
    CUiResource* store = CUiResource::instance();
    m_pBaseView->setStyleSheet(QStringLiteral("QAbstractItemView { color: %1; background-color: %2; }")
                                   .arg(store->getColorSheetByKey(QStringLiteral("clr_text_default")),
                                        store->getColorSheetByKey(QStringLiteral("clr_combox_bg"))));
}

void CComboBox::themeChanged()
{
    applyLook();
}

void CComboBox::scaleChanged()
{
    applyLook();
    updateGeometry();
}

void CComboBox::indexChanged(int index)
{
    QVariant chosen = index >= 0 ? itemData(index) : QVariant();
    deliverEvent(BaseEventSelectionChanged, m_iId, index, QString(), &chosen);
    deliverEvent(BaseEventComboIndexChanged, m_iId, index, QString(), nullptr);
}

void CComboBox::activatedByUser(int index)
{
    deliverEvent(BaseEventComboActivated, m_iId, index, QString(), nullptr);
}

} // namespace QY
