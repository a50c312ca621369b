#pragma once
// A read-only view of the algorithm settings of a conditional hedge order's
// legs: eight tabs "合约A" to "合约H", one leg each (splitting mode, quoting
// mode, over-price, intervals, volume limits, handling of unfilled orders
// and, with the extended splitting algorithm, its three settings), under a
// disabled choice of whether the legs share one set of parameters.
//
// Every control is disabled; the view raises no event (it keeps its
// controls' own events to itself) and never changes the legs.
//
// fillOrderParam sets the choice to "不同参" and loads leg i into tab i;
// legs past the eighth are not shown, tabs past the last leg keep what they
// showed. A tab's rows follow its leg's order type; the quoting-mode row and
// the over-price cell, hidden by a "融卖" leg (type 29), stay hidden for the
// later legs of that tab. An extended setting that does not parse shows the
// defaults 5, 5.0 and "进度优先" and writes an INFO line
// "[WN::CCondHedgeParamAlgoSingleWidget::parseExtraData] [<error>] parse plus2param failed".

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "traderservice/TraderTypes.h"
#include "traderstruct/CodeOrderParam.h"

#include <vector>

namespace QY {
class CCheckBox;
class CPushButton;
class CRadioButtonGroup;
class CStandardTabControl;
} // namespace QY

namespace WN {

class CCondHedgeParamAlgoSingleWidget;

class WNCONTROLS_EXPORT CCondHedgeParamAlgoWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    CCondHedgeParamAlgoWidget(gqservice::EKvTraderType traderType, QWidget* parent);
    ~CCondHedgeParamAlgoWidget() override;

    // True when every load succeeded (and for no leg).
    bool fillOrderParam(std::vector<gqservice::CCodeOrderParam> legs);

    // The controls' events stay here.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected:
    void createUi(gqservice::EKvTraderType traderType);
    // The id of the checked same-parameter choice: 1 "全部同参", 2
    // "被动腿同参", 0 "不同参".
    int getSameParamType() const;

    QY::CRadioButtonGroup* m_pSameParamRadio = nullptr;
    QY::CCheckBox* m_pMaxVolumeCheckBox = nullptr;
    QY::CPushButton* m_pSetButton = nullptr;
    QY::CStandardTabControl* m_pTabControl = nullptr;
    std::vector<CCondHedgeParamAlgoSingleWidget*> m_vecSingleWidgets;
};

} // namespace WN
