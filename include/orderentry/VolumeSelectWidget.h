#pragma once
// The quantity row of an order panel: up to six preset volume buttons from
// the user's trading-volume settings, a number edit with spin arrows for a
// volume typed by hand, a settings button and an optional caption. The
// selector computes no order volume: the host reads the chosen preset
// (getPercentRate) or the edit (increment) and the reference
// (getRateReference).
//
// Events to the parent (text empty, data null):
//   EventPresetChosen (96)           a = the preset button's id, b 0: a preset
//                                    was clicked (again on a second click);
//                                    a = the edit's id, b 0: the edit's spin
//                                    arrows stepped the volume
//   EventRateReferenceChanged (1086) a 0, b 0: the reference button stepped
//                                    the reference
//   EventVolumeSettingsClicked (1285) a 7, b 0: the settings button
//
// Presets: six buttons (ids 0 to 5) take the volumes of the setting for the
// trade type; a volume of 0, and a button beyond a shorter list, is hidden.
// A setting of zeros only gives 1, 5, 10, 20, 30, 50. Without a setting for
// the trade type nothing changes. The shown buttons stand sorted by volume
// (equal volumes: the later id first), sharing their edge pixel, after the
// settings button; the edit follows them.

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
class CShortLineEdit;

// The quantity a volume is based on, with the reference button's text.
enum EVolumeReference : int {
    VolumeReferenceAvailable = 0,         // "可　用"
    VolumeReferenceTotal = 1,             // "总资产", "权　益" or "净　值" by trade type
    VolumeReferenceNetValue = 2,          // "净　值"
    VolumeReferenceYesterdayPosition = 3, // "昨持仓"
    VolumeReferenceAdjustedPosition = 4,  // "昨仓调"
    VolumeReferenceRatio = 5,             // "比例"
};

// Kept for the host; the selector does not read it.
enum EVolumeSystemType : int {
    VolumeSystemType0 = 0,
    VolumeSystemType1 = 1,
};

class WNCONTROLS_EXPORT CVolumeSelectWidget : public QY::CBaseWidget
{
    Q_OBJECT
public:
    // references: the cycle of the reference button (ascending, without
    // repeats; {0, 1, 2} when empty). The presets start presetOffset - 2
    // pixels after the settings button; leftOffset is the first x; editId is
    // the volume edit's id.
    explicit CVolumeSelectWidget(QWidget* parent = nullptr,
                                 const std::vector<EVolumeReference>& references = {VolumeReferenceAvailable,
                                                                                   VolumeReferenceTotal,
                                                                                   VolumeReferenceNetValue},
                                 int presetOffset = 8, int leftOffset = 0, int editId = 0);
    ~CVolumeSelectWidget() override;

    // The volume typed or stepped in the edit (0 when it holds no number).
    int increment() const;
    // The preset volume of the first checked button; 0 when none is checked.
    int getPercentRate() const;
    int getCheckedButtonID() const;
    void setButtonCheckedByID(int id);
    void setAllButtonUnChecked();

    void setRateReference(EVolumeReference reference);
    EVolumeReference getRateReference() const;
    // Reloads the presets of the trade type.
    void setTradeType(gqservice::EKvTraderType tradeType);
    void setBtnType(QY::ENormalButtonType type);
    void setRateSystemType(EVolumeSystemType type);
    // A caption before the settings button; an empty text hides it for good.
    void setSimpleTypeText(const QString& text);
    // The caption, null before the first setSimpleTypeText.
    QY::CSimpleTextWidget* getLabel() const;
    void setPercentageLineColorKey(const QString& key);
    void setSettingBtnVisible(bool bVisible);
    // Reads the presets of the trade type again.
    void setRadioButtonTextByID();

    // As wide as the row's parts reach at the last layout, one row high.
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
    // The preset button of that id, or null.
    CPercentageWidget* getPercentWidgetById(int id) const;

    void resizeEvent(QResizeEvent* event) override;

private:
    // The reference and its button, the settings button and the caption.
    std::unique_ptr<CSelectorHead> m_pHead;
    CShortLineEdit* m_pVolumeEdit = nullptr;
    QVector<CPercentageWidget*> m_lstButtons;
    // Shown presets by volume; equal volumes keep an entry each.
    QMultiMap<int, CPercentageWidget*> m_mapShownPresets;
    QVector<int> m_lstPresets;
    EVolumeSystemType m_eSystemType = VolumeSystemType0;
    int m_iTradeType = gqservice::KvTraderFuture;
    int m_iPresetOffset;
    int m_iLeftOffset;
    int m_iEditId;
    int m_iContentWidth = 0;
};

} // namespace WN
