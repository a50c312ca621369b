#pragma once
// A multi-select combo over traders whose ticked keys form a priority list
// (first = highest). Its pop-up is that of the custom multi-select combo
// (search, "全选", "全不选", a check column) with, beside the table, the
// ticked keys in a list under "拖动排列优先级" and the button "保存优先级":
// dragging entries and pressing the button makes the dragged order the
// priority order that checkItems() returns.
//
// A new tick goes last; an untick removes every occurrence of the key;
// "全选" orders the keys as the table's rows. Every tick, untick or link
// click reloads the pop-up (hide, load, show), rebuilding the priority list
// from the ticked keys, so an unsaved drag is dropped.
//
// Events: the pop-up is the combo's child and reports to it alone; the host
// learns the ticks and their order through checkItems().

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "uiutility/NStateImage.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace QY {

// A trader of the trader combo.
struct STTraderData {
    int id = 0;   // identifier; its decimal text is the table row's key
    QString key;  // what the combo ticks, orders, shows and returns
    QString text; // further text, not read by the combo
};

} // namespace QY

namespace WN {

class CTraderSelectComboBoxDialog;

class WNCONTROLS_EXPORT CTraderSelectComboBox : public QY::CBaseWidget
{
public:
    CTraderSelectComboBox(int id, const QString& noun, QWidget* parent = nullptr);
    ~CTraderSelectComboBox() override;

    void clear();
    void setRound(bool bRound);
    void setSingleSelect(bool bOn);
    bool getSingleSelect() const { return m_bSingleSelect; }
    void showPopup();
    void hidePopup();
    // The keys in this order that belong to a present item (a key given
    // twice is kept twice) become the ticked keys.
    void setCheckItemsKey(const QList<QString>& keys);
    void addItem(const boost::shared_ptr<QY::STTraderData>& item);
    // The ticked keys of present items, in priority order.
    QList<QString> checkItems() const;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool hasItem(const QString& key) const;

    QString m_strNoun;
    int m_iId;
    QList<boost::shared_ptr<QY::STTraderData>> m_lstItems;
    QList<QString> m_lstTicked;
    QY::CNStateImage m_imgArrow;
    CTraderSelectComboBoxDialog* m_pPopup; // a child of the combo
    bool m_bRound = true;
    bool m_bSingleSelect = false;
};

} // namespace WN
