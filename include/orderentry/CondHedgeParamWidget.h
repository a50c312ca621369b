#pragma once
// A read-only view of a conditional hedge order: the condition of its first
// command (strategy, condition price type, formula, comparison and price,
// validity, slippage, start-order type, volume per round, interval) and up
// to eight leg rows A to H (code, direction, open/close, volume) merging the
// equal legs of all commands.
//
// Every editor is disabled; the view raises no event (it keeps its editors'
// own events to itself), reads nothing back and never changes the commands.
//
// loadHedgeParam:
//   - no command: nothing changes;
//   - a first command whose condition does not parse: the INFO line
//     "[condpatch] [cmd|<commandId>] parse param failed 0" and nothing changes;
//   - otherwise the condition is shown, and legs with one market, code and
//     operation are merged into one row (in the order they first occur)
//     showing their summed volume. Only the first eight distinct legs show.
//     A load never hides a row: rows of an earlier load with more legs stay
//     visible with their old content.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "traderstruct/OrderCommand.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace QY {
class CCheckBox;
class CComboBox;
class CLineEdit;
class CParameterCell;
class CSoftCalendarLineEdit;
class CWidgetList;
} // namespace QY

namespace WN {

class CCondHedgeParamItemWidget;

// How the legs of a hedge start: the active leg's ratio first, all at once,
// or the active leg complete first.
enum EExeStartOrderType : int {
    ExeStartRatioFirst = 0,
    ExeStartSimultaneous = 1,
    ExeStartCompleteFirst = 2,
};

// The text of a start-order type: simple "比例优先", "同时报单", "完全优先";
// else "主动腿比例优先", "同时报单", "主动腿完全优先"; empty for another value.
WNCONTROLS_EXPORT QString getHedgeOrderType(const EExeStartOrderType& type, bool simple);

class WNCONTROLS_EXPORT CCondHedgeParamWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    explicit CCondHedgeParamWidget(QWidget* parent = nullptr);
    ~CCondHedgeParamWidget() override;

    void loadHedgeParam(const std::vector<boost::shared_ptr<gqservice::COrderCommand>>& commands);

    // The editors' events stay here.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void scaleChanged() override;

protected:
    void createUi();
    CCondHedgeParamItemWidget* createHedgeItemWidget(const QString& name, int index);
    QString _getOperatorName(gqservice::ECommandConditionOperator op);

    std::vector<CCondHedgeParamItemWidget*> m_vecItemWidgets;
    QY::CComboBox* m_pOperatorCombo = nullptr;
    QY::CLineEdit* m_pPriceEdit = nullptr;
    QY::CWidgetList* m_pPriceList = nullptr;
    QY::CLineEdit* m_pStrategyEdit = nullptr;
    QY::CLineEdit* m_pFormulaEdit = nullptr;
    QY::CComboBox* m_pTypeCombo = nullptr;
    QY::CSoftCalendarLineEdit* m_pValidTimeEdit = nullptr;
    QY::CCheckBox* m_pSlippageCheckBox = nullptr;
    QY::CLineEdit* m_pSlippageEdit = nullptr;
    QY::CComboBox* m_pStartOrderCombo = nullptr;
    QY::CParameterCell* m_pVolumePerRoundCell = nullptr;
    QY::CParameterCell* m_pIntervalCell = nullptr;

private:
    // The four condition rows, whose height follows "siz_operation_cell_height".
    std::vector<QWidget*> m_vecConditionRows;
};

} // namespace WN
