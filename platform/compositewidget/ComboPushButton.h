#pragma once
// A push button that picks one of its items: it shows the current item's
// text (on the image of its key, when the image is the face, else on a combo
// box's face) with a drop-down arrow.
//
// A click opens the items in a menu under the button (popup, never exec);
// the button itself delivers no EventButtonClicked for the click. Choosing
// an item makes it current and delivers EventButtonClicked (5) with a = the
// item's id, b = 0, as the last thing it does (the receiver may delete the
// button; the menu then goes once it has finished). setCurrentItem delivers
// nothing.
//
// The change callback (setChangeIndexCallback) runs with (item id, item
// text) whenever the current item changes, by a choice in the menu (before
// the event) or by setCurrentItem. Choosing or setting the item that is
// current already changes nothing.

#include "basewidget/PushButton.h"
#include "utils/WnPlatformExport.h"

#include <boost/function.hpp>

#include <QPointer>
#include <QString>
#include <QVector>

class QMenu;

namespace QY {

class CMenu;

class WNPLATFORM_EXPORT CComboPushButton : public CPushButton
{
    Q_OBJECT
public:
    // An empty image key: the combo box's face.
    CComboPushButton(const QString& imageKey, int id, QWidget* parent = nullptr);
    ~CComboPushButton() override;

    // Appends an item; the first one becomes current (through the callback).
    // bSeparator: a line goes before it in the menu; bCheckable: its menu
    // entry shows whether it is current; subMenu (borrowed, may be null): the
    // entry opens that menu instead of being chosen, its actions being the
    // owner's. The two-argument form is addItem(id, text, false, true,
    // nullptr).
    void addItem(int id, const QString& text, bool bSeparator, bool bCheckable, CMenu* subMenu);
    void addItem(int id, const QString& text) { addItem(id, text, false, true, nullptr); }
    int count() const { return m_vecItems.size(); }
    int itemId(int index) const;
    QString itemText(int index) const;
    // An index outside the items changes nothing.
    void setCurrentItem(int index);
    // -1 without items.
    int currentIndex() const { return m_iCurrent; }
    int currentId() const { return itemId(m_iCurrent); }

    void setChangeIndexCallback(boost::function<void(int, QString)> callback);

    // The menu while it is open, else null.
    QMenu* openMenu() const;

    QSize expectedSize() const override;

protected slots:
    void slotClicked(bool checked) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Left of the arrow.
    QRect faceTextArea() const override;

private:
    struct STItem {
        int iId;
        QString strText;
        bool bSeparator;
        bool bCheckable;
        QPointer<CMenu> pSubMenu;
    };
    // Makes index current; false when it already was or is none.
    bool makeCurrent(int index);

    QVector<STItem> m_vecItems;
    int m_iCurrent = -1;
    boost::function<void(int, QString)> m_fnChanged;
    QPointer<QMenu> m_pMenu;
};

} // namespace QY
