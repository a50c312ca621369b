#pragma once
// A combo for ticking operation types per trade type. Its face reads
// "已选中 N 个<noun>", N counting every ticked operation type of every item;
// a press opens a pop-up with the trade types in a table ("业务类别") and,
// beside it, the check boxes of the trade type under the pointer (of the
// first one when none was hovered yet).
//
// The ticks live in the items' operation-type lists, which the host shares:
// the pop-up's check boxes, setCheckItemsKey and the host all write there,
// and checkItems() reads them. The pop-up raises nothing; the face shows
// new ticks at its next paint (the combo repaints when the pop-up hides),
// and a 70 reaching the combo repaints it too.
//
// Lifetime: as the custom multi-select combo's, the pop-up is a window of
// the combo's parent that the combo deletes. The pop-up holds the items it
// shows, so clear() with the pop-up open leaves its check boxes writing
// into records still alive (no longer the combo's).

#include "foundation/WnExport.h"
#include "pickers/TradeTypeCheckWidget.h"

#include "basewidget/BaseWidget.h"
#include "traderservice/TraderTypes.h"
#include "uiutility/NStateImage.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace QY {

// A trade type with its operation types.
struct STTradeTypeData {
    int tradeType = 0;                 // a gqservice::EKvTraderType
    QString name;                      // its row in the pop-up's table
    QList<STTradeType> operationTypes; // with their ticks
};

} // namespace QY

namespace WN {

class CTradeTypeSelectComboBoxDialog;

class WNCONTROLS_EXPORT CTradeTypeSelectComboBox : public QY::CBaseWidget
{
public:
    using CheckMap = std::map<gqservice::EKvTraderType, std::vector<gqservice::EOperationType>>;

    CTradeTypeSelectComboBox(int id, const QString& noun, QWidget* parent = nullptr);
    ~CTradeTypeSelectComboBox() override;

    // Removes every item and empties the ticked-id list, and repaints.
    void clear();
    void setRound(bool bRound);
    // Only stored: the trade-type pop-up has no single-select mode.
    void setSingleSelect(bool bOn) { m_bSingleSelect = bOn; }
    bool getSingleSelect() const { return m_bSingleSelect; }
    void showPopup();
    void hidePopup();
    // Lists the ids of every ticked operation type again, item by item (an
    // id once per trade type ticking it), and answers their number.
    int getCheckKeyListSize();
    // Unticks everything, then ticks, in every item whose trade type is a
    // key of keys, the operation types whose ids its vector holds. Trade
    // types and ids that no item offers are ignored.
    void setCheckItemsKey(const CheckMap& keys);
    void addItem(const boost::shared_ptr<QY::STTradeTypeData>& item);
    // Per trade type the ticked ids in list order; items without ticks
    // leave no entry, and a later item of one trade type wins.
    CheckMap checkItems() const;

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
    QList<boost::shared_ptr<QY::STTradeTypeData>> m_lstItems;
    QList<int> m_lstCheckedIds;
    QY::CNStateImage m_imgArrow;
    QPointer<CTradeTypeSelectComboBoxDialog> m_pPopup;
    bool m_bRound = true;
    bool m_bSingleSelect = false;
};

} // namespace WN
