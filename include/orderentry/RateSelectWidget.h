#pragma once
// The ratio row of an order panel: the user picks a share of a reference
// quantity (available funds, assets, a position ...) and the host turns it
// into a volume. Up to four ratios come from the user's trading-volume
// settings (per mille, shown as "10%", "33.3%" or "全部"), read under the
// trader-type mask 0x3FF3FFFF whatever the selector's own trade type; a
// second row of fixed ratios "20%", "25%", "30%", "50%" stands above them
// while the setting's fixed-row flag for the system type is on. A second
// click on the chosen ratio takes the choice back.
//
// Which buttons show:
//   - trade types 1, 2, 8 and 256 show the configured ratios; in one row a
//     ratio of 0 takes a default (10, 20, 30, 50, 100 per mille, the first
//     not configured yet), in two rows it is hidden;
//   - the fixed ratios show in two rows, and for every other trade type
//     (then alone: the settings button follows them).
// Without a setting nothing is reloaded.
//
// Events to the parent (text empty, data null):
//   EventPresetChosen (96)            a = the button's id, b 0 when the click
//                                     chose it, 1 when it took it back
//   EventRateReferenceChanged (1086)  a 0, b 0: the reference button stepped
//                                     the reference
//   EventVolumeSettingsClicked (1285) a 9, b 0: the settings button

#include "foundation/WnExport.h"

#include "basewidget/BaseWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "traderservice/TraderTypes.h"

#include <QMap>
#include <QVector>

#include <memory>
#include <vector>

namespace QY {
class CPushButton;
class CSimpleTextWidget;
}

namespace WN {

class CPercentageWidget;
class CSelectorHead;

// The quantity a ratio is taken of, with the reference button's text (the
// values of EVolumeReference).
enum ERateReference : int {
    RateReferenceAvailable = 0,         // "可　用"
    RateReferenceTotal = 1,             // "总资产", "权　益" or "净　值" by trade type
    RateReferenceNetValue = 2,          // "净　值"
    RateReferenceYesterdayPosition = 3, // "昨持仓"
    RateReferenceAdjustedPosition = 4,  // "昨仓调"
    RateReferenceRatio = 5,             // "比例"
};

// Which fixed-row flag of the trading-volume setting applies.
enum ERateSystemType : int {
    RateSystemType0 = 0, // TradeVolumeSetting::fixedRowForType0
    RateSystemType1 = 1, // TradeVolumeSetting::fixedRowForType1
};

class WNCONTROLS_EXPORT CRateSelectWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    // The trader-type mask the ratios are read under.
    static const int kSettingTraderTypes = 0x3FF3FFFF;

    // references: the cycle of the reference button (ascending, without
    // repeats; {0, 1, 2} when empty). The ratios start presetOffset - 2
    // pixels after the reference button or caption; leftOffset is the first x.
    explicit CRateSelectWidget(QWidget* parent = nullptr,
                               const std::vector<ERateReference>& references = {RateReferenceAvailable,
                                                                               RateReferenceTotal,
                                                                               RateReferenceNetValue},
                               int presetOffset = 8, int leftOffset = 0);
    ~CRateSelectWidget() override;

    // The chosen ratio (0.5 for 50%), 0.0 when none is chosen.
    double getPercentRate() const;
    // Whether the chosen ratio is everything.
    bool isAllPercent() const;
    int getCheckedButtonID() const;
    void setButtonCheckedByID(int id);
    void clearAllChecked();

    // Each of these reloads the ratios.
    void setRateReference(ERateReference reference);
    void setTradeType(gqservice::EKvTraderType tradeType);
    void setRateSystemType(ERateSystemType type);
    // The operation flag the ratios are read with (true at first); a change
    // reloads them.
    void setOpType(bool bOpFlag);

    ERateReference getRateReference() const;
    void setBtnType(QY::ENormalButtonType type);
    // A caption in place of the reference button.
    void setSimpleTypeText(const QString& text);
    // The caption, null before the first setSimpleTypeText.
    QY::CSimpleTextWidget* getLabel() const;
    void setPercentageLineColorKey(const QString& key);
    void setSettingBtnVisible(bool bVisible);
    // Reads the ratios again.
    void setRadioButtonTextByID();

    // As wide as the row's parts reach at the last layout; one or two rows high.
    QSize sizeHint() const override;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

protected slots:
    void slotBtnClick(int id);

protected:
    void createUi();
    void updateButtonText();
    void updatePercentRate();
    void resizeLayout();
    // Steps the reference as the reference button does, without an event;
    // false when the reference is the ratio (nothing changes).
    bool nextRateReference();
    // The button of that id (0 to 7), or null.
    CPercentageWidget* getPercentWidgetById(int id) const;

    void resizeEvent(QResizeEvent* event) override;

private:
    bool isTwoRows() const;

    // The reference and its button, the settings button and the caption.
    std::unique_ptr<CSelectorHead> m_pHead;
    // 7 "20%", 6 "25%", 5 "30%", 4 "50%", then the configured 0 to 3.
    QVector<CPercentageWidget*> m_lstButtons;
    // Configured buttons by per-mille value; equal values keep an entry each.
    QMultiMap<double, CPercentageWidget*> m_mapShownRatios;
    // The ratio of each button id.
    QVector<double> m_lstRatios;
    QVector<int> m_lstPerMille;
    ERateSystemType m_eSystemType = RateSystemType0;
    int m_iTradeType = gqservice::KvTraderStock;
    int m_iPresetOffset;
    int m_iLeftOffset;
    bool m_bOpFlag = true;
    int m_iContentWidth = 0;
};

} // namespace WN
