/*
 * Shows how one leg of an order would be executed, as rows of disabled controls that are filled
 * from the leg and never edited. The constructor builds the rows the trader type and the enabled
 * features call for. loadCodeOrderParam then picks the splitting mode, shows or hides rows to
 * match, and writes the values. All row pointers refer to child widgets, which Qt deletes with
 * their parent.
 */
#pragma once
// One tab of the algorithm parameter view: the settings of one leg, every
// control disabled. Rows of the stock trader type or of the extended
// splitting algorithm exist only there (null otherwise).

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "traderservice/TraderTypes.h"
#include "traderstruct/CodeOrderParam.h"
#include "traderstruct/OrderCommand.h"

namespace QY {
class CComboBox;
class CComboParameterCell;
class CLineEdit;
class CParameterCell;
class CRadioButtonGroup;
class CWidgetList;
} // namespace QY

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CCondHedgeParamAlgoSingleWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    // Order types the panel names.
    enum EAlgoOrderType {
        // Values of a leg's order type, compared directly with the incoming data, so they must not
        // be renumbered.
        AlgoOrderSplit = 1,
        AlgoOrderSplitPlus2 = 27,
        AlgoOrderShortSell = 29,
    };
    // Ids of the splitting-mode choices.
    enum ESplitChoice {
        // Radio button ids, a numbering apart from the order types: order type 27 checks button 2,
        // 29 checks button 4, and a type not named above checks button 3.
        ChoiceSplit = 1,
        ChoiceSplitPlus2 = 2,
        ChoiceOrdinary = 3,
        ChoiceShortSell = 4,
    };

    // The trader type decides the over-price decimals (32) and the base
    // volume rows (1).
    CCondHedgeParamAlgoSingleWidget(gqservice::EKvTraderType traderType, QWidget* parent);

    // Always true.
    bool loadCodeOrderParam(const gqservice::CCodeOrderParam& leg);
    // Checks the matching mode and sets row visibility; it writes no values.
    void applyOrderType(int orderType);
    // Does nothing unless the extended rows exist and the setting's order type is
    // AlgoOrderSplitPlus2.
    void parseExtraData(const gqservice::COrderSetting& setting);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    QY::CRadioButtonGroup* orderTypeRadio() const { return m_pOrderTypeRadio; }
    QY::CWidgetList* quoteModeList() const { return m_pQuoteModeList; }
    QY::CLineEdit* quoteModeEdit() const { return m_pQuoteModeEdit; }
    QY::CComboParameterCell* overPriceCell() const { return m_pOverPriceCell; }
    // Null unless the trader type is stock, as is the ratio cell below.
    QY::CWidgetList* baseVolumeList() const { return m_pBaseVolumeList; }
    QY::CParameterCell* baseVolumeRatioCell() const { return m_pBaseVolumeRatioCell; }
    QY::CParameterCell* orderIntervalCell() const { return m_pOrderIntervalCell; }
    QY::CParameterCell* cancelIntervalCell() const { return m_pCancelIntervalCell; }
    QY::CParameterCell* maxVolumeCell() const { return m_pMaxVolumeCell; }
    QY::CWidgetList* unfilledList() const { return m_pUnfilledList; }
    QY::CComboBox* unfilledCombo() const { return m_pUnfilledCombo; }
    QY::CParameterCell* maxOrderCountCell() const { return m_pMaxOrderCountCell; }
    // This cell and the spread and strategy accessors below return null when the extended
    // algorithm was not enabled at construction.
    QY::CParameterCell* avgPeriodCell() const { return m_pAvgPeriodCell; }
    QY::CParameterCell* limitSpreadCell() const { return m_pLimitSpreadCell; }
    QY::CWidgetList* execStrategyList() const { return m_pExecStrategyList; }
    QY::CComboBox* execStrategyCombo() const { return m_pExecStrategyCombo; }

private:
    void createUi(gqservice::EKvTraderType traderType);
    // One pointer stands for the whole group, because createUi makes the extended rows together or
    // not at all.
    bool hasExtendedSettings() const { return m_pAvgPeriodCell != nullptr; }

    QY::CRadioButtonGroup* m_pOrderTypeRadio = nullptr;
    QY::CWidgetList* m_pQuoteModeList = nullptr;
    QY::CLineEdit* m_pQuoteModeEdit = nullptr;
    QY::CComboParameterCell* m_pOverPriceCell = nullptr;
    QY::CWidgetList* m_pBaseVolumeList = nullptr;
    QY::CParameterCell* m_pBaseVolumeRatioCell = nullptr;
    QY::CParameterCell* m_pOrderIntervalCell = nullptr;
    QY::CParameterCell* m_pCancelIntervalCell = nullptr;
    QY::CParameterCell* m_pMaxVolumeCell = nullptr;
    // Hidden and shown in place of the cell, so that no empty row stays in the column.
    QWidget* m_pMaxVolumeRow = nullptr; // the row holding m_pMaxVolumeCell
    QY::CWidgetList* m_pUnfilledList = nullptr;
    QY::CComboBox* m_pUnfilledCombo = nullptr;
    QY::CParameterCell* m_pMaxOrderCountCell = nullptr;
    QY::CParameterCell* m_pAvgPeriodCell = nullptr;
    QY::CParameterCell* m_pLimitSpreadCell = nullptr;
    QY::CWidgetList* m_pExecStrategyList = nullptr;
    QY::CComboBox* m_pExecStrategyCombo = nullptr;
};

} // namespace WN
