#pragma once
// A combo for ticking any number of items out of a list the host supplies
// (products, for example). Its face reads "已选中 N 个<noun>"; a press opens
// a floating pop-up with a search edit, the links "全选" and "全不选" and a
// table of a check-box column and the items' names.
//
// The host adds items (shared, never changed here), may preset the ticked
// keys and reads them back with checkItems(). Ticks made in the pop-up go
// straight into the combo's ticked set; the face counts it at its next
// paint (the combo repaints when the pop-up hides).
//
// Events: for the noun "产品" every change in the pop-up (a tick, "全选",
// "全不选") raises EventSelectionChanged (70, a 0, b 0, empty text) to the
// nearest deliverer at or above the combo's parent as it is when the pop-up
// opens: the host gets it once. Other nouns raise nothing. A 70 that
// reaches the combo itself is passed on to its parent the same way.
//
// Single select: ticking a row unticks every other row, so at most one key
// stays ticked; the links are hidden and the table moves up over the top
// row (its top offset becomes 0, and stays 0 when the mode is switched off).
//
// Lifetime: the pop-up is a window of the combo's parent, made with the
// combo and deleted with it (or with the parent, whichever goes first). A
// combo deleted while its pop-up handles an event (a host rebuilding its
// panel on 70) hides the pop-up at once; the pop-up is freed after that
// event, and writes no tick any more.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "uiutility/NStateImage.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace QY {

// An item of the multi-select combo.
struct STCustomData {
    QString key;  // identifies the item; the ticked set holds keys
    QString name; // shown in the pop-up's name column
};

} // namespace QY

namespace WN {

class CCustomSelectComboBoxDialog;

class WNCONTROLS_EXPORT CCustomSelectComboBox : public QY::CBaseWidget
{
public:
    CCustomSelectComboBox(int id, const QString& noun, QWidget* parent = nullptr);
    ~CCustomSelectComboBox() override;

    // Removes every item and every tick, and repaints.
    void clear();
    // A rounded frame (the default) or a square one, from the next paint.
    void setRound(bool bRound);
    void setSingleSelect(bool bOn);
    bool getSingleSelect() const { return m_bSingleSelect; }
    // Opens the pop-up under the combo, loaded afresh with an empty search.
    void showPopup();
    void hidePopup();
    // Ticks exactly the present items whose keys are in keys (in the items'
    // order); keys of no present item are dropped. No repaint.
    void setCheckItemsKey(const QSet<QString>& keys);
    // Appends an item (a key already present is not looked for). No repaint.
    void addItem(const boost::shared_ptr<QY::STCustomData>& item);
    // The ticked keys of present items.
    QSet<QString> checkItems() const;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_strNoun;
    int m_iId;
    QList<boost::shared_ptr<QY::STCustomData>> m_lstItems;
    QSet<QString> m_setTicked;
    QY::CNStateImage m_imgArrow;
    // The host's widget owns it too: it may go first.
    QPointer<CCustomSelectComboBoxDialog> m_pPopup;
    bool m_bRound = true;
    bool m_bSingleSelect = false;
};

} // namespace WN
