#pragma once
// The order-direction toggle behind a code entry: a small red or green button
// whose text says the side an order takes. It keeps three flags: long (buy
// side), open (opening rather than closing) and the two-key mode (buy/sell
// texts). What it shows follows from them and the host panel's id:
//
//   panel id          open   long   two-key   text    image
//   long-short id     no     yes    any       平多    green
//   long-short id     no     no     any       平空    red
//   long-short id     yes    yes    no        开多    red
//   long-short id     yes    yes    yes       买入    red
//   long-short id     yes    no     no        开空    green
//   long-short id     yes    no     yes       卖出    green
//   other id          any    yes    any       开      red
//   other id          any    no     any       平      green
//
// (long-short ids: see EOpParamWidgetID.) The text is drawn in
// "clr_operation_direction_text" in every state. A click only delivers the
// base button's BaseEventButtonClicked (5, a = the button's id): the owner
// decides whether the direction turns.

#include "foundation/WnExport.h"
#include "marketviews/OpParamWidgetID.h"

#include "basewidget/PushButton.h"

namespace WN {

class WNCONTROLS_EXPORT COpTypeButton : public QY::CPushButton
{
public:
    // Starts long, opening and one-key: "开多" on a long-short id, else "开".
    COpTypeButton(int id, EOpParamWidgetID widgetId, QWidget* parent = nullptr);
    ~COpTypeButton() override;

    EOpParamWidgetID widgetId() const { return m_eWidgetId; }

    // Stores the side and shows its text and image.
    void setDirection(bool bLong);
    void switchDirection() { setDirection(!m_bLong); }
    bool isLong() const { return m_bLong; }
    bool isOpen() const { return m_bOpen; }
    bool isTwoKeyMode() const { return m_bTwoKeyMode; }
    // Stores the flag and refreshes; it shows on long-short ids only.
    void setExtraDirection(bool bOpen);
    // Long-short ids only; nothing on the others.
    void setTwoKeyMode(bool bTwoKeyMode);

protected:
    // Whether the panel id is a long-short id.
    bool showDirection() const;

private:
    EOpParamWidgetID m_eWidgetId;
    bool m_bLong = true;
    bool m_bOpen = true;
    bool m_bTwoKeyMode = false;
};

} // namespace WN
