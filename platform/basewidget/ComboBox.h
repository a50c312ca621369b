#pragma once
// The terminal's combo box: a QComboBox with an int id, its look from the
// resource store, and its changes delivered upward.
//
// Events (the rule for every combo box of the base widget library):
//   - on EVERY change of the current index, made by code (setCurrentIndex,
//     addItem into an empty box, clear, removeItem ...) or by the user:
//     BaseEventSelectionChanged (70) with a = id, b = the new index and data
//     pointing to the chosen item's QVariant (Qt::UserRole; an invalid
//     QVariant when the index is -1; valid only during the call), then
//     BaseEventComboIndexChanged (72) with a = id, b = the new index;
//   - only on a user's choice (popup, keys, wheel), after those:
//     BaseEventComboActivated (73) with a = id, b = the chosen index, also
//     when the user chooses the item that was already current.
// A receiver may delete the box: the box stops delivering at once. Qt's own
// handling of a key, a wheel turn or a choice from the pop-up goes on with
// the box after its change signals, so the events of a user's change come
// when Qt has finished with it, before the input's handling returns. Those of
// a change made by code come during the call that made it, in which the
// caller itself must not delete the box.

#include "basewidget/EventWidget.h"
#include "utils/WnPlatformExport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QVariant>
#include <QVector>

namespace QY {

class WNPLATFORM_EXPORT CComboBox : public CEventWidgetT<QComboBox>
{
public:
    explicit CComboBox(int id, QWidget* parent = nullptr);

    int id() const { return m_iId; }

    // The box's own list view, the one it pops up with the theme's list look
    // (text and background): Qt's list at first. removeView() deletes it
    // and pops up a plain list in its place, which is not the box's own, so
    // baseView() is null until setBaseView(). setBaseView(view) makes view
    // the popped-up list (QComboBox::setView, unless it already is) and the
    // box's own, and gives it the look; a later style sheet of the caller's
    // on the view replaces that look.
    QAbstractItemView* baseView() const { return m_pBaseView; }
    void removeView();
    void setBaseView(QAbstractItemView* view);

    void themeChanged() override;
    void scaleChanged() override;

    // Qt calls it right before a choice from the pop-up takes effect.
    void hidePopup() override;

protected:
    bool event(QEvent* event) override;
    // The style sheet of the box; derived boxes add their own states.
    virtual QString lookSheet() const;
    void applyLook();

private:
    struct STPending {
        int iId;
        int iIndex;
        QVariant chosen;
    };
    void indexChanged(int index);
    void activatedByUser(int index);
    // One of the text signals that follow the activation.
    void choiceSignalled();
    // Delivers what waits, unless Qt is still inside a user's change.
    void deliverWhenQtIsDone();
    void deliverPending();
    void applyViewLook();

    int m_iId;
    QPointer<QAbstractItemView> m_pBaseView;
    int m_iInEvent = 0;       // depth of the box's own event handling
    bool m_bChoosing = false; // the pop-up closed: its choice may follow
    int m_iChoiceSignals = 1; // text signals that end an activation
    int m_iChoiceSignalsSeen = 0;
    QVector<STPending> m_lstPending;
};

} // namespace QY
