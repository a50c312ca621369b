#pragma once
// The grid quick-order panel: an order pad around the grid price ladder for
// one business line. The host sets a code, pushes snapshots (from any
// thread) and reads the user's intentions back as events; the panel places
// and cancels nothing.
//
// Events to the parent (data null):
//   17 EventGridStrategyToggled   a 0, b 0 at the end of the constructor and
//                                 of setParam; on the user's toggle of "策略"
//                                 b 1 when just unchecked, 0 when just checked
//   1052 EventPlaceOrderAtPrice   a -1, b the operation type, text "" (the
//                                 market buttons) or the row price (a left
//                                 release on a buy or sell cell)
//   1254 EventCancelOrders        a -1, b 18 buys / 19 sells / -1 all, text ""
//                                 (the buttons) or the row price (another
//                                 button's release on a cell, with "右键撤单")
//   1401 EventGridHedgeFlagChanged a the chosen item's data (49, 50, 51)
//   1402 EventGridAllAccountsToggled a 1 checked, 0 not
//   1403 EventGridCodeAreaPressed a 1 when the code entry is enabled, else 0
//   1404 EventGridPanelExpanded   a 15, b the expand button's expanded flag
//   1098 EventCodeChanged         a 0, b 0, text the contract picked in the
//                                 T-board dialog (button 14, futures lines)
// The ladder's enter and leave (0, 1 with a = 9), its cell entered (1388),
// the code entry's 1098 and every id not listed climb on to the host.
// A release on a row without a price delivers nothing.
//
// Operation types: trader type 32 by the open/close combo's item (开仓 32 /
// 34, 平仓 35 / 33, 备兑 36 / 37, else 净仓 1154 / 1155, buy / sell); every
// other line 18 / 19.
//
// Snapshots: updatePriceData may be called from any thread; the newest
// snapshot is applied at the next 50 ms tick (re-centred unless the pointer
// is inside the ladder). While the panel has a code, a snapshot of another
// instrument is not applied; a new code (setStockCode, clearData) drops the
// snapshots of the old one, so the ladder stays blank until the new code's
// first snapshot.
//
// Daily bar: a subscription of the quote client follows the code; its
// values reach the bar label through sig_updateCodeKLineText (queued). The
// destructor ends it before anything else, and a callback still running on
// the quote thread no longer reaches the panel.
//
// Settings (getParam / setParam): fields joined by "'": price-difference
// box, price difference, full-rounding box, centring index, right-click
// cancel, grid integer, column layout, all accounts, strategy, expanded,
// code, and (trader type 32 only) the open/close index. A missing field
// leaves its control alone; a restored centring takes effect at once, a
// restored box raises nothing; setParam ends with event 17 (a 0, b 0).
//
// GUI thread only, but for updatePriceData.

#include "orderentry/GridQuickOrderControlType.h"

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "quoter/QuoterRecords.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>

#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace QY {
class CCheckBox;
class CComboBox;
class CMediumNormalButton;
class CParameterCell;
class CPushButton;
class CSimpleTextWidget;
class CSmallNormalButton;
class CSoftCalendarLineEdit;
class CWidgetList;
} // namespace QY

namespace WN {

class CExpandButton;
class CGridQuickOrderTable;
class COpSelectCodeWidget;
class CPlaceCommandParameter;
class CPriceData;
class CTBoardManagerDialog;

class WNCONTROLS_EXPORT CGridQuickOrderWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    CGridQuickOrderWidget(gqservice::EKvTraderType traderType = gqservice::KvTraderFutureOption,
                          QWidget* parent = nullptr, bool showRound = false,
                          eGridQuickOrderControlType controlType = GridQuickOrderPlain);
    ~CGridQuickOrderWidget() override;

    // Changes the code label (1) or the price-difference cell (2); nothing
    // else is rebuilt.
    void setControlType(eGridQuickOrderControlType type);
    // A new instrument: tick and cell limits follow it, the ladder is made
    // anew (blank until its first snapshot), the bar subscription follows.
    // Nothing for the current code.
    void setStockCode(const QString& code);
    QString getStockCode() const { return m_strCode; }
    void setStockCodeTxt(const QString& text);
    // Any thread.
    void updatePriceData(const boost::shared_ptr<CPriceData>& snapshot);
    // Rebuilds the ladder re-centred from the current snapshot.
    void updateParsePrice();
    // Working orders by price text, (buys, sells); the cancel buttons show
    // the totals.
    void setPrice2OrderNum(const QMap<QString, QPair<int, int>>& counts);
    void setOperationOrderNum(int volume);
    void setGridInteger(int n);
    void setPriceDifference(double difference);
    void setCurStockPriceDiff(double tick);
    // "价格差" and "完全取整" checked and disabled.
    void setUiDisableState();
    void setOptTypeComboVisible(bool bVisible);
    void setHedgeTypeComboVisible(bool bVisible);
    // Selects the hedge item of that data (49, 50, 51), else the first.
    void setHedgeTypeComboType(int value);
    void clearData();
    void setSelectCodeEnable(bool bEnabled);
    void setTranslateMainCode(bool bTranslate);
    QString getPriceByRowID(int row) const;
    bool isUseStrategy() const;
    void setUseStrategy(bool bUse);
    bool isUseAllAccount() const;
    void setColumnEnabled(bool bBuy, bool bEnabled);
    bool getColumnEnabled(bool bBuy) const;
    bool getCanShowRoundTrading() const;
    // Repaints; raises no event.
    void setExpandBtnStatus(bool bExpanded);
    // The validity row, the strategy box and the expand button follow the
    // user configuration.
    void doUpdatePanelUi();
    QString getParam() const;
    void setParam(const QString& param);
    // Writes the order validity into param when the validity row is shown:
    // false, with error, for a time that does not read (nothing written) or
    // lies more than 2 s in the past ("指令有效期小于当前时间").
    bool fillCommandParam(const boost::shared_ptr<CPlaceCommandParameter>& param, std::string& error);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

signals:
    void sig_updateCodeKLineText(double dOpen, double dHigh, double dLow, double dClose);

protected:
    void mousePressEvent(QMouseEvent* event) override;

    void doKLineQuoterRequset();
    void kLineQuoterCallBack(int dataType, int count, const std::vector<boost::shared_ptr<quoter::QuoterBase>>& records,
                             const QString& code);
    void createUI();
    void updateParsePrice(const boost::shared_ptr<CPriceData>& snapshot, bool bRecentre);
    void tryDoubleClickOpearion(int row, int column, bool bLeftButton);
    gqservice::EOperationType getOperationType(bool bBuy) const;
    double getTableTick() const;

private slots:
    void slotUpdatePriceTimeout();
    void slot_tryUpdateCodeKLineText(double dOpen, double dHigh, double dLow, double dClose);

private:
    struct STBarLink;

    void createCodeRow();
    void createParameterRow();
    void createOptionsRow();
    void createValidityRow();
    void createButtonRow();
    void createCancelRow();
    QY::CWidgetList* addRow(int spacing, int height);
    // The current snapshot when it belongs to the panel's code.
    boost::shared_ptr<CPriceData> currentSnapshot() const;
    bool isOwnSnapshot(const CPriceData& snapshot) const;
    void dropSnapshots();
    void rebuild();
    // The T-board button (14): the contract picked in the T-board dialog
    // becomes the panel's code.
    void tBoardPick();
    void endBarSubscription();

    QY::CWidgetList* m_pOuterList = nullptr;
    QY::CCheckBox* m_pStrategyBox = nullptr;
    bool m_bShowRound;
    gqservice::EKvTraderType m_eTraderType;
    QY::CWidgetList* m_pInnerList = nullptr;
    CGridQuickOrderTable* m_pTable = nullptr;
    QY::CSmallNormalButton* m_pMarketBuyButton = nullptr;
    QY::CSmallNormalButton* m_pMarketSellButton = nullptr;
    QY::CMediumNormalButton* m_pCancelBuysButton = nullptr;
    QY::CMediumNormalButton* m_pCancelSellsButton = nullptr;
    QY::CMediumNormalButton* m_pCancelAllButton = nullptr;
    QY::CMediumNormalButton* m_pHomeButton = nullptr;
    QY::CComboBox* m_pCentreCombo = nullptr;
    QY::CCheckBox* m_pPriceDiffBox = nullptr;
    QY::CParameterCell* m_pPriceDiffCell = nullptr;
    COpSelectCodeWidget* m_pCodeEntry = nullptr;
    // Made on the first T-board pick; dies with the panel.
    QPointer<CTBoardManagerDialog> m_pTBoardDialog;
    QY::CSimpleTextWidget* m_pCodeLabel = nullptr;
    QY::CCheckBox* m_pFullRoundBox = nullptr;
    QY::CPushButton* m_pHelpButton = nullptr;
    QY::CCheckBox* m_pRightCancelBox = nullptr;
    QY::CCheckBox* m_pAllAccountsBox = nullptr;
    QY::CComboBox* m_pOpenCloseCombo = nullptr;
    QY::CComboBox* m_pHedgeCombo = nullptr;
    CExpandButton* m_pExpandButton = nullptr;
    QY::CWidgetList* m_pValidityRow = nullptr;
    QY::CSoftCalendarLineEdit* m_pValidityEdit = nullptr;
    QTimer* m_pSnapshotTimer = nullptr;
    QY::CSimpleTextWidget* m_pBarLabel = nullptr;

    mutable boost::recursive_mutex m_mutex;
    boost::shared_ptr<CPriceData> m_pPending; // under m_mutex
    boost::shared_ptr<CPriceData> m_pCurrent; // under m_mutex

    bool m_bRecentre = true;
    double m_dPriceDifference;
    double m_dTick;
    QString m_strCode;
    bool m_bConstructing = true;
    // The bar subscription: 0 none. The ids are 64-bit.
    long long m_llBarSubscription = 0;
    quoter::TSMetaInfo m_barMeta;
    // Shared with the bar callbacks on the quote thread.
    std::shared_ptr<STBarLink> m_pBarLink;
    int m_iCentreMode = 0;
    eGridQuickOrderControlType m_eControlType;
};

} // namespace WN
