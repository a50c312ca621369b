#pragma once
// The options T-board panel: a tool bar (the option underlying picker, the
// account combo, the display-mode buttons and, for combination trading, a
// volume cell and an order button), the "认购" / "认沽" title bars, the
// T-board grid of the chosen underlying, a leg row for combination trading
// and two status lines: the selected contract and its last price.
//
// A host constructs it, calls initInferface(traderType) once, then shows it:
// - 32 stock options: the picker lists stock-option products, prices of the
//   underlyings go to the grid × 1000;
// - 1024 or 2 futures options: futures-option products;
// - 0x1000000 quick trading: every product, the panel following the
//   picker's product (the combination controls only for a stock-option
//   product);
// - any other type: no picker, an empty panel.
// In pick mode (the T-board dialog) the mode "合约名称" (11) is shown and
// checked, the grid asks the quote client for its options' prices, and
// there are no combination controls. Otherwise "净持仓" (13) is checked; the
// modes "构建组合" (15) and "解除组合" (16) exist for 32 and 0x1000000 and
// show the combination controls, with single accounts only in the combo.
//
// The contract under the pointer (the last T-board cell it entered) or the
// one given to setStockCode is the selected contract: its name and code
// and its live last price show in the status lines.
//
// Events to the parent:
//   EventUnderlyingChanged (1418)  a 0, b 0, empty text: the underlying
//                                  changed through the picker or setStockCode
//   EventOptionCombOrder (1061)    a combination order request
// The panel consumes its children's 5, 43, 44, 45, 73, 1417 and 1418.
//
// param() / setParam() keep "underlying|font size|mode" for the host.
//
// GUI thread, except the quote callback of the selected contract, which
// hands its snapshot to the GUI thread; a hop still under way when the panel
// goes is dropped.

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "traderservice/TraderTypes.h"
#include "user/EnumHelper.h"

#include <QString>

#include <boost/shared_ptr.hpp>

class QTimer;

namespace QY {
class CComboBox;
class CParameterCell;
class CPushButtonGroup;
class CSimpleTextWidget;
class CSmallNormalButton;
class CWidgetList;
} // namespace QY

namespace WN {

class COptionUnCodeSelectWidget;
class CPriceData;
class CQuoteRequest;
class CTBoardCallTitleWidget;
class CTBoardManagerTable;

class WNCONTROLS_EXPORT CTBoardManagerWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    // The ids of the panel's own controls.
    enum EControlId {
        AccountComboId = 9,
        VolumeCellId = 17,
        OrderButtonId = 18,
        ZoomInButtonId = 20,
        ZoomOutButtonId = 21,
    };

    CTBoardManagerWidget(EInferfaceType interfaceType, bool bPickMode, QWidget* parent = nullptr);
    ~CTBoardManagerWidget() override;

    // Builds the panel for a trader type; once, before the panel is shown.
    void initInferface(gqservice::EKvTraderType traderType);

    // "underlying|font size|checked mode": the picker's underlying (empty
    // without one), the grid's font size ("10" without a grid), the checked
    // mode button ("0" without buttons).
    virtual void setParam(const QString& text);
    virtual QString param() const;

    // The selected contract's code; empty when none.
    QString getTableSelectedContractCode() const { return m_strSelectedCode; }
    // Shows the underlying of an option (or the underlying itself) and
    // selects the option; nothing for a code the exchange client lacks, or
    // an option whose underlying it lacks.
    void setStockCode(const QString& code);
    // The grid's texts and figures again.
    void updateContent();
    // Hands the chosen account to the grid again.
    void refreshAccounts();
    // Refills the account combo: "全部账号" and the account groups unless
    // bSingleOnly, then the accounts that fit the trader type; the choice
    // that was current stays where it still exists.
    void fillAccountComboboxData(bool bSingleOnly);
    // Forgets the combination legs.
    void clearSelect();

    EInferfaceType interfaceType() const { return m_eInterfaceType; }
    bool isPickMode() const { return m_bPickMode; }
    gqservice::EKvTraderType traderType() const { return m_eTraderType; }

    void themeChanged() override;
    void scaleChanged() override;

protected slots:
    // A spreadsheet export switch of the terminal; the panel exports nothing.
    void slotExportRTD(bool bExport);

private slots:
    void onTimerUpdateInstrumentInfo();
    void slotUpdateContent();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

private:
    // What combination trading adds to the panel: null in pick mode and for
    // trader types other than 32 and 0x1000000.
    struct STCombControls {
        QY::CParameterCell* pVolumeCell = nullptr;
        QY::CSmallNormalButton* pOrderButton = nullptr;
        QY::CWidgetList* pLegRow = nullptr;
        QY::CSimpleTextWidget* pFirstLeg = nullptr;
        QY::CSimpleTextWidget* pStrategy = nullptr;
        QY::CSimpleTextWidget* pSecondLeg = nullptr;

        bool exist() const { return pVolumeCell && pOrderButton && pLegRow; }
        // The volume cell, the order button and the leg row.
        void setVisible(bool bVisible) const;
    };

    void createUI();
    void createToolBar(QY::CWidgetList* list);
    void createStatusArea(QY::CWidgetList* list);
    void handleButtonClicked(int id);
    void resizeLayout();
    void onUnCodeActivated();
    void setInstrumentInfo();
    void updateUi();
    void resetSelectedPrice();
    // Any thread: the snapshot goes to applySelectedPrice on the GUI thread.
    void onSelectedPriceData(const boost::shared_ptr<CPriceData>& snapshot);
    void applySelectedPrice(const boost::shared_ptr<CPriceData>& snapshot);
    // The selected-contract line and code of a grid position.
    void selectCell(int row, int column);
    void clearSelectedContract();
    // The trader type accounts and prices go by: the picker's for quick trading.
    gqservice::EKvTraderType effectiveTraderType() const;
    // The combo's current data to the grid.
    void handAccountToTable();
    void applyFixedFonts();

    const EInferfaceType m_eInterfaceType;
    const bool m_bPickMode;
    gqservice::EKvTraderType m_eTraderType = gqservice::EKvTraderType(0);

    COptionUnCodeSelectWidget* m_pOptionUnCode = nullptr;
    QY::CComboBox* m_pAccountCombo = nullptr;
    QY::CPushButtonGroup* m_pModeGroup = nullptr;
    CTBoardManagerTable* m_pTable = nullptr;
    QY::CWidgetList* m_pTitleRow = nullptr;
    CTBoardCallTitleWidget* m_pCallTitle = nullptr;
    CTBoardCallTitleWidget* m_pPutTitle = nullptr;
    STCombControls m_stComb;
    QY::CSimpleTextWidget* m_pSelectedText = nullptr;
    QY::CSimpleTextWidget* m_pPriceText = nullptr;

    QString m_strSelectedCode;
    int m_nPricePrecision = 4;
    QTimer* m_pInfoTimer;
    boost::shared_ptr<CQuoteRequest> m_pPriceRequest;
};

} // namespace WN
