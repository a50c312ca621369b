#include "basewidget/ComboBox.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QListView>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace QY {

CComboBox::CComboBox(int id, QWidget* parent)
    : CEventWidgetT<QComboBox>(parent)
    , m_iId(id)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) { indexChanged(index); });
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { activatedByUser(index); });
    // The text signals that end a user's choice: Qt is done with the box
    // after the last of them (the old overload, while Qt still raises it,
    // comes last in Qt 5.15).
    connect(this, &QComboBox::textActivated, this, [this] { choiceSignalled(); });
#if QT_DEPRECATED_SINCE(5, 14)
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    connect(this, QOverload<const QString&>::of(&QComboBox::activated), this, [this] { choiceSignalled(); });
    QT_WARNING_POP
    m_iChoiceSignals = 2;
#endif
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
             store->getColorSheetByKey(QStringLiteral("clr_lineedit_border")),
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

bool CComboBox::event(QEvent* event)
{
    ++m_iInEvent;
    const bool bHandled = CEventWidgetT<QComboBox>::event(event);
    --m_iInEvent;
    // Qt has finished with the key, wheel or mouse event (and any change it
    // made): a receiver may delete the box now.
    deliverWhenQtIsDone();
    return bHandled;
}

void CComboBox::hidePopup()
{
    // Qt also calls it when the box is hidden: without a pop-up no choice
    // can follow.
    const bool bOpen = view() && view()->isVisible();
    CEventWidgetT<QComboBox>::hidePopup();
    if (!bOpen)
        return;
    m_bChoosing = true;
    // Closed without a choice: nothing more comes from the pop-up.
    QTimer::singleShot(0, this, [this] {
        m_bChoosing = false;
        deliverWhenQtIsDone();
    });
}

void CComboBox::indexChanged(int index)
{
    m_lstPending.push_back({BaseEventSelectionChanged, index, index >= 0 ? itemData(index) : QVariant()});
    m_lstPending.push_back({BaseEventComboIndexChanged, index, QVariant()});
    deliverWhenQtIsDone();
}

void CComboBox::activatedByUser(int index)
{
    m_lstPending.push_back({BaseEventComboActivated, index, QVariant()});
    m_iChoiceSignalsSeen = 0;
}

void CComboBox::choiceSignalled()
{
    if (++m_iChoiceSignalsSeen < m_iChoiceSignals)
        return;
    m_bChoosing = false;
    deliverWhenQtIsDone();
}

void CComboBox::deliverWhenQtIsDone()
{
    if (m_iInEvent == 0 && !m_bChoosing)
        deliverPending();
}

void CComboBox::deliverPending()
{
    // The batch of this change: changes a receiver makes meanwhile are
    // delivered inside its handler, as they happen.
    const QVector<STPending> batch = std::exchange(m_lstPending, {});
    const QPointer<CComboBox> alive(this);
    for (const STPending& pending : batch) {
        QVariant chosen = pending.chosen;
        deliverEvent(pending.iId, m_iId, pending.iIndex, QString(),
                     pending.iId == BaseEventSelectionChanged ? &chosen : nullptr);
        if (!alive)
            return;
    }
}

} // namespace QY
