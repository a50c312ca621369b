#pragma once
// The check boxes of one trade type's operation types (买入, 卖出, 买入开仓
// ...), one a line in a scrolling column on a white panel with a frame of
// "clr_setting_page_border". A click on a box writes its state straight
// into the entry of the list it was built over, which the host shares; the
// box's EventCheckBoxToggled (66) goes no further. The list is the caller's
// and must outlive the widget; the widget reads it only when built and
// writes one entry per click.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"

#include <QList>
#include <QString>

namespace QY {

// An operation type of a trade type.
struct STTradeType {
    int id = 0;           // a gqservice::EOperationType
    QString name;         // the check box's text
    bool checked = false; // ticked
};

} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CTradeTypeCheckWidget : public QY::CBaseWidget
{
public:
    // The int (the trade type) is not read.
    CTradeTypeCheckWidget(int tradeType, QList<QY::STTradeType>* pList, QWidget* parent = nullptr);

    // EventCheckBoxToggled (66): the first entry whose id is a takes the
    // state (b 1 ticked); consumed, also when no entry matches.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QY::STTradeType>* m_pList;
};

} // namespace WN
